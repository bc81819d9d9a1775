#pragma once
// The control base classes of the window layer: Control (a place in pixels in its parent,
// visibility, enabling, hint, cursor, colour, font, alignment and the mouse events),
// WinControl (a control that holds other controls and aligns them) and
// ScrollingWinControl (a container whose client area scrolls: forms and scroll boxes).
//
// Places are pixels in the parent's client area (Left, Top, Width, Height), as a form
// resource gives them. The layer keeps these values itself, so they read back exactly as
// assigned whether the window is shown or not. The event rules are in events.h.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/component.h"
#include "platform/forms/control_types.h"
#include "platform/forms/events.h"
#include "platform/graphics/geometry.h"

class QWidget;
class QEvent;
class QObject;
class ControlBridge;
class ScrollFrame;
class WinControl;

class Control : public Component {
 public:
  // A handler may destroy its own control, or a container of it: the layer then touches
  // nothing of the control, and its widget, which Qt may still be delivering an event to,
  // is hidden and goes once control is back in the message loop.
  ~Control() override;

  WinControl* Parent() const { return parent_; }

  int32_t Left() const { return bounds_.left; }
  int32_t Top() const { return bounds_.top; }
  int32_t Width() const { return bounds_.Width(); }
  int32_t Height() const { return bounds_.Height(); }
  void SetLeft(int32_t left);
  void SetTop(int32_t top);
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  Rect BoundsRect() const { return bounds_; }
  // The inner area that the control's own contents use, from (0, 0).
  virtual int32_t ClientWidth() const { return Width(); }
  virtual int32_t ClientHeight() const { return Height(); }

  // The control's own visibility flag; it shows on the screen when its parents show too.
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // The tool tip shown while the mouse rests on the control; empty: none.
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // The control's own font when one was set, else its parent's.
  ControlFont Font() const;
  void SetFont(const ControlFont& font);
  void SetFontSize(int32_t points);
  void SetFontHeight(int32_t pixels);
  void SetFontColor(TColor color);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  // Order among the siblings: on top of, or beneath, the others of its kind.
  void BringToFront();
  void SendToBack();

  // Paint again at the next chance / at once.
  void Invalidate();
  void Repaint();

  // Keyboard focus (controls that take it).
  void SetFocus();
  bool Focused() const;

  // The Qt widget that shows the control; for tests that send events as a user would.
  QWidget* Widget() const { return widget_; }

  // Whether the window this control lies in is building its controls (FormLoading in
  // form.h): meanwhile the control keeps what is assigned to it and runs no handler.
  bool Loading() const;

  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
  MouseEvent OnMouseDown;
  MouseMoveEvent OnMouseMove;
  MouseEvent OnMouseUp;

 protected:
  // Graphic controls (labels, pictures, shapes, speed buttons) take no focus, lie beneath
  // the windowed controls of the same parent and let the mouse through while disabled.
  enum class Kind { Graphic, Windowed };

  // Takes over `widget` (created by the derived class, without a parent) and places it in
  // the parent's client area. `owner` is the parent for every control but a form.
  Control(Component* owner, WinControl* parent, QWidget* widget, Kind kind);

  Kind ControlKind() const { return kind_; }

  // Runs a handler with this control as sender, unless the window is loading. The function
  // is copied first, so that a handler may replace itself. False when the handler destroyed
  // this control: the caller must then touch nothing of it.
  bool Fire(const NotifyEvent& handler);

  // Whether a second quick left press is a double-click (else it is a new single press).
  virtual bool TakesDoubleClicks() const { return true; }
  // Whether OnClick comes from the mouse rules (else the control raises it itself).
  virtual bool ClicksFromMouse() const { return true; }
  // Whether mouse input stops at this control or also reaches the Qt widget's own handling.
  virtual bool ConsumesMouse() const { return kind_ == Kind::Graphic; }

  // Puts bounds_ on the widget; forms place a top-level window instead.
  virtual void ApplyGeometry();
  virtual void ApplyColor();
  virtual void ApplyFont();
  virtual void ApplyEnabled();
  // After the size or place changed.
  virtual void Resized() {}

  // A widget event seen before the widget handles it and before the mouse rules run the
  // control's handlers; true stops it there. It runs no handler itself.
  virtual bool WidgetEvent(QObject* watched, QEvent* event);
  // Watch the events of another widget of this control (an inner part) as well.
  void WatchWidget(QObject* object);

  // The bridge that carries Qt signals to this control: connections made with it as the
  // context end when the control goes.
  QObject* Bridge() const;

  bool HasOwnFont() const { return ownFont_; }

  // Moves without telling the parent (scrolling and aligning do that, and a window that
  // the user resized).
  void PlaceFromParent(const Rect& bounds);

 private:
  friend class WinControl;
  friend class ScrollingWinControl;
  friend class ControlBridge;
  friend class FormLoading;

