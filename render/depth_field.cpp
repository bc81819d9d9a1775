#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/fixed4.h"
#include "render/depth.h"

// The per-pixel loops are built twice, for AVX2 and for the baseline instruction set; the
// loader picks the one the processor supports.
#define PARALLOR_HOT_LOOP __attribute__((target_clones("avx2", "default")))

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

// Both passes, one row at a time: the horizontal pass turns row y of `field` into a row of
// a ring that holds just the rows the vertical window needs, and the vertical pass, with
// one running sum per column, writes its result back into `field`, whose row y is no longer
// needed by then. `onHorizontalDone` runs once the last horizontal row is made.
template <typename Sum, typename HorizontalAverage, typename VerticalAverage, typename Done>
void Smooth(Tbytegrid& field, int64_t r, int64_t r2, Done onHorizontalDone) {
  const int32_t width = field.Width();
  const int64_t height = field.Height();
  const int64_t last = height - 1;
  const HorizontalAverage horizontal(2 * r + 1);
  const VerticalAverage vertical(2 * r2 + 1);

  const int64_t ringRows = std::min<int64_t>(2 * r2 + 2, height);
  std::vector<uint8_t> ring(size_t(ringRows) * size_t(width));
  std::vector<Sum> prefix(size_t(width) + 1);
  int64_t made = 0;
  auto smoothedRow = [&](int64_t y) -> const uint8_t* {
    while (made <= y) {
      HorizontalRow<Sum>(field.Row(int32_t(made)), ring.data() + size_t(made % ringRows) * width,
                         prefix.data(), width, r, horizontal);
      if (++made == height) onHorizontalDone();
    }
    return ring.data() + size_t(y % ringRows) * width;
  };

  std::vector<Sum> sums(size_t(width), Sum(0));
  const int64_t inside = std::min(r2, last);
  AddRow(sums.data(), smoothedRow(0), Sum(r2 + 1), width);
  for (int64_t c = 1; c <= inside; ++c) AddRow(sums.data(), smoothedRow(c), Sum(1), width);
  if (r2 > inside) AddRow(sums.data(), smoothedRow(last), Sum(r2 - inside), width);
  for (int64_t y = 0; y <= last; ++y) {
    // The last row's slide is never used; it reads valid rows all the same.
    const uint8_t* entering = smoothedRow(std::min(y + r2 + 1, last));
    const uint8_t* leaving = smoothedRow(std::max<int64_t>(y - r2, 0));
    AverageSlide(sums.data(), field.Row(int32_t(y)), entering, leaving, width, vertical);
  }
}

template <typename Sum, typename Done>
void SmoothWith(Tbytegrid& field, int64_t r, int64_t r2, Done done) {
  const bool floatH = FloatAverage::Exact(2 * r + 1);
  const bool floatV = FloatAverage::Exact(2 * r2 + 1);
  if (floatH && floatV)
    Smooth<Sum, FloatAverage, FloatAverage>(field, r, r2, done);
  else if (floatV)
    Smooth<Sum, DoubleAverage, FloatAverage>(field, r, r2, done);
  else
    Smooth<Sum, DoubleAverage, DoubleAverage>(field, r, r2, done);
}

}  // namespace

int32_t DepthFieldRadius(int32_t frameWidth) {
  return int32_t(RoundHalfEven(static_cast<long double>(frameWidth) / 20.0L));
}

Tbytegrid BuildDepthField(Bitmap& depthMap, int32_t radius, const RenderProgress& progress) {
  const int32_t width = depthMap.Width();
  const int32_t height = depthMap.Height();
  Tbytegrid field(width, height);
  for (int32_t y = 0; y < height; ++y) RedBytes(depthMap.ScanLine(y), field.Row(y), width);
  depthMap = Bitmap();
  ReportProgress(progress, 20);
  auto horizontalDone = [&] { ReportProgress(progress, 30); };
  if (field.Empty()) {
    horizontalDone();
    return field;
  }

  const int64_t r = std::max(radius, 0);
  const int64_t r2 = RoundHalfEven(static_cast<long double>(r) / 2.0L);
  // Prefix sums reach 255 × W, window sums 255 × (2r + 1); a segment adds up a few of them.
  const int64_t largest = 255 * (int64_t(width) + 1 + 2 * r + 1);
  if (largest <= std::numeric_limits<int32_t>::max())
    SmoothWith<int32_t>(field, r, r2, horizontalDone);
  else
    SmoothWith<int64_t>(field, r, r2, horizontalDone);
  return field;
}
