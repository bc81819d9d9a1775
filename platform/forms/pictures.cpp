#include "platform/forms/pictures.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/forms/bridge_widgets.h"
#include "platform/forms/qt_convert.h"

// ---------------------------------------------------------------------------------------
// Image

namespace {

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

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
  if (into.ByteSize() > 2 * need) into = Bitmap();
  into.Reshape(area.Width(), area.Height(), picture.Format());
  into.SetPaletteEntry(0, picture.PaletteEntry(0));
  into.SetPaletteEntry(1, picture.PaletteEntry(1));
  // Every pixel of the area has a source pixel; only the padding of the rows would stay
  // undefined.
  into.FillBytes(0xFF);
  ::Canvas canvas(into);
  canvas.StretchDraw(Rect{dest.left - area.left, dest.top - area.top, dest.right - area.left,
                          dest.bottom - area.top},
                     picture);
}

}  // namespace

// The pixels painted: `bits` fitted from the picture, and the picture of them that is
// painted (sharing `bits`' memory, or keyed for transparency in memory of its own).
struct Image::Fitted {
  bool valid = false;
  Rect dest;
  Rect area;
  Bitmap bits;
  QImage image;
};

Image::Image(WinControl* parent)
    : Control(parent, parent, new PaintedWidget, Kind::Graphic), fitted_(std::make_unique<Fitted>()) {
  static_cast<PaintedWidget*>(Widget())->paint = [this](QPainter& p) { Paint(p); };
  SetBounds(0, 0, 105, 105);
}

Image::~Image() = default;

void Image::EditPicture(const std::function<void(Bitmap&)>& edit) {
  // Marked changed after the edit, also when it throws: a paint while the edit waits for
  // messages makes a copy of pixels the rest of the edit then changes.
  struct ShowAfter {
    Image* image;
    ~ShowAfter() { image->Changed(); }
  } showAfter{this};
  Changed();
  fittedKey_.reset();
  edit(picture_);
}

void Image::SetPicture(const Bitmap& picture) {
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

void Image::SetPictureFitted(const Bitmap& picture) {
  if (&picture == &picture_) return;
  const Rect dest = DestRectFor(picture.Width(), picture.Height());
  const Rect area = Intersect(dest, Rect{0, 0, ClientWidth(), ClientHeight()});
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
  fitted_->bits = Bitmap();
}

void Image::SetStretch(bool stretch) {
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
  Changed();
}

TColor Image::TransparentColor() const {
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
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_ && w > 0 && h > 0) {
      // The picture fills the width when it is relatively wider than the control.
      if (w * ch >= h * cw) {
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
    left = (cw - w) / 2;
    top = (ch - h) / 2;
  }
  return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + w),
              static_cast<int32_t>(top + h)};
}

void Image::MakeFitted(const Rect& dest, const Rect& area) {
  Fitted& f = *fitted_;
  f.valid = false;
  f.image = QImage();
  FitInto(f.bits, picture_, dest, area);
  f.image = transparent_ ? TransparentImage(f.bits, TransparentColor()) : WrapBitmap(f.bits);
  f.dest = dest;
  f.area = area;
  f.valid = true;
  ++fittedMade_;
}

void Image::Paint(QPainter& p) {
  if (picture_.Empty()) return;
  const Rect dest = DestRect();
  Rect area = Intersect(dest, Rect{0, 0, ClientWidth(), ClientHeight()});
  if (PixelsOf(area) > kMaxFittedPixels) {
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
  if (!f.valid || !(f.dest == dest) || !Contains(f.area, area)) MakeFitted(dest, area);
  p.drawImage(QPoint(f.area.left, f.area.top), f.image);
}

::Canvas& Image::Canvas() {
  if (picture_.Empty() && Width() > 0 && Height() > 0) picture_ = Bitmap(Width(), Height());
  if (!canvas_) canvas_ = std::make_unique<::Canvas>(picture_);
  fittedKey_.reset();
  Changed();
  return *canvas_;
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
  const int pw = penStyle_ == TPenStyle::psClear ? 0 : std::max(1, penWidth_);
  const QRect inner(pw, pw, w - 2 * pw, h - 2 * pw);
  if (brushStyle_ == ::BrushStyle::Solid) {
    p.fillRect(inner, ToQColor(brushColor_));
  } else if (brushStyle_ == ::BrushStyle::DiagCross) {
    p.fillRect(inner, QBrush(ToQColor(brushColor_), Qt::DiagCrossPattern));
  }
  if (pw > 0) {
    const QColor c = ToQColor(penColor_);
    p.fillRect(0, 0, w, pw, c);
    p.fillRect(0, h - pw, w, pw, c);
    p.fillRect(0, 0, pw, h, c);
    p.fillRect(w - pw, 0, pw, h, c);
  }
}
