// Paths, layers and depth markers: the handlers of the main window that draw outlines,
// store them in the layers, refresh the layer column and drag the depth markers.
#include "layers/marker_depth.h"
#include "layers/outline_drawing.h"
#include "layers/path_model.h"
#include "mainwindow/form1.h"
#include "mainwindow/picture_area.h"
#include "mainwindow/working_state.h"
#include "picture/display_mapping.h"

namespace {

// Code of this file that ticks boxes or selects a layer itself holds the refresh that the
// controls' click events would run, and brings everything up to date with one refresh of
// its own afterwards: a nested refresh would re-make the copy of a picture of tens of
// megabytes once more and end in the same state.
int refreshHeld = 0;
bool refreshMissed = false;

class HeldRefresh {
 public:
  HeldRefresh() {
    if (refreshHeld++ == 0) refreshMissed = false;
  }
  ~HeldRefresh() { --refreshHeld; }
  HeldRefresh(const HeldRefresh&) = delete;
  HeldRefresh& operator=(const HeldRefresh&) = delete;
  // Whether a refresh was asked for while held.
  bool Missed() const { return refreshMissed; }
};

// The marker number 1..20 of a marker control; 0 for any other control.
int32_t MarkerNumber(const TForm1& f, const Component* sender) {
  for (int32_t layer = 0; layer < kMarkerCount; ++layer)
    if (f.Marker(layer) == sender) return layer + 1;
  return 0;
}

ShownLayers TickedLayers(const TForm1& f) {
  ShownLayers shown{};
  for (int32_t layer = 0; layer < kPathLayerCount; ++layer)
    shown[size_t(layer)] = f.LayerBox(layer)->Checked();
  return shown;
}

// The re-made copy with the outline redraw, and the unfinished path when given, drawn in
// one pass over the picture (the refresh and undo on big pictures).
void RemakeDisplayCopyWithOutlines(TForm1& f, PenSetting setting, const Tline* openPath) {
  const WorkingState& w = Work();
  if (!w.WorkPicture || w.WorkPicture->Empty()) {
    f.Image1->ClearPicture();
    return;
  }
  ::Canvas& canvas = f.Image1->Canvas();
  ApplyPenSetting(f, canvas, setting);
  const Pen pen = canvas.pen;
  const Brush brush = canvas.brush;
  f.Image1->EditPicture([&](Bitmap& copy) {
    CopyPictureWithOutlines(copy, *w.WorkPicture, pen, brush, w.LayerPaths, TickedLayers(f),
                            openPath);
  });
}

}  // namespace

void TForm1::RefreshWithFrontLayerAlone() {
  RadioGroup1Click(this);
  bool changed = false;
  {
    HeldRefresh held;
    RadioGroup1->SetItemIndex(0);
    for (int32_t layer = 1; layer < kPathLayerCount; ++layer) LayerBox(layer)->SetChecked(false);
    changed = held.Missed();
  }
  if (changed) RadioGroup1Click(this);
}

void TForm1::TickFirstLayerBoxes(int32_t count) {
  HeldRefresh held;
  for (int32_t layer = 0; layer < kPathLayerCount; ++layer) LayerBox(layer)->SetChecked(layer < count);
}

// ---- Paths -----------------------------------------------------------------------------

void TForm1::Image1Click(Component*) { Work().PathClickArmed = true; }

void TForm1::Image1MouseUp(Component*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
  WorkingState& w = Work();
  if (!w.PathClickArmed) return;
  Y = SnapPathY(Y, Image1->Height());
  AddPathPoint(w, MapToPicture(DisplayMapping{w.ViewScale, w.ViewOffsetX, w.ViewOffsetY}, X, Y));
  // Only the new segment is drawn: re-making the copy of a big picture for every point
  // would make each click as slow as a refresh.
  if (::Canvas* canvas = DisplayCanvas(*this)) DrawNewPathPoint(*canvas, w);
}

void TForm1::Image1DblClick(Component*) {
  WorkingState& w = Work();
  if (const Tline* stored = CloseCurrentPath(w, w.CurrentLayer))
    if (::Canvas* canvas = DisplayCanvas(*this)) DrawOutline(*canvas, *stored);
}

void TForm1::Undo1Click(Component*) {
  WorkingState& w = Work();
  if (!UndoLastPathPoint(w)) return;
  // The copy re-made, the outline redraw and the remaining points as an open line, whose
  // end the next point continues from.
  RemakeDisplayCopyWithOutlines(*this, PenSetting::Keep, &w.CurrentPath);
  if (::Canvas* canvas = DisplayCanvas(*this); canvas && !w.CurrentPath.empty())
    canvas->MoveTo(w.CurrentPath.back().x, w.CurrentPath.back().y);
}

