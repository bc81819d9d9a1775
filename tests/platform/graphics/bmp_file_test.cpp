/*
 * Checks loading and saving of bitmap files against bytes put together in memory. Small helpers
 * produce little-endian numbers, headers, colour tables and pixel rows; Assemble joins them into a
 * whole file, and Write stores it on a temporary drive under a drive-letter path that the loader
 * then opens. Loaded variants are compared with one small reference picture, while saved files are
 * compared with bytes from the same helpers or loaded again. The later tests feed in damaged files
 * and failing file operations, and check the exception type and the exact message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/bmp_file.h"
#include "platform/rtl/errors.h"
#include "testing/file_limits.h"
#include "testing/temp_drive.h"

namespace {

// Little-endian byte strings, for fixtures built byte by byte.
std::string U8(int v) { return std::string(1, char(uint8_t(v))); }
// Low byte first: U16(0x1234) gives the bytes 34 12, and U32 below puts the low half first in the
// same way.
std::string U16(uint32_t v) { return U8(v & 0xFF) + U8((v >> 8) & 0xFF); }
std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
std::string Zeros(size_t n) { return std::string(n, '\0'); }

// The 14-byte file header in front of an info header, colour table (or masks) and rows.
std::string Assemble(const std::string& info, const std::string& table, const std::string& rows) {
  // Pixel data starts after both headers and the table. For the 24-bit reference picture that is
  // 14 + 40 = 54, and three rows of 16 bytes make a file of 102.
  const uint32_t offset = uint32_t(14 + info.size() + table.size());
  return "BM" + U32(uint32_t(offset + rows.size())) + U32(0) + U32(offset) + info + table + rows;
}

// A negative height, meaning rows stored top-down, passes through the unsigned cast as its two's
// complement. `used` is the number of colour table entries, where 0 means the full table for the
// depth. Compression 1 and 2 are the run-length codings for 8 and 4 bits, 3 and 6 are bit fields.
std::string Info40(int32_t w, int32_t h, int bpp, uint32_t compression = 0, uint32_t used = 0,
                   uint32_t imageSize = 0) {
  return U32(40) + U32(uint32_t(w)) + U32(uint32_t(h)) + U16(1) + U16(uint32_t(bpp)) +
         U32(compression) + U32(imageSize) + U32(0) + U32(0) + U32(used) + U32(0);
}

// A newer header (52, 56, 108 or 124 bytes) with its masks inside.
std::string InfoV(uint32_t size, int32_t w, int32_t h, int bpp, uint32_t compression,
                  uint32_t r = 0, uint32_t g = 0, uint32_t b = 0) {
  // Starts from the 40-byte header, overwrites its size field and appends the three masks, which
  // makes 52 bytes; zeros fill the rest. `size` must therefore be at least 52, because the
  // subtraction is unsigned and would wrap.
  std::string s = Info40(w, h, bpp, compression);
  s.replace(0, 4, U32(size));
  s += U32(r) + U32(g) + U32(b);
  return s + Zeros(size - s.size());
}

// The reference picture, 5 x 3, in six colours that every variant holds exactly.
const TColor kColours[6] = {clBlack, clWhite, clRed, clLime, clBlue, clYellow};
// Row 0 is the top. The odd width is useful: a 24-bit row has 15 bytes and needs one of padding,
// and a 4-bit row ends in half a byte.
const int kIndex[3][5] = {{0, 1, 2, 3, 4}, {5, 0, 0, 1, 2}, {4, 3, 1, 0, 5}};

std::string Table(int entries, bool triples = false) {
  std::string s;
  for (int i = 0; i < entries; ++i) {
    // Entries after the sixth get a dark grey that is not in the picture, so a wrong index cannot
    // pass as a right colour. `triples` leaves out the fourth byte of each entry, as the 12-byte
    // header requires.
    const TColor c = i < 6 ? kColours[i] : RGBColor(9, 9, 9);
    s += U8(BlueOf(c)) + U8(GreenOf(c)) + U8(RedOf(c)) + (triples ? "" : U8(0));
  }
  return s;
}

// Rows of the reference picture, bottom-up unless asked, each padded to 4 bytes.
std::string Rows(const std::function<std::string(TColor, int)>& pixel, int bitsPerPixel,
                 bool topDown = false) {
  std::string out;
  for (int r = 0; r < 3; ++r) {
    // Bottom-up files start with the picture's last row, so r = 0 reads y = 2.
    const int y = topDown ? r : 2 - r;
    std::string row;
    // Two pixels share a byte, the left one in the high half: the top row 0 1 2 3 4 becomes 01 23
    // 40. `pixel` is not called for this depth, so callers may pass nullptr.
    if (bitsPerPixel == 4) {
      for (int x = 0; x < 5; x += 2)
        row += U8((kIndex[y][x] << 4) | (x + 1 < 5 ? kIndex[y][x + 1] : 0));
    } else {
      for (int x = 0; x < 5; ++x) row += pixel(kColours[kIndex[y][x]], kIndex[y][x]);
    }
    // The outer remainder gives no padding when the row already fills whole groups of four: 15
    // bytes get 1, 20 bytes get 0.
    row += Zeros((4 - row.size() % 4) % 4);
    out += row;
  }
  return out;
}

std::string Bgr(TColor c, int) { return U8(BlueOf(c)) + U8(GreenOf(c)) + U8(RedOf(c)); }
std::string Index8(TColor, int i) { return U8(i); }
// Each channel keeps its top five bits, so yellow is 0x7FE0. In Rgb565 below, green keeps six bits
// and yellow is 0xFFE0.
std::string Rgb555(TColor c, int) {
  return U16(((RedOf(c) >> 3) << 10) | ((GreenOf(c) >> 3) << 5) | (BlueOf(c) >> 3));
}
std::string Rgb565(TColor c, int) {
  return U16(((RedOf(c) >> 3) << 11) | ((GreenOf(c) >> 2) << 5) | (BlueOf(c) >> 3));
}
// The fourth byte is deliberately not zero, so a loader that mixed it into the colour would fail.
// Rgbx does the same with red stored first.
std::string Bgrx(TColor c, int) { return Bgr(c, 0) + U8(0x77); }
std::string Rgbx(TColor c, int) { return U8(RedOf(c)) + U8(GreenOf(c)) + U8(BlueOf(c)) + U8(0x55); }

class BmpFileTest : public ::testing::Test {
 protected:
  // Writes to the real path behind the drive letter but returns the drive-letter name, so the
  // result can go straight to LoadBitmapFile.
  std::string Write(const std::string& bytes, const char* name = "c:\\pic.bmp") {
    TempDrive::WriteAll(drive.Host(name), bytes);
    return name;
  }
  TempDrive drive;
};

void ExpectReference(const Bitmap& bm) {
  // Whatever depth the file had, a picture of more than one bit must arrive as 24-bit. A failed
  // ASSERT leaves this function alone, so the caller's loop goes on to the next variant.
  ASSERT_EQ(bm.Format(), PixelFormat::Bits24);
  ASSERT_EQ(bm.Width(), 5);
  ASSERT_EQ(bm.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(bm.Pixel(x, y), kColours[kIndex[y][x]]) << x << "," << y;
}

TEST_F(BmpFileTest, LoadsEveryCommonVariant) {
  struct Case {
    const char* name;
    std::string file;
  };
  // Zero and a count of three or more introduce literal pixels, padded to an even number of bytes;
  // 0 0 ends a row and 0 1 ends the picture. The middle row consists of runs: 1 x 5, 2 x 0, 1 x 1,
  // 1 x 2, which is 5 0 0 1 2.
  const std::string rle8 =
      // bottom row given pixel by pixel (odd count, so one pad byte), then runs
      U8(0) + U8(5) + U8(4) + U8(3) + U8(1) + U8(0) + U8(5) + U8(0) + U8(0) + U8(0) +
      U8(1) + U8(5) + U8(2) + U8(0) + U8(1) + U8(1) + U8(1) + U8(2) + U8(0) + U8(0) +
      U8(0) + U8(5) + U8(0) + U8(1) + U8(2) + U8(3) + U8(4) + U8(0) + U8(0) + U8(1);
  // The count is in pixels while a byte holds two, so five literal pixels take three bytes and one
  // of padding. A run alternates the two halves of its byte: 2 and 0x12 give the pixels 1 and 2.
  const std::string rle4 =
      U8(0) + U8(5) + U8(0x43) + U8(0x10) + U8(0x50) + U8(0) + U8(0) + U8(0) +
      U8(1) + U8(0x50) + U8(2) + U8(0x00) + U8(2) + U8(0x12) + U8(0) + U8(0) +
      U8(0) + U8(5) + U8(0x01) + U8(0x23) + U8(0x40) + U8(0) + U8(0) + U8(1);
  // The entries differ in where the layout comes from: masks may follow a 40-byte header or sit
  // inside a longer one, and 16 bits without masks means 5-5-5. The 12-byte header stores its
  // sizes in 16 bits.
  const Case cases[] = {
      {"24-bit", Assemble(Info40(5, 3, 24), "", Rows(Bgr, 24))},
      {"24-bit top-down, 124-byte header", Assemble(InfoV(124, 5, -3, 24, 0), "", Rows(Bgr, 24, true))},
      {"8-bit", Assemble(Info40(5, 3, 8), Table(256), Rows(Index8, 8))},
      {"8-bit, short table", Assemble(Info40(5, 3, 8, 0, 6), Table(6), Rows(Index8, 8))},
      {"8-bit, oldest header", Assemble(U32(12) + U16(5) + U16(3) + U16(1) + U16(8), Table(256, true), Rows(Index8, 8))},
      {"8-bit, 64-byte second-generation header", Assemble(U32(64) + U32(5) + U32(3) + U16(1) + U16(8) + Zeros(48), Table(256), Rows(Index8, 8))},
      {"4-bit", Assemble(Info40(5, 3, 4, 0, 6), Table(6), Rows(nullptr, 4))},
      {"8-bit RLE", Assemble(Info40(5, 3, 8, 1, 6), Table(6), rle8)},
      {"4-bit RLE", Assemble(Info40(5, 3, 4, 2, 6), Table(6), rle4)},
      {"16-bit 5-5-5", Assemble(Info40(5, 3, 16), "", Rows(Rgb555, 16))},
      {"16-bit 5-6-5 bit fields", Assemble(Info40(5, 3, 16, 3), U32(0xF800) + U32(0x07E0) + U32(0x001F), Rows(Rgb565, 16))},
      {"16-bit 5-6-5, 56-byte header", Assemble(InfoV(56, 5, 3, 16, 3, 0xF800, 0x07E0, 0x001F), "", Rows(Rgb565, 16))},
      {"32-bit", Assemble(Info40(5, 3, 32), "", Rows(Bgrx, 32))},
      {"32-bit alpha bit fields", Assemble(Info40(5, 3, 32, 6), U32(0xFF0000) + U32(0xFF00) + U32(0xFF) + U32(0xFF000000), Rows(Bgrx, 32))},
      {"32-bit R-G-B-X fields, 108-byte header", Assemble(InfoV(108, 5, 3, 32, 3, 0xFF, 0xFF00, 0xFF0000), "", Rows(Rgbx, 32))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectReference(LoadBitmapFile(Write(c.file)));
  }
}

TEST_F(BmpFileTest, NarrowBitFieldsAreScaledToTheFullRange) {
  // 4-4-4 fields: 0xF becomes 255, 0x8 becomes 136, 0 stays 0.
  const std::string rows = U16(0xF80) + U16(0x00F) + U16(0x888) + U16(0);
  // Three 16-bit pixels take 6 bytes, so the fourth value in the row is padding. A 4-bit value v
  // becomes v * 255 / 15, which is 136 for 8.
  const Bitmap bm = LoadBitmapFile(Write(Assemble(Info40(3, 1, 16, 3), U32(0xF00) + U32(0x0F0) + U32(0x00F), rows)));
  EXPECT_EQ(bm.Pixel(0, 0), RGBColor(255, 136, 0));
  EXPECT_EQ(bm.Pixel(1, 0), RGBColor(0, 0, 255));
  EXPECT_EQ(bm.Pixel(2, 0), RGBColor(136, 136, 136));
}

TEST_F(BmpFileTest, OneBitStaysOneBitWithItsTable) {
  // 10 x 2: rows 0b10110000 0b01000000 and 0b00000000 0b11000000, bottom-up.
  const std::string table = U8(0x10) + U8(0x20) + U8(0x30) + U8(0) + U8(0xF0) + U8(0xE0) + U8(0xD0) + U8(0);
  // The bottom row comes first. Ten pixels take two bytes, padded to four, with the leftmost pixel
  // in the highest bit: B0 40 reads as 1011000001.
  const std::string rows = U8(0x00) + U8(0xC0) + U16(0) + U8(0xB0) + U8(0x40) + U16(0);
  const Bitmap bm = LoadBitmapFile(Write(Assemble(Info40(10, 2, 1, 0, 2), table, rows)));
  ASSERT_EQ(bm.Format(), PixelFormat::Bits1);
  EXPECT_EQ(bm.PaletteEntry(0), RGBColor(0x30, 0x20, 0x10));
  EXPECT_EQ(bm.PaletteEntry(1), RGBColor(0xD0, 0xE0, 0xF0));
  const char* expected[2] = {"1011000001", "0000000011"};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(bm.Pixel(x, y), bm.PaletteEntry(expected[y][x] - '0')) << x << "," << y;
}

TEST_F(BmpFileTest, RunLengthDeltaAndEarlyEndLeaveTableColourZero) {
  // 4 x 3, colour 0 is blue: a red pixel, a move 2 right and 1 up, a white pixel, the end.
  const std::string table = Table(0) + U8(255) + U8(0) + U8(0) + U8(0) + U8(0) + U8(0) + U8(255) + U8(0) +
                            U8(255) + U8(255) + U8(255) + U8(0);
  // The red pixel is at (0, 2) and leaves the position at x = 1. The bytes 0 2 2 1 move it to (3,
  // 1), where white is written. Pixels that were skipped or never reached take table entry 0.
  const std::string data = U8(1) + U8(1) + U8(0) + U8(2) + U8(2) + U8(1) + U8(1) + U8(2) + U8(0) + U8(1);
  const Bitmap bm = LoadBitmapFile(Write(Assemble(Info40(4, 3, 8, 1, 3), table, data)));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      TColor want = clBlue;
      if (x == 0 && y == 2) want = clRed;
      if (x == 3 && y == 1) want = clWhite;
      EXPECT_EQ(bm.Pixel(x, y), want) << x << "," << y;
    }
}

// What the saved file must hold, byte by byte.
std::string Expected24(const Bitmap& bm) {
  const int w = bm.Width(), h = bm.Height();
  // Rounds the row up to a multiple of four: for width 5, 15 bytes become 16. The padding must be
  // zeros, and the header must state the real image size, not 0.
  const int stride = (w * 3 + 3) / 4 * 4;
  std::string rows;
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) rows += Bgr(bm.Pixel(x, y), 0);
    rows += Zeros(size_t(stride - w * 3));
  }
  return Assemble(Info40(w, h, 24, 0, 0, uint32_t(stride * h)), "", rows);
}

TEST_F(BmpFileTest, Saves24BitByteForByte) {
  // Widths 1 to 5 need 1, 2, 3, 0 and 1 bytes of padding, so every possible amount occurs.
  for (int w = 1; w <= 5; ++w) {
    Bitmap bm(w, 2);
    bm.FillBytes(0xAB);  // the padding must not leak into the file
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < w; ++x) bm.SetPixel(x, y, RGBColor(uint8_t(10 * x + 1), uint8_t(y + 2), uint8_t(200 + x)));
    SaveBitmapFile(bm, "c:\\out.bmp");
    const std::string got = TempDrive::ReadAll(drive.Host("c:\\out.bmp"));
    EXPECT_EQ(got, Expected24(bm)) << "width " << w;
    // Worked out apart from Expected24, so a mistake in that helper's row length cannot hide:
    // width 5 gives 54 + 2 * 16 = 86 bytes.
    EXPECT_EQ(got.size(), 54u + 2u * ((3u * w + 3) / 4 * 4)) << "width " << w;
  }
}

TEST_F(BmpFileTest, SavesOneBitWithATwoEntryTableByteForByte) {
  // The widths step over a byte boundary (9) and a 32-bit boundary (33), where the row grows from
  // 4 to 8 bytes.
  for (int w : {1, 2, 3, 4, 5, 9, 33}) {
    Bitmap bm(w, 2, PixelFormat::Bits1);
    bm.FillBytes(0xFF);  // unused bits and padding set in memory
    for (int x = 0; x < w; x += 2) bm.SetPixel(x, 0, clBlack);
    bm.SetPixel(w - 1, 1, clBlack);
    SaveBitmapFile(bm, "c:\\pattern.bmp");
    const int stride = (w + 31) / 32 * 4;
    std::string rows;
    for (int y = 1; y >= 0; --y) {
      std::string row(size_t(stride), '\0');
      for (int x = 0; x < w; ++x)
        if (bm.Pixel(x, y) == clWhite) row[size_t(x / 8)] = char(uint8_t(row[size_t(x / 8)]) | (0x80 >> (x % 8)));
      rows += row;
    }
    const std::string table = U32(0) + U8(255) + U8(255) + U8(255) + U8(0);
    const std::string want = Assemble(Info40(w, 2, 1, 0, 2, uint32_t(2 * stride)), table, rows);
    EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\pattern.bmp")), want) << "width " << w;
  }
}

TEST_F(BmpFileTest, RoundTripsKeepEveryPixel) {
  uint32_t seed = 12345;
  // A fixed seed gives the same pixels on every run, so a failure can be repeated. The unsigned
  // multiplication may wrap.
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int w : {1, 3, 4, 7, 64, 333}) {
    Bitmap colour(w, 5);
    Bitmap bits(w, 5, PixelFormat::Bits1);
    // Neither colour is black, white or grey, so swapped channels or a table replaced by default
    // colours would be noticed.
    bits.SetPaletteEntry(0, RGBColor(0, 0, 90));
    bits.SetPaletteEntry(1, RGBColor(250, 240, 0));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t v = next();
        colour.SetPixel(x, y, v >> 8 & 0xFFFFFF);
        bits.SetPixel(x, y, (v >> 20) & 1 ? bits.PaletteEntry(1) : bits.PaletteEntry(0));
      }
    SaveBitmapFile(colour, "c:\\c.bmp");
    SaveBitmapFile(bits, "c:\\b.bmp");
    const Bitmap c2 = LoadBitmapFile("c:\\c.bmp"), b2 = LoadBitmapFile("c:\\b.bmp");
    ASSERT_EQ(b2.Format(), PixelFormat::Bits1);
    EXPECT_EQ(b2.PaletteEntry(0), bits.PaletteEntry(0));
    EXPECT_EQ(b2.PaletteEntry(1), bits.PaletteEntry(1));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(c2.Pixel(x, y), colour.Pixel(x, y)) << w << ":" << x << "," << y;
        ASSERT_EQ(b2.Pixel(x, y), bits.Pixel(x, y)) << w << ":" << x << "," << y;
      }
  }
}

TEST_F(BmpFileTest, RefusesFilesThatAreNotValidBitmaps) {
  const std::string good = Assemble(Info40(5, 3, 24), "", Rows(Bgr, 24));
  // Overwrites bytes of the good file without changing its length. The offsets used below are 10
  // for the start of the pixels, 14 header size, 18 width, 22 height, 28 bits per pixel and 30
  // compression.
  auto patched = [&](size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    const char* name;
    std::string file;
  };
  // Several cases claim more than the file holds: 200 table entries where 6 are present, or 30000
  // x 30000 pixels from two bytes of run-length data. The loader has to compare such sizes with
  // the file's length. In the last case the mask 0xF0F0 is not one unbroken run of bits.
  const Case cases[] = {
      {"empty file", ""},
      {"a PNG", "\x89PNG\r\n\x1a\n" + Zeros(60)},
      {"only the file header", good.substr(0, 14)},
      {"truncated rows", good.substr(0, good.size() - 1)},
      {"absurd size in a small file", patched(18, U32(100000) + U32(100000))},
      {"absurd height, negative", patched(22, U32(uint32_t(-2000000000)))},
      {"width 0", patched(18, U32(0))},
      {"negative width", patched(18, U32(uint32_t(-5)))},
      {"height 0", patched(22, U32(0))},
      {"pixel offset past the end", patched(10, U32(100000))},
      {"pixel offset inside the header", patched(10, U32(20))},
      {"unknown header size", patched(14, U32(7))},
      {"header larger than the file", patched(14, U32(1000))},
      {"bits per pixel 7", patched(28, U16(7))},
      {"embedded JPEG", patched(30, U32(4))},
      {"run-length coding of 24-bit rows", patched(30, U32(1))},
      {"colour table past the end", Assemble(Info40(5, 3, 8, 0, 200), Table(6), "")},
      {"run-length data ending early", Assemble(Info40(5, 3, 8, 1, 6), Table(6), U8(5) + U8(1) + U8(0) + U8(0))},
      {"run-length picture far larger than its data", Assemble(Info40(30000, 30000, 8, 1, 2), Table(2), U8(0) + U8(1))},
      {"run-length top-down", Assemble(Info40(5, -3, 8, 1, 6), Table(6), U8(0) + U8(1))},
      {"bit fields with gaps", Assemble(Info40(5, 3, 16, 3), U32(0xF0F0) + U32(0x0F00) + U32(0x000F), Rows(Rgb565, 16))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Whatever the damage, the caller gets the same exception and text. ADD_FAILURE records a
      // wrongly loaded file and lets the remaining cases run.
      LoadBitmapFile(Write(c.file));
      ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }
  }
}

TEST_F(BmpFileTest, AnEmptyPictureIsNotSavedAndTheOldFileStays) {
  const Bitmap kept(2, 2);
  SaveBitmapFile(kept, "c:\\x1.bmp");
  const std::string before = TempDrive::ReadAll(drive.Host("c:\\x1.bmp"));
  for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits1}) {
    // One zero dimension is enough to make a picture empty, in either format.
    for (const Bitmap& empty : {Bitmap(0, 5, format), Bitmap(5, 0, format), Bitmap()}) {
      try {
        SaveBitmapFile(empty, "c:\\x1.bmp");
        ADD_FAILURE() << "saved";
      } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "An empty picture (0 x 0 pixels) cannot be saved");
      }
      // Refusal must come before the file is opened for writing: a new name must not appear on the
      // disk, and an existing file must keep its bytes, as the checks after the loop confirm.
      EXPECT_THROW(SaveBitmapFile(empty, "c:\\new.bmp"), EInvalidGraphic);
    }
  }
  EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\x1.bmp")), before);
  EXPECT_FALSE(std::filesystem::exists(drive.Host("c:\\new.bmp")));
  EXPECT_EQ(LoadBitmapFile("c:\\x1.bmp").Width(), 2);
}

TEST_F(BmpFileTest, FileErrorsNameTheFileAndTheSystemsReason) {
  try {
    // The message must show the drive-letter path the caller used, not the real path behind it.
    LoadBitmapFile("c:\\vrex_kx\\x1.bmp");
    ADD_FAILURE() << "loaded";
  } catch (const EFOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file \"c:\\vrex_kx\\x1.bmp\". No such file or directory.");
  }
  // Writing a file inside it makes c:\folder a directory, which exists but cannot be loaded as a
  // picture.
  Write("x", "c:\\folder\\file");
  EXPECT_THROW(LoadBitmapFile("c:\\folder"), EFOpenError);

  const Bitmap bm(3, 3);
  try {
    SaveBitmapFile(bm, "c:\\missing\\v1.bmp");
    ADD_FAILURE() << "saved";
  } catch (const EFCreateError& e) {
    EXPECT_STREQ(e.what(), "Cannot create file \"c:\\missing\\v1.bmp\". No such file or directory.");
  }
  // A file that may grow no more than 100 bytes (a full disk): the file opens, the write
  // fails part-way.
  {
    // The limit ends with this block. A 64 x 64 picture needs 54 + 64 * 192 = 12342 bytes, so
    // creating the file succeeds and the error must come from the write, with its own exception
    // type.
    const ScopedFileSizeLimit full(100);
    try {
      SaveBitmapFile(Bitmap(64, 64), "c:\\full.bmp");
      ADD_FAILURE() << "saved";
    } catch (const EWriteError& e) {
      EXPECT_STREQ(e.what(), "Stream write error");
    }
  }
  // A device in place of the file is no file to write: refused before a byte is written.
  try {
    // The exception type tells the two failures apart: EFCreateError means it was refused on
    // opening, where a failed write would raise EWriteError.
    SaveBitmapFile(bm, "/dev/full");
    ADD_FAILURE() << "saved";
  } catch (const EFCreateError& e) {
    EXPECT_STREQ(e.what(), "Cannot create file \"/dev/full\". It is not a regular file.");
  }
}

}  // namespace
