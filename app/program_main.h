#pragma once
// The program's entry: takes drive C: for this program, creates the windows in their order,
// shows the splash for two seconds, then runs the message loop until the main window has
// closed. When another program holds drive C: it shows that message and ends at once.
// The result is the program's exit status.
int ProgramMain();
