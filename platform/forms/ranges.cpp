/*
 * Controls that hold a whole number between two bounds. The control's own fields are the
 * authority: a new position is clamped there first and shown afterwards. RangeBar pushes its
 * fields into a Qt slider and takes the user's moves back from it, raising OnChange; UpDown writes
 * its number into an associated edit and reads the edit again before a step; ProgressBar only
 * displays.
 */
#include "platform/forms/ranges.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

#include "platform/forms/exception_boundary.h"
#include "platform/forms/text_boxes.h"
#include "platform/rtl/conversions.h"

// ---------------------------------------------------------------------------------------
// RangeBar, ScrollBar, TrackBar

RangeBar::RangeBar(WinControl* parent, QAbstractSlider* slider, int32_t max, int32_t page)
    : Control(parent, parent, slider, Kind::Windowed), slider_(slider), max_(max), page_(page) {
  // Qt only reports where the user moved the bar; the position and OnChange are ours.
  QObject::connect(slider_, &QAbstractSlider::valueChanged, Bridge(), [this](int value) {
    Guard([&] {
      if (value == position_) return;
      position_ = value;
      Fire(OnChange);
    });
  });
  ShowState();
}

// Signals are blocked because setRange may move the slider's old value into the new range and
// report it, which would overwrite position_ and fire OnChange. The range goes in before the
// value, since Qt clamps a value to the range it has at that moment.
void RangeBar::ShowState() {
  QSignalBlocker block(slider_);
  slider_->setRange(min_, max_);
  slider_->setSingleStep(step_);
  slider_->setPageStep(page_);
  slider_->setValue(position_);
}

void RangeBar::SetRange(int32_t min, int32_t max) {
  min_ = min;
  // A maximum below the minimum is raised to it, so 10 and 5 give the range 10 to 10 and the clamp
  // below has ordered bounds. A position moved by the new range does not fire OnChange.
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
  ShowState();
}

void RangeBar::SetPosition(int32_t position) {
  position = std::clamp(position, min_, max_);
  // Compared after clamping: at position 100 with maximum 100, asking for 150 changes nothing and
  // fires nothing.
  if (position == position_) return;
  position_ = position;
  ShowState();
  Fire(OnChange);
}

void RangeBar::SetStep(int32_t step) {
  step_ = step;
  ShowState();
}

void RangeBar::SetPage(int32_t page) {
  page_ = page;
  ShowState();
}

ScrollBar::ScrollBar(WinControl* parent, TScrollBarKind kind)
    : RangeBar(parent,
               new QScrollBar(kind == TScrollBarKind::sbHorizontal ? Qt::Horizontal : Qt::Vertical),
               100, 1),
      kind_(kind) {
  if (kind == TScrollBarKind::sbHorizontal) SetBounds(0, 0, 121, 17);
  else SetBounds(0, 0, 17, 121);
}

TrackBar::TrackBar(WinControl* parent, TTrackBarOrientation orientation)
    : RangeBar(parent,
               new QSlider(orientation == TTrackBarOrientation::trHorizontal ? Qt::Horizontal
                                                                             : Qt::Vertical),
               10, 2),
      orientation_(orientation) {
  // Set before ShowTicks, which works through this pointer. Slider() returns the QSlider created
  // for the base class above.
  slider_ = static_cast<QSlider*>(Slider());
  if (orientation == TTrackBarOrientation::trVertical) {
    // Min at the top, and the Down key moving the slider down.
    slider_->setInvertedAppearance(true);
    slider_->setInvertedControls(true);
  }
  ShowTicks();
  if (orientation == TTrackBarOrientation::trHorizontal) SetBounds(0, 0, 150, 45);
  else SetBounds(0, 0, 45, 150);
}

void TrackBar::ShowTicks() {
  if (tickStyle_ == TTickStyle::tsNone) {
    slider_->setTickPosition(QSlider::NoTicks);
  } else {
    // On a vertical slider Qt takes above as left and below as right, so the same cases serve both
    // orientations.
    switch (tickMarks_) {
      case TTickMark::tmBottomRight: slider_->setTickPosition(QSlider::TicksBelow); break;
      case TTickMark::tmTopLeft: slider_->setTickPosition(QSlider::TicksAbove); break;
      case TTickMark::tmBoth: slider_->setTickPosition(QSlider::TicksBothSides); break;
    }
  }
  // An interval of 0 would let Qt choose the spacing from the step sizes, so the least passed on
  // is 1.
  slider_->setTickInterval(std::max(1, frequency_));
}

