#include "picture/rotation.h"

#include <algorithm>
#include <cstring>

#include "common/parallel.h"
#include "platform/rtl/errors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// 32 × 32 pixels: the 32 source rows of a tile (96 bytes each) and the 32 rows it writes
// stay in the first-level cache together, with the next tile's rows fetched meanwhile.
constexpr int32_t kTile = 32;
constexpr int32_t kTileRows = 32;

// One row of a tile of the turned picture: pixel i from rows[i] + column, written one
// after another from `to`. With `wide`, each pixel moves as one 4-byte load and store: the
// extra byte read is the next pixel's or padding, and the extra byte written lands on the
// next pixel of the same row, which is written after this one. The caller clears `wide`
// where either byte would lie outside the picture or on a row already finished.
inline void CopyRow(const uint8_t* const* rows, size_t column, uint8_t* to, int32_t count,
                    bool wide) {
  if (wide) {
    // Four pixels are packed into three 4-byte words and stored whole.
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
      uint32_t p0, p1, p2, p3;
      std::memcpy(&p0, rows[i] + column, 4);
      std::memcpy(&p1, rows[i + 1] + column, 4);
      std::memcpy(&p2, rows[i + 2] + column, 4);
      std::memcpy(&p3, rows[i + 3] + column, 4);
      const uint32_t w0 = (p0 & 0xFFFFFFu) | (p1 << 24);
      const uint32_t w1 = ((p1 >> 8) & 0xFFFFu) | (p2 << 16);
      const uint32_t w2 = ((p2 >> 16) & 0xFFu) | (p3 << 8);
      uint8_t* o = to + size_t(i) * 3;
      std::memcpy(o, &w0, 4);
      std::memcpy(o + 4, &w1, 4);
      std::memcpy(o + 8, &w2, 4);
    }
    for (; i < count; ++i) {
      uint32_t pixel;
      std::memcpy(&pixel, rows[i] + column, 4);
      std::memcpy(to + size_t(i) * 3, &pixel, 4);
    }
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* from = rows[i] + column;
      to[3 * i] = from[0];
      to[3 * i + 1] = from[1];
      to[3 * i + 2] = from[2];
    }
  }
}

#if defined(__x86_64__)
// Four turned rows of a tile at once with byte shuffles: from each of four source rows the
// four pixels of these rows (12 bytes) are spread into four 32-bit lanes, the 4 × 4 block
// of lanes is transposed, and each turned row's four pixels are packed back into 12 bytes.
// Loads and stores touch exactly the 12 bytes of the pixels, so no edge needs care.
// `column` is the byte offset of the lowest of the four source columns; `reverse` when the
// turned rows take them from the highest down (the counter-clockwise turn).
__attribute__((target("ssse3"))) inline __m128i LoadSpread(const uint8_t* p, __m128i spread) {
  uint32_t high;
  std::memcpy(&high, p + 8, 4);
  const __m128i twelve = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                            _mm_cvtsi32_si128(int(high)));
  return _mm_shuffle_epi8(twelve, spread);
}

__attribute__((target("ssse3"))) inline void StorePacked(uint8_t* p, __m128i lanes, __m128i pack) {
  const __m128i packed = _mm_shuffle_epi8(lanes, pack);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), packed);
  const uint32_t high = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(packed, 8)));
  std::memcpy(p + 8, &high, 4);
}

__attribute__((target("ssse3"))) void CopyBlockRows(const uint8_t* const* rows, int32_t count,
                                                    size_t column, bool reverse,
                                                    uint8_t* const out[4]) {
  const __m128i spread =
      reverse ? _mm_setr_epi8(9, 10, 11, -1, 6, 7, 8, -1, 3, 4, 5, -1, 0, 1, 2, -1)
              : _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  for (int32_t i = 0; i + 4 <= count; i += 4) {
    const __m128i a0 = LoadSpread(rows[i] + column, spread);
    const __m128i a1 = LoadSpread(rows[i + 1] + column, spread);
    const __m128i a2 = LoadSpread(rows[i + 2] + column, spread);
    const __m128i a3 = LoadSpread(rows[i + 3] + column, spread);
    const __m128i t0 = _mm_unpacklo_epi32(a0, a1), t1 = _mm_unpacklo_epi32(a2, a3);
    const __m128i t2 = _mm_unpackhi_epi32(a0, a1), t3 = _mm_unpackhi_epi32(a2, a3);
    const size_t at = size_t(i) * 3;
    StorePacked(out[0] + at, _mm_unpacklo_epi64(t0, t1), pack);
    StorePacked(out[1] + at, _mm_unpackhi_epi64(t0, t1), pack);
    StorePacked(out[2] + at, _mm_unpacklo_epi64(t2, t3), pack);
    StorePacked(out[3] + at, _mm_unpackhi_epi64(t2, t3), pack);
  }
}

const bool kShuffles = __builtin_cpu_supports("ssse3");
#else
constexpr bool kShuffles = false;
#endif

