/*
 * Draws the edges of self-painted widgets and scroll frames and passes their Qt events on.
 * Painting and resizing go to callbacks that a control fills in; they run inside Guard, and an
 * unset one is skipped. The scroll frame creates its viewport, bars and corner as its children, so
 * they are destroyed with it, but it leaves placing and showing them to its owner.
 */
#include "platform/forms/bridge_widgets.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "platform/forms/exception_boundary.h"

void PaintedWidget::paintEvent(QPaintEvent*) {
  if (!paint) return;
  QPainter painter(this);
  Guard([&] { paint(painter); });
}

void DrawBevel(QPainter& p, QRect r, bool raised) {
  const QColor light(255, 255, 255), dark(105, 105, 105), mid(160, 160, 160);
  p.setPen(raised ? light : dark);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(raised ? dark : light);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  // The second ring lies one pixel inside the first and uses softer shades.
  r.adjust(1, 1, -1, -1);
  p.setPen(raised ? QColor(240, 240, 240) : mid);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(raised ? mid : QColor(240, 240, 240));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

ScrollFrame::ScrollFrame(bool topLevel)
    : viewport_(new QWidget(this)),
      hbar_(new QScrollBar(Qt::Horizontal, this)),
      vbar_(new QScrollBar(Qt::Vertical, this)),
      corner_(new QWidget(this)) {
  (void)topLevel;
  hbar_->hide();
  vbar_->hide();
  corner_->hide();
  corner_->setAutoFillBackground(true);
  // Without a focus policy, a click on a bar leaves the keyboard focus where it was.
  hbar_->setFocusPolicy(Qt::NoFocus);
  vbar_->setFocusPolicy(Qt::NoFocus);
}

void ScrollFrame::paintEvent(QPaintEvent*) {
  if (frameStyle_ == 0) return;
  QPainter p(this);
  int w = width(), h = height();
  // Styles 1 and 3 begin with a single line. Style 3 then moves the origin in by one pixel, so a
  // 100 by 50 frame gets its sunken edge as 98 by 48 inside the line.
  if (frameStyle_ == 1 || frameStyle_ == 3) {
    p.setPen(QColor(frameStyle_ == 1 ? 100 : 200, frameStyle_ == 1 ? 100 : 200, frameStyle_ == 1 ? 100 : 200));
    p.drawRect(0, 0, w - 1, h - 1);
    if (frameStyle_ == 1) return;
    p.translate(1, 1);
    w -= 2;
    h -= 2;
  }
  p.setPen(QColor(160, 160, 160));
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(0, 0, 0, h - 1);
  p.setPen(QColor(255, 255, 255));
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 0, w - 1, h - 1);
  p.setPen(QColor(105, 105, 105));
  p.drawLine(1, 1, w - 2, 1);
  p.drawLine(1, 1, 1, h - 2);
  p.setPen(QColor(227, 227, 227));
  p.drawLine(1, h - 2, w - 2, h - 2);
  p.drawLine(w - 2, 1, w - 2, h - 2);
}

void ScrollFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize) Guard([&] { onResize(event->size().width(), event->size().height()); });
}

void ScrollFrame::wheelEvent(QWheelEvent* event) {
  // The vertical bar has precedence. With neither bar visible the event is ignored, so that Qt
  // offers it to the parent widget.
  QScrollBar* bar = vbar_->isVisible() ? vbar_ : (hbar_->isVisible() ? hbar_ : nullptr);
  if (!bar) {
    event->ignore();
    return;
  }
  QCoreApplication::sendEvent(bar, event);
}
