#include <gtest/gtest.h>

#include <filesystem>

#include "platform/graphics/bmp_file.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "render/views.h"
#include "tests/support/temp_drive.h"

namespace {

// Views that differ everywhere except where nothing was drawn.
Tviews DistinctViews(int count, int32_t w, int32_t h) {
  Tviews views;
  for (int n = 1; n <= count; ++n) {
    Bitmap v(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) v.SetPixel(x, y, RGBColor(uint8_t(n * 20), uint8_t(x), uint8_t(y)));
    views.push_back(std::move(v));
  }
  return views;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

class ViewFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDir("c:\\vrex_kx");
    CreateDir("c:\\sphoto");
  }
  TempDrive drive;
};

TEST_F(ViewFiles, EveryViewGoesToBothFolders) {
  SaveBitmapFile(Bitmap(2, 2), "c:\\vrex_kx\\x10.bmp");  // left by an earlier render
  const std::string before = TempDrive::ReadAll(drive.Host("c:\\vrex_kx\\x10.bmp"));
  Tviews views = DistinctViews(9, 12, 5);
  ViewFileSettings settings;
  settings.frameWidth = 12;
  WriteViewFiles(views, settings);
  for (int n = 1; n <= 9; ++n) {
    const std::string name = "x" + std::to_string(n) + ".bmp";
    EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\vrex_kx\\" + name), views[n - 1])) << name;
    EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\sphoto\\" + name), views[n - 1])) << name;
  }
  EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\vrex_kx\\x10.bmp")), before);
  EXPECT_FALSE(FileExists("c:\\sphoto\\x10.bmp"));
}

TEST_F(ViewFiles, MemoIsTheSameOnEveryViewAndOnlyWhenAsked) {
  Tviews plain = DistinctViews(3, 1000, 120);
  Tviews stamped = plain;
  ViewFileSettings settings;
  settings.frameWidth = 1000;
  settings.memoText = "Memo";
  WriteViewFiles(plain, settings);
  EXPECT_TRUE(SamePixels(plain[1], DistinctViews(3, 1000, 120)[1]));

  settings.memoOn = true;
  WriteViewFiles(stamped, settings);
  // 50 points: a text cell 67 pixels high from (1, 1), white around dark letters.
  int dark = 0, white = 0;
  for (int32_t y = 1; y < 68; ++y)
    for (int32_t x = 1; x < 60; ++x) {
      const TColor c = stamped[0].Pixel(x, y);
      dark += c == clBlack;
      white += c == clWhite;
      for (int n = 1; n < 3; ++n) ASSERT_EQ(stamped[n].Pixel(x, y), c) << x << "," << y;
    }
  EXPECT_GT(dark, 50);
  EXPECT_GT(white, 50);
  EXPECT_EQ(stamped[0].Pixel(0, 0), plain[0].Pixel(0, 0));  // the cell starts at (1, 1)
  EXPECT_EQ(stamped[2].Pixel(999, 119), plain[2].Pixel(999, 119));
  EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\sphoto\\x2.bmp"), stamped[1]));
}

TEST_F(ViewFiles, FailedExchangeCopyKeepsWhatWasWritten) {
  std::filesystem::remove_all(drive.Host("c:\\sphoto"));
  Tviews views = DistinctViews(3, 8, 4);
  ViewFileSettings settings;
  settings.frameWidth = 8;
  try {
    WriteViewFiles(views, settings);
    FAIL() << "no error";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"c:\\sphoto\\x1.bmp\". ", 0), 0u) << e.what();
  }
  EXPECT_TRUE(FileExists("c:\\vrex_kx\\x1.bmp"));
  EXPECT_FALSE(FileExists("c:\\vrex_kx\\x2.bmp"));
}

}  // namespace
