#include "common/new_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <utility>

#include "platform/rtl/errors.h"

namespace {

std::atomic<bool> namedForTest{false};
std::atomic<bool> freeBytesSet{false};
std::atomic<uint64_t> freeBytesForTest{0};

// Writers reopen an unnamed file through /proc; without it the file needs a name.
bool ProcFdWorks() {
  static const bool works = ::access("/proc/self/fd", X_OK) == 0;
  return works;
}

constexpr const char kHiddenPrefix[] = ".parallor-";
constexpr const char kHiddenSuffix[] = ".tmp";

// This machine's name, so that hidden names in a folder shared with other machines are told
// apart: a process number means something only on the machine that gave it.
const std::string& MachineName() {
  static const std::string name = [] {
    char buffer[256] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0 || !buffer[0]) return std::string("local");
    std::string n = buffer;
    for (char& c : n)
      if (c == '/' || c == '.') c = '_';
    return n;
  }();
  return name;
}

bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The process of this machine that made a hidden name
// ".parallor-<machine>-<pid>-<n>.tmp", or 0 for every other name.
pid_t MakerOf(const std::string& entry) {
  const size_t prefix = sizeof kHiddenPrefix - 1, suffix = sizeof kHiddenSuffix - 1;
  if (entry.size() <= prefix + suffix || entry.compare(0, prefix, kHiddenPrefix) != 0 ||
      entry.compare(entry.size() - suffix, suffix, kHiddenSuffix) != 0)
    return 0;
  const std::string middle = entry.substr(prefix, entry.size() - prefix - suffix);
  const size_t lastDash = middle.rfind('-');
  if (lastDash == std::string::npos || lastDash == 0) return 0;
  const size_t pidDash = middle.rfind('-', lastDash - 1);
  if (pidDash == std::string::npos) return 0;
  const std::string pid = middle.substr(pidDash + 1, lastDash - pidDash - 1);
  if (!AllDigits(pid) || !AllDigits(middle.substr(lastDash + 1))) return 0;
  if (middle.compare(0, pidDash, MachineName()) != 0 || pidDash != MachineName().size()) return 0;
  return pid_t(std::stol(pid));
}

// Hidden files of ours in `folder` whose process has ended: what a crash left.
void RemoveLeftovers(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    const pid_t maker = MakerOf(entryName);
    if (maker <= 0 || maker == ::getpid()) continue;
    if (::kill(maker, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours
    const std::string path = folder + "/" + entryName;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
      ::unlink(path.c_str());
  }
  ::closedir(dir);
}

bool LinkProcFd(int fd, const std::string& target) {
  const std::string from = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

uint64_t FreeBytes(const std::string& folder, uint64_t& block) {
  struct statvfs vfs;
  if (::statvfs(folder.c_str(), &vfs) != 0) return UINT64_MAX;
  block = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  if (freeBytesSet.load()) return freeBytesForTest.load();
  return uint64_t(vfs.f_bavail) * block;
}

}  // namespace

std::string HiddenNameIn(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  return folder + "/" + kHiddenPrefix + MachineName() + "-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1)) + kHiddenSuffix;
}

std::string FolderOf(const std::string& host) {
  const size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

NewFile::NewFile(const std::string& folder) {
  RemoveLeftovers(folder);
  if (!namedForTest.load() && ProcFdWorks()) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      unnamed_ = true;
      path_ = "/proc/self/fd/" + std::to_string(fd);
      return;
    }
    // A file system without unnamed files answers one of these; every other reason (no
    // folder, no permission) is the folder's own.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      error_ = errno;
      return;
    }
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = HiddenNameIn(folder);
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      path_ = std::move(candidate);
      return;
    }
    if (errno != EEXIST) {
      error_ = errno;
      return;
    }
  }
  error_ = EEXIST;
}

NewFile::~NewFile() { Discard(); }

NewFile::NewFile(NewFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      unnamed_(other.unnamed_),
      path_(std::move(other.path_)) {
  other.path_.clear();
}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    unnamed_ = other.unnamed_;
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

void NewFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    // An unnamed file vanishes with its descriptor; a hidden name is removed.
    if (!unnamed_ && !path_.empty()) ::unlink(path_.c_str());
  }
  path_.clear();
}

bool NewFile::Sync() { return ::fsync(fd_) == 0; }

bool NewFile::SetMode(mode_t mode) { return ::fchmod(fd_, mode) == 0; }

bool NewFile::LinkAs(const std::string& target) {
  if (unnamed_) {
    if (!LinkProcFd(fd_, target)) return false;
  } else {
    // Without unnamed files, a link keeps the rename from replacing a file that appeared.
    if (::link(path_.c_str(), target.c_str()) != 0) return false;
    ::unlink(path_.c_str());
  }
  ::close(fd_);
  fd_ = -1;
  path_.clear();
  return true;
}

