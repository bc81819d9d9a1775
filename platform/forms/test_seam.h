#pragma once
// The seam through which tests answer everything modal: the application's message box, the
// file dialogs, the print-setup dialog, and the shell's program starts; it also hears of
// every handler a control runs, and through it tests pace the waits of the application (a
// frame wait), so that no test waits for a timer. Without a seam the
// real dialogs and programs are used. ScriptedSeam answers from queues and records what was
// asked; ScopedSeam installs one for the life of a test.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Component;

enum class FileDialogKind { Open, OpenPicture, Save, SavePicture };

// What a file dialog was asked to show.
struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;
  std::string filter;      // "Text|*.ext|Text|*.a;*.b"
  std::string defaultExt;  // without "*." ("bmp")
  std::string fileName;    // the name proposed
  std::string initialDir;
};

// What the shell was asked to start, after the program's fixed paths were resolved.
struct ShellAction {
  enum class Kind { OpenAddress, StartProgram };
  Kind kind = Kind::StartProgram;
  std::string address;  // OpenAddress: the address handed to the default browser
  std::string program;  // StartProgram: the host path of the program
  std::vector<std::string> arguments;
};

class TestSeam {
 public:
  virtual ~TestSeam() = default;
  virtual void MessageBox(const std::string& text) = 0;
  // A file name to confirm, or nothing for a cancelled dialog.
  virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
  // True for OK, false for Cancel.
  virtual bool PrinterSetup() = 0;
  virtual void Shell(const ShellAction& action) = 0;
  // Told before a control runs one of its handlers.
  virtual void HandlerRunning(const Component& sender) { (void)sender; }
  // A wait of the application (Application::WaitWhile) whose condition still holds asks
  // this before it sleeps for the next message. A seam that returns true has done the
  // waiting itself (fired the timer the wait is for, given input): the wait handles what is
  // pending without sleeping and tests its condition again. False lets it sleep.
  virtual bool WaitStep() { return false; }
};

class ScriptedSeam : public TestSeam {
 public:
  // Answers, taken from the front; an empty queue cancels (file dialog) or confirms
  // (print setup).
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<bool> printerSetupAnswers;
  // Runs at every step of a wait, in place of its sleep, when set (see TestSeam::WaitStep).
  // A wait inside a handler that this runs asks it again, nested.
  std::function<void()> onWaitStep;

  // What was asked, in order.
  std::vector<std::string> messages;
  std::vector<FileDialogRequest> fileRequests;
  int printerSetupCount = 0;
  std::vector<ShellAction> shellActions;
  // The names of the controls that ran a handler.
  std::vector<std::string> handlerRuns;

  void MessageBox(const std::string& text) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  bool PrinterSetup() override;
  void Shell(const ShellAction& action) override;
  void HandlerRunning(const Component& sender) override;
  bool WaitStep() override;
};

// The installed seam, or nullptr for the real dialogs.
TestSeam* CurrentTestSeam();
void SetTestSeam(TestSeam* seam);

class ScopedSeam {
 public:
  explicit ScopedSeam(TestSeam& seam) : previous_(CurrentTestSeam()) { SetTestSeam(&seam); }
  ~ScopedSeam() { SetTestSeam(previous_); }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;

 private:
  TestSeam* previous_;
};
