#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/canvas.h"

namespace {

constexpr TColor kBack = RGBColor(10, 20, 200);

Bitmap Filled(int32_t w, int32_t h, TColor c) {
  Bitmap bm(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) bm.SetPixel(x, y, c);
  return bm;
}

// The picture as text, one character a pixel: '#' where the pixel is `ink`, '.' elsewhere.
std::vector<std::string> Picture(const Bitmap& bm, TColor ink = clBlack) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < bm.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < bm.Width(); ++x) row += bm.Pixel(x, y) == ink ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Smallest and largest x (or y) of pixels of colour `c` in a row (or column); -1 if none.
std::pair<int, int> RunInRow(const Bitmap& bm, int y, TColor c) {
  int lo = -1, hi = -1;
  for (int x = 0; x < bm.Width(); ++x)
    if (bm.Pixel(x, y) == c) {
      if (lo < 0) lo = x;
      hi = x;
    }
  return {lo, hi};
}
std::pair<int, int> RunInColumn(const Bitmap& bm, int x, TColor c) {
  int lo = -1, hi = -1;
  for (int y = 0; y < bm.Height(); ++y)
    if (bm.Pixel(x, y) == c) {
      if (lo < 0) lo = y;
      hi = y;
    }
  return {lo, hi};
}

TEST(CanvasFill, RectangleExcludesRightAndBottomEdgesAndClips) {
  for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits1}) {
    Bitmap bm(8, 5, format);
    Canvas canvas(bm);
    canvas.brush.color = clBlack;
    canvas.FillRect({2, 1, 5, 3});
    canvas.FillRect({-3, 4, 1, 99});  // partly outside: clipped
    canvas.FillRect({6, 0, 6, 5});    // empty
    const std::vector<std::string> expected = {
        "........",
        "..###...",
        "..###...",
        "........",
        "#.......",
    };
    EXPECT_EQ(Picture(bm), expected) << (format == PixelFormat::Bits1 ? "1-bit" : "24-bit");
  }
}

TEST(CanvasFill, OneBitColoursTakeTheNearerTableEntry) {
  Bitmap bm(4, 1, PixelFormat::Bits1);
  Canvas canvas(bm);
  const TColor colours[4] = {clRed, RGBColor(200, 200, 200), clNavy, clYellow};
  for (int x = 0; x < 4; ++x) {
    canvas.brush.color = colours[x];
    canvas.FillRect({x, 0, x + 1, 1});
  }
  EXPECT_EQ(Picture(bm)[0], "#.#.");
}

TEST(CanvasFill, RectangleOutlineIsTheBorderAndClearBrushKeepsTheInside) {
  Bitmap bm = Filled(7, 6, kBack);
  Canvas canvas(bm);
  canvas.pen.width = 1;
  canvas.brush.style = BrushStyle::Clear;
  canvas.Rectangle({1, 1, 6, 5});
  const std::vector<std::string> expected = {
      ".......",
      ".#####.",
      ".#...#.",
      ".#...#.",
      ".#####.",
      ".......",
  };
  EXPECT_EQ(Picture(bm), expected);
  EXPECT_EQ(bm.Pixel(3, 2), kBack);
  EXPECT_EQ(bm.Pixel(0, 0), kBack);
}

TEST(CanvasFill, DiagonalCrossHatchLeavesThePixelsBetweenItsLinesUntouched) {
  for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits1}) {
    Bitmap bm(40, 24, format);
    if (format == PixelFormat::Bits24) bm = Filled(40, 24, kBack);
    const TColor before = bm.Pixel(0, 0);
    Canvas canvas(bm);
    canvas.brush.color = clBlack;
    canvas.brush.style = BrushStyle::DiagCross;
    canvas.FillRect({3, 2, 37, 22});
    int inked = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool inside = x >= 3 && x < 37 && y >= 2 && y < 22;
        // Two families of one-pixel diagonals, eight pixels apart.
        const bool onLine = (((x - y) % 8) + 8) % 8 == 0 || (x + y) % 8 == 7;
        const TColor want = inside && onLine ? clBlack : before;
        ASSERT_EQ(bm.Pixel(x, y), want) << x << "," << y;
        inked += want == clBlack;
      }
    // Each 8 x 8 cell holds the two diagonals: 16 pixels less the 0 or 2 where they cross.
    EXPECT_GT(inked, 34 * 20 * 14 / 64);
    EXPECT_LT(inked, 34 * 20 * 17 / 64);
  }
}

