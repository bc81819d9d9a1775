/*
 * Lays down the grey of marker depth 0 as background, then paints each layer's outlines over it,
 * so later polygons cover earlier ones.
 */
#include <algorithm>

#include "common/fixed4.h"
#include "platform/graphics/canvas.h"
#include "render/depth.h"

namespace {

TColor GreyOf(int32_t depth) {
  const uint8_t level = uint8_t(depth & 0xFF);
  return RGBColor(level, level, level);
}

}  // namespace

Bitmap PaintDepthMap(const Tnlayer& layerPaths, const MarkerDepths& markerDepth, int32_t width,
                     int32_t height) {
  Bitmap map(width, height);
  Canvas canvas(map);
  // Halves go to the even number: a width of 500 gives 2.5 and so 2, while 700 gives 3.5 and so 4.
  canvas.pen.width = int32_t(RoundHalfEven(static_cast<long double>(width) / 200.0L));
  canvas.pen.color = GreyOf(markerDepth[0]);
  canvas.brush.style = BrushStyle::Solid;
  canvas.brush.color = GreyOf(markerDepth[0]);
  canvas.FillRect(Rect{0, 0, map.Width(), map.Height()});

  // Far layers first by number, so that where outlines overlap the smaller layer number
  // wins, whatever the markers say.
  const int last = std::min<int>(int(layerPaths.size()), kPathLayerCount) - 1;
  for (int k = last; k >= 0; --k) {
    // Depths are indexed opposite to layers: k = 0, painted last, takes markerDepth[19].
    const TColor grey = GreyOf(markerDepth[19 - k]);
    canvas.brush.color = grey;
    canvas.pen.color = grey;
    for (const Tline& outline : layerPaths[k]) {
      if (!outline.empty()) canvas.Polygon(outline);
    }
  }
  return map;
}
