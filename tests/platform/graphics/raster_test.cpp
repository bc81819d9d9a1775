// The fill and the wide pen walk the rows incrementally; each must paint exactly the pixels
// that the plain rules paint, worked out here row by row from every edge or every side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/raster.h"

namespace {

using Spans = std::vector<std::vector<std::pair<int32_t, int32_t>>>;  // per row

// Spans that touch made one: the pixels are what counts, not where a span was split.
Spans Joined(Spans rows) {
  for (auto& row : rows) {
    std::vector<std::pair<int32_t, int32_t>> joined;
    for (const auto& span : row) {
      if (!joined.empty() && joined.back().second == span.first)
        joined.back().second = span.second;
      else
        joined.push_back(span);
    }
    row = joined;
  }
  return rows;
}

// The even-odd rule taken literally: on each row every edge's first pixel at or right of
// its crossing, sorted, taken in pairs.
Spans ReferenceFill(int32_t width, int32_t height, const std::vector<Point>& points) {
  Spans rows{size_t(height)};
  const size_t n = points.size();
  if (n < 3) return rows;
  for (int32_t y = 0; y < height; ++y) {
    std::vector<int64_t> xs;
    for (size_t i = 0; i < n; ++i) {
      Point a = points[i], b = points[(i + 1) % n];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;
      const __int128 num = __int128(a.x) * (int64_t(b.y) - a.y) + __int128(int64_t(y) - a.y) * (int64_t(b.x) - a.x);
      const __int128 den = int64_t(b.y) - a.y;
      __int128 q = num / den;
      if (num % den != 0 && num > 0) ++q;
      xs.push_back(int64_t(std::clamp<__int128>(q, -1, width + 1)));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int64_t a = std::max<int64_t>(xs[i], 0), b = std::min<int64_t>(xs[i + 1], width);
      if (a < b) rows[size_t(y)].push_back({int32_t(a), int32_t(b)});
    }
  }
  return Joined(rows);
}

Spans Fill(int32_t width, int32_t height, const std::vector<Point>& points) {
  Spans rows{size_t(height)};
  Bitmap bm(width, height);
  raster::FillEvenOdd(bm, points, [&](int32_t y, int32_t x0, int32_t x1) {
    rows[size_t(y)].push_back({x0, x1});
  });
  return Joined(rows);
}

// The same rows asked for a few at a time, as a picture drawn in bands asks for them.
Spans FillInSteps(int32_t width, int32_t height, const std::vector<Point>& points, int32_t step) {
  Spans rows{size_t(height)};
  raster::EvenOddRows scan(width, height, points);
  for (int32_t end = step; end < height + step; end += step)
    scan.Next(std::min(end, height), [&](int32_t y, std::span<const int32_t> bounds) {
      for (size_t i = 0; i + 1 < bounds.size(); i += 2)
        rows[size_t(y)].push_back({bounds[i], bounds[i + 1]});
    });
  return Joined(rows);
}

struct Shape {
  std::string name;
  std::vector<Point> points;
};

std::vector<Shape> FillShapes() {
  std::vector<Shape> shapes = {
      {"square", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}},
      {"horizontal edges and a flat spike", {{2, 5}, {30, 5}, {30, 5}, {30, 12}, {15, 12}, {15, 3}, {5, 12}}},
      {"shared vertices", {{20, 2}, {35, 20}, {20, 38}, {5, 20}, {20, 2}, {35, 2}, {20, 20}, {5, 2}}},
      {"figure eight", {{10, 10}, {50, 50}, {50, 10}, {10, 50}}},
      {"star", {{30, 2}, {47, 55}, {2, 21}, {58, 21}, {13, 55}}},
      {"wound twice", {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}, {40, 10}, {40, 40}, {10, 40}}},
      {"off the picture", {{-50, -40}, {-10, -40}, {-30, 100}}},
      {"across every edge", {{-100, -100}, {200, -90}, {150, 300}, {-80, 250}}},
      {"right of the picture", {{70, 5}, {90, 10}, {75, 40}}},
      {"degenerate line", {{5, 5}, {30, 30}, {5, 5}}},
      {"one row high", {{3, 7}, {40, 7}, {40, 8}, {3, 8}}},
      {"zig-zag", {}},
      {"huge coordinates", {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN + 7}, {INT32_MAX - 3, INT32_MAX},
                            {20, 30}, {INT32_MIN + 1, INT32_MAX}}},
      {"huge, crossing the picture", {{-2000000000, 3}, {2000000000, 40}, {-1999999999, 41}}},
      {"steep huge", {{31, -2000000000}, {33, 2000000000}, {20, 10}}},
  };
  for (int i = 0; i < 400; ++i)
    shapes[11].points.push_back({3 + i / 8, (i % 2) ? 55 : 1});
  std::mt19937 random(99);
  for (int k = 0; k < 60; ++k) {
    // Random outlines of many sizes, some snapped to a coarse grid so that corners repeat
    // and edges lie along rows.
    const int points = 3 + int(random() % 30);
    const int grid = k % 3 == 0 ? 8 : 1;
    std::uniform_int_distribution<int32_t> x(-20, 80), y(-20, 80);
    Shape shape{"random " + std::to_string(k), {}};
    for (int i = 0; i < points; ++i) shape.points.push_back({x(random) / grid * grid, y(random) / grid * grid});
    shapes.push_back(shape);
  }
  return shapes;
}

