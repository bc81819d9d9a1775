// The splash window and the program entry's order of windows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/about_box.h"
#include "app/program_main.h"
#include "mainwindow/form1.h"
#include "mainwindow/form8.h"
#include "mainwindow/helpbox.h"
#include "mainwindow/working_state.h"
#include "pitchtest/form6.h"
#include "platform/forms/application.h"
#include "platform/forms/test_seam.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/drive.h"
#include "testing/temp_drive.h"
#include "testing/user_input.h"

namespace {

// The members are made before SetUp runs, so the drive and the scripted seam are already in place
// when the two windows are built. The main window is made before the splash and outlives it in
// TearDown.
class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Initialize();
    ResetWorkingState();
    main_ = std::make_unique<TForm1>(nullptr);
    splash_ = std::make_unique<TAboutBox>(nullptr);
    splash_->Show();
    // A fatal failure here skips the test body, while TearDown still runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash_->Widget()->windowHandle()));
  }
  void TearDown() override {
    splash_.reset();
    main_.reset();
  }

  void PressAt(int x, int y, Qt::MouseButton button) { user::Click(splash_->Widget(), x, y, button); }

  TempDrive drive;
  ScriptedSeam seam;
  // Declared after seam, so it is destroyed first and never outlives the object it refers to.
  ScopedSeam scope{seam};
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TAboutBox> splash_;
};

}  // namespace

TEST_F(SplashTest, AnyButtonOnTheHotAreaOpensTheWebLink) {
  EXPECT_EQ(splash_->ClientWidth(), 600);
  EXPECT_EQ(splash_->ClientHeight(), 450);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    // Cleared for each button, so that a size of 1 counts this press alone and not the ones before
    // it.
    seam.shellActions.clear();
    PressAt(54 + 140, 240 + 20, button);
    ASSERT_EQ(seam.shellActions.size(), 1u) << button;
    EXPECT_EQ(seam.shellActions[0].kind, ShellAction::Kind::OpenAddress);
    EXPECT_EQ(seam.shellActions[0].address, std::string(kWebAddress));
  }
}

TEST_F(SplashTest, APressBesideTheHotAreaDoesNothing) {
  // x 53 and y 239 are one pixel before the origin 54, 240 that the test above presses from; 335
  // and 281 try the far sides, and the last point is well away from the area.
  for (QPoint p : {QPoint(53, 250), QPoint(335, 250), QPoint(100, 239), QPoint(100, 281),
                   QPoint(500, 400)}) {
    PressAt(p.x(), p.y(), Qt::LeftButton);
    EXPECT_TRUE(seam.shellActions.empty()) << p.x() << "," << p.y();
  }
}

TEST_F(SplashTest, TimerFiresOnceAndSwitchesItselfOff) {
  EXPECT_EQ(splash_->Timer1->Interval(), 2000);
  EXPECT_TRUE(splash_->Timer1->Enabled());
  // Shortened only after the design's 2000 ms has been checked, to keep the test quick.
  splash_->Timer1->SetInterval(10);
  Application::WaitWhile([&] { return splash_->Timer1->Enabled(); });
  EXPECT_FALSE(splash_->Timer1->Enabled());
}

