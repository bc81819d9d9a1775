/*
 * Saves and loads a path file together with its companion bitmap and checks what is on disk after
 * success and after failure. SavePathFile derives the picture's name from the text file's name;
 * LoadPathFile takes the same text name and returns both halves in one value. Picture, CatSetup
 * and Layers build equal values on each call, so a loaded pair is compared with a fresh one. The
 * second fixture saves a pair beforehand and keeps its bytes, against which the failed saves are
 * measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "layers/path_file.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "testing/file_limits.h"
#include "testing/marker_depths.h"
#include "testing/same_pixels.h"
#include "testing/temp_drive.h"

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

// Layer 4 has a path although CatSetup counts only 3 layers in use, so a save that stopped at that
// count would lose it.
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
    // The 45 bytes run up to 2 * 40 + 14 * 7 = 178 without wrapping and all differ, so a swapped
    // row or shifted column shows.
    for (int32_t i = 0; i < b.Width() * 3; ++i) row[i] = uint8_t(y * 40 + i * 7);
  }
  return b;
}

class PathFilePictureTest : public ::testing::Test {
 protected:
  // The setup texts are parsed with the separator set here, and the folder has to exist because
  // SavePathFile makes none.
  void SetUp() override {
    SetDecimalSeparator('.');
    std::filesystem::create_directories(drive.Host("c:\\work"));
  }
  std::string Host(const char* name) { return drive.Host(name); }
  TempDrive drive;
};

TEST_F(PathFilePictureTest, SaveAndLoadRestoreThePairExactly) {
  SavePathFile("c:\\work\\cat.vrex", Picture(), CatSetup(), kDesignMarkerDepths, Layers());
  const std::string bmp = TempDrive::ReadAll(Host("c:\\work\\cat_vrex.bmp"));
  // The two BMP headers take 14 + 40 = 54 bytes. A shorter file has to end the test here, because
  // substr throws when it starts past the end.
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(38, 8), std::string(8, '\0'));  // no resolution in the companion

  const PathFileContents c = LoadPathFile("c:\\work\\cat.vrex");
  EXPECT_TRUE(SamePixels(c.Picture, Picture()));
  EXPECT_EQ(c.LayerPaths, Layers());
  EXPECT_EQ(c.MarkerDepth, kDesignMarkerDepths);
  EXPECT_EQ(c.Setup.LpiText, "41.047");
  EXPECT_EQ(c.Setup.DepthText, "2.35");
  EXPECT_EQ(c.Setup.PresetSlot, 3);
}

TEST_F(PathFilePictureTest, CompanionNameFollowsTheExtensionRule) {
  // The dot in the folder's name matters: a search for the extension that ran past the "/" would
  // turn "a.b/dog" into "a_vrex.bmp".
  const std::string folder = Host("c:\\work") + "/a.b";
  std::filesystem::create_directories(folder);
  const std::string cases[][2] = {
      {"c:\\work\\cat", "c:\\work\\cat_vrex.bmp"},        // no extension
      {"c:\\work\\cat.txt", "c:\\work\\cat_vrex.bmp"},    // any extension
      {folder + "/dog", folder + "/dog_vrex.bmp"},         // "/" ends the search too
  };
  for (const auto& [text, picture] : cases) {
    SavePathFile(text, Picture(), CatSetup(), kDesignMarkerDepths, Layers());
    EXPECT_TRUE(std::filesystem::exists(drive.Host(picture))) << picture;
    EXPECT_TRUE(SamePixels(LoadPathFile(text).Picture, Picture())) << text;
  }
}

TEST_F(PathFilePictureTest, AOneBitCompanionComesBackAs24Bit) {
  SavePathFile("c:\\work\\cat.vrex", Picture(), CatSetup(), kDesignMarkerDepths, Layers());
  Bitmap mono(9, 2, PixelFormat::Bits1);
  // Only the picture is exchanged. The text file records no picture size, so 9 x 2 pixels load
  // where 5 x 3 were saved.
  SaveBitmapFile(mono, "c:\\work\\cat_vrex.bmp");
  const PathFileContents c = LoadPathFile("c:\\work\\cat.vrex");
  EXPECT_EQ(c.Picture.Format(), PixelFormat::Bits24);
  EXPECT_EQ(c.Picture.Width(), 9);
}

// The exception tells which half failed. "none.vrex" has neither file and reports the picture, so
// the picture is opened before the text; "lone.vrex" has its picture and gets as far as the
// missing text.
TEST_F(PathFilePictureTest, LoadFailuresNameWhatWentWrong) {
  SavePathFile("c:\\work\\cat.vrex", Picture(), CatSetup(), kDesignMarkerDepths, Layers());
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
  // The picture cannot be created: nothing is written, and the message names the picture.
  try {
    // SetUp makes only the work folder, so the picture, which is created first, has nowhere to go.
    SavePathFile("c:\\missing\\cat.vrex", Picture(), CatSetup(), kDesignMarkerDepths, Layers());
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message().rfind("Cannot create file \"c:\\missing\\cat_vrex.bmp\". ", 0), 0u)
        << e.Message();
  }
  EXPECT_FALSE(std::filesystem::exists(Host("c:\\missing")));

  // A box without a number: no file of the pair is made.
  PathFileSetup bad = CatSetup();
  bad.WidthText = "six";
  EXPECT_THROW(SavePathFile("c:\\work\\cat.vrex", Picture(), bad, kDesignMarkerDepths, Layers()), EConvertError);
  EXPECT_FALSE(std::filesystem::exists(Host("c:\\work\\cat_vrex.bmp")));
  EXPECT_FALSE(std::filesystem::exists(Host("c:\\work\\cat.vrex")));
  // This also rules out a leftover under some other name, which the two checks above would miss.
  EXPECT_TRUE(std::filesystem::is_empty(Host("c:\\work")));
}

// A save that fails leaves the pair saved before as it was, byte for byte, and no file of
// its own behind.
class PathFileResaveTest : public PathFilePictureTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because the save below needs its folder and separator.
    PathFilePictureTest::SetUp();
    SavePathFile("c:\\work\\cat.vrex", Picture(), CatSetup(), kDesignMarkerDepths, Layers());
    oldText = TempDrive::ReadAll(Host("c:\\work\\cat.vrex"));
    oldPicture = TempDrive::ReadAll(Host("c:\\work\\cat_vrex.bmp"));
  }
  // Sorted because directory_iterator gives no fixed order, and the tests compare the whole list.
  std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host("c:\\work")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The case table in the last test keeps a pointer to this picture, so it must outlive the
  // expression that names it.
  static const Bitmap& OtherPictureRef() {
    static const Bitmap picture = OtherPicture();
    return picture;
  }
  static Bitmap OtherPicture() {
    Bitmap b(7, 4);
    // 21 is 7 * 3, the pixel bytes of one row; the padding up to 24 is left alone.
    for (int32_t y = 0; y < b.Height(); ++y) std::memset(b.ScanLine(y), 0x5a + y, 21);
    return b;
  }
  std::string oldText, oldPicture;
};

TEST_F(PathFileResaveTest, AFailedSaveKeepsTheEarlierPairWhole) {
  PathFileSetup bad = CatSetup();
  bad.DepthText = "";
  EXPECT_THROW(SavePathFile("c:\\work\\cat.vrex", OtherPicture(), bad, kDesignMarkerDepths, Layers()),
               EConvertError);
  EXPECT_EQ(TempDrive::ReadAll(Host("c:\\work\\cat.vrex")), oldText);
  EXPECT_EQ(TempDrive::ReadAll(Host("c:\\work\\cat_vrex.bmp")), oldPicture);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"cat.vrex", "cat_vrex.bmp"}));
}

TEST_F(PathFileResaveTest, ATextNameThatCannotBeTakenPutsTheOldPictureBack) {
  // "dog.vrex" is a folder with a file in it: the text file cannot take its name, after
  // the picture has already taken its own.
  std::filesystem::copy_file(Host("c:\\work\\cat_vrex.bmp"), Host("c:\\work\\dog_vrex.bmp"));
  std::filesystem::create_directories(Host("c:\\work\\dog.vrex"));
  TempDrive::WriteAll(Host("c:\\work\\dog.vrex") + "/keep", "x");
  EXPECT_THROW(SavePathFile("c:\\work\\dog.vrex", OtherPicture(), CatSetup(), kDesignMarkerDepths, Layers()),
               EInOutError);
  // The earlier picture under this name was a copy of the cat picture, so oldPicture holds its
  // bytes too.
  EXPECT_EQ(TempDrive::ReadAll(Host("c:\\work\\dog_vrex.bmp")), oldPicture);
  EXPECT_EQ(FolderNames(),
            (std::vector<std::string>{"cat.vrex", "cat_vrex.bmp", "dog.vrex", "dog_vrex.bmp"}));

  // With no earlier picture, the new one does not stay alone either.
  std::filesystem::remove(Host("c:\\work\\dog_vrex.bmp"));
  EXPECT_THROW(SavePathFile("c:\\work\\dog.vrex", OtherPicture(), CatSetup(), kDesignMarkerDepths, Layers()),
               EInOutError);
  EXPECT_FALSE(std::filesystem::exists(Host("c:\\work\\dog_vrex.bmp")));
}

TEST_F(PathFileResaveTest, ASaveOverTheEarlierPairReplacesBothAndLeavesNothingElse) {
  PathFileSetup other = CatSetup();
  // Nine views mark the new text as the other size marks the new picture, so replacing only one
  // half would be noticed.
  other.ViewCount = 9;
  SavePathFile("c:\\work\\cat.vrex", OtherPicture(), other, kDesignMarkerDepths, Layers());
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"cat.vrex", "cat_vrex.bmp"}));
  const PathFileContents c = LoadPathFile("c:\\work\\cat.vrex");
  EXPECT_TRUE(SamePixels(c.Picture, OtherPicture()));
  EXPECT_EQ(c.Setup.ViewCount, 9);
}

// A disk that fills during the picture or the text, or a save killed in the middle, leaves
// the pair saved before whole and nothing of its own beside it.
TEST_F(PathFileResaveTest, AFullDiskOrAKilledSaveLeavesThePairAndNothingElse) {
  Bitmap large(400, 300);
  for (int32_t y = 0; y < large.Height(); ++y) std::memset(large.ScanLine(y), 0x33, 1200);
  const Tnlayer few = Layers();
  Tnlayer many = Layers();
  // Each record takes 23 bytes, so 6000 make 138000. The reference to many[0][0] stays valid
  // because the pushes grow the vector of another layer.
  for (int i = 0; i < 6000; ++i) many[3].push_back(many[0][0]);  // a text of 140 KB
  // The first picture has 400 * 3 * 300 = 360000 bytes and overruns the limit of 65536 itself. The
  // second takes 54 + 4 * 24 = 150, so there the text overruns.
  const struct {
    const Bitmap* picture;
    const Tnlayer* layers;
  } cases[] = {{&large, &few}, {&OtherPictureRef(), &many}};
  for (const auto& c : cases) {
    {
      ScopedFileSizeLimit limit(64 * 1024);
      EXPECT_ANY_THROW(SavePathFile("c:\\work\\cat.vrex", *c.picture, CatSetup(), kDesignMarkerDepths, *c.layers));
    }
    EXPECT_EQ(TempDrive::ReadAll(Host("c:\\work\\cat.vrex")), oldText);
    EXPECT_EQ(TempDrive::ReadAll(Host("c:\\work\\cat_vrex.bmp")), oldPicture);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"cat.vrex", "cat_vrex.bmp"}));
    // The same input goes again into a save that is cut off; the old pair must survive this too,
    // so the next case starts from the same state.
    EXPECT_TRUE(KilledInTheMiddle(64 * 1024, [&] {
      SavePathFile("c:\\work\\cat.vrex", *c.picture, CatSetup(), kDesignMarkerDepths, *c.layers);
    }));
    EXPECT_EQ(TempDrive::ReadAll(Host("c:\\work\\cat.vrex")), oldText);
    EXPECT_EQ(TempDrive::ReadAll(Host("c:\\work\\cat_vrex.bmp")), oldPicture);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"cat.vrex", "cat_vrex.bmp"}));
  }
}

}  // namespace
