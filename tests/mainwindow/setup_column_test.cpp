// The setup column: the preset choice and its chain of editors, the preset files they
// rewrite, the inch and centimetre switch, the views box and the read-outs.
#include "settings/settings_files.h"
#include "tests/mainwindow/main_window_fixture.h"

namespace {

// The preset files as the next start would read them.
PresetStore StoredPresets() {
  // Reads through the program's own reader into a store apart from Work(), so a value that changed
  // in memory without reaching the files is noticed.
  PresetStore store;
  ReadPresetFiles(store);
  return store;
}

// Unlocked and locked are told by three controls together: the selector's enabled state and two
// buttons, of which one is visible at a time.
void ExpectUnlocked(TForm1& f) {
  EXPECT_TRUE(f.ComboBox2->Enabled());
  EXPECT_TRUE(f.SpeedButton4->Visible());
  EXPECT_FALSE(f.SpeedButton6->Visible());
}

void ExpectLocked(TForm1& f) {
  EXPECT_FALSE(f.ComboBox2->Enabled());
  EXPECT_FALSE(f.SpeedButton4->Visible());
  EXPECT_TRUE(f.SpeedButton6->Visible());
}

}  // namespace

class SetupColumnTest : public MainWindowTest {
 protected:
  // The user picks item `item` of the preset selector by typing it, then closes the list
  // that typing drops down.
  void ChoosePreset(const std::string& item) {
    // The box may hold text from an earlier choice; the callers expect the item to replace it.
    user::Paste(Form().ComboBox2, item);
    // An open popup takes the keyboard and mouse in Qt, so a list left open would swallow the
    // input of the next step.
    if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Escape);
  }
};

TEST_F(SetupColumnTest, ChoosingAPresetShowsItsValuesAndReadOuts) {
  TForm1& f = Start();
  ChoosePreset("3");
  // The items are numbered from 1 and the slots from 0, so item "3" is slot 2.
  EXPECT_EQ(f.ComboBox2->ItemIndex(), 2);
  EXPECT_EQ(Work().PresetSlot, 2);
  EXPECT_EQ(f.Edit8->Text(), "Quillet 5 x 7");
  EXPECT_EQ(f.Edit2->Text(), "47.997");
  EXPECT_EQ(f.TrackBar2->Position(), 0);
  EXPECT_EQ(f.Edit3->Text(), "5.12");
  EXPECT_EQ(f.Edit6->Text(), "5.12");
  EXPECT_EQ(f.Edit4->Text(), "7.5");
  EXPECT_EQ(f.Edit7->Text(), "7.5");
  EXPECT_EQ(f.StaticText2->Caption(), "47.997");
  // The lens pitch times the view count: 47.997 x 7 = 335.979.
  EXPECT_EQ(f.StaticText1->Caption(), "335.979");
  ExpectUnlocked(f);
  EXPECT_EQ(f.SpeedButton6->Left(), 92);
  // The choice changes no stored value.
  const PresetStore stored = StoredPresets();
  EXPECT_EQ(stored.PresetWidth[2].raw, 51200);
  EXPECT_EQ(stored.PresetHeight[2].raw, 75000);
  EXPECT_EQ(stored.PresetLpi[2].raw, 479970);
}

// Typing "15" passes through "1", itself a valid item. Had the focus moved to another box at that
// point, the "5" would have landed there instead of completing the number.
TEST_F(SetupColumnTest, TypingATwoDigitItemKeepsTheKeysInTheSelector) {
  TForm1& f = Start();
  user::KeyInto(f.ComboBox2->Widget(), Qt::Key_A, Qt::ControlModifier);
  user::TypeInto(f.ComboBox2->Widget(), "15");
  EXPECT_EQ(f.ComboBox2->ItemIndex(), 14);
  EXPECT_EQ(f.Edit8->Text(), "not set 15");
  EXPECT_EQ(f.Edit2->Text(), "15");
  // The first preset's name file must come through unchanged, although item 1 matched on the way.
  EXPECT_EQ(File("c1.cfg"), "Quillet 4 x 6\r\n");
  EXPECT_TRUE(static_cast<QComboBox*>(f.ComboBox2->Widget())->lineEdit()->isEnabled());
  ExpectUnlocked(f);
}

