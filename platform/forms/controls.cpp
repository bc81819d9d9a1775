/*
 * Keeps a control's place, flags, font and colour in its own fields and pushes them onto a Qt
 * widget, turns that widget's mouse events into handler calls, and lays out and scrolls child
 * controls. A change of bounds or visibility goes to the widget first and then to the parent's
 * ChildChanged, which realigns the siblings and, in a scrolling container, recomputes the ranges.
 * Layout and scrolling move children through PlaceFromParent, which does not report back. Handlers
 * run under a Running record on the stack that the destructor marks, so code after a handler can
 * tell whether the control still exists.
 */
#include "platform/forms/controls.h"

#include <QApplication>

#include <QMouseEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/forms/bridge_widgets.h"
#include "platform/forms/exception_boundary.h"
#include "platform/forms/qt_convert.h"
#include "platform/forms/test_seam.h"

namespace {

// Other buttons (back, forward) give false and leave `out` untouched; DispatchMouse then runs no
// handler for them.
bool MouseButtonOf(Qt::MouseButton b, TMouseButton& out) {
  switch (b) {
    case Qt::LeftButton: out = TMouseButton::mbLeft; return true;
    case Qt::RightButton: out = TMouseButton::mbRight; return true;
    case Qt::MiddleButton: out = TMouseButton::mbMiddle; return true;
    default: return false;
  }
}

// Qt's buttons() are those held after the event, so a left press carries ssLeft and the left
// release does not.
TShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  TShiftState s = 0;
  if (mods & Qt::ShiftModifier) s |= ssShift;
  if (mods & Qt::AltModifier) s |= ssAlt;
  if (mods & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

}  // namespace

// Watches the widgets of one control and carries their events to it.
class ControlBridge : public QObject {
 public:
  explicit ControlBridge(Control* control) : control_(control) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    return control_->FilterEvent(watched, event);
  }

 private:
  // Not owned. The control deletes this bridge in its own destructor, so the pointer does not
  // outlive its target.
  Control* control_;
};

// ---------------------------------------------------------------------------------------
// Control

Control::Control(Component* owner, WinControl* parent, QWidget* widget, Kind kind)
    : Component(owner),
      parent_(parent),
      widget_(widget),
      bridge_(new ControlBridge(this)),
      kind_(kind),
      visible_(parent != nullptr) {
  // Otherwise a mouse event the widget ignores would climb to the parent's widget and run the
  // parent's handlers as well.
  widget_->setAttribute(Qt::WA_NoMousePropagation);
  // Without tracking Qt reports moves only while a button is held, and OnMouseMove would miss the
  // rest.
  widget_->setMouseTracking(true);
  if (kind_ == Kind::Graphic) widget_->setFocusPolicy(Qt::NoFocus);
  widget_->installEventFilter(bridge_);
  if (parent_) {
    widget_->setParent(parent_->ClientWidget());
    // After setParent, because StackChild uses stackUnder, which works only between widgets of one
    // parent.
    parent_->AddChild(this);
    widget_->setGeometry(0, 0, 0, 0);
    // setParent hides the widget, so it is shown again to agree with visible_.
    widget_->setVisible(true);
  }
}

Control::~Control() {
  const bool inOwnHandler = running_ != nullptr;
  // Several records can be open at once: an OnClick from the mouse has one from Run and, outside
  // it, one from DispatchMouse. Each frame must learn of the destruction.
  for (Running* r = running_; r; r = r->outer_) r->destroyed_ = true;
  // Takes the event filter and the signal connections away before the rest of the control goes.
  delete bridge_;
  bridge_ = nullptr;
  if (parent_) parent_->RemoveChild(this);
  if (inOwnHandler) {
    // Out of its parent's widget, so that the parent may go at once, and painting nothing
    // of the control meanwhile.
    if (auto* painted = dynamic_cast<PaintedWidget*>(widget_)) painted->paint = nullptr;
    widget_->hide();
    widget_->setParent(nullptr);
    widget_->deleteLater();
  } else {
    delete widget_;
  }
}

