/*
 * Wraps Qt widgets as the program's standard controls and decides when their handlers run. The
 * text, index or check mark of a control is kept in its own fields, except in Memo, which reads
 * its text back from the widget. Setters change the field and then the widget, with Qt's signals
 * blocked where the change could come back as a user's action. In the other direction Qt's signals
 * arrive in lambdas wrapped in Guard, which update the same fields before the handler fires, so a
 * handler reads the new state. Constructors store the typed widget pointer first, since the
 * setters they call use it.
 */
#include "platform/forms/std_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <algorithm>
#include <cctype>

#include "platform/forms/qt_support.h"

namespace {

Qt::Alignment ToQAlignment(TAlignment a) {
  switch (a) {
    case TAlignment::taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
  }
  // Reached only by a value outside the enumeration; it is shown as left-justified.
  return Qt::AlignLeft | Qt::AlignVCenter;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts matter too: std::tolower is undefined for a negative char, which bytes of UTF-8 text can
  // be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

QStringList ToQList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& s : items) list << ToQ(s);
  return list;
}

void SetBaseColor(QWidget* w, TColor color) {
  QPalette p = w->palette();
  // Base is the palette role Qt fills text fields with, so the frame and the text keep their
  // colours. A control without a colour of its own (clNone) gets the window colour.
  p.setColor(QPalette::Base, ToQColor(color == clNone ? clWindow : color));
  w->setPalette(p);
}

// The edit line of a csDropDown box. Qt's combo box takes the end of an edit (the focus
// leaving the line, or the Return key) for a pick of the item the text equals, and says so
// with the same signal as a pick from the list. A box of this program reports no pick then:
// the line tells the box while it finishes an edit, and the box ignores Qt's pick meanwhile.
class ComboEditLine : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  bool Finishing() const { return finishing_ > 0; }

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    Finish finish(finishing_);
    QLineEdit::focusOutEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
      QLineEdit::keyPressEvent(e);
      return;
    }
    Finish finish(finishing_);
    QLineEdit::keyPressEvent(e);
  }

 private:
  // Marks an edit as finishing for as long as it lives, and unmarks it even when the Qt handler is
  // left by an exception. It counts instead of setting a flag because the two handlers can nest:
  // if Return moves the focus away, the depth goes 1, 2, 1, 0, and the inner end does not clear
  // the outer mark.
  struct Finish {
    explicit Finish(int& depth) : depth_(depth) { ++depth_; }
    ~Finish() { --depth_; }
    int& depth_;
  };
  int finishing_ = 0;
};

// Check boxes and radio buttons that take a click anywhere in their bounds, as the
// platform's do; Qt's own take one only on the box and the caption's text.
class WholeCheckBox : public QCheckBox {
 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
class WholeRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Label, StaticText

Label::Label(WinControl* parent, std::string caption)
    : Control(parent, parent, new QLabel, Kind::Graphic) {
  label_ = static_cast<QLabel*>(Widget());
  // Qt would otherwise guess the format from the text and could render a caption such as "<b>" as
  // markup instead of showing it.
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(ToQAlignment(alignment_));
  SetCaption(std::move(caption));
}

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  label_->setText(ToQ(caption_));
  Fit();
}

void Label::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  label_->setAlignment(ToQAlignment(alignment_) | (wordWrap_ ? Qt::AlignTop : Qt::Alignment()));
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Fit();
}

void Label::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  label_->setWordWrap(wordWrap);
  // The vertical alignment depends on wordWrap_, so it is worked out again once the flag has
  // changed.
  SetAlignment(alignment_);
}

void Label::ApplyFont() {
  // The base class goes first, as Fit measures with the font the widget holds at that moment.
  Control::ApplyFont();
  Fit();
}

// Sizes the label to its caption on one line and leaves its top-left corner in place. It has to
// run after each change of the text or the font; with AutoSize off it does nothing, so the last
// size stays.
void Label::Fit() {
  if (!autoSize_) return;
  const QFontMetrics fm(label_->font());
  SetBounds(Left(), Top(), fm.horizontalAdvance(label_->text()), fm.height());
}

StaticText::StaticText(WinControl* parent, std::string caption)
    : Control(parent, parent, new QLabel, Kind::Windowed) {
  label_ = static_cast<QLabel*>(Widget());
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(ToQAlignment(alignment_));
  SetCaption(std::move(caption));
}

