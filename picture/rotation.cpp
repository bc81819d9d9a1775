#include "picture/rotation.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/errors.h"

namespace {

// 64 × 64 pixels: the 64 source rows of a tile, 192 bytes each, stay in the first-level
// cache while its 64 columns are written out as rows.
constexpr int32_t kTile = 64;

}  // namespace

void RotateQuarterRows(const Bitmap& source, Bitmap& dest, bool clockwise, int32_t y0,
                       int32_t y1) {
  const int32_t sw = source.Width(), sh = source.Height();
  const int32_t dw = sh;  // the turned picture's width
  const size_t used = size_t(dw) * 3;
  const uint8_t* rows[kTile];
  for (int32_t ty = y0; ty < y1; ty += kTile) {
    const int32_t tyEnd = std::min(ty + kTile, y1);
    for (int32_t tx = 0; tx < dw; tx += kTile) {
      const int32_t txEnd = std::min(tx + kTile, dw);
      // Turned column x comes from source row H − 1 − x (clockwise) or row x, and turned
      // row y from source column y (clockwise) or column W − 1 − y.
      for (int32_t x = tx; x < txEnd; ++x)
        rows[x - tx] = source.ScanLine(clockwise ? sh - 1 - x : x);
      for (int32_t y = ty; y < tyEnd; ++y) {
        const size_t column = size_t(clockwise ? y : sw - 1 - y) * 3;
        uint8_t* out = dest.ScanLine(y) + size_t(tx) * 3;
        const int32_t n = txEnd - tx;
        for (int32_t i = 0; i < n; ++i) {
          const uint8_t* p = rows[i] + column;
          out[0] = p[0];
          out[1] = p[1];
          out[2] = p[2];
          out += 3;
        }
      }
    }
    // The padding of each row, so that the picture's bytes are all defined.
    for (int32_t y = ty; y < tyEnd; ++y)
      std::memset(dest.ScanLine(y) + used, 0xFF, dest.Stride() - used);
  }
}

Bitmap RotateQuarter(const Bitmap& source, bool clockwise) {
  if (source.Format() != PixelFormat::Bits24)
    throw EInvalidGraphic("Only 24-bit pictures can be turned");
  Bitmap turned = Bitmap::Uninitialized(source.Height(), source.Width());
  RotateQuarterRows(source, turned, clockwise, 0, turned.Height());
  return turned;
}