QObject* Control::Bridge() const { return bridge_; }

void Control::WatchWidget(QObject* object) { object->installEventFilter(bridge_); }

// Only the count on the topmost control matters, so one loading scope on a window silences every
// control beneath it.
bool Control::Loading() const {
  const Control* window = this;
  while (window->parent_) window = window->parent_;
  return window->loadCount_ > 0;
}

template <class F, class... Args>
bool Control::Run(const F& handler, Args... args) {
  // True means that the control still exists, not that a handler ran; a loading window and an
  // empty handler give true too.
  if (Loading()) return true;
  // The copy also outlives the control's own member when the handler destroys the control.
  F copy = handler;
  if (!copy) return true;
  if (TestSeam* seam = CurrentTestSeam()) seam->HandlerRunning(*this);
  Running running(this);
  copy(this, args...);
  return !running.Destroyed();
}

bool Control::Fire(const NotifyEvent& handler) { return Run(handler); }

void Control::SetLeft(int32_t left) { SetBounds(left, Top(), Width(), Height()); }
void Control::SetTop(int32_t top) { SetBounds(Left(), top, Width(), Height()); }
void Control::SetWidth(int32_t width) { SetBounds(Left(), Top(), width, Height()); }
void Control::SetHeight(int32_t height) { SetBounds(Left(), Top(), Width(), height); }

void Control::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  ChangeBounds(Rect{left, top, left + width, top + height});
}

// bounds_ is set before the calls below, since they read it. The early return for equal bounds
// also ends any chain of changes that has settled.
void Control::ChangeBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  ApplyGeometry();
  Resized();
  if (parent_) parent_->ChildChanged(this);
}

// Resized still runs, so a container moved by its parent lays out its own children in turn.
void Control::PlaceFromParent(const Rect& bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  ApplyGeometry();
  Resized();
}

void Control::ApplyGeometry() {
  // bounds_ may hold a negative size, which reads back as assigned; the widget gets 0 instead.
  widget_->setGeometry(bounds_.left, bounds_.top, std::max(0, bounds_.Width()),
                       std::max(0, bounds_.Height()));
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  widget_->setVisible(visible);
  // An aligned control gives up its strip or takes it back here, as Realign lists only visible
  // children.
  if (parent_) parent_->ChildChanged(this);
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // A press made before the change must not turn into a click when the release arrives after it.
  clickPending_ = false;
  ApplyEnabled();
}

void Control::ApplyEnabled() {
  // A control disabled while it has the focus leaves the focus with its window, as the
  // desktop does, not with the next control: a key typed next would otherwise land in a box
  // the user never chose (opening a picture disables the size boxes, and the next box is a
  // preset's name).
  QWidget* focused = QApplication::focusWidget();
  // Tested before setEnabled, because Qt passes the focus on by itself once the focused widget is
  // disabled. The ancestor test covers inner widgets of the control.
  if (!enabled_ && focused && (focused == widget_ || widget_->isAncestorOf(focused)))
    widget_->window()->setFocus(Qt::OtherFocusReason);
  widget_->setEnabled(enabled_);
  // A widget that is merely disabled still catches the mouse in Qt; the attribute hands the event
  // to what lies beneath.
  if (kind_ == Kind::Graphic) widget_->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled_);
}

void Control::SetHint(std::string hint) {
  hint_ = std::move(hint);
  widget_->setToolTip(ToQ(hint_));
}

void Control::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  ApplyCursor();
}

void Control::ApplyCursor() {
  // A Qt widget without a cursor of its own shows its parent's.
  if (cursor_ == TCursor::crDefault)
    widget_->unsetCursor();
  else
    widget_->setCursor(ToQCursor(cursor_));
}

void Control::SetColor(TColor color) {
  color_ = color;
  ApplyColor();
}

