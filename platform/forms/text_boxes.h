#pragma once
// The boxes the user types in: one-line edit boxes, multi-line text boxes and combo
// boxes. When each handler runs is in events.h.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

class QLineEdit;
class QPlainTextEdit;
class QComboBox;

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
  // A notice laid over other controls: the mouse passes through it to whatever lies
  // beneath, as if the memo were not there (its presses, releases and moves reach that
  // control; the memo takes no selection or focus by mouse). It still shows its text, and code and
  // keys change it as before. Off by default.
  bool MouseThrough() const { return mouseThrough_; }
  void SetMouseThrough(bool through);

 protected:
  bool ClicksFromMouse() const override { return false; }
  void ApplyColor() override;

 private:
  QPlainTextEdit* edit_;
  bool readOnly_ = false;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  bool mouseThrough_ = false;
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
