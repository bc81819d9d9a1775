#pragma once
// From the user's depth work to numbers: marker depths, the focus depth, the grey depth map
// painted from the layer outlines, and the smoothed depth byte per working-picture pixel.
#include <array>
#include <cstdint>

#include "common/types.h"
#include "platform/graphics/bitmap.h"
#include "render/progress.h"

constexpr int kMarkerCount = 20;

// The Top of each depth marker, index i = Shape(i + 1): 0 = "Front" .. 19 = the background.
using MarkerTops = std::array<int32_t, kMarkerCount>;
// Depth values by marker, index j = Shape(20 - j): 0 = the background .. 19 = "Front".
using MarkerDepths = std::array<int32_t, kMarkerCount>;

// The design Tops of the markers (Shape1 10, Shape2 38, ... Shape19 531, Shape20 560).
MarkerTops DefaultMarkerTops();

// MarkerDepth[j] = depth value of the Top of Shape(20 - j).
MarkerDepths MarkerDepthsFromTops(const MarkerTops& tops);

// The depth of the focus layer for the focus track bar position p (0 = "Front" .. 19 = the
// background): MarkerDepth[19 - p]. A position outside 0..19 raises std::out_of_range.
int32_t FocusDepthAt(const MarkerDepths& markerDepth, int32_t focusPosition);

// The grey depth map of a width x height working picture: the background grey, then the
// outlines of layers "19" down to "Front" (by number, whatever their depths) filled with
// the even-odd rule and stroked at Round(width / 200) in the grey of their marker. Every
// layer is painted, shown or not. Greys are the low 8 bits of the depth values.
Bitmap PaintDepthMap(const Tnlayer& layerPaths, const MarkerDepths& markerDepth, int32_t width,
                     int32_t height);

// The smoothed depth field of a depth map: its red bytes, averaged over a horizontal window
// of 2r + 1 pixels and then a vertical one of 2 Round(r / 2) + 1 pixels, edges clamped, each
// average rounded half to even. Releases `depthMap` once its bytes are taken (progress 20),
// reports 30 after the horizontal pass. A negative radius counts as 0.
Tbytegrid BuildDepthField(Bitmap& depthMap, int32_t radius, const RenderProgress& progress = {});

// The radius both callers use: Round(frameWidth / 20).
int32_t DepthFieldRadius(int32_t frameWidth);