TEST(CanvasLine, OnePixelLinesLeaveOutTheirEndPixelAndClip) {
  Bitmap bm(8, 4);
  Canvas canvas(bm);
  canvas.pen.width = 0;
  canvas.MoveTo(1, 0);
  canvas.LineTo(6, 0);
  canvas.LineTo(6, 3);
  canvas.MoveTo(-2000000000, 3);  // far outside on the left, ends inside
  canvas.LineTo(3, 3);
  const std::vector<std::string> expected = {
      ".######.",  // the second line starts at (6, 0)
      "......#.",
      "......#.",
      "###.....",
  };
  EXPECT_EQ(Picture(bm), expected);
}

TEST(CanvasLine, DiagonalStepsOnePixelAtATime) {
  Bitmap bm(6, 4);
  Canvas canvas(bm);
  const Point path[3] = {{0, 0}, {4, 2}, {5, 3}};
  canvas.Polyline(path);
  const std::vector<std::string> expected = {
      "#.....",
      ".##...",
      "...##.",
      "......",
  };
  EXPECT_EQ(Picture(bm), expected);
}

// A square path (20, 20)..(40, 40), filled and stroked in one colour as the depth map paints
// its layers: the region reaches half a pen width beyond the path.
TEST(CanvasPolygon, StrokeReachAtPenWidths) {
  struct Case {
    int width;
    int lo, hi;  // first and last painted column of a middle row (and row of a column)
  };
  const Case cases[] = {{0, 20, 40}, {1, 20, 40}, {2, 19, 40}, {5, 18, 42}, {10, 15, 44}};
  const Point square[4] = {{20, 20}, {40, 20}, {40, 40}, {20, 40}};
  for (const Case& c : cases) {
    Bitmap bm(60, 60);
    Canvas canvas(bm);
    canvas.pen.color = canvas.brush.color = clBlack;
    canvas.pen.width = c.width;
    canvas.Polygon(square);
    EXPECT_EQ(RunInRow(bm, 30, clBlack), std::make_pair(c.lo, c.hi)) << "width " << c.width;
    EXPECT_EQ(RunInColumn(bm, 30, clBlack), std::make_pair(c.lo, c.hi)) << "width " << c.width;
  }
}

TEST(CanvasPolygon, WidePensHaveRoundEndsAndJoins) {
  Bitmap bm(80, 60);
  Canvas canvas(bm);
  canvas.pen.width = 10;
  canvas.MoveTo(20, 30);
  canvas.LineTo(60, 30);
  EXPECT_EQ(RunInColumn(bm, 40, clBlack), std::make_pair(25, 34));  // 10 rows thick
  EXPECT_EQ(RunInRow(bm, 30, clBlack), std::make_pair(15, 64));     // ends reach 5 beyond
  // Round, not square, ends: the corner pixel of the cap's bounding square stays white.
  EXPECT_EQ(bm.Pixel(15, 25), clWhite);
  EXPECT_EQ(bm.Pixel(64, 34), clWhite);

  Bitmap odd(80, 60);
  Canvas oddCanvas(odd);
  oddCanvas.pen.width = 5;
  oddCanvas.MoveTo(20, 30);
  oddCanvas.LineTo(60, 30);
  EXPECT_EQ(RunInColumn(odd, 40, clBlack), std::make_pair(28, 32));  // 5 rows, centred
  EXPECT_EQ(RunInRow(odd, 30, clBlack), std::make_pair(18, 62));

  // The outside of a corner is rounded at half the pen width around the corner point.
  Bitmap corner(60, 60);
  Canvas cornerCanvas(corner);
  cornerCanvas.pen.width = 10;
  cornerCanvas.brush.style = BrushStyle::Clear;
  const Point square[4] = {{20, 20}, {40, 20}, {40, 40}, {20, 40}};
  cornerCanvas.Polygon(square);
  EXPECT_EQ(corner.Pixel(43, 43), clBlack);  // centre 4.95 from the corner
  EXPECT_EQ(corner.Pixel(44, 44), clWhite);  // centre 6.36 from the corner
  EXPECT_EQ(corner.Pixel(30, 30), clWhite);  // clear brush: the inside stays
}

