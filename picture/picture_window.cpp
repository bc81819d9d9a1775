// Opening a picture, the crop frame, the crop, the rotations, the zoom and the display
// mapping: handlers of the main window. The arithmetic and the pixel work live in
// crop_frame, rotation and display_mapping, which know nothing of windows.
#include <optional>
#include <string>
#include <utility>

#include "common/defaults.h"
#include "common/fixed4.h"
#include "layers/path_model.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_support.h"
#include "mainwindow/picture_area.h"
#include "mainwindow/working_state.h"
#include "picture/crop_frame.h"
#include "picture/display_mapping.h"
#include "picture/rotation.h"
#include "platform/forms/application.h"
#include "platform/graphics/bmp_file.h"
#include "platform/graphics/jpeg_file.h"
#include "platform/rtl/conversions.h"
#include "settings/output_geometry.h"

namespace {

const char kPathHint[] = "TO DRAW THE PATH ,MOUSE CLICK TO SURROUND THE OBJECT,DOUBLE CLICK TO END";

std::string InchText(Fixed4 frameInch) { return FixedText(frameInch - Fixed4::FromRaw(5000)); }

// The working picture exists only once a picture has been opened; before that the crop
// has nothing to take.
bool HasPicture(const WorkingState& w) {
  return w.SourcePicture && !w.SourcePicture->Empty() && w.FrameWidth > 0 && w.FrameHeight > 0;
}

// The status bar: the output size, the picture's pixels and the path hint. Opening and a
// clockwise turn show them in one set of words; an anticlockwise turn in its own words
// and size.
void ShowPictureStatus(TForm1& f, bool anticlockwiseWords) {
  const WorkingState& w = Work();
  const std::string size = InchText(w.FrameWidthInch) + " x " + InchText(w.FrameHeightInch);
  const std::string pixels = IntToStr(w.PictureWidth) + " x " + IntToStr(w.PictureHeight);
  if (!anticlockwiseWords) {
    f.StatusBar1->SetFontSize(10);
    f.StatusBar1->SetPanelText(0, "Size: " + size + " Inch");
    f.StatusBar1->SetPanelText(2, "Resolution: " + pixels + " ppi");
  } else {
    f.StatusBar1->SetFontSize(12);
    f.StatusBar1->SetPanelText(0, "Paper Size: " + size + " Inch");
    f.StatusBar1->SetPanelText(2, "Picture: " + pixels + " Pixel");
  }
  f.StatusBar1->SetPanelText(1, kPathHint);
}

}  // namespace

