#include "platform/forms/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include "platform/forms/application.h"
#include "platform/forms/bridge_widgets.h"
#include "platform/forms/exception_boundary.h"
#include "platform/forms/qt_convert.h"

namespace {

constexpr const char* kFormProperty = "parallorForm";

// Reports the close box to its form. The destructor of Form clears the pointer, so a close event
// arriving during teardown does nothing.
class FormWindow : public ScrollFrame {
 public:
  FormWindow() : ScrollFrame(true) {}
  Form* form = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The window decides itself whether it closes; Qt only reports the close box.
    event->ignore();
    if (form) Guard([&] { form->Close(); });
  }
};

}  // namespace

// Destroys a released window once control is back in the loop that released it.
class FormReleaser : public QObject {
 public:
  explicit FormReleaser(Form* form) : form_(form) {}
  ~FormReleaser() override {
    if (form_) {
      // Cleared before the delete, or the form's destructor would call Forget on this object while
      // it is being destroyed.
      form_->releaser_ = nullptr;
      delete form_;
    }
  }
  // The form calls this when it is destroyed before the pending release runs, so that it is not
  // deleted twice.
  void Forget() { form_ = nullptr; }

 private:
  Form* form_;
};

Form::Form(Component* owner) : ScrollingWinControl(owner, nullptr, new FormWindow) {
  auto* window = static_cast<FormWindow*>(Frame());
  window->form = this;
  window->setProperty(kFormProperty, QVariant::fromValue<void*>(this));
  window->onResize = [this](int w, int h) { UserResized(w, h); };
  SetFont(ControlFont{});
  SetColor(clBtnFace);
  ApplyWindowFlags();
}

Form::~Form() {
  if (releaser_) releaser_->Forget();
  if (Application::Initialized() && Application::MainForm() == this) Application::SetMainForm(nullptr);
  auto* window = static_cast<FormWindow*>(Frame());
  // The window lets go of the form before the components are destroyed, so neither a close event
  // nor FromWidget can reach a form half torn down.
  window->form = nullptr;
  window->setProperty(kFormProperty, QVariant());
  DestroyComponents();
}

Form* Form::FromWidget(QWidget* widget) {
  if (!widget) return nullptr;
  QWidget* window = widget->window();
  // Stored from a Form* as void*, so it must be cast back to exactly Form*. A window without the
  // property yields nullptr.
  return static_cast<Form*>(window->property(kFormProperty).value<void*>());
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Widget()->setWindowTitle(ToQ(caption_));
}

int32_t Form::FrameSide() const {
  switch (borderStyle_) {
    case TBorderStyle::bsNone: return 0;
    case TBorderStyle::bsSingle:
    case TBorderStyle::bsDialog: return 3;
    case TBorderStyle::bsSizeable: return 4;
  }
  return 0;
}

int32_t Form::CaptionHeight() const { return borderStyle_ == TBorderStyle::bsNone ? 0 : 22; }

int32_t Form::InnerWidth() const {
  return std::max(0, Width() - 2 * FrameSide() - 2 * borderWidth_);
}

int32_t Form::InnerHeight() const {
  return std::max(0, Height() - 2 * FrameSide() - CaptionHeight() - 2 * borderWidth_);
}

void Form::SetClientWidth(int32_t width) { SetClientSize(width, ClientHeight()); }
void Form::SetClientHeight(int32_t height) { SetClientSize(ClientWidth(), height); }

// The inverse of the inner size calculation, plus room for scroll bars now visible. With a
// sizeable border, no border width and no scroll bars, 320 x 200 becomes 328 x 230 (200 + 8 + 22).
void Form::SetClientSize(int32_t width, int32_t height) {
  const int32_t w = width + 2 * FrameSide() + 2 * borderWidth_ +
                    (VertScrollBar().IsScrollBarVisible() ? kScrollBarSize : 0);
  const int32_t h = height + 2 * FrameSide() + CaptionHeight() + 2 * borderWidth_ +
                    (HorzScrollBar().IsScrollBarVisible() ? kScrollBarSize : 0);
  SetBounds(Left(), Top(), w, h);
}

void Form::SetBorderStyle(TBorderStyle style) {
  // Read before the style changes, since both depend on it. Going from sizeable to dialog, 328 x
  // 230 holds 320 x 200 and so becomes 326 x 228.
  const int32_t cw = InnerWidth(), ch = InnerHeight();
  borderStyle_ = style;
  ApplyWindowFlags();
  // The client area keeps its size; the outer size follows the new frame.
  SetBounds(Left(), Top(), cw + 2 * FrameSide() + 2 * borderWidth_,
            ch + 2 * FrameSide() + CaptionHeight() + 2 * borderWidth_);
  ApplyGeometry();
}

