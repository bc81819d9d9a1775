/*
 * Reads and writes the program's text files. The reader loads the whole file in its constructor,
 * closes it, and then moves one position through memory; bad numbers only set a flag, which
 * EndLine turns into an exception. The writer collects text in a buffer, flushes it when large,
 * and needs a final Close. A failed flush closes the file at once, so the descriptor also tells
 * whether the writer is still open.
 */
#include "platform/rtl/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <exception>
#include <new>

#include "platform/rtl/conversions.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"

namespace {
constexpr char kEndOfFile = 26;
constexpr size_t kFlushSize = 1 << 16;
}  // namespace

TextFileIn::TextFileIn(std::string_view path) {
  const std::string host = HostPath(path);
  uint64_t size = 0;
  const int fd = OpenRegularFile(host, size);
  // ENODEV marks a FIFO or device here; it is turned into EACCES so that the user sees "File
  // access denied".
  if (fd < 0) throw EInOutError(EInOutError::CodeFromErrno(errno == ENODEV ? EACCES : errno, false));
  // The size the file had when it was opened is all that is read, so a file that grows
  // while it is read cannot make the reader run on. A size this process cannot hold is
  // memory it cannot give.
  if (size > data_.max_size()) {
    ::close(fd);
    throw EOutOfMemory();
  }
  try {
    data_.resize(size_t(size));
  } catch (const std::bad_alloc&) {
    ::close(fd);
    throw EOutOfMemory();
  }
  const int64_t done = ReadUpTo(fd, data_.data(), data_.size());
  // Saved before close, which may overwrite errno.
  const int err = errno;
  ::close(fd);
  if (done < 0) throw EInOutError(EInOutError::CodeFromErrno(err, false));
  data_.resize(size_t(done));
  // Cutting the data at the first code 26 lets every later bounds check treat it as the file's
  // end.
  if (size_t eof = data_.find(kEndOfFile); eof != std::string::npos) data_.resize(eof);
}

// The cast matters: where char is signed, bytes from 128 up would be negative and count as blanks.
// The result is a view into data_, empty at the end of the file.
std::string_view TextFileIn::NextToken() {
  while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) <= 32) ++pos_;
  size_t start = pos_;
  while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) > 32) ++pos_;
  return std::string_view(data_).substr(start, pos_ - start);
}

bool TextFileIn::SeekEof() {
  while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) <= 32) ++pos_;
  return pos_ >= data_.size();
}

int32_t TextFileIn::ReadInteger() {
  std::string_view token = NextToken();
  if (token.empty()) return 0;
  int32_t v = 0;
  if (!ParseFileInteger(token, v)) {
    // The bad token is already consumed, so the line's next fields are still read from their own
    // places.
    lineFailed_ = true;
    return 0;
  }
  return v;
}

long double TextFileIn::ReadReal() {
  std::string_view token = NextToken();
  if (token.empty()) return 0;
  long double v = 0;
  if (!ParseFileReal(token, v)) {
    lineFailed_ = true;
    return 0;
  }
  return v;
}

std::string TextFileIn::ReadName() {
  std::string name;
  while (pos_ < data_.size()) {
    char c = data_[pos_];
    if (c == '\n') {
      ++pos_;
      break;
    }
    if (c == '\r') {
      ++pos_;
      // Only CR directly before LF ends the line: "AB", CR, "C", LF gives the name "ABC".
      if (pos_ < data_.size() && data_[pos_] == '\n') {
        ++pos_;
        break;
      }
      continue;  // a lone CR is dropped
    }
    name += c;
    ++pos_;
  }
  return name;
}

void TextFileIn::EndLine() {
  while (pos_ < data_.size() && data_[pos_] != '\n') ++pos_;
  if (pos_ < data_.size()) ++pos_;
  if (lineFailed_) {
    // Cleared before the throw, and the position is already past the LF, so a caller that catches
    // the error can go on with the next line.
    lineFailed_ = false;
    throw EInOutError(EInOutError::InvalidNumericInput);
  }
}

TextFileOut::TextFileOut(std::string_view path) {
  const std::string host = HostPath(path);
  fd_ = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw EInOutError(EInOutError::CodeFromErrno(errno, true));
  // Compared in the destructor: a higher count there means a new exception is unwinding this
  // writer, even if it was made while another was in flight.
  uncaughtAtOpen_ = std::uncaught_exceptions();
}

TextFileOut::~TextFileOut() {
  if (fd_ < 0) return;
  // Without Close the writer was cut short; what is buffered is dropped, not written
  // unchecked (see the header).
  assert(std::uncaught_exceptions() > uncaughtAtOpen_ && "TextFileOut ended without Close");
  ::close(fd_);
}

void TextFileOut::Write(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= kFlushSize) Flush();
}

void TextFileOut::WriteInteger(int64_t value) { Write(IntToStr(value)); }

void TextFileOut::WriteReal(long double value) { Write(FormatRealField(value)); }

void TextFileOut::WriteLineEnd() { Write("\r\n"); }

// One write may take only part of the buffer, so the loop goes on from what was accepted. On
// failure the buffer is emptied and fd_ set to -1, so a later Close or the destructor does
// nothing.
void TextFileOut::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      buffer_.clear();
      ::close(fd_);
      fd_ = -1;
      throw EInOutError(EInOutError::CodeFromErrno(err, true));
    }
    // A write that accepts nothing would loop forever, so it is reported as a full disk.
    if (n == 0) {
      buffer_.clear();
      ::close(fd_);
      fd_ = -1;
      throw EInOutError(EInOutError::DiskFull);
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
}

void TextFileOut::Close() {
  if (fd_ < 0) return;
  Flush();
  int fd = fd_;
  // Given up before closing, so a failing close cannot lead the destructor to close the same
  // number again.
  fd_ = -1;
  if (::close(fd) != 0) throw EInOutError(EInOutError::CodeFromErrno(errno, true));
}
