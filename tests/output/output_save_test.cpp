// The save of the output picture beside its name and over it, without windows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "common/bmp_resolution.h"
#include "common/new_file.h"
#include "output/output_save.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/errors.h"
#include "testing/file_limits.h"
#include "testing/temp_drive.h"

namespace {

class OutputSave : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return drive.Root() + "/" + name; }
  // Counts the entries directly in the drive's root that are not folders, so a leftover working
  // file would raise the number. A link to a file counts as one.
  int Files() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(drive.Root())) n += !e.is_directory();
    return n;
  }
  TempDrive drive;
  const Bitmap picture{30, 20};
};

// The link's target is relative and resolves beside the link. Two entries at the end, the link and
// its file, show that nothing else was left.
TEST_F(OutputSave, ALinkKeepsPointingAtTheReplacedFile) {
  TempDrive::WriteAll(Path("real.bmp"), "old");
  std::filesystem::create_symlink("real.bmp", Path("link.bmp"));
  SaveOutputPicture(picture, Path("link.bmp"), Fixed4::FromRaw(4200280));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.bmp")));
  const Bitmap back = LoadBitmapFile(Path("real.bmp"));
  EXPECT_EQ(back.Width(), 30);
  EXPECT_EQ(Files(), 2);
}

// The bytes of the platform's writer with the resolution set, rows padded or not.
TEST_F(OutputSave, TheFileIsTheBmpOfThePictureWithItsResolution) {
  for (int32_t width : {31, 32}) {
    Bitmap p(width, 7);
    for (int32_t y = 0; y < 7; ++y)
      for (int32_t x = 0; x < width; ++x) p.SetPixel(x, y, RGBColor(uint8_t(x * 8), uint8_t(y * 30), 7));
    SaveOutputPicture(p, Path("out.bmp"), Fixed4::FromRaw(4200280));
    SaveBitmapFile(p, Path("plain.bmp"));
    WriteBmpResolution(Path("plain.bmp"), Fixed4::FromRaw(4200280));
    EXPECT_EQ(TempDrive::ReadAll(Path("out.bmp")), TempDrive::ReadAll(Path("plain.bmp"))) << width;
  }
}

TEST_F(OutputSave, ANewFileTakesTheUsualPermissions) {
  // The mask belongs to the whole process, so it is set to a known value and put back before an
  // assertion can end the test. A usual 0666 less 022 gives 0644.
  const mode_t mask = ::umask(022);
  SaveOutputPicture(picture, Path("new.bmp"), Fixed4::FromInt(300));
  ::umask(mask);
  struct stat st;
  ASSERT_EQ(::stat(Path("new.bmp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(OutputSave, ANameThatIsAFolderCannotBeCreatedAndLeavesNothing) {
  std::filesystem::create_directory(Path("folder.bmp"));
  try {
    SaveOutputPicture(picture, Path("folder.bmp"), Fixed4::FromInt(300));
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + Path("folder.bmp") + "\". ", 0), 0u);
  }
  // The folder itself is not counted, so zero means no stray file beside it; the next check looks
  // inside it.
  EXPECT_EQ(Files(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder.bmp")));
}

// A save that fails part-way, or is killed in the middle, leaves the file saved before
// whole and nothing of its own beside it; where the new file needs a name until it is
// complete, what a killed save left is removed by the next save into that folder.
TEST_F(OutputSave, AFailedOrKilledSaveLeavesTheOldFileAndNothingElse) {
  const Bitmap large(300, 200);
  SaveOutputPicture(picture, Path("out.bmp"), Fixed4::FromInt(300));
  const std::string old = TempDrive::ReadAll(Path("out.bmp"));
  {
    ScopedFileSizeLimit limit(16 * 1024);
    EXPECT_THROW(SaveOutputPicture(large, Path("out.bmp"), Fixed4::FromInt(300)), EWriteError);
  }
  EXPECT_EQ(TempDrive::ReadAll(Path("out.bmp")), old);
  EXPECT_EQ(NamesIn(drive.Root()), std::vector<std::string>{"out.bmp"});

  for (bool named : {false, true}) {
    EXPECT_TRUE(KilledInTheMiddle(16 * 1024, [&] {
      std::unique_ptr<ScopedNamedNewFilesForTest> scope;
      if (named) scope = std::make_unique<ScopedNamedNewFilesForTest>();
      SaveOutputPicture(large, Path("out.bmp"), Fixed4::FromInt(300));
    }));
    EXPECT_EQ(TempDrive::ReadAll(Path("out.bmp")), old);
    if (named)
      EXPECT_EQ(NamesIn(drive.Root()).size(), 2u);  // a hidden file, for the next save
    else
      EXPECT_EQ(NamesIn(drive.Root()), std::vector<std::string>{"out.bmp"});
  }
  ScopedNamedNewFilesForTest scope;
  SaveOutputPicture(large, Path("other.bmp"), Fixed4::FromInt(300));
  EXPECT_EQ(NamesIn(drive.Root()), (std::vector<std::string>{"other.bmp", "out.bmp"}));
}

}  // namespace
