// Saving the work to a path file and opening it again. The save takes the set-up from the
// set-up column's controls and the rest from the working state; opening reads both files
// completely and only then restores the set-up by assigning those controls, so that their
// change handlers store the values into the preset of the file's slot as an edit by the
// user would.
#include <utility>

#include "common/defaults.h"
#include "common/fixed4.h"
#include "layers/marker_depth.h"
#include "layers/path_file.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_support.h"
#include "mainwindow/picture_area.h"
#include "mainwindow/working_state.h"
#include "platform/rtl/conversions.h"
#include "settings/output_geometry.h"
#include "settings/preset_store.h"

namespace {

// Output size plus the half-inch margin; a sum of 0 takes the design size of the frame.
Fixed4 FrameInches(const std::string& text, Fixed4 whenZero) {
  const Fixed4 sum = Fixed4::FromReal(StrToFloat(text) + 0.5L);
  return sum.raw == 0 ? whenZero : sum;
}

}  // namespace

void TForm1::SpeedButton45Click(Component*) {
  WorkingState& w = Work();
  // Saving is reached after a merge only, which always has a working picture.
  if (!w.WorkPicture) return;
  if (!SaveDialog1->Execute() || SaveDialog1->FileName().empty()) return;
  PathFileSetup setup;
  setup.WidthText = Edit3->Text();
  setup.HeightText = Edit4->Text();
  setup.LpiText = Edit2->Text();
  setup.ViewCount = w.ViewCount;
  setup.Adjustment = TrackBar2->Position();
  setup.PresetSlot = ComboBox2->ItemIndex();
  setup.LayersInUse = w.LayersInUse;
  setup.DepthText = Edit5->Text();
  setup.FocusLayer = TrackBar3->Position();
  SavePathFile(SaveDialog1->FileName(), *w.WorkPicture, setup, w.MarkerDepth, w.LayerPaths);
}

void TForm1::SpeedButton44Click(Component*) {
  if (!OpenDialog1->Execute() || OpenDialog1->FileName().empty()) return;
  // Both files are read, and refused when they hold what the program cannot work
  // with, before anything changes.
  PathFileContents file = LoadPathFile(OpenDialog1->FileName());
  const PathFileSetup& s = file.Setup;
  WorkingState& w = Work();

  // Shown in centimetres, the size goes back to inches first, into the slot selected
  // before the load.
  Image1->Show();
  RadioButton1->SetChecked(true);
  // The file's slot, selected without running the preset choice.
  ComboBox2->SetItemIndex(s.PresetSlot);
  w.PresetSlot = ComboBox2->ItemIndex();
  // The views and the size as the file has them; the size boxes run no handler of their own.
  w.ViewCount = s.ViewCount;
  ComboBox1->SetText(IntToStr(s.ViewCount));
  Edit3->SetText(s.WidthText);
  Edit4->SetText(s.HeightText);
  // LPI, adjustment and the size editors: each handler stores its value into the file's
  // slot when the value differs from the one shown.
  Edit2->SetText(s.LpiText);
  TrackBar2->SetPosition(s.Adjustment);
  Edit6->SetText(Edit3->Text());
  Edit7->SetText(Edit4->Text());
  // The depth box's handlers may correct what it shows; the strength follows what it shows
  // after them.
  w.LayersInUse = s.LayersInUse;
  Edit5->SetText(s.DepthText);
  w.DepthStrength = Fixed4::FromReal(StrToFloat(Edit5->Text()) * 0.4L);
  // The name box shows the slot's preset name.
  if (IsPresetSlot(s.PresetSlot)) Edit8->SetText(w.PresetName[size_t(s.PresetSlot)]);
  // The focus layer, and each marker where its stored depth puts it.
  TrackBar3->SetPosition(s.FocusLayer);
  for (int i = 0; i < kMarkerCount; ++i) {
    w.MarkerDepth[size_t(i)] = file.MarkerDepth[size_t(i)];
    Marker(19 - i)->SetTop(MarkerTopFromDepth(file.MarkerDepth[size_t(i)]));
  }
  w.LayerPaths = std::move(file.LayerPaths);

  // The output geometry, by the rule opening a picture follows.
  w.FrameWidthInch = FrameInches(Edit3->Text(), kZeroFrameWidthInch);
  w.FrameHeightInch = FrameInches(Edit4->Text(), kZeroFrameHeightInch);
  const long double lpi = StrToFloat(Edit2->Text());
  w.LensLpi = LensLpi(lpi == 0 ? kDefaultLensLpi.ToReal() : lpi, TrackBar2->Position());
  w.StripWidth = 1;
  w.OutputPpi = OutputPpi(w.ViewCount, w.LensLpi);
  StaticText1->SetCaption(FixedText(w.OutputPpi));

  // The picture area with the stored picture. Its display copy is set up here rather than
  // by RemakeDisplayCopy: the pen takes the loaded picture's width (FrameWidth / 400, where
  // the re-make takes the opened picture's PictureWidth / 200, which a load leaves alone),
  // and it stays green through the layer boxes' refreshes below until the colour pen's
  // colour is applied after them.
  ScrollBox1->SetDoubleBuffered(true);
  ScrollBox1->SetAutoScroll(true);
  Image2->SetAlign(TAlign::alClient);
  w.WorkPicture = std::move(file.Picture);
  w.FrameWidth = w.WorkPicture->Width();
  w.FrameHeight = w.WorkPicture->Height();
  Image1->SetPicture(*w.WorkPicture);
  ::Canvas& canvas = Image1->Canvas();
  canvas.pen.color = clGreen;
  canvas.pen.width = static_cast<int32_t>(RoundHalfEven(w.FrameWidth / 400.0L));
  canvas.brush.color = clGreen;
  canvas.brush.style = BrushStyle::DiagCross;
  if (Image1->Height() != 0 && w.FrameHeight != 0) StoreDisplayMapping(*this);
  Image2->SetEnabled(false);
  Image1->SetEnabled(true);

  // The first layers in use are shown. The refresh that each box's change would run is
  // held back: the one at the end leaves the same state, and each would re-make the copy
  // of the picture and redraw every outline shown.
  if (s.LayersInUse >= 1 && s.LayersInUse <= kPathLayerCount)
    TickFirstLayerBoxes(s.LayersInUse);
  for (int32_t k = 1; k <= kPathLayerCount; ++k)
    Marker(k - 1)->SetVisible(LayerBox(k - 1)->Checked());

  // The Edit state.
  ShowColumns(State::Edit);

  // The colour pen's colour, then one more refresh, which re-makes the copy with the
  // outlines of the shown layers.
  const TColor colour = SelectedPenColour(*this);
  ::Canvas& display = Image1->Canvas();
  display.pen.color = colour;
  display.brush.color = colour;
  RadioGroup1Click(this);
  SetReminderStep(3);
}
