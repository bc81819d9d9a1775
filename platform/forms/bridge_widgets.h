#pragma once
// The Qt widgets the controls are shown by where Qt has none of their kind: a widget a
// control paints itself, and the frame of a scrolling container.
#include <QScrollBar>
#include <QWidget>
#include <functional>

class QPainter;
class ScrollingWinControl;

// A widget that a control paints itself.
class PaintedWidget : public QWidget {
 public:
  PaintedWidget() = default;
  std::function<void(QPainter&)> paint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The two-pixel bevel of the painted buttons and status panels, raised or sunken, on the
// edges of `r` (right and bottom edges included).
void DrawBevel(QPainter& p, QRect r, bool raised);

// The frame of a scrolling container: a viewport that holds the children and two scroll
// bars that ScrollingWinControl places itself.
class ScrollFrame : public QWidget {
 public:
  explicit ScrollFrame(bool topLevel);
  QWidget* viewport() const { return viewport_; }
  QScrollBar* bar(bool horizontal) const { return horizontal ? hbar_ : vbar_; }
  QWidget* corner() const { return corner_; }
  void setOwner(ScrollingWinControl* owner) { owner_ = owner; }
  ScrollingWinControl* owner() const { return owner_; }
  // The frame's width: 0 none, 1 a single line, 2 a sunken edge, 3 a sunken edge in a
  // line.
  void setFrameStyle(int style) { frameStyle_ = style; update(); }
  int frameStyle() const { return frameStyle_; }
  // Told of every resize of the widget (a top-level window resized by the user).
  std::function<void(int, int)> onResize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  ScrollingWinControl* owner_ = nullptr;
  QWidget* viewport_;
  QScrollBar* hbar_;
  QScrollBar* vbar_;
  QWidget* corner_;
  int frameStyle_ = 0;
};
