/*
 * Builds the messages of the runtime's exceptions. I/O errors go through a numeric code, which
 * CodeFromErrno derives from errno and TextFor words, while the file open and create errors quote
 * the system's reason directly. ExceptionMessageText turns any standard exception into text to
 * show.
 */
#include "platform/rtl/errors.h"

#include <cerrno>
#include <cstring>
#include <new>

// The text is made from the argument, since code_ is not set until the base class has been built.
EInOutError::EInOutError(int code) : Exception(TextFor(code)), code_(code) {}

std::string EInOutError::TextFor(int code) {
  switch (code) {
    case FileNotFound: return "File not found";
    case AccessDenied: return "File access denied";
    case DiskFull: return "Disk full";
    case InvalidNumericInput: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
  }
}

int EInOutError::CodeFromErrno(int err, bool creating) {
  switch (err) {
    // With `creating` the file itself may be absent, so ENOENT must mean a missing folder.
    case ENOENT: return creating ? PathNotFound : FileNotFound;
    case ENOTDIR: return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENODEV:  // a FIFO, device or socket where a file was meant (see OpenRegularFile)
    case ETXTBSY: return AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DiskFull;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    // Other errno values pass through unchanged, and TextFor words those it has no case for as
    // "I/O error" and the number.
    default: return err;
  }
}

static std::string SystemReason(int err) {
  // The file helpers give ENODEV for a name that is no regular file; the system's own text
  // for it ("No such device") would mislead.
  std::string reason = err == ENODEV ? "It is not a regular file" : std::strerror(err);
  if (!reason.empty() && reason.back() != '.') reason += '.';
  return reason;
}

EFOpenError::EFOpenError(const std::string& fileName, int err)
    : EStreamError("Cannot open file \"" + fileName + "\". " + SystemReason(err)) {}

EFCreateError::EFCreateError(const std::string& fileName, int err)
    : EStreamError("Cannot create file \"" + fileName + "\". " + SystemReason(err)) {}

EDriveInUse::EDriveInUse(const std::string& folder)
    : Exception("Parallor is already running on drive C: (" + folder +
                "); set PARALLOR_DRIVE_C to another folder to run a second one") {}

// The count is 64-bit so that a side past the 32-bit limit, say 3000000000, is reported as it is.
ESizeLimit ESizeLimit::Side(std::string_view what, int64_t pixels) {
  return ESizeLimit("The " + std::string(what) + " would be " + std::to_string(pixels) +
                    " pixels; a picture side must be 0 to 2147483647 pixels");
}

ESizeLimit ESizeLimit::Place(std::string_view what, int64_t pixels) {
  return ESizeLimit("The " + std::string(what) + " would be " + std::to_string(pixels) +
                    " pixels, beyond what a picture can hold");
}

std::string ExceptionMessageText(const std::exception& e) {
  // bad_alloc, or a class derived from it, carries only a library-defined what(), so the program's
  // own out-of-memory message replaces it.
  if (dynamic_cast<const std::bad_alloc*>(&e)) return EOutOfMemory().Message();
  std::string text = e.what();
  return text.empty() ? std::string("Unknown error") : text;
}
