#include <gtest/gtest.h>

#include <filesystem>

#include "output/interlace.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "render/views.h"
#include "tests/support/temp_drive.h"

namespace {

// View n is recognisable in every pixel: blue n, green and red the source column.
Bitmap ViewPicture(int n, int32_t w, int32_t h) {
  Bitmap v(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) v.SetPixel(x, y, RGBColor(uint8_t(x), uint8_t(x >> 8), uint8_t(n)));
  return v;
}
int ViewOf(TColor c) { return BlueOf(c); }

class Interlace : public ::testing::Test {
 protected:
  void SetUp() override { CreateDir("c:\\vrex_kx"); }
  void WriteViews(int count, int32_t w, int32_t h) {
    for (int n = 1; n <= count; ++n) SaveBitmapFile(ViewPicture(n, w, h), DataViewFileName("vrex_kx", n));
  }
  // outW × outH at 100 PPI: (f - 5000) / 100 columns.
  InterlaceSettings Settings(int views, int32_t outW, int32_t outH) {
    InterlaceSettings s;
    s.viewCount = views;
    s.outputPpi = Fixed4::FromInt(100);
    s.frameWidthInch = Fixed4::FromRaw(5000 + 100 * int64_t(outW));
    s.frameHeightInch = Fixed4::FromRaw(5000 + 100 * int64_t(outH));
    return s;
  }
  TempDrive drive;
};

TEST_F(Interlace, ColumnsComeFromViewsInTurn) {
  WriteViews(7, 3360, 3);
  Tviews views(7, Bitmap(2, 2));
  const Bitmap out = InterlaceViews(views, Settings(7, 3360, 3));
  EXPECT_TRUE(views.empty());
  ASSERT_EQ(out.Width(), 3360);
  ASSERT_EQ(out.Height(), 3);
  struct Case { int32_t column; int view; };
  for (const Case& k : {Case{0, 1}, Case{6, 7}, Case{7, 1}, Case{3359, 7}, Case{1000, 7}}) {
    EXPECT_EQ(ViewOf(out.Pixel(k.column, 2)), k.view) << k.column;
    EXPECT_EQ(out.Pixel(k.column, 2), ViewPicture(k.view, 3360, 3).Pixel(k.column, 2));
  }
}

TEST_F(Interlace, PartialLastGroup) {
  // 2070 columns with 7 views: 295 full groups, then views 1 to 5.
  WriteViews(7, 50, 2);
  Tviews none;
  const Bitmap out = InterlaceViews(none, Settings(7, 2070, 2));
  ASSERT_EQ(out.Width(), 2070);
  for (int32_t c = 2065; c < 2070; ++c) EXPECT_EQ(ViewOf(out.Pixel(c, 0)), c - 2065 + 1) << c;
  EXPECT_EQ(ViewOf(out.Pixel(2064, 1)), 7);
}

TEST_F(Interlace, WiderStripsKeepTheirColumnsTogether) {
  WriteViews(3, 30, 2);
  InterlaceSettings s = Settings(3, 20, 2);
  s.stripWidth = 2;
  Tviews none;
  const Bitmap out = InterlaceViews(none, s);
  for (int32_t c = 0; c < 20; ++c) EXPECT_EQ(ViewOf(out.Pixel(c, 1)), (c / 2) % 3 + 1) << c;
}

TEST_F(Interlace, EveryViewIsStretchedToTheOutputSize) {
  // Views of their own sizes, nearest pixel: output column i of 12 takes source column
  // floor((2i + 1) × m / 24) of m.
  SaveBitmapFile(ViewPicture(1, 3, 1), DataViewFileName("vrex_kx", 1));
  SaveBitmapFile(ViewPicture(2, 48, 5), DataViewFileName("vrex_kx", 2));
  SaveBitmapFile(ViewPicture(3, 12, 2), DataViewFileName("vrex_kx", 3));
  Tviews none;
  const Bitmap out = InterlaceViews(none, Settings(3, 12, 4));
  for (int n = 1; n <= 3; ++n) {
    const Bitmap resampled = LoadBitmapFile(ResampledViewFileName("vrex_kx", n));
    EXPECT_EQ(resampled.Width(), 12);
    EXPECT_EQ(resampled.Height(), 4);
  }
  const Bitmap v2 = LoadBitmapFile(ResampledViewFileName("vrex_kx", 2));
  EXPECT_EQ(v2.Pixel(5, 3), ViewPicture(2, 48, 5).Pixel((2 * 5 + 1) * 48 / 24, 0));
  EXPECT_EQ(out.Pixel(3, 0), ViewPicture(1, 3, 1).Pixel((2 * 3 + 1) * 3 / 24, 0));
  EXPECT_EQ(out.Pixel(5, 0), ViewPicture(3, 12, 2).Pixel(5, 0));
}

TEST_F(Interlace, MissingOrInvalidViewFileGivesNoPicture) {
  WriteViews(3, 10, 2);
  {
    Tviews views(3, Bitmap(2, 2));
    try {
      InterlaceViews(views, Settings(4, 12, 2));  // views raised to 4 since the render
      FAIL() << "no error";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"c:\\vrex_kx\\x4.bmp\". ", 0), 0u)
          << e.what();
    }
    EXPECT_TRUE(views.empty());
  }
  TempDrive::WriteAll(drive.Host("c:\\vrex_kx\\x2.bmp"), "not a picture");
  Tviews none;
  try {
    InterlaceViews(none, Settings(3, 12, 2));
    FAIL() << "no error";
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Bitmap image is not valid");
  }
}

TEST_F(Interlace, ResampledViewThatCannotBeWritten) {
  WriteViews(3, 10, 2);
  std::filesystem::create_directory(drive.Host("c:\\vrex_kx\\v2.bmp"));
  Tviews none;
  try {
    InterlaceViews(none, Settings(3, 12, 2));
    FAIL() << "no error";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"c:\\vrex_kx\\v2.bmp\". ", 0), 0u)
        << e.what();
  }
}

}  // namespace
