#pragma once
// Text files with the reading and writing rules of the settings and path files.
//
// Reading: a number skips every character of code 32 or less, then takes the run of
// characters up to the next one of code 32 or less, so fields may stand on several lines
// and abutting 23-character real fields split at their blank sign places. A number read at
// the end of the file is 0 without an error; code 26 ends the file. A token that is not a
// number of its field's kind yields 0 and fails the line with "Invalid numeric input",
// raised by EndLine, after the line's valid fields have been stored.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

class TextFileIn {
 public:
  // Opens an existing regular file; a missing one raises EInOutError "File not found", a
  // folder, FIFO or device "File access denied" (without waiting on it). The file is read
  // as the fields are taken, a piece at a time, so that what a reader holds never grows
  // with the size of the file: only the size it had when it was opened is read.
  explicit TextFileIn(std::string_view path);
  ~TextFileIn();
  TextFileIn(TextFileIn&& other) noexcept;
  TextFileIn(const TextFileIn&) = delete;
  TextFileIn& operator=(const TextFileIn&) = delete;
  TextFileIn& operator=(TextFileIn&&) = delete;

  int32_t ReadInteger();
  long double ReadReal();
  // The rest of the line up to the line end (CR LF or LF alone); a CR not followed by LF is
  // dropped. Consumes the line end.
  std::string ReadName();
  // Skips to just past the next LF, then raises the line's deferred numeric failure.
  void EndLine();

  bool AtEnd();
  // Skips every character of code 32 or less; true when nothing else is left, so that a
  // reader can tell a missing field from one that holds 0.
  bool SeekEof();
  // Bytes not yet read, at most (callers bound counts by it before allocating).
  uint64_t Remaining() const { return (end_ - pos_) + fileLeft_; }

  // No number is this long: a longer run of characters reads as a bad number, and only
  // this much of it is kept while it is skipped.
  static constexpr size_t kLongestNumber = 4096;

 private:
  // The next character, or -1 at the end of the file; Next consumes it.
  int Peek() { return pos_ < end_ || Fill() ? static_cast<unsigned char>(buffer_[pos_]) : -1; }
  void Next() { ++pos_; }
  bool Fill();
  // The next number's characters; false when the run was too long to be one.
  bool NextToken(std::string& token);

  int fd_ = -1;
  std::string buffer_;
  size_t pos_ = 0, end_ = 0;
  uint64_t fileLeft_ = 0;  // of the size at opening, not yet in the buffer
  bool lineFailed_ = false;
};

// Text reaches the file only through a checked write: Write flushes large amounts as it
// goes, Close writes the rest. A writer destroyed without Close (an exception ended the code
// writing the file) drops the text still buffered instead of writing it where no failure
// could be reported. Debug builds assert that only an exception ends a writer without
// Close.
//
// Only a regular file is written: a name held by a folder, FIFO or device raises "File
// access denied" before anything is written, without waiting on it.
//
// In place (the default), the file is created anew under its name (an existing one is
// truncated), and after a failure it keeps what was written before. A replacing writer
// writes beside the name instead, and Close puts the complete file in place of the old one
// after it has reached the disk: whatever fails or stops the program meanwhile (a full disk,
// a crash, a kill), the name holds the old file whole or the new one whole. The beside file
// is hidden (".NAME.new"), removed after a failure, and reused by the next write of that
// name when a crash left it.
class TextFileOut {
 public:
  enum class Mode { InPlace, Replace };
  // A failure raises EInOutError. Replace refuses up front what writing in place would
  // refuse: a file that may not be written.
  explicit TextFileOut(std::string_view path, Mode mode = Mode::InPlace);
  ~TextFileOut();
  TextFileOut(const TextFileOut&) = delete;
  TextFileOut& operator=(const TextFileOut&) = delete;

  void Write(std::string_view text);
  void WriteInteger(int64_t value);
  // The 23-character real field (" 6.00040000000000E+0001").
  void WriteReal(long double value);
  void WriteLineEnd();  // CR LF
  // Writes what is buffered and closes (a replacing writer then syncs and moves the file
  // over its name); each failure raises EInOutError. After a failure the file is closed.
  void Close();

  // The seam through which tests make a write fail (or the program stop) part-way: every
  // write of every writer goes through it. nullptr restores the system's write.
  using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
  static void SetWriteForTesting(WriteFunction write);

 private:
  void Flush();
  void Fail(int code);  // closes, removes a beside file, raises

  int fd_ = -1;
  std::string buffer_;
  std::string target_;  // Replace: the host name the file is to take
  std::string beside_;  // Replace: the host name it is written under
  int uncaughtAtOpen_ = 0;  // exceptions in flight when the file was made
};
