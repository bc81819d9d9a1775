// The application's shortcuts, exception boundary, busy cursor, frame wait and closing.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"
#include "platform/forms/timer.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "tests/platform/forms/window_fixture.h"

namespace {

// A main window with a hidden menu, as the program's main window has: the top-level item
// is invisible, its items keep their shortcuts.
struct MainWindow {
  Form form;
  Edit* edit = new Edit(&form, "");
  MainMenu* menu = new MainMenu(&form);
  MenuItem* top = new MenuItem(menu, "File");
  MenuItem* undo = new MenuItem(top, "Undo", TextToShortCut("Ctrl+Z"));
  MenuItem* help = new MenuItem(top, "Help", TextToShortCut("F1"));
  MenuItem* taken = new MenuItem(top, "Taken", TextToShortCut("Shift+Q"));  // no handler
  std::vector<std::string> log;

  MainWindow() {
    form.SetClientSize(300, 200);
    form.SetMenu(menu);
    top->SetVisible(false);
    edit->SetBounds(10, 10, 150, 21);
    undo->OnClick = [this](Component*) { log.push_back("undo"); };
    help->OnClick = [this](Component*) { log.push_back("help"); };
    Application::SetMainForm(&form);
  }
};

class Shortcuts : public WindowTest {};

TEST_F(Shortcuts, MenuKeyInsideAnEditRunsTheItemAndNeverReachesTheBox) {
  MainWindow w;
  ShowAndWait(w.form);
  w.edit->SetFocus();
  user::Type(w.edit->Widget(), "ab");
  user::Key(w.edit->Widget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.log, std::vector<std::string>{"undo"});
  EXPECT_EQ(w.edit->Text(), "ab");  // the box did not undo the typing

  user::Key(w.edit->Widget(), Qt::Key_Q, Qt::ShiftModifier);  // an item without a handler
  EXPECT_EQ(w.edit->Text(), "ab");
  EXPECT_EQ(w.log, std::vector<std::string>{"undo"});

  user::Key(w.edit->Widget(), Qt::Key_Q);  // not a shortcut: typed
  EXPECT_EQ(w.edit->Text(), "abq");
}

TEST_F(Shortcuts, WorkInASecondWindowUnlessItHasTheKeyItself) {
  MainWindow w;
  Form second(&w.form);
  second.SetClientSize(200, 100);
  auto* box = new Edit(&second, "");
  box->SetBounds(5, 5, 100, 21);
  MainMenu* own = new MainMenu(&second);
  MenuItem* ownHelp = new MenuItem(own, "Own help", TextToShortCut("F1"));
  ownHelp->OnClick = [&](Component*) { w.log.push_back("own help"); };
  ShowAndWait(w.form);
  ShowAndWait(second);
  box->SetFocus();

  user::Key(box->Widget(), Qt::Key_Z, Qt::ControlModifier);
  user::Key(box->Widget(), Qt::Key_F1);
  EXPECT_EQ(w.log, (std::vector<std::string>{"undo", "help"}));

  second.SetMenu(own);
  user::Key(box->Widget(), Qt::Key_F1);
  EXPECT_EQ(w.log.back(), "own help");
}

TEST_F(Shortcuts, NotWhileTheMainWindowIsDisabled) {
  MainWindow w;
  Form second(&w.form);
  second.SetClientSize(200, 100);
  auto* box = new Edit(&second, "");
  ShowAndWait(w.form);
  ShowAndWait(second);
  box->SetFocus();
  w.form.SetEnabled(false);
  user::Key(box->Widget(), Qt::Key_Q, Qt::ShiftModifier);
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(box->Text().size(), 1u);  // the key went on to the box
}

class Boundary : public WindowTest {};

// What a failing handler leaves behind: its message, its earlier changes, its cursor.
TEST_F(Boundary, ExceptionInAHandlerShowsItsTextAndKeepsItsChanges) {
  Form form;
  form.SetClientSize(200, 100);
  auto* depth = new Edit(&form, "abc");
  auto* result = new Edit(&form, "");
  auto* go = new Button(&form, "Go");
  go->SetBounds(10, 40, 75, 25);
  bool reachedEnd = false;
  go->OnClick = [&](Component*) {
    Screen::SetCursor(TCursor::crHourGlass);
    result->SetText("started");
    StrToFloat(depth->Text());
    reachedEnd = true;
  };
  ShowAndWait(form);
  user::Click(go->Widget());
  EXPECT_EQ(seam.messages, std::vector<std::string>{"'abc' is not a valid floating point value"});
  EXPECT_FALSE(reachedEnd);
  EXPECT_EQ(result->Text(), "started");
  EXPECT_EQ(Screen::Cursor(), TCursor::crHourGlass);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
}

TEST_F(Boundary, ExceptionInAChainedHandlerEndsTheOuterHandler) {
  Form form;
  form.SetClientSize(200, 100);
  auto* outer = new CheckBox(&form, "outer");
  auto* inner = new Edit(&form, "");
  std::vector<std::string> log;
  inner->OnChange = [&](Component*) {
    log.push_back("inner");
    throw EZeroDivide();
  };
  outer->OnClick = [&](Component*) {
    inner->SetText("1");
    log.push_back("outer after assignment");
  };
  outer->SetBounds(10, 10, 100, 17);
  inner->SetBounds(10, 40, 100, 21);
  ShowAndWait(form);
  user::Click(outer->Widget(), 6, 8);
  EXPECT_EQ(log, std::vector<std::string>{"inner"});
  EXPECT_EQ(seam.messages, std::vector<std::string>{"Floating point division by zero"});
  EXPECT_TRUE(outer->Checked());
  EXPECT_EQ(inner->Text(), "1");
}

TEST_F(Boundary, EveryEntryFromTheLoopIsGuarded) {
  MainWindow w;
  w.undo->OnClick = [](Component*) { throw EInOutError(EInOutError::FileNotFound); };
  Timer timer(&w.form);
  timer.SetEnabled(false);  // started after the key, so the messages come in a fixed order
  timer.SetInterval(10);
  timer.OnTimer = [&](Component*) {
    timer.SetEnabled(false);
    throw EInvalidGraphic();
  };
  w.form.OnClose = [](Component*, TCloseAction&) { throw EPrinter("There is no default printer currently selected"); };
  ShowAndWait(w.form);
  w.edit->SetFocus();
  user::Key(w.edit->Widget(), Qt::Key_Z, Qt::ControlModifier);
  timer.SetEnabled(true);
  Application::WaitWhile([&] { return timer.Enabled(); });
  w.form.Widget()->close();  // the close box
  EXPECT_EQ(seam.messages, (std::vector<std::string>{"File not found", "Bitmap image is not valid",
                                                     "There is no default printer currently selected"}));
  EXPECT_TRUE(w.form.Visible());  // a failing close handler keeps the window open
  EXPECT_FALSE(Application::Terminated());
}

TEST(BusyCursor, IsAFlagNotAStack) {
  Application::Initialize();
  Screen::SetCursor(TCursor::crHourGlass);
  Screen::SetCursor(TCursor::crHourGlass);
  Screen::SetCursor(TCursor::crDefault);
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class FrameWait : public WindowTest {};

// The preview's frame wait: the timer is enabled and messages are handled until its handler
// switches it off. Another handler runs inside the wait, and the wait sleeps meanwhile.
TEST_F(FrameWait, LetsOtherHandlersRunAndSleepsWhileWaiting) {
  Form form;
  form.SetClientSize(200, 100);
  auto* stop = new Button(&form, "stop");
  Timer frame(&form);
  frame.SetEnabled(false);
  frame.SetInterval(100);
  frame.OnTimer = [&](Component*) { frame.SetEnabled(false); };
  std::vector<std::string> log;
  stop->OnClick = [&](Component*) { log.push_back("stop clicked"); };
  ShowAndWait(form);
  QTimer::singleShot(20, [&] { user::Click(stop->Widget()); });

  frame.SetEnabled(true);
  int rounds = 0;
  Application::WaitWhile([&] {
    ++rounds;
    return frame.Enabled();
  });
  log.push_back("wait over");
  EXPECT_EQ(log, (std::vector<std::string>{"stop clicked", "wait over"}));
  // A spinning wait would go round thousands of times in 100 ms.
  EXPECT_LT(rounds, 100);
}

// A test paces the wait itself: the seam's step runs in place of the sleep, here firing the
// timer at once; a wait inside the step (a handler that waits in turn) asks it again.
TEST_F(FrameWait, TheSeamStepsInPlaceOfTheSleep) {
  Form form;
  Timer frame(&form);
  frame.SetEnabled(false);
  frame.SetInterval(60 * 60 * 1000);
  frame.OnTimer = [&](Component*) { frame.SetEnabled(false); };
  Timer inner(&form);
  inner.SetEnabled(false);
  inner.SetInterval(60 * 60 * 1000);
  std::vector<std::string> log;
  seam.onWaitStep = [&] {
    if (inner.Enabled()) {
      log.push_back("inner step");
      inner.SetEnabled(false);
      return;
    }
    log.push_back("outer step");
    if (log.size() == 1) {
      inner.SetEnabled(true);
      Application::WaitWhile([&] { return inner.Enabled(); });
      log.push_back("inner wait over");
      return;  // the outer wait asks again
    }
    frame.OnTimer(&frame);
  };
  frame.SetEnabled(true);
  Application::WaitWhile([&] { return frame.Enabled(); });
  EXPECT_EQ(log, (std::vector<std::string>{"outer step", "inner step", "inner wait over",
                                           "outer step"}));
  // Without a step the seam lets the wait sleep for the real messages.
  seam.onWaitStep = nullptr;
  EXPECT_FALSE(seam.WaitStep());
}

TEST_F(FrameWait, EndsWhenTheProgramEnds) {
  MainWindow w;
  Timer never(&w.form);
  never.SetInterval(60 * 60 * 1000);
  QTimer::singleShot(10, [&] { w.form.Close(); });
  Application::WaitWhile([&] { return never.Enabled(); });
  EXPECT_TRUE(Application::Terminated());
}

class Closing : public WindowTest {};

TEST_F(Closing, SecondaryWindowHidesOrStaysOpen) {
  MainWindow w;
  Form second(&w.form);
  second.SetClientSize(200, 100);
  ShowAndWait(second);
  second.Widget()->close();
  EXPECT_FALSE(second.Visible());
  EXPECT_FALSE(second.Widget()->isVisible());

  second.OnClose = [](Component*, TCloseAction& action) { action = TCloseAction::caNone; };
  second.Show();
  second.Close();
  EXPECT_TRUE(second.Visible());
  EXPECT_FALSE(Application::Terminated());
}

TEST_F(Closing, MainWindowEndsTheProgram) {
  MainWindow w;
  Form second(&w.form);
  second.SetClientSize(200, 100);
  ShowAndWait(w.form);
  ShowAndWait(second);
  w.form.Widget()->close();
  EXPECT_TRUE(Application::Terminated());
  EXPECT_FALSE(second.Widget()->isVisible());
}

TEST_F(Closing, ReleasedWindowIsDestroyedBackInTheLoop) {
  MainWindow w;
  auto* second = CreateForm<Form>(&w.form);
  second->SetClientSize(200, 100);
  second->OnClose = [](Component*, TCloseAction& action) { action = TCloseAction::caFree; };
  const size_t before = w.form.Components().size();
  ShowAndWait(*second);
  second->Close();
  EXPECT_EQ(w.form.Components().size(), before);  // not while the close still runs
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.form.Components().size(), before - 1);
}

}  // namespace

