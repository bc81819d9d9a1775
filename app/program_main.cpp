#include "app/program_main.h"

#include "app/about_box.h"
#include "mainwindow/form1.h"
#include "mainwindow/form8.h"
#include "mainwindow/helpbox.h"
#include "pitchtest/form6.h"
#include "platform/forms/application.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"

int ProgramMain() {
  Application::Initialize();
  // Before any file of drive C: is read or written: a second program on the same drive
  // says so and ends, and the first one's files stay as they are.
  try {
    LockDriveC();
  } catch (const Exception& e) {
    Application::ShowException(e);
    Application::Finalize();
    return 1;
  }
  // The main window first: it becomes the application's main window, and its creation
  // runs the start-up.
  Application::CreateForm<TForm1>();
  // The splash's two seconds count from here.
  AboutBox = Application::CreateForm<TAboutBox>();
  Form6 = Application::CreateForm<TForm6>();
  Form8 = Application::CreateForm<TForm8>();
  AboutBox->Show();
  AboutBox->Repaint();
  // Every handler of the windows made so far runs during the wait; it sleeps between
  // messages rather than spinning, and it ends early when the program is closed meanwhile.
  Application::WaitWhile([] { return AboutBox->Timer1->Enabled(); });
  AboutBox->Hide();
  Helpbox = Application::CreateForm<THelpbox>();
  Application::Run();
  Application::Finalize();
  return 0;
}
