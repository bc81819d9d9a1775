// The order of mouse events that path drawing and marker dragging rely on.
#include <string>
#include <vector>

#include "platform/forms/extra_controls.h"
#include "tests/platform/forms/window_fixture.h"

namespace {

std::string ButtonName(TMouseButton b) {
  switch (b) {
    case TMouseButton::mbLeft: return "L";
    case TMouseButton::mbRight: return "R";
    case TMouseButton::mbMiddle: return "M";
  }
  return "?";
}

// Records every mouse event of the controls it watches: "Down L 10,20", "Click", ...
struct Recorder {
  std::vector<std::string> log;
  // Off by default, so the "released outside" case, which moves the mouse between press and
  // release, needs no move entries in its expected log.
  bool moves = false;

  void Watch(Control* c, const std::string& name) {
    // The handlers hold the recorder's address and their own copy of the name, so a Recorder must
    // stay in place and alive for as long as the watched control can send events.
    c->OnMouseDown = [this, name](Component*, TMouseButton b, TShiftState s, int32_t x, int32_t y) {
      log.push_back(name + "Down " + ButtonName(b) + ((s & ssDouble) ? " double " : " ") +
                    std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseUp = [this, name](Component*, TMouseButton b, TShiftState, int32_t x, int32_t y) {
      log.push_back(name + "Up " + ButtonName(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnClick = [this, name](Component*) { log.push_back(name + "Click"); };
    c->OnDblClick = [this, name](Component*) { log.push_back(name + "DblClick"); };
    c->OnMouseMove = [this, name](Component*, TShiftState s, int32_t x, int32_t y) {
      // "held" stands for the left button alone: a drag with the right button is logged as a plain
      // "Move 20,-30".
      if (moves) log.push_back(name + "Move " + ((s & ssLeft) ? "held " : "") + std::to_string(x) + "," + std::to_string(y));
    };
  }
};

class MouseOrder : public WindowTest {
 protected:
  // Picture and overlay share the same bounds, and the overlay is created later, so it is on top
  // and takes the clicks until a test disables it. Only the picture is watched here, with an empty
  // name, so its entries carry no prefix.
  MouseOrder() {
    form.SetClientSize(300, 300);
    picture->SetBounds(10, 10, 200, 200);
    overlay->SetBounds(10, 10, 200, 200);
    button->SetBounds(220, 10, 40, 40);
    recorder.Watch(picture, "");
  }
  // The base class installs the scripted seam first. The form must then be exposed before a test
  // sends input, because the events go through its native window.
  void SetUp() override {
    WindowTest::SetUp();
    ShowAndWait(form);
  }

  // Declared before the controls: members are initialised in order, and each control's initialiser
  // takes the address of this form.
  Form form;
  Image* picture = new Image(&form);
  Image* overlay = new Image(&form);  // lies over the picture; shows nothing
  SpeedButton* button = new SpeedButton(&form);
  Recorder recorder;
};

TEST_F(MouseOrder, ClicksAndDoubleClicks) {
  overlay->SetEnabled(false);
  struct Case {
    const char* name;
    void (*act)(QWidget*);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"single left click: press, Click, release",
       [](QWidget* w) { user::Click(w, 50, 60); }, {"Down L 50,60", "Click", "Up L 50,60"}},
      {"double-click: DblClick at the second press, its release without Click",
       [](QWidget* w) { user::DoubleClick(w, 50, 60); },
       {"Down L 50,60", "Click", "Up L 50,60", "DblClick", "Down L double 50,60", "Up L 50,60"}},
      {"right click: press and release alone",
       [](QWidget* w) { user::Click(w, 5, 6, TMouseButton::mbRight); }, {"Down R 5,6", "Up R 5,6"}},
      {"middle click: press and release alone",
       [](QWidget* w) { user::Click(w, 5, 6, TMouseButton::mbMiddle); }, {"Down M 5,6", "Up M 5,6"}},
      {"released outside: the release still comes to the control, without Click",
       [](QWidget* w) {
         // The picture is 200 x 200, so (250, 260) lies outside it. The release is nevertheless
         // reported in the picture's own coordinates, not clamped to its edge.
         user::Press(w, 50, 60);
         user::Move(w, 250, 260);
         user::Release(w, 250, 260);
       },
       {"Down L 50,60", "Up L 250,260"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.log.clear();
    c.act(picture->Widget());
    EXPECT_EQ(recorder.log, c.expected);
  }
}

TEST_F(MouseOrder, MovesAndTheReleaseGoToThePressedControl) {
  overlay->SetEnabled(false);
  recorder.moves = true;
  user::Move(picture->Widget(), 20, 20);
  user::Press(picture->Widget(), 20, 20, TMouseButton::mbRight);
  // The picture starts at y 10 in the form, so this point is at y -20 of the window, outside the
  // window as well.
  user::Move(picture->Widget(), 20, -30);  // above the control, outside it
  user::Release(picture->Widget(), 20, -30, TMouseButton::mbRight);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"Move 20,20", "Down R 20,20", "Move 20,-30",
                                                    "Up R 20,-30"}));
}

TEST_F(MouseOrder, DisabledControlGetsNoInputAndLetsItThrough) {
  Recorder top;
  top.Watch(overlay, "overlay ");
  // The picture's widget serves only to compute the position; the window decides who gets the
  // click. With equal bounds, (30, 30) is the same point in both controls, so the expected
  // coordinates do not change when the receiver does.
  user::Click(picture->Widget(), 30, 30);
  EXPECT_EQ(top.log, (std::vector<std::string>{"overlay Down L 30,30", "overlay Click", "overlay Up L 30,30"}));
  EXPECT_TRUE(recorder.log.empty());

  top.log.clear();
  overlay->SetEnabled(false);
  user::Click(picture->Widget(), 30, 30);
  EXPECT_TRUE(top.log.empty());
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"Down L 30,30", "Click", "Up L 30,30"}));

