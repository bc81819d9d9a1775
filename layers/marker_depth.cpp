/*
 * Converts marker tops to depths and back, reversing the order each way, because tops are stored
 * from the front and depths from the background.
 */
#include "layers/marker_depth.h"

#include <stdexcept>

MarkerDepths MarkerDepthsFromTops(const MarkerTops& tops) {
  MarkerDepths depths{};
  for (int j = 0; j < kMarkerCount; ++j) depths[size_t(j)] = DepthFromMarkerTop(tops[size_t(19 - j)]);
  return depths;
}

int32_t FocusDepthAt(const MarkerDepths& markerDepth, int32_t focusPosition) {
  if (focusPosition < 0 || focusPosition >= kMarkerCount)
    throw std::out_of_range("focus position outside 0..19");
  return LayerDepth(markerDepth, focusPosition);
}

int32_t MarkerTopFromDepth(int32_t depth) {
  const int64_t tenfold = 5840 - 23 * int64_t{depth};
  int64_t quotient = tenfold / 10;
  int64_t remainder = tenfold % 10;
  // Division truncates toward zero, so a negative value is first brought to a remainder of 0..9:
  // depth 255 gives -25, then -3 and 5, and the odd -3 rounds up to -2.
  if (remainder < 0) {
    remainder += 10;
    --quotient;
  }
  if (remainder > 5 || (remainder == 5 && (quotient & 1) != 0)) ++quotient;
  return static_cast<int32_t>(quotient);
}

MarkerTops MarkerTopsFromDepths(const MarkerDepths& markerDepth) {
  MarkerTops tops{};
  for (int marker = 1; marker <= kMarkerCount; ++marker)
    tops[size_t(marker - 1)] = MarkerTopFromDepth(markerDepth[size_t(20 - marker)]);
  return tops;
}