TEST(RasterFill, EvenOddSpansAreThoseOfEveryEdgeSortedOnEveryRow) {
  for (const auto& [width, height] : {std::pair{64, 60}, std::pair{1, 1}, std::pair{200, 3}}) {
    for (const Shape& shape : FillShapes()) {
      SCOPED_TRACE(shape.name + " on " + std::to_string(width) + " x " + std::to_string(height));
      const Spans expected = ReferenceFill(width, height, shape.points);
      EXPECT_EQ(Fill(width, height, shape.points), expected);
      EXPECT_EQ(FillInSteps(width, height, shape.points, 8), expected);
      EXPECT_EQ(FillInSteps(width, height, shape.points, 1), expected);
    }
  }
}

// The wide pen taken literally: a pixel is inked when its sample point (the pixel's position
// for odd widths, half a pixel right and down of it for even ones) lies within half the
// width of a side, tested for every pixel and every side in doubled integer coordinates.
Spans ReferencePen(int32_t width, int32_t height, const std::vector<Point>& points, bool closed,
                   int32_t pen) {
  Spans rows{size_t(height)};
  const size_t n = points.size();
  const size_t sides = closed ? n : std::max<size_t>(n - 1, 1);
  const __int128 e = pen % 2 == 0 ? 1 : 0, w = pen;
  auto within = [&](__int128 px, __int128 py, Point a, Point b) {
    const __int128 ax = 2 * __int128(a.x), ay = 2 * __int128(a.y);
    const __int128 dx = 2 * (__int128(b.x) - a.x), dy = 2 * (__int128(b.y) - a.y);
    const __int128 ux = px - ax, uy = py - ay;
    const __int128 dd = dx * dx + dy * dy, dot = ux * dx + uy * dy;
    if (dd == 0 || dot <= 0) return ux * ux + uy * uy <= w * w;
    if (dot >= dd) {
      const __int128 vx = px - (ax + dx), vy = py - (ay + dy);
      return vx * vx + vy * vy <= w * w;
    }
    // cross^2 <= w^2 dd, with cross kept below the square root so as not to overflow.
    const __int128 cross = ux * dy - uy * dx, limit = w * w * dd;
    __int128 lo = 0, hi = (__int128(1) << 64) - 1;  // floor(sqrt(limit)) by halving
    while (lo < hi) {
      const __int128 mid = lo + (hi - lo + 1) / 2;
      if (mid * mid <= limit) lo = mid; else hi = mid - 1;
    }
    return cross <= lo && cross >= -lo;
  };
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      bool inked = false;
      for (size_t i = 0; i < sides && !inked; ++i)
        inked = within(2 * __int128(x) + e, 2 * __int128(y) + e, points[i], points[(i + 1) % n]);
      if (!inked) continue;
      auto& row = rows[size_t(y)];
      if (!row.empty() && row.back().second == x)
        ++row.back().second;
      else
        row.push_back({x, x + 1});
    }
  return rows;
}

Spans Pen(int32_t width, int32_t height, const std::vector<Point>& points, bool closed, int32_t pen,
          int32_t step) {
  Spans rows{size_t(height)};
  raster::PenRows scan(width, height, points, closed, pen);
  for (int32_t end = step; end < height + step; end += step)
    scan.Next(std::min(end, height), [&](int32_t y, std::span<const int32_t> bounds) {
      for (size_t i = 0; i + 1 < bounds.size(); i += 2)
        rows[size_t(y)].push_back({bounds[i], bounds[i + 1]});
    });
  return Joined(rows);
}

// The pen as StrokePath paints it, which strokes paths of a few sides one side at a time.
Spans Stroked(int32_t width, int32_t height, const std::vector<Point>& points, bool closed,
              int32_t pen) {
  Bitmap bm(width, height);
  raster::Ink ink;  // black
  raster::StrokePath(bm, points, closed, pen, ink);
  Spans rows{size_t(height)};
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      if (bm.Pixel(x, y) != clBlack) continue;
      auto& row = rows[size_t(y)];
      if (!row.empty() && row.back().second == x)
        ++row.back().second;
      else
        row.push_back({x, x + 1});
    }
  return rows;
}

TEST(RasterPen, WidePenInksEveryPixelWithinHalfItsWidthOfASide) {
  std::vector<Shape> shapes = {
      {"one point", {{20, 20}}},
      {"two points", {{5, 30}, {50, 12}}},
      {"horizontal and vertical", {{10, 10}, {50, 10}, {50, 40}}},
      {"steep and shallow", {{3, 2}, {9, 55}, {60, 50}, {20, 31}}},
      {"3-4-5 slopes, where the reach meets pixels exactly", {{0, 0}, {30, 40}, {60, 0}, {21, 28}}},
      {"off the picture", {{-40, -30}, {-5, 70}, {90, 80}}},
      {"huge", {{-2000000000, 10}, {2000000000, 30}, {31, -2000000000}, {33, 2000000000}}},
  };
  for (const Shape& shape : FillShapes())
    if (shape.name.rfind("random", 0) == 0 && shapes.size() < 30) shapes.push_back(shape);
  for (int32_t pen : {2, 3, 4, 5, 10, 15, 30}) {
    for (const Shape& shape : shapes) {
      for (bool closed : {true, false}) {
        SCOPED_TRACE(shape.name + ", pen " + std::to_string(pen) + (closed ? ", closed" : ", open"));
        const Spans expected = ReferencePen(64, 60, shape.points, closed, pen);
        EXPECT_EQ(Pen(64, 60, shape.points, closed, pen, 60), expected);
        EXPECT_EQ(Pen(64, 60, shape.points, closed, pen, 8), expected);
        EXPECT_EQ(Pen(64, 60, shape.points, closed, pen, 1), expected);
        EXPECT_EQ(Stroked(64, 60, shape.points, closed, pen), expected);
      }
    }
  }
}

}  // namespace