void TForm1::deletelineClick(Component* Sender) {
  WorkingState& w = Work();
  DeleteLastPath(w.LayerPaths, w.CurrentLayer);
  RadioGroup1Click(Sender);
}

void TForm1::Button2Click(Component*) {
  ::Canvas* canvas = DisplayCanvas(*this);
  if (!canvas) return;
  DrawShownOutlines(*canvas, Work().LayerPaths, TickedLayers(*this));
}

void TForm1::RadioButton3Click(Component*) { SetPenColour(*this, clRed); }
void TForm1::RadioButton4Click(Component*) { SetPenColour(*this, clGreen); }
void TForm1::RadioButton5Click(Component*) { SetPenColour(*this, clYellow); }
void TForm1::RadioButton6Click(Component*) { SetPenColour(*this, clBlue); }
void TForm1::RadioButton7Click(Component*) { SetPenColour(*this, clFuchsia); }
void TForm1::RadioButton8Click(Component*) { SetPenColour(*this, clAqua); }

// ---- Layers and depth markers ----------------------------------------------------------

void TForm1::RadioGroup1Click(Component* Sender) {
  if (refreshHeld > 0) {
    refreshMissed = true;
    return;
  }
  WorkingState& w = Work();
  // The close stores an unfinished path in the layer that was current until now.
  SpeedButton31->Show();
  SetReminderStep(3);
  Image1DblClick(Sender);
  // A selected layer is always shown.
  w.CurrentLayer = RadioGroup1->ItemIndex();
  if (CheckBox* box = LayerBox(w.CurrentLayer)) {
    HeldRefresh held;
    box->SetChecked(true);
  }
  // The selection mark beside the selected layer.
  Panel8->SetTop(kLayerRowPitch * w.CurrentLayer + kSelectionMarkTop);
  // The copy re-made and the outline redraw, in one pass.
  RemakeDisplayCopyWithOutlines(*this, PenSetting::WidthAndHatch, nullptr);
  // The front and background markers stay inside their track.
  if (Shape1->Top() < kFrontMarkerMinTop) Shape1->SetTop(kFrontMarkerMinTop);
  if (Shape20->Top() > kBackMarkerMaxTop) Shape20->SetTop(kBackMarkerMaxTop);
  // Hidden markers keep their place, and their depth counts all the same.
  for (int32_t layer = 0; layer < kPathLayerCount; ++layer)
    Marker(layer)->SetVisible(LayerBox(layer)->Checked());
  Shape20->Show();
}

void TForm1::DeleteareaClick(Component* Sender) {
  WorkingState& w = Work();
  DeleteLayerPaths(w.LayerPaths, w.CurrentLayer);
  RadioGroup1Click(Sender);
}

void TForm1::DeleteallClick(Component*) {
  WorkingState& w = Work();
  for (int32_t layer = 0; layer < kMarkerCount; ++layer) Marker(layer)->Show();
  for (int32_t marker = 2; marker <= 19; ++marker)
    Marker(marker - 1)->SetTop(MarkerTopAfterDeleteAll(marker));
  w.LayersInUse = 0;
  DeleteAllLayerPaths(w.LayerPaths);
  RefreshWithFrontLayerAlone();
}

void TForm1::Shape1MouseDown(Component*, TMouseButton, TShiftState, int32_t, int32_t Y) {
  WorkingState& w = Work();
  w.MarkerDragging = true;
  w.MarkerGrabY = Y;
}

void TForm1::Shape1MouseMove(Component* Sender, TShiftState, int32_t, int32_t Y) {
  WorkingState& w = Work();
  if (!w.MarkerDragging) return;
  const int32_t number = MarkerNumber(*this, Sender);
  if (number == 0) return;
  Shape* marker = Marker(number - 1);
  marker->SetTop(marker->Top() + Y - w.MarkerGrabY);
}

void TForm1::Shape1MouseUp(Component* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  WorkingState& w = Work();
  const int32_t k = MarkerNumber(*this, Sender);
  if (k != 0) {
    // A later rule wins: the neighbours' spacing first, then the track's ends.
    Shape* marker = Marker(k - 1);
    int32_t top = marker->Top();
    if (k > 1 && top < Marker(k - 2)->Top() + kMarkerSpacing)
      top = Marker(k - 2)->Top() + kMarkerSpacing;
    if (k < kMarkerCount && top > Marker(k)->Top() - kMarkerSpacing)
      top = Marker(k)->Top() - kMarkerSpacing;
    if (top < 0) top = 0;
    if (top > kMarkerDragMaxTop) top = kMarkerDragMaxTop;
    marker->SetTop(top);
  }
  w.MarkerDragging = false;
}