void TForm1::Open1Click(Component*) {
  WorkingState& w = Work();
  w.PictureFileName.clear();
  if (OpenPictureDialog1->Execute()) w.PictureFileName = OpenPictureDialog1->FileName();

  // With nothing chosen from the Start state the empty picture area stays empty and the
  // size boxes open. A picture already on the screen (the Crop, Edit or Output state, Ctrl+O)
  // stays as it was: a cancelled dialog changes nothing there.
  if (w.PictureFileName.empty()) {
    if (!Image1->Visible() || Image1->Picture().Empty()) {
      Image1->Hide();
      Image2->Hide();
      Edit6->SetEnabled(true);
      Edit7->SetEnabled(true);
    }
    return;
  }

  // The output geometry, read box by box: a box that fails leaves those read before it
  // stored. An output side below -0.5 inch has no frame and is refused as it is read.
  w.FrameWidthInch = FrameInch(StrToFloat(Edit3->Text()), kZeroFrameWidthInch, "width");
  w.FrameHeightInch = FrameInch(StrToFloat(Edit4->Text()), kZeroFrameHeightInch, "height");
  w.LensLpi = OpenLensLpi(StrToFloat(Edit2->Text()), TrackBar2->Position());
  w.StripWidth = 1;
  w.OutputPpi = OutputPpi(w.ViewCount, w.LensLpi);

  // The layers start empty with "Front" selected; setting the selector back to "Front" runs
  // the layer refresh when it moves.
  Image1->SetAlign(TAlign::alClient);
  Image2->SetAlign(TAlign::alClient);
  w.CurrentLayer = 0;
  RadioGroup1->SetItemIndex(0);
  w.CurrentLayerPathCount = 0;
  DiscardCurrentPath(w);
  DeleteAllLayerPaths(w.LayerPaths);
  // A new frame starts where it is shown: no drag of an earlier one carries over.
  w.FrameDragging = false;

  // The picture is read whole before it replaces the one there is: a file that is not a
  // picture leaves the last picture in place, so that the frame and the rotations still
  // have the picture they show.
  Bitmap opened = IsJpegFileName(w.PictureFileName) ? LoadJpegFile(w.PictureFileName)
                                                    : LoadBitmapFile(w.PictureFileName);
  if (opened.Format() != PixelFormat::Bits24) opened.SetFormat(PixelFormat::Bits24);
  std::optional<Bitmap> previous = std::exchange(w.SourcePicture, std::move(opened));

  // The shown copy is made in the memory of the picture just replaced.
  w.PictureWidth = w.SourcePicture->Width();
  w.PictureHeight = w.SourcePicture->Height();
  Image1->SetPicture(CopyReusing(*w.SourcePicture, previous ? std::move(*previous) : Bitmap()));
  previous.reset();
  FitCropFrame();
  DrawCropFrame();

  // The overlay keeps the place it has now and moves freely from here on.
  ScrollBox1->SetAutoScroll(false);
  const Rect bounds = Image2->BoundsRect();
  Image2->SetAlign(TAlign::alNone);
  Image2->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());

  ShowPictureStatus(*this, false);

  // The Crop state.
  Image1->Show();
  Image1->SetEnabled(false);
  Image2->Show();
  Image2->SetEnabled(true);
  ScrollBox1->SetDoubleBuffered(true);
  ShowColumns(State::Crop);
  Edit6->SetEnabled(false);
  Edit7->SetEnabled(false);
  SetReminderStep(2);
}

void TForm1::FitCropFrame() {
  WorkingState& w = Work();
  const CropFrameSize frame =
      FitFrame(w.PictureWidth, w.PictureHeight, w.FrameWidthInch, w.FrameHeightInch);
  w.FrameWidth = w.MaxFrameWidth = frame.width;
  w.FrameHeight = w.MaxFrameHeight = frame.height;
  w.CropScale = CropScaleFor(w.PictureWidth, w.PictureHeight, Image1->Width(), Image1->Height());
}

void TForm1::DrawCropFrame() {
  WorkingState& w = Work();
  if (!w.SourcePicture) return;
  // Drawn in the overlay's own memory (each shrink and enlarge redraws it, and a turn
  // gives it the turned size), so that a large picture takes no fresh memory to redraw.
  const int32_t width = w.SourcePicture->Width(), height = w.SourcePicture->Height();
  const CropFrameSize frame{w.FrameWidth, w.FrameHeight};
  Image2->EditPicture([&](Bitmap& overlay) {
    overlay.Reshape(width, height);
    DrawFrameOverlay(overlay, frame);
  });
  Image2->SetTransparentColor(clWhite);
}

void TForm1::SpeedButton12Click(Component*) {
  WorkingState& w = Work();
  const CropFrameSize shrunk = ShrinkFrame(CropFrameSize{w.FrameWidth, w.FrameHeight});
  if (shrunk == CropFrameSize{w.FrameWidth, w.FrameHeight}) return;
  w.FrameWidth = shrunk.width;
  w.FrameHeight = shrunk.height;
  DrawCropFrame();
}

void TForm1::SpeedButton11Click(Component*) {
  WorkingState& w = Work();
  const CropFrameSize grown = EnlargeFrame(CropFrameSize{w.FrameWidth, w.FrameHeight},
                                       CropFrameSize{w.MaxFrameWidth, w.MaxFrameHeight});
  w.FrameWidth = grown.width;
  w.FrameHeight = grown.height;
  DrawCropFrame();
}