TEST(CanvasPolygon, EvenOddFillOfCrossingOutlines) {
  const TColor fill = clRed, outline = clBlack;
  auto draw = [&](std::span<const Point> pts) {
    Bitmap bm = Filled(60, 60, kBack);
    Canvas canvas(bm);
    canvas.brush.color = fill;
    canvas.pen.color = outline;
    canvas.pen.width = 1;
    canvas.Polygon(pts);
    return bm;
  };
  // A figure eight (two triangles meeting at (30, 30)): both loops are filled.
  const Point eight[4] = {{10, 10}, {50, 50}, {50, 10}, {10, 50}};
  Bitmap bm = draw(eight);
  EXPECT_EQ(bm.Pixel(15, 30), fill);
  EXPECT_EQ(bm.Pixel(45, 30), fill);
  EXPECT_EQ(bm.Pixel(30, 15), kBack);
  EXPECT_EQ(bm.Pixel(30, 45), kBack);
  EXPECT_EQ(bm.Pixel(5, 30), kBack);

  // A five-pointed star drawn in one stroke: the pentagon in the middle is enclosed twice
  // and stays unfilled; the points are filled.
  const Point star[5] = {{30, 2}, {47, 55}, {2, 21}, {58, 21}, {13, 55}};
  bm = draw(star);
  EXPECT_EQ(bm.Pixel(30, 32), kBack);
  EXPECT_EQ(bm.Pixel(30, 10), fill);
  EXPECT_EQ(bm.Pixel(8, 23), fill);
  EXPECT_EQ(bm.Pixel(44, 49), fill);

  // An outline that winds twice round a square leaves its inside as it was; the stroke is
  // still drawn.
  const Point twice[8] = {{10, 10}, {40, 10}, {40, 40}, {10, 40},
                          {10, 10}, {40, 10}, {40, 40}, {10, 40}};
  bm = draw(twice);
  EXPECT_EQ(bm.Pixel(25, 25), kBack);
  EXPECT_EQ(bm.Pixel(25, 10), outline);
  EXPECT_EQ(bm.Pixel(40, 25), outline);
}

TEST(CanvasPolygon, FillMeetsItsOneOutlineWithoutAGap) {
  Bitmap bm = Filled(8, 7, kBack);
  Canvas canvas(bm);
  canvas.brush.color = clRed;
  canvas.pen.color = clBlack;
  const Point triangle[3] = {{1, 1}, {7, 1}, {1, 6}};
  canvas.Polygon(triangle);
  // '#' the outline, 'r' the fill, '.' untouched: no untouched pixel between the two.
  std::vector<std::string> got;
  for (int y = 0; y < 7; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) {
      const TColor c = bm.Pixel(x, y);
      row += c == clBlack ? '#' : c == clRed ? 'r' : '.';
    }
    got.push_back(row);
  }
  const std::vector<std::string> expected = {
      "........",
      ".#######",
      ".#rrrr#.",
      ".#rrr#..",
      ".#r##...",
      ".##.....",
      ".#......",
  };
  EXPECT_EQ(got, expected);
}

TEST(CanvasPolygon, HatchedPolygonOnlyTouchesHatchPixelsInside) {
  Bitmap bm = Filled(50, 50, kBack);
  Canvas canvas(bm);
  canvas.brush.color = clRed;
  canvas.brush.style = BrushStyle::DiagCross;
  canvas.pen.color = clBlack;
  const Point tri[3] = {{5, 5}, {45, 5}, {5, 45}};
  canvas.Polygon(tri);
  int red = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      const TColor c = bm.Pixel(x, y);
      if (c == clRed) {
        ++red;
        EXPECT_LT(x + y, 50) << x << "," << y;
        EXPECT_TRUE((((x - y) % 8) + 8) % 8 == 0 || (x + y) % 8 == 7) << x << "," << y;
      }
    }
  EXPECT_GT(red, 100);
  EXPECT_EQ(bm.Pixel(12, 13), kBack);  // between hatch lines inside
}

TEST(CanvasDraw, UnscaledAtANegativeOffsetIsClipped) {
  Bitmap view(6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) view.SetPixel(x, y, RGBColor(uint8_t(x), uint8_t(y), 7));
  Bitmap trimmed(3, 2);
  Canvas(trimmed).Draw(-2, -1, view);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(trimmed.Pixel(x, y), RGBColor(uint8_t(x + 2), uint8_t(y + 1), 7));
}

TEST(CanvasDraw, OneBitAtAnOffsetThatIsNotAByteBoundary) {
  Bitmap src(21, 3, PixelFormat::Bits1);
  for (int x = 0; x < 21; ++x) src.SetPixel(x, 1, x % 3 == 0 ? clBlack : clWhite);
  Bitmap dst(30, 4, PixelFormat::Bits1);
  Canvas(dst).Draw(5, 1, src);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool black = y == 2 && x >= 5 && x < 26 && (x - 5) % 3 == 0;
      ASSERT_EQ(dst.Pixel(x, y), black ? clBlack : clWhite) << x << "," << y;
    }
}

