#pragma once
// Input as a user gives it, for window tests: mouse events go to the window at the place
// of the widget, so that Qt finds the control under the mouse itself, and keys go to the
// window, which hands them to its focused widget. Positions are the widget's own pixels.
// Separate clicks are stamped far enough apart not to make a double-click.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>

#include "platform/forms/buttons.h"
#include "platform/forms/controls.h"
#include "platform/forms/text_boxes.h"

namespace user {

inline QWindow* WindowOf(QWidget* w) { return w->window()->windowHandle(); }
inline QPoint InWindow(QWidget* w, int x, int y) { return w->mapTo(w->window(), QPoint(x, y)); }

// ---- Mouse ----

inline Qt::MouseButton QtButton(TMouseButton b) {
  switch (b) {
    case TMouseButton::mbLeft: return Qt::LeftButton;
    case TMouseButton::mbRight: return Qt::RightButton;
    case TMouseButton::mbMiddle: return Qt::MiddleButton;
  }
  return Qt::LeftButton;
}

inline void Press(QWidget* w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mousePress(WindowOf(w), b, {}, InWindow(w, x, y));
}
inline void Release(QWidget* w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseRelease(WindowOf(w), b, {}, InWindow(w, x, y));
}
inline void Move(QWidget* w, int x, int y) { QTest::mouseMove(WindowOf(w), InWindow(w, x, y)); }
// A press and its release at one place.
inline void Click(QWidget* w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseClick(WindowOf(w), b, {}, InWindow(w, x, y));
}
// In the middle of the widget or control.
inline void Click(QWidget* w) { Click(w, w->width() / 2, w->height() / 2); }
inline void Click(Control* control) { Click(control->Widget()); }
// The buttons as the controls' handlers name them.
inline void Press(QWidget* w, int x, int y, TMouseButton b) { Press(w, x, y, QtButton(b)); }
inline void Release(QWidget* w, int x, int y, TMouseButton b) { Release(w, x, y, QtButton(b)); }
inline void Click(QWidget* w, int x, int y, TMouseButton b) { Click(w, x, y, QtButton(b)); }
inline void DoubleClick(QWidget* w, int x, int y) {
  QTest::mouseDClick(WindowOf(w), Qt::LeftButton, {}, InWindow(w, x, y));
}
// A press at `from`, then `steps` even moves by `by` in all, and the release at the end.
// The moves are reckoned in the window from the press, so the widget may move with the
// mouse, as a dragged marker does.
inline void Drag(QWidget* w, QPoint from, QPoint by, int steps = 1,
                 Qt::MouseButton b = Qt::LeftButton) {
  QWindow* window = WindowOf(w);
  const QPoint start = InWindow(w, from.x(), from.y());
  QTest::mousePress(window, b, {}, start);
  for (int i = 1; i <= steps; ++i)
    QTest::mouseMove(window, start + QPoint(by.x() * i / steps, by.y() * i / steps));
  QTest::mouseRelease(window, b, {}, start + by);
}
// A check box takes a click on its box or caption: this one lands on the box.
inline void Tick(CheckBox* box) {
  QWidget* w = box->Widget();
  Click(w, 6, w->height() / 2);
}

// ---- Keys ----

// Makes the widget's window active and the widget its focus.
inline QWidget* Focus(QWidget* w) {
  w->window()->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
  return w;
}
// To the focused widget of the widget's window: a key after one that moved the focus lands
// where the focus is now.
inline void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  QTest::keyClick(WindowOf(w), key, mods);
}
inline void Type(QWidget* w, const std::string& text) {
  for (char c : text) QTest::keyClick(WindowOf(w), c);
}
// The same, with the focus put on the widget first.
inline void KeyInto(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  Key(Focus(w), key, mods);
}
inline void TypeInto(QWidget* w, const std::string& text) { Type(Focus(w), text); }
// The whole text replaced in one change: select all and paste (an empty text: delete).
inline void Paste(QWidget* w, const std::string& text) {
  KeyInto(w, Qt::Key_A, Qt::ControlModifier);
  if (text.empty()) {
    KeyInto(w, Qt::Key_Delete);
    return;
  }
  QApplication::clipboard()->setText(QString::fromStdString(text));
  KeyInto(w, Qt::Key_V, Qt::ControlModifier);
}
inline void Paste(Control* control, const std::string& text) { Paste(control->Widget(), text); }

// A pick from a combo box's drop-down list, as the list reports it.
inline void Pick(ComboBox* combo, int index) {
  Q_EMIT static_cast<QComboBox*>(combo->Widget())->activated(index);
}

}  // namespace user