void Control::ApplyColor() {
  if (color_ == clNone) {
    // Only the fill is switched off; the palette keeps the colour set before.
    widget_->setAutoFillBackground(false);
    return;
  }
  QPalette p = widget_->palette();
  p.setColor(QPalette::Window, ToQColor(color_));
  // The automatic fill paints with the widget's background role, which is not Window for every
  // kind of widget.
  p.setColor(widget_->backgroundRole(), ToQColor(color_));
  widget_->setPalette(p);
  widget_->setAutoFillBackground(true);
}

// Looked up on each call, so a control without its own font follows later changes of its parent's.
// The walk ends at the default ControlFont, 11 pixels high.
ControlFont Control::Font() const {
  if (ownFont_) return font_;
  if (parent_) return parent_->Font();
  return ControlFont{};
}

void Control::SetFont(const ControlFont& font) {
  font_ = font;
  ownFont_ = true;
  ApplyFont();
}

// Starts from the font in effect, so an inherited name and style are kept, but from here on the
// control has its own font and no longer follows its parent. 9 points become 12 pixels.
void Control::SetFontSize(int32_t points) {
  ControlFont f = Font();
  f.SetSize(points);
  SetFont(f);
}

void Control::SetFontHeight(int32_t pixels) {
  ControlFont f = Font();
  f.height = pixels;
  SetFont(f);
}

void Control::SetFontColor(TColor color) {
  ControlFont f = Font();
  f.color = color;
  SetFont(f);
}

void Control::ApplyFont() {
  widget_->setFont(ToQFont(font_));
  QPalette p = widget_->palette();
  const QColor c = ToQColor(font_.color);
  // Widgets draw text with different roles: labels with WindowText, edits with Text, buttons with
  // ButtonText.
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  widget_->setPalette(p);
}

// Going back to alNone leaves the control where it last lay, while its aligned siblings are laid
// out without it.
void Control::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->ChildChanged(this);
}

void Control::BringToFront() {
  if (!parent_) {
    widget_->raise();
    return;
  }
  widget_->raise();
  // raise() put the widget above the windowed siblings too; StackChild drops it beneath the lowest
  // of them, which is still above the other graphic ones.
  if (kind_ == Kind::Graphic) parent_->StackChild(this);
}

void Control::SendToBack() {
  widget_->lower();
  if (!parent_ || kind_ == Kind::Graphic) return;
  // Windowed controls stay above the graphic ones: lift the other windowed siblings back
  // over the graphic ones, keeping their order, then this one beneath them.
  std::vector<QWidget*> windowed;
  // Qt moves a widget within its parent's child list when it is raised or lowered, so this list
  // runs from bottom to top. Controls() is in creation order and would lose the stacking.
  for (QObject* o : parent_->ClientWidget()->children()) {
    for (Control* c : parent_->Controls())
      if (c != this && c->widget_ == o && c->kind_ == Kind::Windowed) windowed.push_back(c->widget_);
  }
  for (Control* c : parent_->Controls())
    if (c->kind_ == Kind::Graphic) c->widget_->lower();
  // Raised from the lowest to the highest, each lands on top of the one before, so their order
  // stays.
  for (QWidget* w : windowed) w->raise();
  // With no other windowed sibling nothing is left to do: the graphic ones were lowered after this
  // widget and already lie beneath it.
  if (!windowed.empty()) widget_->stackUnder(windowed.front());
}

void Control::Invalidate() { widget_->update(); }
void Control::Repaint() { widget_->repaint(); }

