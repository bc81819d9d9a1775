// Saving and printing the output: handlers of the main window that the output code fills
// in.
#include "mainwindow/form1.h"

void TForm1::Save1Click(Component*) {}
void TForm1::Print1Click(Component*) {}
