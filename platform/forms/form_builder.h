#pragma once
// The table in which a form resource builds its window: one row a control,
//
//   PUT(Edit, Edit6, GroupBox1, 56, 40, 60, 21).Text("4").OnChange(&TForm1::Edit6Change);
//
// creates the control in its parent, names it after its member, places it, and sets its
// design properties and handlers in a chain. A property that a control kind lacks simply
// fails to compile when it is used on it. The table runs inside a FormLoading of its window
// (form.h), so no handler runs while it builds, whatever the order of the setters.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/labels.h"
#include "platform/forms/pictures.h"
#include "platform/forms/ranges.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/text_boxes.h"

// A face of the table: its name (empty: the desktop's default face), its character height
// in pixels, its colour and style.
inline ControlFont DesignFont(std::string name, int32_t height, TColor color = clWindowText,
                              bool bold = false, bool underline = false) {
  ControlFont f;
  f.name = std::move(name);
  f.height = height;
  f.color = color;
  f.bold = bold;
  f.underline = underline;
  return f;
}

// One row of the table: a created control of window class F and its properties.
template <class F, class T>
class FormDesign {
 public:
  using Notify = void (F::*)(Component*);
  using Mouse = void (F::*)(Component*, TMouseButton, TShiftState, int32_t, int32_t);
  using MouseMove = void (F::*)(Component*, TShiftState, int32_t, int32_t);

  FormDesign(F* form, T* control) : form_(form), c_(control) {}

  FormDesign& Caption(std::string s) { c_->SetCaption(std::move(s)); return *this; }
  FormDesign& Text(std::string s) { c_->SetText(std::move(s)); return *this; }
  FormDesign& Hint(std::string s) { c_->SetHint(std::move(s)); return *this; }
  FormDesign& Color(TColor color) { c_->SetColor(color); return *this; }
  FormDesign& Font(ControlFont font) { c_->SetFont(font); return *this; }
  FormDesign& Hidden() { c_->SetVisible(false); return *this; }
  FormDesign& Disabled() { c_->SetEnabled(false); return *this; }
  FormDesign& Cursor(TCursor cursor) { c_->SetCursor(cursor); return *this; }
  FormDesign& Align(TAlign align) { c_->SetAlign(align); return *this; }
  FormDesign& Checked() { c_->SetChecked(true); return *this; }
  FormDesign& Glyph(const Bitmap& glyph) { c_->SetGlyph(glyph); return *this; }
  FormDesign& Picture(const Bitmap& picture) { c_->SetPicture(picture); return *this; }
  FormDesign& Picture(Bitmap&& picture) { c_->SetPicture(std::move(picture)); return *this; }
  FormDesign& Flat() { c_->SetFlat(true); return *this; }
  FormDesign& NoBevel() { c_->SetBevelOuter(TBevelCut::bvNone); return *this; }
  FormDesign& Alignment(TAlignment a) { c_->SetAlignment(a); return *this; }
  FormDesign& AutoSize() { c_->SetAutoSize(true); return *this; }
  FormDesign& Items(std::vector<std::string> items) { c_->SetItems(items); return *this; }
  FormDesign& ItemIndex(int32_t index) { c_->SetItemIndex(index); return *this; }
  FormDesign& DropDownCount(int32_t n) { c_->SetDropDownCount(n); return *this; }
  FormDesign& AutoDropDown() { c_->SetAutoDropDown(true); return *this; }
  FormDesign& Range(int32_t min, int32_t max) { c_->SetRange(min, max); return *this; }
  FormDesign& Position(int32_t p) { c_->SetPosition(p); return *this; }
  FormDesign& LineSize(int32_t n) { c_->SetLineSize(n); return *this; }
  FormDesign& PageSize(int32_t n) { c_->SetPageSize(n); return *this; }
  FormDesign& Frequency(int32_t n) { c_->SetFrequency(n); return *this; }
  FormDesign& TickMarks(TTickMark m) { c_->SetTickMarks(m); return *this; }
  FormDesign& Lines(std::vector<std::string> lines) { c_->SetLines(lines); return *this; }
  FormDesign& ReadOnly() { c_->SetReadOnly(true); return *this; }
  FormDesign& NoWordWrap() { c_->SetWordWrap(false); return *this; }
  FormDesign& Brush(TColor color) { c_->SetBrushColor(color); return *this; }
  FormDesign& Pen(TColor color) { c_->SetPenColor(color); return *this; }
  // Neither outlined nor filled: a hot area that only the picture beneath shows.
  FormDesign& Unpainted() {
    c_->SetPenStyle(TPenStyle::psClear);
    c_->SetBrushStyle(::BrushStyle::Clear);
    return *this;
  }
  FormDesign& Associate(Edit* edit) { c_->SetAssociate(edit); return *this; }
  FormDesign& SingleBorder() { c_->SetBorderStyle(TBorderStyle::bsSingle); return *this; }
  // Fitted to the control, the ratio kept, centred.
  FormDesign& Stretched() {
    c_->SetStretch(true);
    c_->SetProportional(true);
    c_->SetCenter(true);
    return *this;
  }
  // Unscaled, centred in the control.
  FormDesign& Centred() { c_->SetCenter(true); return *this; }
  FormDesign& Transparent() { c_->SetTransparent(true); return *this; }
  FormDesign& Sunken() { c_->SetBorderStyle(TStaticBorderStyle::sbsSunken); return *this; }

  FormDesign& OnClick(Notify m) { c_->OnClick = Handler(form_, m); return *this; }
  FormDesign& OnDblClick(Notify m) { c_->OnDblClick = Handler(form_, m); return *this; }
  FormDesign& OnChange(Notify m) { c_->OnChange = Handler(form_, m); return *this; }
  FormDesign& OnMouse(Mouse down, MouseMove move, Mouse up) {
    c_->OnMouseDown = Handler(form_, down);
    c_->OnMouseMove = Handler(form_, move);
    c_->OnMouseUp = Handler(form_, up);
    return *this;
  }
  FormDesign& OnMouseDown(Mouse down) { c_->OnMouseDown = Handler(form_, down); return *this; }

 private:
  F* form_;
  T* c_;
};

// Creates a control of the table inside a member function of the window and names it
// after its member; the arguments after the place go to the control's constructor.
#define PUT(Type, Member, Parent, L, T, W, H, ...)                                      \
  (Member = new Type(Parent __VA_OPT__(, ) __VA_ARGS__), Member->SetName(#Member), \
   Member->SetBounds(L, T, W, H),                                                     \
   FormDesign<std::remove_pointer_t<decltype(this)>, Type>(this, Member))