  // While it lives, code of this control that runs handlers (a handler run, a mouse
  // event's dispatch) is under way; the destructor marks every one of them, so that the
  // code knows the control is gone, and defers the widget's deletion.
  class Running {
   public:
    explicit Running(Control* control) : control_(control), outer_(control->running_) {
      control->running_ = this;
    }
    ~Running() {
      if (!destroyed_) control_->running_ = outer_;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    bool Destroyed() const { return destroyed_; }

   private:
    friend class Control;
    Control* control_;
    Running* outer_;
    bool destroyed_ = false;
  };

  template <class F, class... Args>
  bool Run(const F& handler, Args... args);
  // Every event of the watched widgets comes in here.
  bool FilterEvent(QObject* watched, QEvent* event);
  bool DispatchMouse(QEvent* event);
  void ApplyCursor();
  void ChangeBounds(const Rect& bounds);

  WinControl* parent_;
  QWidget* widget_;
  ControlBridge* bridge_;
  Kind kind_;
  Rect bounds_{};
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  TCursor cursor_ = TCursor::crDefault;
  TColor color_ = clNone;
  ControlFont font_;
  bool ownFont_ = false;
  TAlign align_ = TAlign::alNone;
  bool clickPending_ = false;
  int32_t loadCount_ = 0;  // on a window: the FormLoading scopes open on it
  Running* running_ = nullptr;
};

// A control that holds controls. Children lie in its client area; aligned children fill
// its edges and the rest in the order top, bottom, left, right, client, each group in the
// order of the children's places (ties by creation order); hidden children take no room.
class WinControl : public Control {
 public:
  ~WinControl() override;

  // The child controls, in creation order.
  const std::vector<Control*>& Controls() const { return children_; }

  // The widget that the children's widgets lie in.
  QWidget* ClientWidget() const { return client_; }

  // Lays out the aligned children again.
  void Realign();

 protected:
  WinControl(Component* owner, WinControl* parent, QWidget* widget, QWidget* clientWidget,
             Kind kind = Kind::Windowed);

  // The area, in client coordinates, that aligned children share.
  virtual Rect AlignRect() const;
  // A child's place, size or visibility changed.
  virtual void ChildChanged(Control* child);

  void Resized() override;

 private:
  friend class Control;
  void AddChild(Control* child);
  void RemoveChild(Control* child);
  void StackChild(Control* child);

  QWidget* client_;
  std::vector<Control*> children_;
  bool aligning_ = false;
};

class ScrollingWinControl;

// One scroll bar of a scrolling container. Range is the extent of the content; Position is
// how far it is scrolled (0 .. Range − client size). Scrolling moves the children, so
// their Left and Top stay relative to the visible area.
class ControlScrollBar {
 public:
  int32_t Range() const { return range_; }
  void SetRange(int32_t range);
  int32_t Position() const { return position_; }
  void SetPosition(int32_t position);
  // Shown, because the range exceeds the client size.
  bool IsScrollBarVisible() const { return shown_; }
  bool Tracking() const { return tracking_; }
  void SetTracking(bool tracking);

 private:
  friend class ScrollingWinControl;
  ControlScrollBar(ScrollingWinControl* owner, bool horizontal)
      : owner_(owner), horizontal_(horizontal) {}
  ScrollingWinControl* owner_;
  bool horizontal_;
  int32_t range_ = 0;
  int32_t position_ = 0;
  bool shown_ = false;
  bool tracking_ = true;
};

class ScrollingWinControl : public WinControl {
 public:
  ~ScrollingWinControl() override;

  // With automatic scrolling the ranges follow the unaligned children; without it they
  // are 0 and nothing scrolls.
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool autoScroll);

  ControlScrollBar& HorzScrollBar() { return horz_; }
  ControlScrollBar& VertScrollBar() { return vert_; }
  const ControlScrollBar& HorzScrollBar() const { return horz_; }
  const ControlScrollBar& VertScrollBar() const { return vert_; }

  int32_t ClientWidth() const override;
  int32_t ClientHeight() const override;

  static constexpr int32_t kScrollBarSize = 17;

 protected:
  // Takes over the frame widget (a ScrollFrame made by the derived class).
  ScrollingWinControl(Component* owner, WinControl* parent, ScrollFrame* frame);

  // Pixels of frame around the client area and scroll bars.
  virtual int32_t FrameSize() const { return 0; }
  // The size of the area inside the frame.
  virtual int32_t InnerWidth() const;
  virtual int32_t InnerHeight() const;

  Rect AlignRect() const override;
  void ChildChanged(Control* child) override;
  void Resized() override;

  void UpdateScrollBars();
  ScrollFrame* Frame() const { return frame_; }

 private:
  friend class ControlScrollBar;
  friend class ScrollFrame;
  void ScrollTo(bool horizontal, int32_t position);
  int32_t MaxPosition(bool horizontal) const;

  ScrollFrame* frame_;
  ControlScrollBar horz_{this, true};
  ControlScrollBar vert_{this, false};
  bool autoScroll_ = false;
  bool updating_ = false;
};