bool NewFile::MoveOver(const std::string& target) {
  std::string named = path_;
  if (unnamed_) {
    // A free name is simply taken.
    if (LinkProcFd(fd_, target)) {
      ::close(fd_);
      fd_ = -1;
      path_.clear();
      return true;
    }
    if (errno != EEXIST) return false;
    // A rename needs a name to move from: the file gets a hidden one for that moment.
    bool linked = false;
    for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
      named = HiddenNameIn(FolderOf(target));
      linked = LinkProcFd(fd_, named);
      if (!linked && errno != EEXIST) return false;
    }
    if (!linked) return false;
  }
  if (::rename(named.c_str(), target.c_str()) != 0) {
    const int err = errno;
    if (unnamed_) ::unlink(named.c_str());
    errno = err;
    return false;
  }
  ::close(fd_);
  fd_ = -1;
  path_.clear();
  return true;
}

ScopedNamedNewFilesForTest::ScopedNamedNewFilesForTest() { namedForTest = true; }
ScopedNamedNewFilesForTest::~ScopedNamedNewFilesForTest() { namedForTest = false; }

int ExchangeNameError(const std::string& host) {
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0) return 0;  // a free name: the folder tells
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // A FIFO, a device or a socket is refused as every writer refuses it; a link is judged by
  // what it points to.
  if (S_ISLNK(st.st_mode) && ::stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
  if (!S_ISLNK(st.st_mode) && !S_ISREG(st.st_mode)) return ENODEV;
  // Opened as the direct write would open it, without waiting on a FIFO and without
  // truncating anything.
  const int fd = ::open(host.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

namespace {

// Copies the whole of `from` over the start of `to` and cuts `to` to its length.
bool OverwriteWith(int from, int to) {
  struct stat st;
  if (::fstat(from, &st) != 0) return false;
  const off_t size = st.st_size;
  // Room for the whole file first, so that a full disk fails before the old bytes change.
  if (::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
    return false;
  std::vector<char> buffer(size_t(1) << 20);
  for (off_t at = 0; at < size;) {
    const ssize_t got = ::pread(from, buffer.data(), size_t(std::min<off_t>(size - at, off_t(buffer.size()))), at);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      return false;
    }
    for (ssize_t put = 0; put < got;) {
      const ssize_t n = ::pwrite(to, buffer.data() + put, size_t(got - put), at + put);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      put += n;
    }
    at += got;
  }
  return ::ftruncate(to, size) == 0;
}

}  // namespace

void PutExchangeFileInPlace(NewFile& file, const std::string& host, const std::string& name) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0) {
      if (errno != ENOENT) throw EFCreateError(name, errno);
      if (file.LinkAs(host)) return;
      if (errno != EEXIST) throw EFCreateError(name, errno);
      continue;  // a file appeared under the name meanwhile
    }
    if (S_ISDIR(st.st_mode)) throw EFCreateError(name, EISDIR);
    if (S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid()) {
      // Our own file of one name: the new file takes its name and its permissions. The old
      // name goes first, so that the new file takes a free name, which costs no flush.
      if (const int err = ExchangeNameError(host)) throw EFCreateError(name, err);
      file.SetMode(st.st_mode & 07777);
      if (::unlink(host.c_str()) != 0 && errno != ENOENT) throw EFCreateError(name, errno);
      if (file.LinkAs(host)) return;
      if (errno != EEXIST) throw EFCreateError(name, errno);
      continue;
    }
    // A link, a file of several names or another owner's: it stays the file it is.
    const int to = ::open(host.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (to < 0) throw EFCreateError(name, errno);
    struct stat opened;
    if (::fstat(to, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(to);
      throw EFCreateError(name, S_ISDIR(opened.st_mode) ? EISDIR : ENODEV);
    }
    const bool ok = OverwriteWith(file.Fd(), to);
    if (::close(to) != 0 || !ok) throw EWriteError();
    return;
  }
  throw EFCreateError(name, EEXIST);
}

uint64_t Bmp24FileBytes(int64_t width, int64_t height) {
  return 54 + uint64_t((width * 3 + 3) / 4 * 4) * uint64_t(height);
}

void RequireRoomFor(const std::vector<PlannedFile>& files) {
  struct Drive {
    uint64_t needed = 0;
    uint64_t free = 0;
  };
  std::map<dev_t, Drive> drives;
  for (const PlannedFile& file : files) {
    struct stat st;
    if (::stat(file.folder.c_str(), &st) != 0) continue;
    Drive& drive = drives[st.st_dev];
    uint64_t block = 4096;
    drive.free = FreeBytes(file.folder, block);
    drive.needed += (file.bytes + block - 1) / block * block;
  }
  constexpr uint64_t kKeptFree = uint64_t(16) << 20;
  for (const auto& [device, drive] : drives) {
    (void)device;
    const uint64_t needed = drive.needed + drive.needed / 128 + kKeptFree;
    if (needed > drive.free) throw EInOutError(EInOutError::DiskFull);
  }
}

ScopedFreeBytesForTest::ScopedFreeBytesForTest(uint64_t bytes) {
  freeBytesForTest = bytes;
  freeBytesSet = true;
}
ScopedFreeBytesForTest::~ScopedFreeBytesForTest() { freeBytesSet = false; }
