#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "output/interlace.h"
#include "common/new_file.h"
#include "common/parallel.h"
#include "platform/graphics/bmp_file.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "render/views.h"
#include "testing/file_limits.h"
#include "testing/pictures.h"
#include "testing/same_pixels.h"
#include "testing/temp_drive.h"

namespace {

// View n is recognisable in every pixel: blue n, green and red the source column.
Bitmap ViewPicture(int n, int32_t w, int32_t h) {
  // The column is split over two channels because it can pass 255: column 1000 gives red 232 and
  // green 3. Rows are all alike, so a check may read any row.
  Bitmap v(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) v.SetPixel(x, y, RGBColor(uint8_t(x), uint8_t(x >> 8), uint8_t(n)));
  return v;
}
// Stretching by nearest pixel mixes no colours, so the blue survives it and still names the view.
int ViewOf(TColor c) { return BlueOf(c); }

class Interlace : public ::testing::Test {
 protected:
  // The folder must exist before a view is saved. Settings() leaves workFolder at its default, and
  // the tests rely on that being this same folder.
  void SetUp() override { CreateDir("c:\\vrex_kx"); }
  void WriteViews(int count, int32_t w, int32_t h) {
    for (int n = 1; n <= count; ++n) SaveBitmapFile(ViewPicture(n, w, h), DataViewFileName("vrex_kx", n));
  }
  // outW × outH at 100 PPI: (f - 5000) / 100 columns.
  InterlaceSettings Settings(int views, int32_t outW, int32_t outH) {
    InterlaceSettings s;
    s.viewCount = views;
    s.outputPpi = Fixed4::FromInt(100);
    // Raw values count ten-thousandths of an inch, and half an inch is taken off the frame. For
    // 3360 columns the raw width is 341000, or 34.1 inches; 33.6 remain, which at 100 PPI are 3360
    // pixels.
    s.frameWidthInch = Fixed4::FromRaw(5000 + 100 * int64_t(outW));
    s.frameHeightInch = Fixed4::FromRaw(5000 + 100 * int64_t(outH));
    return s;
  }
  // Part of the fixture, so it is in place before SetUp makes the folder, and each test starts
  // with a new one.
  TempDrive drive;
};

// The views already have the output's size, so stretching changes nothing and whole pixels can be
// compared. Column c belongs to view c % 7 + 1: 1000 % 7 is 6, hence view 7. The list handed in
// must come back empty.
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
  // The last column of the last full group, just before the partial one.
  EXPECT_EQ(ViewOf(out.Pixel(2064, 1)), 7);
}

// With strips of 2 and 3 views the pattern repeats every 6 columns: column 7 lies in strip 3,
// which is view 1 again. The 20 columns end inside a group, with view 1 in columns 18 and 19.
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
  // Source column 11 × 48 / 24 = 22. Row 0 will do for the source, as the rows are alike.
  EXPECT_EQ(v2.Pixel(5, 3), ViewPicture(2, 48, 5).Pixel((2 * 5 + 1) * 48 / 24, 0));
  // Output column 3 is view 1's, and 7 × 3 / 24 rounds down to source column 0. Column 5 below is
  // view 3's, which has the output's width and keeps its column.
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
      // Only the start is compared, because the system's own reason follows it.
      EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"c:\\vrex_kx\\x4.bmp\". ", 0), 0u)
          << e.what();
    }
    // The list is emptied even though the call failed.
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
  // A folder holding the name makes creating the file fail whatever rights the user has, which a
  // read-only file would not do for root.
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

// The interlacing step by step as it was first built: every view file stretched by the
// canvas and written, then each resampled file read back and its strips copied.
Bitmap InterlaceByTheFiles(const InterlaceSettings& s) {
  const OutputSize size = OutputPixelSize(s.frameWidthInch, s.frameHeightInch, s.outputPpi);
  // One bitmap serves all views; each stretch covers the whole of it, so nothing of the view
  // before remains.
  Bitmap r(size.width, size.height);
  for (int n = 1; n <= s.viewCount; ++n) {
    const Bitmap view = LoadBitmapFile(DataViewFileName(s.workFolder, n));
    Canvas(r).StretchDraw(Rect{0, 0, r.Width(), r.Height()}, view);
    SaveBitmapFile(r, ResampledViewFileName(s.workFolder, n));
  }
  Bitmap out(size.width, size.height);
  // A strip width of zero or less counts as 1.
  const int32_t strip = std::max(s.stripWidth, 1);
  for (int n = 1; n <= s.viewCount; ++n) {
    const Bitmap back = LoadBitmapFile(ResampledViewFileName(s.workFolder, n));
    // View n starts at (n - 1) strips and steps by a full group: with 4 views and strips of 3,
    // view 2 takes columns 3, 15, 27 and so on. The last strip may reach past the right edge, as
    // 60 to 63 does in 61 columns, and relies on CopyRect to clip it. The 64-bit counter keeps the
    // last step from overflowing.
    for (int64_t x = int64_t(n - 1) * strip; x < out.Width(); x += int64_t(s.viewCount) * strip)
      Canvas(out).CopyRect(Rect{int32_t(x), 0, int32_t(x + strip), out.Height()}, back,
                           Rect{int32_t(x), 0, int32_t(x + strip), out.Height()});
  }
  return out;
}

