#pragma once
// From the user's depth work to numbers: the grey depth map painted from the layer outlines
// in the markers' depths (layers/marker_depth.h), and the smoothed depth byte per
// working-picture pixel.
#include <array>
#include <cstdint>

#include "common/types.h"
#include "layers/marker_depth.h"
#include "platform/graphics/bitmap.h"
#include "render/progress.h"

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
