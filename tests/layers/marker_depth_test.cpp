/*
 * Pins the conversion between marker tops in pixels and layer depths, in both directions, to exact
 * values for the design positions. The scales run opposite ways: a higher marker has the larger
 * depth. Both directions round, so a round trip may move a marker.
 */
#include <gtest/gtest.h>

#include "layers/marker_depth.h"
#include "testing/marker_depths.h"

namespace {

MarkerTops DesignTops() { return kDesignMarkerTops; }

TEST(MarkerDepth, DesignTopsAreTheFormsPlaces) {
  // Shape1 at 10, the markers between 29 pixels apart from 38, the background at 560.
  EXPECT_EQ(kDesignMarkerTops[0], 10);
  // Shape1 does not fit this formula, which would give 9 for it, so it is checked apart.
  for (int k = 2; k <= 19; ++k) EXPECT_EQ(kDesignMarkerTops[size_t(k - 1)], 9 + 29 * (k - 1)) << k;
  EXPECT_EQ(kDesignMarkerTops[19], 560);
}

// The cases fit 584 - 2.3 * depth. Ties go to the even neighbour, 526.5 down but 503.5 up, and
// depth 255 gives a negative top, not clamped to 0.
TEST(MarkerDepth, TopFromStoredDepthRoundsTheExactQuotientHalfToEven) {
  struct Case {
    int32_t depth, top;
  } cases[] = {{25, 526},  // 526.5
               {250, 9},   {10, 561}, {0, 584}, {254, 0}, {255, -2},  // -2.5
               {35, 504},  // 503.5
               {3, 577}};
  for (const Case& c : cases) EXPECT_EQ(MarkerTopFromDepth(c.depth), c.top) << c.depth;
}

TEST(MarkerDepth, DesignMarkersGiveTheDefaultDepthsInBackgroundFirstOrder) {
  const MarkerDepths depths = MarkerDepthsFromTops(DesignTops());
  EXPECT_EQ(depths, kDesignMarkerDepths);
  EXPECT_EQ(LayerDepth(depths, 0), 250);   // "Front"
  EXPECT_EQ(LayerDepth(depths, 6), 174);   // the design focus layer "7"
  EXPECT_EQ(LayerDepth(depths, 19), 10);   // "Infinity"
}

TEST(MarkerDepth, StoredDepthsPlaceEveryMarkerWithinAPixelOfItsTop) {
  const MarkerTops design = DesignTops();
  const MarkerTops back = MarkerTopsFromDepths(MarkerDepthsFromTops(design));
  // Half a depth step is 1.15 pixels, which rounds to one at most.
  for (int m = 0; m < kMarkerCount; ++m) EXPECT_LE(std::abs(back[size_t(m)] - design[size_t(m)]), 1) << m + 1;
  EXPECT_EQ(back[0], 9);     // Shape1 at 10 comes back at 9
  EXPECT_EQ(back[19], 561);  // Shape20 at 560 comes back at 561
}

TEST(MarkerDepth, DeleteAllLayersTops) {
  // Listed from marker 2 upwards, hence the index k - 2 below.
  const MarkerDepths expected = {237, 224, 212, 199, 187, 174, 161, 149, 136,
                                 123, 111, 98,  86,  73,  60,  48,  35,  23};
  for (int k = 2; k <= 19; ++k) {
    EXPECT_EQ(MarkerTopAfterDeleteAll(k), DesignTops()[size_t(k - 1)] + 1);
    // Marker 2 lands on 39: (584 - 39) / 2.3 = 236.96, so 237.
    EXPECT_EQ(DepthFromMarkerTop(MarkerTopAfterDeleteAll(k)), expected[size_t(k - 2)]) << k;
  }
}

}  // namespace