// The output and every resampled file are byte for byte those of the step-by-step
// interlacing, for views smaller, larger and of the size of the output, views of other
// sizes than each other, a 1-bit view file, wider strips, and any thread count.
TEST_F(Interlace, SameOutputAndFilesAsStepByStepForEveryThreadCount) {
  std::mt19937 random(5);
  const struct {
    int views;
    int32_t viewW, viewH, outW, outH, strip;
  } cases[] = {
      {7, 30, 60, 420, 840, 1},    // the output window tests' views
      {7, 3360, 3, 3360, 3, 1},    // of the output's size
      {3, 10, 2, 12, 2, 1},        {5, 50, 41, 2070, 33, 1}, {3, 97, 55, 40, 20, 2},
      {4, 13, 7, 61, 29, 3},       {15, 120, 80, 301, 77, 1}, {3, 5, 5, 2, 1, 7},
  };
  for (const auto& c : cases) {
    for (int n = 1; n <= c.views; ++n) {
      // Every third view a little off the others' size.
      const int32_t w = c.viewW + (n % 3 == 0 ? 1 : 0);
      SaveBitmapFile(NoisePicture(w, c.viewH, random), DataViewFileName("vrex_kx", n));
    }
    if (c.views == 4) {
      Bitmap oneBit(17, 9, PixelFormat::Bits1);
      for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 17; ++x) oneBit.SetPixel(x, y, (x * y + x) % 3 ? clBlack : clWhite);
      SaveBitmapFile(oneBit, DataViewFileName("vrex_kx", 2));
    }
    InterlaceSettings s = Settings(c.views, c.outW, c.outH);
    s.stripWidth = c.strip;
    const Bitmap want = InterlaceByTheFiles(s);
    std::vector<std::string> wantFiles;
    for (int n = 1; n <= c.views; ++n)
      wantFiles.push_back(TempDrive::ReadAll(drive.Host(ResampledViewFileName("vrex_kx", n))));
    for (int threads : {1, 2, 7, 61}) {
      ScopedParallelThreads scope(threads);
      for (int n = 1; n <= c.views; ++n) DeleteFile(ResampledViewFileName("vrex_kx", n));
      Tviews views(2, Bitmap(3, 3));
      const Bitmap got = InterlaceViews(views, s);
      const std::string what = std::to_string(c.views) + " views " + std::to_string(c.outW) +
                               " x " + std::to_string(c.outH) + ", " + std::to_string(threads) +
                               " threads";
      EXPECT_TRUE(SamePixels(got, want)) << what;
      for (int n = 1; n <= c.views; ++n)
        EXPECT_EQ(TempDrive::ReadAll(drive.Host(ResampledViewFileName("vrex_kx", n))),
                  wantFiles[size_t(n - 1)])
            << "v" << n << ", " << what;
    }
    for (int n = 1; n <= c.views; ++n) DeleteFile(DataViewFileName("vrex_kx", n));
  }
}

// The resampled files are written in the order of the views: a view file or a resampled
// file that fails leaves the resampled files before it written and none after it.
TEST_F(Interlace, AFailureLeavesTheResampledFilesBeforeIt) {
  for (int threads : {1, 2, 7, 61}) {
    ScopedParallelThreads scope(threads);
    for (bool missingView : {true, false}) {
      for (int n = 1; n <= 5; ++n) DeleteFile(ResampledViewFileName("vrex_kx", n));
      std::filesystem::remove_all(drive.Host("c:\\vrex_kx\\v3.bmp"));
      WriteViews(5, 10, 2);
      if (missingView)
        DeleteFile(DataViewFileName("vrex_kx", 3));
      else
        std::filesystem::create_directory(drive.Host("c:\\vrex_kx\\v3.bmp"));
      Tviews none;
      try {
        InterlaceViews(none, Settings(5, 12, 2));
        ADD_FAILURE() << "no error";
      } catch (const EStreamError& e) {
        const std::string expected = missingView
                                         ? "Cannot open file \"c:\\vrex_kx\\x3.bmp\". No such file or directory."
                                         : "Cannot create file \"c:\\vrex_kx\\v3.bmp\". Is a directory.";
        EXPECT_EQ(std::string(e.what()), expected) << threads << " threads";
      }
      EXPECT_TRUE(FileExists(ResampledViewFileName("vrex_kx", 1)));
      EXPECT_TRUE(FileExists(ResampledViewFileName("vrex_kx", 2)));
      EXPECT_FALSE(FileExists(ResampledViewFileName("vrex_kx", 4))) << threads << " threads";
      EXPECT_FALSE(FileExists(ResampledViewFileName("vrex_kx", 5))) << threads << " threads";
    }
  }
}

