#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "common/fixed4.h"
#include "common/parallel.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/raster.h"
#include "render/depth.h"

namespace {

TColor GreyOf(int32_t depth) {
  const uint8_t level = uint8_t(depth & 0xFF);
  return RGBColor(level, level, level);
}

// The outlines in the order they are painted: far layers first by number, so that where
// outlines overlap the smaller layer number wins, whatever the markers say.
template <typename Paint>
void ForEachOutline(const Tnlayer& layerPaths, const MarkerDepths& markerDepth, Paint paint) {
  const int last = std::min<int>(int(layerPaths.size()), kPathLayerCount) - 1;
  for (int k = last; k >= 0; --k)
    for (const Tline& outline : layerPaths[k])
      if (!outline.empty()) paint(outline, GreyOf(markerDepth[19 - k]));
}

// The map painted through the canvas, one outline after another over the whole picture.
void PaintWhole(Bitmap& map, const Tnlayer& layerPaths, const MarkerDepths& markerDepth,
                int32_t penWidth) {
  Canvas canvas(map);
  canvas.pen.width = penWidth;
  canvas.pen.color = GreyOf(markerDepth[0]);
  canvas.brush.style = BrushStyle::Solid;
  canvas.brush.color = GreyOf(markerDepth[0]);
  canvas.FillRect(Rect{0, 0, map.Width(), map.Height()});
  ForEachOutline(layerPaths, markerDepth, [&](const Tline& outline, TColor grey) {
    canvas.brush.color = grey;
    canvas.pen.color = grey;
    canvas.Polygon(outline);
  });
}

// The spans one outline paints on the rows of one block: the bounds x0, x1, x0, x1, ... of
// block row r are bounds[rows[r].first .. rows[r].second).
struct BlockSpans {
  std::vector<int32_t> bounds;
  std::vector<std::pair<uint32_t, uint32_t>> rows;

  void Begin(int32_t count) {
    bounds.clear();
    rows.assign(size_t(count), {0, 0});
  }
  raster::RowSpans Recorder(int32_t firstRow) {
    return [this, firstRow](int32_t y, std::span<const int32_t> b) {
      // Only the block's rows come: an outline is followed from the first block its pen
      // can reach.
      if (y < firstRow || size_t(y - firstRow) >= rows.size()) return;
      const uint32_t at = uint32_t(bounds.size());
      bounds.insert(bounds.end(), b.begin(), b.end());
      rows[size_t(y - firstRow)] = {at, uint32_t(bounds.size())};
    };
  }
  template <typename Span>
  void ForRow(int32_t r, Span span) const {
    const auto [begin, end] = rows[size_t(r)];
    for (uint32_t i = begin; i + 1 < end; i += 2) span(bounds[i], bounds[i + 1]);
  }
};

// One outline as the canvas paints it (its even-odd inside, then its wide pen), worked out
// row after row down the picture, its rows kept a block at a time.
struct Outline {
  const Tline* path = nullptr;
  raster::Ink ink;
  int64_t top = 0, bottom = 0;  // the rows it can paint, bottom included
  std::optional<raster::EvenOddRows> fill;
  std::optional<raster::PenRows> pen;
  BlockSpans fillSpans, penSpans;
};

// The map in blocks of rows: the spans of every outline that reaches a block are worked
// out (the outlines side by side, each continuing down from the block above), then the
// block's rows are painted on all processors, each row in the canvas's order: the
// background, then each outline's inside and pen in turn. So every pixel is written in the
// cache of the processor that paints its row, and no fresh page is touched from one thread
// alone. The pixels are those the canvas paints, the same rows walked by the same rules.
void PaintInBlocks(Bitmap& map, const Tnlayer& layerPaths, const MarkerDepths& markerDepth,
                   int32_t penWidth) {
  const int32_t width = map.Width(), height = map.Height();
  const raster::Ink background = raster::Resolve(map, GreyOf(markerDepth[0]));
  const int64_t reach = penWidth / 2 + 2;
  std::vector<Outline> outlines;
  ForEachOutline(layerPaths, markerDepth, [&](const Tline& path, TColor grey) {
    Outline o;
    o.path = &path;
    o.ink = raster::Resolve(map, grey);
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (const Point& p : path) {
      top = std::min<int64_t>(top, p.y);
      bottom = std::max<int64_t>(bottom, p.y);
    }
    o.top = top - reach;
    o.bottom = bottom + reach;
    outlines.push_back(std::move(o));
  });

  constexpr int32_t kBlockRows = 512;
  const size_t pixelBytes = 3 * size_t(width);
  const size_t padding = map.Stride() - pixelBytes;
  std::vector<Outline*> active;
  for (int32_t y0 = 0; y0 < height; y0 += kBlockRows) {
    const int32_t y1 = int32_t(std::min<int64_t>(height, int64_t(y0) + kBlockRows));
    active.clear();
    for (Outline& o : outlines)
      if (o.bottom >= y0 && o.top < y1) active.push_back(&o);
    ParallelTasks(int64_t(active.size()), [&](int64_t i) {
      Outline& o = *active[size_t(i)];
      o.fillSpans.Begin(y1 - y0);
      o.penSpans.Begin(y1 - y0);
      if (o.path->size() >= 3) {
        if (!o.fill) o.fill.emplace(width, height, *o.path);
        o.fill->Next(y1, o.fillSpans.Recorder(y0));
      }
      if (!o.pen) o.pen.emplace(width, height, *o.path, /*closed=*/true, penWidth);
      o.pen->Next(y1, o.penSpans.Recorder(y0));
      if (o.bottom < y1) {
        o.fill.reset();
        o.pen.reset();
      }
    });
    ParallelFor(y1 - y0, 16, [&](int64_t first, int64_t end) {
      for (int32_t r = int32_t(first); r < int32_t(end); ++r) {
        const int32_t y = y0 + r;
        raster::PaintSpan(map, y, 0, width, background);
        for (const Outline* o : active) {
          o->fillSpans.ForRow(r, [&](int32_t x0, int32_t x1) { raster::PaintSpan(map, y, x0, x1, o->ink); });
          o->penSpans.ForRow(r, [&](int32_t x0, int32_t x1) { raster::PaintSpan(map, y, x0, x1, o->ink); });
        }
        // The row padding as a new bitmap has it.
        if (padding) std::memset(map.ScanLine(y) + pixelBytes, 0xFF, padding);
      }
    });
  }
}

}  // namespace

Bitmap PaintDepthMap(const Tnlayer& layerPaths, const MarkerDepths& markerDepth, int32_t width,
                     int32_t height) {
  const int32_t penWidth = int32_t(RoundHalfEven(static_cast<long double>(width) / 200.0L));
  // A pen of one pixel (pictures under 300 pixels wide) steps along its sides rather than
  // covering rows: such small maps are painted whole.
  if (penWidth < 2) {
    Bitmap map(width, height);
    PaintWhole(map, layerPaths, markerDepth, penWidth);
    return map;
  }
  // Every pixel and the row padding are painted below.
  Bitmap map = Bitmap::Uninitialized(width, height);
  if (!map.Empty()) PaintInBlocks(map, layerPaths, markerDepth, penWidth);
  return map;
}
