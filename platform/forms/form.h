#pragma once
// Windows. A window class derives from Form, creates its controls in its constructor (its
// form resource, inside a FormLoading) and binds their handlers. Windows are created hidden.
//
// Size: Width and Height are the outer size of the window with its frame, ClientWidth and
// ClientHeight the area inside it, as form resources give both. The frame is reckoned at
// fixed sizes so that the two read back the same on every desktop: no border 0; a single
// or dialog border 3 pixels a side and a 22-pixel caption; a sizeable border 4 pixels a
// side and the same caption; BorderWidth adds that many pixels inside the frame.
//
// Closing (the close box, Close()): OnClose runs with the action caHide; it may change the
// action, caNone keeping the window open. An exception in OnClose keeps it open as well.
// A secondary window is then hidden (caHide), minimised or released (caFree); for the main
// window every action but caNone ends the program (Application::Terminate).
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

class MainMenu;
class FormReleaser;

enum class TPosition { poDesigned, poScreenCenter };
enum class TFormStyle { fsNormal, fsStayOnTop };

class Form : public ScrollingWinControl {
 public:
  // `owner`: the window or the application root that owns this one; a window owned by
  // another window stays above it and is destroyed with it.
  explicit Form(Component* owner = nullptr);
  ~Form() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  void SetClientWidth(int32_t width);
  void SetClientHeight(int32_t height);
  void SetClientSize(int32_t width, int32_t height);

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  int32_t BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int32_t width);
  // Centred on the screen when it is first shown, or at Left and Top.
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);

  // The menu whose shortcuts this window offers (menus.h); not owned through this call.
  MainMenu* Menu() const { return menu_; }
  void SetMenu(MainMenu* menu) { menu_ = menu; }

  void SetVisible(bool visible) override;
  // Shows the window without making it modal; a shown window comes to the front.
  void Show();
  void BringToFront();
  // Asks the window to close (see above).
  void Close();
  // Hides the window and destroys it once control is back in the message loop.
  void Release();

  // Runs OnCreate inside the exception boundary: a failing creation handler shows its
  // message and the window is created all the same. CreateForm calls it.
  void DoCreate();

  NotifyEvent OnCreate;
  CloseEvent OnClose;

  // The window of the program that a widget lies in, or nullptr.
  static Form* FromWidget(QWidget* widget);

 protected:
  int32_t FrameSize() const override { return borderWidth_; }
  int32_t InnerWidth() const override;
  int32_t InnerHeight() const override;
  void ApplyGeometry() override;
  void ApplyEnabled() override;

 private:
  friend class FormReleaser;
  int32_t FrameSide() const;
  int32_t CaptionHeight() const;
  void ApplyWindowFlags();
  void KeepAboveOwner();
  void UserResized(int width, int height);

  std::string caption_;
  TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
  int32_t borderWidth_ = 0;
  TPosition position_ = TPosition::poDesigned;
  TFormStyle formStyle_ = TFormStyle::fsNormal;
  MainMenu* menu_ = nullptr;
  bool placed_ = false;
  FormReleaser* releaser_ = nullptr;
};

// While it lives, `form` is loading: its controls keep what is assigned to them and run no
// handler. A form resource builds its window inside one, so that the window comes out the
// same whatever the order of the setters, and no handler meets a window half built. The
// window's creation handler (DoCreate) runs after it. Scopes may nest.
class FormLoading {
 public:
  explicit FormLoading(Form& form);
  ~FormLoading();
  FormLoading(const FormLoading&) = delete;
  FormLoading& operator=(const FormLoading&) = delete;

 private:
  Form& form_;
};

// Creates a window owned by `owner` and runs its creation handler.
template <class T>
T* CreateForm(Component* owner) {
  T* form = new T(owner);
  form->DoCreate();
  return form;
}