void StaticText::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  label_->setText(ToQ(caption_));
}

void StaticText::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  label_->setAlignment(ToQAlignment(alignment_));
}

void StaticText::SetBorderStyle(TStaticBorderStyle style) {
  borderStyle_ = style;
  switch (style) {
    case TStaticBorderStyle::sbsNone: label_->setFrameStyle(QFrame::NoFrame); break;
    case TStaticBorderStyle::sbsSingle: label_->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case TStaticBorderStyle::sbsSunken: label_->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
  }
}

// ---------------------------------------------------------------------------------------
// Edit, Memo

Edit::Edit(WinControl* parent, std::string text)
    : Control(parent, parent, new QLineEdit, Kind::Windowed) {
  line_ = static_cast<QLineEdit*>(Widget());
  text_ = std::move(text);
  // The first text is set before the signal is connected, so it is not taken for a change.
  line_->setText(ToQ(text_));
  // Qt only reports the new text; whether OnChange runs is decided here.
  QObject::connect(line_, &QLineEdit::textChanged, Bridge(), [this](const QString& t) {
    Guard([&] { TextFromUser(FromQ(t)); });
  });
  SetBounds(0, 0, 121, 21);
}

// An assignment of the text already held changes nothing and fires nothing. Otherwise text_ and
// the line agree before OnChange runs, and the blocked signal keeps the assignment from also
// entering TextFromUser.
void Edit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  {
    QSignalBlocker block(line_);
    line_->setText(ToQ(text_));
  }
  Fire(OnChange);
}

// Takes over what Qt already shows, so the line is not written again; doing so would move the
// user's cursor.
void Edit::TextFromUser(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Fire(OnChange);
}

void Edit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  line_->setReadOnly(readOnly);
}

void Edit::ApplyColor() { SetBaseColor(line_, Color()); }

Memo::Memo(WinControl* parent) : Control(parent, parent, new QPlainTextEdit, Kind::Windowed) {
  edit_ = static_cast<QPlainTextEdit*>(Widget());
  edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  SetScrollBars(scrollBars_);
  SetBounds(0, 0, 185, 89);
}

std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> lines;
  const QString text = edit_->toPlainText();
  // Splitting an empty text would give one empty line; an empty memo has none. A final line break
  // does count: "a\n" gives "a" and an empty line.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QChar('\n'))) lines.push_back(FromQ(line));
  return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  QStringList list = ToQList(lines);
  edit_->setPlainText(list.join(QChar('\n')));
}

void Memo::AddLine(const std::string& line) {
  // The lines are read from the widget, so text typed since the last assignment is kept. The whole
  // text is then set anew, which costs more as the memo grows and resets Qt's undo history.
  std::vector<std::string> lines = Lines();
  lines.push_back(line);
  SetLines(lines);
}

void Memo::Clear() { edit_->clear(); }

std::string Memo::Text() const { return FromQ(edit_->toPlainText()); }
void Memo::SetText(const std::string& text) { edit_->setPlainText(ToQ(text)); }

void Memo::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  edit_->setReadOnly(readOnly);
}

void Memo::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  edit_->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void Memo::SetScrollBars(TScrollStyle style) {
  scrollBars_ = style;
  const bool h = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool v = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  // The bars follow the style alone, never the length of the text: a bar that is asked for shows
  // even when there is nothing to scroll.
  edit_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void Memo::ApplyColor() { SetBaseColor(edit_, Color()); }

// ---------------------------------------------------------------------------------------
// ComboBox

ComboBox::ComboBox(WinControl* parent) : Control(parent, parent, new QComboBox, Kind::Windowed) {
  combo_ = static_cast<QComboBox*>(Widget());
  // Qt would otherwise add typed text to its own list on Return, and its indexes would no longer
  // match those of items_.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setMaxVisibleItems(dropDownCount_);
  // Qt sends activated only for the user's actions, and also when the item picked is the current
  // one. In a csDropDownList box there is no edit line, so each such signal counts as a pick.
  QObject::connect(combo_, qOverload<int>(&QComboBox::activated), Bridge(), [this](int index) {
    Guard([&] {
      const auto* line = static_cast<const ComboEditLine*>(combo_->lineEdit());
      if (line && line->Finishing()) return;
      PickedByUser(index);
    });
  });
  SetStyle(style_);
  SetBounds(0, 0, 145, 21);
}

// Switches between the two forms by giving the Qt box an edit line or taking it away. The style is
// stored first because SetAutoDropDown does nothing unless it reads csDropDown there. Setting the
// style a box already has keeps its edit line, so the typing signal is not connected twice.
void ComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  if (style == TComboBoxStyle::csDropDown) {
    if (!combo_->lineEdit()) {
      auto* line = new ComboEditLine(combo_);
      {
        QSignalBlocker block(combo_);
        combo_->setLineEdit(line);
      }
      QObject::connect(line, &QLineEdit::textEdited, Bridge(),
                       [this](const QString& t) { Guard([&] { TypedByUser(FromQ(t)); }); });
    }
    // Qt gives an editable box a completer of its own that completes inside the line; this call
    // replaces or removes it.
    SetAutoDropDown(autoDropDown_);
  } else {
    {
      QSignalBlocker block(combo_);
      combo_->setEditable(false);
    }
    // A plain list can show only its items, so text that belongs to none is dropped.
    if (itemIndex_ < 0) text_.clear();
  }
  ShowState();
}

