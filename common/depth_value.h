#pragma once
// A depth marker's vertical position (Top, 0..576 pixels) as a depth value: larger is
// nearer; the default markers give 250 for "Front" down to 10 for the background.
#include <cstdint>

#include "common/fixed4.h"

// Round((584 - top) × 10 / 23). 23 is odd, so the quotient is never a half and plain
// rounding of the exact integer quotient is the extended-precision result.
inline int32_t DepthFromMarkerTop(int32_t top) {
  return static_cast<int32_t>(RoundHalfEven((584.0L - top) * 10.0L / 23.0L));
}
