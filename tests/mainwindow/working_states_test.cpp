// Working states, reminders, "Close the picture", stop and "Return to edit", the setup
// toggle, and the shortcuts of the hidden menu.
#include "tests/mainwindow/main_window_fixture.h"

namespace {

// Collects in ascending order the steps from 1 to 6 whose memo is visible, so comparing the result
// with {3} also proves that the other five memos are hidden.
std::vector<int> ShownMemos(TForm1& f) {
  std::vector<int> shown;
  for (int step = 1; step <= 6; ++step)
    if (f.ReminderMemo(step)->Visible()) shown.push_back(step);
  return shown;
}

}  // namespace

TEST_F(MainWindowTest, ReminderSwitch) {
  TForm1& f = Start();
  user::Click(f.Image4);
  ASSERT_EQ(ShownMemos(f), std::vector<int>{1});
  // The box starts ticked, so this first toggle clears it and turns the reminders off.
  // RemindersOff is the inverse of the box: 1 while it is clear, 0 while it is ticked.
  user::Tick(f.CheckBox21);
  EXPECT_TRUE(ShownMemos(f).empty());
  EXPECT_EQ(Work().RemindersOff, 1);
  // A step set while reminders are off must be remembered without being shown. Turning them on
  // again then shows memo 3, not memo 1, which was visible before.
  f.SetReminderStep(3);
  EXPECT_TRUE(ShownMemos(f).empty());
  EXPECT_FALSE(f.CheckBox21->Checked());
  user::Tick(f.CheckBox21);
  EXPECT_EQ(ShownMemos(f), std::vector<int>{3});
  EXPECT_EQ(Work().RemindersOff, 0);
  f.SetReminderStep(5);
  EXPECT_EQ(ShownMemos(f), std::vector<int>{5});
}

TEST_F(MainWindowTest, ReminderTexts) {
  TForm1& f = Start();
  EXPECT_EQ(f.Memo1->Lines(),
            (std::vector<std::string>{"1. Before load in the new file, set the output size first. "
                                      "Size can not be change after file opened.",
                                      "2. 'Open new file' icon on the top. icon below is 'Open "
                                      "path file'",
                                      "          "}));
  // The comparison is exact: the space after "double click" and the empty last line both count.
  EXPECT_EQ(f.Memo2->Lines(),
            (std::vector<std::string>{"You can rotate the picture, or zoom and move the yellow "
                                      "frame to crop.  Press 'Crop' button or double click ",
                                      "the image", ""}));
  EXPECT_EQ(f.Memo4->Lines(), std::vector<std::string>{
                                  "Press 'stop' button to stop the movement and make next step"});
}

TEST_F(MainWindowTest, ClosingThePictureReturnsToStart) {
  TForm1& f = Start();
  EnterEditState(f);
  // Disabled by hand so that the loop over the controls below can tell whether closing the picture
  // enables the group again.
  f.RadioGroup1->SetEnabled(false);
  user::Paste(f.Edit5, "2.35");
  // Pins the value that the pasted text gives, so the 4000 expected after closing proves that the
  // strength was really changed back.
  ASSERT_EQ(Work().DepthStrength.raw, 9600);

  user::Click(f.SpeedButton34);
  EXPECT_TRUE(f.Panel1->Visible());
  EXPECT_EQ(f.Panel1->Width(), 260);
  EXPECT_FALSE(f.Panel2->Visible());
  EXPECT_TRUE(f.Panel10->Visible());
  EXPECT_FALSE(f.Panel11->Visible());
  EXPECT_FALSE(f.Image1->Visible());
  EXPECT_FALSE(f.Image2->Visible());
  for (Control* c : std::vector<Control*>{f.ComboBox2, f.ComboBox1, f.Edit2, f.Edit6, f.Edit7,
                                          f.RadioGroup1})
    EXPECT_TRUE(c->Enabled()) << c->Name();
  EXPECT_FALSE(f.Edit3->Enabled());
  EXPECT_FALSE(f.Edit4->Enabled());
  EXPECT_EQ(Work().ReminderStep, 1);
  EXPECT_EQ(ShownMemos(f), std::vector<int>{1});
  EXPECT_EQ(Work().DepthStrength.raw, 4000);
  // The pasted "2.35" must be gone from the box, and the scroll bar has to agree with the new
  // text: its 24 is ten times 2.4.
  EXPECT_EQ(f.Edit5->Text(), "2.4");
  EXPECT_EQ(f.ScrollBar1->Position(), 24);
  // This test leaves ZoomUsed alone, and closing then returns to the start layout within the same
  // process. The restart is covered by the zoom tests below.
  EXPECT_FALSE(Application::Terminated());
  EXPECT_TRUE(seam.shellActions.empty());
}

