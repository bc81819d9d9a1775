#include "platform/forms/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/forms/exception_boundary.h"
#include "platform/forms/qt_convert.h"
#include "platform/forms/test_seam.h"
#include "platform/rtl/errors.h"

namespace {

// The key of a key event as a shortcut, or an empty one for keys no shortcut names.
ShortCut ShortCutOf(const QKeyEvent* event) {
  const int key = event->key();
  uint16_t code = 0;
  // Qt numbers letters, digits and function keys in unbroken runs, so an offset converts them:
  // Key_C lies 2 past Key_A and gives 'A' + 2 = 'C'.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) code = static_cast<uint16_t>('A' + (key - Qt::Key_A));
  else if (key >= Qt::Key_0 && key <= Qt::Key_9) code = static_cast<uint16_t>('0' + (key - Qt::Key_0));
  else if (key >= Qt::Key_F1 && key <= Qt::Key_F24) code = static_cast<uint16_t>(VK_F1 + (key - Qt::Key_F1));
  else {
    switch (key) {
      case Qt::Key_Backspace: code = VK_BACK; break;
      case Qt::Key_Tab: code = VK_TAB; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: code = VK_RETURN; break;
      case Qt::Key_Escape: code = VK_ESCAPE; break;
      case Qt::Key_Space: code = VK_SPACE; break;
      case Qt::Key_PageUp: code = VK_PRIOR; break;
      case Qt::Key_PageDown: code = VK_NEXT; break;
      case Qt::Key_End: code = VK_END; break;
      case Qt::Key_Home: code = VK_HOME; break;
      case Qt::Key_Left: code = VK_LEFT; break;
      case Qt::Key_Up: code = VK_UP; break;
      case Qt::Key_Right: code = VK_RIGHT; break;
      case Qt::Key_Down: code = VK_DOWN; break;
      case Qt::Key_Insert: code = VK_INSERT; break;
      case Qt::Key_Delete: code = VK_DELETE; break;
      default: return ShortCut{};
    }
  }
  // Only these three modifiers count; others, such as the keypad flag, are dropped and do not stop
  // a match.
  TShiftState shift = 0;
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (mods & Qt::ShiftModifier) shift |= ssShift;
  if (mods & Qt::ControlModifier) shift |= ssCtrl;
  if (mods & Qt::AltModifier) shift |= ssAlt;
  return ShortCut{code, shift};
}

// Looks every key that goes down in a window of the program up in the menus before the
// focused control sees it.
class ShortCutFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // While a modal dialog is up, its keys must not set off menu commands of the windows behind
    // it.
    if (QApplication::activeModalWidget()) return false;
    Form* window = Form::FromWidget(widget);
    if (!window) return false;
    Form* main = Application::MainForm();
    if (!main || !main->Enabled()) return false;
    const ShortCut key = ShortCutOf(static_cast<QKeyEvent*>(event));
    if (key.Empty()) return false;
    MenuItem* item = nullptr;
    // The window's own menu goes first, so a shortcut present in both menus runs the window's
    // item; the main menu is the fallback.
    if (window != main && window->Menu()) item = window->Menu()->FindShortCut(key);
    if (!item && main->Menu()) item = main->Menu()->FindShortCut(key);
    if (!item) return false;
    Guard([&] { item->Click(); });
    event->accept();
    // Returning true stops the key here, so the focused control does not also act on it.
    return true;
  }
};

// Lives to the end of the process: Qt's application must not be destroyed by the exit
// handlers, after Qt's own statics. Finalize ends it properly.
struct State {
  std::unique_ptr<QApplication> qt;
  std::unique_ptr<Component> root;
  std::unique_ptr<ShortCutFilter> filter;
  Form* mainForm = nullptr;
  bool terminated = false;
  std::string title = "Parallor";
  TCursor cursor = TCursor::crDefault;
  std::vector<std::function<void()>> shutDownHooks;
};

State& S() {
  static State* state = new State;
  return *state;
}

// QApplication keeps references to argc and argv for its whole life, so these have static storage
// rather than being locals of Initialize.
int g_testArgc = 1;
char g_testName[] = "parallor";
char* g_testArgv[] = {g_testName, nullptr};

}  // namespace

void Application::Initialize(int& argc, char** argv) {
  State& s = S();
  if (s.filter) return;
  if (!QCoreApplication::instance()) s.qt = std::make_unique<QApplication>(argc, argv);
  else if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw std::logic_error("windows need Qt's widget application: Application::Initialize comes first");
  s.root = std::make_unique<Component>(nullptr);
  s.filter = std::make_unique<ShortCutFilter>();
  qApp->installEventFilter(s.filter.get());
  // Closing the last window does not end the program by itself: the main window decides.
  QApplication::setQuitOnLastWindowClosed(false);
  InsertFaceSubstitutes();
}