// Replaces the list and selects nothing, without OnChange. A csDropDown box keeps its text, which
// need not be an item: clearing Qt's list may empty the line, and ShowState writes text_ back.
void ComboBox::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  itemIndex_ = -1;
  {
    QSignalBlocker block(combo_);
    combo_->clear();
    combo_->addItems(ToQList(items_));
  }
  if (style_ == TComboBoxStyle::csDropDownList) text_.clear();
  SetAutoDropDown(autoDropDown_);
  ShowState();
}

void ComboBox::AddItem(const std::string& item) {
  items_.push_back(item);
  {
    QSignalBlocker block(combo_);
    combo_->addItem(ToQ(item));
  }
  // The completer holds a copy of the items, so it is built again for the new one.
  SetAutoDropDown(autoDropDown_);
  // Qt selects the first item added to an empty box by itself; this puts itemIndex_ back, -1
  // included.
  ShowState();
}

void ComboBox::SetItemIndex(int32_t index) {
  // An index outside the list means no selection: with 3 items, both 3 and -5 become -1, and the
  // text is emptied.
  if (index < 0 || index >= static_cast<int32_t>(items_.size())) index = -1;
  itemIndex_ = index;
  text_ = index >= 0 ? items_[index] : std::string();
  ShowState();
}

// In a plain list the text selects the first item equal to it, letter case included, and a text
// that no item has leaves the selection alone. In a csDropDown box it is only shown, and
// itemIndex_ stays as it was.
void ComboBox::SetText(std::string text) {
  if (style_ == TComboBoxStyle::csDropDownList) {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == text) {
        SetItemIndex(static_cast<int32_t>(i));
        return;
      }
    return;
  }
  text_ = std::move(text);
  ShowState();
}

void ComboBox::SetDropDownCount(int32_t count) {
  dropDownCount_ = count;
  // Qt gets at least one line, while DropDownCount returns the number as it was given.
  combo_->setMaxVisibleItems(std::max(1, count));
}

void ComboBox::SetAutoDropDown(bool autoDropDown) {
  autoDropDown_ = autoDropDown;
  // Without an edit line there is nothing to complete; the flag is kept and SetStyle applies it
  // when the box gets one.
  if (style_ != TComboBoxStyle::csDropDown) return;
  // A new list of items brings a new completer; the one it replaces goes once control is back
  // in the event loop, as its own signal may be what led here.
  if (QCompleter* previous = combo_->completer(); previous && previous->parent() == combo_)
    previous->deleteLater();
  if (!autoDropDown) {
    combo_->setCompleter(nullptr);
    return;
  }
  auto* completer = new QCompleter(ToQList(items_), combo_);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  // The popup lists all items and not only the matching ones, like the box's own list.
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer->setMaxVisibleItems(std::max(1, dropDownCount_));
  // The completer reports a text, so the item is looked up by it; of equal items the first is
  // picked. A text that is not in items_ is treated as typed.
  QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), Bridge(),
                   [this](const QString& t) {
                     Guard([&] {
                       const std::string text = FromQ(t);
                       for (size_t i = 0; i < items_.size(); ++i)
                         if (items_[i] == text) {
                           PickedByUser(static_cast<int>(i));
                           return;
                         }
                       TypedByUser(text);
                     });
                   });
  combo_->setCompleter(completer);
  // Qt's box would report the completion as a pick of its own as well: the box above reports
  // it, once.
  QObject::disconnect(completer, nullptr, combo_, nullptr);
}