// The whole entry on a fresh drive: the splash over a hidden main window for two seconds,
// then the main window, then a close that ends the program.
TEST(ProgramMainTest, SplashThenMainWindowThenExit) {
  TempDrive drive;
  ScriptedSeam seam;
  ScopedSeam scope(seam);
  Application::Initialize();
  SetDecimalSeparator('.');
  ResetWorkingState();

  bool sawSplash = false;
  // Queued before ProgramMain, which does not return until the program ends. 300 ms falls well
  // inside the splash's 2000 ms. If the assertion fails, the lambda returns early and sawSplash
  // stays false.
  QTimer::singleShot(300, [&] {
    ASSERT_TRUE(Form1 && AboutBox && Form6 && Form8);
    sawSplash = AboutBox->Visible() && !Form1->Visible() && !Form6->Visible() &&
                !Form8->Visible() && Helpbox == nullptr;
    // The main window's frame timer has fired once and switched itself off meanwhile.
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_TRUE(AboutBox->Timer1->Enabled());
  });
  bool sawMain = false;
  // A named std::function, so that the lambda can queue itself again. It is captured by reference
  // and therefore has to outlive ProgramMain, which as a local of the test it does.
  std::function<void()> poll = [&] {
    if (Form1 && Form1->Visible()) {
      sawMain = !AboutBox->Visible() && !AboutBox->Timer1->Enabled() && Helpbox &&
                !Helpbox->Visible() && Application::MainForm() == Form1;
      // sawMain has to be worked out before this call, while the windows it asks about still
      // exist.
      Form1->Close();
      return;
    }
    QTimer::singleShot(50, poll);
  };
  QTimer::singleShot(50, poll);

  ProgramMain();

  EXPECT_TRUE(sawSplash);
  EXPECT_TRUE(sawMain);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(AboutBox, nullptr);
  EXPECT_EQ(Helpbox, nullptr);
  EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\vrex_kx\\dev3d.cfg")),
            "0 0 0  4.00000000000000E+0000  6.00000000000000E+0000  "
            "0.00000000000000E+0000 7 0 0 0  2.00000000000000E+0000\r\n");
  EXPECT_TRUE(seam.messages.empty());
}

namespace {

// Every file under a folder with its bytes and its time of change.
std::map<std::string, std::string> TreeOf(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    struct stat st {};
    ::stat(entry.path().c_str(), &st);
    std::string& item = tree[entry.path().string()];
    item = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":";
    if (entry.is_regular_file()) item += TempDrive::ReadAll(entry.path().string());
  }
  return tree;
}

}  // namespace

// A second program on a drive C: that a running one holds says so and ends before it reads
// or writes anything there; when the first one dies, even by a crash, the drive is free.
TEST(ProgramMainTest, ASecondProgramOnTheSameDriveSaysSoAndTouchesNothing) {
  TempDrive drive;
  TempDrive::WriteAll(drive.Host("c:\\vrex_kx\\dev3d.cfg"), "0 0 3 4 6 0 9 0 0 1 5\r\n");
  TempDrive::WriteAll(drive.Host("c:\\vrex_kx\\x1.bmp"), "the first program's view");
  TempDrive::WriteAll(drive.Host("c:\\vrex_kx\\v1.bmp"), "the first program's resampled view");
  TempDrive::WriteAll(drive.Host("c:\\sphoto\\x1.bmp"), "the first program's exchange view");

  // The first program, in a child: it takes the drive and holds it until told to end.
  int ready[2], hold[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::close(ready[0]);
    ::close(hold[1]);
    char ok = 1;
    try {
      LockDriveC();
    } catch (...) {
      ok = 0;
    }
    (void)!::write(ready[1], &ok, 1);
    char byte;
    (void)!::read(hold[0], &byte, 1);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(hold[0]);
  char locked = 0;
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  ASSERT_EQ(locked, 1);
  const auto before = TreeOf(drive.Root());

  ScriptedSeam seam;
  ScopedSeam scope(seam);
  Application::Initialize();
  ResetWorkingState();
  EXPECT_EQ(ProgramMain(), 1);
  EXPECT_EQ(seam.messages,
            std::vector<std::string>{"Parallor is already running on drive C: (" + drive.Root() +
                                     "); set PARALLOR_DRIVE_C to another folder to run a second one"});
  EXPECT_EQ(Form1, nullptr) << "no window was made";
  EXPECT_EQ(TreeOf(drive.Root()), before);

  // The first program crashes: its lock goes with it.
  ::kill(first, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  ::close(ready[0]);
  ::close(hold[1]);
  EXPECT_NO_THROW(LockDriveC());
}