  recorder.log.clear();
  // With both controls disabled, the same click must reach neither handler set.
  picture->SetEnabled(false);
  user::Click(picture->Widget(), 30, 30);
  EXPECT_TRUE(recorder.log.empty());
}

// A memo over the picture takes its clicks, unless the mouse passes through it; it still
// shows its text then.
TEST_F(MouseOrder, AMemoTheMousePassesThroughLeavesItsClicksToWhatLiesBeneath) {
  overlay->SetEnabled(false);
  Memo* memo = new Memo(&form);
  memo->SetBounds(0, 0, 150, 40);
  memo->SetLines({"a notice"});
  // The memo starts at the form's origin, so its (30, 20) is also the window's (30, 20), and less
  // the picture's offset of 10 that is (20, 10) of the picture.
  QWidget* shown = memo->Widget();
  EXPECT_FALSE(memo->MouseThrough());
  user::Click(shown, 30, 20);
  EXPECT_TRUE(recorder.log.empty());

  memo->SetMouseThrough(true);
  user::Click(shown, 30, 20);  // (20, 10) of the picture
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"Down L 20,10", "Click", "Up L 20,10"}));
  EXPECT_EQ(memo->Lines(), std::vector<std::string>{"a notice"});

  recorder.log.clear();
  // Switching back must make the memo take the clicks again, so the setting works in both
  // directions.
  memo->SetMouseThrough(false);
  user::Click(shown, 30, 20);
  EXPECT_TRUE(recorder.log.empty());
}

TEST_F(MouseOrder, TwoQuickClicksOnASpeedButtonAreTwoClicks) {
  int clicks = 0;
  button->OnClick = [&](Component*) { ++clicks; };
  // Unlike the picture, whose second press gives DblClick, a speed button reports OnClick for both
  // presses.
  user::DoubleClick(button->Widget(), 10, 10);
  EXPECT_EQ(clicks, 2);
}

}  // namespace

// A double-click whose handler disables or hides its control (the crop by double-click)
// leaves that control no second press: its release would never come back to end what the
// press began.
TEST_F(MouseOrder, ADoubleClickThatDisablesOrHidesItsControlStartsNoPress) {
  overlay->SetEnabled(false);
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    // Undoes what the handler did in the previous round; otherwise the second round would start
    // with a disabled picture and log nothing.
    picture->SetEnabled(true);
    picture->Show();
    recorder.log.clear();
    // Replaces the recorder's own handler, so it has to log "DblClick" itself to keep the sequence
    // comparable.
    picture->OnDblClick = [this, hide](Component*) {
      recorder.log.push_back("DblClick");
      if (hide) picture->Hide();
      else picture->SetEnabled(false);
    };
    user::DoubleClick(picture->Widget(), 50, 60);
    // An ordinary double-click would go on with "Down L double 50,60" and "Up L 50,60"; here the
    // log must end at DblClick.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"Down L 50,60", "Click", "Up L 50,60", "DblClick"}));
  }
}
