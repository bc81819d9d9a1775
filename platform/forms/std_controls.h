#pragma once
// The standard controls: texts, edit boxes, lists, buttons, check and radio buttons, and
// the group boxes and panels that hold controls. When each handler runs is in events.h.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/graphics/bitmap.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QAbstractButton;
class QPainter;

// A caption on its parent. Link styles are a font (blue, bold, underlined) and the hand
// cursor. Without AutoSize the label keeps the size it was given.
class Label : public Control {
 public:
  explicit Label(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);

 protected:
  void ApplyFont() override;

 private:
  void Fit();
  QLabel* label_;
  std::string caption_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool autoSize_ = false;
  bool wordWrap_ = false;
};

enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

// A caption in a window of its own (read-outs).
class StaticText : public Control {
 public:
  explicit StaticText(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TStaticBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TStaticBorderStyle style);

 private:
  QLabel* label_;
  std::string caption_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  TStaticBorderStyle borderStyle_ = TStaticBorderStyle::sbsNone;
};

// A one-line edit box. OnChange runs for every change of the text: a keystroke, or an
// assignment of a different text.
class Edit : public Control {
 public:
  explicit Edit(WinControl* parent, std::string text = {});

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  NotifyEvent OnChange;

 protected:
  bool ClicksFromMouse() const override { return false; }
  void ApplyColor() override;

 private:
  void TextFromUser(std::string text);
  QLineEdit* line_;
  std::string text_;
  bool readOnly_ = false;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line text box; its lines are what the user sees, typed text included.
class Memo : public Control {
 public:
  explicit Memo(WinControl* parent);

  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  void Clear();
  std::string Text() const;
  void SetText(const std::string& text);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle style);

 protected:
  bool ClicksFromMouse() const override { return false; }
  void ApplyColor() override;

 private:
  QPlainTextEdit* edit_;
  bool readOnly_ = false;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
};

enum class TComboBoxStyle { csDropDown, csDropDownList };

// A list with an edit box (csDropDown) or a plain drop-down list (csDropDownList).
// OnChange runs for a user's pick from the list and for typing, never for an assignment by
// code, nor for the end of an edit (the focus leaving the box, the Return key).
// Typed text selects the item it equals (letter case aside), else no item (index -1).
class ComboBox : public Control {
 public:
  explicit ComboBox(WinControl* parent);

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& item);

  int32_t ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int32_t index);
  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  // Lines shown when the list drops down.
  int32_t DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int32_t count);
  // The list opens (as a completion list) when the user types.
  bool AutoDropDown() const { return autoDropDown_; }
  void SetAutoDropDown(bool autoDropDown);

  NotifyEvent OnChange;

 protected:
  bool ClicksFromMouse() const override { return false; }

 private:
  void PickedByUser(int index);
  void TypedByUser(std::string text);
  void ShowState();
  QComboBox* combo_;
  std::vector<std::string> items_;
  int32_t itemIndex_ = -1;
  std::string text_;
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  int32_t dropDownCount_ = 8;
  bool autoDropDown_ = false;
};

// A push button. OnClick runs for a click or the space key; Click() runs it from code.
class Button : public Control {
 public:
  explicit Button(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  void Click();

 protected:
  bool TakesDoubleClicks() const override { return false; }
  bool ClicksFromMouse() const override { return false; }
  QPushButton* PushButton() const { return button_; }

 private:
  QPushButton* button_;
  std::string caption_;
};

// A push button with a picture beside its caption.
class BitBtn : public Button {
 public:
  explicit BitBtn(WinControl* parent, std::string caption = {});
  const Bitmap& Glyph() const { return glyph_; }
  void SetGlyph(const Bitmap& glyph);

 private:
  Bitmap glyph_;
};

// A check box. Ticking or unticking it, by the user or by code, runs OnClick; a click anywhere
// in its bounds ticks or unticks it.
class CheckBox : public Control {
 public:
  explicit CheckBox(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

 protected:
  bool ClicksFromMouse() const override { return false; }

 private:
  QCheckBox* box_;
  std::string caption_;
  bool checked_ = false;
};

// A radio button; the radio buttons of one parent are one group. Checking an unchecked
// button, by the user or by code, unchecks the others silently and runs its OnClick.
class RadioButton : public Control {
 public:
  explicit RadioButton(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

 protected:
  bool ClicksFromMouse() const override { return false; }

 private:
  void ShowChecked();
  QRadioButton* button_;
  std::string caption_;
  bool checked_ = false;
};

// A framed group of radio items in columns (one by default), evenly spread over the
// group's height. Setting ItemIndex to another item, by the user or by code, runs OnClick.
class RadioGroup : public Control {
 public:
  explicit RadioGroup(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  int32_t ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int32_t index);
  int32_t Columns() const { return columns_; }
  void SetColumns(int32_t columns);

  // The widget of item i, for tests that click it.
  QWidget* ItemWidget(int32_t index) const;

 protected:
  bool ClicksFromMouse() const override { return false; }
  void Resized() override { Arrange(); }
  void ApplyFont() override;

 private:
  void Arrange();
  void ShowChecked();
  QGroupBox* group_;
  std::vector<QRadioButton*> buttons_;
  std::string caption_;
  std::vector<std::string> items_;
  int32_t itemIndex_ = -1;
  int32_t columns_ = 1;
};

// A framed, captioned container.
class GroupBox : public WinControl {
 public:
  explicit GroupBox(WinControl* parent, std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

 protected:
  Rect AlignRect() const override;

 private:
  QGroupBox* group_;
  std::string caption_;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A container with bevels and a centred caption. Aligned children fill the area inside the
// border and the bevels.
class Panel : public WinControl {
 public:
  explicit Panel(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut bevel);
  int32_t BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int32_t width);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

 protected:
  Rect AlignRect() const override;

 private:
  void Paint(QPainter& painter);
  int32_t Inset() const;
  std::string caption_;
  TAlignment alignment_ = TAlignment::taCenter;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  int32_t bevelWidth_ = 1;
  TBorderStyle borderStyle_ = TBorderStyle::bsNone;
};