namespace {

struct FailingStart : Form {
  explicit FailingStart(Component* owner) : Form(owner) {
    OnCreate = [this](Component*) {
      steps.push_back("folders");
      throw EInOutError(EInOutError::FileNotFound);
    };
  }
  std::vector<std::string> steps;
};

// A failing creation handler shows its message; the window exists all the same, with what
// the handler did before it failed.
TEST_F(Closing, FailingCreationHandlerStillGivesTheWindow) {
  auto* form = CreateForm<FailingStart>(nullptr);
  std::unique_ptr<FailingStart> owned(form);
  EXPECT_EQ(form->steps, std::vector<std::string>{"folders"});
  EXPECT_EQ(seam.messages, std::vector<std::string>{"File not found"});
}

// The help text keeps its lines exactly: leading blanks, empty lines, an empty last line.
TEST(MemoLines, ComeBackAsTheyWereGiven) {
  Application::Initialize();
  Form form;
  auto* memo = new Memo(&form);
  const std::vector<std::string> lines = {" How to use this software", "",
                                          "        4 x 6          60.014 LPI        (4x6)",
                                          "     press\u2018undo\u2019button", ""};
  memo->SetLines(lines);
  EXPECT_EQ(memo->Lines(), lines);
  memo->AddLine("more");
  EXPECT_EQ(memo->Lines().size(), lines.size() + 1);
  EXPECT_EQ(memo->Lines().back(), "more");
}

}  // namespace

namespace {

TEST_F(Closing, RunShowsTheMainWindowAndReturnsWhenItCloses) {
  MainWindow w;
  Timer closer(&w.form);
  closer.SetInterval(20);
  bool shownWhileRunning = false;
  closer.OnTimer = [&](Component*) {
    shownWhileRunning = w.form.Widget()->isVisible();
    w.form.Close();
  };
  Application::Run();
  EXPECT_TRUE(shownWhileRunning);
  EXPECT_TRUE(Application::Terminated());
  Application::Run();  // already ended: returns at once
}

}  // namespace

// A box disabled while it has the focus leaves the focus with its window: what is typed
// next reaches no other box, and the menu's keys still work.
TEST_F(Shortcuts, ABoxDisabledWithTheFocusHandsItToNoOtherBox) {
  MainWindow w;
  auto* next = new Edit(&w.form, "");
  next->SetBounds(10, 40, 150, 21);
  ShowAndWait(w.form);
  w.edit->SetFocus();
  w.edit->SetEnabled(false);
  EXPECT_FALSE(next->Focused());
  user::Type(w.form.Widget(), "x");
  EXPECT_EQ(next->Text(), "");
  user::Key(w.form.Widget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.log, std::vector<std::string>{"undo"});
}
