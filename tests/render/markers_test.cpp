#include <gtest/gtest.h>

#include <stdexcept>

#include "render/depth.h"

namespace {

TEST(MarkerDepths, DefaultMarkersGiveFrontToBackground) {
  const MarkerDepths depth = MarkerDepthsFromTops(DefaultMarkerTops());
  // Index 19 is "Front", index 0 the background.
  const int want[20] = {250, 237, 225, 212, 200, 187, 174, 162, 149, 137,
                        124, 111, 99,  86,  73,  61,  48,  36,  23,  10};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(depth[19 - i], want[i]) << "marker " << i + 1;
}

TEST(MarkerDepths, FocusFollowsTheTrackBar) {
  const MarkerDepths depth = MarkerDepthsFromTops(DefaultMarkerTops());
  EXPECT_EQ(FocusDepthAt(depth, 6), 174);
  EXPECT_EQ(FocusDepthAt(depth, 0), 250);
  EXPECT_EQ(FocusDepthAt(depth, 19), 10);
  EXPECT_THROW(FocusDepthAt(depth, 20), std::out_of_range);
  EXPECT_THROW(FocusDepthAt(depth, -1), std::out_of_range);
}

TEST(MarkerDepths, MarkersOutOfOrderKeepTheirOwnDepths) {
  MarkerTops tops = DefaultMarkerTops();
  tops[0] = 576;  // "Front" dragged to the bottom: 3
  tops[19] = 0;   // background at the top: 254
  const MarkerDepths depth = MarkerDepthsFromTops(tops);
  EXPECT_EQ(depth[19], 3);
  EXPECT_EQ(depth[0], 254);
}

}  // namespace
