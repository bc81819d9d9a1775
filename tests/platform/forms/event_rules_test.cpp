// The event rules of the controls: which assignments and which user actions run a handler.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/extra_controls.h"
#include "platform/forms/std_controls.h"
#include "tests/platform/forms/window_fixture.h"

namespace {

// One control of each kind whose handlers write what they saw into `log`.
struct Panelful {
  // Declared before the controls because members are initialized in declaration order and each
  // control's initializer takes the address of this form.
  Form form;
  std::vector<std::string> log;
  Edit* e1 = new Edit(&form, "start");
  Edit* e2 = new Edit(&form, "x");
  TrackBar* tb = new TrackBar(&form);
  ScrollBar* sb = new ScrollBar(&form);
  CheckBox* cb = new CheckBox(&form, "tick");
  RadioButton* r1 = new RadioButton(&form, "one");
  RadioButton* r2 = new RadioButton(&form, "two");
  RadioGroup* rg = new RadioGroup(&form, "group");
  ComboBox* combo = new ComboBox(&form);

  // The handlers are assigned only after the starting values are set, so setup calls such as
  // SetPosition(15) and SetItemIndex(0) leave `log` empty. An assignment added below the handlers
  // could put an extra entry in front of what every case expects.
  Panelful() {
    form.SetClientSize(400, 500);
    e1->SetBounds(8, 8, 120, 21);
    e2->SetBounds(8, 40, 120, 21);
    tb->SetBounds(8, 70, 150, 45);
    tb->SetRange(-9, 9);
    // The line size differs from the page size, so a track bar step of 2 in the log can only come
    // from the line size.
    tb->SetLineSize(2);
    tb->SetPageSize(1);
    sb->SetBounds(8, 120, 176, 17);
    sb->SetRange(1, 100);
    sb->SetPosition(15);
    cb->SetBounds(8, 150, 100, 17);
    r1->SetBounds(8, 175, 100, 17);
    r2->SetBounds(120, 175, 100, 17);
    r1->SetChecked(true);
    rg->SetBounds(200, 8, 150, 160);
    rg->SetItems({"a", "b", "c", "d", "e"});
    rg->SetItemIndex(0);
    combo->SetBounds(8, 200, 120, 21);
    std::vector<std::string> views;
    // The text of the item at index i is i + 3, so index and text never coincide: index 4 shows
    // "7", and "12" is found at index 9. A log entry that mixed the two up would fail the
    // comparison.
    for (int i = 3; i <= 15; ++i) views.push_back(std::to_string(i));
    combo->SetItems(views);
    combo->SetItemIndex(0);

    // A chain as the program builds them: e1's handler assigns e2, whose handler refills
    // an emptied text.
    e1->OnChange = [this](Component*) {
      log.push_back("e1:" + e1->Text());
      // This runs e2's handler before it returns. The push above must therefore come first for
      // "e1:" to precede "e2:" in the log.
      e2->SetText("from " + e1->Text());
    };
    e2->OnChange = [this](Component*) {
      log.push_back("e2:" + e2->Text());
      // Refilling the text re-enters this same handler. The nested run sees "Memo", which is not
      // empty, so the recursion stops after one level and the log reads "e2:", "e2:Memo".
      if (e2->Text().empty()) e2->SetText("Memo");
    };
    tb->OnChange = [this](Component*) { log.push_back("tb:" + std::to_string(tb->Position())); };
    sb->OnChange = [this](Component*) { log.push_back("sb:" + std::to_string(sb->Position())); };
    cb->OnClick = [this](Component*) { log.push_back(std::string("cb:") + (cb->Checked() ? "1" : "0")); };
    // Shared by both radio buttons, which it tells apart by `sender`. It also records the
    // sibling's state at the moment the handler runs, so "two:1 other:0" shows that r1 was already
    // unchecked by then, not merely afterwards.
    auto radio = [this](Component* sender) {
      auto* r = static_cast<RadioButton*>(sender);
      log.push_back(r->Caption() + ":" + (r->Checked() ? "1" : "0") + " other:" +
                    ((r == r1 ? r2 : r1)->Checked() ? "1" : "0"));
    };
    r1->OnClick = radio;
    r2->OnClick = radio;
    rg->OnClick = [this](Component*) { log.push_back("rg:" + std::to_string(rg->ItemIndex())); };
    combo->OnChange = [this](Component*) {
      log.push_back("combo:" + std::to_string(combo->ItemIndex()) + ":" + combo->Text());
    };
  }
};

// `act` works on a newly built Panelful, and `expected` is the complete log in order. An empty
// list therefore asserts that no handler ran at all.
struct Case {
  const char* name;
  std::function<void(Panelful&)> act;
  std::vector<std::string> expected;
};

class EventRules : public WindowTest {};

TEST_F(EventRules, AssignmentsByCode) {
  const std::vector<Case> cases = {
      {"edit, different text: its handler and the chained one",
       [](Panelful& p) { p.e1->SetText("abc"); }, {"e1:abc", "e2:from abc"}},
      {"edit, equal text: nothing", [](Panelful& p) { p.e1->SetText("start"); }, {}},
      {"edit, handler refilling its own emptied text completes both runs",
       [](Panelful& p) { p.e2->SetText(""); }, {"e2:", "e2:Memo"}},
      {"track bar, position clamped to the maximum",
       [](Panelful& p) { p.tb->SetPosition(12); }, {"tb:9"}},
      {"track bar, position clamped to the minimum",
       [](Panelful& p) { p.tb->SetPosition(-20); }, {"tb:-9"}},
      {"track bar, clamped to the position it has: nothing",
       [](Panelful& p) {
         // Moves the bar to its maximum and drops the "tb:9" this logs. The 15 below then clamps
         // to 9, the position the bar already has, so nothing may be logged.
         p.tb->SetPosition(9);
         p.log.clear();
         p.tb->SetPosition(15);
       },
       {}},
      {"track bar, a new range moves the position silently",
       [](Panelful& p) {
         // 9 lies outside the new range 0..5, so SetRange has to move the position. Starting from
         // a position inside 0..5 would not exercise the silent move.
         p.tb->SetPosition(9);
         p.log.clear();
         p.tb->SetRange(0, 5);
       },
       {}},
      {"scroll bar, different position", [](Panelful& p) { p.sb->SetPosition(40); }, {"sb:40"}},
      {"scroll bar, clamped", [](Panelful& p) { p.sb->SetPosition(500); }, {"sb:100"}},
      {"scroll bar, equal position: nothing", [](Panelful& p) { p.sb->SetPosition(15); }, {}},
      {"check box, ticked by code", [](Panelful& p) { p.cb->SetChecked(true); }, {"cb:1"}},
      {"check box, unticked by code",
       [](Panelful& p) {
         p.cb->SetChecked(true);
         p.cb->SetChecked(false);
       },
       {"cb:1", "cb:0"}},
      {"check box, same state: nothing", [](Panelful& p) { p.cb->SetChecked(false); }, {}},
      {"radio button, checking runs its handler only, the sibling already unchecked",
       [](Panelful& p) { p.r2->SetChecked(true); }, {"two:1 other:0"}},
      {"radio button, unchecking by code: nothing", [](Panelful& p) { p.r1->SetChecked(false); }, {}},
      {"radio button, checking the checked one: nothing",
       [](Panelful& p) { p.r1->SetChecked(true); }, {}},
      {"radio group, another item", [](Panelful& p) { p.rg->SetItemIndex(3); }, {"rg:3"}},
      {"radio group, the same item: nothing", [](Panelful& p) { p.rg->SetItemIndex(0); }, {}},
      {"radio group, no item", [](Panelful& p) { p.rg->SetItemIndex(20); }, {"rg:-1"}},
      {"combo box, item index by code: nothing", [](Panelful& p) { p.combo->SetItemIndex(4); }, {}},
      {"combo box, text by code: nothing", [](Panelful& p) { p.combo->SetText("20"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new set of controls for each case, so neither positions nor log entries carry over from
    // the one before.
    Panelful p;
    c.act(p);
    EXPECT_EQ(p.log, c.expected);
  }
}

// Checks the values the controls hold after assignments, which the log alone can't show for the
// combo box, as its handler stays silent for assignments by code.
TEST_F(EventRules, StateAfterAssignments) {
  Panelful p;
  p.tb->SetPosition(12);
  EXPECT_EQ(p.tb->Position(), 9);
  p.r2->SetChecked(true);
  EXPECT_FALSE(p.r1->Checked());
  EXPECT_TRUE(p.r2->Checked());
  p.combo->SetItemIndex(4);
  EXPECT_EQ(p.combo->Text(), "7");
  p.combo->SetText("20");
  EXPECT_EQ(p.combo->ItemIndex(), 4);  // the list keeps its selection; only the text changed
  EXPECT_EQ(p.combo->Text(), "20");
  // Reads Qt's own line edit as well, so the text reported by the control and the text on screen
  // can't drift apart unnoticed.
  EXPECT_EQ(p.combo->Widget()->findChild<QLineEdit*>()->text().toStdString(), "20");
}

TEST_F(EventRules, NestedHandlerCompletesInsideTheAssignment) {
  Panelful p;
  p.e1->SetText("abc");
  // A marker pushed once SetText has returned. Were the handlers queued for later instead of run
  // inside the assignment, it would come before their entries.
  p.log.push_back("after assignment");
  EXPECT_EQ(p.log, (std::vector<std::string>{"e1:abc", "e2:from abc", "after assignment"}));
  EXPECT_EQ(p.e2->Text(), "from abc");
}

TEST_F(EventRules, UserActions) {
  const std::vector<Case> cases = {
      {"typing runs the edit's handler at every keystroke",
       [](Panelful& p) {
         p.e1->SetFocus();
         // Puts the caret behind "start", so the typed keys append and give "start7", then
         // "start78".
         user::Key(p.e1->Widget(), Qt::Key_End);
         user::Type(p.e1->Widget(), "78");
       },
       {"e1:start7", "e2:from start7", "e1:start78", "e2:from start78"}},
      {"a click on the check box ticks it", [](Panelful& p) { user::Click(p.cb->Widget(), 6, 8); },
       {"cb:1"}},
      {"a click on the unchecked radio button",
       [](Panelful& p) { user::Click(p.r2->Widget(), 6, 8); }, {"two:1 other:0"}},
      {"a click on the checked radio button: nothing",
       [](Panelful& p) { user::Click(p.r1->Widget(), 6, 8); }, {}},
      {"a click on another radio group item",
       [](Panelful& p) { user::Click(p.rg->ItemWidget(2), 6, 6); }, {"rg:2"}},
      {"a click on the selected radio group item: nothing",
       [](Panelful& p) { user::Click(p.rg->ItemWidget(0), 6, 6); }, {}},
      {"the arrow key moves the track bar by its line size",
       [](Panelful& p) {
         // The bar starts at 0, so one arrow key press with a line size of 2 gives "tb:2"; the
         // page size would have given 1.
         p.tb->SetFocus();
         user::Key(p.tb->Widget(), Qt::Key_Right);
       },
       {"tb:2"}},
      {"a pick from the combo box's list by key",
       [](Panelful& p) {
         // From index 0 the Down key selects index 1, whose text is "4".
         p.combo->SetFocus();
         user::Key(p.combo->Widget(), Qt::Key_Down);
       },
       {"combo:1:4"}},
      {"typing into the combo box selects an equal item, else none",
       [](Panelful& p) {
         p.combo->SetFocus();
         // Selects the "3" the box shows so that typing replaces it. The first key leaves "1",
         // which equals no item, hence index -1; the second completes "12" at index 9.
         user::Key(p.combo->Widget(), Qt::Key_A, Qt::ControlModifier);
         user::Type(p.combo->Widget(), "12");
       },
       {"combo:-1:1", "combo:9:12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panelful p;
    ShowAndWait(p.form);
    c.act(p);
    EXPECT_EQ(p.log, c.expected);
  }
}

// Compares each control's own state with that of the Qt button beneath it, since a click changes
// the Qt button and the two must still agree afterwards.
TEST_F(EventRules, UserChangesKeepTheControlsState) {
  Panelful p;
  ShowAndWait(p.form);
  user::Click(p.r1->Widget(), 6, 8);  // checked already: Qt must not uncheck it
  EXPECT_TRUE(p.r1->Checked());
  EXPECT_TRUE(static_cast<QAbstractButton*>(p.r1->Widget())->isChecked());
  user::Click(p.rg->ItemWidget(0), 6, 6);
  EXPECT_EQ(p.rg->ItemIndex(), 0);
  EXPECT_TRUE(static_cast<QAbstractButton*>(p.rg->ItemWidget(0))->isChecked());
  user::Click(p.r2->Widget(), 6, 8);
  EXPECT_FALSE(static_cast<QAbstractButton*>(p.r1->Widget())->isChecked());
}

// The scroll bar and the track bar share their range rules; the user's steps and pages move
// by the sizes each bar was given.
TEST_F(EventRules, BothRangeBarsKeepTheRangeRules) {
  // Lets one test body run over both kinds of bar. `sizes` casts to the concrete class because the
  // setters have different names there, so it may only be given a bar that came from `make` of the
  // same entry.
  struct Bar {
    const char* name;
    std::function<RangeBar*(Form&)> make;
    std::function<void(RangeBar*, int32_t step, int32_t page)> sizes;
  };
  const Bar bars[] = {
      {"scroll bar", [](Form& f) -> RangeBar* { return new ScrollBar(&f); },
       [](RangeBar* b, int32_t step, int32_t page) {
         static_cast<ScrollBar*>(b)->SetSmallChange(step);
         static_cast<ScrollBar*>(b)->SetLargeChange(page);
       }},
      {"track bar", [](Form& f) -> RangeBar* { return new TrackBar(&f); },
       [](RangeBar* b, int32_t step, int32_t page) {
         static_cast<TrackBar*>(b)->SetLineSize(step);
         static_cast<TrackBar*>(b)->SetPageSize(page);
       }},
  };
  for (const Bar& kind : bars) {
    SCOPED_TRACE(kind.name);
    Form form;
    RangeBar* bar = kind.make(form);
    std::vector<int32_t> log;
    // Attached before the range calls, so that the check for a log of just {5} also proves that
    // none of the clamping below ran the handler.
    bar->OnChange = [&](Component*) { log.push_back(bar->Position()); };
    bar->SetRange(-9, 9);
    bar->SetPosition(5);
    bar->SetMax(2);  // clamps the position silently
    EXPECT_EQ(bar->Position(), 2);
    bar->SetMax(-20);  // below the minimum: the minimum follows
    EXPECT_EQ(bar->Min(), -20);
    EXPECT_EQ(bar->Max(), -20);
    EXPECT_EQ(bar->Position(), -20);
    bar->SetMin(10);  // above the maximum: the maximum follows
    EXPECT_EQ(bar->Max(), 10);
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ(log, std::vector<int32_t>{5});

    // Leaves the collapsed range 10..10 behind and starts from 50, with room for a step and a page
    // either way. The entry logged for 50 is cleared below.
    bar->SetRange(0, 100);
    bar->SetPosition(50);
    kind.sizes(bar, 3, 20);
    log.clear();
    auto* slider = static_cast<QAbstractSlider*>(bar->Widget());
    EXPECT_EQ(slider->value(), 50);
    // triggerAction moves the Qt slider as a user's step or page would. With a step of 3 and a
    // page of 20 the position goes 50 + 3 = 53, 53 - 20 = 33, then to the maximum of 100, and the
    // handler runs once for each.
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    slider->triggerAction(QAbstractSlider::SliderPageStepSub);
    slider->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(log, (std::vector<int32_t>{53, 33, 100}));
  }
}

}  // namespace
