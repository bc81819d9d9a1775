#pragma once
// The depth markers Shape1..Shape20 and the depth values taken from them.
//
// `MarkerDepth[j]` belongs to marker number 20 - j: index 0 is the background marker
// (Shape20, "Infinity"), index 19 the "Front" marker (Shape1). Layer i of the selector
// (0 = "Front" .. 18 = "19", 19 = "Infinity") therefore takes MarkerDepth[19 - i], and so
// does the focus layer of TrackBar3.
#include <array>
#include <cstdint>

#include "common/depth_value.h"

constexpr int kMarkerCount = 20;

// Depth values in MarkerDepth order (index 0 = background).
using MarkerDepths = std::array<int32_t, kMarkerCount>;
// Marker tops by marker number: index 0 = Shape1 .. index 19 = Shape20.
using MarkerTops = std::array<int32_t, kMarkerCount>;

// The depth of layer 0..19 (also the focus depth of a TrackBar3 position).
inline int32_t LayerDepth(const MarkerDepths& markerDepth, int32_t layer) {
  return markerDepth[size_t(19 - layer)];
}

// MarkerDepth from the markers' tops.
MarkerDepths MarkerDepthsFromTops(const MarkerTops& tops);

// A marker's top for a stored depth value d: Round(584 - 23 × d / 10), worked on the exact
// integer 5840 - 23 × d and rounded half to even, so that 25 gives 526, 250 gives 9 and
// 10 gives 561. Depth values of a path file (0..255) give tops of -2..584.
int32_t MarkerTopFromDepth(int32_t depth);

// The tops of all 20 markers for stored depth values.
MarkerTops MarkerTopsFromDepths(const MarkerDepths& markerDepth);

// "Delete all layers" moves marker k (2..19) to 10 + 29 × (k - 1), one pixel below its
// place in the form; Shape1 and Shape20 stay where they are.
constexpr int32_t MarkerTopAfterDeleteAll(int32_t marker) { return 10 + 29 * (marker - 1); }
