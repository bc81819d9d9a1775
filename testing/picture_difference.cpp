/*
 * Compares two bitmaps and describes the first mismatch in words, or returns an empty string. Size
 * and format are settled first, since the row and pixel loops use the dimensions of one picture
 * for both.
 */
#include "testing/picture_difference.h"

#include <cstdio>
#include <cstring>

namespace {

std::string Shape(const Bitmap& b) {
  return std::to_string(b.Width()) + " x " + std::to_string(b.Height()) +
         (b.Format() == PixelFormat::Bits1 ? " 1-bit" : " 24-bit");
}

// Pads to six hex digits: 255 gives "0x0000FF".
std::string Colour(TColor c) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", unsigned(c));
  return text;
}

}  // namespace

std::string PictureDifference(const Bitmap& actual, const Bitmap& expected, bool padding) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height() ||
      actual.Format() != expected.Format())
    return "size " + Shape(actual) + ", expected " + Shape(expected);
  // Whole rows first: the pixels are looked at one by one only in a row that differs. Equal
  // bytes are equal colours unless the tables of two 1-bit pictures differ.
  const bool sameTable = actual.Format() == PixelFormat::Bits24 ||
                         (actual.PaletteEntry(0) == expected.PaletteEntry(0) &&
                          actual.PaletteEntry(1) == expected.PaletteEntry(1));
  const size_t stride = actual.Stride();
  for (int32_t y = 0; y < actual.Height(); ++y) {
    // The comparison covers the whole stride, so a row differing only in its padding also goes
    // through the pixel loop, which then finds nothing. With unequal tables, equal bytes prove
    // nothing and every row is checked by pixel.
    if (sameTable && std::memcmp(actual.ScanLine(y), expected.ScanLine(y), stride) == 0) continue;
    for (int32_t x = 0; x < actual.Width(); ++x) {
      const TColor a = actual.Pixel(x, y), e = expected.Pixel(x, y);
      if (a != e)
        return "first difference at pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               "): " + Colour(a) + ", expected " + Colour(e);
    }
    // Reached only when all the row's pixels agree in colour.
    if (padding && std::memcmp(actual.ScanLine(y), expected.ScanLine(y), stride) != 0)
      return "row " + std::to_string(y) + " differs in its padding";
  }
  return "";
}
