/*
 * Maps drive C: to a scratch folder through an environment variable, resetting the drive mapping
 * after each change of it.
 */
#include "testing/temp_drive.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/rtl/drive.h"

// The root is taken from the folder, so the folder must stay declared before it.
TempDrive::TempDrive(const std::filesystem::path& base, const std::string& prefix)
    : folder_(prefix, base), root_(folder_.Path().string()) {
  Select();
}

void TempDrive::Select() const {
  ::setenv("PARALLOR_DRIVE_C", root_.c_str(), 1);
  ResetDriveMapping();
}

// Runs before the folder member is destroyed, so the mapping is reset while the folder still
// exists.
TempDrive::~TempDrive() {
  ::unsetenv("PARALLOR_DRIVE_C");
  ResetDriveMapping();
}

std::string TempDrive::Host(const std::string& programPath) const { return HostPath(programPath); }

// A file that cannot be opened reads as an empty string.
std::string TempDrive::ReadAll(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void TempDrive::WriteAll(const std::string& hostPath, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out << bytes;
}