// Columns of a stretched picture: which source column each destination column shows.
std::vector<int> StretchedColumns(int from, int to) {
  Bitmap src(from, 1);
  for (int x = 0; x < from; ++x) src.SetPixel(x, 0, RGBColor(uint8_t(x), 0, 0));
  Bitmap dst(to, 1);
  Canvas(dst).StretchDraw({0, 0, to, 1}, src);
  std::vector<int> cols;
  for (int x = 0; x < to; ++x) cols.push_back(RedOf(dst.Pixel(x, 0)));
  return cols;
}

TEST(CanvasStretch, ColourPicturesTakeTheNearestPixel) {
  EXPECT_EQ(StretchedColumns(3, 7), (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
  EXPECT_EQ(StretchedColumns(2, 4), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(StretchedColumns(7, 3), (std::vector<int>{1, 3, 5}));
  // 75 columns onto 74: exactly one column is dropped, the others keep their order.
  const std::vector<int> cols = StretchedColumns(75, 74);
  int dropped = 0;
  for (int i = 1; i < 74; ++i) {
    ASSERT_GE(cols[i] - cols[i - 1], 1);
    ASSERT_LE(cols[i] - cols[i - 1], 2);
    dropped += cols[i] - cols[i - 1] - 1;
  }
  EXPECT_EQ(dropped + (cols.front() != 0) + (cols.back() != 74), 1);
}

TEST(CanvasStretch, NeverBlendsAndOnlyCoversTheDestination) {
  Bitmap src(2, 2);
  src.SetPixel(0, 0, clRed);
  src.SetPixel(1, 0, clLime);
  src.SetPixel(0, 1, clBlue);
  src.SetPixel(1, 1, clYellow);
  Bitmap dst = Filled(9, 9, kBack);
  Canvas(dst).StretchDraw({-1, 2, 6, 9}, src);  // 7 x 7, one column off the left
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const TColor c = dst.Pixel(x, y);
      if (y < 2 || x >= 6) {
        EXPECT_EQ(c, kBack);
        continue;
      }
      const int sx = (2 * (x + 1) + 1) * 2 / 14, sy = (2 * (y - 2) + 1) * 2 / 14;
      EXPECT_EQ(c, src.Pixel(sx, sy)) << x << "," << y;
    }
}

// 300 dpi reference strip of the pitch pattern: 75 strip columns onto 74 pattern columns.
TEST(CanvasStretch, OneBitShrinkKeepsEveryBlackColumn) {
  for (int k = 0; k < 75; ++k) {
    Bitmap strip(75, 2, PixelFormat::Bits1);
    strip.SetPixel(k, 0, clBlack);
    strip.SetPixel(k, 1, clBlack);
    Bitmap pattern(200, 4, PixelFormat::Bits1);
    Canvas(pattern).CopyRect({38, 0, 112, 4}, strip, {0, 0, 75, 2});
    int black = 0;
    for (int x = 0; x < 200; ++x) black += pattern.Pixel(x, 1) == clBlack;
    ASSERT_EQ(black, 1) << "black column " << k;
  }
  // Bars 3 wide at a pitch of 8: all ten bars stay, none merges with its neighbour.
  Bitmap strip(75, 1, PixelFormat::Bits1);
  for (int x = 0; x < 75; ++x)
    if (x % 8 < 3) strip.SetPixel(x, 0, clBlack);
  Bitmap pattern(200, 1, PixelFormat::Bits1);
  Canvas(pattern).CopyRect({38, 0, 112, 1}, strip, {0, 0, 75, 1});
  const std::string row = Picture(pattern)[0].substr(38, 74);
  int bars = 0;
  for (size_t i = 0; i < row.size(); ++i) bars += row[i] == '#' && (i == 0 || row[i - 1] == '.');
  EXPECT_EQ(bars, 10) << row;
  EXPECT_EQ(Picture(pattern)[0].substr(0, 38), std::string(38, '.'));
  EXPECT_EQ(Picture(pattern)[0].substr(112), std::string(88, '.'));
}

TEST(CanvasStretch, OneBitShrinkInBothDirectionsAndEnlargeByNearestPixel) {
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      Bitmap src(10, 10, PixelFormat::Bits1);
      src.SetPixel(x, y, clBlack);
      Bitmap dst(3, 3, PixelFormat::Bits1);
      Canvas(dst).StretchDraw({0, 0, 3, 3}, src);
      int black = 0;
      for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 3; ++u) black += dst.Pixel(u, v) == clBlack;
      ASSERT_EQ(black, 1) << x << "," << y;
    }
  Bitmap src(3, 1, PixelFormat::Bits1);
  src.SetPixel(1, 0, clBlack);
  Bitmap dst(7, 2, PixelFormat::Bits1);
  Canvas(dst).StretchDraw({0, 0, 7, 2}, src);
  EXPECT_EQ(Picture(dst), (std::vector<std::string>{"..###..", "..###.."}));
}

