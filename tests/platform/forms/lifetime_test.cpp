// Lifetimes: a handler that destroys its own control, or the panel it lies on, and menus
// whose items go before or with their owner. Run under the sanitizers, these catch a use
// after free; without them, a crash.
#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/extra_controls.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"
#include "tests/platform/forms/window_fixture.h"

namespace {

// What the mouse is made to do to the control. It is kept apart from Case::By, which names the
// handler that destroys, because one gesture can run several handlers.
enum class Gesture { Press, Click, DoubleClick };
enum class Victim { Itself, ItsPanel };

// One row of the table. The gesture has to reach the handler named in `by`: if that handler never
// runs, nothing is destroyed and the check on the log's last entry fails.
struct Case {
  const char* name;
  std::function<Control*(WinControl*)> make;
  Gesture gesture;
  // The handler that destroys; it runs on `gesture`.
  enum class By { MouseDown, Click, DblClick } by;
  Victim victim;
  // Rows that give only five values get false here, so their handler returns normally.
  bool throwsAfter = false;
};

class HandlerDestroys : public WindowTest {
 protected:
  // A null receiver means every object with a pending deleteLater. The test calls this itself, so
  // that deletions put off during the gesture are carried out before the final check on the
  // widget.
  static void FlushDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(HandlerDestroys, ItsControlOrThePanelItLiesOn) {
  auto image = [](WinControl* p) -> Control* { return new Image(p); };
  auto speed = [](WinControl* p) -> Control* { return new SpeedButton(p); };
  auto button = [](WinControl* p) -> Control* { return new Button(p, "go"); };
  auto edit = [](WinControl* p) -> Control* { return new Edit(p, "text"); };
  auto check = [](WinControl* p) -> Control* { return new CheckBox(p, "tick"); };
  using By = Case::By;
  const std::vector<Case> cases = {
      {"a picture, on its press", image, Gesture::Press, By::MouseDown, Victim::Itself},
      {"a picture, on its click", image, Gesture::Click, By::Click, Victim::Itself},
      {"a picture, on its double-click", image, Gesture::DoubleClick, By::DblClick,
       Victim::Itself},
      {"a picture's panel, on its click", image, Gesture::Click, By::Click, Victim::ItsPanel},
      {"a speed button, on its click", speed, Gesture::Click, By::Click, Victim::Itself},
      {"a speed button's panel, on its press", speed, Gesture::Press, By::MouseDown,
       Victim::ItsPanel},
      {"a button, on its click", button, Gesture::Click, By::Click, Victim::Itself},
      {"a button, on its press", button, Gesture::Press, By::MouseDown, Victim::Itself},
      {"an edit box, on its press", edit, Gesture::Press, By::MouseDown, Victim::Itself},
      {"a check box's panel, on its click", check, Gesture::Click, By::Click, Victim::ItsPanel},
      {"a picture, on its click, then the handler fails", image, Gesture::Click, By::Click,
       Victim::Itself, true},
      {"an edit box, on its press, then the handler fails", edit, Gesture::Press,
       By::MouseDown, Victim::Itself, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form;
    form.SetClientSize(200, 120);
    auto* panel = new Panel(&form);
    panel->SetBounds(0, 0, 120, 100);
    Control* control = c.make(panel);
    control->SetBounds(10, 10, 60, 30);
    // Lies on the form, not on the panel, so it outlives either victim and can show at the end
    // that the window still takes input.
    auto* other = new Edit(&form, "");
    other->SetBounds(130, 10, 60, 21);
    ShowAndWait(form);
    // Cleared after showing, so that only messages raised by the gesture are compared below.
    seam.messages.clear();

    std::vector<std::string> log;
    // QPointer turns null when its widget is destroyed. Both are taken now because `control` or
    // `panel` may dangle after the gesture.
    QPointer<QWidget> widget = control->Widget();
    QPointer<QWidget> panelWidget = panel->Widget();
    // Lives in the loop body, outside the control, with its own copy of the case. It can therefore
    // still write the log and read throwsAfter after the delete, when the handler that called it
    // may be gone with the control. For the same reason each handler calls it last.
    auto destroy = [&, c] {
      if (c.victim == Victim::Itself) delete control;
      else delete panel;
      log.push_back("destroyed");
      if (c.throwsAfter) throw std::runtime_error("gone");
    };
    control->OnMouseDown = [&, c](Component*, TMouseButton, TShiftState, int32_t, int32_t) {
      log.push_back("down");
      if (c.by == By::MouseDown) destroy();
    };
    control->OnClick = [&, c](Component*) {
      log.push_back("click");
      if (c.by == By::Click) destroy();
    };
    control->OnDblClick = [&, c](Component*) {
      log.push_back("double");
      if (c.by == By::DblClick) destroy();
    };
    // Never destroys: an "up" logged after "destroyed" would show that a dead control still got
    // its release.
    control->OnMouseUp = [&](Component*, TMouseButton, TShiftState, int32_t, int32_t) {
      log.push_back("up");
    };

    QWidget* target = widget.data();
    switch (c.gesture) {
      case Gesture::Press: user::Press(target, 20, 10); break;
      case Gesture::Click: user::Click(target, 20, 10); break;
      case Gesture::DoubleClick: user::DoubleClick(target, 20, 10); break;
    }
    // Sent to the form, since the target may no longer exist. It is the same spot: the control at
    // (10, 10) plus (20, 10) inside it gives (30, 20), the panel being at (0, 0).
    user::Release(form.Widget(), 30, 20);  // the rest of a press, wherever it lands

    // The destroying handler was the last of the control's handlers to run.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "destroyed");
    // A handler's exception must not escape the gesture; its text is expected once in the seam's
    // messages.
    EXPECT_EQ(seam.messages, c.throwsAfter ? std::vector<std::string>{"gone"}
                                           : std::vector<std::string>{});
    // The panel survives here and can be asked for its controls. The control's widget may still
    // await its deferred deletion, but must not be visible.
    if (c.victim == Victim::Itself) {
      EXPECT_EQ(panel->Controls().size(), 0u);
      EXPECT_FALSE(widget && widget->isVisible());
    } else {
      // The panel's widget must be gone already, before the flush. `panel` dangles, so the form is
      // asked instead, and its one remaining control is `other`.
      EXPECT_FALSE(panelWidget);
      EXPECT_EQ(form.Controls().size(), 1u);
    }
    FlushDeferredDeletes();
    EXPECT_FALSE(widget);

    // The window goes on working.
    other->SetFocus();
    user::Type(other->Widget(), "ok");
    EXPECT_EQ(other->Text(), "ok");
  }
}

// Menus: each item leaves its owner's list when it goes, and a menu or item takes its
// items with it, whichever goes first.
TEST(MenuLifetime, ItemsLeaveTheirListsAndGoWithTheirOwners) {
  Component owner(nullptr);
  auto* menu = new MainMenu(&owner);
  auto* file = new MenuItem(menu, "File");
  auto* open = new MenuItem(file, "Open", TextToShortCut("Ctrl+O"));
  auto* save = new MenuItem(file, "Save", TextToShortCut("Ctrl+S"));
  auto* recent = new MenuItem(file, "Recent");
  // Needs no pointer: it belongs to `recent` and goes with it.
  new MenuItem(recent, "One", TextToShortCut("Ctrl+1"));
  auto* help = new MenuItem(menu, "Help", TextToShortCut("F1"));
  // Owned by the component directly, so it is in no menu's list and its F2 must not be found
  // through `menu`.
  auto* loose = new MenuItem(&owner, "Loose", TextToShortCut("F2"));

  delete open;
  EXPECT_EQ(file->Items(), (std::vector<MenuItem*>{save, recent}));
  EXPECT_EQ(menu->FindShortCut(TextToShortCut("Ctrl+O")), nullptr);
  // Found two levels down, through File and Recent, so the search goes into sub-items.
  EXPECT_NE(menu->FindShortCut(TextToShortCut("Ctrl+1")), nullptr);
  delete recent;
  EXPECT_EQ(menu->FindShortCut(TextToShortCut("Ctrl+1")), nullptr);
  delete file;  // with its remaining item
  EXPECT_EQ(menu->Items(), std::vector<MenuItem*>{help});
  EXPECT_EQ(menu->FindShortCut(TextToShortCut("F2")), nullptr);  // an item of no menu
  delete loose;
  new MenuItem(help, "About");
  delete menu;  // with every item and sub-item
  // Both direct components, `loose` and `menu`, have left the owner's list, so its destructor
  // finds nothing to delete a second time.
  EXPECT_TRUE(owner.Components().empty());
}

}  // namespace
