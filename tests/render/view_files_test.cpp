#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/new_file.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/errors.h"
#include "common/parallel.h"
#include "platform/rtl/file_system.h"
#include "render/views.h"
#include "testing/file_limits.h"
#include "testing/same_pixels.h"
#include "testing/temp_drive.h"

namespace {

// Views that differ everywhere except where nothing was drawn.
Tviews DistinctViews(int count, int32_t w, int32_t h) {
  Tviews views;
  // Red carries the view number, green and blue the position, each cut to eight bits: view 3 at
  // (5, 2) is (60, 5, 2). Red wraps from view 13 on (260 becomes 4), and green repeats every 256
  // columns in the 1000 pixel views.
  for (int n = 1; n <= count; ++n) {
    Bitmap v(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) v.SetPixel(x, y, RGBColor(uint8_t(n * 20), uint8_t(x), uint8_t(y)));
    views.push_back(std::move(v));
  }
  return views;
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
  Tviews views = DistinctViews(9, 13, 5);  // rows of 39 bytes, padded
  ViewFileSettings settings;
  settings.frameWidth = 13;
  WriteViewFiles(views, settings);
  for (int n = 1; n <= 9; ++n) {
    const std::string name = "x" + std::to_string(n) + ".bmp";
    EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\vrex_kx\\" + name), views[n - 1])) << name;
    EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\sphoto\\" + name), views[n - 1])) << name;
  }
  EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\vrex_kx\\x10.bmp")), before);
  EXPECT_FALSE(FileExists("c:\\sphoto\\x10.bmp"));
  // Byte for byte the files the platform's writer makes.
  SaveBitmapFile(views[4], "c:\\vrex_kx\\plain.bmp");
  EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\sphoto\\x5.bmp")),
            TempDrive::ReadAll(drive.Host("c:\\vrex_kx\\plain.bmp")));
}

TEST_F(ViewFiles, MemoIsTheSameOnEveryViewAndOnlyWhenAsked) {
  Tviews plain = DistinctViews(3, 1000, 120);
  // Copied before the first call, because the memo is drawn into the views passed in and not just
  // into the files.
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
      // Unstamped pixels of view 1 have red 20, so they count as neither black nor white.
      dark += c == clBlack;
      white += c == clWhite;
      // Red would be 20, 40 and 60 where the memo did not cover the views, so equal colours show
      // that the cell hides the picture in each of them.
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
    // rfind with position 0 tests for a prefix; the system's reason after it is left open here.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"c:\\sphoto\\x1.bmp\". ", 0), 0u) << e.what();
  }
  // The first copy of view 1 was finished before the second failed, and it is not taken back.
  EXPECT_TRUE(FileExists("c:\\vrex_kx\\x1.bmp"));
  EXPECT_FALSE(FileExists("c:\\vrex_kx\\x2.bmp"));
}

// Files written side by side still appear as if written one after another: a name that
// cannot take its file in the middle of the views raises, the files before it are written,
// and none after it appears or changes; nothing written beside the names is left behind.
TEST_F(ViewFiles, AFileThatCannotBeCreatedInTheMiddleEndsTheWritingThere) {
  const struct {
    const char* blocked;  // made a folder, which no file can be written over
    int writtenData, writtenExchange;
  } cases[] = {
      {"c:\\vrex_kx\\x3.bmp", 2, 2},
      {"c:\\sphoto\\x3.bmp", 3, 2},
      {"c:\\vrex_kx\\x1.bmp", 0, 0},
      {"c:\\sphoto\\x5.bmp", 5, 4},
  };
  for (int threads : {1, 2, 7, 61}) {
    for (const auto& c : cases) {
      const std::string what = std::string(c.blocked) + ", " + std::to_string(threads) + " threads";
      std::filesystem::remove_all(drive.Host("c:\\vrex_kx"));
      std::filesystem::remove_all(drive.Host("c:\\sphoto"));
      CreateDir("c:\\vrex_kx");
      CreateDir("c:\\sphoto");
      CreateDir(c.blocked);
      // An older file after the failing one keeps what it held.
      SaveBitmapFile(Bitmap(2, 2), "c:\\sphoto\\x4.bmp");
      const std::string older = TempDrive::ReadAll(drive.Host("c:\\sphoto\\x4.bmp"));
      ScopedParallelThreads scope(threads);
      Tviews views = DistinctViews(5, 7, 3);
      ViewFileSettings settings;
      settings.frameWidth = 7;
      try {
        WriteViewFiles(views, settings);
        ADD_FAILURE() << "no error: " << what;
      } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + std::string(c.blocked) + "\". Is a directory.")
            << what;
      }
      for (int n = 1; n <= 5; ++n) {
        const std::string name = "x" + std::to_string(n) + ".bmp";
        const std::string data = "c:\\vrex_kx\\" + name, exchange = "c:\\sphoto\\" + name;
        if (n <= c.writtenData) {
          EXPECT_TRUE(SamePixels(LoadBitmapFile(data), views[n - 1])) << name << ", " << what;
        } else if (data != c.blocked) {
          EXPECT_FALSE(FileExists(data)) << name << ", " << what;
        }
        if (n <= c.writtenExchange) {
          EXPECT_TRUE(SamePixels(LoadBitmapFile(exchange), views[n - 1])) << name << ", " << what;
        } else if (n == 4) {
          EXPECT_EQ(TempDrive::ReadAll(drive.Host(exchange)), older) << what;
        } else if (exchange != c.blocked) {
          EXPECT_FALSE(FileExists(exchange)) << name << ", " << what;
        }
      }
      for (const char* folder : {"c:\\vrex_kx", "c:\\sphoto"}) {
        for (const auto& entry : std::filesystem::directory_iterator(drive.Host(folder)))
          EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path() << ", " << what;
      }
    }
  }
}

