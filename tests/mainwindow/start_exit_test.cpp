// The main window's start-up and shut-down on a fresh drive: first and later runs, a
// failing preset file, the values taken from the general settings file, and the close.
#include <filesystem>

#include "settings/settings_files.h"
#include "tests/mainwindow/main_window_fixture.h"

namespace {

// The third number is the preset slot, followed by the width, the height, the LPI and the views.
// The eighth is the adjustment, the tenth the reminder switch, where 0 shows the reminders, and
// the last the depth. The decimal point stays a point even when the program's separator is a
// comma.
const char kFirstRunLine[] = "0 0 0 4 6  6.00040000000000E+0001 7 0 0 0 2\r\n";

bool Exists(const std::string& hostPath) { return std::filesystem::exists(hostPath); }

// The Start state of the window, whatever the settings held.
void ExpectStartState(TForm1& f) {
  EXPECT_TRUE(f.Panel1->Visible());
  EXPECT_FALSE(f.Panel2->Visible());
  EXPECT_TRUE(f.Panel10->Visible());
  EXPECT_FALSE(f.Panel11->Visible());
  // The five columns share one position, so changing the state swaps them in place.
  for (Panel* column : {f.Panel10, f.Panel11, f.Panel12, f.Panel13, f.Panel14}) {
    EXPECT_EQ(column->Left(), 210) << column->Name();
    EXPECT_EQ(column->Top(), 2) << column->Name();
  }
  EXPECT_TRUE(f.ComboBox2->Enabled());
  EXPECT_TRUE(f.SpeedButton4->Visible());
  EXPECT_FALSE(f.SpeedButton6->Visible());
  EXPECT_EQ(Work().ReminderStep, 1);
  // The loop below would pass on an empty list, so the count is settled first. A failing ASSERT
  // leaves just this helper, and the calling test goes on.
  ASSERT_EQ(Work().LayerPaths.size(), 19u);
  for (const Tlayer& layer : Work().LayerPaths) EXPECT_TRUE(layer.empty());
  for (int step = 1; step <= 6; ++step) {
    EXPECT_EQ(f.ReminderMemo(step)->Left(), 0);
    EXPECT_EQ(f.ReminderMemo(step)->Top(), 0);
  }
}

}  // namespace

class FirstRun : public MainWindowTest, public ::testing::WithParamInterface<char> {};

