#include "layers/outline_drawing.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The width, format and palette of `picture`, with `rows` rows.
void ShapeLike(Bitmap& to, const Bitmap& picture, int32_t rows) {
  to.Reshape(picture.Width(), rows, picture.Format());
  to.SetPaletteEntry(0, picture.PaletteEntry(0));
  to.SetPaletteEntry(1, picture.PaletteEntry(1));
}

}  // namespace

void CopyPicturePixels(Bitmap& copy, const Bitmap& picture) {
  ShapeLike(copy, picture, picture.Height());
  // Same size and format give the same row stride: the pixels are one block.
  if (copy.ByteSize() != 0) std::memcpy(copy.Bits(), picture.Bits(), copy.ByteSize());
}

void DrawOutline(Canvas& canvas, const Tline& path) { canvas.Polygon(path); }

void DrawShownOutlines(Canvas& canvas, const Tnlayer& layerPaths, const ShownLayers& shown) {
  for (size_t k = 0; k < layerPaths.size() && k < shown.size(); ++k) {
    if (!shown[k]) continue;
    for (const Tline& path : layerPaths[k]) DrawOutline(canvas, path);
  }
}

namespace {

// The reach of the pen beyond its path, in rows, with a pixel to spare.
int64_t PenReach(int32_t penWidth) { return penWidth / 2 + 2; }

// Rows copied from the band into the display copy: the copy is not read again before the
// next re-make, so the stores go past the cache, which also spares reading each line of
// the copy in before it is overwritten.
void StoreRows(uint8_t* to, const uint8_t* from, size_t bytes) {
#if defined(__SSE2__)
  size_t done = 0;
  while (done < bytes && (reinterpret_cast<uintptr_t>(to + done) & 15) != 0) {
    to[done] = from[done];
    ++done;
  }
  for (; done + 64 <= bytes; done += 64) {
    const __m128i* src = reinterpret_cast<const __m128i*>(from + done);
    __m128i* dst = reinterpret_cast<__m128i*>(to + done);
    _mm_stream_si128(dst, _mm_loadu_si128(src));
    _mm_stream_si128(dst + 1, _mm_loadu_si128(src + 1));
    _mm_stream_si128(dst + 2, _mm_loadu_si128(src + 2));
    _mm_stream_si128(dst + 3, _mm_loadu_si128(src + 3));
  }
  std::memcpy(to + done, from + done, bytes - done);
  _mm_sfence();
#else
  std::memcpy(to, from, bytes);
#endif
}

}  // namespace

