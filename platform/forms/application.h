#pragma once
// The application object: the message loop and the pump, the frame wait, the main window,
// the message box that shows an exception's text, and the screen's busy cursor.
#include <exception>
#include <functional>
#include <string>

#include "platform/forms/controls.h"

class Form;

class Application {
 public:
  // Creates Qt's application object (once; later calls do nothing) and installs the
  // shortcut lookup of the main menu. The no-argument form gives Qt a command line of the
  // program's name alone; the program's entry and the window tests use it.
  static void Initialize(int& argc, char** argv);
  static void Initialize();
  static bool Initialized();
  // Destroys the windows the application owns, last created first, runs the shut-down
  // hooks, then destroys Qt's application.
  static void Finalize();
  // A hook that every later Finalize runs, in the order added, once the windows are gone
  // and while Qt's application still lives: for what holds Qt objects outside the windows.
  // An exception from a hook is dropped.
  static void AddShutDownHook(std::function<void()> hook);

  // The owner of the windows that CreateForm makes; they live until Finalize.
  static Component* Root();

  // Creates a window owned by the application and runs its creation handler; the first
  // window created so becomes the main window.
  template <class T>
  static T* CreateForm() {
    T* form = new T(Root());
    form->DoCreate();
    if (!MainForm()) SetMainForm(form);
    return form;
  }

  static Form* MainForm();
  static void SetMainForm(Form* form);

  // Shows the main window and dispatches messages until Terminate; returns at once when
  // the application was terminated before.
  static void Run();
  // Ends the message loop (closing the main window does this). A handler that waits in a
  // loop of its own should end its loop when Terminated() is true.
  static void Terminate();
  static bool Terminated();

  // Handles every pending message and returns; returns at once when none is pending.
  static void ProcessMessages();
  // Handles the pending messages; when none is pending, sleeps until one arrives.
  static void HandleMessage();
  // Handles messages, sleeping between them, while `condition` holds. The frame wait:
  //   Timer1->SetEnabled(true);
  //   Application::WaitWhile([&] { return Timer1->Enabled(); });
  // Every handler of the program can run inside the wait. The wait also ends when the
  // application is terminated.
  static void WaitWhile(const std::function<bool()>& condition);

  // The application's message box with the text of an exception (ExceptionMessageText).
  static void ShowException(const std::exception& e);
  // The application's message box with a text and an OK button. Goes to the test seam when
  // one is installed (test_seam.h).
  static void MessageBox(const std::string& text);

  // The caption of the message box; "Parallor" unless set.
  static const std::string& Title();
  static void SetTitle(std::string title);
};

// The screen: the cursor shown over every window of the program. It is a flag, not a
// stack: setting crHourGlass twice and crDefault once shows the normal cursor again.
class Screen {
 public:
  static TCursor Cursor();
  static void SetCursor(TCursor cursor);
};
