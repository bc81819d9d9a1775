#include <gtest/gtest.h>

#include <optional>

#include "common/checked_math.h"
#include "output/interlace.h"
#include "platform/rtl/file_system.h"
#include "render/views.h"
#include "testing/temp_drive.h"

namespace {

// Sides past 32 bits, negative and zero sides: each either fits or refuses; none wraps.
TEST(OutputSize, SidesThatDoNotFit32BitsOrAreNegativeRefuse) {
  struct Case {
    const char* what;
    int64_t frameWidthRaw, frameHeightRaw, ppiRaw;
    std::optional<OutputSize> size;
  } cases[] = {
      {"4.5 x 6.5 inch at 7 x 60.004", 45000, 65000, 4200280, OutputSize{1680, 2520}},
      {"half an inch is no picture", 5000, 65000, 4200280, OutputSize{0, 2520}},
      {"the largest side", 5001, 5001, 214748364700000000, OutputSize{INT32_MAX, INT32_MAX}},
      // 15 views of an LPI typed as 60004000: 3600240000 columns, which wrap negative.
      {"lpi 60004000 x 15", 45000, 65000, 9000600000000, std::nullopt},
      // 2^32 + 1000 columns, which wrap to a plausible 1000.
      {"wraps to 1000", 45000, 45000, 10737420740000, std::nullopt},
      {"one past the largest", 5001, 5001, 214748364800000000, std::nullopt},
      {"a frame under half an inch", 4000, 65000, 4200280, std::nullopt},
      {"a negative frame height", 45000, -20000, 4200280, std::nullopt},
  };
  for (const Case& c : cases) {
    const Fixed4 w = Fixed4::FromRaw(c.frameWidthRaw), h = Fixed4::FromRaw(c.frameHeightRaw);
    const Fixed4 ppi = Fixed4::FromRaw(c.ppiRaw);
    if (c.size) {
      const OutputSize size = OutputPixelSize(w, h, ppi);
      EXPECT_EQ(size.width, c.size->width) << c.what;
      EXPECT_EQ(size.height, c.size->height) << c.what;
    } else {
      EXPECT_THROW(OutputPixelSize(w, h, ppi), ESizeLimit) << c.what;
    }
  }
}

TEST(OutputSize, TheRefusalNamesTheSideAndItsValue) {
  try {
    OutputPixelSize(Fixed4::FromRaw(45000), Fixed4::FromRaw(65000), Fixed4::FromRaw(9000600000000));
    FAIL();
  } catch (const ESizeLimit& e) {
    EXPECT_EQ(e.Message(), "The output width would be 3600240000 pixels; a picture side must be "
                           "0 to 2147483647 pixels");
  }
}

TEST(OutputSize, InterlacingAnOutputTooLargeKeepsTheViewsAndWritesNothing) {
  TempDrive drive;
  CreateDir("c:\\vrex_kx");
  InterlaceSettings s;
  s.viewCount = 15;
  s.frameWidthInch = Fixed4::FromRaw(45000);
  s.frameHeightInch = Fixed4::FromRaw(65000);
  s.outputPpi = Fixed4::FromRaw(9000600000000);
  Tviews views(15, Bitmap(4, 4));
  EXPECT_THROW(InterlaceViews(views, s), ESizeLimit);
  EXPECT_EQ(views.size(), 15u);
  EXPECT_FALSE(FileExists(ResampledViewFileName("vrex_kx", 1)));
}

// Frame sizes under half an inch or far from any print give trims that cannot be cut.
TEST(OutputSize, MarginTrimsThatDoNotFitRefuse) {
  struct Case {
    int32_t width, height;
    int64_t frameWidthRaw, frameHeightRaw;
    bool fits;
  } cases[] = {
      {1000, 1444, 45000, 65000, true},
      {1000, 1444, 5000, 65000, true},        // nothing left of the width: 0
      {1000, 1444, 4000, 65000, false},       // a negative width
      {1000, 1000000, 45000, -1, false},      // 5001000000 rows
      {2000000000, 4, -2, 65000, false},      // 5 × 10^12 columns
      {2000000000, 4, 1, 65000, false},       // a negative width, a margin of 5 × 10^12
  };
  for (const Case& c : cases) {
    const Fixed4 f = Fixed4::FromRaw(c.frameWidthRaw), g = Fixed4::FromRaw(c.frameHeightRaw);
    if (c.fits) {
      EXPECT_NO_THROW(MarginTrimFor(c.width, c.height, f, g)) << c.frameWidthRaw;
    } else {
      EXPECT_THROW(MarginTrimFor(c.width, c.height, f, g), ESizeLimit) << c.frameWidthRaw;
    }
  }
}

}  // namespace