TEST_F(SetupColumnTest, AStoredWidthOfZeroBecomesOneInch) {
  TForm1& f = Start();
  // The zero is put into the working state, not the file; choosing the preset must repair both.
  Work().PresetWidth[2] = Fixed4{};
  ChoosePreset("3");
  EXPECT_EQ(f.Edit3->Text(), "1");
  EXPECT_EQ(f.Edit6->Text(), "1");
  EXPECT_EQ(Work().PresetWidth[2].raw, 10000);
  EXPECT_EQ(StoredPresets().PresetWidth[2].raw, 10000);
}

TEST_F(SetupColumnTest, AnAdjustmentBeyondNineIsClampedAndStored) {
  TForm1& f = Start();
  // The file is changed after start-up, so the 9 expected below can come only from reading
  // track.ini again when the preset is chosen. The third number belongs to slot 2.
  WriteFile("track.ini", "0 0 12 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
  ChoosePreset("3");
  EXPECT_EQ(f.TrackBar2->Position(), 9);
  EXPECT_EQ(Work().PresetAdjust[2], 9);
  EXPECT_EQ(File("track.ini"), "0 0 9 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
  // One adjustment step is 0.01 LPI: 47.997 + 9 x 0.01 = 48.087.
  EXPECT_EQ(f.StaticText2->Caption(), "48.087");
}

TEST_F(SetupColumnTest, AdjustmentAndEditsAreStoredIntoTheSelectedSlot) {
  TForm1& f = Start();
  user::KeyInto(f.TrackBar2->Widget(), Qt::Key_PageUp);  // the page size is 1
  user::KeyInto(f.TrackBar2->Widget(), Qt::Key_PageUp);
  user::KeyInto(f.TrackBar2->Widget(), Qt::Key_PageUp);
  // The read-outs and the file below depend on exactly three steps, so a missed key ends the test
  // here. They give 60.004 + 0.03 = 60.034 LPI, and 60.034 x 7 = 420.238.
  ASSERT_EQ(f.TrackBar2->Position(), 3);
  EXPECT_EQ(f.StaticText2->Caption(), "60.034");
  EXPECT_EQ(f.StaticText1->Caption(), "420.238");
  EXPECT_EQ(File("track.ini"), "3 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");

  ChoosePreset("15");
  user::Paste(f.Edit8, "My lens");
  // The name files are numbered like the items, so slot 14 is written to c15.cfg. The check of
  // c1.cfg guards against writing to the slot selected before.
  EXPECT_EQ(File("c15.cfg"), "My lens\r\n");
  EXPECT_EQ(File("c1.cfg"), "Quillet 4 x 6\r\n");
  // Coming back to the first preset must bring its adjustment of 3 back, after a preset with its
  // own adjustment was shown.
  ChoosePreset("1");
  EXPECT_EQ(f.TrackBar2->Position(), 3);
  EXPECT_EQ(f.StaticText1->Caption(), "420.238");
}

TEST_F(SetupColumnTest, UnitSwitchRoundTrip) {
  struct Case {
    const char *width, *height, *widthCm, *heightCm;
  };
  // A size is kept to four decimals in either unit. 4.0125 x 2.54 = 10.19175 shows as 10.1918, and
  // 10.1918 / 2.54 = 4.01252 returns to 4.0125, so the rounding does not creep into the stored
  // width.
  const Case cases[] = {{"4", "6", "10.16", "15.24"},
                        {"5.12", "7.5", "13.0048", "19.05"},
                        {"4.0125", "6", "10.1918", "15.24"}};
  TForm1& f = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    user::Paste(f.Edit6, c.width);
    user::Paste(f.Edit7, c.height);
    // The column is unlocked beforehand, so that the lock found after the click on the unit button
    // comes from the switch itself.
    user::Click(f.SpeedButton6);  // unlock
    user::Click(f.RadioButton2);
    EXPECT_EQ(f.Edit6->Text(), c.widthCm);
    EXPECT_EQ(f.Edit7->Text(), c.heightCm);
    // Edit3 and Edit4 stay in inches whichever unit is chosen, and so do the preset files.
    EXPECT_EQ(f.Edit3->Text(), c.width);
    EXPECT_EQ(f.Edit4->Text(), c.height);
    ExpectLocked(f);
    const PresetStore stored = StoredPresets();
    EXPECT_EQ(FixedText(stored.PresetWidth[0]), c.width);
    EXPECT_EQ(FixedText(stored.PresetHeight[0]), c.height);
    // Going back to inches also sets up the next case, whose width and height are pasted as
    // inches.
    user::Click(f.RadioButton1);
    EXPECT_EQ(f.Edit6->Text(), c.width);
    EXPECT_EQ(f.Edit7->Text(), c.height);
    ExpectLocked(f);
  }
}

TEST_F(SetupColumnTest, SizesTypedInCentimetres) {
  struct Case {
    const char *typed, *shown, *inches;
  };
  // The stored width is the typed one divided by 2.54: 20 gives 7.874. A zero is replaced by 1 in
  // the unit shown, so it becomes 1 cm, or 0.3937 inch, and not 1 inch.
  const Case cases[] = {{"20", "20", "7.874"}, {"0", "1", "0.3937"}};
  TForm1& f = Start();
  user::Click(f.RadioButton2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    user::Paste(f.Edit6, c.typed);
    EXPECT_EQ(f.Edit6->Text(), c.shown);
    EXPECT_EQ(f.Edit3->Text(), c.inches);
    EXPECT_EQ(FixedText(Work().PresetWidth[0]), c.inches);
    ExpectLocked(f);
  }
}

TEST_F(SetupColumnTest, UnusableLpiAndSizesNeverReachThePresetFiles) {
  struct Case {
    // A pointer to member lets the table name the box before the form exists; f.*c.box then picks
    // it.
    Edit* TForm1::*box;
    const char* typed;
  };
  // Fixed4 holds steps of 0.0001, so "0.00001" is positive as text but too small to be a usable
  // size.
  const Case cases[] = {{&TForm1::Edit2, "0"},  {&TForm1::Edit2, "-5"},
                        {&TForm1::Edit6, "-3"}, {&TForm1::Edit7, "-0.5"},
                        {&TForm1::Edit6, "0.00001"}};
  TForm1& f = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    user::Paste(f.*c.box, c.typed);
    // A refused value stays in the box as typed and brings no message; the working state and the
    // files keep the last usable one.
    EXPECT_EQ((f.*c.box)->Text(), c.typed);
    EXPECT_EQ(Work().PresetLpi[0].raw, 600040);
    EXPECT_EQ(Work().PresetWidth[0].raw, 40000);
    EXPECT_EQ(Work().PresetHeight[0].raw, 60000);
    // The files still read back, with the values the preset kept.
    const PresetStore stored = StoredPresets();
    EXPECT_EQ(stored.PresetLpi[0].raw, 600040);
    EXPECT_EQ(stored.PresetWidth[0].raw, 40000);
    EXPECT_EQ(stored.PresetHeight[0].raw, 60000);
    // Puts the preset's own value back into the box, so that the next case does not start with a
    // refused text.
    user::Paste(f.*c.box, c.box == &TForm1::Edit2 ? "60.004" : c.box == &TForm1::Edit6 ? "4" : "6");
  }
  EXPECT_TRUE(seam.messages.empty());
}