// The rows y0 ≤ y < y1 of the turned picture `dest` (already of the turned size, 24-bit),
// padding included. Bands of rows are independent of each other.
void RotateQuarterRows(const Bitmap& source, Bitmap& dest, bool clockwise, int32_t y0,
                       int32_t y1) {
  const int32_t sw = source.Width(), sh = source.Height();
  const int32_t dw = sh;  // the turned picture's width
  const size_t used = size_t(dw) * 3;
  const size_t dstride = dest.Stride();
  // Where a 4-byte move is unsafe: reading past the last pixel of the last source row when
  // rows have no padding, and writing past the last pixel of a turned row into the next
  // row, which is already done, when the turned rows have no padding.
  const bool sourceTight = source.Stride() == size_t(sw) * 3;
  const bool destTight = dstride == used;
  const uint8_t* rows[kTile];
  for (int32_t ty = y0; ty < y1; ty += kTileRows) {
    const int32_t tyEnd = std::min(ty + kTileRows, y1);
    for (int32_t tx = 0; tx < dw; tx += kTile) {
      const int32_t txEnd = std::min(tx + kTile, dw);
      const int32_t n = txEnd - tx;
      // Turned column x comes from source row H − 1 − x (clockwise) or row x.
      bool touchesLastRow = false;
      for (int32_t x = tx; x < txEnd; ++x) {
        const int32_t sy = clockwise ? sh - 1 - x : x;
        rows[x - tx] = source.ScanLine(sy);
        touchesLastRow |= sy == sh - 1;
      }
      const bool lastInRow = txEnd == dw;
      // The next tile's source and turned rows are asked for now: a tile touches a few
      // bytes of many rows, which the hardware does not fetch ahead by itself.
      if (txEnd < dw) {
        const int32_t nextEnd = std::min(txEnd + kTile, dw);
        const size_t firstByte = size_t(clockwise ? ty : sw - tyEnd) * 3;
        const size_t lastByte = size_t(clockwise ? tyEnd : sw - ty) * 3;
        for (int32_t x = txEnd; x < nextEnd; ++x) {
          const uint8_t* row = source.ScanLine(clockwise ? sh - 1 - x : x);
          for (size_t b = firstByte; b < lastByte; b += 64) __builtin_prefetch(row + b, 0, 3);
        }
        for (int32_t y = ty; y < tyEnd; ++y) {
          const uint8_t* out = dest.ScanLine(y);
          for (size_t b = size_t(txEnd) * 3; b < size_t(nextEnd) * 3; b += 64)
            __builtin_prefetch(out + b, 1, 3);
        }
      }
      int32_t y = ty;
#if defined(__x86_64__)
      if (kShuffles) {
        // Blocks of four turned rows and four turned columns; the columns left over at
        // the tile's right edge move pixel by pixel.
        const int32_t blocked = n & ~3;
        for (; y + 4 <= tyEnd; y += 4) {
          uint8_t* out[4];
          for (int j = 0; j < 4; ++j) out[j] = dest.ScanLine(y + j) + size_t(tx) * 3;
          const int32_t lowest = clockwise ? y : sw - 4 - y;
          CopyBlockRows(rows, blocked, size_t(lowest) * 3, !clockwise, out);
          if (blocked < n)
            for (int j = 0; j < 4; ++j)
              CopyRow(rows + blocked, size_t(clockwise ? y + j : sw - 1 - y - j) * 3,
                      out[j] + size_t(blocked) * 3, n - blocked, false);
        }
      }
#endif
      for (; y < tyEnd; ++y) {
        // Turned row y comes from source column y (clockwise) or W − 1 − y.
        const int32_t column = clockwise ? y : sw - 1 - y;
        uint8_t* out = dest.ScanLine(y) + size_t(tx) * 3;
        const bool unsafeRead = sourceTight && touchesLastRow && column == sw - 1;
        const bool unsafeWrite = destTight && lastInRow;
        if (!unsafeRead && !unsafeWrite) {
          CopyRow(rows, size_t(column) * 3, out, n, true);
        } else {
          CopyRow(rows, size_t(column) * 3, out, n - 1, !unsafeRead);
          CopyRow(rows + n - 1, size_t(column) * 3, out + size_t(n - 1) * 3, 1, false);
        }
      }
    }
    // The padding of each row, so that the picture's bytes are all defined.
    for (int32_t y = ty; y < tyEnd; ++y) std::memset(dest.ScanLine(y) + used, 0xFF, dstride - used);
  }
}

}  // namespace

void RotateQuarter(const Bitmap& source, Bitmap& dest, bool clockwise) {
  if (source.Format() != PixelFormat::Bits24)
    throw EInvalidGraphic("Only 24-bit pictures can be turned");
  dest.Reshape(source.Height(), source.Width());
  // Bands of whole tiles of turned rows on all processors; each band writes only its rows.
  ParallelFor(dest.Height(), kTileRows, [&](int64_t first, int64_t end) {
    RotateQuarterRows(source, dest, clockwise, int32_t(first), int32_t(end));
  });
}
