/*
 * Answers questions about names, edits extensions and moves bytes for the rest of the program
 * through POSIX calls. The functions that take a program path map it with HostPath on each call,
 * while the open helpers expect a host path already mapped. Those helpers report failure through
 * errno, so every path that closes a descriptor first saves the code and then restores it. The
 * transfer loops work on the descriptors and hide short transfers and interrupted calls from their
 * callers.
 */
#include "platform/rtl/file_system.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"

bool DirectoryExists(std::string_view path) {
  // stat follows links, so a link to a folder counts as a folder; the three tests below share
  // this.
  struct stat st {};
  return ::stat(HostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(std::string_view path) {
  struct stat st {};
  return ::stat(HostPath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool NameExists(std::string_view path) {
  struct stat st {};
  return ::stat(HostPath(path).c_str(), &st) == 0;
}

bool IsRegularFile(std::string_view path) {
  struct stat st {};
  return ::stat(HostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void CreateDir(std::string_view path) {
  // An existing name is a failure too, since mkdir then reports EEXIST.
  if (::mkdir(HostPath(path).c_str(), 0777) != 0)
    throw EInOutError(EInOutError::CodeFromErrno(errno, true));
}

void DeleteFile(std::string_view path) { ::unlink(HostPath(path).c_str()); }

// Scans from the end, so the last dot wins: "a.tar.gz" gives 5, while "a.b\c" meets the separator
// first and gives npos.
static size_t ExtensionStart(std::string_view name) {
  for (size_t i = name.size(); i > 0; --i) {
    char c = name[i - 1];
    if (c == '.') return i - 1;
    if (c == '\\' || c == '/' || c == ':') break;
  }
  return std::string_view::npos;
}

std::string ExtractFileExt(std::string_view name) {
  size_t at = ExtensionStart(name);
  return at == std::string_view::npos ? std::string() : std::string(name.substr(at));
}

std::string ChangeFileExt(std::string_view name, std::string_view ext) {
  size_t at = ExtensionStart(name);
  // `ext` is added as it stands, so it must bring its own dot: "x.txt" with ".bak" keeps "x" and
  // gives "x.bak".
  std::string out(name.substr(0, at == std::string_view::npos ? name.size() : at));
  out += ext;
  return out;
}

int OpenRegularFile(const std::string& hostPath, uint64_t& size) {
  size = 0;
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return -1;
  auto refuse = [](const struct stat& s) {
    errno = S_ISDIR(s.st_mode) ? EISDIR : ENODEV;
    return -1;
  };
  if (!S_ISREG(st.st_mode)) return refuse(st);
  // The name may have been replaced since: O_NONBLOCK keeps a FIFO put there from blocking
  // the open, and the descriptor is checked again.
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // When fstat fails, `st` still holds the regular mode from the first look, which selects
    // errno; otherwise the mode of the opened object selects the code.
    const int err = S_ISREG(st.st_mode) ? errno : (S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
    ::close(fd);
    errno = err;
    return -1;
  }
  size = uint64_t(st.st_size);
  return fd;
}

int OpenRegularFileForWriting(const std::string& hostPath, int flags) {
  auto refuse = [](const struct stat& s) {
    errno = S_ISDIR(s.st_mode) ? EISDIR : ENODEV;
    return -1;
  };
  struct stat st {};
  // A failed look is not an error here: a missing file is created by the open, which also reports
  // any other trouble.
  if (::stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refuse(st);
  // As for reading: a FIFO put in place meanwhile must not block the open (without a reader
  // it fails with ENXIO, with one it opens and is refused below).
  const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | flags, 0666);
  if (fd < 0) {
    if (errno == ENXIO) errno = ENODEV;
    return -1;
  }
  // Kept apart from the mode because `st` may never have been filled when the file was missing at
  // the look.
  const bool looked = ::fstat(fd, &st) == 0;
  if (!looked || !S_ISREG(st.st_mode)) {
    const int err = !looked ? errno : (S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
    ::close(fd);
    errno = err;
    return -1;
  }
  // Writes to a regular file never wait anyway; the flag is dropped so that nothing later
  // mistakes the descriptor for a non-blocking one.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool RegularFileOrMissing(const std::string& hostPath) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
  errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
  return false;
}

int64_t ReadUpTo(int fd, void* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, static_cast<char*>(data) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // An error discards the count of bytes already read, even though they are in `data`.
    if (n < 0) return -1;
    if (n == 0) break;
    done += size_t(n);
  }
  return int64_t(done);
}

bool TransferAllAt(int fd, std::vector<iovec>& iov, off_t offset, bool writing) {
  size_t first = 0;
  while (first < iov.size()) {
    const int count = int(std::min(kIovBatch, iov.size() - first));
    const ssize_t done = writing ? ::pwritev(fd, &iov[first], count, offset)
                                 : ::preadv(fd, &iov[first], count, offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Without this exit, a transfer that makes no progress would loop forever.
    if (done == 0) return false;
    offset += done;
    size_t left = size_t(done);
    // Steps past what was transferred: with buffers of 10 and 20 bytes and 15 done, the first is
    // dropped and the second starts 5 bytes later with 15 left.
    while (left > 0 && first < iov.size()) {
      if (left >= iov[first].iov_len) {
        left -= iov[first].iov_len;
        ++first;
      } else {
        iov[first].iov_base = static_cast<uint8_t*>(iov[first].iov_base) + left;
        iov[first].iov_len -= left;
        left = 0;
      }
    }
    while (first < iov.size() && iov[first].iov_len == 0) ++first;
  }
  return true;
}