TEST_F(MainWindowTest, ClosingThePictureAfterTheSetupToggleRestoresTheStartColumn) {
  TForm1& f = Start();
  EnterEditState(f);
  user::Click(f.SpeedButton32);  // the setup column shown beside the layer column
  EXPECT_TRUE(f.Panel1->Visible());
  EXPECT_EQ(f.Panel1->Width(), 210);
  EXPECT_FALSE(f.Panel10->Visible());
  EXPECT_FALSE(f.SpeedButton5->Visible());
  EXPECT_FALSE(f.SpeedButton34->Visible());
  // The layer column begins where the narrowed setup column ends: 210 wide, so Left is 210.
  EXPECT_EQ(f.Panel2->Left(), 210);

  // SpeedButton34 is hidden at this point, so the handler is called directly with another button
  // as the sender. The result must not depend on which button sent it.
  f.SpeedButton34Click(f.SpeedButton16);  // from the Output column
  EXPECT_EQ(f.Panel1->Width(), 260);
  EXPECT_TRUE(f.Panel10->Visible());
  EXPECT_TRUE(f.SpeedButton5->Visible());
}

TEST_F(MainWindowTest, SetupTogglePressedTwiceLeavesTheLayout) {
  TForm1& f = Start();
  EnterEditState(f);
  user::Click(f.SpeedButton32);
  user::Click(f.SpeedButton32);
  EXPECT_FALSE(f.Panel1->Visible());
  // The width goes back from 210 to 260 even though the panel is hidden again; otherwise the next
  // time it is shown it would still be narrow.
  EXPECT_EQ(f.Panel1->Width(), 260);
  EXPECT_TRUE(f.Panel2->Visible());
  EXPECT_EQ(f.Panel2->Left(), 0);
  EXPECT_TRUE(f.SpeedButton5->Visible());
  EXPECT_TRUE(f.SpeedButton34->Visible());
}

TEST_F(MainWindowTest, ClosingThePictureAfterAZoomRestartsOnceTheSettingsAreWritten) {
  TForm1& f = Start();
  EnterEditState(f);
  // Set directly instead of zooming; with this flag closing the picture starts the program anew
  // and ends this instance.
  Work().ZoomUsed = 1;
  user::Paste(f.Edit5, "3");
  user::Click(f.SpeedButton34);
  EXPECT_TRUE(Application::Terminated());
  // An assertion, because the lines below index the first action.
  ASSERT_EQ(seam.shellActions.size(), 1u);
  EXPECT_EQ(seam.shellActions[0].kind, ShellAction::Kind::StartProgram);
  EXPECT_EQ(seam.shellActions[0].program, QCoreApplication::applicationFilePath().toStdString());
  // The closing instance had written its settings before the new one was started.
  EXPECT_EQ(seam.settingsAtShell[0],
            "0 0 0  4.00000000000000E+0000  6.00000000000000E+0000  "
            "0.00000000000000E+0000 7 0 0 0  3.00000000000000E+0000\r\n");
}

TEST_F(MainWindowTest, ClosingThePictureAfterAZoomWithABadTextStaysAndStartsNothing) {
  TForm1& f = Start();
  EnterEditState(f);
  Work().ZoomUsed = 1;
  user::Paste(f.Edit5, "abc");
  // Drops whatever was reported up to the paste, so the list below holds just what the click
  // itself reports.
  seam.messages.clear();
  user::Click(f.SpeedButton34);
  EXPECT_EQ(seam.messages, std::vector<std::string>{"'abc' is not a valid floating point value"});
  EXPECT_FALSE(Application::Terminated());
  // The bad text has to stop the close before the program start and the termination; otherwise the
  // user would lose the running instance.
  EXPECT_TRUE(seam.shellActions.empty());
}

