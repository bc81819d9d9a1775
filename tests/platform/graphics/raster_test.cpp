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
      const __int128 num = __int128(a.x) * (int64_t(b.y) - a.y) + __int128(y - a.y) * (int64_t(b.x) - a.x);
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

}  // namespace
