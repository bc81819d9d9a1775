// A failed picture comparison must say where the pictures part, or a failing test tells
// nothing of what went wrong.
#include "testing/same_pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each 24-bit pixel encodes its own position, red holding x and green y, so (4, 2) reads 0x070204
// and no two pixels match at these small sizes. In 1-bit pictures a pixel is black where x + y
// divides by 3, which makes (0, 0) black.
Bitmap Gradient(int32_t w, int32_t h, PixelFormat format = PixelFormat::Bits24) {
  Bitmap b(w, h, format);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      b.SetPixel(x, y, format == PixelFormat::Bits1 ? ((x + y) % 3 ? 0xFFFFFFu : 0u)
                                                     : RGBColor(uint8_t(x), uint8_t(y), 7));
  return b;
}

TEST(SamePixels, FailureNamesTheFirstDifference) {
  struct Case {
    const char* what;
    std::function<void(Bitmap&)> change;
    PixelFormat format;
    std::string message;  // empty: the pictures count as the same
  } cases[] = {
      {"nothing changed", [](Bitmap&) {}, PixelFormat::Bits24, ""},
      {"one pixel, the first in row order is named",
       [](Bitmap& b) {
         // With five pixels a row, (4, 2) is number 14 and (1, 3) number 16; a scan by columns
         // would meet (1, 3) first.
         b.SetPixel(4, 2, RGBColor(1, 2, 3));
         b.SetPixel(1, 3, RGBColor(1, 2, 3));
       },
       PixelFormat::Bits24, "first difference at pixel (4, 2): 0x030201, expected 0x070204"},
      {"padding only", [](Bitmap& b) { b.ScanLine(1)[3 * 5] = 9; }, PixelFormat::Bits24, ""},
      {"a 1-bit pixel", [](Bitmap& b) { b.SetPixel(0, 0, 0xFFFFFFu); }, PixelFormat::Bits1,
       "first difference at pixel (0, 0): 0xFFFFFF, expected 0x000000"},
      {"another size", [](Bitmap& b) { b = Gradient(5, 3); }, PixelFormat::Bits24,
       "size 5 x 3 24-bit, expected 5 x 4 24-bit"},
      {"another format", [](Bitmap& b) { b = Gradient(5, 4, PixelFormat::Bits1); },
       PixelFormat::Bits24, "size 5 x 4 1-bit, expected 5 x 4 24-bit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bitmap expected = Gradient(5, 4, c.format);
    // The copy needs pixels of its own: were they shared, the change would reach the expected
    // picture too.
    Bitmap actual = expected;
    c.change(actual);
    const ::testing::AssertionResult result = SamePixels(actual, expected);
    EXPECT_EQ(bool(result), c.message.empty());
    // Equal pictures must also leave the message empty.
    EXPECT_EQ(result.message(), c.message);
  }
}

TEST(SameBytes, PaddingCountsAndIsNamedByItsRow) {
  const Bitmap expected = Gradient(5, 4);  // 15 bytes of pixels in rows of 16
  Bitmap actual = expected;
  EXPECT_TRUE(SameBytes(actual, expected));
  // Bytes 0 to 14 hold the pixels, so 15 is padding; the XOR alters it whatever its value.
  actual.ScanLine(2)[15] ^= 1;
  EXPECT_TRUE(SamePixels(actual, expected));
  const ::testing::AssertionResult result = SameBytes(actual, expected);
  EXPECT_FALSE(result);
  EXPECT_STREQ(result.message(), "row 2 differs in its padding");
  // This pixel was 0x070303, a real difference, yet the padding of the earlier row is still named
  // first.
  actual.SetPixel(3, 3, 0);
  EXPECT_STREQ(SameBytes(actual, expected).message(), "row 2 differs in its padding");
}

}  // namespace
