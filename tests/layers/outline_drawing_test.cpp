// The display copy's drawing: re-made in bands of rows with the outlines drawn band by band,
// it must come out pixel for pixel as a plain copy with the outlines drawn over it whole.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "layers/outline_drawing.h"
#include "testing/pictures.h"
#include "testing/same_pixels.h"

namespace {

// Rows filled and compared whole, padding included: the copy must not leave its own bytes
// anywhere.
Bitmap Noise(int32_t width, int32_t height, uint32_t seed) {
  std::mt19937 random(seed);
  return NoisePicture(width, height, random, /*padding=*/true);
}

Tline RandomPath(std::mt19937& random, int points, int32_t width, int32_t height) {
  std::uniform_int_distribution<int32_t> x(-60, width + 60), y(-60, height + 60);
  Tline path;
  for (int i = 0; i < points; ++i) path.push_back(Point{x(random), y(random)});
  return path;
}

TEST(OutlineDrawing, BandsDrawWhatTheWholePictureDraws) {
  // 40000 pixels wide, the bands are 8 rows high: every outline crosses many of them, and
  // the last band is a short one.
  constexpr int32_t kWidth = 40000, kHeight = 101;
  const Bitmap picture = Noise(kWidth, kHeight, 7);
  struct Case {
    const char* name;
    int32_t penWidth;
    BrushStyle brush;
    bool withOpenPath;
  } cases[] = {
      {"one-pixel pen, hatch", 1, BrushStyle::DiagCross, false},
      {"pen width 0", 0, BrushStyle::DiagCross, true},
      {"even pen", 2, BrushStyle::DiagCross, false},
      {"odd pen", 3, BrushStyle::DiagCross, true},
      {"wide pen", 30, BrushStyle::DiagCross, true},
      {"solid brush", 7, BrushStyle::Solid, false},
      {"clear brush", 4, BrushStyle::Clear, true},
  };
  std::mt19937 random(2024);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tnlayer layers(kPathLayerCount);
    for (int k = 0; k < kPathLayerCount; ++k) {
      // Self-crossing outlines of many sizes, some far off the picture, and the odd path of
      // one or two corners that a path file can bring.
      const int points = k == 3 ? 1 : k == 4 ? 2 : 3 + int(random() % 40);
      layers[size_t(k)].push_back(RandomPath(random, points, 2000, kHeight));
      for (Point& p : layers[size_t(k)].back()) p.x += k * 2000;
    }
    layers[5].push_back({{100, -500}, {30000, 40}, {39000, 600}, {200, 98}});  // long and flat
    layers[6].push_back({{500, 0}, {900, 0}, {900, 8}, {500, 8}});  // edges on band lines
    // Down and up the whole height in turn: every row meets thousands of edges.
    Tline zigzag;
    for (int i = 0; i < 4000; ++i) zigzag.push_back({20000 + i * 3 / 2, (i % 2) ? kHeight + 3 : -2});
    layers[8].push_back(zigzag);
    ShownLayers shown;
    shown.fill(true);
    shown[7] = shown[12] = false;
    const Tline open = RandomPath(random, 25, kWidth, kHeight);

    Pen pen{clRed, c.penWidth};
    Brush brush{clAqua, c.brush};
    Bitmap expected(picture);
    {
      Canvas canvas(expected);
      canvas.pen = pen;
      canvas.brush = brush;
      DrawShownOutlines(canvas, layers, shown);
      if (c.withOpenPath) DrawOpenPath(canvas, open);
    }
    Bitmap banded(3, 3);  // a picture of another size is replaced
    CopyPictureWithOutlines(banded, picture, pen, brush, layers, shown,
                            c.withOpenPath ? &open : nullptr);
    EXPECT_TRUE(SameBytes(banded, expected));
  }
}

TEST(OutlineDrawing, CopiesKeepTheirMemoryAndHoldNothingDrawnBefore) {
  const Bitmap picture = Noise(1001, 333, 3);  // odd width: rows carry padding
  Bitmap copy;
  CopyPicturePixels(copy, picture);
  EXPECT_TRUE(SameBytes(copy, picture));
  const uint8_t* memory = copy.Bits();
  Canvas canvas(copy);
  canvas.pen.width = 5;
  canvas.Polygon(Tline{{0, 0}, {900, 10}, {400, 300}});
  CopyPicturePixels(copy, picture);
  EXPECT_TRUE(SameBytes(copy, picture));
  EXPECT_EQ(copy.Bits(), memory);
  CopyPictureWithOutlines(copy, picture, canvas.pen, canvas.brush, Tnlayer(kPathLayerCount),
                          ShownLayers{});
  EXPECT_TRUE(SameBytes(copy, picture));
  EXPECT_EQ(copy.Bits(), memory);

  CopyPicturePixels(copy, Bitmap());
  EXPECT_TRUE(copy.Empty());
  CopyPictureWithOutlines(copy, Bitmap(), canvas.pen, canvas.brush, Tnlayer(kPathLayerCount),
                          ShownLayers{});
  EXPECT_TRUE(copy.Empty());
}

TEST(OutlineDrawing, PenWidthIsAFifthOfAPercentRoundedHalfToEven) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {99, 0},   {100, 0},  {101, 1},
                                               {300, 2}, {500, 2},  {501, 3},  {700, 4},
                                               {4000, 20}, {6000, 30}, {6100, 30}, {6300, 32}};
  for (const auto& [pictureWidth, pen] : cases)
    EXPECT_EQ(DisplayPenWidth(pictureWidth), pen) << pictureWidth;
}

TEST(OutlineDrawing, NewPointsContinueTheLineAndAnOpenPathLeavesThePenAtItsEnd) {
  Bitmap bm(40, 40);
  Canvas canvas(bm);
  canvas.pen.color = clBlack;
  PathModel model;
  AddPathPoint(model, {5, 5});
  DrawNewPathPoint(canvas, model);
  EXPECT_TRUE(SameBytes(bm, Bitmap(40, 40)));  // the first point draws nothing
  AddPathPoint(model, {25, 5});
  DrawNewPathPoint(canvas, model);
  EXPECT_EQ(bm.Pixel(5, 5), clBlack);
  EXPECT_EQ(bm.Pixel(24, 5), clBlack);
  EXPECT_EQ(bm.Pixel(15, 6), clWhite);

  Bitmap other(40, 40);
  Canvas second(other);
  second.pen.color = clBlack;
  DrawOpenPath(second, Tline{{2, 30}, {10, 30}, {10, 20}});
  second.LineTo(30, 20);  // continues from the last point, with no closing edge drawn
  EXPECT_EQ(other.Pixel(20, 20), clBlack);
  EXPECT_EQ(other.Pixel(6, 25), clWhite);
}

}  // namespace