void Form::SetBorderWidth(int32_t width) {
  const int32_t cw = InnerWidth(), ch = InnerHeight();
  borderWidth_ = std::max(0, width);
  SetBounds(Left(), Top(), cw + 2 * FrameSide() + 2 * borderWidth_,
            ch + 2 * FrameSide() + CaptionHeight() + 2 * borderWidth_);
  UpdateScrollBars();
}

void Form::SetPosition(TPosition position) { position_ = position; }

void Form::SetFormStyle(TFormStyle style) {
  formStyle_ = style;
  ApplyWindowFlags();
}

void Form::ApplyWindowFlags() {
  QWidget* w = Widget();
  const bool wasVisible = w->isVisible();
  Qt::WindowFlags flags = Qt::Window;
  if (borderStyle_ == TBorderStyle::bsNone) flags |= Qt::FramelessWindowHint;
  if (borderStyle_ == TBorderStyle::bsDialog) flags |= Qt::Dialog;
  if (formStyle_ == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  w->setWindowFlags(flags);
  ApplyGeometry();
  // Qt hides a widget when its window flags are set, so a visible window has to be shown again.
  if (wasVisible) w->show();
}

void Form::ApplyGeometry() {
  QWidget* w = Widget();
  const int32_t iw = std::max(0, Width() - 2 * FrameSide());
  const int32_t ih = std::max(0, Height() - 2 * FrameSide() - CaptionHeight());
  if (borderStyle_ == TBorderStyle::bsSizeable) {
    // Lifts the limits an earlier setFixedSize left behind, which would otherwise hold the resize
    // to the old size.
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->resize(iw, ih);
  } else {
    w->setFixedSize(iw, ih);
  }
  w->move(Left(), Top());
}

void Form::ApplyEnabled() { Widget()->setEnabled(Enabled()); }

void Form::UserResized(int width, int height) {
  const int32_t iw = std::max(0, Width() - 2 * FrameSide());
  const int32_t ih = std::max(0, Height() - 2 * FrameSide() - CaptionHeight());
  // A size that ApplyGeometry set comes back here as well; it matches the bounds already held and
  // must not be taken for a change by the user.
  if (width == iw && height == ih) return;
  const Rect b = BoundsRect();
  PlaceFromParent(Rect{b.left, b.top, b.left + width + 2 * FrameSide(),
                       b.top + height + 2 * FrameSide() + CaptionHeight()});
}

void Form::SetVisible(bool visible) {
  QWidget* w = Widget();
  if (visible && !placed_) {
    // Set on the first showing whatever the position mode, so later showings leave the window
    // where it is.
    placed_ = true;
    if (position_ == TPosition::poScreenCenter) {
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int32_t left = area.left() + (area.width() - Width()) / 2;
        const int32_t top = area.top() + (area.height() - Height()) / 2;
        SetBounds(left, top, Width(), Height());
      }
    }
  }
  if (visible) KeepAboveOwner();
  if (visible == Visible()) {
    if (visible) w->show();
    return;
  }
  ScrollingWinControl::SetVisible(visible);
}

// An owned window stays above its owner, as a transient window of it; it is not a Qt child
// of the owner, so that the owner's enabling and hiding do not reach it.
void Form::KeepAboveOwner() {
  auto* ownerForm = dynamic_cast<Form*>(Owner());
  if (!ownerForm) return;
  QWidget* w = Widget();
  QWidget* o = ownerForm->Widget();
  // Asking for the id makes Qt create the native window; until then windowHandle() may be null.
  w->winId();
  o->winId();
  if (w->windowHandle() && o->windowHandle()) w->windowHandle()->setTransientParent(o->windowHandle());
}

void Form::Show() {
  SetVisible(true);
  BringToFront();
}

void Form::BringToFront() {
  Widget()->raise();
  Widget()->activateWindow();
}

void Form::Close() {
  TCloseAction action = TCloseAction::caHide;
  // Run from a copy, so that the handler may assign OnClose while it is running.
  CloseEvent handler = OnClose;
  if (handler) handler(this, action);
  if (action == TCloseAction::caNone) return;
  // Comes before the switch, as the default caHide would otherwise hide the main window and leave
  // the program running.
  if (Application::Initialized() && Application::MainForm() == this) {
    Application::Terminate();
    return;
  }
  switch (action) {
    case TCloseAction::caNone: return;
    case TCloseAction::caHide: Hide(); return;
    case TCloseAction::caMinimize: Widget()->showMinimized(); return;
    case TCloseAction::caFree: Release(); return;
  }
}

void Form::Release() {
  Hide();
  // One releaser is enough; a second would delete the form again.
  if (releaser_) return;
  releaser_ = new FormReleaser(this);
  releaser_->deleteLater();
}

void Form::DoCreate() {
  Guard([&] { Fire(OnCreate); });
}

// A count instead of a flag, so that with nested scopes loading ends only with the outermost: 1,
// 2, 1, 0.
FormLoading::FormLoading(Form& form) : form_(form) { ++form_.loadCount_; }

FormLoading::~FormLoading() { --form_.loadCount_; }
