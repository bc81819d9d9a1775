// Opening a picture, the crop frame, the crop, the rotations, the zoom and the display
// mapping: handlers of the main window that the picture code fills in.
#include "mainwindow/form1.h"

void TForm1::Open1Click(Component*) {}
void TForm1::SpeedButton12Click(Component*) {}
void TForm1::SpeedButton11Click(Component*) {}
void TForm1::Image2MouseDown(Component*, TMouseButton, TShiftState, int32_t, int32_t) {}
void TForm1::Image2MouseMove(Component*, TShiftState, int32_t, int32_t) {}
void TForm1::Image2MouseUp(Component*, TMouseButton, TShiftState, int32_t, int32_t) {}
void TForm1::Image2DblClick(Component*) {}
void TForm1::SpeedButton42Click(Component*) {}
void TForm1::SpeedButton46Click(Component*) {}
void TForm1::SpeedButton47Click(Component*) {}
void TForm1::ZoomInClick(Component*) {}
void TForm1::ZoomOutClick(Component*) {}
void TForm1::Button5Click(Component*) {}
void TForm1::FitCropFrame() {}
void TForm1::DrawCropFrame() {}
