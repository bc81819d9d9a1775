#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/fixed4.h"
#include "render/depth.h"

namespace {

// Round(sum / n), half to even, for the odd window length n. An odd n never gives a
// quotient that is exactly halfway, so the rounding is floor((2 sum + n) / (2n)), and
// (2 sum + n) / (2n) is never an integer: it lies at least 1 / (2n) away from one. The
// double product below is within a few units of 2^-44 of that quotient (it is at most
// 255.5), far less than 1 / (2n) for any window an int32 radius gives, so truncating it
// yields the exact result of the extended-precision division of the plain window sum.
class WindowAverage {
 public:
  explicit WindowAverage(uint64_t n) : n_(double(n)), inverse_(1.0 / (2.0 * double(n))) {}
  template <typename Sum>
  uint8_t operator()(Sum sum) const {
    return uint8_t((2.0 * double(sum) + n_) * inverse_);
  }

 private:
  double n_;
  double inverse_;
};

// Every window sum is at most 255 n. Small windows keep 32-bit sums so that the vertical
// pass, which adds whole rows of them, vectorises.
bool FitsIn32Bits(uint64_t n) { return 255 * n <= std::numeric_limits<uint32_t>::max(); }

// out[x] = average of in[clamp(x - r .. x + r)], with one running sum per row: each step
// adds the column entering the window and drops the one leaving it (an edge column enters
// or leaves once for every window position beyond the edge).
template <typename Sum>
void HorizontalPass(const Tbytegrid& in, Tbytegrid& out, int64_t r) {
  const int32_t width = in.Width();
  const int64_t last = width - 1;
  const WindowAverage average(uint64_t(2 * r + 1));
  for (int32_t y = 0; y < in.Height(); ++y) {
    const uint8_t* s = in.Row(y);
    uint8_t* o = out.Row(y);
    const int64_t inside = std::min<int64_t>(r, last);
    Sum sum = Sum(r + 1) * s[0];
    for (int64_t c = 1; c <= inside; ++c) sum += s[c];
    sum += Sum(r - inside) * s[last];
    for (int64_t x = 0; x < width; ++x) {
      o[x] = average(sum);
      sum += s[std::min(x + r + 1, last)];
      sum -= s[std::max<int64_t>(x - r, 0)];
    }
  }
}

// out row y = average of in rows clamp(y - r .. y + r), with one running sum per column,
// updated a whole row at a time.
template <typename Sum>
void VerticalPass(const Tbytegrid& in, Tbytegrid& out, int64_t r) {
  const int32_t width = in.Width();
  const int32_t height = in.Height();
  const int64_t last = height - 1;
  const WindowAverage average(uint64_t(2 * r + 1));
  std::vector<Sum> sums(static_cast<size_t>(width));
  {
    const uint8_t* first = in.Row(0);
    for (int32_t x = 0; x < width; ++x) sums[x] = Sum(r + 1) * first[x];
    const int64_t inside = std::min<int64_t>(r, last);
    for (int64_t c = 1; c <= inside; ++c) {
      const uint8_t* row = in.Row(int32_t(c));
      for (int32_t x = 0; x < width; ++x) sums[x] += row[x];
    }
    const Sum extra = Sum(r - inside);
    const uint8_t* bottom = in.Row(int32_t(last));
    for (int32_t x = 0; x < width; ++x) sums[x] += extra * bottom[x];
  }
  Sum* sum = sums.data();
  for (int64_t y = 0; y < height; ++y) {
    uint8_t* o = out.Row(int32_t(y));
    for (int32_t x = 0; x < width; ++x) o[x] = average(sum[x]);
    const uint8_t* entering = in.Row(int32_t(std::min(y + r + 1, last)));
    const uint8_t* leaving = in.Row(int32_t(std::max<int64_t>(y - r, 0)));
    for (int32_t x = 0; x < width; ++x) sum[x] = sum[x] + entering[x] - leaving[x];
  }
}

}  // namespace

int32_t DepthFieldRadius(int32_t frameWidth) {
  return int32_t(RoundHalfEven(static_cast<long double>(frameWidth) / 20.0L));
}

Tbytegrid BuildDepthField(Bitmap& depthMap, int32_t radius, const RenderProgress& progress) {
  const int32_t width = depthMap.Width();
  const int32_t height = depthMap.Height();
  Tbytegrid field(width, height);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = depthMap.ScanLine(y) + 2;  // the red byte of each B, G, R pixel
    uint8_t* dst = field.Row(y);
    for (int32_t x = 0; x < width; ++x) dst[x] = src[3 * size_t(x)];
  }
  depthMap = Bitmap();
  ReportProgress(progress, 20);
  if (field.Empty()) {
    ReportProgress(progress, 30);
    return field;
  }

  const int64_t r = std::max(radius, 0);
  const int64_t r2 = RoundHalfEven(static_cast<long double>(r) / 2.0L);
  Tbytegrid smoothed(width, height);
  if (FitsIn32Bits(uint64_t(2 * r + 1)))
    HorizontalPass<uint32_t>(field, smoothed, r);
  else
    HorizontalPass<uint64_t>(field, smoothed, r);
  ReportProgress(progress, 30);
  if (FitsIn32Bits(uint64_t(2 * r2 + 1)))
    VerticalPass<uint32_t>(smoothed, field, r2);
  else
    VerticalPass<uint64_t>(smoothed, field, r2);
  return field;
}
