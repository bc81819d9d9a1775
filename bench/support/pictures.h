#pragma once
// Made-up work for the benchmarks: pictures with the texture of a photograph, and outlines
// of the size a user draws, so that the code measured has realistic work.
#include <cmath>
#include <cstdint>

#include "common/types.h"
#include "platform/graphics/bitmap.h"

namespace bench_work {

// Shades that rise one level every `xStep` columns (blue), `yStep` rows (green) and
// `diagonalStep` of both (red), with a little noise on blue and green: smooth as a
// photograph, yet not the same row twice.
inline Bitmap NoisyShades(int32_t w, int32_t h, int32_t xStep, int32_t yStep, int32_t diagonalStep) {
  Bitmap picture(w, h);
  uint32_t seed = 12345;
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = picture.ScanLine(y);
    for (int32_t x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      row[3 * x] = uint8_t(x / xStep + (seed >> 28));
      row[3 * x + 1] = uint8_t(y / yStep + (seed >> 29));
      row[3 * x + 2] = uint8_t((x + y) / diagonalStep);
    }
  }
  return picture;
}

// A closed outline of `points` points around (cx, cy), radii rx and ry, its edge wobbling
// by `wobble` of the radius `lobes` times around, as a hand-drawn outline does.
inline Tline WobblyBlob(double cx, double cy, double rx, double ry, int points, double wobble, int lobes) {
  Tline line;
  for (int i = 0; i < points; ++i) {
    const double a = 2 * M_PI * i / points;
    const double r = 1 + wobble * std::sin(lobes * a);
    line.push_back(Point{int32_t(cx + rx * r * std::cos(a)), int32_t(cy + ry * r * std::sin(a))});
  }
  return line;
}

}  // namespace bench_work