// Brings the Qt box in line with itemIndex_ and text_ without reporting a change. The order
// matters: setCurrentIndex writes the item's text into the line, so text_ goes in last and wins
// where the two differ, as with "red" typed for the item "Red". A plain list has no line;
// QSignalBlocker accepts the null pointer.
void ComboBox::ShowState() {
  QSignalBlocker block(combo_);
  QLineEdit* line = combo_->lineEdit();
  QSignalBlocker blockLine(line);
  combo_->setCurrentIndex(itemIndex_);
  if (line) line->setText(ToQ(text_));
}

// Both ways of picking, the drop-down list and the completer, end here. The fields and the widget
// are up to date before OnChange runs, and picking the current item again runs it too.
void ComboBox::PickedByUser(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  itemIndex_ = index;
  text_ = items_[index];
  ShowState();
  Fire(OnChange);
}

// Finds the item for a typed text but leaves the text as typed: with the items "Blue" and "Red",
// "red" gives index 1 and Text() stays "red". The first match wins. The line already shows the
// text, so ShowState is not called.
void ComboBox::TypedByUser(std::string text) {
  text_ = std::move(text);
  itemIndex_ = -1;
  for (size_t i = 0; i < items_.size(); ++i)
    if (EqualNoCase(items_[i], text_)) {
      itemIndex_ = static_cast<int32_t>(i);
      break;
    }
  Fire(OnChange);
}

// ---------------------------------------------------------------------------------------
// Buttons

Button::Button(WinControl* parent, std::string caption)
    : Control(parent, parent, new QPushButton, Kind::Windowed) {
  button_ = static_cast<QPushButton*>(Widget());
  // Inside a dialog Qt could otherwise let the Return key press this button.
  button_->setAutoDefault(false);
  QObject::connect(button_, &QPushButton::clicked, Bridge(), [this] { Guard([&] { Fire(OnClick); }); });
  SetCaption(std::move(caption));
  SetBounds(0, 0, 75, 25);
}

void Button::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  button_->setText(ToQ(caption_));
}

// Runs the handler directly; the Qt button is neither pressed nor asked.
void Button::Click() { Fire(OnClick); }

BitBtn::BitBtn(WinControl* parent, std::string caption) : Button(parent, std::move(caption)) {}

void BitBtn::SetGlyph(const Bitmap& glyph) {
  glyph_ = glyph;
  // An empty bitmap has no bottom-left pixel to read below, so it only removes the icon.
  if (glyph_.Empty()) {
    PushButton()->setIcon(QIcon());
    return;
  }
  // The bottom-left pixel's colour is the glyph's background.
  const QImage image = TransparentImage(glyph_, glyph_.Pixel(0, glyph_.Height() - 1));
  PushButton()->setIcon(QIcon(QPixmap::fromImage(image)));
  // Without this a glyph larger than the style's icon size would be drawn scaled down.
  PushButton()->setIconSize(QSize(glyph_.Width(), glyph_.Height()));
}

CheckBox::CheckBox(WinControl* parent, std::string caption)
    : Control(parent, parent, new WholeCheckBox, Kind::Windowed) {
  box_ = static_cast<QCheckBox*>(Widget());
  QObject::connect(box_, &QCheckBox::clicked, Bridge(),
                   [this](bool checked) { Guard([&] { SetChecked(checked); }); });
  SetCaption(std::move(caption));
  SetBounds(0, 0, 97, 17);
}

void CheckBox::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  box_->setText(ToQ(caption_));
}

// Serves code and clicks alike. On a click Qt has already toggled the box, so checked differs from
// checked_, setting the box again changes nothing, and OnClick runs once. Assigning the state
// already held runs nothing.
void CheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  {
    QSignalBlocker block(box_);
    box_->setChecked(checked_);
  }
  Fire(OnClick);
}

RadioButton::RadioButton(WinControl* parent, std::string caption)
    : Control(parent, parent, new WholeRadioButton, Kind::Windowed) {
  button_ = static_cast<QRadioButton*>(Widget());
  // Siblings are unchecked here, not by Qt, so that only the checked one's handler runs.
  button_->setAutoExclusive(false);
  QObject::connect(button_, &QRadioButton::clicked, Bridge(), [this](bool) {
    Guard([&] {
      if (checked_) ShowChecked();  // a click on the checked button changes nothing
      else SetChecked(true);
    });
  });
  SetCaption(std::move(caption));
  SetBounds(0, 0, 113, 17);
}

void RadioButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  button_->setText(ToQ(caption_));
}

void RadioButton::ShowChecked() {
  // Also undoes Qt's own toggle: without auto-exclusion a click on a checked button unchecks it in
  // the widget, while checked_ still holds true.
  QSignalBlocker block(button_);
  button_->setChecked(checked_);
}

void RadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  ShowChecked();
  // Unchecking by code ends here: no sibling takes over, so the group may have no button checked,
  // and OnClick does not run.
  if (!checked_) return;
  if (Parent()) {
    for (Control* c : Parent()->Controls()) {
      auto* other = dynamic_cast<RadioButton*>(c);
      if (other && other != this && other->checked_) {
        // The sibling's field is set directly, as the group's one handler call is the one below.
        // It comes last, when exactly this button of the group is checked.
        other->checked_ = false;
        other->ShowChecked();
      }
    }
  }
  Fire(OnClick);
}

RadioGroup::RadioGroup(WinControl* parent, std::string caption)
    : Control(parent, parent, new QGroupBox, Kind::Windowed) {
  group_ = static_cast<QGroupBox*>(Widget());
  SetCaption(std::move(caption));
  SetBounds(0, 0, 185, 105);
}

void RadioGroup::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  group_->setTitle(ToQ(caption_));
}

// Builds one button per item anew, as direct children of the group box. The selected index is kept
// if the new list still has it, whatever the item's text now is; otherwise it becomes -1. OnClick
// does not run in either case.
void RadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  for (QRadioButton* b : buttons_) delete b;
  buttons_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto* b = new WholeRadioButton(ToQ(items_[i]), group_);
    b->setAutoExclusive(false);
    // Keeps mouse events the button does not take from going on to the group box.
    b->setAttribute(Qt::WA_NoMousePropagation);
    const int32_t index = static_cast<int32_t>(i);
    QObject::connect(b, &QRadioButton::clicked, Bridge(), [this, index](bool) {
      Guard([&] {
        const int32_t before = itemIndex_;
        ShowChecked();  // Qt toggled the button itself; show the group's own state first
        if (index != before) SetItemIndex(index);
      });
    });
    // Qt does not show a child by itself when it is added to a parent already on screen.
    b->show();
    buttons_.push_back(b);
  }
  if (itemIndex_ >= static_cast<int32_t>(items_.size())) itemIndex_ = -1;
  Arrange();
  ShowChecked();
}

void RadioGroup::SetItemIndex(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(items_.size())) index = -1;
  // The test comes after out-of-range values have become -1, so clearing an empty selection runs
  // nothing, while clearing an existing one does run OnClick.
  if (index == itemIndex_) return;
  itemIndex_ = index;
  ShowChecked();
  Fire(OnClick);
}

void RadioGroup::SetColumns(int32_t columns) {
  // Arrange divides by the number of columns, so it must not fall below 1.
  columns_ = std::max(1, columns);
  Arrange();
}

QWidget* RadioGroup::ItemWidget(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(buttons_.size())) return nullptr;
  return buttons_[index];
}

void RadioGroup::ApplyFont() {
  Control::ApplyFont();
  Arrange();
}

void RadioGroup::ShowChecked() {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    QSignalBlocker block(buttons_[i]);
    // Each button is set on its own, which works because auto-exclusion is off; with index -1 all
    // of them end up unchecked.
    buttons_[i]->setChecked(static_cast<int32_t>(i) == itemIndex_);
  }
}

// The items share the height below the caption evenly, one column after the other.
void RadioGroup::Arrange() {
  const int32_t n = static_cast<int32_t>(buttons_.size());
  if (n == 0) return;
  // Rounded up, so that the last column is the one that may be short: 5 items in 2 columns give 3
  // per column, items 0 to 2 and then 3 and 4.
  const int32_t perColumn = (n + columns_ - 1) / columns_;
  const int32_t textHeight = QFontMetrics(group_->font()).height();
  const int32_t usable = std::max(0, Height() - textHeight - 5);
  const int32_t itemHeight = usable / perColumn;
  // The pixels left over by the division are split above and below. With a height of 105, a text
  // height of 13 and 4 items in a column, 87 are usable, each item gets 21, and the 3 left over
  // move the top from 14 to 15.
  const int32_t top = textHeight + 1 + (usable % perColumn) / 2;
  const int32_t itemWidth = std::max(0, (Width() - 10) / columns_);
  for (int32_t i = 0; i < n; ++i)
    buttons_[i]->setGeometry((i / perColumn) * itemWidth + 8, (i % perColumn) * itemHeight + top,
                             itemWidth, itemHeight);
}

