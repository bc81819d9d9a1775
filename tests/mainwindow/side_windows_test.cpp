// The help window, the picture window, the pitch-test opener and the web link.
#include "mainwindow/form8.h"
#include "pitchtest/form6.h"
#include "tests/mainwindow/main_window_fixture.h"

TEST_F(MainWindowTest, HelpWindowShowsItsTextAndComesToTheFront) {
  TForm1& f = Start();
  MakeHelpbox();
  EXPECT_EQ(Helpbox->Caption(), "Help");
  EXPECT_EQ(Helpbox->Memo1->Lines(), HelpLines());
  // Checked with ASSERT because the next check indexes the list, which must hold at least 15
  // lines.
  ASSERT_EQ(HelpLines().size(), 42u);
  EXPECT_EQ(HelpLines()[14],
            "     other photo editing software to make fine cut first). If OK then "
            "press'OK\u2019key.");
  user::Click(f.SpeedButton20);
  EXPECT_TRUE(Helpbox->Visible());
  EXPECT_TRUE(Helpbox->AutoScroll());
  // The memo is taller than the window, which scrolls.
  EXPECT_TRUE(Helpbox->VertScrollBar().IsScrollBarVisible());
  // The marker text shows that F1 brings up the existing window as it is: loading the help lines
  // again would overwrite it.
  Helpbox->Memo1->SetText("typed by the user");
  user::KeyInto(f.Edit2->Widget(), Qt::Key_F1);
  EXPECT_TRUE(Helpbox->Visible());
  EXPECT_EQ(Helpbox->Memo1->Text(), "typed by the user");
}

TEST_F(MainWindowTest, BothHelpButtonsOpenTheHelpWindowAndTheToolOneSaysSo) {
  TForm1& f = Start();
  MakeHelpbox();
  // The hint is checked on this button alone; the other one, SpeedButton20, is clicked in the test
  // above.
  EXPECT_EQ(f.SpeedButton21->Hint(), "Help");
  user::Click(f.SpeedButton21);
  EXPECT_TRUE(Helpbox->Visible());
}

TEST_F(MainWindowTest, HelpBeforeTheHelpWindowExistsDoesNothing) {
  TForm1& f = Start();
  // Start() creates no help window, so Helpbox is null when F1 arrives, and the key must be
  // harmless.
  user::KeyInto(f.Edit2->Widget(), Qt::Key_F1);
  EXPECT_TRUE(seam.messages.empty());
}

TEST_F(MainWindowTest, EachPitchTestRequestOpensAWindowWithTheLpiOfThatMoment) {
  TForm1& f = Start();
  user::Click(f.Image7);
  // The global Form6 points to the newest window, so the first one has to be remembered before the
  // second click replaces the pointer.
  TForm6* first = Form6;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Visible());
  EXPECT_EQ(first->Caption(), "Pitch Test");
  EXPECT_EQ(first->Edit1->Text(), "60.004");
  user::Paste(f.Edit2, "41.25");
  user::Click(f.Image7);
  ASSERT_NE(Form6, first);
  EXPECT_EQ(Form6->Edit1->Text(), "41.25");
  // The LPI is taken over when a window opens; a later change in the main window does not reach
  // those already open.
  EXPECT_EQ(first->Edit1->Text(), "60.004");
  EXPECT_EQ(Form6->Owner(), &f);
}

TEST_F(MainWindowTest, LogoOpensAnotherPictureWindowEachTime) {
  TForm1& f = Start();
  user::Click(f.Image3);
  TForm8* first = Form8;
  ASSERT_NE(first, nullptr);
  user::Click(f.Image3);
  // A reused window would make the two visibility checks below look at the same object.
  ASSERT_NE(Form8, first);
  EXPECT_TRUE(first->Visible());
  EXPECT_TRUE(Form8->Visible());
  EXPECT_EQ(Form8->Image1->Picture().Width(), 341);
  EXPECT_EQ(Form8->Image1->Picture().Height(), 374);
  // The client area is 5 pixels narrower than the picture's 341.
  EXPECT_EQ(Form8->ClientWidth(), 336);
}

TEST_F(MainWindowTest, WebLinkStartsTheBrowserWithTheAddress) {
  TForm1& f = Start();
  user::Click(f.Label9);
  // The request ends up in the seam's list, where the kind and the address can be compared.
  ASSERT_EQ(seam.shellActions.size(), 1u);
  EXPECT_EQ(seam.shellActions[0].kind, ShellAction::Kind::OpenAddress);
  EXPECT_EQ(seam.shellActions[0].address, std::string(kWebAddress));
}
