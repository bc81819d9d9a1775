#include <gtest/gtest.h>

#include <cmath>

#include "picture/display_mapping.h"

namespace {

TEST(DisplayMapping, FitsWidthOrHeightWithTheBandOnTheOtherSide) {
  struct Case {
    int32_t w, h, iw, ih;
    int64_t scale, offsetX, offsetY;
  } cases[] = {
      // A portrait frame a little wider than the control: full width, bands above and below.
      {2077, 3000, 409, 629, 50782, 0, 191197},
      // The same aspect exactly: the width branch, no band at all.
      {818, 1258, 409, 629, 20000, 0, 0},
      // A landscape picture in the portrait control: full width, wide bands.
      {4000, 3000, 409, 629, 97800, 0, 1611258},
      // Narrower than the control: full height, bands left and right.
      {1000, 3000, 409, 629, 47695, 996672, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " in " << c.iw << " x " << c.ih);
    const DisplayMapping m = ComputeDisplayMapping(c.w, c.h, c.iw, c.ih);
    EXPECT_EQ(m.scale.raw, c.scale);
    EXPECT_EQ(m.offsetX.raw, c.offsetX);
    EXPECT_EQ(m.offsetY.raw, c.offsetY);
  }
}

TEST(DisplayMapping, TheOffsetDividesByTheStoredScale) {
  // 3000 / 5.0782 (the stored scale) against 3000 × 409 / 2077 (the exact one): the
  // band differs in the third decimal.
  const DisplayMapping m = ComputeDisplayMapping(2077, 3000, 409, 629);
  EXPECT_EQ(m.offsetY.raw, 191197);
  EXPECT_NE(m.offsetY.raw, Fixed4::FromReal((629.0L - 3000.0L * 409.0L / 2077.0L) / 2).raw);
}

TEST(DisplayMapping, MapsControlPixelsToPicturePixels) {
  const DisplayMapping m = ComputeDisplayMapping(2077, 3000, 409, 629);
  EXPECT_EQ(MapToPicture(m, 100, 300), (Point{508, 1426}));
  // The fitted picture's corner is the picture's origin; a point in the band maps outside.
  EXPECT_EQ(MapToPicture(m, 0, 19), (Point{0, -1}));
  EXPECT_EQ(MapToPicture(m, 409, 629 - 19), (Point{2077, 3001}));
  // Half to even: 0.5 × 1 rounds down to 0, 1.5 × 1 up to 2.
  const DisplayMapping half{Fixed4::FromInt(1), Fixed4::FromRaw(5000), Fixed4{}};
  EXPECT_EQ(MapToPicture(half, 1, 0).x, 0);
  EXPECT_EQ(MapToPicture(half, 2, 0).x, 2);
}

TEST(DisplayMapping, AfterAZoomThePointIsOneAndAHalfTimesAsFarFromTheCorner) {
  const DisplayMapping before = ComputeDisplayMapping(2077, 3000, 409, 629);
  const DisplayMapping after = ComputeDisplayMapping(2077, 3000, 614, 944);
  const Point p = MapToPicture(before, 200, 300);
  // 200 and 300 − 19.1197 from the corner become 300 and 421.3 − 28.7 from the new one.
  const Point q = MapToPicture(after, 300, static_cast<int32_t>(std::lround(
                                                 after.offsetY.ToReal() +
                                                 (300 - before.offsetY.ToReal()) * 1.5)));
  EXPECT_NEAR(q.x, p.x, 4);
  EXPECT_NEAR(q.y, p.y, 4);
}

}  // namespace

namespace {

TEST(DisplayMapping, ZoomStepsFromTheDesignSize) {
  struct Step {
    int32_t w, h;
  };
  const Step in[] = {{614, 944}, {921, 1416}, {1382, 2124}, {2073, 3186}, {3110, 4779}};
  Step s{409, 629};
  for (const Step& want : in) {
    s = {ZoomedLength(s.w, true), ZoomedLength(s.h, true)};
    EXPECT_EQ(s.w, want.w);
    EXPECT_EQ(s.h, want.h);
  }
  const Step out[] = {{273, 419}, {182, 279}, {121, 186}, {81, 124}};
  s = {409, 629};
  for (const Step& want : out) {
    s = {ZoomedLength(s.w, false), ZoomedLength(s.h, false)};
    EXPECT_EQ(s.w, want.w);
    EXPECT_EQ(s.h, want.h);
  }
  // Zooming out ends at 1, where it stays.
  int32_t w = 81;
  for (int i = 0; i < 20; ++i) w = ZoomedLength(w, false);
  EXPECT_EQ(w, 1);
}

}  // namespace