// ---------------------------------------------------------------------------------------
// GroupBox, Panel

GroupBox::GroupBox(WinControl* parent, std::string caption)
    : WinControl(parent, parent, new QGroupBox, nullptr) {
  group_ = static_cast<QGroupBox*>(Widget());
  SetCaption(std::move(caption));
  SetBounds(0, 0, 185, 105);
}

void GroupBox::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  group_->setTitle(ToQ(caption_));
}

Rect GroupBox::AlignRect() const {
  const int32_t top = QFontMetrics(group_->font()).height();
  // The lower limits keep the right and bottom edges from passing the left and top ones in a box
  // smaller than its frame.
  return Rect{2, top, std::max(2, Width() - 2), std::max(top, Height() - 2)};
}

Panel::Panel(WinControl* parent, std::string caption)
    : WinControl(parent, parent, new PaintedWidget, nullptr) {
  static_cast<PaintedWidget*>(Widget())->paint = [this](QPainter& p) { Paint(p); };
  SetColor(clBtnFace);
  SetCaption(std::move(caption));
  SetBounds(0, 0, 185, 41);
}

void Panel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

void Panel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void Panel::SetBevelOuter(TBevelCut bevel) {
  bevelOuter_ = bevel;
  Invalidate();
  // The bevel takes room from the aligned children, so they are placed again; a caption or its
  // alignment needs only a repaint.
  Realign();
}

void Panel::SetBevelInner(TBevelCut bevel) {
  bevelInner_ = bevel;
  Invalidate();
  Realign();
}

void Panel::SetBevelWidth(int32_t width) {
  bevelWidth_ = std::max(1, width);
  Invalidate();
  Realign();
}

void Panel::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  Invalidate();
  Realign();
}

// The width of the edge on each side, which must match what Paint draws: one pixel for a border
// and bevelWidth_ for each bevel. A border and two bevels of width 2 give 1 + 2 + 2 = 5.
int32_t Panel::Inset() const {
  int32_t inset = borderStyle_ == TBorderStyle::bsNone ? 0 : 1;
  if (bevelOuter_ != TBevelCut::bvNone) inset += bevelWidth_;
  if (bevelInner_ != TBevelCut::bvNone) inset += bevelWidth_;
  return inset;
}

Rect Panel::AlignRect() const {
  const int32_t i = Inset();
  return Rect{i, i, std::max(i, Width() - i), std::max(i, Height() - i)};
}

void Panel::Paint(QPainter& p) {
  QRect r(0, 0, Width(), Height());
  if (borderStyle_ != TBorderStyle::bsNone) {
    p.setPen(QColor(100, 100, 100));
    // A one-pixel outline reaches one pixel beyond the rectangle's size, hence the smaller
    // rectangle.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  // Draws bevelWidth_ rings, each inside the last, and shrinks r as it goes. The outer bevel
  // therefore has to be drawn first, and r ends as the area left for the caption. A raised edge is
  // light at the top and left and dark at the bottom and right; a lowered one is the reverse.
  auto bevel = [&](TBevelCut cut) {
    if (cut == TBevelCut::bvNone) return;
    const QColor light(255, 255, 255), dark(160, 160, 160);
    for (int32_t i = 0; i < bevelWidth_; ++i) {
      p.setPen(cut == TBevelCut::bvRaised ? light : dark);
      p.drawLine(r.left(), r.top(), r.right(), r.top());
      p.drawLine(r.left(), r.top(), r.left(), r.bottom());
      p.setPen(cut == TBevelCut::bvRaised ? dark : light);
      p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
      p.drawLine(r.right(), r.top(), r.right(), r.bottom());
      r.adjust(1, 1, -1, -1);
    }
  };
  bevel(bevelOuter_);
  bevel(bevelInner_);
  if (!caption_.empty()) {
    p.setFont(Widget()->font());
    p.setPen(ToQColor(Font().color));
    p.drawText(r, static_cast<int>(ToQAlignment(alignment_)), ToQ(caption_));
  }
}
