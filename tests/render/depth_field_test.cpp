#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <random>
#include <vector>

#include "render/depth.h"

namespace {

// The blur as plainly as it can be written: every window summed afresh over a snapshot,
// edges clamped, each average divided in extended precision and rounded half to even.
Tbytegrid ReferenceField(const Bitmap& map, int32_t r) {
  const int32_t w = map.Width(), h = map.Height();
  Tbytegrid field(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) field(x, y) = map.ScanLine(y)[3 * x + 2];
  auto clamp = [](int64_t v, int64_t hi) { return v < 0 ? 0 : v > hi ? hi : v; };
  Tbytegrid s = field;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      int64_t sum = 0;
      for (int64_t c = int64_t(x) - r; c <= int64_t(x) + r; ++c) sum += s(int32_t(clamp(c, w - 1)), y);
      field(x, y) = uint8_t(std::nearbyint(static_cast<long double>(sum) / (2 * r + 1)));
    }
  const int64_t r2 = int64_t(std::nearbyint(static_cast<long double>(r) / 2));
  s = field;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      int64_t sum = 0;
      for (int64_t c = int64_t(y) - r2; c <= int64_t(y) + r2; ++c) sum += s(x, int32_t(clamp(c, h - 1)));
      field(x, y) = uint8_t(std::nearbyint(static_cast<long double>(sum) / (2 * r2 + 1)));
    }
  return field;
}

// Only the red byte counts; blue and green get other values to show it.
Bitmap MapFromReds(int32_t w, int32_t h, const std::function<uint8_t(int32_t, int32_t)>& red) {
  Bitmap map(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = map.ScanLine(y) + 3 * x;
      p[0] = uint8_t(x * 7 + 1);
      p[1] = uint8_t(y * 13 + 5);
      p[2] = red(x, y);
    }
  return map;
}

void ExpectSameField(const Tbytegrid& got, const Tbytegrid& want, const std::string& what) {
  ASSERT_EQ(got.Width(), want.Width()) << what;
  ASSERT_EQ(got.Height(), want.Height()) << what;
  for (int32_t y = 0; y < want.Height(); ++y)
    for (int32_t x = 0; x < want.Width(); ++x)
      ASSERT_EQ(int(got(x, y)), int(want(x, y))) << what << " at (" << x << ", " << y << ")";
}

TEST(DepthField, RunningSumsEqualPlainWindowSumsOnRandomMaps) {
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 300; ++trial) {
    const int32_t w = 1 + int32_t(rng() % 37), h = 1 + int32_t(rng() % 29);
    // Radii up to well past the picture, where every window is mostly clamped edge.
    const int32_t r = int32_t(rng() % (w + h + 8));
    const int kind = trial % 3;
    Bitmap map = MapFromReds(w, h, [&](int32_t x, int32_t) -> uint8_t {
      if (kind == 0) return uint8_t(rng());                      // noise
      if (kind == 1) return rng() % 2 ? 255 : 0;                  // extremes, many halves
      return x < w / 2 ? 10 : 250;                                // a step
    });
    const Tbytegrid want = ReferenceField(map, r);
    const Tbytegrid got = BuildDepthField(map, r);
    ExpectSameField(got, want, "w " + std::to_string(w) + " h " + std::to_string(h) + " r " +
                                   std::to_string(r));
  }
}

TEST(DepthField, WideWindowsKeepTheirPrecision) {
  // Windows of 8191 pixels and more round in double, from 4.2 million on the sums need
  // 64 bits; the results are still the plain averages.
  for (int32_t r : {4095, 4096, 6000, 8500000}) {
    Bitmap map = MapFromReds(3, 2, [](int32_t x, int32_t y) -> uint8_t {
      return x == 2 ? 255 : uint8_t(x * 100 + y * 3);
    });
    const Tbytegrid want = ReferenceField(map, r);
    ExpectSameField(BuildDepthField(map, r), want, "r " + std::to_string(r));
  }
}

TEST(DepthField, AStepEdgeRampsOverTheWindowOfAThousandPixelWidePicture) {
  // W = 1000 gives r = 50 (a 101-pixel window) and r2 = 25. Identical rows leave the
  // vertical pass nothing to change, so the row shows the horizontal pass.
  ASSERT_EQ(DepthFieldRadius(1000), 50);
  const int32_t c = 500;
  Bitmap map = MapFromReds(1000, 60, [&](int32_t x, int32_t) -> uint8_t { return x < c ? 10 : 250; });
  const Tbytegrid field = BuildDepthField(map, DepthFieldRadius(1000));
  for (int32_t y : {0, 30, 59}) {
    EXPECT_EQ(field(c - 51, y), 10);
    EXPECT_EQ(field(c - 50, y), 12);
    EXPECT_EQ(field(c + 49, y), 248);
    EXPECT_EQ(field(c + 50, y), 250);
    EXPECT_EQ(field(0, y), 10);
    EXPECT_EQ(field(999, y), 250);
  }
}

TEST(DepthField, VerticalWindowIsHalfTheRadiusRoundedToEven) {
  // A single bright row; its spread upwards shows the vertical radius.
  struct Case { int32_t r; int32_t r2; };
  for (const Case& k : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{5, 2}, Case{7, 4}, Case{9, 4}}) {
    Bitmap map = MapFromReds(1, 21, [](int32_t, int32_t y) -> uint8_t { return y == 10 ? 255 : 0; });
    const Tbytegrid field = BuildDepthField(map, k.r);
    int spread = 0;
    for (int32_t y = 0; y < 10; ++y) spread += field(0, y) != 0;
    EXPECT_EQ(spread, k.r2) << "r " << k.r;
  }
}

TEST(DepthField, ReleasesTheMapAndReportsProgress) {
  Bitmap map = MapFromReds(30, 5, [](int32_t x, int32_t) -> uint8_t { return uint8_t(x); });
  std::vector<int> steps;
  const Tbytegrid field = BuildDepthField(map, 2, [&](int p) { steps.push_back(p); });
  EXPECT_TRUE(map.Empty());
  EXPECT_EQ(steps, (std::vector<int>{20, 30}));
  EXPECT_EQ(field.Width(), 30);
  EXPECT_EQ(field.Height(), 5);
}

TEST(DepthField, SmallPicturesAreNotSmoothed) {
  // W of 10 or less gives r = 0 and r2 = 0: the field is the red bytes as they are.
  EXPECT_EQ(DepthFieldRadius(10), 0);
  EXPECT_EQ(DepthFieldRadius(30), 2);  // 1.5 rounds to even
  EXPECT_EQ(DepthFieldRadius(50), 2);  // 2.5 rounds to even
  Bitmap map = MapFromReds(10, 4, [](int32_t x, int32_t y) -> uint8_t { return uint8_t(x * 25 + y); });
  const Tbytegrid field = BuildDepthField(map, DepthFieldRadius(10));
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(field(x, y), x * 25 + y);
}

}  // namespace