void TForm1::Image2MouseDown(Component*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
  WorkingState& w = Work();
  w.FrameDragging = true;
  w.FrameGrabX = X;
  w.FrameGrabY = Y;
}

void TForm1::Image2MouseMove(Component*, TShiftState, int32_t X, int32_t Y) {
  WorkingState& w = Work();
  if (!w.FrameDragging) return;
  w.FrameDragDX = X - w.FrameGrabX;
  w.FrameDragDY = Y - w.FrameGrabY;
  Image2->SetBounds(Image2->Left() + w.FrameDragDX, Image2->Top() + w.FrameDragDY,
                    Image2->Width(), Image2->Height());
}

void TForm1::Image2MouseUp(Component*, TMouseButton, TShiftState, int32_t, int32_t) {
  Work().FrameDragging = false;
}

void TForm1::Image2DblClick(Component* Sender) { SpeedButton42Click(Sender); }

void TForm1::SpeedButton42Click(Component*) {
  WorkingState& w = Work();
  // The overlay is live over the empty picture area before anything was opened; with no
  // picture there is nothing to crop and the window stays as it is.
  if (!HasPicture(w)) return;

  // The Edit state's columns.
  ShowColumns(State::Edit);
  SpeedButton3->Show();

  // The frame where the overlay lies, pixel for pixel; white where it lies off the
  // picture.
  const CropFrameSize frame{w.FrameWidth, w.FrameHeight};
  const Point origin =
      CropOrigin(frame, w.PictureWidth, w.PictureHeight, Image2->Left() - Image1->Left(),
                 Image2->Top() - Image1->Top(), w.CropScale);
  // Made in the memory of the working picture it replaces, when there is one.
  Bitmap work = w.WorkPicture ? std::move(*w.WorkPicture) : Bitmap();
  CropPlacedInto(*w.SourcePicture, frame, origin, work);
  w.WorkPicture = std::move(work);

  // The overlay is done with, also a drag of it; the picture area scrolls again.
  w.FrameDragging = false;
  ScrollBox1->SetAutoScroll(true);
  Image2->SetAlign(TAlign::alClient);

  // The display copy with the drawing attributes of the red pen.
  RemakeDisplayCopy(*this, PenSetting::Red);

  // The path drawing maps Image1 onto the new working picture.
  if (Image1->Height() != 0 && w.FrameHeight != 0) StoreDisplayMapping(*this);

  // Drawing on Image1 from here on, with no layer in use yet.
  Image2->SetEnabled(false);
  Image2->ClearPicture();
  Image1->SetEnabled(true);
  SetReminderStep(3);
  w.LayersInUse = 0;
  DeleteAllLayerPaths(w.LayerPaths);

  // The refresh, then "Front" selected and the other layer boxes unticked, each change
  // with the effect of the refresh it runs.
  RefreshWithFrontLayerAlone();
}

namespace {

void Rotate(TForm1& f, bool clockwise) {
  WorkingState& w = Work();
  if (!w.SourcePicture || w.SourcePicture->Empty()) return;
  // The pictures the two controls showed are emptied; their memory takes the turned
  // picture and the new overlay, so that a turn of a large picture needs no fresh memory.
  Screen::SetCursor(TCursor::crHourGlass);
  Bitmap shown, overlay;
  f.Image1->EditPicture([&](Bitmap& picture) { shown = std::move(picture); });
  f.Image2->EditPicture([&](Bitmap& picture) { overlay = std::move(picture); });
  // The turned picture takes the place of the old one, whose memory then holds the
  // shown copy.
  const Bitmap& source = *w.SourcePicture;
  shown.Reshape(source.Height(), source.Width());
  RotateQuarter(source, shown, clockwise);
  Bitmap previous = std::exchange(*w.SourcePicture, std::move(shown));
  std::swap(w.PictureWidth, w.PictureHeight);
  f.Image1->SetPicture(CopyReusing(*w.SourcePicture, std::move(previous)));
  // The overlay control keeps its place: a drag still counts at the crop.
  f.FitCropFrame();
  f.Image2->SetPicture(std::move(overlay));
  f.DrawCropFrame();
  f.ScrollBox1->SetAutoScroll(false);
  ShowPictureStatus(f, !clockwise);
  Screen::SetCursor(TCursor::crDefault);
}

}  // namespace

