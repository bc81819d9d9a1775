/*
 * Checks how a resolution in pixels per inch ends up in the pixels-per-metre fields of a BMP file.
 * A tiny hand-made BMP goes to a temporary drive, WriteBmpResolution changes it there, and the
 * bytes read back are compared with those that went in. The files to be refused are damaged copies
 * of that BMP or bytes of another kind.
 */
#include <gtest/gtest.h>

#include "common/bmp_resolution.h"
#include "platform/rtl/errors.h"
#include "testing/temp_drive.h"
#include "testing/bmp_header.h"

namespace {

// 420.028 × 100 / 2.5406 is 16532.6, so 16533; a divisor of 2.54 would give 16537, so these
// numbers pin the constant.
TEST(BmpResolution, PixelsPerMetreUse2_5406) {
  EXPECT_EQ(PixelsPerMetre(Fixed4::FromRaw(4200280)), 16533);
  EXPECT_EQ(PixelsPerMetre(Fixed4::FromInt(1200)), 47233);
  EXPECT_EQ(PixelsPerMetre(Fixed4::FromInt(0)), 0);
}

// A 2 x 1 24-bit BMP: headers, one row of two pixels padded to 8 bytes.
std::string SmallBmp() {
  std::string bmp(62, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[2] = 62;
  bmp[10] = 54;
  bmp[14] = 40;
  bmp[18] = 2;
  bmp[22] = 1;
  bmp[26] = 1;
  bmp[28] = 24;
  // Each pixel byte holds its own offset, so a stray write among them shows.
  for (size_t i = 54; i < 62; ++i) bmp[i] = char(i);
  return bmp;
}

TEST(BmpResolution, SetsBothFieldsAndTouchesNothingElse) {
  TempDrive drive;
  const std::string bmp = SmallBmp();
  const std::string path = drive.Host("c:\\out.bmp");
  TempDrive::WriteAll(path, bmp);

  WriteBmpResolution("c:\\out.bmp", Fixed4::FromRaw(4200280));
  const std::string after = TempDrive::ReadAll(path);
  ASSERT_EQ(after.size(), bmp.size());
  EXPECT_EQ(ReadBmpHeader(after).xPixelsPerMetre, 16533);
  EXPECT_EQ(ReadBmpHeader(after).yPixelsPerMetre, 16533);
  for (size_t i = 0; i < after.size(); ++i) {
    // Bytes 38 to 41 are the horizontal and 42 to 45 the vertical resolution.
    if (i < 38 || i >= 46) {
      EXPECT_EQ(after[i], bmp[i]) << i;
    }
  }
}

TEST(BmpResolution, AFileThatIsNoBmpOfItsHeadersIsRefusedAndKept) {
  TempDrive drive;
  std::string wrongSignature = SmallBmp();
  wrongSignature[0] = 'P';
  std::string coreHeader = SmallBmp();  // a 12-byte info header has no resolution fields
  coreHeader[14] = 12;
  std::string headerPastTheEnd = SmallBmp().substr(0, 56);
  // An info header of 108 bytes after the 14-byte file header would end at 122, in a file of 56.
  headerPastTheEnd[14] = 108;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"five bytes", "BM\x01\x02\x03"},
      {"headers cut short", SmallBmp().substr(0, 53)},
      {"a text file", std::string(200, 'x')},
      {"a JPEG", "\xFF\xD8\xFF\xE0" + std::string(100, '\0')},
      {"not BM", wrongSignature},
      {"core header", coreHeader},
      {"info header past the end", headerPastTheEnd},
  };
  for (const auto& c : cases) {
    const std::string path = drive.Host("c:\\out.bmp");
    TempDrive::WriteAll(path, c.bytes);
    EXPECT_THROW(WriteBmpResolution("c:\\out.bmp", Fixed4::FromInt(1200)), EInvalidGraphic)
        << c.what;
    // A refused file keeps its bytes, so the headers have to be checked before anything is
    // written.
    EXPECT_EQ(TempDrive::ReadAll(path), c.bytes) << c.what;
  }
  // The headers alone, without pixels, are enough.
  const std::string headersOnly = SmallBmp().substr(0, 54);
  TempDrive::WriteAll(drive.Host("c:\\out.bmp"), headersOnly);
  WriteBmpResolution("c:\\out.bmp", Fixed4::FromRaw(4200280));
  const std::string after = TempDrive::ReadAll(drive.Host("c:\\out.bmp"));
  ASSERT_EQ(after.size(), 54u);
  EXPECT_EQ(ReadBmpHeader(after).yPixelsPerMetre, 16533);
}

TEST(BmpResolution, MissingFileCannotBeOpened) {
  TempDrive drive;
  try {
    WriteBmpResolution("c:\\none.bmp", Fixed4::FromInt(1200));
    FAIL();
  } catch (const EFOpenError& e) {
    // rfind from position 0 is a prefix test; the rest of the message is left open.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"c:\\none.bmp\". ", 0), 0u) << e.what();
  }
}

}  // namespace
