#include <algorithm>
#include <cstdint>
#include <limits>
#include <cstring>
#include <vector>

#include "common/fixed4.h"
#include "common/parallel.h"
#include "render/depth.h"

// The per-pixel loops are built twice, for AVX2 and for the baseline instruction set; the
// loader picks the one the processor supports. The thread checker cannot run the loader's
// picking code (it runs before the checker is set up), so its builds take the baseline.
#if defined(__SANITIZE_THREAD__)
#define PARALLOR_HOT_LOOP
#else
#define PARALLOR_HOT_LOOP __attribute__((target_clones("avx2", "default")))
#endif

namespace {

// Round(sum / n), half to even, for an odd window length n, is floor((2 sum + n) / (2n)):
// an odd n never gives a quotient that is exactly halfway, and (2 sum + n) / (2n) is never
// an integer but lies at least 1 / (2n) away from one. The quotient is at most 255.5, so a
// product with the rounded reciprocal 1 / (2n) truncates to the exact result as long as its
// error stays below 1 / (2n): in float (error under 2^-15) for n below 8192, in double
// (error under 2^-43) for any window an int32 radius gives. Either way the result equals the
// extended-precision division of the plain window sum.
struct FloatAverage {
  explicit FloatAverage(int64_t n) : n(float(n)), inverse(1.0f / (2.0f * float(n))) {}
  static bool Exact(int64_t n) { return n < 8192; }
  template <typename Sum>
  uint8_t operator()(Sum sum) const {
    return uint8_t(int32_t((2.0f * float(sum) + n) * inverse));
  }
  float n;
  float inverse;
};

struct DoubleAverage {
  explicit DoubleAverage(int64_t n) : n(double(n)), inverse(1.0 / (2.0 * double(n))) {}
  template <typename Sum>
  uint8_t operator()(Sum sum) const {
    return uint8_t(int32_t((2.0 * double(sum) + n) * inverse));
  }
  double n;
  double inverse;
};

// The loops themselves, for any sum and rounding type.

// out[i] = average(base + slope × i + plus[i] - minus[i]), the terms a window segment has.
template <typename Sum, typename Average, bool Plus, bool Minus>
inline void SegmentLoop(const Sum* __restrict plus, const Sum* __restrict minus, Sum base,
                        Sum slope, uint8_t* __restrict o, int64_t count, Average average) {
  for (int64_t i = 0; i < count; ++i) {
    Sum sum = base + slope * Sum(i);
    if constexpr (Plus) sum += plus[i];
    if constexpr (Minus) sum -= minus[i];
    o[i] = average(sum);
  }
}

template <typename Sum, typename Average>
inline void SegmentLoops(const Sum* plus, const Sum* minus, Sum base, Sum slope, uint8_t* o,
                         int64_t count, Average average) {
  if (plus && minus)
    SegmentLoop<Sum, Average, true, true>(plus, minus, base, slope, o, count, average);
  else if (plus)
    SegmentLoop<Sum, Average, true, false>(plus, minus, base, slope, o, count, average);
  else if (minus)
    SegmentLoop<Sum, Average, false, true>(plus, minus, base, slope, o, count, average);
  else
    SegmentLoop<Sum, Average, false, false>(plus, minus, base, slope, o, count, average);
}

template <typename Sum, typename Average>
inline void AverageSlideLoop(Sum* __restrict sums, uint8_t* __restrict o,
                             const uint8_t* __restrict entering,
                             const uint8_t* __restrict leaving, int64_t width, Average average) {
  for (int64_t x = 0; x < width; ++x) {
    o[x] = average(sums[x]);
    sums[x] += Sum(entering[x]) - Sum(leaving[x]);
  }
}

template <typename Sum>
inline void AddRowLoop(Sum* __restrict sums, const uint8_t* __restrict row, Sum times,
                       int64_t width) {
  for (int64_t x = 0; x < width; ++x) sums[x] += times * Sum(row[x]);
}

// The common case (32-bit sums, float rounding) in the processor's best instruction set.

PARALLOR_HOT_LOOP void Segment(const int32_t* plus, const int32_t* minus, int32_t base,
                               int32_t slope, uint8_t* o, int64_t count, FloatAverage average) {
  SegmentLoops(plus, minus, base, slope, o, count, average);
}
template <typename Sum, typename Average>
void Segment(const Sum* plus, const Sum* minus, Sum base, Sum slope, uint8_t* o, int64_t count,
             Average average) {
  SegmentLoops(plus, minus, base, slope, o, count, average);
}

PARALLOR_HOT_LOOP void AverageSlide(int32_t* sums, uint8_t* o, const uint8_t* entering,
                                    const uint8_t* leaving, int64_t width,
                                    FloatAverage average) {
  AverageSlideLoop(sums, o, entering, leaving, width, average);
}
template <typename Sum, typename Average>
void AverageSlide(Sum* sums, uint8_t* o, const uint8_t* entering, const uint8_t* leaving,
                  int64_t width, Average average) {
  AverageSlideLoop(sums, o, entering, leaving, width, average);
}

PARALLOR_HOT_LOOP void AddRow(int32_t* sums, const uint8_t* row, int32_t times, int64_t width) {
  AddRowLoop(sums, row, times, width);
}
void AddRow(int64_t* sums, const uint8_t* row, int64_t times, int64_t width) {
  AddRowLoop(sums, row, times, width);
}

// The red bytes of one B, G, R row.
PARALLOR_HOT_LOOP void RedBytes(const uint8_t* __restrict pixels, uint8_t* __restrict red,
                                int32_t width) {
  for (int32_t x = 0; x < width; ++x) red[x] = pixels[3 * size_t(x) + 2];
}

// One row of the horizontal pass: out[x] = average of s[clamp(x - r .. x + r)]. With the
// prefix sums P of the row the window sum is P[hi + 1] - P[lo] over the stretch inside the row
// (lo = max(x - r, 0), hi = min(x + r, W - 1)), plus the first pixel once for every window
// position left of the row and the last pixel once for every one right of it. Whether each
// end clamps splits the row into at most four segments, each a plain vector loop.
template <typename Sum, typename Average>
void HorizontalRow(const uint8_t* __restrict s, uint8_t* __restrict o, Sum* __restrict prefix,
                   int64_t width, int64_t r, const Average& average) {
  Sum running = 0;
  prefix[0] = 0;
  for (int64_t c = 0; c < width; ++c) prefix[c + 1] = running += s[c];
  const Sum first = s[0], last = s[width - 1], total = prefix[width];
  const int64_t lastColumn = width - 1;
  auto segment = [&](int64_t from, int64_t to, bool lowClamps, bool highClamps) {
    from = std::max<int64_t>(from, 0);
    to = std::min(to, width);
    if (from >= to) return;
    Sum base = 0, slope = 0;
    const Sum* plus = nullptr;
    const Sum* minus = nullptr;
    if (lowClamps) {
      base += Sum(r - from) * first;
      slope -= first;
    } else {
      minus = prefix + (from - r);
    }
    if (highClamps) {
      base += total + Sum(from + r - lastColumn) * last;
      slope += last;
    } else {
      plus = prefix + (from + r + 1);
    }
    Segment(plus, minus, base, slope, o + from, to - from, average);
  };
  const int64_t lowEnd = r;              // x < r: the window's left end clamps
  const int64_t highStart = width - r;   // x >= W - r: its right end clamps
  segment(0, std::min(lowEnd, highStart), true, false);
  segment(highStart, lowEnd, true, true);
  segment(lowEnd, highStart, false, false);
  segment(std::max(lowEnd, highStart), width, false, true);
}

// The horizontal pass reads the red bytes of the map and writes `across`; once the map is
// released (`onHorizontalDone`), the vertical pass, with one running sum per column, reads
// `across` and writes the field. Rows of the first pass and columns of the second are
// independent, so each runs in bands on all processors; every sum is a plain integer sum,
// so the split changes no result.
template <typename Sum, typename HorizontalAverage, typename VerticalAverage, typename Done>
Tbytegrid Smooth(Bitmap& depthMap, int64_t r, int64_t r2, Done onHorizontalDone) {
  const int32_t width = depthMap.Width();
  const int64_t height = depthMap.Height();
  const int64_t last = height - 1;
  const HorizontalAverage horizontal(2 * r + 1);
  const VerticalAverage vertical(2 * r2 + 1);

  Tbytegrid across = Tbytegrid::Uninitialized(width, int32_t(height));
  ParallelFor(height, 4, [&](int64_t first, int64_t end) {
    std::vector<uint8_t> red(static_cast<size_t>(width));
    std::vector<Sum> prefix(size_t(width) + 1);
    for (int64_t y = first; y < end; ++y) {
      RedBytes(depthMap.ScanLine(int32_t(y)), red.data(), width);
      HorizontalRow<Sum>(red.data(), across.Row(int32_t(y)), prefix.data(), width, r, horizontal);
    }
  });
  depthMap = Bitmap();
  onHorizontalDone();

  Tbytegrid field = Tbytegrid::Uninitialized(width, int32_t(height));
  // The column strips below would each fault fresh pages of every row at once, all threads
  // waiting on the same page-table locks; touched first in bands of rows, each thread
  // faults a region of its own.
  ParallelFor(height, 16, [&](int64_t first, int64_t end) {
    for (int64_t y = first; y < end; ++y) std::memset(field.Row(int32_t(y)), 0, size_t(width));
  });
  // Strips of whole cache lines, wide enough for the hardware to fetch each row's slice
  // ahead.
  ParallelFor(width, 256, [&](int64_t x0, int64_t x1) {
    const int64_t n = x1 - x0;
    auto row = [&](int64_t y) { return across.Row(int32_t(y)) + x0; };
    std::vector<Sum> sums(size_t(n), Sum(0));
    const int64_t inside = std::min(r2, last);
    AddRow(sums.data(), row(0), Sum(r2 + 1), n);
    for (int64_t c = 1; c <= inside; ++c) AddRow(sums.data(), row(c), Sum(1), n);
    if (r2 > inside) AddRow(sums.data(), row(last), Sum(r2 - inside), n);
    for (int64_t y = 0; y <= last; ++y) {
      // The last row's slide is never used; it reads valid rows all the same.
      AverageSlide(sums.data(), field.Row(int32_t(y)) + x0, row(std::min(y + r2 + 1, last)),
                   row(std::max<int64_t>(y - r2, 0)), n, vertical);
    }
  });
  return field;
}

template <typename Sum, typename Done>
Tbytegrid SmoothWith(Bitmap& depthMap, int64_t r, int64_t r2, Done done) {
  const bool floatH = FloatAverage::Exact(2 * r + 1);
  const bool floatV = FloatAverage::Exact(2 * r2 + 1);
  if (floatH && floatV) return Smooth<Sum, FloatAverage, FloatAverage>(depthMap, r, r2, done);
  if (floatV) return Smooth<Sum, DoubleAverage, FloatAverage>(depthMap, r, r2, done);
  return Smooth<Sum, DoubleAverage, DoubleAverage>(depthMap, r, r2, done);
}

}  // namespace