void TForm1::SpeedButton46Click(Component*) { Rotate(*this, true); }
void TForm1::SpeedButton47Click(Component*) { Rotate(*this, false); }

namespace {

void Zoom(TForm1& f, bool in) {
  WorkingState& w = Work();
  if (w.FrameWidth > 0 && w.FrameHeight > 0) {
    // Both controls take the zoomed size; the overlay keeps its place.
    f.ScrollBox1->SetAutoScroll(true);
    f.Image1->SetAlign(TAlign::alNone);
    f.Image1->SetBounds(f.Image1->Left(), f.Image1->Top(), ZoomedLength(f.Image1->Width(), in),
                        ZoomedLength(f.Image1->Height(), in));
    f.Image2->SetAlign(TAlign::alNone);
    f.Image2->SetBounds(f.Image2->Left(), f.Image2->Top(), f.Image1->Width(), f.Image1->Height());
    // Centred while it is lower than the scroll box, else at the top-left corner with the
    // scroll bars halfway, so that the middle of the picture is in view.
    ScrollBox& box = *f.ScrollBox1;
    if (f.Image1->Height() < box.Height()) {
      f.Image1->SetBounds(
          static_cast<int32_t>(RoundHalfEven((box.Width() - f.Image1->Width()) / 2.0L)),
          static_cast<int32_t>(RoundHalfEven((box.Height() - f.Image1->Height()) / 2.0L)),
          f.Image1->Width(), f.Image1->Height());
    } else {
      f.Image1->SetBounds(0, 0, f.Image1->Width(), f.Image1->Height());
      box.HorzScrollBar().SetPosition(static_cast<int32_t>(
          RoundHalfEven((box.HorzScrollBar().Range() - box.ClientWidth()) / 2.0L)));
      box.VertScrollBar().SetPosition(static_cast<int32_t>(
          RoundHalfEven((box.VertScrollBar().Range() - box.ClientHeight()) / 2.0L)));
    }
    f.Image2->SetBounds(f.Image1->Left(), f.Image1->Top(), f.Image1->Width(), f.Image1->Height());
    // While the frame is shown, the crop turns the overlay's offset into picture pixels by
    // the scale of the picture as it is shown now.
    if (f.Image2->Enabled() && !f.Image2->Picture().Empty())
      w.CropScale =
          CropScaleFor(w.PictureWidth, w.PictureHeight, f.Image1->Width(), f.Image1->Height());
    // Each zoom button stops at its limit; the menu items stay enabled: F3 and F4 go past
    // these limits.
    if (in) {
      if (f.Image1->Width() > 2000) f.SpeedButton27->SetEnabled(false);
      f.SpeedButton28->SetEnabled(true);
    } else {
      if (f.Image1->Width() < 100) f.SpeedButton28->SetEnabled(false);
      f.SpeedButton27->SetEnabled(true);
    }
    // The path drawing maps the zoomed Image1.
    f.Button5Click(nullptr);
  }
  // "Close the picture" restarts the program once a zoom was used.
  w.ZoomUsed = 1;
}

}  // namespace

void TForm1::ZoomInClick(Component*) { Zoom(*this, true); }
void TForm1::ZoomOutClick(Component*) { Zoom(*this, false); }

void TForm1::Button5Click(Component*) {
  const WorkingState& w = Work();
  if (w.FrameWidth <= 0 || w.FrameHeight <= 0) return;
  StoreDisplayMapping(*this);
}