TEST_F(SetupColumnTest, ABadNumberShowsItsMessageAndStoresNothing) {
  TForm1& f = Start();
  user::Paste(f.Edit2, "");
  EXPECT_EQ(seam.messages, std::vector<std::string>{"'' is not a valid floating point value"});
  EXPECT_EQ(Work().PresetLpi[0].raw, 600040);
  EXPECT_EQ(f.StaticText2->Caption(), "60.004");
  // Typing goes on in the emptied box, and the finished number counts: 41 is stored, and 41 x 7 =
  // 287.
  user::TypeInto(f.Edit2->Widget(), "41");
  EXPECT_EQ(Work().PresetLpi[0].raw, 410000);
  EXPECT_EQ(StoredPresets().PresetLpi[0].raw, 410000);
  EXPECT_EQ(f.StaticText2->Caption(), "41");
  EXPECT_EQ(f.StaticText1->Caption(), "287");
}

TEST_F(SetupColumnTest, ViewsBox) {
  TForm1& f = Start();
  user::Paste(f.ComboBox1, "10");
  EXPECT_EQ(Work().ViewCount, 10);
  EXPECT_EQ(f.StaticText1->Caption(), "600.04");
  // A number outside the list changes nothing by itself; the next recomputation takes
  // the nearest number the program can make, and the box shows it.
  user::Paste(f.ComboBox1, "20");
  EXPECT_EQ(Work().ViewCount, 10);
  // The adjustment is moved just to force a recomputation. It brings the views down from 20 to 15
  // and gives (60.004 + 0.01) x 15 = 900.21.
  f.TrackBar2->SetPosition(1);
  EXPECT_EQ(Work().ViewCount, 15);
  EXPECT_EQ(f.ComboBox1->Text(), "15");
  EXPECT_EQ(f.StaticText1->Caption(), "900.21");
}