void Application::AddShutDownHook(std::function<void()> hook) {
  S().shutDownHooks.push_back(std::move(hook));
}

void Application::Initialize() { Initialize(g_testArgc, g_testArgv); }

bool Application::Initialized() { return S().filter != nullptr; }

void Application::Finalize() {
  State& s = S();
  if (!s.filter) return;
  Screen::SetCursor(TCursor::crDefault);
  s.root.reset();
  // The widgets of controls that their own handlers destroyed, waiting for the loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // What holds Qt objects of its own (the printer) lets them go while Qt's application is
  // still there. A hook that fails leaves the rest of the shut-down to run.
  for (const std::function<void()>& hook : s.shutDownHooks) {
    try {
      hook();
    } catch (const std::exception&) {
    }
  }
  s.mainForm = nullptr;
  qApp->removeEventFilter(s.filter.get());
  s.filter.reset();
  s.qt.reset();
  s.terminated = false;
}

Component* Application::Root() { return S().root.get(); }

Form* Application::MainForm() { return S().mainForm; }
void Application::SetMainForm(Form* form) { S().mainForm = form; }

void Application::Run() {
  State& s = S();
  // Qt ignores an exit requested before exec starts, so a Terminate that came earlier is known
  // only from this flag.
  if (s.terminated) return;
  if (s.mainForm) s.mainForm->Show();
  QApplication::exec();
}

void Application::Terminate() {
  State& s = S();
  // Set before the loop is told to exit, because a WaitWhile further up the stack ends by this
  // flag and not by Qt's exit code.
  s.terminated = true;
  // Every window of the program goes; they are destroyed with the application.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (Form::FromWidget(w)) w->hide();
  QCoreApplication::exit(0);
}

bool Application::Terminated() { return S().terminated; }

void Application::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Application::HandleMessage() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The condition is tested again only after events were handled, so whatever makes it false should
// arrive with an event; otherwise the sleep in HandleMessage goes on. When the test seam's
// WaitStep returns true, the pass uses the pump that does not sleep.
void Application::WaitWhile(const std::function<bool()>& condition) {
  while (!Terminated() && condition()) {
    TestSeam* seam = CurrentTestSeam();
    if (seam && seam->WaitStep())
      ProcessMessages();
    else
      HandleMessage();
  }
}

void Application::ShowException(const std::exception& e) { MessageBox(ExceptionMessageText(e)); }

void Application::MessageBox(const std::string& text) {
  // With a seam installed the text goes there and no modal loop starts, so a test does not hang
  // waiting for an answer.
  if (TestSeam* seam = CurrentTestSeam()) {
    seam->MessageBox(text);
    return;
  }
  QWidget* parent = S().mainForm ? S().mainForm->Widget() : nullptr;
  if (parent && !parent->isVisible()) parent = nullptr;
  QMessageBox box(QMessageBox::Critical, ToQ(S().title), ToQ(text), QMessageBox::Ok, parent);
  // The busy cursor stays set, but the box itself is answered with the arrow.
  const bool busy = QApplication::overrideCursor() != nullptr;
  // Qt's override cursors form a stack: the arrow is pushed over the busy cursor and popped after
  // the box closes, while the cursor kept in State does not change.
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (busy) QApplication::restoreOverrideCursor();
}

void ShowBoundaryException(const std::exception* e) noexcept {
  try {
    if (e)
      Application::ShowException(*e);
    else
      Application::MessageBox("Unknown exception");
  } catch (...) {
    // The message box itself failed; the event still returns to Qt.
  }
}

const std::string& Application::Title() { return S().title; }
void Application::SetTitle(std::string title) { S().title = std::move(title); }

TCursor Screen::Cursor() { return S().cursor; }

void Screen::SetCursor(TCursor cursor) {
  State& s = S();
  if (cursor == s.cursor) return;
  const bool wasSet = s.cursor != TCursor::crDefault;
  s.cursor = cursor;
  if (!QApplication::instance()) return;
  if (cursor == TCursor::crDefault) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  } else if (wasSet) {
    // Replaces the top override instead of pushing a second one, so going from one busy cursor to
    // another keeps the stack one deep.
    QApplication::changeOverrideCursor(QCursor(ToQCursor(cursor)));
  } else {
    QApplication::setOverrideCursor(QCursor(ToQCursor(cursor)));
  }
}
