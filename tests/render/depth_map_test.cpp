#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/fixed4.h"
#include "common/parallel.h"
#include "platform/graphics/canvas.h"
#include "render/depth.h"
#include "testing/pictures.h"
#include "testing/same_pixels.h"

namespace {

Tline Square(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

uint8_t Grey(const Bitmap& map, int32_t x, int32_t y) {
  const uint8_t* p = map.ScanLine(y) + 3 * x;
  EXPECT_EQ(p[0], p[2]);
  EXPECT_EQ(p[1], p[2]);
  return p[2];
}

const MarkerDepths kDefault = MarkerDepthsFromTops(kDesignMarkerTops);

TEST(DepthMap, NoOutlinesGiveTheBackgroundDepthEverywhere) {
  Tnlayer layers(kPathLayerCount);
  Bitmap map = PaintDepthMap(layers, kDefault, 240, 90);
  const Tbytegrid field = BuildDepthField(map, DepthFieldRadius(240));
  for (int32_t y = 0; y < 90; ++y)
    for (int32_t x = 0; x < 240; ++x) ASSERT_EQ(field(x, y), 10) << x << "," << y;
}

TEST(DepthMap, SmallerLayerNumberWinsAnOverlapWhateverTheDepths) {
  struct Case { const char* what; MarkerDepths depth; };
  MarkerDepths swapped = kDefault;
  swapped[19] = 30;   // "Front" set far behind layer "5"
  swapped[15] = 240;  // layer "5" (index 4) set near
  for (const Case& k : {Case{"default markers", kDefault}, Case{"markers out of order", swapped}}) {
    Tnlayer layers(kPathLayerCount);
    layers[0].push_back(Square(20, 20, 60, 60));  // "Front"
    layers[4].push_back(Square(40, 40, 80, 80));  // "5"
    const Bitmap map = PaintDepthMap(layers, k.depth, 100, 100);
    EXPECT_EQ(Grey(map, 50, 50), k.depth[19]) << k.what;  // inside both
    EXPECT_EQ(Grey(map, 70, 70), k.depth[15]) << k.what;  // "5" only
    EXPECT_EQ(Grey(map, 90, 10), k.depth[0]) << k.what;   // background
  }
}

TEST(DepthMap, EvenOddFillOfSelfCrossingOutlines) {
  Tnlayer layers(kPathLayerCount);
  // A figure eight (bow tie) crossing at (30, 30): both loops are filled.
  layers[2].push_back({{10, 10}, {50, 50}, {50, 10}, {10, 50}});
  // A square wound twice: enclosed twice, so its inside keeps the grey below; the stroke
  // is still painted.
  layers[1].push_back({{60, 10}, {90, 10}, {90, 40}, {60, 40}, {60, 10}, {90, 10}, {90, 40}, {60, 40}});
  const Bitmap map = PaintDepthMap(layers, kDefault, 100, 60);
  const uint8_t eight = uint8_t(kDefault[19 - 2]), twice = uint8_t(kDefault[19 - 1]);
  EXPECT_EQ(Grey(map, 48, 30), eight);  // the loop between x 30 and 50
  EXPECT_EQ(Grey(map, 12, 30), eight);  // the loop between x 10 and 30
  EXPECT_EQ(Grey(map, 30, 14), 10);     // above the crossing: outside
  EXPECT_EQ(Grey(map, 75, 25), 10);     // wound twice
  EXPECT_EQ(Grey(map, 60, 25), twice);  // its outline
}

TEST(DepthMap, StrokeIsHalfAPenWidthBeyondThePath) {
  // W = 1000: a pen of 5 pixels; the region reaches beyond its path. W = 100: one pixel.
  Tnlayer layers(kPathLayerCount);
  layers[0].push_back(Square(300, 20, 600, 80));
  const Bitmap wide = PaintDepthMap(layers, kDefault, 1000, 100);
  EXPECT_EQ(Grey(wide, 298, 50), 250);
  EXPECT_EQ(Grey(wide, 295, 50), 10);
  layers[0] = {Square(30, 20, 60, 80)};
  const Bitmap narrow = PaintDepthMap(layers, kDefault, 100, 100);
  EXPECT_EQ(Grey(narrow, 30, 50), 250);
  EXPECT_EQ(Grey(narrow, 29, 50), 10);
}

TEST(DepthMap, GreyIsTheLowByteOfTheDepth) {
  MarkerDepths depth = kDefault;
  depth[0] = 260;
  depth[19] = 511;
  Tnlayer layers(kPathLayerCount);
  layers[0].push_back(Square(2, 2, 8, 8));
  const Bitmap map = PaintDepthMap(layers, depth, 10, 10);
  EXPECT_EQ(Grey(map, 0, 0), 4);
  EXPECT_EQ(Grey(map, 5, 5), 255);
}

// The map as the canvas paints it over the whole picture: the background, then every
// outline filled and stroked, far layers first.
Bitmap CanvasDepthMap(const Tnlayer& layers, const MarkerDepths& depth, int32_t w, int32_t h) {
  auto grey = [](int32_t d) { return RGBColor(uint8_t(d), uint8_t(d), uint8_t(d)); };
  Bitmap map(w, h);
  Canvas canvas(map);
  canvas.pen.width = int32_t(RoundHalfEven(static_cast<long double>(w) / 200.0L));
  canvas.brush.style = BrushStyle::Solid;
  canvas.brush.color = grey(depth[0]);
  canvas.FillRect(Rect{0, 0, w, h});
  for (int k = kPathLayerCount - 1; k >= 0; --k) {
    canvas.brush.color = canvas.pen.color = grey(depth[19 - k]);
    for (const Tline& outline : layers[size_t(k)]) canvas.Polygon(outline);
  }
  return map;
}

TEST(DepthMap, TallAndWidePicturesArePaintedAsTheCanvasPaintsThem) {
  // Outlines that cross many rows of a tall picture, overlap one another in several layers,
  // cross themselves, leave the picture, or are one, two or four points.
  struct Case {
    int32_t w, h;
  };
  const MarkerDepths depth = MarkerDepthsFromTops(kDesignMarkerTops);
  std::mt19937 random(11);
  for (const Case& size : {Case{400, 1300}, Case{1001, 700}, Case{2999, 1100}, Case{300, 2}}) {
    Tnlayer layers(kPathLayerCount);
    const double w = size.w, h = size.h;
    layers[0].push_back(WobblyBlob(w / 2, h / 2, w / 3, h / 2.5, 300, 0.1, 7));
    layers[0].push_back({{int32_t(w / 5), int32_t(h / 9)}});
    layers[3].push_back({{-40, int32_t(h / 3)}, {int32_t(w) + 40, int32_t(h * 0.7)}});
    layers[3].push_back(Square(int32_t(w / 10), int32_t(h / 10), int32_t(w / 5), int32_t(h / 5)));
    layers[7].push_back(WobblyBlob(w / 3, h / 3, w / 2, h / 1.5, 200, 0.3, 5));
    Tline crossing;
    std::uniform_int_distribution<int32_t> x(-50, size.w + 50), y(-50, size.h + 50);
    for (int i = 0; i < 40; ++i) crossing.push_back({x(random), y(random)});
    layers[12].push_back(crossing);
    layers[18].push_back({{0, 0}, {int32_t(w), int32_t(h)}, {0, int32_t(h)}});
    // Outlines whose pens reach a few rows above their first point and below their last,
    // across rows where a picture painted in bands of 2^n rows would be cut.
    for (int32_t cut : {256, 512, 1024}) {
      for (int32_t off : {0, 1, 3, 6}) {
        layers[1].push_back({{20 + 9 * off, cut + off}, {int32_t(w) - 20, cut + off + 1}, {int32_t(w / 2), cut + 200}});
        layers[2].push_back({{30, cut - 300}, {int32_t(w) - 30 - 9 * off, cut - off - 1}, {int32_t(w / 3), cut - off - 2}});
      }
    }
    const Bitmap expected = CanvasDepthMap(layers, depth, size.w, size.h);
    for (int threads : {1, 2, 7, 61}) {
      ScopedParallelThreads scope(threads);
      EXPECT_TRUE(SameBytes(PaintDepthMap(layers, depth, size.w, size.h), expected))
          << size.w << " x " << size.h << ", " << threads << " threads";
    }
  }
}

}  // namespace
