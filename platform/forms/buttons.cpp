/*
 * Keeps the state of each button in the control and mirrors it into a Qt widget. Clicks reported
 * by Qt enter through lambdas that run inside Guard. For boxes and radio items they end in the
 * same setters that code calls: these store the new state, show it with the widget's signals
 * blocked, and fire OnClick last, so a handler sees the finished state. The speed button has no Qt
 * button behind it; it follows the mouse events itself and paints from its own fields.
 */
#include "platform/forms/buttons.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/forms/bridge_widgets.h"
#include "platform/forms/exception_boundary.h"
#include "platform/forms/qt_convert.h"

namespace {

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
// Buttons

Button::Button(WinControl* parent, std::string caption)
    : Control(parent, parent, new QPushButton, Kind::Windowed) {
  button_ = static_cast<QPushButton*>(Widget());
  // Otherwise Qt may let the button answer the Enter key when it stands in a QDialog.
  button_->setAutoDefault(false);
  // Bridge() is the connection's context object: Qt drops the connection when that object is
  // destroyed, and the lambda with its pointer to this control goes too.
  QObject::connect(button_, &QPushButton::clicked, Bridge(), [this] { Guard([&] { Fire(OnClick); }); });
  SetCaption(std::move(caption));
  SetBounds(0, 0, 75, 25);
}

void Button::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  button_->setText(ToQ(caption_));
}

void Button::Click() { Fire(OnClick); }

BitBtn::BitBtn(WinControl* parent, std::string caption) : Button(parent, std::move(caption)) {}

void BitBtn::SetGlyph(const Bitmap& glyph) {
  glyph_ = glyph;
  // This test must come first: an empty bitmap has no bottom-left pixel to take the background
  // colour from.
  if (glyph_.Empty()) {
    PushButton()->setIcon(QIcon());
    return;
  }
  // The bottom-left pixel's colour is the glyph's background.
  const QImage image = TransparentImage(glyph_, glyph_.Pixel(0, glyph_.Height() - 1));
  PushButton()->setIcon(QIcon(QPixmap::fromImage(image)));
  // Qt would otherwise fit the icon into the style's default icon size and shrink a larger glyph.
  PushButton()->setIconSize(QSize(glyph_.Width(), glyph_.Height()));
}

CheckBox::CheckBox(WinControl* parent, std::string caption)
    : Control(parent, parent, new WholeCheckBox, Kind::Windowed) {
  box_ = static_cast<QCheckBox*>(Widget());
  // Qt has already toggled the box when this runs, so `checked` is the new state and SetChecked
  // brings checked_ into line with it.
  QObject::connect(box_, &QCheckBox::clicked, Bridge(),
                   [this](bool checked) { Guard([&] { SetChecked(checked); }); });
  SetCaption(std::move(caption));
  SetBounds(0, 0, 97, 17);
}

void CheckBox::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  box_->setText(ToQ(caption_));
}

void CheckBox::SetChecked(bool checked) {
  // Setting the present value again runs no handler, which also ends the recursion when a handler
  // sets the same value.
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
  // With auto-exclusion off, Qt toggles the button at each click. A click on the checked button
  // has therefore unticked it by now, and ShowChecked ticks it again from checked_.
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
  QSignalBlocker block(button_);
  button_->setChecked(checked_);
}

void RadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  ShowChecked();
  // Unchecking by code stops here: the siblings stay as they are and OnClick does not run, so a
  // group can have no checked button.
  if (!checked_) return;
  if (Parent()) {
    // With A checked, B->SetChecked(true) clears A's field and widget directly. Going through the
    // field rather than the setter keeps this loop from being entered again for A.
    for (Control* c : Parent()->Controls()) {
      auto* other = dynamic_cast<RadioButton*>(c);
      if (other && other != this && other->checked_) {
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

// Rebuilds all the item buttons. The selection is kept by position, not by text, and OnClick does
// not run even when the selection is lost.
void RadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  for (QRadioButton* b : buttons_) delete b;
  buttons_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto* b = new WholeRadioButton(ToQ(items_[i]), group_);
    // Qt refuses to uncheck the checked button of an exclusive set, so ShowChecked could not show
    // an index of -1.
    b->setAutoExclusive(false);
    // Mouse events that the item does not accept stop here and do not reach the group box.
    b->setAttribute(Qt::WA_NoMousePropagation);
    const int32_t index = static_cast<int32_t>(i);
    QObject::connect(b, &QRadioButton::clicked, Bridge(), [this, index](bool) {
      Guard([&] {
        const int32_t before = itemIndex_;
        ShowChecked();  // Qt toggled the button itself; show the group's own state first
        if (index != before) SetItemIndex(index);
      });
    });
    // A child added to a parent that is already visible stays hidden until it is shown.
    b->show();
    buttons_.push_back(b);
  }
  // With item 2 selected, going from three items to two gives 2 >= 2, so nothing is selected any
  // more.
  if (itemIndex_ >= static_cast<int32_t>(items_.size())) itemIndex_ = -1;
  Arrange();
  ShowChecked();
}

void RadioGroup::SetItemIndex(int32_t index) {
  // Every index out of range means no selection: with three items, 3 becomes -1. Losing a
  // selection this way counts as a change and fires OnClick.
  if (index < 0 || index >= static_cast<int32_t>(items_.size())) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  ShowChecked();
  Fire(OnClick);
}

void RadioGroup::SetColumns(int32_t columns) {
  // Arrange divides by the number of columns, so it must stay at least 1.
  columns_ = std::max(1, columns);
  Arrange();
}

QWidget* RadioGroup::ItemWidget(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(buttons_.size())) return nullptr;
  return buttons_[index];
}

