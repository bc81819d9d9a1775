// The output set-up of the setup column: the preset selector and its editors, which store
// every change into the selected preset and rewrite its file at once, the inch and
// centimetre switch, the views box, the selector lock, and the read-outs of the adjusted
// LPI and the output PPI. The handlers reach one another only through the controls: an
// assignment that changes a control runs its handler before the next statement.
#include "common/fixed4.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_support.h"
#include "mainwindow/working_state.h"
#include "platform/rtl/conversions.h"
#include "settings/output_geometry.h"
#include "settings/settings_files.h"

void TForm1::ShowOutputGeometry(bool readViewsBox) {
  WorkingState& w = Work();
  w.LensLpi = LensLpi(StrToFloat(Edit2->Text()), TrackBar2->Position());
  if (readViewsBox) {
    const int32_t typed = StrToInt(ComboBox1->Text());
    w.ViewCount = UsableViewCount(typed);
    // A number the program cannot make is replaced in the box by the one it will make, so
    // that the box, the read-out and the next render agree.
    if (typed != w.ViewCount) ComboBox1->SetItemIndex(w.ViewCount - kMinViews);
  }
  w.OutputPpi = OutputPpi(w.ViewCount, w.LensLpi);
  StaticText1->SetCaption(FixedText(w.OutputPpi));
  StaticText2->SetCaption(FixedText(w.LensLpi));
}

void TForm1::ComboBox2Change(Component*) {
  WorkingState& w = Work();
  const int32_t s = ComboBox2->ItemIndex();
  // Locking the selector on the way takes the keyboard focus from it; a user typing a slot
  // number gets it back at the end, so that the next digit lands in the selector and not in
  // the control that happened to take the focus.
  const bool typedIn = ComboBox2->Focused();
  // Shown in centimetres, the size goes back to inches first, into the slot chosen before.
  RadioButton1->SetChecked(true);
  ReadPresetAdjustments(w);
  w.PresetSlot = s;
  if (IsPresetSlot(s)) {
    Edit8->SetText(w.PresetName[s]);
    Edit2->SetText(FixedText(w.PresetLpi[s]));
    TrackBar2->SetPosition(StrToInt(w.PresetAdjustText[s]));
    Edit3->SetText(FixedText(w.PresetWidth[s]));
    Edit4->SetText(FixedText(w.PresetHeight[s]));
    Edit8->SetEnabled(true);
    Edit2->SetEnabled(true);
    Edit6->SetEnabled(true);
    Edit7->SetEnabled(true);
  }
  if (StrToFloat(Edit3->Text()) == 0) Edit3->SetText("1");
  if (StrToFloat(Edit4->Text()) == 0) Edit4->SetText("1");
  Edit6->SetText(Edit3->Text());
  Edit7->SetText(Edit4->Text());
  ShowOutputGeometry(true);
  SpeedButton6->SetLeft(92);
  UnlockPresetSelector();
  if (typedIn) ComboBox2->SetFocus();
}

void TForm1::Edit8Change(Component*) {
  WorkingState& w = Work();
  w.PresetSlot = ComboBox2->ItemIndex();
  if (IsPresetSlot(w.PresetSlot)) w.PresetName[w.PresetSlot] = Edit8->Text();
  WritePresetNames(w);
}

void TForm1::Edit2Change(Component*) {
  WorkingState& w = Work();
  w.PresetSlot = ComboBox2->ItemIndex();
  if (IsPresetSlot(w.PresetSlot)) {
    // A zero or negative LPI would give no output and could not be read back from
    // pitch.ini: the preset keeps its LPI until a usable one is typed.
    if (std::optional<Fixed4> lpi = StorablePresetValue(StrToFloat(Edit2->Text())))
      w.PresetLpi[w.PresetSlot] = *lpi;
  }
  WritePresetPitches(w);
  ShowOutputGeometry(true);
}

void TForm1::TrackBar2Change(Component*) {
  WorkingState& w = Work();
  if (IsPresetSlot(w.PresetSlot)) w.PresetAdjust[w.PresetSlot] = TrackBar2->Position();
  ShowOutputGeometry(true);
  WritePresetAdjustments(w);
}

void TForm1::Edit6Change(Component*) { SizeEditChange(Edit6, Edit3, Work().WidthTemp, true); }

void TForm1::Edit7Change(Component*) { SizeEditChange(Edit7, Edit4, Work().HeightTemp, false); }

void TForm1::SizeEditChange(Edit* edit, Edit* inchBox, Fixed4& temp, bool width) {
  WorkingState& w = Work();
  if (RadioButton2->Checked()) {
    temp = Fixed4::FromReal(StrToFloat(edit->Text()));
    inchBox->SetText(FixedText(InchesFromCentimetres(temp)));
  } else {
    inchBox->SetText(edit->Text());
  }
  // A size of 0 becomes 1 in the unit shown; that runs this handler again, which stores it.
  if (StrToFloat(edit->Text()) == 0) edit->SetText("1");
  LockPresetSelector();
  if (IsPresetSlot(w.PresetSlot)) {
    // A negative size could not be read back from size.ini, and a zero one gives no
    // picture: the preset keeps its size until a usable one is typed.
    if (std::optional<Fixed4> inches = StorablePresetValue(StrToFloat(inchBox->Text()))) {
      if (width) w.PresetWidth[w.PresetSlot] = *inches;
      else w.PresetHeight[w.PresetSlot] = *inches;
    }
  }
  WritePresetSizes(w);
}

void TForm1::RadioButton1Click(Component*) {
  Edit6->SetText(Edit3->Text());
  Edit7->SetText(Edit4->Text());
}

void TForm1::RadioButton2Click(Component*) {
  WorkingState& w = Work();
  w.WidthInchTemp = Fixed4::FromReal(StrToFloat(Edit3->Text()));
  w.HeightInchTemp = Fixed4::FromReal(StrToFloat(Edit4->Text()));
  w.WidthCmTemp = CentimetresFromInches(w.WidthInchTemp);
  w.HeightCmTemp = CentimetresFromInches(w.HeightInchTemp);
  Edit6->SetText(FixedText(w.WidthCmTemp));
  Edit7->SetText(FixedText(w.HeightCmTemp));
  // The way to centimetres and back keeps four decimals; the boxes show the inches as
  // they were.
  Edit3->SetText(FixedText(w.WidthInchTemp));
  Edit4->SetText(FixedText(w.HeightInchTemp));
}

void TForm1::ComboBox1Change(Component*) {
  WorkingState& w = Work();
  const int32_t index = ComboBox1->ItemIndex();
  if (index >= 0 && index <= kMaxViews - kMinViews) {
    w.ViewCount = kMinViews + index;
    ComboBox1->SetText(ComboBox1->Items()[index]);
  }
  ShowOutputGeometry(false);
}

void TForm1::SpeedButton6Click(Component*) { UnlockPresetSelector(); }

void TForm1::LockPresetSelector() {
  ComboBox2->SetEnabled(false);
  SpeedButton6->Show();
  SpeedButton4->Hide();
}

void TForm1::UnlockPresetSelector() {
  ComboBox2->SetEnabled(true);
  SpeedButton6->Hide();
  SpeedButton4->Show();
}
