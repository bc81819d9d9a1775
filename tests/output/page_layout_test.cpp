// The page preview's numbers and the printed rectangle.
#include <gtest/gtest.h>

#include "output/page_layout.h"
#include "platform/rtl/errors.h"

namespace {

const Fixed4 k420 = Fixed4::FromRaw(4200280);  // 7 views of 60.004 LPI

TEST(PagePreview, ALetterPictureOnA600DpiPrinter) {
  // 4800 x 6600 dots at 600 dpi; a picture of 3388 x 4200 pixels at 420.028 PPI.
  const PagePreview p = PagePreviewLayout(4800, 6600, Fixed4::FromInt(600), 3388, 4200, k420);
  EXPECT_EQ(p.image, (Rect{142, 108, 342, 383}));  // 200 x 275
  // pw = 201, ph = 249: the left edge rounds -0.5 to 0 and the right 200.5 to 200.
  EXPECT_EQ(p.outline, (Rect{0, 13, 200, 262}));
  EXPECT_FALSE(p.sizeOver);  // 8.07 - 1 is not above 8, 10.0 - 1 not above 11
  EXPECT_EQ(PrintRectangle(4800, 6600, Fixed4::FromInt(600), 3388, 4200, k420),
            (Rect{-20, 300, 4820, 6300}));
}

TEST(PagePreview, TheWarningNeedsMoreThanAnInchOver) {
  // An 8-inch printable width (4800 dots at 600 dpi) and pictures at 100 PPI.
  struct Case {
    int32_t width, height;
    bool over;
  };
  const Case cases[] = {
      {1000, 500, true},    // 10 inches wide
      {890, 500, false},    // 8.9 inches
      {900, 500, false},    // exactly one inch over: not above
      {901, 500, true},
      {800, 1201, true},    // too tall only: 12.01 - 1 above 11
      {800, 1200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(PagePreviewLayout(4800, 6600, Fixed4::FromInt(600), c.width, c.height,
                                Fixed4::FromInt(100)).sizeOver,
              c.over);
  }
}

TEST(PagePreview, APictureWiderThanTheAreaIsCutEquallyOnBothSides) {
  // 8.9 inches on 8: 0.45 inch, 270 dots, beyond each side.
  const Rect r = PrintRectangle(4800, 6600, Fixed4::FromInt(600), 890, 500, Fixed4::FromInt(100));
  EXPECT_EQ(r, (Rect{-270, 1800, 5070, 4800}));
  EXPECT_EQ(-r.left, r.right - 4800);
}

TEST(PagePreview, NoResolutionIsADivisionByZero) {
  EXPECT_THROW(PagePreviewLayout(4800, 6600, Fixed4{}, 100, 100, k420), EZeroDivide);
  EXPECT_THROW(PrintRectangle(4800, 6600, Fixed4::FromInt(600), 100, 100, Fixed4{}),
               EZeroDivide);
}

}  // namespace
