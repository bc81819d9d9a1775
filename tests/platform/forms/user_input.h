#pragma once
// Window tests: a fresh application state per test with scripted modal answers, and input
// sent the way a user's input arrives, through the window, so that Qt finds the control
// under the mouse and the focused control for keys itself.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/test_seam.h"

class WindowTest : public ::testing::Test {
 protected:
  // Qt's application first: fixtures of derived tests create windows as members.
  WindowTest() { Application::Initialize(); }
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

namespace user {

inline QWindow* WindowOf(QWidget* w) { return w->window()->windowHandle(); }
inline QPoint InWindow(QWidget* w, int x, int y) { return w->mapTo(w->window(), QPoint(x, y)); }

inline Qt::MouseButton QtButton(TMouseButton b) {
  switch (b) {
    case TMouseButton::mbLeft: return Qt::LeftButton;
    case TMouseButton::mbRight: return Qt::RightButton;
    case TMouseButton::mbMiddle: return Qt::MiddleButton;
  }
  return Qt::LeftButton;
}

// Positions are the widget's pixels; the events go to the window at that place. Separate
// clicks are stamped far enough apart not to make a double-click.
inline void Press(QWidget* w, int x, int y, TMouseButton b = TMouseButton::mbLeft) {
  QTest::mousePress(WindowOf(w), QtButton(b), {}, InWindow(w, x, y));
}
inline void Release(QWidget* w, int x, int y, TMouseButton b = TMouseButton::mbLeft) {
  QTest::mouseRelease(WindowOf(w), QtButton(b), {}, InWindow(w, x, y));
}
inline void Move(QWidget* w, int x, int y) { QTest::mouseMove(WindowOf(w), InWindow(w, x, y)); }
inline void Click(QWidget* w, int x, int y, TMouseButton b = TMouseButton::mbLeft) {
  QTest::mouseClick(WindowOf(w), QtButton(b), {}, InWindow(w, x, y));
}
inline void Click(QWidget* w) { Click(w, w->width() / 2, w->height() / 2); }
inline void DoubleClick(QWidget* w, int x, int y) {
  QTest::mouseDClick(WindowOf(w), Qt::LeftButton, {}, InWindow(w, x, y));
}

// Keys go to the focused control of the widget's window.
inline void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  QTest::keyClick(WindowOf(w), key, mods);
}
inline void Type(QWidget* w, const std::string& text) {
  for (char c : text) QTest::keyClick(WindowOf(w), c);
}

}  // namespace user