TEST_P(FirstRun, ShowsSlotZeroSevenViewsAndTheFirstReminder) {
  // The separator has to be set before Start(), which fills the boxes with formatted numbers.
  // SetUp has already set a point, and TearDown restores it for the next test.
  SetDecimalSeparator(GetParam());
  TForm1& f = Start();
  const std::string sep(1, GetParam());

  EXPECT_TRUE(Exists(drive.Host("c:\\vrex_kx")));
  EXPECT_TRUE(Exists(drive.Host("c:\\sphoto")));
  EXPECT_EQ(File("dev3d.cfg"), kFirstRunLine);
  EXPECT_EQ(File("track.ini"), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");

  EXPECT_EQ(Work().WorkFolder, "vrex_kx");
  EXPECT_EQ(f.ComboBox2->ItemIndex(), 0);
  EXPECT_EQ(f.Edit8->Text(), "Quillet 4 x 6");
  EXPECT_EQ(f.Edit2->Text(), "60" + sep + "004");
  EXPECT_EQ(f.Edit3->Text(), "4");
  EXPECT_EQ(f.Edit4->Text(), "6");
  EXPECT_EQ(f.Edit6->Text(), "4");
  EXPECT_EQ(f.Edit7->Text(), "6");
  EXPECT_EQ(f.TrackBar2->Position(), 0);
  EXPECT_EQ(f.ComboBox1->Text(), "7");
  EXPECT_EQ(Work().ViewCount, 7);
  EXPECT_EQ(Work().LensLpi.raw, 600040);
  // Raw values count in steps of 0.0001: 60.004 is 600040, and seven views give 600040 x 7 =
  // 4200280.
  EXPECT_EQ(Work().OutputPpi.raw, 4200280);
  EXPECT_EQ(f.StaticText2->Caption(), "60" + sep + "004");
  EXPECT_EQ(f.StaticText1->Caption(), "420" + sep + "028");
  EXPECT_EQ(f.Edit5->Text(), "2");
  // On a first run the bar and the strength keep their own starting values beside the text "2". A
  // later run that reads a depth of 2 from the file sets 20 and 8000 instead.
  EXPECT_EQ(f.ScrollBar1->Position(), 15);
  EXPECT_EQ(Work().DepthStrength.raw, 4000);
  EXPECT_TRUE(f.CheckBox21->Checked());
  // Of the six reminders the one for step 1 is visible, in line with ReminderStep.
  for (int step = 1; step <= 6; ++step) EXPECT_EQ(f.ReminderMemo(step)->Visible(), step == 1);
  ExpectStartState(f);
  EXPECT_TRUE(seam.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, FirstRun, ::testing::Values('.', ','));

TEST_F(MainWindowTest, LaterRunAppliesTheStoredSlotAndViews) {
  // The stored files use a point in both passes, and start-up must read them even when the boxes
  // show a comma.
  for (char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    SetDecimalSeparator(separator);
    const std::string sep(1, separator);
    // A complete first run creates the folder and all the preset files; two of them are then
    // replaced for the run under test.
    Start();
    Stop();
    // Slot 3 ("4", 41.047 LPI) with an adjustment of +2, and 9 views.
    WriteFile("dev3d.cfg", "0 0 3 4 6 0 9 0 0 0 2\r\n");
    WriteFile("track.ini", "0 0 0 2 0 0 0 0 0 0 0 0 0 0 0\r\n");
    TForm1& f = Start();
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(f.ComboBox2->ItemIndex(), 3);
    EXPECT_EQ(f.Edit8->Text(), "Quillet 6 x 8");
    EXPECT_EQ(f.Edit2->Text(), "41" + sep + "047");
    EXPECT_EQ(f.Edit3->Text(), "6");
    EXPECT_EQ(f.Edit4->Text(), "8" + sep + "5");
    EXPECT_EQ(f.Edit6->Text(), "6");
    EXPECT_EQ(f.Edit7->Text(), "8" + sep + "5");
    // The adjustment comes from the fourth number of track.ini, which is slot 3's, and not from
    // dev3d.cfg, whose eighth number is 0 here.
    EXPECT_EQ(f.TrackBar2->Position(), 2);
    EXPECT_EQ(f.ComboBox1->Text(), "9");
    // 41.047 + 2 x 0.01 = 41.067 LPI, and 41.067 x 9 views = 369.603. The LPI of 0 in dev3d.cfg
    // plays no part, as the preset supplies its own.
    EXPECT_EQ(Work().LensLpi.raw, 410670);
    EXPECT_EQ(Work().OutputPpi.raw, 3696030);
    EXPECT_EQ(f.StaticText2->Caption(), "41" + sep + "067");
    EXPECT_EQ(f.StaticText1->Caption(), "369" + sep + "603");
    ExpectStartState(f);
    Stop();
    // With the folder gone, the second separator also begins with a first run.
    std::filesystem::remove_all(drive.Host("c:\\vrex_kx"));
  }
}

TEST_F(MainWindowTest, StoredDepthAndReminderSwitch) {
  struct Case {
    const char* line;
    const char* depthText;
    int bar;
    int64_t depthStrength;
    bool reminderShown;
  };
  // A stored depth sets all three controls' values: 2.5 gives bar step 25 and a strength of 2.5 x
  // 4000 = 10000.
  const Case cases[] = {
      {"0 0 0 4 6 0 7 0 0 0 2.5\r\n", "2.5", 25, 10000, true},
      {"0 0 0 4 6 0 7 0 0 1 2\r\n", "2", 20, 8000, false},
      // A switch value the window does not know leaves the reminders hidden.
      {"0 0 0 4 6 0 7 0 0 2 2\r\n", "2", 20, 8000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Start();
    Stop();
    WriteFile("dev3d.cfg", c.line);
    TForm1& f = Start();
    EXPECT_EQ(f.Edit5->Text(), c.depthText);
    EXPECT_EQ(f.ScrollBar1->Position(), c.bar);
    EXPECT_EQ(Work().DepthStrength.raw, c.depthStrength);
    EXPECT_EQ(f.CheckBox21->Checked(), c.reminderShown);
    // The check box and the first reminder must agree, as both follow the tenth number.
    EXPECT_EQ(f.Memo1->Visible(), c.reminderShown);
    Stop();
  }
}

TEST_F(MainWindowTest, SlotOutsideThePresetsAppliesNoPreset) {
  // One slot below and one above the usable range, which is 0 to 14 for the fifteen presets.
  for (const char* line : {"0 0 -1 4 6 0 7 0 0 0 2\r\n", "0 0 20 4 6 0 7 0 0 0 2\r\n"}) {
    SCOPED_TRACE(line);
    Start();
    Stop();
    WriteFile("dev3d.cfg", line);
    TForm1& f = Start();
    EXPECT_EQ(f.ComboBox2->ItemIndex(), -1);
    // This name is written without spaces, unlike the name stored for slot 0, so it tells a window
    // that applied no preset from one that fell back to the first.
    EXPECT_EQ(f.Edit8->Text(), "Quillet 4x6");
    EXPECT_EQ(f.Edit2->Text(), "60.004");
    EXPECT_EQ(f.Edit3->Text(), "4");
    EXPECT_EQ(f.Edit4->Text(), "6");
    ExpectStartState(f);
    Stop();
  }
}

TEST_F(MainWindowTest, StoredViewsOutsideTheListBecomeTheNearestUsable) {
  struct Case {
    const char* line;
    const char* shown;
    int32_t views;
  };
  // The two cases show the ends of the range: 20 comes down to 15, and 0 goes up to 3.
  for (const Case& c : {Case{"0 0 0 4 6 0 20 0 0 0 2\r\n", "15", 15},
                        Case{"0 0 0 4 6 0 0 0 0 0 2\r\n", "3", 3}}) {
    SCOPED_TRACE(c.line);
    Start();
    Stop();
    WriteFile("dev3d.cfg", c.line);
    TForm1& f = Start();
    EXPECT_EQ(f.ComboBox1->Text(), c.shown);
    EXPECT_EQ(Work().ViewCount, c.views);
    // The resolution must use the corrected count, not the stored one: 600040 x 15 = 9000600 for
    // the first case.
    EXPECT_EQ(Work().OutputPpi.raw, 600040 * c.views);
    Stop();
  }
}

TEST_F(MainWindowTest, MissingPresetFileIsReportedAndTheWindowStillWorks) {
  Start();
  Stop();
  // The first run has written all the name files; taking away the third makes the next start fail
  // halfway through reading them.
  std::filesystem::remove(drive.Host("c:\\vrex_kx\\c3.cfg"));
  TForm1& f = Start();
  // The failure is reported as a message and does not escape from Start(), so the rest of the
  // start-up can be checked.
  EXPECT_EQ(seam.messages, std::vector<std::string>{"File not found"});
  // The names before the missing file were read; no preset was applied.
  EXPECT_EQ(Work().PresetName[0], "Quillet 4 x 6");
  EXPECT_EQ(Work().PresetName[1], "Quillet 6 x 4");
  EXPECT_EQ(f.Edit8->Text(), "Quillet 4x6");
  // With no preset applied this read-out still shows its own control name, while the one below
  // already has 60.004 x 7 = 420.028.
  EXPECT_EQ(f.StaticText2->Caption(), "StaticText2");
  EXPECT_EQ(f.StaticText1->Caption(), "420.028");
  // The 19 layers and the Start state with its reminder exist all the same.
  ExpectStartState(f);
  EXPECT_TRUE(f.Memo1->Visible());
}

TEST_F(MainWindowTest, StartDeletesTheExchangeViewsLeftByTheLastRun) {
  // Fifteen is the highest view count, so this covers all the view numbers. Two bytes of content
  // are enough, as the files are just meant to be deleted.
  for (int n = 1; n <= 15; ++n)
    TempDrive::WriteAll(drive.Host("c:\\sphoto\\x" + std::to_string(n) + ".bmp"), "BM");
  Start();
  for (int n = 1; n <= 15; ++n)
    EXPECT_FALSE(Exists(drive.Host("c:\\sphoto\\x" + std::to_string(n) + ".bmp"))) << n;
}

TEST_F(MainWindowTest, CloseWritesTheSettingsAndDeletesTheViewFiles) {
  // The second pass starts from the settings that the first close wrote. Expecting the same line
  // again shows that reading and writing them changes nothing.
  for (bool stereoGlass : {false, true}) {
    SCOPED_TRACE(stereoGlass ? "stereo glass" : "no stereo glass");
    TForm1& f = Start();
    // Seven files of each kind match the view count of this run.
    for (int n = 1; n <= 7; ++n) {
      for (const char* path : {"c:\\vrex_kx\\x", "c:\\vrex_kx\\v", "c:\\sphoto\\x"})
        TempDrive::WriteAll(drive.Host(path + std::to_string(n) + ".bmp"), "BM");
    }
    f.CheckBox24->SetChecked(stereoGlass);
    user::Click(f.SpeedButton19);  // exit
    EXPECT_TRUE(Application::Terminated());
    EXPECT_EQ(File("dev3d.cfg"),
              "0 0 0  4.00000000000000E+0000  6.00000000000000E+0000  "
              "0.00000000000000E+0000 7 0 0 0  2.00000000000000E+0000\r\n");
    for (int n = 1; n <= 7; ++n) {
      const std::string name = std::to_string(n) + ".bmp";
      EXPECT_FALSE(Exists(drive.Host("c:\\vrex_kx\\x" + name))) << n;
      EXPECT_FALSE(Exists(drive.Host("c:\\vrex_kx\\v" + name))) << n;
      // With the stereo glass option on, the first and the last exchange view outlive the close,
      // here x1 and x7. The files in the work folder go in either case.
      const bool kept = stereoGlass && (n == 1 || n == 7);
      EXPECT_EQ(Exists(drive.Host("c:\\sphoto\\x" + name)), kept) << n;
    }
    Stop();
    // The exit click has terminated the application, so the next pass needs a new one. TearDown
    // would do this only after the whole test. The window has to go first, which is what Stop() is
    // for.
    Application::Finalize();
    Application::Initialize();
  }
}

TEST_F(MainWindowTest, CloseWithABadDepthTextKeepsTheWindowOpen) {
  TForm1& f = Start();
  // The paste itself brings the first message; the attempt to close must bring a second one.
  user::Paste(f.Edit5, "abc");
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0], "'abc' is not a valid floating point value");
  user::KeyInto(f.Edit5->Widget(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(seam.messages.size(), 2u);
  EXPECT_EQ(seam.messages[1], "'abc' is not a valid floating point value");
  EXPECT_FALSE(Application::Terminated());
  EXPECT_FALSE(f.Panel1->Visible());  // toggled by the attempt
  // The depth text is found bad before the file is touched, so the line of the first run is still
  // whole.
  EXPECT_EQ(File("dev3d.cfg"), kFirstRunLine);

  // With a number in the box again the close goes through, and the 3 arrives as the last value of
  // the line.
  user::Paste(f.Edit5, "3");
  f.Close();  // the window's close box
  EXPECT_TRUE(Application::Terminated());
  EXPECT_TRUE(f.Panel1->Visible());  // toggled once more before writing
  EXPECT_EQ(File("dev3d.cfg"),
            "0 0 0  4.00000000000000E+0000  6.00000000000000E+0000  "
            "0.00000000000000E+0000 7 0 0 0  3.00000000000000E+0000\r\n");
}

TEST_F(MainWindowTest, CloseWritesWhatTheControlsHold) {
  TForm1& f = Start();
  f.Image4Click(f.Image4);  // the special setup group holds the reminder box
  // The box starts ticked, so this click clears it, and the tenth number is written as 1.
  user::Tick(f.CheckBox21);
  ASSERT_FALSE(f.CheckBox21->Checked());
  user::Paste(f.ComboBox1, "12");
  // Adjustments may be negative: -4 is written as the eighth number, next to the 12 views.
  f.TrackBar2->SetPosition(-4);
  user::Click(f.SpeedButton19);
  EXPECT_EQ(File("dev3d.cfg"),
            "0 0 0  4.00000000000000E+0000  6.00000000000000E+0000  "
            "0.00000000000000E+0000 12 -4 0 1  2.00000000000000E+0000\r\n");
}

TEST_F(MainWindowTest, PictureAreaOfTheDesign) {
  TForm1& f = Start();
  // With both columns shown the picture controls are 409 × 629, as the crop frame's
  // scale expects.
  ShowDesignColumns(f);
  EXPECT_EQ(f.ClientWidth(), 935);
  EXPECT_EQ(f.ClientHeight(), 668);
  // The scroll box is 6 pixels larger than the picture each way: 415 - 409 and 635 - 629.
  EXPECT_EQ(f.ScrollBox1->Width(), 415);
  EXPECT_EQ(f.ScrollBox1->Height(), 635);
  EXPECT_EQ(f.Image1->Width(), 409);
  EXPECT_EQ(f.Image1->Height(), 629);
  // The two picture controls must cover exactly the same rectangle, so that a point in one is the
  // same point in the other.
  EXPECT_EQ(f.Image2->BoundsRect(), f.Image1->BoundsRect());
}
