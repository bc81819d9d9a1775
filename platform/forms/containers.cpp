/*
 * Frames group boxes, panels and scroll boxes and works out the room left inside the frame. For
 * group boxes and panels AlignRect gives that room, with right and bottom as coordinates rather
 * than sizes. Panel setters that can change the frame's thickness store the value, then repaint
 * and realign, while caption and text alignment need only a repaint. The scroll box leaves the
 * drawing to its ScrollFrame.
 */
#include "platform/forms/containers.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <algorithm>

#include "platform/forms/bridge_widgets.h"
#include "platform/forms/qt_convert.h"

// ---------------------------------------------------------------------------------------
// GroupBox, Panel

GroupBox::GroupBox(WinControl* parent, std::string caption)
    : WinControl(parent, parent, new QGroupBox, nullptr) {
  group_ = static_cast<QGroupBox*>(Widget());
  SetCaption(std::move(caption));
  SetBounds(0, 0, 185, 105);
}

void GroupBox::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  group_->setTitle(ToQ(caption_));
}

Rect GroupBox::AlignRect() const {
  const int32_t top = QFontMetrics(group_->font()).height();
  // A 185 by 105 box with a font 16 pixels high gives 2, 16, 183, 103. The max calls keep a very
  // small box from giving a rectangle whose right or bottom edge precedes its left or top.
  return Rect{2, top, std::max(2, Width() - 2), std::max(top, Height() - 2)};
}

Panel::Panel(WinControl* parent, std::string caption)
    : WinControl(parent, parent, new PaintedWidget, nullptr) {
  static_cast<PaintedWidget*>(Widget())->paint = [this](QPainter& p) { Paint(p); };
  SetColor(clBtnFace);
  SetCaption(std::move(caption));
  SetBounds(0, 0, 185, 41);
}

void Panel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

void Panel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void Panel::SetBevelOuter(TBevelCut bevel) {
  bevelOuter_ = bevel;
  Invalidate();
  Realign();
}

void Panel::SetBevelInner(TBevelCut bevel) {
  bevelInner_ = bevel;
  Invalidate();
  Realign();
}

void Panel::SetBevelWidth(int32_t width) {
  // A width below 1 becomes 1; a bevel is turned off with bvNone, not with a width of 0.
  bevelWidth_ = std::max(1, width);
  Invalidate();
  Realign();
}

void Panel::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  Invalidate();
  Realign();
}

// Must agree with the amounts by which Paint shrinks its rectangle. A border and two bevels of
// width 2 give 1 + 2 + 2 = 5.
int32_t Panel::Inset() const {
  int32_t inset = borderStyle_ == TBorderStyle::bsNone ? 0 : 1;
  if (bevelOuter_ != TBevelCut::bvNone) inset += bevelWidth_;
  if (bevelInner_ != TBevelCut::bvNone) inset += bevelWidth_;
  return inset;
}

Rect Panel::AlignRect() const {
  const int32_t i = Inset();
  return Rect{i, i, std::max(i, Width() - i), std::max(i, Height() - i)};
}

void Panel::Paint(QPainter& p) {
  QRect r(0, 0, Width(), Height());
  if (borderStyle_ != TBorderStyle::bsNone) {
    p.setPen(QColor(100, 100, 100));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  // Works on r by reference: each pass draws one ring and moves r in by a pixel, so the inner
  // bevel starts where the outer one ended and the caption gets what remains.
  auto bevel = [&](TBevelCut cut) {
    if (cut == TBevelCut::bvNone) return;
    const QColor light(255, 255, 255), dark(160, 160, 160);
    for (int32_t i = 0; i < bevelWidth_; ++i) {
      p.setPen(cut == TBevelCut::bvRaised ? light : dark);
      p.drawLine(r.left(), r.top(), r.right(), r.top());
      p.drawLine(r.left(), r.top(), r.left(), r.bottom());
      p.setPen(cut == TBevelCut::bvRaised ? dark : light);
      p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
      p.drawLine(r.right(), r.top(), r.right(), r.bottom());
      r.adjust(1, 1, -1, -1);
    }
  };
  bevel(bevelOuter_);
  bevel(bevelInner_);
  if (!caption_.empty()) {
    p.setFont(Widget()->font());
    p.setPen(ToQColor(Font().color));
    p.drawText(r, static_cast<int>(ToQAlignment(alignment_)), ToQ(caption_));
  }
}

// ---------------------------------------------------------------------------------------
// ScrollBox

ScrollBox::ScrollBox(WinControl* parent)
    : ScrollingWinControl(parent, parent, new ScrollFrame(false)) {
  Frame()->setFrameStyle(FrameSize());
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
  SetAutoScroll(true);
}

void ScrollBox::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  ShowFrame();
}

void ScrollBox::SetBevelKind(TBevelKind kind) {
  bevelKind_ = kind;
  ShowFrame();
}

void ScrollBox::ShowFrame() {
  Frame()->setFrameStyle(FrameSize());
  // The frame's thickness affects the room for the contents, so the bars are updated after the
  // style is set.
  UpdateScrollBars();
}

int32_t ScrollBox::FrameSize() const {
  // The sum serves both as a thickness in pixels and as ScrollFrame's style number: a border with
  // a bevel kind gives 2 + 1 = 3, the sunken edge in a line. Changing either meaning breaks the
  // other.
  return (borderStyle_ == TBorderStyle::bsNone ? 0 : 2) + (bevelKind_ == TBevelKind::bkNone ? 0 : 1);
}
