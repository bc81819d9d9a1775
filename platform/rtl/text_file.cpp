#include "platform/rtl/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "platform/rtl/conversions.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"

namespace {
constexpr char kEndOfFile = 26;
constexpr size_t kFlushSize = 1 << 16;
constexpr size_t kReadSize = 1 << 16;

TextFileOut::WriteFunction g_write = nullptr;

ssize_t WriteSome(int fd, const void* data, size_t size) {
  return g_write ? g_write(fd, data, size) : ::write(fd, data, size);
}

// The folder part of a host path, with its slash ("" for a bare name).
std::string FolderOf(const std::string& host) {
  const size_t slash = host.rfind('/');
  return slash == std::string::npos ? std::string() : host.substr(0, slash + 1);
}
}  // namespace

TextFileIn::TextFileIn(std::string_view path) {
  const std::string host = HostPath(path);
  uint64_t size = 0;
  fd_ = OpenRegularFile(host, size);
  if (fd_ < 0) throw EInOutError(EInOutError::CodeFromErrno(errno, false));
  fileLeft_ = size;
}

TextFileIn::TextFileIn(TextFileIn&& other) noexcept
    : fd_(other.fd_),
      buffer_(std::move(other.buffer_)),
      pos_(other.pos_),
      end_(other.end_),
      fileLeft_(other.fileLeft_),
      lineFailed_(other.lineFailed_) {
  other.fd_ = -1;
  other.pos_ = other.end_ = 0;
  other.fileLeft_ = 0;
}

TextFileIn::~TextFileIn() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextFileIn::Fill() {
  pos_ = end_ = 0;
  while (fileLeft_ > 0) {
    if (buffer_.size() < kReadSize) buffer_.resize(kReadSize);
    const size_t want = size_t(std::min<uint64_t>(fileLeft_, kReadSize));
    const int64_t got = ReadUpTo(fd_, buffer_.data(), want);
    if (got < 0) throw EInOutError(EInOutError::CodeFromErrno(errno, false));
    if (got == 0) {  // cut while it was read: what is there is the file
      fileLeft_ = 0;
      break;
    }
    fileLeft_ -= uint64_t(got);
    end_ = size_t(got);
    if (const void* eof = std::memchr(buffer_.data(), kEndOfFile, end_)) {
      end_ = size_t(static_cast<const char*>(eof) - buffer_.data());
      fileLeft_ = 0;
    }
    if (end_ > 0) return true;
  }
  // Nothing more will be read: the descriptor goes now rather than with the reader.
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  return false;
}

bool TextFileIn::NextToken(std::string& token) {
  token.clear();
  int c;
  while ((c = Peek()) >= 0 && c <= 32) Next();
  bool fits = true;
  while ((c = Peek()) > 32) {
    if (token.size() < kLongestNumber) token += char(c);
    else fits = false;
    Next();
  }
  return fits;
}

bool TextFileIn::AtEnd() { return Peek() < 0; }

bool TextFileIn::SeekEof() {
  int c;
  while ((c = Peek()) >= 0 && c <= 32) Next();
  return c < 0;
}

int32_t TextFileIn::ReadInteger() {
  std::string token;
  const bool fits = NextToken(token);
  if (token.empty()) return 0;
  int32_t v = 0;
  if (!fits || !ParseFileInteger(token, v)) {
    lineFailed_ = true;
    return 0;
  }
  return v;
}

long double TextFileIn::ReadReal() {
  std::string token;
  const bool fits = NextToken(token);
  if (token.empty()) return 0;
  long double v = 0;
  if (!fits || !ParseFileReal(token, v)) {
    lineFailed_ = true;
    return 0;
  }
  return v;
}

std::string TextFileIn::ReadName() {
  std::string name;
  int c;
  while ((c = Peek()) >= 0) {
    Next();
    if (c == '\n') break;
    if (c == '\r') {
      if (Peek() == '\n') {
        Next();
        break;
      }
      continue;  // a lone CR is dropped
    }
    name += char(c);
  }
  return name;
}

void TextFileIn::EndLine() {
  int c;
  while ((c = Peek()) >= 0) {
    Next();
    if (c == '\n') break;
  }
  if (lineFailed_) {
    lineFailed_ = false;
    throw EInOutError(EInOutError::InvalidNumericInput);
  }
}

void TextFileOut::SetWriteForTesting(WriteFunction write) { g_write = write; }

TextFileOut::TextFileOut(std::string_view path, Mode mode) {
  std::string host = HostPath(path);
  if (mode == Mode::Replace) {
    // A link keeps its place: the file it names is the one replaced.
    struct stat st {};
    if (::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      if (char* real = ::realpath(host.c_str(), nullptr)) {
        host = real;
        std::free(real);
      }
    }
    if (::stat(host.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode))
        throw EInOutError(EInOutError::CodeFromErrno(S_ISDIR(st.st_mode) ? EISDIR : ENODEV, true));
      // The rename would replace a write-protected file that writing in place could not.
      if (::access(host.c_str(), W_OK) != 0)
        throw EInOutError(EInOutError::CodeFromErrno(errno, true));
    }
    const size_t slash = host.rfind('/');
    beside_ = FolderOf(host) + "." + host.substr(slash == std::string::npos ? 0 : slash + 1) + ".new";
    // What a crash left under the beside name goes first, whatever it is.
    ::unlink(beside_.c_str());
    fd_ = OpenRegularFileForWriting(beside_, O_TRUNC | O_EXCL);
    if (fd_ < 0) {
      const int err = errno;
      beside_.clear();
      throw EInOutError(EInOutError::CodeFromErrno(err, true));
    }
    target_ = std::move(host);
  } else {
    fd_ = OpenRegularFileForWriting(host, O_TRUNC);
    if (fd_ < 0) throw EInOutError(EInOutError::CodeFromErrno(errno, true));
  }
  uncaughtAtOpen_ = std::uncaught_exceptions();
}

TextFileOut::~TextFileOut() {
  if (fd_ < 0) return;
  // Without Close the writer was cut short; what is buffered is dropped, not written
  // unchecked (see the header), and a file written beside its name is removed.
  assert(std::uncaught_exceptions() > uncaughtAtOpen_ && "TextFileOut ended without Close");
  ::close(fd_);
  if (!beside_.empty()) ::unlink(beside_.c_str());
}

void TextFileOut::Write(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= kFlushSize) Flush();
}

void TextFileOut::WriteInteger(int64_t value) { Write(IntToStr(value)); }

void TextFileOut::WriteReal(long double value) { Write(FormatRealField(value)); }

void TextFileOut::WriteLineEnd() { Write("\r\n"); }

void TextFileOut::Fail(int code) {
  buffer_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!beside_.empty()) ::unlink(beside_.c_str());
  beside_.clear();
  throw EInOutError(code);
}

void TextFileOut::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = WriteSome(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(EInOutError::CodeFromErrno(errno, true));
    }
    if (n == 0) Fail(EInOutError::DiskFull);
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
}

void TextFileOut::Close() {
  if (fd_ < 0) return;
  Flush();
  if (!beside_.empty() && ::fsync(fd_) != 0) Fail(EInOutError::CodeFromErrno(errno, true));
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(EInOutError::CodeFromErrno(errno, true));
  if (beside_.empty()) return;
  if (::rename(beside_.c_str(), target_.c_str()) != 0) Fail(EInOutError::CodeFromErrno(errno, true));
  beside_.clear();
  // The new name itself reaches the disk with its folder; a folder that cannot be synced
  // (some file systems refuse) leaves the file in place all the same.
  const std::string folder = FolderOf(target_);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}
