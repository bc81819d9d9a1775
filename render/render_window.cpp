// Preview, merge, margin trim and view files: handlers of the main window that the render
// code fills in.
#include "mainwindow/form1.h"

void TForm1::Preview1Click(Component*) {}
void TForm1::SpeedButton3Click(Component*) {}
void TForm1::Button4Click(Component*) {}
void TForm1::Button7Click(Component*) {}
