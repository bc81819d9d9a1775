// The working states of the main window and the commands that switch between them: the
// reminder texts, "Close the picture", stop, "Return to edit", the setup-column toggle and
// the exit commands.
#include "common/defaults.h"
#include "common/fixed4.h"
#include "common/path_names.h"
#include "mainwindow/form1.h"
#include "mainwindow/picture_area.h"
#include "mainwindow/working_state.h"
#include "picture/crop_frame.h"
#include "platform/forms/application.h"
#include "platform/forms/shell.h"

void TForm1::SetReminderStep(int32_t n) {
  WorkingState& w = Work();
  for (int step = 1; step <= 6; ++step) ReminderMemo(step)->Hide();
  w.ReminderStep = n;
  Memo* memo = ReminderMemo(n);
  if (w.RemindersOff == 0) {
    CheckBox21->SetChecked(true);
    if (memo) memo->Show();
  }
  if (w.RemindersOff == 1) {
    if (memo) memo->Hide();
    CheckBox21->SetChecked(false);
  }
}

void TForm1::CheckBox21Click(Component*) {
  WorkingState& w = Work();
  if (Memo* memo = ReminderMemo(w.ReminderStep)) memo->SetVisible(CheckBox21->Checked());
  w.RemindersOff = CheckBox21->Checked() ? 0 : 1;
}

void TForm1::SpeedButton34Click(Component*) {
  WorkingState& w = Work();
  // Back to the Start columns with no picture shown.
  ShowColumns(State::Start);
  Image1->Hide();
  Image2->Hide();
  // The set-up boxes can be edited again; the inch boxes are the ones to type in.
  ComboBox2->SetEnabled(true);
  ComboBox1->SetEnabled(true);
  Edit2->SetEnabled(true);
  Edit6->SetEnabled(true);
  Edit7->SetEnabled(true);
  Edit3->SetEnabled(false);
  Edit4->SetEnabled(false);
  // Unticking the first layer box runs the layer refresh when it was ticked.
  CheckBox1->SetChecked(false);
  // The first reminder, the depth strength of a fresh start, and the layer selector open.
  SetReminderStep(1);
  w.DepthStrength = kDefaultDepthStrength;
  RadioGroup1->SetEnabled(true);
  // After a zoom the program starts afresh. The new instance reads the general settings
  // file at its start, so it is started only once this one's close has written that file;
  // when the close fails (a set-up text that is not a number) this instance stays and no
  // other is started.
  if (w.ZoomUsed > 0) {
    Close();
    if (Application::Terminated()) ShellExecute(this, "open", kProgramFile, "", "", SW_SHOW);
  }
}

void TForm1::SpeedButton18Click(Component* Sender) {
  WorkingState& w = Work();
  w.AnimationStop = 50;
  w.PreviewStopped = 1;
  SpeedButton35Click(Sender);
}

void TForm1::SpeedButton35Click(Component*) {
  WorkingState& w = Work();
  w.AnimationStop = 50;
  ShowColumns(State::EditTools);
  // A picture opened by Ctrl+O from these tools still waits for its crop: its frame stays
  // live over it and the crop's reminder stays, and Image1 shows that picture again
  // should a merge have left a frame of the earlier one there. Only the crop brings the
  // drawing on the working picture back.
  const bool cropPending = CropPending(*this);
  if (cropPending) {
    if (w.SourcePicture && (Image1->Picture().Width() != w.SourcePicture->Width() ||
                            Image1->Picture().Height() != w.SourcePicture->Height()))
      Image1->SetPicture(*w.SourcePicture);
  } else {
    Image2->Show();
    Image2->SetEnabled(false);
    Image1->SetEnabled(true);
  }
  SpeedButton31->Show();
  // The clean working picture: the last animation frame and the outlines go until the next
  // layer refresh draws the outlines again. The drawing attributes come with the copy.
  if (!cropPending) RemakeDisplayCopy(*this, PenSetting::SelectedColour);
  RadioGroup1->SetEnabled(true);
  SpeedButton3->Show();
  SetReminderStep(cropPending ? 2 : w.PreviewStopped == 1 ? 6 : 3);
}

namespace {

// The setup column taking or giving back its room resizes the picture area and, unless a
// zoom fixed its size, the picture control that fills it, which then shows the picture at
// another scale. Clicks are mapped for the size the picture is shown at now; a crop frame
// still being placed keeps its place on the picture and is cropped where it is shown.
void FollowPictureResize(TForm1& f, int32_t oldWidth, int32_t oldHeight) {
  if (f.Image1->Width() == oldWidth && f.Image1->Height() == oldHeight) return;
  WorkingState& w = Work();
  if (!CropPending(f)) {
    f.Button5Click(nullptr);
    return;
  }
  const Fixed4 newScale =
      CropScaleFor(w.PictureWidth, w.PictureHeight, f.Image1->Width(), f.Image1->Height());
  if (newScale.raw <= 0) return;
  const long double ratio = w.CropScale.ToReal() / newScale.ToReal();
  const auto moved = [ratio](int32_t offset) {
    return static_cast<int32_t>(RoundHalfEven(offset * ratio));
  };
  f.Image2->SetAlign(TAlign::alNone);
  f.Image2->SetBounds(f.Image1->Left() + moved(f.Image2->Left() - f.Image1->Left()),
                      f.Image1->Top() + moved(f.Image2->Top() - f.Image1->Top()),
                      f.Image1->Width(), f.Image1->Height());
  w.CropScale = newScale;
}

}  // namespace

void TForm1::SpeedButton2Click(Component*) {
  const int32_t width = Image1->Width(), height = Image1->Height();
  ShowColumns(Panel1->Visible() ? State::SetupHidden : State::SetupShown);
  FollowPictureResize(*this, width, height);
}

void TForm1::ShowColumns(State state) {
  switch (state) {
    case State::Start:
      // A setup toggle used before may have left the setup column narrowed and without its
      // open button: the Start state always has both.
      Panel10->Show();
      Panel11->Hide();
      Panel1->SetWidth(260);
      SpeedButton5->Show();
      SpeedButton34->Show();
      Panel1->Show();
      Panel2->Hide();
      break;
    case State::Crop:
      Panel11->Show();
      Panel10->Hide();
      break;
    case State::Edit:
      ShowColumns(State::EditTools);
      Panel1->Hide();
      Panel2->Show();
      break;
    case State::EditTools:
      Panel12->Show();
      Panel13->Hide();
      Panel14->Hide();
      break;
    case State::Preview:
      Panel13->Show();
      Panel12->Hide();
      Panel14->Hide();
      SpeedButton18->Show();
      break;
    case State::Merging:
      Panel13->Show();
      Panel12->Hide();
      Panel14->Hide();
      SpeedButton18->Hide();
      break;
    case State::Output:
      Panel12->Hide();
      Panel13->Hide();
      Panel14->Show();
      break;
    case State::SetupShown:
      // The settings without a tool column, beside the layer column.
      Panel10->Hide();
      Panel11->Hide();
      SpeedButton5->Hide();
      SpeedButton34->Hide();
      Panel1->SetWidth(210);
      Panel1->Show();
      break;
    case State::SetupHidden:
      Panel10->Hide();
      Panel11->Hide();
      SpeedButton5->Show();
      SpeedButton34->Show();
      Panel1->SetWidth(260);
      Panel1->Hide();
      break;
  }
}

void TForm1::SpeedButton40Click(Component*) { Close(); }

void TForm1::Exit1Click(Component*) { Close(); }
