/*
 * Turns marker tops into depths in reversed order, so depth 0 comes from tops[19], and reads the
 * focus depth back through the same reversal.
 */
#include <stdexcept>

#include "common/depth_value.h"
#include "render/depth.h"

MarkerTops DefaultMarkerTops() {
  MarkerTops tops{};
  tops[0] = 10;
  // Gives 38 for k = 2 and 531 for k = 19.
  for (int k = 2; k <= 19; ++k) tops[k - 1] = 10 + 29 * (k - 1) - 1;
  tops[19] = 560;
  return tops;
}

MarkerDepths MarkerDepthsFromTops(const MarkerTops& tops) {
  MarkerDepths depths{};
  for (int j = 0; j < kMarkerCount; ++j) depths[j] = DepthFromMarkerTop(tops[19 - j]);
  return depths;
}

int32_t FocusDepthAt(const MarkerDepths& markerDepth, int32_t focusPosition) {
  if (focusPosition < 0 || focusPosition >= kMarkerCount)
    throw std::out_of_range("focus position outside 0..19");
  return markerDepth[19 - focusPosition];
}
