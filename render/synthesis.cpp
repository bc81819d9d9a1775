#include "render/synthesis.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "common/checked_math.h"
#include "common/parallel.h"
#include "platform/rtl/errors.h"
#include "render/views.h"

namespace {

using Int128 = __int128;

// Round(p / q), half to even, for q > 0, exactly.
Int128 RoundQuotient(Int128 p, int64_t q) {
  Int128 quotient = p / q;
  Int128 remainder = p % q;
  if (remainder < 0) {
    remainder += q;
    quotient -= 1;
  }
  const Int128 twice = 2 * remainder;
  if (twice > q || (twice == q && (quotient & 1) != 0)) quotient += 1;
  return quotient;
}

// Per view, the target column of a pixel depends on its column x and its depth byte d only
// through x + shift(d): (x × 10000 + K) / 10000 = x + K / 10000 with K = B (d - focus) u.
// With K = 10000 q + rem (0 <= rem < 10000) the rounding is q + 1 when rem > 5000, q when
// rem < 5000, and at rem = 5000 the even one of x + q and x + q + 1. So each depth byte
// gets an offset and a mask: target = (x + offset) & mask, with mask ~1 only for the ties
// (x + q + 1 rounded down to even).
//
// This equals the extended-precision formula for every input whose product K fits the
// 64-bit integer the formula starts from: K and x × 10000 convert to long double exactly,
// their sum is exact below 2^64, and the quotient (below 2^50 in magnitude) carries an
// error under 2^-14, less than its distance 10^-4 from any non-tie half, while a tie is
// exact. Offsets far outside the row are clamped: a target left of column 1 is hidden and
// one right of column W - 2 writes up to W - 2 and ends the row either way.
struct ShiftTable {
  std::array<int64_t, 256> offset;
  std::array<int64_t, 256> mask;
  // Equal for depth bytes whose pixels all move by the same whole offset (no half to round),
  // so that a run of them lands on consecutive columns; distinct for every tie.
  std::array<int64_t, 256> runKey;
};

ShiftTable MakeShiftTable(int32_t step, int32_t focusDepth, int64_t shiftUnit, int32_t width) {
  ShiftTable table{};
  const int64_t limit = int64_t(width) + 8;
  for (int d = 0; d < 256; ++d) {
    const Int128 k = Int128(step) * (d - focusDepth) * shiftUnit;
    Int128 q = k / 10000;
    Int128 rem = k % 10000;
    if (rem < 0) {
      rem += 10000;
      q -= 1;
    }
    int64_t offset;
    int64_t mask = ~int64_t(0);
    if (q > limit) {
      offset = limit;
    } else if (q < -limit) {
      offset = -limit;
    } else {
      offset = int64_t(q);
      if (rem > 5000) {
        offset += 1;
      } else if (rem == 5000) {
        offset += 1;
        mask = ~int64_t(1);
      }
    }
    table.offset[d] = offset;
    table.mask[d] = mask;
    table.runKey[d] = mask == ~int64_t(0) ? offset : std::numeric_limits<int64_t>::min() + d;
  }
  return table;
}

inline void CopyPixel(uint8_t* to, const uint8_t* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

// Short runs are common where the depth changes; a library call costs more than they do.
inline void CopyPixels(uint8_t* to, const uint8_t* from, int64_t count) {
  if (count <= 8) {
    for (int64_t i = 0; i < count; ++i) CopyPixel(to + 3 * i, from + 3 * i);
  } else {
    std::memcpy(to, from, size_t(3 * count));
  }
}

// The end of the run of pixels from x on whose depth bytes share `key`. Depth fields are
// mostly flat, so stretches of one byte value are skipped eight bytes at a time.
int64_t RunEnd(const uint8_t* depth, int64_t x, int64_t width,
               const std::array<int64_t, 256>& runKey, int64_t key) {
  int64_t end = x + 1;
  uint8_t value = depth[x];
  while (true) {
    const uint64_t pattern = 0x0101010101010101ull * value;
    while (end + 8 <= width) {
      uint64_t word;
      std::memcpy(&word, depth + end, 8);
      const uint64_t differ = word ^ pattern;
      if (differ) {
        end += __builtin_ctzll(differ) / 8;  // little-endian: the lowest byte comes first
        break;
      }
      end += 8;
    }
    while (end < width && depth[end] == value) ++end;
    if (end == width || runKey[depth[end]] != key) return end;
    value = depth[end++];
  }
}

// One row of one view: forward mapping of the source row into the view row. Pixels are
// taken in runs that move by one whole offset: within a run the targets are consecutive,
// so after its first pixel (which may be hidden, or open a gap that it fills) the run is
// one block copy.
void MapRow(const uint8_t* source, const uint8_t* depth, uint8_t* view, const uint8_t* previous,
            int32_t width, const ShiftTable& table) {
  const int64_t lastWritable = int64_t(width) - 2;
  int64_t written = 0;  // the last column a pixel of this row has reached
  // Columns first .. last (clipped to 1 .. W - 2) get the colour of source pixel x.
  auto fill = [&](int64_t first, int64_t last, int64_t x) {
    first = std::max<int64_t>(first, 1);
    last = std::min(last, lastWritable);
    for (int64_t c = first; c <= last; ++c) CopyPixel(view + 3 * c, source + 3 * x);
  };
  int64_t x = 0;
  while (x < width) {
    const uint8_t d = depth[x];
    const int64_t key = table.runKey[d];
    if (table.mask[d] != ~int64_t(0)) {
      const int64_t target = (x + table.offset[d]) & table.mask[d];
      if (target > written) {
        fill(written + 1, target, x);
        written = target;
      }
      ++x;
      continue;
    }
    int64_t end = RunEnd(depth, x, width, table.runKey, key);
    const int64_t offset = table.offset[d];
    // Pixels whose targets are not right of the last written column are hidden.
    int64_t begin = std::max(x, written - offset + 1);
    if (begin < end) {
      const int64_t target = begin + offset;
      fill(written + 1, target, begin);
      // The rest of the run: source begin + 1 .. end - 1 onto target + 1 .., clipped.
      const int64_t from = std::max(begin + 1, 1 - offset);
      const int64_t to = std::min(end - 1, lastWritable - offset);
      if (from <= to) CopyPixels(view + 3 * (from + offset), source + 3 * from, to - from + 1);
      written = end - 1 + offset;
    }
    x = end;
  }
  // What no pixel of this row reached keeps the previous view's pixels (white in the first
  // view); the first and the last column stay white.
  const int64_t tail = std::max<int64_t>(written + 1, 1);
  if (tail <= lastWritable) {
    const size_t bytes = 3 * size_t(lastWritable - tail + 1);
    if (previous)
      std::memcpy(view + 3 * size_t(tail), previous + 3 * size_t(tail), bytes);
    else
      std::memset(view + 3 * size_t(tail), 0xFF, bytes);
  }
  std::memset(view, 0xFF, 3);
  if (width > 1) std::memset(view + 3 * size_t(width - 1), 0xFF, 3);
}

}  // namespace

int32_t ViewStep(int32_t view, int32_t viewCount) {
  return view - int32_t(RoundHalfEven(static_cast<long double>(viewCount) / 2.0L));
}

int64_t ShiftUnit(const SynthesisSettings& settings, int32_t width) {
  const long double h = static_cast<long double>(settings.viewCount - 1) / 2.0L;
  long double value = static_cast<long double>(settings.depthStrength.raw) / 25400.0L;
  value = value * static_cast<long double>(width);
  value = CheckedDivide(value, static_cast<long double>(settings.frameWidthInch.raw));
  value = CheckedDivide(value, h);
  value = CheckedDivide(value, static_cast<long double>(settings.focusDepth - settings.backgroundDepth));
  value = value * 100000000.0L;
  return RoundHalfEven(value);
}

int64_t TargetColumn(int32_t x, int32_t step, int32_t depthDifference, int64_t shiftUnit) {
  const Int128 p = Int128(step) * depthDifference * shiftUnit + Int128(x) * 10000;
  return int64_t(RoundQuotient(p, 10000));
}

namespace {

// The shift tables of the views, after the checks SynthesizeViews makes before it touches
// anything.
std::vector<ShiftTable> ViewTables(const Bitmap& source, const Tbytegrid& depthField,
                                   const SynthesisSettings& settings) {
  const int32_t width = source.Width();
  const int32_t height = source.Height();
  const int64_t u = ShiftUnit(settings, width);
  if (source.Format() != PixelFormat::Bits24 || depthField.Width() != width ||
      depthField.Height() != height)
    throw EInvalidGraphic();
  const int32_t count = std::max(settings.viewCount, 0);
  std::vector<ShiftTable> tables;
  tables.reserve(size_t(count));
  for (int32_t n = 1; n <= count; ++n)
    tables.push_back(MakeShiftTable(ViewStep(n, count), settings.focusDepth, u, width));
  return tables;
}

// The last render's views lend their memory to the new ones, of `width` × `height`.
void ReshapeViews(Tviews& viewBitmaps, size_t count, int32_t width, int32_t height) {
  Tviews spare = std::move(viewBitmaps);
  viewBitmaps.clear();
  viewBitmaps.resize(count);
  for (size_t v = 0; v < count; ++v) {
    if (v < spare.size()) viewBitmaps[v] = std::move(spare[v]);
    viewBitmaps[v].Reshape(width, height);
  }
}

}  // namespace

void SynthesizeViews(const Bitmap& source, Tbytegrid& depthField,
                     const SynthesisSettings& settings, Tviews& viewBitmaps) {
  const int32_t width = source.Width();
  const int32_t height = source.Height();
  const std::vector<ShiftTable> tables = ViewTables(source, depthField, settings);
  const size_t count = tables.size();
  // Every byte of each row is written below, so the views need no white fill first.
  ReshapeViews(viewBitmaps, count, width, height);
  // Row by row, all views of a row in turn: the source row, its depth row and the previous
  // view's row are still in the cache when the next view reads them. Rows are independent,
  // so bands of them run on all processors.
  const size_t rowBytes = 3 * size_t(width);
  ParallelFor(height, 8, [&](int64_t first, int64_t end) {
    for (int32_t y = int32_t(first); y < int32_t(end); ++y) {
      const uint8_t* sourceRow = source.ScanLine(y);
      const uint8_t* depthRow = depthField.Row(y);
      for (size_t v = 0; v < count; ++v) {
        uint8_t* row = viewBitmaps[v].ScanLine(y);
        MapRow(sourceRow, depthRow, row, v > 0 ? viewBitmaps[v - 1].ScanLine(y) : nullptr,
               width, tables[v]);
        std::memset(row + rowBytes, 0xFF, viewBitmaps[v].Stride() - rowBytes);  // padding
      }
    }
  });
  depthField = Tbytegrid();
}

void SynthesizeTrimmedViews(const Bitmap& source, Tbytegrid& depthField,
                            const SynthesisSettings& settings, const MarginTrim& trim,
                            Tviews& viewBitmaps) {
  const int32_t width = source.Width();
  const int32_t height = source.Height();
  const bool covers = trim.width > 0 && trim.height > 0 && trim.offsetX >= 0 && trim.offsetY >= 0 &&
                      int64_t(trim.offsetX) + trim.width <= width &&
                      int64_t(trim.offsetY) + trim.height <= height;
  if (!covers) {
    SynthesizeViews(source, depthField, settings, viewBitmaps);
    TrimViews(viewBitmaps, trim);
    return;
  }
  const std::vector<ShiftTable> tables = ViewTables(source, depthField, settings);
  const size_t count = tables.size();
  ReshapeViews(viewBitmaps, count, trim.width, trim.height);
  // Each view row is made whole in a row of its own, which the next view reads as its
  // previous one, and only its kept columns go into the view; rows outside the cut are
  // never made. So the views are written once, at the size they are kept.
  const size_t rowBytes = 3 * size_t(width), keptBytes = 3 * size_t(trim.width);
  const size_t left = 3 * size_t(trim.offsetX);
  ParallelFor(trim.height, 8, [&](int64_t first, int64_t end) {
    std::vector<uint8_t> rows(2 * rowBytes);
    for (int32_t y = int32_t(first); y < int32_t(end); ++y) {
      const uint8_t* sourceRow = source.ScanLine(trim.offsetY + y);
      const uint8_t* depthRow = depthField.Row(trim.offsetY + y);
      for (size_t v = 0; v < count; ++v) {
        uint8_t* row = rows.data() + (v % 2) * rowBytes;
        MapRow(sourceRow, depthRow, row, v > 0 ? rows.data() + ((v - 1) % 2) * rowBytes : nullptr,
               width, tables[v]);
        uint8_t* kept = viewBitmaps[v].ScanLine(y);
        std::memcpy(kept, row + left, keptBytes);
        std::memset(kept + keptBytes, 0xFF, viewBitmaps[v].Stride() - keptBytes);  // padding
      }
    }
  });
  depthField = Tbytegrid();
}