void TrackBar::SetFrequency(int32_t frequency) {
  frequency_ = frequency;
  ShowTicks();
}

void TrackBar::SetTickMarks(TTickMark marks) {
  tickMarks_ = marks;
  ShowTicks();
}

void TrackBar::SetTickStyle(TTickStyle style) {
  tickStyle_ = style;
  ShowTicks();
}

// ---------------------------------------------------------------------------------------
// UpDown

UpDown::UpDown(WinControl* parent) : Control(parent, parent, new QWidget, Kind::Windowed) {
  auto* up = new QToolButton(Widget());
  auto* down = new QToolButton(Widget());
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    // Qt emits clicked repeatedly while an auto-repeating button is held, so holding it keeps
    // stepping. Taking no focus leaves the keyboard where it was, such as in the edit.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAttribute(Qt::WA_NoMousePropagation);
  }
  QObject::connect(up, &QToolButton::clicked, Bridge(), [this] { Guard([&] { Step(1); }); });
  QObject::connect(down, &QToolButton::clicked, Bridge(), [this] { Guard([&] { Step(-1); }); });
  up_ = up;
  down_ = down;
  SetBounds(0, 0, 16, 24);
}

void UpDown::Resized() {
  const int h = Height();
  up_->setGeometry(0, 0, Width(), h / 2);
  // The lower button takes the odd pixel: a height of 25 gives 12 and 13.
  down_->setGeometry(0, h / 2, Width(), h - h / 2);
}

void UpDown::SetAssociate(Edit* edit) {
  associate_ = edit;
  if (!edit) return;
  const int32_t w = Width();
  // The control's width is taken out of the edit: an edit at 10, 100 wide, with a control 16 wide
  // shrinks to 84 and the control lands at 94. The text stays as it is until SetPosition or Step
  // writes it.
  edit->SetWidth(std::max(0, edit->Width() - w));
  SetBounds(edit->Left() + edit->Width(), edit->Top(), w, edit->Height());
}

void UpDown::SetMin(int32_t min) {
  min_ = min;
  // The bound just set wins and pushes the other along: a minimum of 50 over a maximum of 20 gives
  // 50 to 50. SetMax mirrors this.
  max_ = std::max(min_, max_);
  position_ = std::clamp(position_, min_, max_);
}

void UpDown::SetMax(int32_t max) {
  max_ = max;
  min_ = std::min(min_, max_);
  position_ = std::clamp(position_, min_, max_);
}

void UpDown::SetPosition(int32_t position) {
  position_ = std::clamp(position, min_, max_);
  WriteAssociate();
}

void UpDown::Step(int32_t direction) {
  int32_t base = position_;
  int32_t shown = 0;
  // The user may have typed into the edit since the last click.
  if (associate_ && TryStrToInt(associate_->Text(), shown)) base = std::clamp(shown, min_, max_);
  // Added in 64 bits, so a step near the end of the 32-bit range reaches the clamp without
  // overflowing.
  const int64_t next = int64_t{base} + int64_t{direction} * increment_;
  position_ = static_cast<int32_t>(std::clamp<int64_t>(next, min_, max_));
  WriteAssociate();
}

void UpDown::WriteAssociate() {
  if (associate_) associate_->SetText(IntToStr(position_));
}

// ---------------------------------------------------------------------------------------
// ProgressBar

ProgressBar::ProgressBar(WinControl* parent)
    : Control(parent, parent, new QProgressBar, Kind::Windowed) {
  bar_ = static_cast<QProgressBar*>(Widget());
  bar_->setTextVisible(false);
  bar_->setRange(min_, max_);
  bar_->setValue(position_);
  SetBounds(0, 0, 150, 16);
}

void ProgressBar::SetRange(int32_t min, int32_t max) {
  min_ = min;
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
  bar_->setRange(min_, max_);
  // Qt resets the bar when its value falls outside the new range, so the clamped position is set
  // again.
  bar_->setValue(position_);
}

void ProgressBar::SetPosition(int32_t position) {
  // QProgressBar ignores a value outside its range; clamping first makes the bar go to the nearest
  // end instead.
  position_ = std::clamp(position, min_, max_);
  bar_->setValue(position_);
}
