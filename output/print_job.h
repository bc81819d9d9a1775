#pragma once
// The print job of the page preview's "Print".

// Prints the output picture as one job on the printer chosen in the printer object, at its
// physical size (PrinterDpi / OutputPpi dots per pixel), centred on the printable area.
// With no output picture (a preview or merge has run since the page preview opened) it
// starts no job and says so.
void PrintInterlaced();
