/*
 * Pins what happens when a real or a 64-bit integer does not fit where it is headed. The throwing
 * conversions raise EInvalidOp, the Try forms return nothing, the held ones stop at the nearest
 * end of their range, and picture sizes raise ESizeLimit. In the tables an empty optional means
 * that the value must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/checked_math.h"
#include "common/fixed4.h"
#include "platform/rtl/text_file.h"
#include "testing/temp_drive.h"

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
const long double kNaN = std::nanl("");

// Reals at and beyond the edges of the 64-bit range, each with what rounding and
// truncation give (nothing: the value has no 64-bit integer).
TEST(CheckedMath, RoundingAndTruncationRefuseRealsWithNo64BitInteger) {
  struct Case {
    long double value;
    // The ends are uneven: -2^63 is a valid int64_t, while +2^63 is already one too many. At -3.5
    // rounding goes to the even -4, truncation to -3.
    std::optional<int64_t> rounded, truncated;
  } cases[] = {
      {2.5L, 2, 2},
      {-3.5L, -4, -3},
      {-9223372036854775808.0L, INT64_MIN, INT64_MIN},
      {9223372036854775807.0L - 1024, 9223372036854774783, 9223372036854774783},
      {9223372036854775808.0L, std::nullopt, std::nullopt},
      {-9223372036854775809.0L - 1024, std::nullopt, std::nullopt},
      {1e300L, std::nullopt, std::nullopt},
      {-1e300L, std::nullopt, std::nullopt},
      {kInf, std::nullopt, std::nullopt},
      {-kInf, std::nullopt, std::nullopt},
      {kNaN, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TryRoundHalfEven(c.value), c.rounded) << double(c.value);
    if (c.rounded) {
      EXPECT_EQ(RoundHalfEven(c.value), *c.rounded);
    } else {
      EXPECT_THROW(RoundHalfEven(c.value), EInvalidOp) << double(c.value);
    }
    if (c.truncated) {
      EXPECT_EQ(TruncTowardZero(c.value), *c.truncated);
    } else {
      EXPECT_THROW(TruncTowardZero(c.value), EInvalidOp) << double(c.value);
    }
  }
}

// The dividend decides the error: a finite nonzero number over zero is EZeroDivide, zero or NaN
// over zero is EInvalidOp.
TEST(CheckedMath, DivisionByZeroFailsAsTheFloatingPointUnitReportsIt) {
  EXPECT_EQ(CheckedDivide(7, 2), 3.5L);
  EXPECT_THROW(CheckedDivide(1, 0), EZeroDivide);
  EXPECT_THROW(CheckedDivide(-1, 0), EZeroDivide);
  EXPECT_THROW(CheckedDivide(0, 0), EInvalidOp);
  EXPECT_THROW(CheckedDivide(kNaN, 0), EInvalidOp);
}

TEST(CheckedMath, RealsBeyondFixed4RaiseInsteadOfWrapping) {
  struct Case {
    long double value;
    // The value × 10000 has to fit in 64 bits, so the largest real is about 922337203685477.58;
    // 922337203685477.0 still fits.
    std::optional<int64_t> raw;
  } cases[] = {
      {60.004L, 600040},
      {922337203685477.0L, 9223372036854770000},
      {-922337203685477.0L, -9223372036854770000},
      {922337203685477.6L, std::nullopt},  // × 10000 is past 2^63
      {1e300L, std::nullopt},
      {-1e300L, std::nullopt},
      {kInf, std::nullopt},
      {kNaN, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Fixed4> tried = Fixed4::TryFromReal(c.value);
    // ASSERT, not EXPECT: tried->raw below may be read only when a value is there.
    ASSERT_EQ(tried.has_value(), c.raw.has_value()) << double(c.value);
    if (c.raw) {
      EXPECT_EQ(tried->raw, *c.raw);
      EXPECT_EQ(Fixed4::FromReal(c.value).raw, *c.raw);
    } else {
      EXPECT_THROW(Fixed4::FromReal(c.value), EInvalidOp) << double(c.value);
    }
  }
}

// The held roundings keep going with the nearest value they can hold: a quotient by a
// size of no pixels is infinite, NaN for 0 / 0.
TEST(CheckedMath, HeldRoundingsStopAtTheEndsOfTheirRange) {
  constexpr int64_t kHeld = Fixed4::kHeldLimit;
  struct Case {
    long double value;
    int32_t int32;
    // 2147483647.6 tells the two ranges apart: it rounds to 2^31 and is held at INT32_MAX, yet as
    // a Fixed4 it fits unchanged as 21474836476000. NaN has no nearest value and becomes 0.
    int64_t fixedRaw;  // of the value as a Fixed4
  } cases[] = {
      {2.5L, 2, 25000},
      {-3.5L, -4, -35000},
      {0.00005L, 0, 0},  // ten-thousandths round half to even too
      {0.00015L, 0, 2},
      {2147483647.4L, INT32_MAX, 21474836474000},
      {2147483647.6L, INT32_MAX, 21474836476000},
      {-2147483648.6L, INT32_MIN, -21474836486000},
      {1e300L, INT32_MAX, kHeld},
      {-1e300L, INT32_MIN, -kHeld},
      {kInf, INT32_MAX, kHeld},
      {-kInf, INT32_MIN, -kHeld},
      {kNaN, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeldRoundInt32(c.value), c.int32) << double(c.value);
    EXPECT_EQ(Fixed4::FromRealHeld(c.value).raw, c.fixedRaw) << double(c.value);
  }
  // Two held values still add up inside 64 bits.
  EXPECT_GT((Fixed4::FromRealHeld(kInf) + Fixed4::FromRealHeld(kInf)).raw, 0);
}

TEST(CheckedMath, AFileHolding1e300IsNoFixed4) {
  TempDrive drive;
  {
    TextFileOut out("c:\\big.txt");
    out.Write(" 1.00000000000000E+0300 60.004");
    out.Close();
  }
  TextFileIn in("c:\\big.txt");
  // 1e300 fits a long double, but scaled by 10000 it is far beyond 64 bits.
  EXPECT_THROW(Fixed4::FromReal(in.ReadReal()), EInvalidOp);
}

TEST(CheckedMath, PictureSidesAndPlacesMustFit32Bits) {
  struct Case {
    int64_t value;
    // The range has to be tested on the 64-bit value, because one cut to 32 bits could pass for a
    // good one: 2^32 would become 0, an acceptable side, and INT32_MAX + 1 would become INT32_MIN,
    // an acceptable place. A place may be negative, a side may not.
    bool side, place;  // whether each accepts it
  } cases[] = {
      {0, true, true},
      {1, true, true},
      {INT32_MAX, true, true},
      {int64_t{INT32_MAX} + 1, false, false},
      {int64_t{1} << 32, false, false},
      {3600240000, false, false},
      {-1, false, true},
      {INT32_MIN, false, true},
      {int64_t{INT32_MIN} - 1, false, false},
  };
  for (const Case& c : cases) {
    if (c.side) {
      EXPECT_EQ(PictureSide(c.value, "width"), c.value);
    } else {
      EXPECT_THROW(PictureSide(c.value, "width"), ESizeLimit) << c.value;
    }
    if (c.place) {
      EXPECT_EQ(PicturePlace(c.value, "left margin"), c.value);
    } else {
      EXPECT_THROW(PicturePlace(c.value, "left margin"), ESizeLimit) << c.value;
    }
  }
  try {
    // The name passed in becomes part of the message, next to the refused value.
    PictureSide(-12, "output width");
    FAIL();
  } catch (const ESizeLimit& e) {
    EXPECT_EQ(e.Message(),
              "The output width would be -12 pixels; a picture side must be 0 to 2147483647 pixels");
  }
}

}  // namespace
