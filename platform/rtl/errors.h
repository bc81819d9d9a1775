#pragma once
// The exception classes of the run-time layer. Each carries the exact text the
// application's message box shows; handlers let them propagate, and the window layer's
// boundary turns them into that message.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// Failure of a text-file statement or of a file-system call, with its I/O error code.
class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode() const { return code_; }

  // The codes that have a text of their own; every other code reads "I/O error %d".
  static constexpr int FileNotFound = 2;
  static constexpr int PathNotFound = 3;
  static constexpr int TooManyOpenFiles = 4;
  static constexpr int AccessDenied = 5;
  static constexpr int DiskFull = 101;
  static constexpr int InvalidNumericInput = 106;

  static std::string TextFor(int code);
  // Maps a host errno to the code; `creating` tells a missing folder on the way to a file
  // being made (PathNotFound) from a missing file being opened (FileNotFound).
  static int CodeFromErrno(int err, bool creating);

 private:
  int code_;
};

// A text that is not a number of the asked kind.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// "Cannot open file "%s". %s"
class EFOpenError : public EStreamError {
 public:
  EFOpenError(const std::string& fileName, int err);
};

// "Cannot create file "%s". %s"
class EFCreateError : public EStreamError {
 public:
  EFCreateError(const std::string& fileName, int err);
};

// "Stream write error" / "Stream read error"
class EWriteError : public EStreamError {
 public:
  EWriteError() : EStreamError("Stream write error") {}
};
class EReadError : public EStreamError {
 public:
  EReadError() : EStreamError("Stream read error") {}
};

// "Bitmap image is not valid" and other picture failures.
class EInvalidGraphic : public Exception {
 public:
  EInvalidGraphic() : Exception("Bitmap image is not valid") {}
  using Exception::Exception;
};

// Floating-point failures, with the platform's texts for them.
class EZeroDivide : public Exception {
 public:
  EZeroDivide() : Exception("Floating point division by zero") {}
};
class EInvalidOp : public Exception {
 public:
  EInvalidOp() : Exception("Invalid floating point operation") {}
};
class EOverflow : public Exception {
 public:
  EOverflow() : Exception("Floating point overflow") {}
};

// "Out of memory": an allocation that this machine cannot give (a picture too large for it).
class EOutOfMemory : public Exception {
 public:
  EOutOfMemory() : Exception("Out of memory") {}
};

// A picture size or place that a 32-bit field cannot hold, or a negative size, refused
// before anything is allocated; the text names the quantity and the value it would have had.
class ESizeLimit : public Exception {
 public:
  using Exception::Exception;
  // "The <what> would be <n> pixels; a picture side must be 0 to 2147483647 pixels"
  static ESizeLimit Side(std::string_view what, int64_t pixels);
  // "The <what> would be <n> pixels, beyond what a picture can hold"
  static ESizeLimit Place(std::string_view what, int64_t pixels);
};

// Another running program holds drive C:; the text names the folder and how to choose
// another one.
class EDriveInUse : public Exception {
 public:
  explicit EDriveInUse(const std::string& folder);
};

// "There is no default printer currently selected"
class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

// The text the message box shows for any exception that ends a handler; a failed allocation
// anywhere (std::bad_alloc) shows "Out of memory".
std::string ExceptionMessageText(const std::exception& e);
