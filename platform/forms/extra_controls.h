#pragma once
// Pictures, shapes, speed buttons, the scroll box, scroll bars, track bars, up-down
// buttons, the progress bar and the status bar. When each handler runs is in events.h.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

class QPainter;
class QAbstractSlider;
class QScrollBar;
class QSlider;
class QProgressBar;
class Edit;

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

// A picture control. It shows its own copy of a bitmap: unscaled at its top-left corner
// (or centred with Center), or with Stretch fitted to the control, the ratio kept with
// Proportional (Proportional alone also shrinks a picture larger than the control). With
// Transparent, the pixels of the transparent colour are not drawn and what lies beneath
// shows through. Canvas() draws on the picture it shows.
//
// What it paints is a fitted copy: the region of the picture inside the control, at the size
// it is shown, made by the canvas's stretch (colours take the nearest pixel, never blended;
// a shrunk 1-bit picture keeps every black pixel, black taking precedence). The copy is made
// when the control first paints after a change of the picture, of how it is fitted
// (Stretch, Proportional, Center, Transparent) or of the control's size, and kept; moving
// the control or painting it again makes nothing anew. So a picture of any size shows at
// the cost of the control's pixels, and no full-size copy of the picture is held beside the
// picture itself. A control zoomed far larger than any screen holds the copy of the region
// in view only, made anew as other regions come into view.
class Image : public Control {
 public:
  explicit Image(WinControl* parent);
  ~Image() override;

  const Bitmap& Picture() const { return picture_; }
  // Changes the shown picture in place: `edit` gets the picture, and once it has returned
  // (or thrown) the control shows the picture as edited. No reference to the picture
  // outlives the edit, so what is shown cannot miss a change.
  void EditPicture(const std::function<void(Bitmap&)>& edit);
  // A copy of `picture`; a picture of the same size and format is copied into the memory the
  // control already holds.
  void SetPicture(const Bitmap& picture);
  void SetPicture(Bitmap&& picture);
  // For pictures shown briefly and then replaced, such as the frames of an animation: the
  // control's picture becomes `picture` fitted to where the control would show it now, so
  // that no full-size copy is made. Picture() is then the fitted copy (the size of the
  // region of DestRect inside the control), which shows exactly as `picture` would; a later
  // change of the control's size shows that copy stretched.
  void SetPictureFitted(const Bitmap& picture);
  void ClearPicture();

  // A canvas on the shown picture. Its pen, brush, font and pen position stay from one use
  // to the next, also when the picture is replaced. When the control shows no picture, the
  // first use gives it a white 24-bit picture of the control's size. Each call counts as a
  // change of the picture, which is shown anew at the next paint: draw through a fresh call
  // in each handler, never through a reference kept across a wait for messages.
  ::Canvas& Canvas();

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool proportional);
  bool Center() const { return center_; }
  void SetCenter(bool center);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  // The colour left out when transparent; unless set, the colour of the picture's
  // bottom-left pixel.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);

  // Where the picture lies, in client pixels.
  Rect DestRect() const;
  // How many fitted copies the control has made, for tests and benchmarks.
  int64_t FittedCopiesMade() const { return fittedMade_; }

 private:
  struct Fitted;
  Rect DestRectFor(int64_t width, int64_t height) const;
  void Changed();
  void Paint(QPainter& p);
  void MakeFitted(const Rect& dest, const Rect& area);
  Bitmap picture_;
  std::unique_ptr<::Canvas> canvas_;
  std::unique_ptr<Fitted> fitted_;
  int64_t fittedMade_ = 0;
  // The bottom-left pixel of the picture SetPictureFitted was given.
  std::optional<TColor> fittedKey_;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  bool transparent_ = false;
  bool fixedTransparentColor_ = false;
  TColor transparentColor_ = clWhite;
};

enum class TShapeType { stRectangle };
enum class TPenStyle { psSolid, psClear };

// A rectangle drawn with a pen and filled with a brush, inside the control's bounds.
class Shape : public Control {
 public:
  explicit Shape(WinControl* parent);

  TShapeType ShapeType() const { return shape_; }
  void SetShapeType(TShapeType shape);
  TColor PenColor() const { return penColor_; }
  void SetPenColor(TColor color);
  int32_t PenWidth() const { return penWidth_; }
  void SetPenWidth(int32_t width);
  TPenStyle PenStyle() const { return penStyle_; }
  void SetPenStyle(TPenStyle style);
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor color);
  ::BrushStyle GetBrushStyle() const { return brushStyle_; }
  void SetBrushStyle(::BrushStyle style);

 private:
  void Paint(QPainter& p);
  TShapeType shape_ = TShapeType::stRectangle;
  TColor penColor_ = clBlack;
  int32_t penWidth_ = 1;
  TPenStyle penStyle_ = TPenStyle::psSolid;
  TColor brushColor_ = clWhite;
  ::BrushStyle brushStyle_ = ::BrushStyle::Solid;
};

enum class TBevelKind { bkNone, bkFlat, bkSoft };

// A container whose content scrolls (see ScrollingWinControl). Scrolls automatically
// unless told otherwise.
class ScrollBox : public ScrollingWinControl {
 public:
  explicit ScrollBox(WinControl* parent);

  // bsSingle: a sunken edge of 2 pixels around the client area.
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // A bevel of one more pixel around the edge (bkFlat, bkSoft).
  TBevelKind BevelKind() const { return bevelKind_; }
  void SetBevelKind(TBevelKind kind);
  // Painting is always buffered here; the flag is kept for the form resources.
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool doubleBuffered) { doubleBuffered_ = doubleBuffered; }

 protected:
  int32_t FrameSize() const override;

 private:
  void ShowFrame();
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
  TBevelKind bevelKind_ = TBevelKind::bkNone;
  bool doubleBuffered_ = false;
};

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

struct StatusPanel {
  int32_t width = 50;
  std::string text;
  TAlignment alignment = TAlignment::taLeftJustify;
};

// A bar of panels at the bottom of its parent (aligned to the bottom unless told
// otherwise), each of its own width, from the left.
class StatusBar : public Control {
 public:
  explicit StatusBar(WinControl* parent);

  const std::vector<StatusPanel>& Panels() const { return panels_; }
  void SetPanels(std::vector<StatusPanel> panels);
  int32_t PanelCount() const { return static_cast<int32_t>(panels_.size()); }
  const std::string& PanelText(int32_t index) const;
  // Also adds the missing panels up to `index`.
  void SetPanelText(int32_t index, std::string text);

 private:
  void Paint(QPainter& p);
  std::vector<StatusPanel> panels_;
};
