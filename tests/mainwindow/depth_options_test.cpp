// The depth strength box and scroll bar, the focus track bar and the special options.
#include "tests/mainwindow/main_window_fixture.h"

// The bar counts tenths from 1 to 100, and a text between two steps is rounded to one and
// rewritten. The strength follows the rounded value at 400 raw units a step: "2.35" gives step 24,
// and 24 x 400 = 9600.
TEST_F(MainWindowTest, DepthTextAndBarAgree) {
  struct Case {
    const char* typed;
    const char* shown;
    int bar;
    int64_t depthStrength;
  };
  // The cases share one window, so "-3" arrives with the bar already at 1 and must still be
  // rewritten to "0.1".
  const Case cases[] = {
      {"2.35", "2.4", 24, 9600},  // 23.5 rounds to the even 24
      {"2.25", "2.2", 22, 8800},
      {"150", "10", 100, 40000},
      {"0.05", "0.1", 1, 400},
      {"-3", "0.1", 1, 400},
      {"1e30", "10", 100, 40000},
  };
  TForm1& f = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    user::Paste(f.Edit5, c.typed);
    EXPECT_EQ(f.Edit5->Text(), c.shown);
    EXPECT_EQ(f.ScrollBar1->Position(), c.bar);
    EXPECT_EQ(Work().DepthStrength.raw, c.depthStrength);
  }
  EXPECT_TRUE(seam.messages.empty());
}

// Unlike "-3", a plain "0" is not raised to the lowest step: the text stays, and the bar and
// strength keep what 2.35 gave them.
TEST_F(MainWindowTest, DepthOfZeroIsIgnored) {
  TForm1& f = Start();
  user::Paste(f.Edit5, "2.35");
  user::Paste(f.Edit5, "0");
  EXPECT_EQ(f.Edit5->Text(), "0");
  EXPECT_EQ(f.ScrollBar1->Position(), 24);
  EXPECT_EQ(Work().DepthStrength.raw, 9600);
}

// 2.04 rounds to step 20, where the bar already stands, so the text is not rewritten. The strength
// then comes from the text itself: 2.04 x 4000 = 8160, not the 8000 of step 20.
TEST_F(MainWindowTest, DepthTextAtTheBarsPositionKeepsItsDecimals) {
  TForm1& f = Start();
  f.ScrollBar1->SetPosition(20);
  user::Paste(f.Edit5, "2.04");
  EXPECT_EQ(f.Edit5->Text(), "2.04");
  EXPECT_EQ(f.ScrollBar1->Position(), 20);
  EXPECT_EQ(Work().DepthStrength.raw, 8160);
}

TEST_F(MainWindowTest, DepthBarMoves) {
  struct Case {
    int position;
    const char* shown;
    int64_t depthStrength;
  };
  TForm1& f = Start();
  for (const Case& c : {Case{1, "0.1", 400}, Case{100, "10", 40000}, Case{37, "3.7", 14800}}) {
    SCOPED_TRACE(c.position);
    f.ScrollBar1->SetPosition(c.position);
    EXPECT_EQ(f.Edit5->Text(), c.shown);
    EXPECT_EQ(Work().DepthStrength.raw, c.depthStrength);
  }
}

TEST_F(MainWindowTest, DepthTextThatIsNoNumber) {
  TForm1& f = Start();
  user::Paste(f.Edit5, "");
  EXPECT_EQ(seam.messages, std::vector<std::string>{"'' is not a valid floating point value"});
  // These are the start-up values, untouched by the empty text; the bar's 15 and the strength's
  // 4000 do not follow from each other.
  EXPECT_EQ(f.ScrollBar1->Position(), 15);
  EXPECT_EQ(Work().DepthStrength.raw, 4000);
  user::TypeInto(f.Edit5->Widget(), "3");
  EXPECT_EQ(f.ScrollBar1->Position(), 30);
  EXPECT_EQ(Work().DepthStrength.raw, 12000);
  EXPECT_EQ(seam.messages.size(), 1u);
}

TEST_F(MainWindowTest, SpecialSetupGroupAndMemoOption) {
  TForm1& f = Start();
  EXPECT_FALSE(f.GroupBox7->Visible());
  user::Click(f.Image4);
  EXPECT_TRUE(f.GroupBox7->Visible());
  EXPECT_TRUE(f.CheckBox23->Checked());
  EXPECT_FALSE(f.CheckBox24->Checked());
  EXPECT_FALSE(f.Edit9->Visible());
  user::Tick(f.CheckBox20);
  EXPECT_TRUE(f.Edit9->Visible());
  EXPECT_EQ(f.Edit9->Text(), "memo");
  // An emptied memo box falls back to "Memo" with a capital, unlike the "memo" it starts with.
  user::Paste(f.Edit9, "");
  EXPECT_EQ(f.Edit9->Text(), "Memo");
  user::Tick(f.CheckBox20);
  EXPECT_FALSE(f.Edit9->Visible());
  user::Click(f.Image4);
  EXPECT_FALSE(f.GroupBox7->Visible());
}

TEST_F(MainWindowTest, FocusBarShowsTheMergeAndPreviewButtons) {
  TForm1& f = Start();
  // Both buttons are hidden by hand, so that finding them visible proves the bar's change showed
  // them.
  f.SpeedButton3->Hide();
  f.SpeedButton31->Hide();
  f.TrackBar3->SetPosition(2);
  EXPECT_TRUE(f.SpeedButton3->Visible());
  EXPECT_TRUE(f.SpeedButton31->Visible());
}
