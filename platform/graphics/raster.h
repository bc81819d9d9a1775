#pragma once
// The pixel rules behind Canvas, on raw rows: for the graphics library, and for drawing
// that walks a picture in bands of rows and asks for an outline's rows a band at a time.
//
// Coordinates: a point (x, y) names pixel (x, y). An area (fill, polygon, rectangle) takes
// the pixels whose positions lie inside it, a pixel on a left or top boundary counting as
// inside and one on a right or bottom boundary as outside; so a polygon with corners at
// (10, 10) and (20, 20) covers pixels 10..19 each way, and a one-pixel outline, which
// steps from pixel to pixel and leaves out its end pixel, always touches its fill. A pen
// of width w >= 2 covers every pixel whose sample point lies within w / 2 of the path
// (round ends and joins); the sample point is the pixel's position for odd widths and
// half a pixel right and down of it for even ones, so a straight horizontal or vertical
// stroke is exactly w pixels thick.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/geometry.h"

namespace raster {

// A colour resolved for one bitmap: its bytes for 24-bit, its table entry for 1-bit.
struct Ink {
  uint8_t b = 0, g = 0, r = 0;
  bool bit = false;
};

// The nearer of the two table colours (entry 1 on a tie).
bool NearestBit(const Bitmap& bm, TColor color);
Ink Resolve(const Bitmap& bm, TColor color);

// Spans are clipped already: 0 <= x0 < x1 <= width, 0 <= y < height.
void PaintSpan(Bitmap& bm, int32_t y, int32_t x0, int32_t x1, const Ink& ink);
// The diagonal cross-hatch (lines one pixel wide, eight pixels apart each way, anchored at
// the bitmap's origin): only the hatch pixels are painted.
void HatchSpan(Bitmap& bm, int32_t y, int32_t x0, int32_t x1, const Ink& ink);
bool IsHatchPixel(int32_t x, int32_t y);
// Pixels x0..x1 - 1 of row `from` copied into row y.
void CopySpan(Bitmap& bm, int32_t y, int32_t from, int32_t x0, int32_t x1);

// The spans of one row, x0, x1, x0, x1, ..., clipped and in increasing order.
using RowSpans = std::function<void(int32_t y, std::span<const int32_t> bounds)>;

// The inside of a closed outline by the even-odd rule, row after row from the top. The
// columns where the edges cross a row are kept as a parity per column, so a row costs the
// edges whose pixel changes on it and a word per 64 columns the outline spans, however many
// edges cross it.
class EvenOddRows {
 public:
  EvenOddRows(int32_t width, int32_t height, std::span<const Point> points);
  ~EvenOddRows();
  EvenOddRows(EvenOddRows&&) noexcept;
  EvenOddRows& operator=(EvenOddRows&&) noexcept;
  // The rows from where the last call ended (from the first row the outline reaches) up to
  // `end`, excluded; rows without spans are left out.
  void Next(int32_t end, const RowSpans& row);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The pixels of a wide pen (width 2 or more) along a path, row after row from the top, by
// the same rule as StrokePath, each pixel once however many sides cover it. The sides'
// bounds are followed down the rows as the edges of a fill are, so a row costs what changes
// on it, the rows near a corner, and a word per 64 columns the path spans.
class PenRows {
 public:
  PenRows(int32_t width, int32_t height, std::span<const Point> points, bool closed,
          int32_t penWidth);
  ~PenRows();
  PenRows(PenRows&&) noexcept;
  PenRows& operator=(PenRows&&) noexcept;
  void Next(int32_t end, const RowSpans& row);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The inside of the closed outline by the alternate (even-odd) rule, as clipped spans.
void FillEvenOdd(const Bitmap& bm, std::span<const Point> points,
                 const std::function<void(int32_t y, int32_t x0, int32_t x1)>& span);

// The path stroked with a pen of the given width (0 and 1: one-pixel lines).
void StrokePath(Bitmap& bm, std::span<const Point> points, bool closed, int32_t width,
                const Ink& ink);

// `sourceRect` of `source` onto `dest` of `target` (both clipped). Each axis maps a
// destination pixel i of a span of n onto m source pixels by integer arithmetic:
//   nearest source pixel  s(i) = floor((2i + 1) * m / (2n))      (the centre's pixel)
//   pixels mapping onto i       { s : floor((2s + 1) * n / (2m)) == i }  when n < m
// A 24-bit target takes the nearest source pixel, repeated or dropped, never blended. A
// 1-bit target is black where any source pixel mapping onto the destination pixel is
// black ("black" is the darker table entry); where it is enlarged this is the nearest
// pixel again. Destination pixels whose source lies outside the source are left as they
// are. Empty or reversed rectangles copy nothing.
void Stretch(Bitmap& target, const Rect& dest, const Bitmap& source, const Rect& sourceRect);

}  // namespace raster