TEST(CanvasStretch, RowsOneToOneWithColumnsSqueezed) {
  // A row of the pitch pattern: 12 strip columns squeezed onto 9, rows one to one.
  Bitmap strip(12, 3, PixelFormat::Bits1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 12; ++x)
      if (x % 4 == 0 || y == 2) strip.SetPixel(x, y, clBlack);
  Bitmap pattern(12, 3, PixelFormat::Bits1);
  Canvas(pattern).CopyRect({2, 0, 11, 2}, strip, {0, 0, 12, 2});
  EXPECT_EQ(Picture(pattern),
            (std::vector<std::string>{"..#..#..#...", "..#..#..#...", "............"}));
}

TEST(CanvasStretch, SourceRectanglePastTheSourceLeavesTheTarget) {
  Bitmap src(4, 4);
  Canvas(src).FillRect({0, 0, 4, 4});
  Canvas srcCanvas(src);
  srcCanvas.brush.color = clBlack;
  srcCanvas.FillRect({0, 0, 4, 4});
  Bitmap dst = Filled(8, 2, kBack);
  Canvas(dst).CopyRect({0, 0, 8, 2}, src, {-2, 0, 6, 2});
  EXPECT_EQ(Picture(dst, kBack), (std::vector<std::string>{"##....##", "##....##"}));
}

TEST(CanvasText, PointsBecomePixelsAt96PerInch) {
  EXPECT_EQ(FontPixelHeight(50), 67);
  EXPECT_EQ(FontPixelHeight(48), 64);
  EXPECT_EQ(FontPixelHeight(192), 256);
  EXPECT_EQ(FontPixelHeight(0), FontPixelHeight(8));
}

TEST(CanvasText, TextOnAnOpaqueBackgroundWithinItsCell) {
  Bitmap bm = Filled(400, 120, kBack);
  Canvas canvas(bm);
  canvas.font.size = 50;
  const int w = canvas.TextWidth("Memo"), h = canvas.TextHeight("Memo");
  EXPECT_GT(w, 67);
  EXPECT_GE(h, 67);
  EXPECT_LT(h, 67 * 3 / 2);
  canvas.TextOut(1, 1, "Memo");
  int ink = 0, top = 1000, bottom = -1;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 400; ++x) {
      const TColor c = bm.Pixel(x, y);
      const bool inCell = x >= 1 && x < 1 + w && y >= 1 && y < 1 + h;
      if (!inCell) {
        ASSERT_EQ(c, kBack) << x << "," << y;
      } else if (c == clBlack) {
        ++ink;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      } else {
        // White background and grey edges of the letters; nothing of the old picture.
        ASSERT_EQ(RedOf(c), GreenOf(c));
        ASSERT_EQ(GreenOf(c), BlueOf(c));
      }
    }
  EXPECT_GT(ink, 500);
  // Capital M: most of the character height.
  EXPECT_GT(bottom - top, 67 / 2);
  EXPECT_LT(bottom - top, 67);
}

TEST(CanvasText, OneBitTextIsThresholded) {
  Bitmap bm(300, 80, PixelFormat::Bits1);
  Canvas canvas(bm);
  canvas.font.size = 40;
  canvas.brush.color = clWhite;
  canvas.FillRect({0, 0, 300, 80});
  canvas.TextOut(10, 5, "40.0941");
  const int w = canvas.TextWidth("40.0941"), h = canvas.TextHeight("40.0941");
  int black = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 300; ++x)
      if (bm.Pixel(x, y) == clBlack) {
        ++black;
        ASSERT_TRUE(x >= 10 && x < 10 + w && y >= 5 && y < 5 + h) << x << "," << y;
      }
  EXPECT_GT(black, 300);
}

}  // namespace
