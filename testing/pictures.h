#pragma once
// Made-up pictures and outlines for tests and benchmarks: noise, where every pixel must go
// to its own place, and shades with the texture of a photograph, so that the code measured
// has realistic work.
#include <cmath>
#include <cstdint>
#include <random>

#include "common/types.h"
#include "platform/graphics/bitmap.h"

// Every byte of the pixels drawn from `random`; with `padding`, the bytes past the pixels
// of each row too, for code that must not carry them anywhere.
inline Bitmap NoisePicture(int32_t w, int32_t h, std::mt19937& random, bool padding = false) {
  Bitmap picture(w, h);
  const size_t bytes = padding ? picture.Stride() : 3 * size_t(w);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = picture.ScanLine(y);
    for (size_t i = 0; i < bytes; ++i) row[i] = uint8_t(random());
  }
  return picture;
}

// The same from a seed, with a generator cheap enough for pictures of many megapixels. A
// 1-bit picture is mostly white, so that black precedence and nearest sampling differ.
inline Bitmap NoisePicture(int32_t w, int32_t h, uint32_t seed,
                           PixelFormat format = PixelFormat::Bits24) {
  Bitmap picture(w, h, format);
  const bool oneBit = format == PixelFormat::Bits1;
  const size_t bytes = oneBit ? size_t(w + 7) / 8 : 3 * size_t(w);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = picture.ScanLine(y);
    for (size_t i = 0; i < bytes; ++i) {
      seed = seed * 1664525u + 1013904223u;
      row[i] = oneBit ? uint8_t((seed >> 24) | (seed >> 16) | (seed >> 8)) : uint8_t(seed >> 24);
    }
  }
  return picture;
}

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
