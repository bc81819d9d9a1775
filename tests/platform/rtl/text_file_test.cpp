#include <gtest/gtest.h>

#include <filesystem>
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
  TempDrive drive;
};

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
  TextFileIn f = Open(std::string("3 \x1a 4 5\r\n", 9));
  EXPECT_EQ(f.ReadInteger(), 3);
  EXPECT_EQ(f.ReadInteger(), 0);
  EXPECT_TRUE(f.AtEnd());
}

TEST_F(TextFileTest, SeekEofTellsAMissingFieldFromAZero) {
  TextFileIn f = Open("0 \r\n \t\r\n");
  EXPECT_FALSE(f.SeekEof());
  EXPECT_EQ(f.ReadInteger(), 0);
  EXPECT_TRUE(f.SeekEof());
  TextFileIn g = Open(std::string("7 \x1a 8", 6));
  EXPECT_EQ(g.ReadInteger(), 7);
  EXPECT_TRUE(g.SeekEof());
}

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
      throw std::runtime_error("the writer fails");
    } catch (const std::runtime_error&) {
    }
    const std::string kept = TempDrive::ReadAll(drive.Host("c:\\out.txt"));
    EXPECT_EQ(kept, text == big ? big : "") << text.size();
  }
}

TEST_F(TextFileTest, WriterReportsDiskFull) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextFileOut f("/dev/full");
  f.Write("x");
  try {
    f.Close();
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Disk full");
  }
}

}  // namespace
