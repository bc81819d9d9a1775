#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>
#include <stdexcept>

#include "platform/rtl/errors.h"
#include "platform/rtl/text_file.h"
#include "testing/temp_drive.h"

namespace {

class TextFileTest : public ::testing::Test {
 protected:
  // Writes `bytes` as c:\t.txt and opens it for reading.
  TextFileIn Open(const std::string& bytes) {
    TempDrive::WriteAll(drive.Host("c:\\t.txt"), bytes);
    return TextFileIn("c:\\t.txt");
  }
  // As a fixture member it outlives the readers and writers, which are locals of the test bodies.
  TempDrive drive;
};

// Number reads skip line ends like blanks, so three lines are read here without any EndLine
// between them.
TEST_F(TextFileTest, NumbersMayStandOnSeveralLinesAndAbut) {
  TextFileIn f = Open("  1\r\n\t-2 \r\n 6.00040000000000E+0001 4.00000000000000E+0000\r\n");
  EXPECT_EQ(f.ReadInteger(), 1);
  EXPECT_EQ(f.ReadInteger(), -2);
  EXPECT_EQ(f.ReadReal(), 60.004L);
  EXPECT_EQ(f.ReadReal(), 4.0L);
  EXPECT_NO_THROW(f.EndLine());
}

TEST_F(TextFileTest, AbuttingRealFieldsSplitAtTheirBlankSignPlaces) {
  TextFileIn f = Open(" 6.00040000000000E+0001 4.79970000000000E+0001\r\n");
  EXPECT_EQ(f.ReadReal(), 60.004L);
  EXPECT_EQ(f.ReadReal(), 47.997L);
}

TEST_F(TextFileTest, EndOfFileReadsAsZeroWithoutError) {
  TextFileIn f = Open("5");
  EXPECT_EQ(f.ReadInteger(), 5);
  EXPECT_EQ(f.ReadInteger(), 0);
  EXPECT_EQ(f.ReadReal(), 0.0L);
  EXPECT_NO_THROW(f.EndLine());
  EXPECT_TRUE(f.AtEnd());
}

TEST_F(TextFileTest, Code26EndsTheFile) {
  // The blank after \x1a also ends the hex escape; a 4 right behind it would be taken as part of
  // the code. The explicit length covers all nine bytes.
  TextFileIn f = Open(std::string("3 \x1a 4 5\r\n", 9));
  EXPECT_EQ(f.ReadInteger(), 3);
  EXPECT_EQ(f.ReadInteger(), 0);
  EXPECT_TRUE(f.AtEnd());
}

TEST_F(TextFileTest, SeekEofTellsAMissingFieldFromAZero) {
  TextFileIn f = Open("0 \r\n \t\r\n");
  // Looking for the end consumes no field: the 0 is still there for the next read. Afterwards only
  // blanks and line ends remain, which count as the end.
  EXPECT_FALSE(f.SeekEof());
  EXPECT_EQ(f.ReadInteger(), 0);
  EXPECT_TRUE(f.SeekEof());
  TextFileIn g = Open(std::string("7 \x1a 8", 6));
  EXPECT_EQ(g.ReadInteger(), 7);
  EXPECT_TRUE(g.SeekEof());
}

// "2,5" is consumed as one token up to the next blank, so the third read gets 3 and not 5. The
// failing EndLine still moves to the next line and clears the error, which is why 9 reads normally
// and the second EndLine passes.
TEST_F(TextFileTest, BadTokenFailsOnlyAtTheLineEndAndValidFieldsAreKept) {
  TextFileIn f = Open("1 2,5 3\r\n9\r\n");
  EXPECT_EQ(f.ReadInteger(), 1);
  EXPECT_EQ(f.ReadInteger(), 0);  // the bad field
  EXPECT_EQ(f.ReadInteger(), 3);
  try {
    f.EndLine();
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Invalid numeric input");
    EXPECT_EQ(e.ErrorCode(), 106);
  }
  EXPECT_EQ(f.ReadInteger(), 9);
  EXPECT_NO_THROW(f.EndLine());
}

TEST_F(TextFileTest, RealInAnIntegerFieldIsInvalidButIntegerInARealFieldIsNot) {
  TextFileIn f = Open("7.0 4\r\n");
  f.ReadInteger();
  EXPECT_EQ(f.ReadReal(), 4.0L);
  EXPECT_THROW(f.EndLine(), EInOutError);
}

TEST_F(TextFileTest, NamesKeepBlanksAndEndAtCrLfOrLf) {
  // A carriage return that no line feed follows is dropped from the name: "thi\rrd" reads as
  // "third". At the end of the file a name is empty.
  TextFileIn f = Open(" LPI 21 \r\nsecond\nthi\rrd\r\n");
  EXPECT_EQ(f.ReadName(), " LPI 21 ");
  EXPECT_EQ(f.ReadName(), "second");
  EXPECT_EQ(f.ReadName(), "third");
  EXPECT_EQ(f.ReadName(), "");
}

TEST_F(TextFileTest, EndLineSkipsPastTheNextLineFeed) {
  TextFileIn f = Open("1 2 3\r\n4\r\n");
  EXPECT_EQ(f.ReadInteger(), 1);
  f.EndLine();
  EXPECT_EQ(f.ReadInteger(), 4);
}

TEST_F(TextFileTest, MissingFileIsFileNotFound) {
  try {
    TextFileIn f("c:\\nothing.cfg");
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "File not found");
  }
}

