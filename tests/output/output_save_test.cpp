// The save of the output picture beside its name and over it, without windows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "output/output_save.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/errors.h"
#include "testing/temp_drive.h"

namespace {

class OutputSave : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return drive.Root() + "/" + name; }
  int Files() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(drive.Root())) n += !e.is_directory();
    return n;
  }
  TempDrive drive;
  const Bitmap picture{30, 20};
};

TEST_F(OutputSave, ALinkKeepsPointingAtTheReplacedFile) {
  TempDrive::WriteAll(Path("real.bmp"), "old");
  std::filesystem::create_symlink("real.bmp", Path("link.bmp"));
  SaveOutputPicture(picture, Path("link.bmp"), Fixed4::FromRaw(4200280));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.bmp")));
  const Bitmap back = LoadBitmapFile(Path("real.bmp"));
  EXPECT_EQ(back.Width(), 30);
  EXPECT_EQ(Files(), 2);
}

TEST_F(OutputSave, ANewFileTakesTheUsualPermissions) {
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
  EXPECT_EQ(Files(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder.bmp")));
}

}  // namespace
