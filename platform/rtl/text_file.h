#pragma once
// Text files with the reading and writing rules of the settings and path files.
//
// Reading: a number skips every character of code 32 or less, then takes the run of
// characters up to the next one of code 32 or less, so fields may stand on several lines
// and abutting 23-character real fields split at their blank sign places. A number read at
// the end of the file is 0 without an error; code 26 ends the file. A token that is not a
// number of its field's kind yields 0 and fails the line with "Invalid numeric input",
// raised by EndLine, after the line's valid fields have been stored.
#include <cstdint>
#include <string>
#include <string_view>

class TextFileIn {
 public:
  // Opens an existing regular file and reads it whole; a missing one raises EInOutError
  // "File not found", a folder, FIFO or device "File access denied" (without waiting on it).
  explicit TextFileIn(std::string_view path);

  int32_t ReadInteger();
  long double ReadReal();
  // The rest of the line up to the line end (CR LF or LF alone); a CR not followed by LF is
  // dropped. Consumes the line end.
  std::string ReadName();
  // Skips to just past the next LF, then raises the line's deferred numeric failure.
  void EndLine();

  bool AtEnd() const { return pos_ >= data_.size(); }
  // Skips every character of code 32 or less; true when nothing else is left, so that a
  // reader can tell a missing field from one that holds 0.
  bool SeekEof();
  // Bytes not yet read (callers bound counts by it before allocating).
  size_t Remaining() const { return data_.size() - pos_; }

 private:
  std::string_view NextToken();

  std::string data_;
  size_t pos_ = 0;
  bool lineFailed_ = false;
};

// Text reaches the file only through a checked write: Write flushes large amounts as it
// goes, Close writes the rest. A writer destroyed without Close (an exception ended the code
// writing the file) drops the text still buffered instead of writing it where no failure
// could be reported: the file keeps what was written before, as after a failed Close. Debug
// builds assert that only an exception ends a writer without Close.
class TextFileOut {
 public:
  // Creates the file anew (an existing one is replaced); a failure raises EInOutError.
  explicit TextFileOut(std::string_view path);
  ~TextFileOut();
  TextFileOut(const TextFileOut&) = delete;
  TextFileOut& operator=(const TextFileOut&) = delete;

  void Write(std::string_view text);
  void WriteInteger(int64_t value);
  // The 23-character real field (" 6.00040000000000E+0001").
  void WriteReal(long double value);
  void WriteLineEnd();  // CR LF
  // Writes what is buffered and closes; each failure raises EInOutError. After a failure
  // the file is closed and keeps what was written before it.
  void Close();

 private:
  void Flush();

  int fd_ = -1;
  std::string buffer_;
  int uncaughtAtOpen_ = 0;  // exceptions in flight when the file was made
};