size_t OpenDescriptors() {
  return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                              std::filesystem::directory_iterator()));
}

// The older resampled files that new ones replace are let go of once the names are taken,
// whether the interlacing ends well or at a failure in the middle.
TEST_F(Interlace, NoDescriptorOfAReplacedResampledFileStaysOpen) {
  WriteViews(5, 10, 2);
  Tviews none;
  InterlaceViews(none, Settings(5, 12, 2));
  const size_t open = OpenDescriptors();
  InterlaceViews(none, Settings(5, 15, 2));
  EXPECT_EQ(OpenDescriptors(), open);
  EXPECT_EQ(LoadBitmapFile(ResampledViewFileName("vrex_kx", 5)).Width(), 15);
  DeleteFile(ResampledViewFileName("vrex_kx", 3));
  std::filesystem::create_directory(drive.Host("c:\\vrex_kx\\v3.bmp"));
  EXPECT_THROW(InterlaceViews(none, Settings(5, 12, 2)), EStreamError);
  EXPECT_EQ(OpenDescriptors(), open);
  EXPECT_EQ(LoadBitmapFile(ResampledViewFileName("vrex_kx", 2)).Width(), 12);
  EXPECT_EQ(LoadBitmapFile(ResampledViewFileName("vrex_kx", 5)).Width(), 15);
}

// Resampled files that fail part-way (the disk full) leave the older ones as they were and
// nothing of their own under any name, and give no picture.
TEST_F(Interlace, AFullDiskLeavesTheOlderResampledFilesAndNothingElse) {
  WriteViews(5, 10, 2);
  Tviews none;
  InterlaceViews(none, Settings(5, 12, 2));
  std::vector<std::string> older;
  for (int n = 1; n <= 5; ++n) older.push_back(TempDrive::ReadAll(drive.Host(ResampledViewFileName("vrex_kx", n))));
  const std::vector<std::string> names = NamesIn(drive.Host("c:\\vrex_kx"));
  for (int threads : {1, 2, 7, 61}) {
    ScopedParallelThreads scope(threads);
    ScopedFileSizeLimit limit(32 * 1024);  // the view files fit; resampled views of 60 KB do not
    try {
      InterlaceViews(none, Settings(5, 200, 100));
      ADD_FAILURE() << "no error, " << threads << " threads";
    } catch (const EWriteError& e) {
      EXPECT_STREQ(e.what(), "Stream write error");
    }
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(TempDrive::ReadAll(drive.Host(ResampledViewFileName("vrex_kx", n))), older[size_t(n - 1)])
          << "v" << n << ", " << threads << " threads";
    EXPECT_EQ(NamesIn(drive.Host("c:\\vrex_kx")), names) << threads << " threads";
  }
}

// Resampled files that the drive has no room for are refused before anything changes: the
// views stay, and no resampled file is written.
TEST_F(Interlace, NoRoomOnTheDriveIsRefusedBeforeTheFirstByte) {
  WriteViews(3, 10, 2);
  const std::vector<std::string> names = NamesIn(drive.Host("c:\\vrex_kx"));
  Tviews views(3, Bitmap(2, 2));
  {
    ScopedFreeBytesForTest room(3 * Bmp24FileBytes(1200, 800));
    try {
      InterlaceViews(views, Settings(3, 1200, 800));
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_STREQ(e.what(), "Disk full");
    }
  }
  EXPECT_EQ(views.size(), 3u);
  EXPECT_EQ(NamesIn(drive.Host("c:\\vrex_kx")), names);
  ScopedFreeBytesForTest room(uint64_t(1) << 40);
  EXPECT_EQ(InterlaceViews(views, Settings(3, 1200, 800)).Width(), 1200);
}

}  // namespace
