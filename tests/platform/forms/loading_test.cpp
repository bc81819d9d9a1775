// A window that its form resource builds is loading: its controls keep what the table
// assigns and run no handler, whatever the order of the setters in the table.
#include <string>
#include <vector>

#include "platform/forms/form_builder.h"
#include "tests/platform/forms/window_fixture.h"

namespace {

// A form resource that binds every handler before it assigns the values: without the
// loading state each assignment would run its handler on a window half built.
class HandlersFirst : public Form {
 public:
  explicit HandlersFirst(bool loading) {
    if (loading) {
      const FormLoading scope(*this);
      Build();
    } else {
      Build();
    }
  }

  std::vector<std::string> log;
  Edit* Edit1 = nullptr;
  Edit* Edit2 = nullptr;
  UpDown* UpDown1 = nullptr;
  TrackBar* TrackBar1 = nullptr;
  ScrollBar* ScrollBar1 = nullptr;
  CheckBox* CheckBox1 = nullptr;
  RadioButton* RadioButton1 = nullptr;
  RadioButton* RadioButton2 = nullptr;
  RadioGroup* RadioGroup1 = nullptr;
  Image* Image1 = nullptr;

  void Changed(Component* sender) { log.push_back(static_cast<Control*>(sender)->Name()); }
  // Reads a control that the table creates after the one whose handler this is.
  void Edit1Change(Component*) {
    log.push_back(std::string("Edit1 sees ") + (Image1 ? Image1->Name() : "nothing"));
  }

 private:
  void Build() {
    SetClientSize(400, 300);
    PUT(Edit, Edit1, this, 8, 8, 120, 21).OnChange(&HandlersFirst::Edit1Change).Text("4");
    PUT(Edit, Edit2, this, 8, 40, 80, 21).OnChange(&HandlersFirst::Changed);
    PUT(UpDown, UpDown1, this, 0, 0, 16, 21).Associate(Edit2).Position(40);
    PUT(TrackBar, TrackBar1, this, 8, 70, 150, 45).OnChange(&HandlersFirst::Changed)
        .Range(-9, 9).Position(12);
    PUT(ScrollBar, ScrollBar1, this, 8, 120, 176, 17).OnChange(&HandlersFirst::Changed)
        .Range(1, 100).Position(15);
    PUT(CheckBox, CheckBox1, this, 8, 150, 100, 17).OnClick(&HandlersFirst::Changed).Checked();
    PUT(RadioButton, RadioButton1, this, 8, 175, 100, 17).OnClick(&HandlersFirst::Changed)
        .Checked();
    PUT(RadioButton, RadioButton2, this, 120, 175, 100, 17).OnClick(&HandlersFirst::Changed)
        .Checked();
    PUT(RadioGroup, RadioGroup1, this, 200, 8, 150, 100).OnClick(&HandlersFirst::Changed)
        .Items({"a", "b", "c"}).ItemIndex(2);
    PUT(Image, Image1, this, 200, 120, 40, 40);
  }
};

#undef PUT

class FormLoadingTest : public WindowTest {};

TEST_F(FormLoadingTest, TheTableRunsNoHandlerAndKeepsEveryValue) {
  HandlersFirst w(true);
  EXPECT_TRUE(w.log.empty()) << w.log.front();
  EXPECT_TRUE(seam.handlerRuns.empty());
  EXPECT_FALSE(w.Loading());
  EXPECT_EQ(w.Edit1->Text(), "4");
  EXPECT_EQ(w.Edit2->Text(), "40");  // written by the up-down
  EXPECT_EQ(w.TrackBar1->Position(), 9);
  EXPECT_EQ(w.ScrollBar1->Position(), 15);
  EXPECT_TRUE(w.CheckBox1->Checked());
  EXPECT_FALSE(w.RadioButton1->Checked());  // its sibling took the check
  EXPECT_TRUE(w.RadioButton2->Checked());
  EXPECT_EQ(w.RadioGroup1->ItemIndex(), 2);
}

// The same table outside a loading state: every assignment runs its handler, the first one
// before the control it reads exists. This is what the loading state keeps out.
TEST_F(FormLoadingTest, WithoutItTheTableRunsItsHandlersHalfBuilt) {
  HandlersFirst w(false);
  EXPECT_EQ(w.log, (std::vector<std::string>{"Edit1 sees nothing", "Edit2", "TrackBar1",
                                             "ScrollBar1", "CheckBox1", "RadioButton1",
                                             "RadioButton2", "RadioGroup1"}));
}

TEST_F(FormLoadingTest, AfterLoadingTheControlsRunTheirHandlersAgain) {
  HandlersFirst w(true);
  w.Edit2->SetText("5");
  w.TrackBar1->SetPosition(0);
  w.ScrollBar1->SetPosition(16);
  w.CheckBox1->SetChecked(false);
  w.RadioButton1->SetChecked(true);
  w.RadioGroup1->SetItemIndex(0);
  w.UpDown1->SetPosition(7);
  w.Edit1->SetText("x");
  EXPECT_EQ(w.log, (std::vector<std::string>{"Edit2", "TrackBar1", "ScrollBar1", "CheckBox1",
                                             "RadioButton1", "RadioGroup1", "Edit2",
                                             "Edit1 sees Image1"}));
  EXPECT_EQ(seam.handlerRuns, (std::vector<std::string>{"Edit2", "TrackBar1", "ScrollBar1",
                                                        "CheckBox1", "RadioButton1",
                                                        "RadioGroup1", "Edit2", "Edit1"}));
}

TEST_F(FormLoadingTest, ScopesNestAndBelongToOneWindow) {
  HandlersFirst w(true);
  HandlersFirst other(true);
  {
    const FormLoading outer(w);
    {
      const FormLoading inner(w);
      EXPECT_TRUE(w.Edit2->Loading());
    }
    EXPECT_TRUE(w.Edit2->Loading());  // the outer scope still holds
    w.Edit2->SetText("6");
    // Another window's controls are not muted by this one's loading.
    other.Edit2->SetText("6");
  }
  EXPECT_FALSE(w.Edit2->Loading());
  EXPECT_EQ(w.Edit2->Text(), "6");
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(other.log, std::vector<std::string>{"Edit2"});
}

TEST_F(FormLoadingTest, UserInputWhileLoadingRunsNoHandler) {
  HandlersFirst w(true);
  ShowAndWait(w);
  const FormLoading scope(w);
  bool pressed = false;
  w.Image1->OnMouseDown = [&](Component*, TMouseButton, TShiftState, int32_t, int32_t) {
    pressed = true;
  };
  user::Click(w.Image1->Widget());
  w.CheckBox1->SetFocus();
  user::Key(w.CheckBox1->Widget(), Qt::Key_Space);
  EXPECT_FALSE(pressed);
  EXPECT_TRUE(w.log.empty());
}

}  // namespace
