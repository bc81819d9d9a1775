#include "platform/rtl/drive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/rtl/errors.h"

namespace {

std::string g_root;
int g_lock = -1;  // the lock file of g_root, held until the process ends

std::string RootFromEnvironment() {
  if (const char* own = std::getenv("PARALLOR_DRIVE_C"); own && *own) return own;
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/.local/share";
  }
  // Only the folder named by the first variable is used as it stands; the other bases get this
  // suffix.
  return base + "/parallor/drive_c";
}

bool IsDriveCPath(std::string_view p) {
  return p.size() >= 2 && (p[0] == 'c' || p[0] == 'C') && p[1] == ':';
}

}  // namespace

std::string DriveCRoot() {
  if (g_root.empty()) {
    std::string root = RootFromEnvironment();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // Every file of the program lies under this folder: when it cannot be made, say so here
    // rather than let each later file fail on its own.
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    std::error_code probe;
    if (!ec && !std::filesystem::is_directory(root, probe))
      ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) throw EInOutError(EInOutError::CodeFromErrno(ec.value(), true));
    // Cached only after the folder has proved usable, so a failure leaves the cache empty.
    g_root = root;
  }
  return g_root;
}

std::string HostPath(std::string_view programPath) {
  if (!IsDriveCPath(programPath)) return std::string(programPath);
  std::string rest(programPath.substr(2));
  for (char& c : rest)
    if (c == '\\') c = '/';
  // "c:a.cfg" has no slash after the colon and is taken from the root, like "c:\a.cfg".
  if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
  return DriveCRoot() + rest;
}

void LockDriveC() {
  if (g_lock >= 0) return;
  const std::string root = DriveCRoot();
  const std::string name = root + "/.parallor.lock";
  // Opened for reading only, so that a drive the user may not write to can still be locked
  // when the file is there; without waiting, should a FIFO stand under the name.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) throw EInOutError(EInOutError::CodeFromErrno(errno, true));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw EInOutError(EInOutError::AccessDenied);
  }
  // A lock of the open file, not of the process: a child started later (a printing
  // program) does not inherit it past its exec, and it goes with the last descriptor.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) throw EDriveInUse(root);
    throw EInOutError(EInOutError::CodeFromErrno(err, true));
  }
  g_lock = fd;
}

void ResetDriveMapping() {
  g_root.clear();
  if (g_lock >= 0) ::close(g_lock);
  g_lock = -1;
}
