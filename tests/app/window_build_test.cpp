// Building a window of the program runs none of its handlers: a handler that ran while its
// form resource built the window would meet controls not yet made or not yet set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "mainwindow/form1.h"
#include "mainwindow/form8.h"
#include "mainwindow/helpbox.h"
#include "mainwindow/working_state.h"
#include "output/form4.h"
#include "pitchtest/form6.h"
#include "platform/forms/application.h"
#include "platform/forms/test_seam.h"
#include "platform/rtl/conversions.h"
#include "testing/temp_drive.h"

namespace {

struct WindowKind {
  const char* name;
  std::function<std::unique_ptr<Form>()> make;
};

std::string Joined(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& n : names) all += n + " ";
  return all;
}

class WindowBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Initialize();
    SetDecimalSeparator('.');
    ResetWorkingState();
  }
  void TearDown() override { ResetWorkingState(); }

  TempDrive drive;
  ScriptedSeam seam;
  ScopedSeam scope{seam};
};

TEST_F(WindowBuildTest, BuildingAWindowRunsNoHandler) {
  const WindowKind kinds[] = {
      {"main window", [] { return std::make_unique<TForm1>(nullptr); }},
      {"pitch test", [] { return std::make_unique<TForm6>(nullptr); }},
      {"splash", [] { return std::make_unique<TAboutBox>(nullptr); }},
      {"help", [] { return std::make_unique<THelpbox>(nullptr); }},
      {"picture", [] { return std::make_unique<TForm8>(nullptr); }},
      {"page preview", [] { return std::make_unique<TForm4>(nullptr); }},
  };
  for (const WindowKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    seam.handlerRuns.clear();
    std::unique_ptr<Form> window = kind.make();
    EXPECT_TRUE(seam.handlerRuns.empty()) << Joined(seam.handlerRuns);
    EXPECT_FALSE(window->Loading());
  }
}

// The seam hears the handlers once the window is built: the main window's start-up runs
// as its creation handler and sets its controls, whose handlers then run.
TEST_F(WindowBuildTest, TheStartUpRunsAfterTheBuild) {
  TForm1 window(nullptr);
  ASSERT_TRUE(seam.handlerRuns.empty()) << Joined(seam.handlerRuns);
  window.DoCreate();
  ASSERT_FALSE(seam.handlerRuns.empty());
  EXPECT_EQ(seam.handlerRuns.front(), "Form1");
}

}  // namespace
