#include <gtest/gtest.h>

#include <set>

#include "output/interlace.h"

namespace {

TEST(OutputSize, EightByTenInchesAt420PpiIs3360By4200) {
  const OutputSize size =
      OutputPixelSize(Fixed4::FromRaw(85000), Fixed4::FromRaw(105000), Fixed4::FromRaw(4200280));
  EXPECT_EQ(size.width, 3360);
  EXPECT_EQ(size.height, 4200);
}

TEST(OutputSize, RoundsOnceHalfToEven) {
  // 2.5 × 1 = 2.5 and 3.5 × 1 = 3.5: the even neighbours.
  EXPECT_EQ(OutputPixelSize(Fixed4::FromRaw(30000), Fixed4::FromRaw(40000), Fixed4::FromInt(1)).width, 2);
  EXPECT_EQ(OutputPixelSize(Fixed4::FromRaw(30000), Fixed4::FromRaw(40000), Fixed4::FromInt(1)).height, 4);
}

// Columns that are black in row y, of a picture whose old columns are grey.
std::set<int32_t> BlackColumns(const Bitmap& p, int32_t y) {
  std::set<int32_t> black;
  for (int32_t x = 0; x < p.Width(); ++x)
    if (p.Pixel(x, y) == clBlack) black.insert(x);
  return black;
}

Bitmap Grey(int32_t w, int32_t h) {
  Bitmap p(w, h);
  p.FillBytes(0x80);
  return p;
}

std::set<int32_t> Runs(std::initializer_list<std::pair<int32_t, int32_t>> runs) {
  std::set<int32_t> s;
  for (auto [from, to] : runs)
    for (int32_t x = from; x <= to; ++x) s.insert(x);
  return s;
}

TEST(AlignmentBars, SevenViewsOn3360By4200) {
  Bitmap p = Grey(3360, 4200);
  AddAlignmentBars(p, 7);
  ASSERT_EQ(p.Width(), 3388);
  ASSERT_EQ(p.Height(), 4200);
  const std::set<int32_t> bars = Runs({{3363, 3365}, {3370, 3372}, {3377, 3379}, {3384, 3386}});
  EXPECT_EQ(BlackColumns(p, 0), bars);
  EXPECT_EQ(BlackColumns(p, 4198), bars);
  EXPECT_TRUE(BlackColumns(p, 4199).empty());  // bottom row white
  for (int32_t x = 3360; x < 3388; ++x) {
    if (!bars.count(x)) {
      EXPECT_EQ(p.Pixel(x, 100), clWhite) << x;
    }
  }
  EXPECT_EQ(p.Pixel(3387, 0), clWhite);
  EXPECT_EQ(p.Pixel(3359, 4199), 0x808080u);  // the picture itself is untouched
}

TEST(AlignmentBars, ThreeViewsAndRepeatedBands) {
  Bitmap p = Grey(30, 5);
  AddAlignmentBars(p, 3);
  // A band of 12 columns starting with one white column, bars one column wide every 3.
  ASSERT_EQ(p.Width(), 42);
  EXPECT_EQ(BlackColumns(p, 0), Runs({{31, 31}, {34, 34}, {37, 37}, {40, 40}}));
  EXPECT_EQ(p.Pixel(30, 0), clWhite);
  // A second save of the same render adds another band; the first bars stay.
  AddAlignmentBars(p, 3);
  ASSERT_EQ(p.Width(), 54);
  EXPECT_EQ(BlackColumns(p, 3), Runs({{31, 31}, {34, 34}, {37, 37}, {40, 40},
                                      {43, 43}, {46, 46}, {49, 49}, {52, 52}}));
  EXPECT_TRUE(BlackColumns(p, 4).empty());
}

}  // namespace