TEST_F(MainWindowTest, StopAndReturnToEdit) {
  TForm1& f = Start();
  EnterEditState(f);
  // The preview's state.
  f.ShowColumns(TForm1::State::Preview);
  // The button hidden and the image disabled here are what stop must undo, and step 4 differs from
  // the 6 expected afterwards.
  f.SpeedButton31->Hide();
  f.Image1->SetEnabled(false);
  f.SetReminderStep(4);

  user::Click(f.SpeedButton18);
  EXPECT_EQ(Work().AnimationStop, 50);
  EXPECT_EQ(Work().PreviewStopped, 1);
  EXPECT_TRUE(f.Panel12->Visible());
  EXPECT_FALSE(f.Panel13->Visible());
  EXPECT_FALSE(f.Panel14->Visible());
  EXPECT_TRUE(f.Image1->Enabled());
  // Stop makes just Image1 usable again; Image2 stays disabled.
  EXPECT_FALSE(f.Image2->Enabled());
  EXPECT_TRUE(f.SpeedButton31->Visible());
  EXPECT_TRUE(f.SpeedButton3->Visible());
  EXPECT_EQ(ShownMemos(f), std::vector<int>{6});

  // Later returns from the Output state show step 6 too, for the rest of the run.
  f.ShowColumns(TForm1::State::Output);
  // Disabled once more so that the return itself is shown to enable it.
  f.RadioGroup1->SetEnabled(false);
  user::Click(f.SpeedButton35);
  EXPECT_TRUE(f.Panel12->Visible());
  EXPECT_FALSE(f.Panel14->Visible());
  EXPECT_TRUE(f.RadioGroup1->Enabled());
  // Still 6 because the preview was stopped earlier in this run. The next test returns without a
  // stop and expects step 3.
  EXPECT_EQ(ShownMemos(f), std::vector<int>{6});
}

TEST_F(MainWindowTest, ReturnToEditShowsTheCleanWorkingPicture) {
  TForm1& f = Start();
  EnterEditState(f);
  Work().WorkPicture = Bitmap(40, 30);
  Work().PictureWidth = 800;
  // The sizes tell the pictures apart: 10 x 10 is the one on display, 40 x 30 the working picture
  // that must replace it.
  f.Image1->SetPicture(Bitmap(10, 10));
  user::Click(f.RadioButton6);  // the blue pen
  f.ShowColumns(TForm1::State::Output);
  user::Click(f.SpeedButton35);
  EXPECT_EQ(f.Image1->Picture().Width(), 40);
  EXPECT_EQ(f.Image1->Picture().Height(), 30);
  // Pen and brush are read after the picture was replaced, so the blue chosen before the return
  // must also apply to the new picture's canvas.
  EXPECT_EQ(f.Image1->Canvas().pen.width, 4);
  EXPECT_EQ(f.Image1->Canvas().pen.color, clBlue);
  EXPECT_EQ(f.Image1->Canvas().brush.color, clBlue);
  EXPECT_EQ(f.Image1->Canvas().brush.style, BrushStyle::DiagCross);
  EXPECT_EQ(ShownMemos(f), std::vector<int>{3});
}

TEST_F(MainWindowTest, ReturnToEditWithoutAWorkingPictureShowsNone) {
  TForm1& f = Start();
  EnterEditState(f);
  // No WorkPicture is set by this test and the click comes straight from the edit state; the
  // return must end with an empty image instead of failing.
  user::Click(f.SpeedButton35);
  EXPECT_TRUE(f.Image1->Picture().Empty());
}

TEST_F(MainWindowTest, ShortcutsInsideAnEditBox) {
  TForm1& f = Start();
  MakeHelpbox();
  user::TypeInto(f.Edit8->Widget(), "X");
  // The X lands at the end of the text. Every later comparison relies on this value, so the test
  // ends here if typing did not work.
  ASSERT_EQ(f.Edit8->Text(), "Quillet 4 x 6X");
  // The menu takes these keys; the box never sees them (Ctrl+Z would undo the typing).
  for (auto [key, mods] : {std::pair{Qt::Key_Z, Qt::ControlModifier},
                           std::pair{Qt::Key_S, Qt::ControlModifier},
                           std::pair{Qt::Key_I, Qt::ControlModifier}}) {
    user::KeyInto(f.Edit8->Widget(), key, mods);
    EXPECT_EQ(f.Edit8->Text(), "Quillet 4 x 6X");
  }
  user::KeyInto(f.Edit8->Widget(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(f.Edit8->Text(), "Quillet 4 x 6X");
  // The file holds the text with the typed X, followed by a CR LF line end.
  EXPECT_EQ(File("c1.cfg"), "Quillet 4 x 6X\r\n");
  // Still hidden after the other shortcuts, so it is F1 that opens the window.
  EXPECT_FALSE(Helpbox->Visible());
  user::KeyInto(f.Edit8->Widget(), Qt::Key_F1);
  EXPECT_TRUE(Helpbox->Visible());
  EXPECT_TRUE(seam.messages.empty());
  // Also from the help window, which has the keyboard now.
  user::KeyInto(Helpbox->Memo1->Widget(), Qt::Key_F1);
  EXPECT_TRUE(Helpbox->Visible());
  user::KeyInto(Helpbox->Memo1->Widget(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(Application::Terminated());
}
