/*
 * Keeps Image1's display copy in step with the shared working state: its pixels, its pen and
 * brush, and the mapping between control and picture. A re-make replaces the picture first and
 * sets the attributes afterwards, on the canvas of the picture just put in.
 */
#include "mainwindow/picture_area.h"

#include <utility>

#include "layers/outline_drawing.h"
#include "mainwindow/form1.h"
#include "mainwindow/working_state.h"
#include "picture/display_mapping.h"
#include "platform/graphics/canvas.h"

::Canvas* DisplayCanvas(TForm1& f) {
  if (f.Image1->Picture().Empty()) return nullptr;
  return &f.Image1->Canvas();
}

void SetPenColour(TForm1& f, TColor colour) {
  if (::Canvas* canvas = DisplayCanvas(f)) {
    canvas->pen.color = colour;
    canvas->brush.color = colour;
  }
}

// The colour reaches Image1's canvas through SetPenColour, not through `canvas`, so the caller has
// to pass Image1's own canvas or width and colour end up on different ones.
void ApplyPenSetting(TForm1& f, ::Canvas& canvas, PenSetting setting) {
  if (setting == PenSetting::Keep) return;
  canvas.pen.width = DisplayPenWidth(Work().PictureWidth);
  canvas.brush.style = BrushStyle::DiagCross;
  if (setting == PenSetting::Red) SetPenColour(f, clRed);
  if (setting == PenSetting::SelectedColour) SetPenColour(f, SelectedPenColour(f));
}

void RemakeDisplayCopy(TForm1& f, PenSetting setting) {
  const WorkingState& w = Work();
  if (!w.WorkPicture || w.WorkPicture->Empty()) {
    f.Image1->ClearPicture();
    return;
  }
  f.Image1->SetPicture(*w.WorkPicture);
  ApplyPenSetting(f, f.Image1->Canvas(), setting);
}

TColor SelectedPenColour(const TForm1& f) {
  const std::pair<RadioButton*, TColor> pens[6] = {
      {f.RadioButton3, clRed},  {f.RadioButton4, clGreen},   {f.RadioButton6, clBlue},
      {f.RadioButton8, clAqua}, {f.RadioButton7, clFuchsia}, {f.RadioButton5, clYellow}};
  // The first checked button in table order decides.
  for (const auto& [button, colour] : pens)
    if (button->Checked()) return colour;
  return clGreen;
}

void StoreDisplayMapping(TForm1& f) {
  WorkingState& w = Work();
  const DisplayMapping m =
      ComputeDisplayMapping(w.FrameWidth, w.FrameHeight, f.Image1->Width(), f.Image1->Height());
  w.ViewScale = m.scale;
  w.ViewOffsetX = m.offsetX;
  w.ViewOffsetY = m.offsetY;
}

bool CropPending(const TForm1& f) {
  // Visibility alone does not tell: "Return to edit" shows Image2 again but disables it, and that
  // must not count as a waiting crop.
  return f.Image2->Visible() && f.Image2->Enabled() && !f.Image2->Picture().Empty();
}

void ShowViewAsDisplayCopy(TForm1& f, const Bitmap& view) {
  const WorkingState& w = Work();
  // Without a view or a frame size there is nothing to stretch, and Image1 keeps its present
  // picture.
  if (view.Empty() || w.FrameWidth <= 0 || w.FrameHeight <= 0) return;
  f.Image1->EditPicture([&](Bitmap& copy) {
    copy.Reshape(w.FrameWidth, w.FrameHeight);
    copy.FillBytes(0xFF);  // the rows' padding; every pixel is drawn
    ::Canvas canvas(copy);
    canvas.StretchDraw(Rect{0, 0, w.FrameWidth, w.FrameHeight}, view);
  });
}
