#include "platform/forms/text_boxes.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cctype>

#include "platform/forms/exception_boundary.h"
#include "platform/forms/qt_convert.h"

namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

void SetBaseColor(QWidget* w, TColor color) {
  QPalette p = w->palette();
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
  struct Finish {
    explicit Finish(int& depth) : depth_(depth) { ++depth_; }
    ~Finish() { --depth_; }
    int& depth_;
  };
  int finishing_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Edit, Memo

Edit::Edit(WinControl* parent, std::string text)
    : Control(parent, parent, new QLineEdit, Kind::Windowed) {
  line_ = static_cast<QLineEdit*>(Widget());
  text_ = std::move(text);
  line_->setText(ToQ(text_));
  // Qt only reports the new text; whether OnChange runs is decided here.
  QObject::connect(line_, &QLineEdit::textChanged, Bridge(), [this](const QString& t) {
    Guard([&] { TextFromUser(FromQ(t)); });
  });
  SetBounds(0, 0, 121, 21);
}

void Edit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  {
    QSignalBlocker block(line_);
    line_->setText(ToQ(text_));
  }
  Fire(OnChange);
}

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
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QChar('\n'))) lines.push_back(FromQ(line));
  return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  QStringList list = ToQList(lines);
  edit_->setPlainText(list.join(QChar('\n')));
}

void Memo::AddLine(const std::string& line) {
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
  edit_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void Memo::SetMouseThrough(bool through) {
  mouseThrough_ = through;
  // Qt then finds the widget beneath when it looks for the one under the mouse; the text
  // area and the scroll bars, the memo's children, go with it.
  edit_->setAttribute(Qt::WA_TransparentForMouseEvents, through);
}

void Memo::ApplyColor() { SetBaseColor(edit_, Color()); }

// ---------------------------------------------------------------------------------------
// ComboBox

ComboBox::ComboBox(WinControl* parent) : Control(parent, parent, new QComboBox, Kind::Windowed) {
  combo_ = static_cast<QComboBox*>(Widget());
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setMaxVisibleItems(dropDownCount_);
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
    SetAutoDropDown(autoDropDown_);
  } else {
    {
      QSignalBlocker block(combo_);
      combo_->setEditable(false);
    }
    if (itemIndex_ < 0) text_.clear();
  }
  ShowState();
}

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
  SetAutoDropDown(autoDropDown_);
  ShowState();
}

void ComboBox::SetItemIndex(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(items_.size())) index = -1;
  itemIndex_ = index;
  text_ = index >= 0 ? items_[index] : std::string();
  ShowState();
}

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
  combo_->setMaxVisibleItems(std::max(1, count));
}

void ComboBox::SetAutoDropDown(bool autoDropDown) {
  autoDropDown_ = autoDropDown;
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
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer->setMaxVisibleItems(std::max(1, dropDownCount_));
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

void ComboBox::ShowState() {
  QSignalBlocker block(combo_);
  QLineEdit* line = combo_->lineEdit();
  QSignalBlocker blockLine(line);
  combo_->setCurrentIndex(itemIndex_);
  if (line) line->setText(ToQ(text_));
}

void ComboBox::PickedByUser(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  itemIndex_ = index;
  text_ = items_[index];
  ShowState();
  Fire(OnChange);
}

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
