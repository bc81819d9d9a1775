#pragma once
// The program's entry: creates the windows in their order, shows the splash for two
// seconds, then runs the message loop until the main window has closed.
void ProgramMain();
