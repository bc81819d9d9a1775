#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/raster.h"

// Fills, outlines, polygons and stretching are our own code rather than Qt's painter:
// their pixel rules (which pixels a fill covers, how far a wide pen reaches, which source
// pixel a stretched pixel takes, black winning on 1-bit pictures) must be exact and the
// same on 24-bit and 1-bit bitmaps, and Qt's raster engine cannot paint on 1-bit images at
// all. Everything works on whole row spans through ScanLine.

using raster::Ink;

Canvas::Canvas(Bitmap& target) : target_(&target) {}

namespace {

// The brush over one clipped span of row y.
void BrushSpan(Bitmap& bm, const Brush& brush, const Ink& ink, int32_t y, int32_t x0, int32_t x1) {
  switch (brush.style) {
    case BrushStyle::Solid: raster::PaintSpan(bm, y, x0, x1, ink); break;
    case BrushStyle::DiagCross: raster::HatchSpan(bm, y, x0, x1, ink); break;
    case BrushStyle::Clear: break;
  }
}

}  // namespace

void Canvas::FillRect(const Rect& r) {
  Bitmap& bm = *target_;
  const int64_t x0 = std::max<int64_t>(r.left, 0), x1 = std::min<int64_t>(r.right, bm.Width());
  const int64_t y0 = std::max<int64_t>(r.top, 0), y1 = std::min<int64_t>(r.bottom, bm.Height());
  if (x0 >= x1 || y0 >= y1 || brush.style == BrushStyle::Clear) return;
  const Ink ink = raster::Resolve(bm, brush.color);
  if (brush.style == BrushStyle::Solid) {
    // One row is painted, the others copied from it: a whole-picture fill costs a memcpy.
    raster::PaintSpan(bm, int32_t(y0), int32_t(x0), int32_t(x1), ink);
    for (int64_t y = y0 + 1; y < y1; ++y)
      raster::CopySpan(bm, int32_t(y), int32_t(y0), int32_t(x0), int32_t(x1));
    return;
  }
  for (int64_t y = y0; y < y1; ++y) BrushSpan(bm, brush, ink, int32_t(y), int32_t(x0), int32_t(x1));
}

void Canvas::Rectangle(const Rect& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  FillRect(r);
  // The outline runs through the outermost pixels of the rectangle, so a one-pixel pen
  // covers exactly its border; a wider pen is centred on that border.
  const Point corners[4] = {{r.left, r.top},
                            {r.right - 1, r.top},
                            {r.right - 1, r.bottom - 1},
                            {r.left, r.bottom - 1}};
  raster::StrokePath(*target_, corners, /*closed=*/true, pen.width,
                     raster::Resolve(*target_, pen.color));
}

void Canvas::Polygon(std::span<const Point> points) {
  if (points.empty()) return;
  FillPolygon(points);
  raster::StrokePath(*target_, points, /*closed=*/true, pen.width,
                     raster::Resolve(*target_, pen.color));
}

void Canvas::FillPolygon(std::span<const Point> points) {
  if (points.empty() || brush.style == BrushStyle::Clear) return;
  Bitmap& bm = *target_;
  const Ink ink = raster::Resolve(bm, brush.color);
  raster::FillEvenOdd(bm, points, [&](int32_t y, int32_t x0, int32_t x1) {
    BrushSpan(bm, brush, ink, y, x0, x1);
  });
}

void Canvas::Polyline(std::span<const Point> points) {
  if (points.size() < 2) return;
  raster::StrokePath(*target_, points, /*closed=*/false, pen.width,
                     raster::Resolve(*target_, pen.color));
}

void Canvas::MoveTo(int32_t x, int32_t y) { penPos_ = {x, y}; }

void Canvas::LineTo(int32_t x, int32_t y) {
  const Point line[2] = {penPos_, {x, y}};
  raster::StrokePath(*target_, line, /*closed=*/false, pen.width,
                     raster::Resolve(*target_, pen.color));
  penPos_ = {x, y};
}

void Canvas::Draw(int32_t x, int32_t y, const Bitmap& source) {
  const Rect all{0, 0, source.Width(), source.Height()};
  const Rect dest{x, y, int32_t(std::clamp<int64_t>(int64_t(x) + source.Width(), INT32_MIN, INT32_MAX)),
                  int32_t(std::clamp<int64_t>(int64_t(y) + source.Height(), INT32_MIN, INT32_MAX))};
  CopyRect(dest, source, all);
}

void Canvas::StretchDraw(const Rect& dest, const Bitmap& source) {
  CopyRect(dest, source, Rect{0, 0, source.Width(), source.Height()});
}

void Canvas::CopyRect(const Rect& dest, const Bitmap& source, const Rect& sourceRect) {
  if (&source == target_) {
    // Copying a picture onto itself: take the source as it was before the copy began.
    const Bitmap snapshot(source);
    raster::Stretch(*target_, dest, snapshot, sourceRect);
    return;
  }
  raster::Stretch(*target_, dest, source, sourceRect);
}
