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

// The markers' places in the main window's form: Shape1 at 10, Shape k (2..19) at
// 9 + 29 × (k - 1), Shape20 at 560. The form is built from this table, and the render's
// settings start from it.
inline constexpr MarkerTops kDesignMarkerTops = {
    10, 38, 67, 96, 125, 154, 183, 212, 241, 270, 299, 328, 357, 386, 415, 444, 473, 502, 531, 560};

// The track of the layer column. The selector's rows lie kLayerRowPitch apart, and the
// selection mark beside layer n (0 = "Front") at kSelectionMarkTop + kLayerRowPitch × n.
inline constexpr int32_t kLayerRowPitch = 29;
inline constexpr int32_t kSelectionMarkTop = 42;
// The layer refresh keeps the "Front" marker no higher, and the background marker no lower,
// than its place in the form.
inline constexpr int32_t kFrontMarkerMinTop = kDesignMarkerTops[0];
inline constexpr int32_t kBackMarkerMaxTop = kDesignMarkerTops[kMarkerCount - 1];
// A dragged marker ends at least kMarkerSpacing from its neighbours and within
// 0..kMarkerDragMaxTop.
inline constexpr int32_t kMarkerSpacing = 10;
inline constexpr int32_t kMarkerDragMaxTop = 576;

// The depth of layer 0..19 (also the focus depth of a TrackBar3 position).
inline int32_t LayerDepth(const MarkerDepths& markerDepth, int32_t layer) {
  return markerDepth[size_t(19 - layer)];
}

// The depth of the focus layer for the focus track bar position p (0 = "Front" .. 19 = the
// background), as LayerDepth, but a position outside 0..19 raises std::out_of_range.
int32_t FocusDepthAt(const MarkerDepths& markerDepth, int32_t focusPosition);

// MarkerDepth from the markers' tops: MarkerDepth[j] = the depth of the Top of Shape(20 - j).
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