// A write that fails part-way (the disk full) ends the writing at that file in the order of
// the views: the files before it are the new ones, it and every file after it keep what
// they held, and nothing of the new files stays behind under any name.
TEST_F(ViewFiles, AWriteFailingPartWayEndsTheWritingAtItsFile) {
  for (int threads : {1, 2, 7, 61}) {
    for (int large : {1, 2, 4, 5}) {
      const std::string what = "view " + std::to_string(large) + " too large, " +
                               std::to_string(threads) + " threads";
      ScopedParallelThreads scope(threads);
      // Older files under every name, from an earlier render.
      std::vector<std::string> older;
      for (int n = 1; n <= 5; ++n)
        for (const std::string folder : {"c:\\vrex_kx\\", "c:\\sphoto\\"}) {
          Bitmap old(3, 1);
          old.SetPixel(0, 0, RGBColor(uint8_t(n), 1, 2));
          SaveBitmapFile(old, folder + "x" + std::to_string(n) + ".bmp");
          older.push_back(TempDrive::ReadAll(drive.Host(folder + "x" + std::to_string(n) + ".bmp")));
        }
      Tviews views = DistinctViews(5, 20, 10);
      views[size_t(large - 1)] = DistinctViews(1, 200, 100)[0];  // 60 KB against 1 KB
      ViewFileSettings settings;
      settings.frameWidth = 20;
      {
        ScopedFileSizeLimit limit(16 * 1024);
        try {
          WriteViewFiles(views, settings);
          ADD_FAILURE() << "no error: " << what;
        } catch (const EWriteError& e) {
          EXPECT_STREQ(e.what(), "Stream write error") << what;
        }
      }
      for (int n = 1; n <= 5; ++n) {
        for (int k = 0; k < 2; ++k) {
          const std::string name = std::string(k == 0 ? "c:\\vrex_kx\\" : "c:\\sphoto\\") + "x" +
                                   std::to_string(n) + ".bmp";
          if (n < large)
            EXPECT_TRUE(SamePixels(LoadBitmapFile(name), views[size_t(n - 1)])) << name << ", " << what;
          else
            EXPECT_EQ(TempDrive::ReadAll(drive.Host(name)), older[size_t(2 * (n - 1) + k)])
                << name << ", " << what;
        }
      }
      for (const char* folder : {"c:\\vrex_kx", "c:\\sphoto"})
        EXPECT_EQ(NamesIn(drive.Host(folder)).size(), 5u) << folder << ", " << what;
    }
  }
}

// Files that the drive has no room for are refused before the first byte, with the
// platform's message; the older files stay as they were.
TEST_F(ViewFiles, NoRoomOnTheDriveIsRefusedBeforeAnyFileIsWritten) {
  ViewFileSettings settings;
  settings.frameWidth = 300;
  Tviews first = DistinctViews(3, 300, 200);
  WriteViewFiles(first, settings);
  const std::string before = TempDrive::ReadAll(drive.Host("c:\\sphoto\\x3.bmp"));
  Tviews views = DistinctViews(4, 300, 200);
  for (int i = 0; i < 4; ++i) views[size_t(i)].SetPixel(0, 0, clBlack);
  const struct {
    uint64_t free;
    bool refused;
  } cases[] = {{0, true}, {8 * Bmp24FileBytes(300, 200), true}, {uint64_t(1) << 40, false}};
  for (const auto& c : cases) {
    ScopedFreeBytesForTest room(c.free);
    if (c.refused) {
      try {
        WriteViewFiles(views, settings);
        ADD_FAILURE() << "no error with " << c.free << " bytes free";
      } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Disk full");
      }
      EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\sphoto\\x3.bmp")), before);
      EXPECT_FALSE(FileExists("c:\\vrex_kx\\x4.bmp"));
      EXPECT_EQ(NamesIn(drive.Host("c:\\vrex_kx")).size(), 3u);
    } else {
      WriteViewFiles(views, settings);
      EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\sphoto\\x4.bmp"), views[3]));
    }
  }
}

