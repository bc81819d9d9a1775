#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

// Both headers in one file, and the render and layers libraries in one program: the markers
// have one home, which the render uses.
#include "layers/marker_depth.h"
#include "render/depth.h"
#include "render/pipeline.h"

namespace {

TEST(MarkerDepths, DefaultMarkersGiveFrontToBackground) {
  const MarkerDepths depth = MarkerDepthsFromTops(kDesignMarkerTops);
  // Index 19 is "Front", index 0 the background.
  const int want[20] = {250, 237, 225, 212, 200, 187, 174, 162, 149, 137,
                        124, 111, 99,  86,  73,  61,  48,  36,  23,  10};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(depth[19 - i], want[i]) << "marker " << i + 1;
}

TEST(MarkerDepths, FocusFollowsTheTrackBar) {
  const MarkerDepths depth = MarkerDepthsFromTops(kDesignMarkerTops);
  EXPECT_EQ(FocusDepthAt(depth, 6), 174);
  EXPECT_EQ(FocusDepthAt(depth, 0), 250);
  EXPECT_EQ(FocusDepthAt(depth, 19), 10);
  EXPECT_THROW(FocusDepthAt(depth, 20), std::out_of_range);
  EXPECT_THROW(FocusDepthAt(depth, -1), std::out_of_range);
  for (int32_t p = 0; p < kMarkerCount; ++p) EXPECT_EQ(FocusDepthAt(depth, p), LayerDepth(depth, p));
}

TEST(MarkerDepths, MarkersOutOfOrderKeepTheirOwnDepths) {
  MarkerTops tops = kDesignMarkerTops;
  tops[0] = 576;  // "Front" dragged to the bottom: 3
  tops[19] = 0;   // background at the top: 254
  const MarkerDepths depth = MarkerDepthsFromTops(tops);
  EXPECT_EQ(depth[19], 3);
  EXPECT_EQ(depth[0], 254);
}

TEST(MarkerDepths, RenderStartsFromTheFormsMarkersAndPaintsTheirDepths) {
  const RenderSettings settings;
  EXPECT_EQ(settings.markerTops, kDesignMarkerTops);
  // Markers placed from stored depths paint the depth map in the greys of those depths.
  MarkerDepths stored{};
  for (int j = 0; j < kMarkerCount; ++j) stored[size_t(j)] = 12 * j + 7;
  const MarkerDepths depth = MarkerDepthsFromTops(MarkerTopsFromDepths(stored));
  const Bitmap map = PaintDepthMap(Tnlayer(kPathLayerCount), depth, 8, 4);
  EXPECT_EQ(map.ScanLine(2)[3 * 4 + 2], uint8_t(depth[0]));
  EXPECT_LE(std::abs(depth[0] - stored[0]), 1);
}

}  // namespace
