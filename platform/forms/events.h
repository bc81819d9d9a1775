#pragma once
// Event types of the window layer, and the rules by which controls run their handlers.
//
// Handlers are plain std::function members of the controls (OnChange, OnClick, OnMouseDown,
// ...). Every handler receives the control that raised it as `sender`, so one handler can
// serve several controls. A control decides itself when its handler runs; Qt's signals only
// tell it that the user did something, and the control then applies the rules below.
//
// Values: assignments by code and the user's changes
//   Edit::SetText           a different text runs OnChange; the same text runs nothing.
//   Edit, typing            every keystroke that changes the text runs OnChange.
//   TrackBar/ScrollBar::SetPosition
//                           the position is clamped to Min..Max first; a position that then
//                           differs runs OnChange, an equal one runs nothing. Changing the
//                           range clamps the position silently.
//   CheckBox::SetChecked    a change of the tick runs OnClick; the same state runs nothing.
//   RadioButton::SetChecked checking an unchecked button unchecks its siblings (the radio
//                           buttons of the same parent) without running their handlers, then
//                           runs its own OnClick; unchecking by code runs nothing; a click
//                           on the checked button runs nothing.
//   RadioGroup::SetItemIndex a different index runs OnClick; the same index runs nothing.
//   ComboBox::SetItemIndex / SetText
//                           run nothing. A user's pick from the list runs OnChange (also
//                           when the same item is picked again); typing runs OnChange at
//                           every keystroke.
//   UpDown                  a click writes the new position into the associated edit as
//                           a code assignment, so the edit's OnChange follows the edit rule.
//   Timer::SetEnabled/SetInterval
//                           enabling a disabled timer or changing the interval starts the
//                           count afresh; OnTimer runs at every expiry while enabled.
//
// While a window is loading (FormLoading in form.h: its form resource builds it), the
// assignments keep their values and none of its controls runs a handler.
//
// A handler run by an assignment completes inside the assignment, before the assigning code
// goes on; the new value is stored before the handler runs, so a handler that throws leaves
// it in place. Handlers may assign controls again; each nested run completes first.
//
// Mouse (Control::OnMouseDown/OnMouseMove/OnMouseUp/OnClick/OnDblClick)
//   press                  OnMouseDown(button, shift, x, y) for every button.
//   left release           OnClick when the press was a single left press and the release
//                          lies inside the control, then OnMouseUp.
//   other releases         OnMouseUp alone.
//   double-click           the second left press gives OnDblClick, then OnMouseDown with
//                          ssDouble; its release gives OnMouseUp without OnClick. Controls
//                          that take no double-clicks (buttons, speed buttons) treat the
//                          second press as a new single press, so two quick clicks are two
//                          clicks.
//   moves                  OnMouseMove with or without a button held; while a button is held
//                          the moves and the release go to the pressed control, also outside
//                          it. Coordinates are the control's client pixels.
//   disabled               a disabled control gets no mouse input. A disabled picture-like
//                          control (Label, Image, Shape, SpeedButton) lets the mouse through
//                          to what lies beneath it.
//
// Keys
//   A key that goes down in a window of the program first meets the menus' shortcuts
//   (menus.h): a shortcut runs its menu item and the focused control never sees the key.
//
// Failures
//   Every entry from Qt into this layer's handlers (a widget event, a signal, a timer, a
//   shortcut key, a window's close box) runs inside Application's exception boundary: an
//   exception ends the running handler, the application's message box shows
//   ExceptionMessageText of it, and the event returns. Nothing crosses Qt's event loop.
//   What the handler had changed stays changed, and a busy cursor it set stays set.
//   Assignments made by code do not catch: an exception from a nested handler propagates to
//   the code that assigned, and so ends the outermost handler too.
//
// Lifetimes
//   A handler may destroy the control that runs it, or a container of it: nothing of the
//   control is touched afterwards, and no later handler of the same event runs.
#include <cstdint>
#include <functional>

class Component;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held during an event.
using TShiftState = uint32_t;
constexpr TShiftState ssShift = 1u << 0;
constexpr TShiftState ssAlt = 1u << 1;
constexpr TShiftState ssCtrl = 1u << 2;
constexpr TShiftState ssLeft = 1u << 3;
constexpr TShiftState ssRight = 1u << 4;
constexpr TShiftState ssMiddle = 1u << 5;
constexpr TShiftState ssDouble = 1u << 6;

// What closing a window does, as its OnClose handler leaves it.
enum class TCloseAction {
  caNone,      // the window stays open
  caHide,      // the window is hidden (the default for secondary windows)
  caFree,      // the window is hidden and released once control is back in the message loop
  caMinimize,  // the window is minimised
};

using NotifyEvent = std::function<void(Component* sender)>;
using MouseEvent = std::function<void(Component* sender, TMouseButton button, TShiftState shift,
                                      int32_t x, int32_t y)>;
using MouseMoveEvent = std::function<void(Component* sender, TShiftState shift, int32_t x,
                                          int32_t y)>;
using CloseEvent = std::function<void(Component* sender, TCloseAction& action)>;

// Binds a member function as a handler: Edit5->OnChange = Handler(this, &TForm1::Edit5Change).
template <class T, class... Args>
std::function<void(Args...)> Handler(T* object, void (T::*method)(Args...)) {
  return [object, method](Args... args) { (object->*method)(args...); };
}