// A render killed in the middle of writing its view files leaves the older files whole and
// nothing of its own; where the new files need names, what a killed render left is removed
// by the next one.
TEST_F(ViewFiles, ARenderKilledInTheMiddleLeavesNothingOfItsOwn) {
  ViewFileSettings settings;
  settings.frameWidth = 100;
  Tviews first = DistinctViews(3, 20, 10);
  WriteViewFiles(first, settings);
  const std::string before = TempDrive::ReadAll(drive.Host("c:\\vrex_kx\\x2.bmp"));
  for (bool named : {false, true}) {
    Tviews views = DistinctViews(3, 100, 100);
    EXPECT_TRUE(KilledInTheMiddle(4096, [&] {
      std::unique_ptr<ScopedNamedNewFilesForTest> scope;
      if (named) scope = std::make_unique<ScopedNamedNewFilesForTest>();
      WriteViewFiles(views, settings);
    }));
    EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\vrex_kx\\x2.bmp")), before);
    const size_t left = NamesIn(drive.Host("c:\\vrex_kx")).size() + NamesIn(drive.Host("c:\\sphoto")).size();
    if (named)
      EXPECT_GT(left, 6u);  // hidden files, left to the next render
    else
      EXPECT_EQ(left, 6u);
  }
  // The next render removes what the killed one left under hidden names.
  ScopedNamedNewFilesForTest scope;
  WriteViewFiles(first, settings);
  for (const char* folder : {"c:\\vrex_kx", "c:\\sphoto"})
    EXPECT_EQ(NamesIn(drive.Host(folder)).size(), 3u) << folder;
}

// A file rewritten keeps its permissions and stays the file a link leads to, as when
// each file is written in place.
TEST_F(ViewFiles, ReplacedFilesKeepTheirPermissionsAndLinks) {
  Tviews views = DistinctViews(3, 6, 2);
  ViewFileSettings settings;
  settings.frameWidth = 6;
  SaveBitmapFile(Bitmap(2, 2), "c:\\vrex_kx\\x1.bmp");
  ::chmod(drive.Host("c:\\vrex_kx\\x1.bmp").c_str(), 0600);
  SaveBitmapFile(Bitmap(2, 2), "c:\\vrex_kx\\kept.bmp");
  // The link leads to kept.bmp, a name that belongs to no view, so view 2 can reach kept.bmp only
  // through the link.
  std::filesystem::create_symlink(drive.Host("c:\\vrex_kx\\kept.bmp"), drive.Host("c:\\sphoto\\x2.bmp"));
  WriteViewFiles(views, settings);
  struct stat info;
  ASSERT_EQ(::stat(drive.Host("c:\\vrex_kx\\x1.bmp").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\vrex_kx\\x1.bmp"), views[0]));
  EXPECT_TRUE(std::filesystem::is_symlink(drive.Host("c:\\sphoto\\x2.bmp")));
  EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\vrex_kx\\kept.bmp"), views[1]));
}

size_t OpenDescriptors() {
  return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                              std::filesystem::directory_iterator()));
}

// The older files that new ones replace are let go of once the names are taken, whether
// the writing ends well or at a failure in the middle.
TEST_F(ViewFiles, NoDescriptorOfAReplacedFileStaysOpen) {
  ViewFileSettings settings;
  settings.frameWidth = 6;
  Tviews first = DistinctViews(4, 6, 2);
  WriteViewFiles(first, settings);
  const size_t open = OpenDescriptors();
  Tviews second = DistinctViews(4, 5, 2);
  WriteViewFiles(second, settings);
  EXPECT_EQ(OpenDescriptors(), open);
  EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\sphoto\\x4.bmp"), second[3]));
  std::filesystem::remove(drive.Host("c:\\sphoto\\x3.bmp"));
  CreateDir("c:\\sphoto\\x3.bmp");
  EXPECT_THROW(WriteViewFiles(first, settings), EFCreateError);
  EXPECT_EQ(OpenDescriptors(), open);
  EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\vrex_kx\\x3.bmp"), first[2]));
  EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\sphoto\\x4.bmp"), second[3]));
}

// A file that may not be written is refused with the system's reason.
TEST_F(ViewFiles, WriteProtectedFileFailsInItsTurn) {
  if (::geteuid() == 0) GTEST_SKIP() << "write protection does not hold for the superuser";
  Tviews views = DistinctViews(3, 6, 2);
  ViewFileSettings settings;
  settings.frameWidth = 6;
  WriteViewFiles(views, settings);
  ::chmod(drive.Host("c:\\sphoto\\x2.bmp").c_str(), 0444);
  const std::string before = TempDrive::ReadAll(drive.Host("c:\\sphoto\\x2.bmp"));
  // One pixel narrower than the first set, so a reloaded file shows by its size which call wrote
  // it.
  Tviews other = DistinctViews(3, 5, 2);
  try {
    WriteViewFiles(other, settings);
    FAIL() << "no error";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"c:\\sphoto\\x2.bmp\". Permission denied.");
  }
  EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\vrex_kx\\x2.bmp"), other[1]));
  EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\sphoto\\x2.bmp")), before);
  // x3 comes after the refused file and keeps the view of the first call.
  EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\vrex_kx\\x3.bmp"), views[2]));
}

}  // namespace