void Control::SetFocus() {
  if (kind_ == Kind::Windowed) widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::Focused() const { return widget_->hasFocus(); }

bool Control::WidgetEvent(QObject*, QEvent*) { return false; }

bool Control::FilterEvent(QObject* watched, QEvent* event) {
  if (WidgetEvent(watched, event)) return true;
  // Inner parts added with WatchWidget get WidgetEvent only. Their mouse positions are relative to
  // themselves and would be misread as the control's.
  if (watched != widget_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return DispatchMouse(event);
    default: return false;
  }
}

// The handlers run last, and everything asked of the control is asked before them: a
// handler may destroy the control.
bool Control::DispatchMouse(QEvent* event) {
  if (!enabled_) return false;
  auto* me = static_cast<QMouseEvent*>(event);
  // Rounded down, not cut: -0.5 must become -1, outside the control, where a plain cast would give
  // 0, inside it.
  const int32_t x = static_cast<int32_t>(std::floor(me->position().x()));
  const int32_t y = static_cast<int32_t>(std::floor(me->position().y()));
  const TShiftState shift = ShiftOf(me->modifiers(), me->buttons());
  const bool consume = ConsumesMouse();
  const bool takesDoubleClicks = TakesDoubleClicks();
  const bool clicksFromMouse = ClicksFromMouse();
  // Qt keeps sending events to the pressed widget while the button is held, so a release can lie
  // outside. With a client width of 100, x from 0 to 99 is inside and 120 gives no click.
  const bool inside = x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight();
  // Outermost record for this event. It makes a destroying handler defer the widget's deletion and
  // stays readable after the control is gone.
  Running running(this);
  Guard([&] {
    TMouseButton button{};
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
        // A left double-click runs OnMouseDown, OnClick, OnMouseUp, then OnDblClick, OnMouseDown
        // with ssDouble, and OnMouseUp. Clearing clickPending_ keeps the last release from
        // clicking again. Controls that take no double-clicks fall through, so their second press
        // can click once more.
        if (takesDoubleClicks) {
          if (!MouseButtonOf(me->button(), button)) return;
          clickPending_ = false;
          if (button == TMouseButton::mbLeft && !Fire(OnDblClick)) return;
          // A double-click handler that disabled or hid its control (the crop by
          // double-click does) leaves it no press: a disabled control takes no mouse input,
          // and the release that would end what the press began never reaches it.
          if (!enabled_ || !Visible()) return;
          Run(OnMouseDown, button, shift | ssDouble, x, y);
          return;
        }
        [[fallthrough]];
      case QEvent::MouseButtonPress:
        if (!MouseButtonOf(me->button(), button)) return;
        // Set before the handler runs, so that a handler that disables the control cancels the
        // click through SetEnabled.
        if (button == TMouseButton::mbLeft) clickPending_ = true;
        Run(OnMouseDown, button, shift, x, y);
        return;
      case QEvent::MouseButtonRelease: {
        if (!MouseButtonOf(me->button(), button)) return;
        // Taken and cleared before OnClick, which may destroy the control. Releasing another
        // button leaves a pending left click alone.
        const bool click = button == TMouseButton::mbLeft && clickPending_;
        if (button == TMouseButton::mbLeft) clickPending_ = false;
        // OnClick comes before OnMouseUp, and OnMouseUp is skipped when the click destroyed the
        // control.
        if (click && inside && clicksFromMouse && !Fire(OnClick)) return;
        Run(OnMouseUp, button, shift, x, y);
        return;
      }
      case QEvent::MouseMove: Run(OnMouseMove, shift, x, y); return;
      default: return;
    }
  });
  // A destroyed control's widget has nothing more to do with the event, also when the
  // handler that destroyed it failed afterwards.
  if (consume || running.Destroyed()) {
    event->accept();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// WinControl

WinControl::WinControl(Component* owner, WinControl* parent, QWidget* widget,
                       QWidget* clientWidget, Kind kind)
    : Control(owner, parent, widget, kind), client_(clientWidget ? clientWidget : widget) {}

// The children must go while children_ still exists, because each child's destructor calls
// RemoveChild on this object.
WinControl::~WinControl() { DestroyComponents(); }

// Called from the child's Control constructor, when its derived part does not exist yet; only base
// fields may be used. No layout is needed, as a new child is unaligned.
void WinControl::AddChild(Control* child) {
  children_.push_back(child);
  StackChild(child);
}

void WinControl::RemoveChild(Control* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// A graphic child goes just beneath the lowest windowed sibling, so that windowed
// controls always cover pictures, shapes and labels.
void WinControl::StackChild(Control* child) {
  if (child->kind_ != Kind::Graphic) return;
  // The list runs from the bottom up, so the first match is the lowest windowed sibling. Without a
  // match the child stays where it is.
  for (QObject* o : client_->children()) {
    for (Control* c : children_) {
      if (c != child && c->widget_ == o && c->kind_ == Kind::Windowed) {
        child->widget_->stackUnder(c->widget_);
        return;
      }
    }
  }
}

Rect WinControl::AlignRect() const { return Rect{0, 0, ClientWidth(), ClientHeight()}; }

void WinControl::ChildChanged(Control* child) {
  if (aligning_) return;
  if (child->align_ != TAlign::alNone) Realign();
  else {
    // This child may have been aligned until SetAlign just released it, so aligned siblings still
    // need a new layout.
    for (Control* c : children_)
      if (c->align_ != TAlign::alNone) {
        Realign();
        break;
      }
  }
}

// A changed size changes the area that aligned children share.
void WinControl::Resized() { Realign(); }

void WinControl::Realign() {
  if (aligning_) return;
  bool any = false;
  for (Control* c : children_)
    if (c->align_ != TAlign::alNone) any = true;
  if (!any) return;
  // Placing a child runs its Resized; should that change a child's bounds again, ChildChanged and
  // Realign return at once instead of nesting.
  aligning_ = true;
  // Each group cuts its strips from what is left of r. In an area of 200 by 100, a top child 20
  // high and a bottom child 10 high take the full width, a left child 50 wide gets y from 20 to
  // 90, and a client child gets x from 50 to 200 and the same y.
  Rect r = AlignRect();
  auto group = [&](TAlign a) {
    std::vector<Control*> list;
    for (Control* c : children_)
      if (c->align_ == a && c->visible_) list.push_back(c);
    return list;
  };
  // r itself is not clamped and may turn inside out when room runs out: in an area 30 wide, a left
  // child of 50 leaves r from 50 to 30, and a client child then gets width 0 at 50.
  auto clampRect = [](Rect b) {
    if (b.right < b.left) b.right = b.left;
    if (b.bottom < b.top) b.bottom = b.top;
    return b;
  };
  auto tops = group(TAlign::alTop);
  std::stable_sort(tops.begin(), tops.end(),
                   [](Control* a, Control* b) { return a->Top() < b->Top(); });
  for (Control* c : tops) {
    const int32_t h = c->Height();
    c->PlaceFromParent(clampRect(Rect{r.left, r.top, r.right, r.top + h}));
    r.top += h;
  }
  auto bottoms = group(TAlign::alBottom);
  // The child with the lowest edge goes first and lies outermost; later ones stack inwards above
  // it. The right group does the same from the right edge.
  std::stable_sort(bottoms.begin(), bottoms.end(),
                   [](Control* a, Control* b) { return a->BoundsRect().bottom > b->BoundsRect().bottom; });
  for (Control* c : bottoms) {
    const int32_t h = c->Height();
    c->PlaceFromParent(clampRect(Rect{r.left, r.bottom - h, r.right, r.bottom}));
    r.bottom -= h;
  }
  auto lefts = group(TAlign::alLeft);
  std::stable_sort(lefts.begin(), lefts.end(),
                   [](Control* a, Control* b) { return a->Left() < b->Left(); });
  for (Control* c : lefts) {
    const int32_t w = c->Width();
    c->PlaceFromParent(clampRect(Rect{r.left, r.top, r.left + w, r.bottom}));
    r.left += w;
  }
  auto rights = group(TAlign::alRight);
  std::stable_sort(rights.begin(), rights.end(),
                   [](Control* a, Control* b) { return a->BoundsRect().right > b->BoundsRect().right; });
  for (Control* c : rights) {
    const int32_t w = c->Width();
    c->PlaceFromParent(clampRect(Rect{r.right - w, r.top, r.right, r.bottom}));
    r.right -= w;
  }
  // Every client child gets the same remaining rectangle, so several of them lie on top of one
  // another.
  for (Control* c : group(TAlign::alClient)) c->PlaceFromParent(clampRect(r));
  aligning_ = false;
}

// ---------------------------------------------------------------------------------------
// Scrolling containers

void ControlScrollBar::SetRange(int32_t range) {
  range_ = std::max(0, range);
  // With automatic scrolling on, this recomputes the range from the children and replaces the
  // value just assigned.
  owner_->UpdateScrollBars();
}

void ControlScrollBar::SetPosition(int32_t position) { owner_->ScrollTo(horizontal_, position); }

void ControlScrollBar::SetTracking(bool tracking) {
  tracking_ = tracking;
  // Without tracking, Qt reports a dragged slider's value only when it is let go.
  owner_->frame_->bar(horizontal_)->setTracking(tracking);
}

static QWidget* ViewportOf(ScrollFrame* frame) { return frame->viewport(); }

ScrollingWinControl::ScrollingWinControl(Component* owner, WinControl* parent, ScrollFrame* frame)
    : WinControl(owner, parent, frame, ViewportOf(frame)), frame_(frame) {
  frame_->setOwner(this);
  for (bool horizontal : {true, false}) {
    QScrollBar* bar = frame_->bar(horizontal);
    QObject::connect(bar, &QScrollBar::valueChanged, Bridge(), [this, horizontal](int value) {
      if (updating_) return;
      Guard([&] { ScrollTo(horizontal, value); });
    });
  }
}

ScrollingWinControl::~ScrollingWinControl() {
  // The children go first, while the frame's callbacks still find this object whole.
  DestroyComponents();
  // The frame widget is deleted later, in ~Control or from the message loop, so it must stop
  // calling this object now.
  frame_->setOwner(nullptr);
  frame_->onResize = nullptr;
}

int32_t ScrollingWinControl::InnerWidth() const { return std::max(0, Width() - 2 * FrameSize()); }
int32_t ScrollingWinControl::InnerHeight() const {
  return std::max(0, Height() - 2 * FrameSize());
}

int32_t ScrollingWinControl::ClientWidth() const {
  // Depends on shown_, which UpdateScrollBars sets: an inner width of 200 beside a vertical bar
  // leaves 183.
  return std::max(0, InnerWidth() - (vert_.shown_ ? kScrollBarSize : 0));
}

int32_t ScrollingWinControl::ClientHeight() const {
  return std::max(0, InnerHeight() - (horz_.shown_ ? kScrollBarSize : 0));
}

Rect ScrollingWinControl::AlignRect() const { return Rect{0, 0, ClientWidth(), ClientHeight()}; }

void ScrollingWinControl::SetAutoScroll(bool autoScroll) {
  autoScroll_ = autoScroll;
  if (!autoScroll_) {
    // With both ranges 0 the furthest position is 0 too, so UpdateScrollBars scrolls the children
    // back to their unscrolled places.
    horz_.range_ = 0;
    vert_.range_ = 0;
  }
  UpdateScrollBars();
}

void ScrollingWinControl::ChildChanged(Control* child) {
  WinControl::ChildChanged(child);
  UpdateScrollBars();
}

// Realign is not called here because UpdateScrollBars ends with it, once the bars have settled the
// client size.
void ScrollingWinControl::Resized() { UpdateScrollBars(); }

int32_t ScrollingWinControl::MaxPosition(bool horizontal) const {
  const ControlScrollBar& bar = horizontal ? horz_ : vert_;
  // The furthest position shows the end of the content at the client's edge: range 500 in a client
  // of 183 gives 317. Content that fits gives 0.
  return std::max(0, bar.range_ - (horizontal ? ClientWidth() : ClientHeight()));
}

void ScrollingWinControl::UpdateScrollBars() {
  if (updating_) return;
  updating_ = true;
  if (autoScroll_) {
    int32_t right = 0, bottom = 0;
    for (Control* c : Controls()) {
      // Aligned children take their size from the client area, so counting them would make the
      // range depend on itself.
      if (!c->Visible() || c->Align() != TAlign::alNone) continue;
      // Bounds are relative to the visible area, so the scrolled distance is added back: a right
      // edge at 400 in the content, scrolled by 120, reads 280, and 280 + 120 is 400 again.
      right = std::max(right, c->BoundsRect().right + horz_.position_);
      bottom = std::max(bottom, c->BoundsRect().bottom + vert_.position_);
    }
    horz_.range_ = right;
    vert_.range_ = bottom;
  }
  const int32_t w0 = InnerWidth(), h0 = InnerHeight();
  bool hs = horz_.range_ > w0;
  bool vs = vert_.range_ > h0;
  // One bar takes 17 pixels from the other direction and can make the second necessary. In an
  // inner area of 200 by 200, content of 190 by 300 needs the vertical bar, and 190 no longer fits
  // in the remaining 183.
  if (vs && !hs) hs = horz_.range_ > w0 - kScrollBarSize;
  if (hs && !vs) vs = vert_.range_ > h0 - kScrollBarSize;
  // Stored before ClientWidth and ClientHeight are called below, since both read these flags.
  horz_.shown_ = hs;
  vert_.shown_ = vs;

  const int32_t f = FrameSize();
  const int32_t cw = ClientWidth(), ch = ClientHeight();
  frame_->viewport()->setGeometry(f, f, cw, ch);
  QScrollBar* hbar = frame_->bar(true);
  QScrollBar* vbar = frame_->bar(false);
  hbar->setGeometry(f, f + ch, cw, kScrollBarSize);
  vbar->setGeometry(f + cw, f, kScrollBarSize, ch);
  frame_->corner()->setGeometry(f + cw, f + ch, kScrollBarSize, kScrollBarSize);
  hbar->setVisible(hs);
  vbar->setVisible(vs);
  frame_->corner()->setVisible(hs && vs);

  for (bool horizontal : {true, false}) {
    ControlScrollBar& bar = horizontal ? horz_ : vert_;
    const int32_t maxPos = MaxPosition(horizontal);
    // The content shrank or the client area grew. From position 120 with a new maximum of 80,
    // ScrollTo moves the children 40 pixels back.
    if (bar.position_ > maxPos) {
      updating_ = false;
      ScrollTo(horizontal, maxPos);
      updating_ = true;
    }
    QScrollBar* qbar = frame_->bar(horizontal);
    // position_ is the value that counts and the Qt bar mirrors it; its valueChanged must not come
    // back as if the user had scrolled.
    QSignalBlocker block(qbar);
    qbar->setRange(0, maxPos);
    qbar->setPageStep(std::max(1, horizontal ? cw : ch));
    qbar->setSingleStep(8);
    qbar->setValue(bar.position_);
  }
  updating_ = false;
  // Bars that came or went changed the client size, so the aligned children are placed again last.
  Realign();
}

void ScrollingWinControl::ScrollTo(bool horizontal, int32_t position) {
  ControlScrollBar& bar = horizontal ? horz_ : vert_;
  position = std::clamp(position, 0, MaxPosition(horizontal));
  if (position == bar.position_) return;
  // Content moves against the scroll direction: from position 0 to 30 the delta is -30, which
  // shifts children left or up.
  const int32_t delta = bar.position_ - position;
  bar.position_ = position;
  for (Control* c : Controls()) {
    // Aligned children belong to the visible area and do not scroll with the content.
    if (c->Align() != TAlign::alNone) continue;
    Rect b = c->BoundsRect();
    if (horizontal) {
      b.left += delta;
      b.right += delta;
    } else {
      b.top += delta;
      b.bottom += delta;
    }
    // Not SetBounds: that would call ChildChanged for every child moved, although position plus
    // bounds, and so the range, stays the same.
    c->PlaceFromParent(b);
  }
  QScrollBar* qbar = frame_->bar(horizontal);
  QSignalBlocker block(qbar);
  qbar->setValue(position);
}
