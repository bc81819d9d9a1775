#pragma once
// The Qt side of the controls, for the window layer itself and for its benchmark, which
// times the conversions; the program's own code outside platform/forms never includes it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <string>

#include "platform/forms/controls.h"
#include "platform/graphics/bitmap.h"

inline QString ToQ(const std::string& s) { return QString::fromStdString(s); }
inline std::string FromQ(const QString& s) { return s.toStdString(); }

QColor ToQColor(TColor color);
QFont ToQFont(const ControlFont& font);
// The forms name Windows faces, and their texts are laid out for those faces' widths. Qt is
// told faces of the same widths to take in their place; Application::Initialize does this.
void InsertFaceSubstitutes();
Qt::CursorShape ToQCursor(TCursor cursor);

// The picture of a bitmap for painting. 24-bit and 1-bit pictures share the bitmap's
// memory (valid while the bitmap lives unchanged in size); a transparent colour gives a
// separate picture whose pixels of that colour are fully transparent.
QImage WrapBitmap(const Bitmap& bitmap);
QImage TransparentImage(const Bitmap& bitmap, TColor transparentColor);

// The exception boundary: runs `body`; an exception ends it and the application's message
// box shows its text. Every entry from Qt into handler code goes through here.
void ShowBoundaryException(const std::exception* e) noexcept;
template <class F>
void Guard(F&& body) noexcept {
  try {
    body();
  } catch (const std::exception& e) {
    ShowBoundaryException(&e);
  } catch (...) {
    ShowBoundaryException(nullptr);
  }
}

// Watches the widgets of one control and carries their events to it.
class ControlBridge : public QObject {
 public:
  explicit ControlBridge(Control* control) : control_(control) {}
  bool eventFilter(QObject* watched, QEvent* event) override;
  Control* control() const { return control_; }

 private:
  Control* control_;
};

// A widget that a control paints itself.
class PaintedWidget : public QWidget {
 public:
  PaintedWidget() = default;
  std::function<void(QPainter&)> paint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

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
