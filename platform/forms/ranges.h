#pragma once
// Controls with a position in a range: scroll bars, track bars, up-down arrows and the
// progress bar. When each handler runs is in events.h.
#include <algorithm>
#include <cstdint>

#include "platform/forms/controls.h"

class QAbstractSlider;
class QSlider;
class QProgressBar;
class QWidget;
class Edit;

// A bar with a position in the range Min..Max: the base of the scroll bar and the track
// bar. OnChange runs when the position changes, by the user or by code; a position set by
// code is clamped to Min..Max first, and a new range clamps the position silently. The
// step is that of the arrow keys, the page that of Page Up/Down and of clicks beside the
// thumb.
class RangeBar : public Control {
 public:
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  void SetMin(int32_t min) { SetRange(min, std::max(min, max_)); }
  void SetMax(int32_t max) { SetRange(std::min(min_, max), max); }
  void SetRange(int32_t min, int32_t max);
  int32_t Position() const { return position_; }
  void SetPosition(int32_t position);

  NotifyEvent OnChange;

 protected:
  // Takes over `slider` (a QScrollBar or a QSlider, without a parent).
  RangeBar(WinControl* parent, QAbstractSlider* slider, int32_t max, int32_t page);

  bool ClicksFromMouse() const override { return false; }
  QAbstractSlider* Slider() const { return slider_; }
  int32_t Step() const { return step_; }
  void SetStep(int32_t step);
  int32_t Page() const { return page_; }
  void SetPage(int32_t page);

 private:
  void ShowState();
  QAbstractSlider* slider_;
  int32_t min_ = 0, max_, position_ = 0, step_ = 1, page_;
};

enum class TScrollBarKind { sbHorizontal, sbVertical };

// A scroll bar control (RangeBar).
class ScrollBar : public RangeBar {
 public:
  explicit ScrollBar(WinControl* parent, TScrollBarKind kind = TScrollBarKind::sbHorizontal);

  TScrollBarKind BarKind() const { return kind_; }
  int32_t SmallChange() const { return Step(); }
  void SetSmallChange(int32_t change) { SetStep(change); }
  int32_t LargeChange() const { return Page(); }
  void SetLargeChange(int32_t change) { SetPage(change); }

 private:
  TScrollBarKind kind_;
};

enum class TTrackBarOrientation { trHorizontal, trVertical };
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto };

// A track bar (RangeBar). A vertical bar has Min at the top.
class TrackBar : public RangeBar {
 public:
  explicit TrackBar(WinControl* parent,
                    TTrackBarOrientation orientation = TTrackBarOrientation::trHorizontal);

  TTrackBarOrientation Orientation() const { return orientation_; }
  int32_t LineSize() const { return Step(); }
  void SetLineSize(int32_t size) { SetStep(size); }
  int32_t PageSize() const { return Page(); }
  void SetPageSize(int32_t size) { SetPage(size); }
  int32_t Frequency() const { return frequency_; }
  void SetFrequency(int32_t frequency);
  TTickMark TickMarks() const { return tickMarks_; }
  void SetTickMarks(TTickMark marks);
  TTickStyle TickStyle() const { return tickStyle_; }
  void SetTickStyle(TTickStyle style);

 private:
  void ShowTicks();
  QSlider* slider_;
  TTrackBarOrientation orientation_;
  int32_t frequency_ = 1;
  TTickMark tickMarks_ = TTickMark::tmBottomRight;
  TTickStyle tickStyle_ = TTickStyle::tsAuto;
};

// Up and down arrows tied to an edit box. A click steps the position by Increment within
// Min..Max, starting from the number the edit shows when it shows a whole number, and
// writes the new position into the edit (which runs the edit's OnChange when its text
// changes). Setting Position by code writes it into the edit as well. Tied to an edit, the
// arrows take the right end of the edit's place, and the edit gets narrower by as much.
class UpDown : public Control {
 public:
  explicit UpDown(WinControl* parent);

  Edit* Associate() const { return associate_; }
  void SetAssociate(Edit* edit);
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  void SetMin(int32_t min);
  void SetMax(int32_t max);
  int32_t Position() const { return position_; }
  void SetPosition(int32_t position);
  int32_t Increment() const { return increment_; }
  void SetIncrement(int32_t increment) { increment_ = increment; }

  // The two arrows' widgets, for tests that click them.
  QWidget* UpButton() const { return up_; }
  QWidget* DownButton() const { return down_; }

 protected:
  void Resized() override;

 private:
  void Step(int32_t direction);
  void WriteAssociate();
  QWidget* up_;
  QWidget* down_;
  Edit* associate_ = nullptr;
  int32_t min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
};

class ProgressBar : public Control {
 public:
  explicit ProgressBar(WinControl* parent);
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  void SetRange(int32_t min, int32_t max);
  int32_t Position() const { return position_; }
  // Clamped to Min..Max.
  void SetPosition(int32_t position);

 private:
  QProgressBar* bar_;
  int32_t min_ = 0, max_ = 100, position_ = 0;
};
