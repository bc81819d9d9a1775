// Paths, layers, depth markers and the path file: handlers of the main window that the
// layer code fills in.
#include "mainwindow/form1.h"

void TForm1::Image1Click(Component*) {}
void TForm1::Image1MouseUp(Component*, TMouseButton, TShiftState, int32_t, int32_t) {}
void TForm1::Image1DblClick(Component*) {}
void TForm1::Undo1Click(Component*) {}
void TForm1::deletelineClick(Component*) {}
void TForm1::Button2Click(Component*) {}
void TForm1::RadioButton3Click(Component*) {}
void TForm1::RadioButton4Click(Component*) {}
void TForm1::RadioButton5Click(Component*) {}
void TForm1::RadioButton6Click(Component*) {}
void TForm1::RadioButton7Click(Component*) {}
void TForm1::RadioButton8Click(Component*) {}
void TForm1::RadioGroup1Click(Component*) {}
void TForm1::DeleteareaClick(Component*) {}
void TForm1::DeleteallClick(Component*) {}
void TForm1::Shape1MouseDown(Component*, TMouseButton, TShiftState, int32_t, int32_t) {}
void TForm1::Shape1MouseMove(Component*, TShiftState, int32_t, int32_t) {}
void TForm1::Shape1MouseUp(Component*, TMouseButton, TShiftState, int32_t, int32_t) {}
