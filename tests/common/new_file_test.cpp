#include "common/new_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testing/file_limits.h"
#include "testing/temp_drive.h"

namespace {

std::string HiddenOf(pid_t pid) {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  std::string machine = host;
  for (char& c : machine)
    if (c == '/' || c == '.') c = '_';
  return ".parallor-" + machine + "-" + std::to_string(pid) + "-0.tmp";
}

// A new file is seen under no name but the one it is given, with or without unnamed files;
// a free name is taken and a taken one refused by LinkAs, replaced by MoveOver; a file never
// named leaves nothing.
TEST(NewFile, TakesItsNameOnlyWhenGivenIt) {
  for (bool named : {false, true}) {
    TempDrive drive;
    const std::string folder = drive.Root();
    std::unique_ptr<ScopedNamedNewFilesForTest> scope;
    if (named) scope = std::make_unique<ScopedNamedNewFilesForTest>();
    TempDrive::WriteAll(folder + "/taken", "old");
    {
      NewFile file(folder);
      ASSERT_EQ(file.Error(), 0);
      ASSERT_EQ(::write(file.Fd(), "new", 3), 3);
      EXPECT_EQ(NamesIn(folder).size(), named ? 2u : 1u);
      EXPECT_FALSE(file.LinkAs(folder + "/taken"));
      EXPECT_EQ(errno, EEXIST);
      EXPECT_TRUE(file.LinkAs(folder + "/free"));
    }
    EXPECT_EQ(TempDrive::ReadAll(folder + "/free"), "new");
    {
      NewFile file(folder);
      ASSERT_EQ(::write(file.Fd(), "newer", 5), 5);
      EXPECT_TRUE(file.MoveOver(folder + "/taken"));
    }
    EXPECT_EQ(TempDrive::ReadAll(folder + "/taken"), "newer");
    { NewFile dropped(folder); }
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"free", "taken"})) << named;
    NewFile none(folder + "/missing");
    EXPECT_EQ(none.Error(), ENOENT);
  }
}

// Hidden files that a process of this machine no longer running left are removed; those of
// a process still running (another program saving at the same time) are not.
TEST(NewFile, RemovesWhatEndedProcessesLeftOnly) {
  TempDrive drive;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  TempDrive::WriteAll(drive.Root() + "/" + HiddenOf(child), "left by a crash");
  TempDrive::WriteAll(drive.Root() + "/" + HiddenOf(::getppid()), "being written");
  TempDrive::WriteAll(drive.Root() + "/.parallor-other_machine-" + std::to_string(child) + "-0.tmp", "x");
  { NewFile file(drive.Root()); }
  std::vector<std::string> kept{".parallor-other_machine-" + std::to_string(child) + "-0.tmp",
                                 HiddenOf(::getppid())};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(NamesIn(drive.Root()), kept);
}

}  // namespace
