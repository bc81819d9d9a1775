/*
 * Checks how the margin cut is sized from pixels and inches, and how it is then applied to a list
 * of views in place. The pictures store column, row and a view tag in each pixel, so a trimmed
 * pixel tells where it came from. Views of unequal width show what happens where a cut finds no
 * pixels.
 */
#include <gtest/gtest.h>

#include "platform/rtl/errors.h"
#include "render/views.h"

namespace {

Bitmap Numbered(int32_t w, int32_t h, uint8_t tag) {
  Bitmap picture(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = picture.ScanLine(y) + 3 * x;
      // Coordinates are kept modulo 256: column 300 is stored as 44.
      p[0] = uint8_t(x);
      p[1] = uint8_t(y);
      p[2] = tag;
    }
  return picture;
}

TEST(MarginTrim, QuarterInchOffEverySide) {
  // A quarter inch is 1000 × 0.25 / 4.5 = 55.6 columns, hence offset 56; half an inch off the
  // width leaves 888.9, hence 889.
  const MarginTrim t =
      MarginTrimFor(1000, 1444, Fixed4::FromRaw(45000), Fixed4::FromRaw(65000));
  EXPECT_EQ(t.width, 889);
  EXPECT_EQ(t.height, 1333);
  EXPECT_EQ(t.offsetX, 56);
  EXPECT_EQ(t.offsetY, 56);
}

TEST(MarginTrim, ZeroFrameSizeIsADivisionByZero) {
  EXPECT_THROW(MarginTrimFor(1000, 1444, Fixed4::FromRaw(0), Fixed4::FromRaw(65000)), EZeroDivide);
}

TEST(MarginTrim, EveryViewKeepsItsInnerRectangle) {
  const MarginTrim t =
      MarginTrimFor(1000, 1444, Fixed4::FromRaw(45000), Fixed4::FromRaw(65000));
  Tviews views;
  for (uint8_t n = 1; n <= 3; ++n) views.push_back(Numbered(1000, 1444, n));
  TrimViews(views, t);
  for (uint8_t n = 1; n <= 3; ++n) {
    const Bitmap& v = views[n - 1];
    ASSERT_EQ(v.Width(), 889);
    ASSERT_EQ(v.Height(), 1333);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{888, 0}, std::pair{0, 1332}, std::pair{888, 1332},
                        std::pair{400, 700}})
      EXPECT_EQ(v.Pixel(x, y), Numbered(1000, 1444, n).Pixel(x + 56, y + 56)) << x << "," << y;
  }
}

TEST(MarginTrim, ViewTooSmallForTheCutKeepsThePreviousViewThere) {
  // The one trimming picture serves all views: what a small view leaves uncovered still
  // shows the view before it (white for the first).
  MarginTrim t{6, 2, 1, 0};
  // From offset 1, a view 4 wide fills only columns 0 to 2 of the 6. The view 8 wide fills all
  // six, and its source column 5 is what the third result still shows at column 4.
  Tviews views{Numbered(4, 2, 1), Numbered(8, 2, 2), Numbered(4, 2, 3)};
  TrimViews(views, t);
  EXPECT_EQ(views[0].Pixel(2, 0), Numbered(4, 2, 1).Pixel(3, 0));
  EXPECT_EQ(views[0].Pixel(3, 0), clWhite);
  EXPECT_EQ(views[1].Pixel(5, 1), Numbered(8, 2, 2).Pixel(6, 1));
  EXPECT_EQ(views[2].Pixel(2, 1), Numbered(4, 2, 3).Pixel(3, 1));
  EXPECT_EQ(views[2].Pixel(4, 1), Numbered(8, 2, 2).Pixel(5, 1));
}

}  // namespace
