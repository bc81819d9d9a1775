#pragma once
// The main window on a fresh temporary drive C: with a fresh working state, driven the way
// a user drives it (testing/user_input.h): clicks and keys go through the window to the
// control under the mouse or with the focus. Modal answers and messages go through a
// scripted seam.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/form1.h"
#include "mainwindow/form1_support.h"
#include "mainwindow/helpbox.h"
#include "mainwindow/working_state.h"
#include "platform/forms/application.h"
#include "platform/forms/test_seam.h"
#include "platform/rtl/conversions.h"
#include "testing/temp_drive.h"
#include "testing/user_input.h"

// Records what the shell was asked to start, with the general settings file as it stood
// at that moment.
class RecordingSeam : public ScriptedSeam {
 public:
  explicit RecordingSeam(const TempDrive& drive) : drive_(drive) {}
  void Shell(const ShellAction& action) override {
    ScriptedSeam::Shell(action);
    settingsAtShell.push_back(TempDrive::ReadAll(drive_.Host("c:\\vrex_kx\\dev3d.cfg")));
  }
  std::vector<std::string> settingsAtShell;

 private:
  const TempDrive& drive_;
};

// The columns as the form is designed, the setup and the layer column both shown. No working
// state has this layout, but in it the picture area has its design size (Image1 409 x 629),
// for which the crop frame's numbers are worked out.
inline void ShowDesignColumns(TForm1& f) { f.Panel2->Show(); }

// The look of the Edit state after a crop, as the picture code leaves it.
inline void EnterEditState(TForm1& f) {
  f.ShowColumns(TForm1::State::Crop);
  f.ShowColumns(TForm1::State::Edit);
  f.Image1->Show();
  f.Image1->SetEnabled(true);
  f.Image2->Show();
  f.Image2->SetEnabled(false);
  f.Edit6->SetEnabled(false);
  f.Edit7->SetEnabled(false);
  f.SetReminderStep(3);
}

// A working picture as the crop leaves it, 200 x 144 framed at 4.5 x 3.25 inches, every
// pixel unlike its neighbours, with a "Front" outline in the middle; shown in Image1 in the
// Edit state.
inline void EditOutlinedPicture(TForm1& f) {
  WorkingState& w = Work();
  Bitmap picture(200, 144);
  for (int32_t y = 0; y < 144; ++y)
    for (int32_t x = 0; x < 200; ++x)
      picture.SetPixel(x, y, RGBColor(uint8_t(x), uint8_t(y), uint8_t(x * 7 + y * 3)));
  w.WorkPicture = picture;
  w.PictureWidth = 200;
  w.PictureHeight = 144;
  w.FrameWidth = 200;
  w.FrameHeight = 144;
  w.FrameWidthInch = Fixed4::FromRaw(45000);
  w.FrameHeightInch = Fixed4::FromRaw(32500);
  w.LayerPaths[0].push_back({{70, 40}, {130, 40}, {130, 110}, {70, 110}});
  f.Image1->SetPicture(picture);
  EnterEditState(f);
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Initialize();
    SetDecimalSeparator('.');
    ResetWorkingState();
  }

  void TearDown() override {
    Stop();
    // A close that ended the message loop leaves the application terminated; the next
    // test gets a new one.
    if (Application::Terminated()) Application::Finalize();
    SetDecimalSeparator('.');
  }

  // Creates the main window, which runs its start-up, and shows it.
  TForm1& Start() {
    form_ = std::make_unique<TForm1>(nullptr);
    Application::SetMainForm(form_.get());
    form_->DoCreate();
    form_->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()->windowHandle()));
    return *form_;
  }

  // The window and its state go, the files on the drive stay: the next Start() is the
  // program's next run.
  void Stop() {
    if (Helpbox) {
      delete Helpbox;
      Helpbox = nullptr;
    }
    if (form_) {
      Application::SetMainForm(nullptr);
      form_.reset();
    }
    ResetWorkingState();
  }

  void MakeHelpbox() { Helpbox = new THelpbox(nullptr); }

  TForm1& Form() { return *form_; }

  std::string File(const std::string& name) const {
    return TempDrive::ReadAll(drive.Host("c:\\vrex_kx\\" + name));
  }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    TempDrive::WriteAll(drive.Host("c:\\vrex_kx\\" + name), bytes);
  }

  TempDrive drive;
  RecordingSeam seam{drive};

 private:
  ScopedSeam seamScope_{seam};
  std::unique_ptr<TForm1> form_;
};