int32_t DepthFieldRadius(int32_t frameWidth) {
  return int32_t(RoundHalfEven(static_cast<long double>(frameWidth) / 20.0L));
}

Tbytegrid BuildDepthField(Bitmap& depthMap, int32_t radius, const RenderProgress& progress) {
  const int32_t width = depthMap.Width();
  const int32_t height = depthMap.Height();
  // The red bytes are taken row by row as the horizontal pass needs them, which spares a
  // copy of the whole field; the map is released once that pass is done.
  auto horizontalDone = [&] {
    ReportProgress(progress, 20);
    ReportProgress(progress, 30);
  };
  if (width == 0 || height == 0) {
    depthMap = Bitmap();
    horizontalDone();
    return Tbytegrid(width, height);
  }

  const int64_t r = std::max(radius, 0);
  const int64_t r2 = RoundHalfEven(static_cast<long double>(r) / 2.0L);
  // Prefix sums reach 255 × W, window sums 255 × (2r + 1); a segment adds up a few of them.
  const int64_t largest = 255 * (int64_t(width) + 1 + 2 * r + 1);
  if (largest <= std::numeric_limits<int32_t>::max())
    return SmoothWith<int32_t>(depthMap, r, r2, horizontalDone);
  return SmoothWith<int64_t>(depthMap, r, r2, horizontalDone);
}
