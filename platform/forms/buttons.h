#pragma once
// Push buttons, check boxes, radio buttons and groups, and speed buttons. When each
// handler runs is in events.h.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/graphics/bitmap.h"

class QPushButton;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QPainter;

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

// A button drawn on its parent, with a glyph; no focus. A click is a left press and
// release inside it; two quick clicks are two clicks.
class SpeedButton : public Control {
 public:
  explicit SpeedButton(WinControl* parent);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // The glyph's bottom-left pixel colour is its background, not drawn.
  const Bitmap& Glyph() const { return glyph_; }
  void SetGlyph(const Bitmap& glyph);
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  void Click();

 protected:
  bool TakesDoubleClicks() const override { return false; }
  bool WidgetEvent(QObject* watched, QEvent* event) override;

 private:
  void Paint(QPainter& p);
  std::string caption_;
  Bitmap glyph_;
  bool flat_ = false;
  bool pressed_ = false;
};