TEST_F(TextFileTest, WriterEndsLinesWithCrLfAndReplacesTheFile) {
  TempDrive::WriteAll(drive.Host("c:\\out.txt"), "old content that is longer");
  TextFileOut f("c:\\out.txt");
  f.WriteInteger(0);
  f.Write(" ");
  f.WriteReal(60.004L);
  f.Write(" ");
  f.WriteInteger(-3);
  f.WriteLineEnd();
  f.Close();
  // Two blanks follow the 0: one written by Write, the other the sign place of the real field.
  // Nothing is left of the longer old content.
  EXPECT_EQ(TempDrive::ReadAll(drive.Host("c:\\out.txt")), "0  6.00040000000000E+0001 -3\r\n");
}

TEST_F(TextFileTest, WriterReportsTheSystemsError) {
  std::filesystem::create_directories(drive.Host("c:\\adir"));
  try {
    TextFileOut f("c:\\adir");  // a folder cannot be created as a file
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "File access denied");
  }
  try {
    TextFileOut f("c:\\missing\\x.txt");
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "I/O error 3");
  }
}

TEST_F(TextFileTest, AWriterEndedByAnExceptionKeepsOnlyWhatWasWrittenOut) {
  // Small text stays buffered and is dropped; a large amount was written out as it came.
  const std::string big(1 << 17, 'b');
  for (const std::string& text : {std::string("small"), big}) {
    TempDrive::WriteAll(drive.Host("c:\\out.txt"), "old");
    try {
      TextFileOut f("c:\\out.txt");
      f.Write(text);
      f.Write("tail");
      // Unwinding destroys the writer without Close.
      throw std::runtime_error("the writer fails");
    } catch (const std::runtime_error&) {
    }
    const std::string kept = TempDrive::ReadAll(drive.Host("c:\\out.txt"));
    // Creating the file already emptied it, so "old" is gone in both cases. "tail" is missing too,
    // because it was still in the buffer when the exception came.
    EXPECT_EQ(kept, text == big ? big : "") << text.size();
  }
}

// Writes that the seam cuts short: `g_allow` bytes go through, then every write fails
// with `g_error`, or, when it is 0, the process ends there as a crash would end it.
size_t g_allow = 0;
int g_error = 0;
ssize_t CutWrite(int fd, const void* data, size_t size) {
  if (g_allow == 0) {
    if (g_error == 0) ::_exit(42);
    errno = g_error;
    return -1;
  }
  const size_t n = std::min(size, g_allow);
  g_allow -= n;
  return ::write(fd, data, n);
}

class CutWrites {
 public:
  CutWrites(size_t allow, int error) {
    g_allow = allow;
    g_error = error;
    TextFileOut::SetWriteForTesting(CutWrite);
  }
  ~CutWrites() { TextFileOut::SetWriteForTesting(nullptr); }
};

TEST_F(TextFileTest, WriterReportsDiskFull) {
  for (int error : {ENOSPC, EDQUOT, EFBIG}) {
    CutWrites cut(3, error);
    TextFileOut f("c:\\out.txt");
    f.Write("12345");
    try {
      f.Close();
      FAIL();
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), "Disk full") << error;
    }
  }
}

// The files in a folder, hidden ones included.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A replacing writer cut anywhere leaves the old file whole and nothing beside it: a write
// failing part-way (a full disk) raises and removes what it began; a program ending in the
// middle of the write (a crash) leaves the old file under its name.
TEST_F(TextFileTest, AReplacingWriterCutShortLeavesTheOldFileWhole) {
  const std::string host = drive.Host("c:\\s.cfg");
  const std::string old = "0 0 3  4.00000000000000E+0000 9\r\n";
  const std::string longer(3 * (1 << 16), '7');  // written out in several flushes
  for (const std::string& text : {std::string("1 1 1"), longer}) {
    for (size_t allow : {size_t(0), size_t(2), text.size() / 2}) {
      TempDrive::WriteAll(host, old);
      {
        CutWrites cut(allow, ENOSPC);
        try {
          TextFileOut f("c:\\s.cfg", TextFileOut::Mode::Replace);
          f.Write(text);
          f.WriteLineEnd();
          f.Close();
          FAIL();
        } catch (const EInOutError& e) {
          EXPECT_EQ(e.Message(), "Disk full");
        }
      }
      EXPECT_EQ(TempDrive::ReadAll(host), old) << text.size() << " cut at " << allow;
      EXPECT_EQ(Listing(drive.Root()), std::vector<std::string>{"s.cfg"});

      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        CutWrites crash(allow, 0);
        TextFileOut f("c:\\s.cfg", TextFileOut::Mode::Replace);
        f.Write(text);
        f.Close();
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << "the crash came";
      EXPECT_EQ(TempDrive::ReadAll(host), old) << text.size() << " crashed at " << allow;
    }
  }
  // The next write replaces what the crash left beside the name, and then the file.
  TextFileOut f("c:\\s.cfg", TextFileOut::Mode::Replace);
  f.Write("new");
  f.Close();
  EXPECT_EQ(TempDrive::ReadAll(host), "new");
  EXPECT_EQ(Listing(drive.Root()), std::vector<std::string>{"s.cfg"});
}

