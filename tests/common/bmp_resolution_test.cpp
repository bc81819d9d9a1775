#include <gtest/gtest.h>

#include "common/bmp_resolution.h"
#include "platform/rtl/errors.h"
#include "tests/support/temp_drive.h"

namespace {

uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

TEST(BmpResolution, PixelsPerMetreUse2_5406) {
  EXPECT_EQ(PixelsPerMetre(Fixed4::FromRaw(4200280)), 16533);
  EXPECT_EQ(PixelsPerMetre(Fixed4::FromInt(1200)), 47233);
  EXPECT_EQ(PixelsPerMetre(Fixed4::FromInt(0)), 0);
}

TEST(BmpResolution, SetsBothFieldsAndTouchesNothingElse) {
  TempDrive drive;
  // A 2 x 1 24-bit BMP: headers, one row of two pixels padded to 8 bytes.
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
  for (size_t i = 54; i < 62; ++i) bmp[i] = char(i);
  const std::string path = drive.Host("c:\\out.bmp");
  TempDrive::WriteAll(path, bmp);

  WriteBmpResolution("c:\\out.bmp", Fixed4::FromRaw(4200280));
  const std::string after = TempDrive::ReadAll(path);
  ASSERT_EQ(after.size(), bmp.size());
  EXPECT_EQ(Le32(after, 38), 16533u);
  EXPECT_EQ(Le32(after, 42), 16533u);
  for (size_t i = 0; i < after.size(); ++i) {
    if (i < 38 || i >= 46) {
      EXPECT_EQ(after[i], bmp[i]) << i;
    }
  }
}

TEST(BmpResolution, MissingFileCannotBeOpened) {
  TempDrive drive;
  try {
    WriteBmpResolution("c:\\none.bmp", Fixed4::FromInt(1200));
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"c:\\none.bmp\". ", 0), 0u) << e.what();
  }
}

}  // namespace
