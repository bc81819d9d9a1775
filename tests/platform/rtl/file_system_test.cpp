/*
 * Checks how paths on drive c: map to a host folder and how the file calls behave through that
 * mapping. The folder comes from the environment, PARALLOR_DRIVE_C or, without it, XDG_DATA_HOME,
 * so a test that changes either calls ResetDriveMapping before the next lookup. Looking up the
 * root also creates the folder, and raises EInOutError when that fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "testing/temp_drive.h"

namespace {

TEST(DriveMapping, DriveCPathsLandUnderTheConfiguredFolder) {
  TempDrive drive;
  EXPECT_EQ(HostPath("c:\\vrex_kx\\dev3d.cfg"), drive.Root() + "/vrex_kx/dev3d.cfg");
  EXPECT_EQ(HostPath("C:/sphoto/x1.bmp"), drive.Root() + "/sphoto/x1.bmp");
  EXPECT_EQ(HostPath("c:/vrex_kx/KX_VREX.exe"), drive.Root() + "/vrex_kx/KX_VREX.exe");
  EXPECT_EQ(HostPath("/home/user/pic.jpg"), "/home/user/pic.jpg");
  // Without the drive prefix a name comes back untouched, even its backslash.
  EXPECT_EQ(HostPath("relative\\name.bmp"), "relative\\name.bmp");
}

TEST(DriveMapping, DefaultsToXdgDataHomeAndCreatesTheFolder) {
  TempDrive scratch;  // only for a folder to point XDG_DATA_HOME at
  ::unsetenv("PARALLOR_DRIVE_C");
  ::setenv("XDG_DATA_HOME", scratch.Root().c_str(), 1);
  ResetDriveMapping();
  EXPECT_EQ(DriveCRoot(), scratch.Root() + "/parallor/drive_c");
  EXPECT_TRUE(std::filesystem::is_directory(scratch.Root() + "/parallor/drive_c"));
  ::unsetenv("XDG_DATA_HOME");
  // Reset again, or later tests could still be mapped to this scratch folder.
  ResetDriveMapping();
}

TEST(DriveMapping, AFolderThatCannotBeMadeRaises) {
  TempDrive scratch;
  TempDrive::WriteAll(scratch.Root() + "/file", "x");
  // Two ways to be unusable: the root is itself a regular file, or it would lie beneath one.
  for (const std::string& root : {scratch.Root() + "/file", scratch.Root() + "/file/drive_c"}) {
    ::setenv("PARALLOR_DRIVE_C", root.c_str(), 1);
    ResetDriveMapping();
    EXPECT_THROW(DriveCRoot(), EInOutError) << root;
    EXPECT_THROW(HostPath("c:\\vrex_kx\\dev3d.cfg"), EInOutError) << root;
  }
  // Once the folder can be made, it is.
  ::setenv("PARALLOR_DRIVE_C", (scratch.Root() + "/drive_c").c_str(), 1);
  ResetDriveMapping();
  EXPECT_EQ(DriveCRoot(), scratch.Root() + "/drive_c");
  EXPECT_TRUE(std::filesystem::is_directory(scratch.Root() + "/drive_c"));
}

TEST(FileSystem, FoldersAndFiles) {
  TempDrive drive;
  EXPECT_FALSE(DirectoryExists("c:\\vrex_kx"));
  CreateDir("c:\\vrex_kx");
  EXPECT_TRUE(DirectoryExists("c:\\vrex_kx"));
  // A folder does not count as a file, though something exists under that name.
  EXPECT_FALSE(FileExists("c:\\vrex_kx"));
  EXPECT_THROW(CreateDir("c:\\vrex_kx"), EInOutError);
  // Parents are not created along the way: c:\no is missing, so making c:\no\such raises.
  EXPECT_THROW(CreateDir("c:\\no\\such"), EInOutError);
  TempDrive::WriteAll(drive.Host("c:\\vrex_kx\\x1.bmp"), "x");
  EXPECT_TRUE(FileExists("c:\\vrex_kx\\x1.bmp"));
  DeleteFile("c:\\vrex_kx\\x1.bmp");
  EXPECT_FALSE(FileExists("c:\\vrex_kx\\x1.bmp"));
  DeleteFile("c:\\vrex_kx\\x1.bmp");  // a missing file is no failure
}

TEST(FileSystem, ExtensionIsAfterTheLastDotOfTheLastName) {
  // A dot counts only after the last slash or backslash, so work.d\cat has no extension. The
  // replacement is appended as given and needs no leading dot: cat.vrex loses .vrex and gains
  // _vrex.bmp, and a name without an extension simply grows.
  const struct {
    const char* name;
    const char* ext;
    const char* changed;
  } cases[] = {
      {"cat.vrex", ".vrex", "cat_vrex.bmp"},
      {"cat", "", "cat_vrex.bmp"},
      {"c:\\work.d\\cat", "", "c:\\work.d\\cat_vrex.bmp"},
      {"/home/u/my.dir/cat", "", "/home/u/my.dir/cat_vrex.bmp"},
      {"/home/u/cat.tar.vrex", ".vrex", "/home/u/cat.tar_vrex.bmp"},
      {"c:.x", ".x", "c:_vrex.bmp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
    EXPECT_EQ(ChangeFileExt(c.name, "_vrex.bmp"), c.changed) << c.name;
  }
}

}  // namespace