TEST_F(TextFileTest, AReplacingWriterRefusesWhatWritingInPlaceWould) {
  const std::string host = drive.Host("c:\\s.cfg");
  TempDrive::WriteAll(host, "old");
  // A write-protected file stays (a rename could replace it; writing in place could not).
  ::chmod(host.c_str(), 0444);
  if (::access(host.c_str(), W_OK) != 0) {
    try {
      TextFileOut f("c:\\s.cfg", TextFileOut::Mode::Replace);
      FAIL();
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), "File access denied");
    }
    EXPECT_EQ(TempDrive::ReadAll(host), "old");
  }
  ::chmod(host.c_str(), 0644);
  // A link stays a link: the file it names is replaced.
  std::filesystem::create_symlink(host, drive.Host("c:\\link.cfg"));
  TextFileOut f("c:\\link.cfg", TextFileOut::Mode::Replace);
  f.Write("through the link");
  f.Close();
  EXPECT_TRUE(std::filesystem::is_symlink(drive.Host("c:\\link.cfg")));
  EXPECT_EQ(TempDrive::ReadAll(host), "through the link");
  EXPECT_EQ(Listing(drive.Root()), (std::vector<std::string>{"link.cfg", "s.cfg"}));
}

// A folder, a FIFO (with and without a reader) or a device where the file should be: every
// writer refuses it at once, never waits on it, and leaves it as it was.
TEST_F(TextFileTest, WritersRefuseWhatIsNoRegularFile) {
  const std::string folder = drive.Host("c:\\folder");
  const std::string fifo = drive.Host("c:\\fifo");
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (TextFileOut::Mode mode : {TextFileOut::Mode::InPlace, TextFileOut::Mode::Replace}) {
    for (const std::string& name : {std::string("c:\\folder"), std::string("c:\\fifo"),
                                    std::string("/dev/null"), std::string("/dev/full")}) {
      if (!std::filesystem::exists(name) && name[0] == '/') continue;
      try {
        TextFileOut f(name, mode);
        f.Write("x");
        f.Close();
        ADD_FAILURE() << name << " was written";
      } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "File access denied") << name;
      }
    }
  }
  char byte;
  EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing reached the FIFO";
  ::close(reader);
  // Without a reader, too.
  EXPECT_THROW(TextFileOut("c:\\fifo"), EInOutError);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// The reader takes the file a piece at a time: what stands across the pieces reads as it
// would from one piece, and a run of characters longer than any number fails its line.
TEST_F(TextFileTest, NumbersAndNamesReadTheSameAcrossThePiecesOfALargeFile) {
  for (size_t at : {size_t(65536 - 3), size_t(65536 - 1), size_t(65536), size_t(2 * 65536 - 10)}) {
    std::string bytes(at, ' ');
    bytes += "-12345 6.00040000000000E+0001\r\nname across\r\n";
    TextFileIn f = Open(bytes);
    EXPECT_EQ(f.ReadInteger(), -12345) << at;
    EXPECT_EQ(f.ReadReal(), 60.004L) << at;
    EXPECT_NO_THROW(f.EndLine());
    EXPECT_EQ(f.ReadName(), "name across") << at;
    EXPECT_TRUE(f.AtEnd());
  }
  TextFileIn crlf = Open(std::string(65535, 'n') + "\r\nnext");
  EXPECT_EQ(crlf.ReadName().size(), 65535u) << "a CR at a piece's end still pairs with its LF";
  EXPECT_EQ(crlf.ReadName(), "next");

  TextFileIn f = Open(std::string(TextFileIn::kLongestNumber, '0') + "7 " +
                      std::string(TextFileIn::kLongestNumber - 1, '0') + "8\r\n9");
  EXPECT_EQ(f.ReadInteger(), 0);
  EXPECT_EQ(f.ReadInteger(), 8) << "a number of the longest length is a number";
  EXPECT_THROW(f.EndLine(), EInOutError);
  EXPECT_EQ(f.ReadInteger(), 9);
}

}  // namespace