// The caption's height depends on the font, so the items are placed again after the base class has
// applied it.
void RadioGroup::ApplyFont() {
  Control::ApplyFont();
  Arrange();
}

void RadioGroup::ShowChecked() {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    QSignalBlocker block(buttons_[i]);
    buttons_[i]->setChecked(static_cast<int32_t>(i) == itemIndex_);
  }
}

// The items share the height below the caption evenly, one column after the other.
void RadioGroup::Arrange() {
  const int32_t n = static_cast<int32_t>(buttons_.size());
  // Without items perColumn would be 0, and the divisions below would fail.
  if (n == 0) return;
  // Rounded up: five items in two columns give (5 + 1) / 2 = 3, so items 0 to 2 fill the first
  // column and 3 and 4 the second.
  const int32_t perColumn = (n + columns_ - 1) / columns_;
  const int32_t textHeight = QFontMetrics(group_->font()).height();
  const int32_t usable = std::max(0, Height() - textHeight - 5);
  const int32_t itemHeight = usable / perColumn;
  // Half of the pixels left over by the division go above the first row. With 86 usable pixels and
  // three rows, each row is 28 high and one of the two spare pixels goes on top.
  const int32_t top = textHeight + 1 + (usable % perColumn) / 2;
  const int32_t itemWidth = std::max(0, (Width() - 10) / columns_);
  for (int32_t i = 0; i < n; ++i)
    buttons_[i]->setGeometry((i / perColumn) * itemWidth + 8, (i % perColumn) * itemHeight + top,
                             itemWidth, itemHeight);
}

// ---------------------------------------------------------------------------------------
// SpeedButton

SpeedButton::SpeedButton(WinControl* parent)
    : Control(parent, parent, new PaintedWidget, Kind::Graphic) {
  static_cast<PaintedWidget*>(Widget())->paint = [this](QPainter& p) { Paint(p); };
  SetBounds(0, 0, 23, 22);
}

void SpeedButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

void SpeedButton::SetGlyph(const Bitmap& glyph) {
  glyph_ = glyph;
  Invalidate();
}

void SpeedButton::SetFlat(bool flat) {
  flat_ = flat;
  Invalidate();
}

void SpeedButton::Click() { Fire(OnClick); }

bool SpeedButton::WidgetEvent(QObject* watched, QEvent* event) {
  if (watched != Widget() || !Enabled()) return false;
  const QEvent::Type type = event->type();
  // Qt sends a double-click event in place of the second press, so it has to count as a press too.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease)
    return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  // Drawn pressed while the left button is held.
  pressed_ = type != QEvent::MouseButtonRelease;
  Invalidate();
  return false;
}

void SpeedButton::Paint(QPainter& p) {
  const QRect r(0, 0, Width(), Height());
  // A flat button shows its bevel only while pressed; the others change from raised to sunken.
  if (!flat_ || pressed_) DrawBevel(p, r.adjusted(0, 0, -1, -1), !pressed_);
  const int shift = pressed_ ? 1 : 0;
  int textTop = r.height() / 2;
  if (!glyph_.Empty()) {
    QImage image = TransparentImage(glyph_, glyph_.Pixel(0, glyph_.Height() - 1));
    if (!Enabled()) {
      // This format gives each pixel as a QRgb with colour and alpha apart, so the loop can grey
      // the colour and halve the alpha separately (255 becomes 127).
      image = image.convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
          const int g = qGray(row[x]);
          row[x] = qRgba(g, g, g, qAlpha(row[x]) / 2);
        }
      }
    }
    const int textSpace = caption_.empty() ? 0 : p.fontMetrics().height();
    // Glyph and caption are centred as one block. A 16 by 16 glyph without a caption on a 23 by 22
    // button lands at 3, 3, and at 4, 4 while pressed.
    const int x = (r.width() - glyph_.Width()) / 2 + shift;
    const int y = (r.height() - glyph_.Height() - textSpace) / 2 + shift;
    p.drawImage(x, y, image);
    textTop = y + glyph_.Height();
  }
  if (!caption_.empty()) {
    p.setFont(Widget()->font());
    p.setPen(Enabled() ? ToQColor(Font().color) : QColor(160, 160, 160));
    const QRect textRect = glyph_.Empty() ? r.translated(shift, shift)
                                          : QRect(0, textTop + shift, r.width(), r.height() - textTop);
    p.drawText(textRect, Qt::AlignHCenter | (glyph_.Empty() ? Qt::AlignVCenter : Qt::AlignTop),
               ToQ(caption_));
  }
}
