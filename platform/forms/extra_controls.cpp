/*
 * Implements speed buttons, pictures, shapes, scroll boxes, range bars, up-downs, progress bars
 * and status bars on top of Qt widgets. The controls keep their own state: setters store a value,
 * clamp it where a range applies, and then repaint or push it to the Qt widget. Painted controls
 * hand a callback to a PaintedWidget and draw themselves from that state. Qt signals enter through
 * Guard, and the position is stored before any handler runs. Image adds a cached, scaled copy of
 * its picture, which must be dropped whenever pixels or transparency change.
 */
#include "platform/forms/extra_controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cstring>

#include "platform/forms/qt_support.h"
#include "platform/forms/std_controls.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/conversions.h"

namespace {

// Draws two nested one-pixel rings inside r, lit from the top left; swapping light and dark makes
// the same rings look sunken. The pen is left changed, so callers set their own before drawing
// text.
void DrawBevel(QPainter& p, QRect r, bool raised) {
  const QColor light(255, 255, 255), dark(105, 105, 105), mid(160, 160, 160);
  p.setPen(raised ? light : dark);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(raised ? dark : light);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  r.adjust(1, 1, -1, -1);
  p.setPen(raised ? QColor(240, 240, 240) : mid);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(raised ? mid : QColor(240, 240, 240));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

Qt::Alignment ToQAlign(TAlignment a) {
  switch (a) {
    case TAlignment::taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// SpeedButton

SpeedButton::SpeedButton(WinControl* parent)
    : Control(parent, parent, new PaintedWidget, Kind::Graphic) {
  // The cast holds because the constructor above created the widget as a PaintedWidget.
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

// Only watches the left button to keep pressed_ up to date, and returns false on every path. A
// double-click counts as a press, so the second of two quick clicks is drawn pressed too.
bool SpeedButton::WidgetEvent(QObject* watched, QEvent* event) {
  if (watched != Widget() || !Enabled()) return false;
  const QEvent::Type type = event->type();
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
  // A flat button shows a bevel only while it is held down.
  if (!flat_ || pressed_) DrawBevel(p, r.adjusted(0, 0, -1, -1), !pressed_);
  const int shift = pressed_ ? 1 : 0;
  int textTop = r.height() / 2;
  if (!glyph_.Empty()) {
    // The glyph's bottom-left pixel names the colour that is left out.
    QImage image = TransparentImage(glyph_, glyph_.Pixel(0, glyph_.Height() - 1));
    if (!Enabled()) {
      // The loop below writes QRgb values straight into the rows, which needs 32-bit pixels with
      // alpha that is not premultiplied.
      image = image.convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
          const int g = qGray(row[x]);
          // Grey at half the alpha gives the disabled look; fully transparent pixels stay
          // transparent.
          row[x] = qRgba(g, g, g, qAlpha(row[x]) / 2);
        }
      }
    }
    // Glyph and caption are centred as one block. With height 40, a 16-pixel glyph and a 14-pixel
    // font, y is (40 - 16 - 14) / 2 = 5 and the text starts below row 21.
    const int textSpace = caption_.empty() ? 0 : p.fontMetrics().height();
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

// ---------------------------------------------------------------------------------------
// Image

namespace {

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Widened before multiplying, since a far-zoomed rectangle can have more pixels than 32 bits hold.
int64_t PixelsOf(const Rect& r) { return int64_t(r.Width()) * r.Height(); }

// A fitted copy of up to this many pixels covers all of the control; a control larger than
// that (zoomed far past the screen) gets a copy of the region in view, made anew when another
// region comes into view.
constexpr int64_t kMaxFittedPixels = int64_t(1) << 24;

// `picture` stretched onto `dest`, whose region `area` the returned pixels cover (area's
// top-left corner at the bitmap's origin); the memory of `into` is reused.
void FitInto(Bitmap& into, const Bitmap& picture, const Rect& dest, const Rect& area) {
  // Memory kept from a much larger copy (before a zoom out, or the full picture a fitted
  // frame replaces) is given back rather than held.
  const size_t need = Bitmap::StrideFor(area.Width(), picture.Format()) * size_t(area.Height());
  // Up to twice the needed memory is kept, so small changes of size do not allocate again each
  // time.
  if (into.ByteSize() > 2 * need) into = Bitmap();
  into.Reshape(area.Width(), area.Height(), picture.Format());
  // The copy needs the picture's own two palette entries, because drawing the pixels does not
  // replace them here.
  into.SetPaletteEntry(0, picture.PaletteEntry(0));
  into.SetPaletteEntry(1, picture.PaletteEntry(1));
  // Every pixel of the area has a source pixel; only the padding of the rows would stay
  // undefined.
  into.FillBytes(0xFF);
  ::Canvas canvas(into);
  // Moves dest into the bitmap's coordinates. With dest from 0 to 5000 and area from 1000 to 2000
  // across, the picture is drawn from -1000 to 4000, so bitmap column 0 shows column 1000 of dest.
  canvas.StretchDraw(Rect{dest.left - area.left, dest.top - area.top, dest.right - area.left,
                          dest.bottom - area.top},
                     picture);
}

}  // namespace

// The pixels painted: `bits` fitted from the picture, and the picture of them that is
// painted (sharing `bits`' memory, or keyed for transparency in memory of its own).
struct Image::Fitted {
  // False from any change until MakeFitted has finished; Paint must not draw the image before
  // that.
  bool valid = false;
  // Where the whole picture lay in the control when the copy was made; a different rectangle makes
  // the copy stale.
  Rect dest;
  // The part of dest that bits covers, in the control's coordinates.
  Rect area;
  Bitmap bits;
  // May point into bits' memory, so it has to be dropped before bits is reshaped or freed.
  QImage image;
};

Image::Image(WinControl* parent)
    : Control(parent, parent, new PaintedWidget, Kind::Graphic), fitted_(std::make_unique<Fitted>()) {
  static_cast<PaintedWidget*>(Widget())->paint = [this](QPainter& p) { Paint(p); };
  SetBounds(0, 0, 105, 105);
}

// Defined here because the unique_ptr can delete Fitted only where that type is complete.
Image::~Image() = default;

void Image::EditPicture(const std::function<void(Bitmap&)>& edit) {
  // Marked changed after the edit, also when it throws: a paint while the edit waits for
  // messages makes a copy of pixels the rest of the edit then changes.
  struct ShowAfter {
    Image* image;
    ~ShowAfter() { image->Changed(); }
  } showAfter{this};
  Changed();
  // The edit may change the bottom-left pixel, so the remembered key gives way to the picture's
  // own pixel. After SetPictureFitted the edit gets the fitted pixels, not the full picture.
  fittedKey_.reset();
  edit(picture_);
}

void Image::SetPicture(const Bitmap& picture) {
  // Copying the picture onto itself would hand memcpy the same memory as source and target.
  if (&picture == &picture_) return;
  if (picture.Width() == picture_.Width() && picture.Height() == picture_.Height() &&
      picture.Format() == picture_.Format()) {
    // Frames of the same size replace one another in the same memory.
    if (picture.ByteSize()) std::memcpy(picture_.Bits(), picture.Bits(), picture.ByteSize());
  } else {
    // Freed first, so that the old and the new picture are never held together.
    picture_ = Bitmap();
    picture_ = picture;
  }
  // The memory copy above moves pixels only, so the two palette entries follow separately.
  picture_.SetPaletteEntry(0, picture.PaletteEntry(0));
  picture_.SetPaletteEntry(1, picture.PaletteEntry(1));
  fittedKey_.reset();
  Changed();
}

void Image::SetPicture(Bitmap&& picture) {
  picture_ = std::move(picture);
  fittedKey_.reset();
  Changed();
}

// Keeps only the pixels that show, to save the memory of the full picture. A 1600x1200 picture
// stretched over a 400x300 client area leaves a 400x300 picture_. Later resizing, centring or
// editing starts from those pixels, so a caller that needs full detail again must set the picture
// anew.
void Image::SetPictureFitted(const Bitmap& picture) {
  if (&picture == &picture_) return;
  const Rect dest = DestRectFor(picture.Width(), picture.Height());
  const Rect area = Intersect(dest, Rect{0, 0, ClientWidth(), ClientHeight()});
  // An empty picture, one with nothing inside the control, or one too large to fit under the limit
  // is stored whole.
  if (picture.Empty() || IsEmpty(area) || PixelsOf(area) > kMaxFittedPixels) {
    SetPicture(picture);
    return;
  }
  // The transparent colour stays the whole picture's bottom-left pixel, which the fitted
  // corner need not be.
  const TColor key = picture.Pixel(0, picture.Height() - 1);
  FitInto(picture_, picture, dest, area);
  fittedKey_ = key;
  ++fittedMade_;
  Changed();
}

void Image::ClearPicture() {
  picture_ = Bitmap();
  fittedKey_.reset();
  Changed();
  // Freed after Changed(), which has dropped the image that may still point into this memory.
  fitted_->bits = Bitmap();
}

void Image::SetStretch(bool stretch) {
  // The cached copy is not marked stale here: Paint compares destination rectangles and makes a
  // new copy only if the rectangle moved.
  stretch_ = stretch;
  Invalidate();
}

void Image::SetProportional(bool proportional) {
  proportional_ = proportional;
  Invalidate();
}

void Image::SetCenter(bool center) {
  center_ = center;
  Invalidate();
}

void Image::SetTransparent(bool transparent) {
  transparent_ = transparent;
  // Transparency leaves the destination rectangle as it is, so Paint would not notice the change
  // by itself; the copy must be dropped.
  Changed();
}

TColor Image::TransparentColor() const {
  // A colour set by code wins over the key kept by SetPictureFitted, and that key wins over the
  // bottom-left pixel. An empty picture has no pixel to read.
  if (fixedTransparentColor_ || picture_.Empty()) return transparentColor_;
  if (fittedKey_) return *fittedKey_;
  return picture_.Pixel(0, picture_.Height() - 1);
}

void Image::SetTransparentColor(TColor color) {
  fixedTransparentColor_ = true;
  transparentColor_ = color;
  Changed();
}

void Image::Changed() {
  fitted_->valid = false;
  fitted_->image = QImage();
  Invalidate();
}

Rect Image::DestRect() const { return DestRectFor(picture_.Width(), picture_.Height()); }

Rect Image::DestRectFor(int64_t w, int64_t h) const {
  const int64_t cw = ClientWidth(), ch = ClientHeight();
  // Proportional without stretch only shrinks: a picture that fits the control keeps its size.
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_ && w > 0 && h > 0) {
      // The picture fills the width when it is relatively wider than the control.
      if (w * ch >= h * cw) {
        // The height is worked out while w still holds the picture's width. For 400x200 in a
        // 100x100 control, 400 * 100 >= 200 * 100, so h becomes 200 * 100 / 400 = 50 and then w
        // becomes 100.
        h = h * cw / w;
        w = cw;
      } else {
        w = w * ch / h;
        h = ch;
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  int64_t left = 0, top = 0;
  if (center_) {
    // Negative for a picture larger than the control: 200 wide in 100 gives -50, and both sides
    // are cut equally.
    left = (cw - w) / 2;
    top = (ch - h) / 2;
  }
  return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + w),
              static_cast<int32_t>(top + h)};
}

void Image::MakeFitted(const Rect& dest, const Rect& area) {
  Fitted& f = *fitted_;
  // Marked stale first, so that if the fitting throws, the next paint tries again. The image goes
  // before FitInto reshapes the memory it may share.
  f.valid = false;
  f.image = QImage();
  FitInto(f.bits, picture_, dest, area);
  // The key comes from the whole picture, because the corner of bits may be some inner pixel of
  // it.
  f.image = transparent_ ? TransparentImage(f.bits, TransparentColor()) : WrapBitmap(f.bits);
  f.dest = dest;
  f.area = area;
  f.valid = true;
  ++fittedMade_;
}

void Image::Paint(QPainter& p) {
  if (picture_.Empty()) return;
  const Rect dest = DestRect();
  // Only the part inside the control is worth scaling, however far dest reaches beyond it.
  Rect area = Intersect(dest, Rect{0, 0, ClientWidth(), ClientHeight()});
  if (PixelsOf(area) > kMaxFittedPixels) {
    // A very large control is cut down further, to what can be seen of it. QRect's right and
    // bottom are inclusive and Rect's are not, hence the + 1 below.
    const QRect seen = Widget()->visibleRegion().boundingRect();
    if (!seen.isEmpty())
      area = Intersect(area, Rect{seen.left(), seen.top(), seen.right() + 1, seen.bottom() + 1});
    if (PixelsOf(area) > kMaxFittedPixels) {
      // Nothing of it in view (a grab of a hidden control): as much of it from its top as
      // the limit allows.
      const int64_t rows = std::max<int64_t>(1, kMaxFittedPixels / std::max(1, area.Width()));
      area.bottom = int32_t(std::min<int64_t>(area.bottom, area.top + rows));
    }
  }
  if (IsEmpty(area)) return;
  const Fitted& f = *fitted_;
  // A copy that covers more than the area now needed is used again, so repaints of the same view
  // do not scale the picture each time.
  if (!f.valid || !(f.dest == dest) || !Contains(f.area, area)) MakeFitted(dest, area);
  // Placed by the copy's own area, which can begin further left or higher than the one asked for.
  p.drawImage(QPoint(f.area.left, f.area.top), f.image);
}

// ---------------------------------------------------------------------------------------
// Shape

Shape::Shape(WinControl* parent) : Control(parent, parent, new PaintedWidget, Kind::Graphic) {
  static_cast<PaintedWidget*>(Widget())->paint = [this](QPainter& p) { Paint(p); };
  SetBounds(0, 0, 65, 65);
}

void Shape::SetShapeType(TShapeType shape) {
  shape_ = shape;
  Invalidate();
}
void Shape::SetPenColor(TColor color) {
  penColor_ = color;
  Invalidate();
}
void Shape::SetPenWidth(int32_t width) {
  // Zero is kept as given, but Paint draws it one pixel wide.
  penWidth_ = std::max(0, width);
  Invalidate();
}
void Shape::SetPenStyle(TPenStyle style) {
  penStyle_ = style;
  Invalidate();
}
void Shape::SetBrushColor(TColor color) {
  brushColor_ = color;
  Invalidate();
}
void Shape::SetBrushStyle(::BrushStyle style) {
  brushStyle_ = style;
  Invalidate();
}

void Shape::Paint(QPainter& p) {
  const int w = Width(), h = Height();
  // Only psClear leaves out the frame; every other style gives one of at least one pixel.
  const int pw = penStyle_ == TPenStyle::psClear ? 0 : std::max(1, penWidth_);
  // The fill stays inside the frame: a 65x65 shape with a pen of 2 fills 61x61 pixels from (2, 2).
  const QRect inner(pw, pw, w - 2 * pw, h - 2 * pw);
  if (brushStyle_ == ::BrushStyle::Solid) {
    p.fillRect(inner, ToQColor(brushColor_));
  } else if (brushStyle_ == ::BrushStyle::DiagCross) {
    p.fillRect(inner, QBrush(ToQColor(brushColor_), Qt::DiagCrossPattern));
  }
  if (pw > 0) {
    const QColor c = ToQColor(penColor_);
    // Filled strips keep the full pen width inside the control, where a line centred on the edge
    // would lose half of it.
    p.fillRect(0, 0, w, pw, c);
    p.fillRect(0, h - pw, w, pw, c);
    p.fillRect(0, 0, pw, h, c);
    p.fillRect(w - pw, 0, pw, h, c);
  }
}

// ---------------------------------------------------------------------------------------
// ScrollBox

ScrollBox::ScrollBox(WinControl* parent)
    : ScrollingWinControl(parent, parent, new ScrollFrame(false)) {
  Frame()->setFrameStyle(FrameSize());
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
  SetAutoScroll(true);
}

void ScrollBox::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  ShowFrame();
}

void ScrollBox::SetBevelKind(TBevelKind kind) {
  bevelKind_ = kind;
  ShowFrame();
}

void ScrollBox::ShowFrame() {
  Frame()->setFrameStyle(FrameSize());
  // A thicker or thinner frame changes the room left for the content, so the scroll bars are
  // worked out again.
  UpdateScrollBars();
}

int32_t ScrollBox::FrameSize() const {
  // The border takes 2 pixels and the bevel 1, so both together give 3.
  return (borderStyle_ == TBorderStyle::bsNone ? 0 : 2) + (bevelKind_ == TBevelKind::bkNone ? 0 : 1);
}

// ---------------------------------------------------------------------------------------
// RangeBar, ScrollBar, TrackBar

RangeBar::RangeBar(WinControl* parent, QAbstractSlider* slider, int32_t max, int32_t page)
    : Control(parent, parent, slider, Kind::Windowed), slider_(slider), max_(max), page_(page) {
  // Qt only reports where the user moved the bar; the position and OnChange are ours.
  QObject::connect(slider_, &QAbstractSlider::valueChanged, Bridge(), [this](int value) {
    // This is an entry from Qt, so the handler runs in Guard to keep exceptions out of Qt's event
    // loop.
    Guard([&] {
      if (value == position_) return;
      // Stored before the handler runs, so that it reads the new position and a throw leaves it in
      // place.
      position_ = value;
      Fire(OnChange);
    });
  });
  ShowState();
}

void RangeBar::ShowState() {
  // Setting the range can make Qt move the value and emit valueChanged, which would run OnChange
  // for a change made by code. The setters decide for themselves whether to fire.
  QSignalBlocker block(slider_);
  // The range goes first: with an old range of 0..10, setting the value 50 before the new range
  // would cut it to 10.
  slider_->setRange(min_, max_);
  slider_->setSingleStep(step_);
  slider_->setPageStep(page_);
  slider_->setValue(position_);
}

void RangeBar::SetRange(int32_t min, int32_t max) {
  min_ = min;
  // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds.
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
  ShowState();
}

void RangeBar::SetPosition(int32_t position) {
  // Clamped before the comparison: at position 10 with a maximum of 10, a request for 15 changes
  // nothing and runs no handler.
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  ShowState();
  // Comes last, because the handler may destroy this control.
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
  // The constructor passed a QSlider to the base, so the cast holds; the tick functions need that
  // type.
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

// The tick style decides over the marks: tsNone hides them, but tickMarks_ is kept and applies
// again once the style changes.
void TrackBar::ShowTicks() {
  if (tickStyle_ == TTickStyle::tsNone) {
    slider_->setTickPosition(QSlider::NoTicks);
  } else {
    switch (tickMarks_) {
      case TTickMark::tmBottomRight: slider_->setTickPosition(QSlider::TicksBelow); break;
      case TTickMark::tmTopLeft: slider_->setTickPosition(QSlider::TicksAbove); break;
      case TTickMark::tmBoth: slider_->setTickPosition(QSlider::TicksBothSides); break;
    }
  }
  // Qt takes an interval of 0 as a request to choose one itself, so at least 1 is passed.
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
    // While a button is held Qt repeats clicked, and each repeat makes one step.
    b->setAutoRepeat(true);
    // A click leaves the keyboard focus where it was, for instance in the edit being changed.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAttribute(Qt::WA_NoMousePropagation);
  }
  QObject::connect(up, &QToolButton::clicked, Bridge(), [this] { Guard([&] { Step(1); }); });
  QObject::connect(down, &QToolButton::clicked, Bridge(), [this] { Guard([&] { Step(-1); }); });
  // Set before SetBounds, since Resized uses both pointers without testing them.
  up_ = up;
  down_ = down;
  SetBounds(0, 0, 16, 24);
}

void UpDown::Resized() {
  const int h = Height();
  up_->setGeometry(0, 0, Width(), h / 2);
  // The lower button takes the odd pixel: a height of 25 splits into 12 and 13.
  down_->setGeometry(0, h / 2, Width(), h - h / 2);
}

void UpDown::SetAssociate(Edit* edit) {
  associate_ = edit;
  if (!edit) return;
  const int32_t w = Width();
  // Room for the buttons is taken from the edit: one 121 wide beside a 16-pixel UpDown shrinks to
  // 105. Every call with an edit narrows it again, so attach it once. Null only ends the link.
  edit->SetWidth(std::max(0, edit->Width() - w));
  SetBounds(edit->Left() + edit->Width(), edit->Top(), w, edit->Height());
}

void UpDown::SetMin(int32_t min) {
  min_ = min;
  // The new minimum wins and pushes the maximum up, whereas SetMax pushes the minimum down.
  // Neither writes to the edit, which shows a clamped position only after the next SetPosition or
  // Step.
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
  // Computed in 64 bits, so a step near the int32_t limits cannot overflow before the clamp. From
  // 9 with an increment of 5 and a maximum of 10, 14 becomes 10.
  const int64_t next = int64_t{base} + int64_t{direction} * increment_;
  position_ = static_cast<int32_t>(std::clamp<int64_t>(next, min_, max_));
  // Written even when the position stayed the same, which replaces typed text outside the range:
  // 250 with a maximum of 100 turns into 100 on an up click.
  WriteAssociate();
}

void UpDown::WriteAssociate() {
  // The edit's OnChange may run inside this call, so both callers make it their last step.
  if (associate_) associate_->SetText(IntToStr(position_));
}

// ---------------------------------------------------------------------------------------
// ProgressBar, StatusBar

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
  // The range goes to Qt before the value, so that the value is not judged by the old limits.
  bar_->setRange(min_, max_);
  bar_->setValue(position_);
}

void ProgressBar::SetPosition(int32_t position) {
  position_ = std::clamp(position, min_, max_);
  bar_->setValue(position_);
}

StatusBar::StatusBar(WinControl* parent) : Control(parent, parent, new PaintedWidget, Kind::Windowed) {
  static_cast<PaintedWidget*>(Widget())->paint = [this](QPainter& p) { Paint(p); };
  SetColor(clBtnFace);
  SetBounds(0, 0, 200, 19);
  SetAlign(TAlign::alBottom);
}

void StatusBar::SetPanels(std::vector<StatusPanel> panels) {
  panels_ = std::move(panels);
  Invalidate();
}

const std::string& StatusBar::PanelText(int32_t index) const {
  // The result is a reference, so a missing panel needs a string that outlives the call.
  static const std::string empty;
  if (index < 0 || index >= PanelCount()) return empty;
  return panels_[index].text;
}

void StatusBar::SetPanelText(int32_t index, std::string text) {
  if (index < 0) return;
  // Writing past the end adds panels: index 3 with one panel makes four, and those between have no
  // text set here.
  if (index >= PanelCount()) panels_.resize(index + 1);
  panels_[index].text = std::move(text);
  Invalidate();
}

void StatusBar::Paint(QPainter& p) {
  p.setFont(Widget()->font());
  int x = 0;
  const int h = Height();
  for (const StatusPanel& panel : panels_) {
    // Leaves a 2-pixel gap to the next panel: a width of 50 draws 48, and the next one starts at
    // 50. Widths below 2 are held at 0.
    const QRect r(x, 2, std::max(0, panel.width - 2), std::max(0, h - 3));
    DrawBevel(p, r, false);
    // Set inside the loop because DrawBevel has just changed the pen.
    p.setPen(ToQColor(Font().color));
    p.drawText(r.adjusted(3, 1, -3, -1), static_cast<int>(ToQAlign(panel.alignment)), ToQ(panel.text));
    x += panel.width;
  }
}
