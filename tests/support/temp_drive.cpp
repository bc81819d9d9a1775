/*
 * Points drive C: at a new host folder through a process-wide environment variable, resetting the
 * drive mapping after each change, so one TempDrive should live at a time.
 */
#include "tests/support/temp_drive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/rtl/drive.h"

TempDrive::TempDrive() {
  std::string pattern = (std::filesystem::temp_directory_path() / "parallor-drive-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  ::setenv("PARALLOR_DRIVE_C", root_.c_str(), 1);
  ResetDriveMapping();
}

TempDrive::~TempDrive() {
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
  ::unsetenv("PARALLOR_DRIVE_C");
  ResetDriveMapping();
}

std::string TempDrive::Host(const std::string& programPath) const { return HostPath(programPath); }

std::string TempDrive::ReadAll(const std::string& hostPath) {
  // A file that can't be opened reads as an empty string.
  std::ifstream in(hostPath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void TempDrive::WriteAll(const std::string& hostPath, const std::string& bytes) {
  // ofstream creates no folders, so the parents must exist first.
  std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out << bytes;
}
