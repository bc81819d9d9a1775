#pragma once
// Window tests: a fresh application state per test with scripted modal answers; input is
// sent the way a user's input arrives (testing/user_input.h).
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/test_seam.h"
#include "testing/user_input.h"

class WindowTest : public ::testing::Test {
 protected:
  // Qt's application first: fixtures of derived tests create windows as members.
  WindowTest() { Application::Initialize(); }
  // A test that ended the program leaves the application terminated: the next test gets a
  // new one. Here, after the derived fixture's windows are gone.
  ~WindowTest() override {
    if (Application::Terminated()) Application::Finalize();
  }
  void SetUp() override { seamScope_ = std::make_unique<ScopedSeam>(seam); }
  void TearDown() override {
    seamScope_.reset();
    Screen::SetCursor(TCursor::crDefault);
    Application::SetMainForm(nullptr);
  }

  // Shows the window and waits until Qt has put it on the (offscreen) screen.
  static void ShowAndWait(Form& form) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->windowHandle()));
  }

  ScriptedSeam seam;

 private:
  std::unique_ptr<ScopedSeam> seamScope_;
};