void CopyPictureWithOutlines(Bitmap& copy, const Bitmap& picture, const Pen& pen,
                             const Brush& brush, const Tnlayer& layerPaths,
                             const ShownLayers& shown, const Tline* openPath) {
  ShapeLike(copy, picture, picture.Height());
  if (copy.Empty()) return;

  // Each outline's fill and wide pen are worked out once for the whole picture, row after
  // row as the bands come down, so an outline that crosses many bands costs no more than
  // one drawn whole; they are made at its first band and dropped after its last.
  struct Outline {
    const Tline* path;
    bool closed;
    int64_t top, bottom;  // the rows it can paint, bottom included
    std::optional<raster::EvenOddRows> fill;
    std::optional<raster::PenRows> wide;
  };
  const int64_t reach = PenReach(pen.width);
  const bool widePen = pen.width >= 2;
  std::vector<Outline> outlines;
  auto add = [&](const Tline& path, bool closed) {
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (const Point& p : path) {
      top = std::min<int64_t>(top, p.y);
      bottom = std::max<int64_t>(bottom, p.y);
    }
    outlines.push_back({&path, closed, top - reach, bottom + reach, std::nullopt, std::nullopt});
  };
  for (size_t k = 0; k < layerPaths.size() && k < shown.size(); ++k) {
    if (!shown[k]) continue;
    for (const Tline& path : layerPaths[k])
      if (!path.empty()) add(path, true);
  }
  // The open line of the path being drawn, over everything else.
  if (openPath && openPath->size() >= 2) add(*openPath, false);

  // About a megabyte a band, a multiple of 8 rows so that the hatch, which is anchored at
  // the picture's origin, keeps its phase in every band.
  const size_t stride = picture.Stride();
  const int32_t bandRows =
      std::max<int32_t>(8, int32_t(std::min<size_t>((size_t(1) << 20) / stride, 1 << 16)) & ~7);
  // Kept from one re-make to the next: a fresh megabyte each time would be fresh pages.
  static thread_local Bitmap band;
  ShapeLike(band, picture, std::min(bandRows, picture.Height()));
  const raster::Ink brushInk = raster::Resolve(band, brush.color);
  const raster::Ink penInk = raster::Resolve(band, pen.color);
  for (int32_t y0 = 0; y0 < picture.Height(); y0 += bandRows) {
    const int32_t rows = std::min(bandRows, picture.Height() - y0);
    if (rows != band.Height()) band.Reshape(picture.Width(), rows, picture.Format());
    const size_t bytes = stride * size_t(rows);
    std::memcpy(band.Bits(), picture.ScanLine(y0), bytes);
    Canvas canvas(band);
    canvas.pen = pen;
    canvas.brush = brush;
    const int64_t y1 = int64_t(y0) + rows;
    auto brushRow = [&](int32_t y, std::span<const int32_t> bounds) {
      for (size_t i = 0; i + 1 < bounds.size(); i += 2) {
        if (brush.style == BrushStyle::Solid)
          raster::PaintSpan(band, y - y0, bounds[i], bounds[i + 1], brushInk);
        else
          raster::HatchSpan(band, y - y0, bounds[i], bounds[i + 1], brushInk);
      }
    };
    auto penRow = [&](int32_t y, std::span<const int32_t> bounds) {
      for (size_t i = 0; i + 1 < bounds.size(); i += 2)
        raster::PaintSpan(band, y - y0, bounds[i], bounds[i + 1], penInk);
    };
    // A one-pixel pen along one side, when it reaches the band.
    auto thinSide = [&](Point a, Point b) {
      if (std::max(a.y, b.y) + reach < y0 || std::min(a.y, b.y) - reach >= y1) return;
      const Point side[2] = {{a.x, int32_t(std::max<int64_t>(int64_t(a.y) - y0, INT32_MIN))},
                             {b.x, int32_t(std::max<int64_t>(int64_t(b.y) - y0, INT32_MIN))}};
      canvas.Polyline(side);
    };
    for (Outline& o : outlines) {
      if (o.bottom < y0 || o.top >= y1) continue;
      const Tline& path = *o.path;
      // The fill, then the pen: the pixels of the outline drawn whole.
      if (o.closed && path.size() >= 3 && brush.style != BrushStyle::Clear) {
        if (!o.fill) o.fill.emplace(picture.Width(), picture.Height(), path);
        o.fill->Next(int32_t(y1), brushRow);
      }
      if (widePen) {
        if (!o.wide) o.wide.emplace(picture.Width(), picture.Height(), path, o.closed, pen.width);
        o.wide->Next(int32_t(y1), penRow);
      } else {
        const size_t n = path.size(), sides = o.closed ? n : n - 1;
        for (size_t i = 0; i < sides; ++i) thinSide(path[i], path[(i + 1) % n]);
      }
      if (o.bottom < y1) {
        o.fill.reset();
        o.wide.reset();
      }
    }
    StoreRows(copy.ScanLine(y0), band.Bits(), bytes);
  }
}

void DrawOpenPath(Canvas& canvas, const Tline& path) {
  if (path.empty()) return;
  canvas.Polyline(path);
  canvas.MoveTo(path.back().x, path.back().y);
}

void DrawNewPathPoint(Canvas& canvas, const PathModel& model) {
  if (model.CurrentPath.empty()) return;
  const Point p = model.CurrentPath.back();
  if (model.CurrentPath.size() == 1)
    canvas.MoveTo(p.x, p.y);
  else
    canvas.LineTo(p.x, p.y);
}
