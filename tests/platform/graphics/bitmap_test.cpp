/*
 * Checks how a bitmap pads its rows, resizes, crops, reshapes and converts between 24-bit and
 * 1-bit pixels, and how it answers sizes that are negative, zero or too large for memory. To make
 * an allocation fail on demand, the program replaces the global array new with one that throws
 * once a request reaches a shared limit. MemoryRunsOutFrom lowers that limit for its lifetime and
 * then sets it back to SIZE_MAX, not to the earlier value, so two of them must not overlap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/errors.h"

// Array allocations of this program from a set size on fail, as they would on a machine
// without the memory; every other allocation goes to malloc as usual.
namespace {
// SIZE_MAX stands for no limit. It is atomic because array new can be called from any thread.
std::atomic<size_t> g_failArraysFrom{SIZE_MAX};
}  // namespace

void* operator new[](size_t bytes) {
  if (bytes >= g_failArraysFrom.load()) throw std::bad_alloc();
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the array new above comes from malloc, so both forms of array delete must give it to
// free.
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

// While it lives, an array allocation of `bytes` or more fails.
class MemoryRunsOutFrom {
 public:
  explicit MemoryRunsOutFrom(size_t bytes) { g_failArraysFrom = bytes; }
  ~MemoryRunsOutFrom() { g_failArraysFrom = SIZE_MAX; }
};

TEST(Bitmap, RowsArePaddedToFourBytes) {
  struct Case {
    int width;
    size_t stride24, stride1;
  };
  // Five 24-bit pixels take 15 bytes, padded to 16. In the 1-bit format 32 pixels fill 4 bytes
  // exactly, and the 33rd opens a fifth byte, padded to 8.
  for (const Case& c : {Case{1, 4, 4}, Case{2, 8, 4}, Case{3, 12, 4}, Case{4, 12, 4}, Case{5, 16, 4},
                        Case{32, 96, 4}, Case{33, 100, 8}}) {
    EXPECT_EQ(Bitmap(c.width, 2).Stride(), c.stride24) << c.width;
    EXPECT_EQ(Bitmap(c.width, 2, PixelFormat::Bits1).Stride(), c.stride1) << c.width;
  }
}

TEST(Bitmap, ResizeKeepsPixelsAndMakesNewOnesWhite) {
  for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits1}) {
    // In the 1-bit format 11 pixels end 3 bits into the second byte, so growing to 19 must also
    // whiten the 5 bits left in that byte, not just the new bytes.
    Bitmap bm(11, 3, format);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 11; ++x)
        if ((x + y) % 2) bm.SetPixel(x, y, clBlack);
    bm.SetSize(19, 2);
    ASSERT_EQ(bm.Width(), 19);
    ASSERT_EQ(bm.Height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 19; ++x)
        EXPECT_EQ(bm.Pixel(x, y), x < 11 && (x + y) % 2 ? clBlack : clWhite) << x << "," << y;
  }
}

TEST(Bitmap, CropInPlaceKeepsThePartAndPadsItsRows) {
  struct Case {
    int32_t left, top, width, height;
  };
  // The parts are the whole picture, an inner one, single pixels including the last corner, and
  // ones that touch the right edge (2 + 11 = 13) or the bottom edge (3 + 4 = 7).
  for (const Case& c : {Case{0, 0, 13, 7}, Case{3, 2, 5, 4}, Case{1, 1, 1, 1}, Case{12, 6, 1, 1},
                        Case{2, 0, 11, 7}, Case{0, 3, 7, 4}}) {
    Bitmap original(13, 7);
    // The 39 bytes of a row (13 x 3) all differ, and each row is shifted by 40, so a crop that is
    // off by a byte or a row shows. Values wrap at 256: the last one, 278, is stored as 22.
    for (int32_t y = 0; y < 7; ++y)
      for (int32_t i = 0; i < 39; ++i) original.ScanLine(y)[i] = uint8_t(y * 40 + i);
    Bitmap bm = original;
    bm.CropInPlace(c.left, c.top, c.width, c.height);
    ASSERT_EQ(bm.Width(), c.width);
    ASSERT_EQ(bm.Height(), c.height);
    ASSERT_EQ(bm.Stride(), Bitmap::StrideFor(c.width, PixelFormat::Bits24));
    for (int32_t y = 0; y < c.height; ++y) {
      for (int32_t x = 0; x < c.width; ++x)
        EXPECT_EQ(bm.Pixel(x, y), original.Pixel(c.left + x, c.top + y)) << x << "," << y;
      // A width of 5 leaves one byte of padding after 15 bytes of pixels, and it must be 0xFF
      // instead of a leftover from the wider row.
      for (size_t i = 3 * size_t(c.width); i < bm.Stride(); ++i) EXPECT_EQ(bm.ScanLine(y)[i], 0xFF);
    }
  }
  Bitmap bm(4, 4);
  // Columns 1 to 4 would pass the last column, 3. A part that sticks out is refused, not clipped.
  EXPECT_THROW(bm.CropInPlace(1, 0, 4, 4), EInvalidGraphic);
  EXPECT_THROW(bm.CropInPlace(0, -1, 2, 2), EInvalidGraphic);
  Bitmap mono(8, 8, PixelFormat::Bits1);
  // Cropping in place is for 24-bit pictures; the part itself would fit here.
  EXPECT_THROW(mono.CropInPlace(0, 0, 4, 4), EInvalidGraphic);
}

TEST(Bitmap, ReshapeGivesTheNewSizeAndKeepsLargeEnoughMemory) {
  Bitmap bm(100, 50);
  const uint8_t* memory = bm.Bits();
  // The new size needs 100 x 20 = 2000 bytes and the old memory holds 300 x 50 = 15000, so the
  // same block must stay in use.
  bm.Reshape(33, 20);
  EXPECT_EQ(bm.Width(), 33);
  EXPECT_EQ(bm.Height(), 20);
  EXPECT_EQ(bm.Stride(), Bitmap::StrideFor(33, PixelFormat::Bits24));
  EXPECT_EQ(bm.Bits(), memory);
  // 600 x 100 = 60000 bytes no longer fit, so this call has to allocate.
  bm.Reshape(200, 100);
  EXPECT_EQ(bm.Width(), 200);
  EXPECT_EQ(bm.ByteSize(), Bitmap::StrideFor(200, PixelFormat::Bits24) * 100);
  bm.ScanLine(99)[599] = 7;  // the whole new size is writable
  Bitmap copy = bm;
  EXPECT_EQ(copy.ScanLine(99)[599], 7);
}

TEST(Bitmap, AReshapeWhoseAllocationFailsLeavesTheBitmapWhole) {
  Bitmap bm(10, 4);
  // Byte 29 is the last pixel byte of the last row (10 x 3 - 1), the far end of what must survive.
  bm.ScanLine(3)[29] = 42;
  {
    // The limit is 1,048,576 bytes. The new picture needs 3000 x 1000 = 3,000,000 and fails, while
    // smaller arrays still succeed.
    MemoryRunsOutFrom limit(1 << 20);
    try {
      bm.Reshape(1000, 1000);
      FAIL() << "the allocation should have failed";
    } catch (const EOutOfMemory& e) {
      EXPECT_EQ(e.Message(), "Out of memory");
    }
  }
  // The old size, format and pixels, all still there and readable.
  EXPECT_EQ(bm.Width(), 10);
  EXPECT_EQ(bm.Height(), 4);
  EXPECT_EQ(bm.Stride(), Bitmap::StrideFor(10, PixelFormat::Bits24));
  EXPECT_EQ(bm.ScanLine(3)[29], 42);
  // A copy works from the size and the memory together, so it would reveal a bitmap whose size had
  // changed without its memory.
  EXPECT_EQ(Bitmap(bm).ScanLine(3)[29], 42);
}

TEST(Bitmap, PicturesTooLargeForMemoryEndInOutOfMemory) {
  MemoryRunsOutFrom limit(1 << 20);
  EXPECT_THROW(Bitmap(1000, 1000), EOutOfMemory);
  EXPECT_THROW(Bitmap::Uninitialized(1000, 1000), EOutOfMemory);
  Bitmap small(10, 10);
  EXPECT_THROW(small.SetSize(1000, 1000), EOutOfMemory);
  EXPECT_EQ(small.Width(), 10);
  // A plain std::bad_alloc from anywhere must read the same to the user as EOutOfMemory.
  EXPECT_EQ(ExceptionMessageText(std::bad_alloc()), "Out of memory");
}

TEST(Bitmap, NegativeSidesRefuseAndZeroSidesGiveAnEmptyBitmap) {
  // A negative side is refused even beside a zero one (-1 x 0). A single zero side makes both
  // sides 0, so 0 x 5 becomes 0 x 0. INT32_MIN is included because its negation does not fit an
  // int32_t.
  struct Case {
    int32_t width, height;
    bool refused;
  } cases[] = {{-1, 5, true},  {5, -1, true},   {-3, -3, true}, {INT32_MIN, 1, true},
               {0, 5, false},  {5, 0, false},   {0, 0, false},  {-1, 0, true}};
  for (const Case& c : cases) {
    for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits1}) {
      Bitmap reshaped(3, 2, format);
      if (c.refused) {
        EXPECT_THROW(Bitmap(c.width, c.height, format), ESizeLimit) << c.width << "x" << c.height;
        EXPECT_THROW(Bitmap::Uninitialized(c.width, c.height, format), ESizeLimit);
        EXPECT_THROW(reshaped.Reshape(c.width, c.height, format), ESizeLimit);
        // A refused reshape must leave the old size in place.
        EXPECT_EQ(reshaped.Width(), 3);
        EXPECT_EQ(reshaped.Height(), 2);
      } else {
        const Bitmap made(c.width, c.height, format);
        EXPECT_TRUE(made.Empty());
        EXPECT_EQ(made.Width(), 0);
        EXPECT_EQ(made.Height(), 0);
        reshaped.Reshape(c.width, c.height, format);
        EXPECT_EQ(reshaped.Width(), 0);
        EXPECT_EQ(reshaped.Height(), 0);
      }
    }
  }
  try {
    Bitmap(-7, 3);
    FAIL();
  } catch (const ESizeLimit& e) {
    EXPECT_EQ(e.Message(),
              "The picture width would be -7 pixels; a picture side must be 0 to 2147483647 pixels");
  }
}

TEST(Bitmap, OneBitToColourUsesTheTable) {
  // Widths 1 to 17 end a row at every bit position of a byte and reach into a third byte.
  for (int w = 1; w <= 17; ++w) {
    Bitmap bm(w, 2, PixelFormat::Bits1);
    bm.SetPaletteEntry(0, RGBColor(1, 2, 3));
    bm.SetPaletteEntry(1, RGBColor(200, 150, 100));
    // New pixels are white, which is table entry 1, so the untouched ones must come out in that
    // entry's colour; entry 0 appears only at each third pixel of row 1.
    for (int x = 0; x < w; x += 3) bm.SetPixel(x, 1, RGBColor(1, 2, 3));
    bm.SetFormat(PixelFormat::Bits24);
    ASSERT_EQ(bm.Format(), PixelFormat::Bits24);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(bm.Pixel(x, y), y == 1 && x % 3 == 0 ? RGBColor(1, 2, 3) : RGBColor(200, 150, 100))
            << w << ":" << x << "," << y;
  }
}

TEST(Bitmap, ColourToOneBitTakesTheNearerOfBlackAndWhite) {
  Bitmap bm(4, 1);
  // The switch lies between grey 127 and grey 128. Red, with an average of 85, falls on the black
  // side and yellow, with 170, on the white side.
  bm.SetPixel(0, 0, RGBColor(127, 127, 127));
  bm.SetPixel(1, 0, RGBColor(128, 128, 128));
  bm.SetPixel(2, 0, clRed);
  bm.SetPixel(3, 0, clYellow);
  bm.SetFormat(PixelFormat::Bits1);
  EXPECT_EQ(bm.Pixel(0, 0), clBlack);
  EXPECT_EQ(bm.Pixel(1, 0), clWhite);
  EXPECT_EQ(bm.Pixel(2, 0), clBlack);
  EXPECT_EQ(bm.Pixel(3, 0), clWhite);
}

}  // namespace
