#pragma once
// Whether two pictures are the same picture: the same size, format and pixels, the padding
// at the ends of the rows aside.
#include <cstring>

#include "platform/graphics/bitmap.h"

inline bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Format() != b.Format()) return false;
  if (a.Format() != PixelFormat::Bits24) {
    for (int32_t y = 0; y < a.Height(); ++y)
      for (int32_t x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  }
  const size_t bytes = size_t(a.Width()) * 3;
  for (int32_t y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), bytes) != 0) return false;
  return true;
}
