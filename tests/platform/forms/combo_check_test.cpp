// What the user's input to a combo box and a check box runs, beyond Qt's own signals: a combo
// box reports only picks from its list and typing, and a check box takes a click anywhere in
// its bounds.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/std_controls.h"
#include "tests/platform/forms/window_fixture.h"

namespace {

QLineEdit* EditLine(ComboBox* combo) {
  return static_cast<QComboBox*>(combo->Widget())->lineEdit();
}

// A combo box with the items "3" .. "15" whose OnChange logs what it saw, and an edit to
// take the focus from it.
struct ComboForm {
  Form form;
  std::vector<std::string> log;
  ComboBox* combo = new ComboBox(&form);
  Edit* other = new Edit(&form, "x");
  // Runs inside OnChange after the entry is logged.
  std::function<void()> inHandler;

  ComboForm() {
    form.SetClientSize(300, 200);
    combo->SetBounds(8, 8, 120, 21);
    other->SetBounds(8, 60, 120, 21);
    std::vector<std::string> items;
    for (int i = 3; i <= 15; ++i) items.push_back(std::to_string(i));
    combo->SetItems(items);
    combo->SetItemIndex(0);
    combo->OnChange = [this](Component*) {
      log.push_back(std::to_string(combo->ItemIndex()) + ":" + combo->Text());
      if (inHandler) inHandler();
    };
  }

  // Selects the box's text and types `text` over it, key by key.
  void TypeOver(const std::string& text) {
    combo->SetFocus();
    user::Key(combo->Widget(), Qt::Key_A, Qt::ControlModifier);
    user::Type(combo->Widget(), text);
  }
};

class ComboInput : public WindowTest {};

TEST_F(ComboInput, OnlyPicksAndTypingRunOnChange) {
  struct Case {
    const char* name;
    std::function<void(ComboForm&)> act;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"typing an item, then the focus moves on by code",
       [](ComboForm& f) {
         f.TypeOver("12");
         f.other->SetFocus();
       },
       {"-1:1", "9:12"}},
      {"typing an item, then the Tab key", [](ComboForm& f) {
         f.TypeOver("7");
         user::Key(f.combo->Widget(), Qt::Key_Tab);
       },
       {"4:7"}},
      {"typing an item, then the Return key",
       [](ComboForm& f) {
         f.TypeOver("7");
         user::Key(f.combo->Widget(), Qt::Key_Return);
       },
       {"4:7"}},
      {"the focus enters and leaves the box untouched",
       [](ComboForm& f) {
         f.combo->SetFocus();
         f.other->SetFocus();
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComboForm f;
    ShowAndWait(f.form);
    c.act(f);
    EXPECT_EQ(f.log, c.expected);
    EXPECT_TRUE(EditLine(f.combo)->isEnabled());
  }
}

// The handler that locks the box on its way and unlocks it at the end, as the program's preset
// selector does: the edit line must take keys afterwards.
TEST_F(ComboInput, ABoxLockedAndUnlockedByItsHandlerStaysUsable) {
  ComboForm f;
  ShowAndWait(f.form);
  f.inHandler = [&f] {
    const bool typedIn = f.combo->Focused();
    f.combo->SetEnabled(false);
    f.other->SetText("locked");
    f.combo->SetEnabled(true);
    if (typedIn) f.combo->SetFocus();
  };
  f.TypeOver("1");
  user::Type(f.combo->Widget(), "4");
  EXPECT_EQ(f.log, (std::vector<std::string>{"-1:1", "11:14"}));
  EXPECT_TRUE(EditLine(f.combo)->isEnabled());
  EXPECT_TRUE(f.combo->Widget()->isEnabled());
  EXPECT_EQ(EditLine(f.combo)->text().toStdString(), "14");
}

TEST_F(ComboInput, APickFromTheDroppedListRunsOnChangeOnce) {
  for (int pick : {3, 0}) {  // another item, and the item it shows
    SCOPED_TRACE(pick);
    ComboForm f;
    ShowAndWait(f.form);
    auto* qt = static_cast<QComboBox*>(f.combo->Widget());
    qt->showPopup();
    QAbstractItemView* list = qt->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()->windowHandle()));
    const QRect item = list->visualRect(list->model()->index(pick, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(f.log, std::vector<std::string>{std::to_string(pick) + ":" + std::to_string(pick + 3)});
    EXPECT_EQ(f.combo->ItemIndex(), pick);
    // Leaving the box afterwards is no second pick.
    f.other->SetFocus();
    EXPECT_EQ(f.log.size(), 1u);
  }
}

TEST_F(ComboInput, APickFromTheCompletionListRunsOnChangeOnce) {
  ComboForm f;
  f.combo->SetAutoDropDown(true);
  ShowAndWait(f.form);
  f.TypeOver("1");
  QWidget* list = QApplication::activePopupWidget();
  ASSERT_NE(list, nullptr);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_EQ(f.log.size(), 2u);
  EXPECT_EQ(f.log[0], "-1:1");
  EXPECT_EQ(f.log[1], std::to_string(f.combo->ItemIndex()) + ":" + f.combo->Text());
  EXPECT_GE(f.combo->ItemIndex(), 0);
  f.other->SetFocus();
  EXPECT_EQ(f.log.size(), 2u);
}

}  // namespace

namespace {

class CheckBoxInput : public WindowTest {};

// The box takes a click anywhere in its bounds, also well right of its short caption.
TEST_F(CheckBoxInput, AClickAnywhereInItsBoundsTicksIt) {
  struct Case {
    const char* name;
    int x, y;
  };
  const Case cases[] = {
      {"on the box", 6, 8},
      {"on the caption", 24, 8},
      {"beside the caption", 150, 8},
      {"at the far corner", 179, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form;
    form.SetClientSize(300, 100);
    auto* box = new CheckBox(&form, "tick");
    box->SetBounds(8, 8, 180, 17);
    std::vector<bool> seen;
    box->OnClick = [&](Component*) { seen.push_back(box->Checked()); };
    ShowAndWait(form);
    user::Click(box->Widget(), c.x, c.y);
    user::Click(box->Widget(), c.x, c.y);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(static_cast<QCheckBox*>(box->Widget())->isChecked());
  }
}

TEST_F(CheckBoxInput, RadioButtonsTakeAClickBesideTheirCaptionToo) {
  Form form;
  form.SetClientSize(300, 200);
  auto* inch = new RadioButton(&form, "INCH");
  inch->SetBounds(8, 8, 180, 17);
  auto* cm = new RadioButton(&form, "CM");
  cm->SetBounds(8, 40, 180, 17);
  inch->SetChecked(true);
  int clicks = 0;
  cm->OnClick = [&](Component*) { ++clicks; };
  auto* group = new RadioGroup(&form, "layers");
  group->SetBounds(8, 80, 180, 100);
  group->SetItems({"Front", "2", "Infinity"});
  ShowAndWait(form);

  user::Click(cm->Widget(), 170, 8);
  EXPECT_TRUE(cm->Checked());
  EXPECT_FALSE(inch->Checked());
  EXPECT_EQ(clicks, 1);

  const QList<QRadioButton*> items = group->Widget()->findChildren<QRadioButton*>();
  ASSERT_EQ(items.size(), 3);
  user::Click(items[2], items[2]->width() - 3, items[2]->height() / 2);
  EXPECT_EQ(group->ItemIndex(), 2);
}

}  // namespace
