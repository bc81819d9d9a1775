#include "picture/display_mapping.h"

#include <cmath>
#include <limits>

namespace {

// A quotient stored as Fixed4; a non-finite or out-of-range value (a zero divisor the
// caller let through) is held at the largest magnitude instead of being undefined.
Fixed4 StoreFixed(long double value) {
  constexpr long double kMax = static_cast<long double>(std::numeric_limits<int64_t>::max() / 2);
  long double scaled = value * 10000.0L;
  if (std::isnan(scaled)) return Fixed4{};
  if (scaled > kMax) scaled = kMax;
  if (scaled < -kMax) scaled = -kMax;
  return Fixed4::FromRaw(static_cast<int64_t>(std::nearbyint(scaled)));
}

int32_t StoreInt(long double value) {
  constexpr long double kMax = std::numeric_limits<int32_t>::max();
  constexpr long double kMin = std::numeric_limits<int32_t>::min();
  if (std::isnan(value)) return 0;
  if (value > kMax) value = kMax;
  if (value < kMin) value = kMin;
  return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

DisplayMapping ComputeDisplayMapping(int32_t W, int32_t H, int32_t Iw, int32_t Ih) {
  const long double w = W, h = H, iw = Iw, ih = Ih;
  DisplayMapping m;
  if (w / h >= iw / ih) {
    m.scale = StoreFixed(w / iw);
    m.offsetX = Fixed4{};
    m.offsetY = StoreFixed((ih - h / m.scale.ToReal()) / 2.0L);
  } else {
    m.scale = StoreFixed(h / ih);
    m.offsetX = StoreFixed((iw - w / m.scale.ToReal()) / 2.0L);
    m.offsetY = Fixed4{};
  }
  return m;
}

Point MapToPicture(const DisplayMapping& mapping, int32_t x, int32_t y) {
  const long double scale = mapping.scale.ToReal();
  return Point{StoreInt((x - mapping.offsetX.ToReal()) * scale),
               StoreInt((y - mapping.offsetY.ToReal()) * scale)};
}

int32_t ZoomedLength(int32_t length, bool in) {
  return StoreInt(in ? length * 1.5L : length / 1.5L);
}
