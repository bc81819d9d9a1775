#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "layers/path_file.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "tests/support/temp_drive.h"

namespace {

PathFileSetup CatSetup() {
  PathFileSetup s;
  s.WidthText = "6";
  s.HeightText = "8.5";
  s.LpiText = "41.047";
  s.ViewCount = 7;
  s.Adjustment = 2;
  s.PresetSlot = 3;
  s.LayersInUse = 3;
  s.DepthText = "2.35";
  s.FocusLayer = 6;
  return s;
}

MarkerDepths Depths() {
  return {10, 23, 36, 48, 61, 73, 86, 99, 111, 124, 137, 149, 162, 174, 187, 200, 212, 225, 237, 250};
}

Tnlayer Layers() {
  Tnlayer layers(kPathLayerCount);
  layers[0].push_back({{-3, -4}, {20, 0}, {9, 17}});
  layers[4].push_back({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  return layers;
}

// A 24-bit picture of odd width, so that its rows carry padding.
Bitmap Picture() {
  Bitmap b(5, 3);
  for (int32_t y = 0; y < b.Height(); ++y) {
    uint8_t* row = b.ScanLine(y);
    for (int32_t i = 0; i < b.Width() * 3; ++i) row[i] = uint8_t(y * 40 + i * 7);
  }
  return b;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Format() != b.Format()) return false;
  for (int32_t y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), size_t(a.Width()) * 3) != 0) return false;
  return true;
}

class PathFilePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator('.');
    std::filesystem::create_directories(drive.Host("c:\\work"));
  }
  std::string Host(const char* name) { return drive.Host(name); }
  TempDrive drive;
};

TEST_F(PathFilePictureTest, SaveAndLoadRestoreThePairExactly) {
  SavePathFile("c:\\work\\cat.vrex", Picture(), CatSetup(), Depths(), Layers());
  const std::string bmp = TempDrive::ReadAll(Host("c:\\work\\cat_vrex.bmp"));
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(38, 8), std::string(8, '\0'));  // no resolution in the companion

  const PathFileContents c = LoadPathFile("c:\\work\\cat.vrex");
  EXPECT_TRUE(SamePixels(c.Picture, Picture()));
  EXPECT_EQ(c.LayerPaths, Layers());
  EXPECT_EQ(c.MarkerDepth, Depths());
  EXPECT_EQ(c.Setup.LpiText, "41.047");
  EXPECT_EQ(c.Setup.DepthText, "2.35");
  EXPECT_EQ(c.Setup.PresetSlot, 3);
}

TEST_F(PathFilePictureTest, CompanionNameFollowsTheExtensionRule) {
  const std::string folder = Host("c:\\work") + "/a.b";
  std::filesystem::create_directories(folder);
  const std::string cases[][2] = {
      {"c:\\work\\cat", "c:\\work\\cat_vrex.bmp"},        // no extension
      {"c:\\work\\cat.txt", "c:\\work\\cat_vrex.bmp"},    // any extension
      {folder + "/dog", folder + "/dog_vrex.bmp"},         // "/" ends the search too
  };
  for (const auto& [text, picture] : cases) {
    SavePathFile(text, Picture(), CatSetup(), Depths(), Layers());
    EXPECT_TRUE(std::filesystem::exists(drive.Host(picture))) << picture;
    EXPECT_TRUE(SamePixels(LoadPathFile(text).Picture, Picture())) << text;
  }
}

TEST_F(PathFilePictureTest, AOneBitCompanionComesBackAs24Bit) {
  SavePathFile("c:\\work\\cat.vrex", Picture(), CatSetup(), Depths(), Layers());
  Bitmap mono(9, 2, PixelFormat::Bits1);
  SaveBitmapFile(mono, "c:\\work\\cat_vrex.bmp");
  const PathFileContents c = LoadPathFile("c:\\work\\cat.vrex");
  EXPECT_EQ(c.Picture.Format(), PixelFormat::Bits24);
  EXPECT_EQ(c.Picture.Width(), 9);
}

TEST_F(PathFilePictureTest, LoadFailuresNameWhatWentWrong) {
  SavePathFile("c:\\work\\cat.vrex", Picture(), CatSetup(), Depths(), Layers());
  try {
    LoadPathFile("c:\\work\\none.vrex");
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message().rfind("Cannot open file \"", 0), 0u) << e.Message();
  }

  TempDrive::WriteAll(Host("c:\\work\\cat_vrex.bmp"), "this is no bitmap at all, just text\r\n");
  try {
    LoadPathFile("c:\\work\\cat.vrex");
    FAIL();
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), "Bitmap image is not valid");
  }

  SaveBitmapFile(Picture(), "c:\\work\\lone_vrex.bmp");
  try {
    LoadPathFile("c:\\work\\lone.vrex");
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "File not found");
  }
}

TEST_F(PathFilePictureTest, SaveFailuresStopWhereTheyHappen) {
  // The picture cannot be created: nothing is written.
  EXPECT_THROW(SavePathFile("c:\\missing\\cat.vrex", Picture(), CatSetup(), Depths(), Layers()),
               EFCreateError);
  EXPECT_FALSE(std::filesystem::exists(Host("c:\\missing\\cat.vrex")));

  // A box without a number: the picture stays, no text file is made.
  PathFileSetup bad = CatSetup();
  bad.WidthText = "six";
  EXPECT_THROW(SavePathFile("c:\\work\\cat.vrex", Picture(), bad, Depths(), Layers()), EConvertError);
  EXPECT_TRUE(std::filesystem::exists(Host("c:\\work\\cat_vrex.bmp")));
  EXPECT_FALSE(std::filesystem::exists(Host("c:\\work\\cat.vrex")));
}

}  // namespace
