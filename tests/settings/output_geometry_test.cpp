/*
 * Pins the Fixed4 arithmetic behind the output sizes: lens pitch, output resolution, conversion
 * between inches and centimetres, and the test a number must pass before it is stored. Expected
 * values are given as raw integers, which count ten-thousandths, so Raw(600040) is 60.004.
 * Compared that way, a rounding slip of a single unit shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "settings/output_geometry.h"

namespace {

Fixed4 Raw(int64_t raw) { return Fixed4::FromRaw(raw); }

class OutputGeometryTest : public ::testing::Test {
 protected:
  // FloatToStr writes the user's separator, and the expected texts use a point.
  void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_F(OutputGeometryTest, LensLpiAddsTheAdjustmentExactlyAndOutputPpiMultipliesByTheViews) {
  struct Case {
    long double lpi;
    int32_t adjustment, views;
    int64_t lensLpi, outputPpi;
    const char* lpiShown;
    const char* ppiShown;
  };
  // One adjustment step adds 0.01: 60.004 with 3 steps is 60.034, and times 7 views that is
  // 420.238.
  const Case cases[] = {
      {60.004L, 0, 7, 600040, 4200280, "60.004", "420.028"},
      {60.004L, 3, 7, 600340, 4202380, "60.034", "420.238"},
      {60.004L, -9, 7, 599140, 4193980, "59.914", "419.398"},
      {47.997L, 2, 9, 480170, 4321530, "48.017", "432.153"},
      {47.997L, 0, 7, 479970, 3359790, "47.997", "335.979"},
      {41.047L, 2, 9, 410670, 3696030, "41.067", "369.603"},
      {0.00005L, 0, 3, 0, 0, "0", "0"},  // half to even
      {0.00015L, 0, 3, 2, 6, "0.0002", "0.0006"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpiShown);
    Fixed4 lens = LensLpi(c.lpi, c.adjustment);
    Fixed4 ppi = OutputPpi(c.views, lens);
    EXPECT_EQ(lens, Raw(c.lensLpi));
    EXPECT_EQ(ppi, Raw(c.outputPpi));
    EXPECT_EQ(FloatToStr(lens.ToReal()), c.lpiShown);
    EXPECT_EQ(FloatToStr(ppi.ToReal()), c.ppiShown);
  }
}

TEST_F(OutputGeometryTest, NumbersBeyondFixed4RaiseInsteadOfWrapping) {
  EXPECT_THROW(LensLpi(1e15L, 0), EInvalidOp);
  EXPECT_THROW(LensLpi(-1e300L, 0), EInvalidOp);
  // The number alone still fits, as 9223372036854775800; nine steps add 900 and pass the 64-bit
  // limit, so the addition raises and not the conversion.
  EXPECT_THROW(LensLpi(922337203685477.58L, 9), EOverflow);
  EXPECT_THROW(OutputPpi(20, Raw(INT64_MAX / 10)), EOverflow);
  EXPECT_THROW(CentimetresFromInches(Raw(INT64_MAX / 2)), EInvalidOp);
  // A negative count of views is multiplied like a positive one.
  EXPECT_EQ(OutputPpi(-3, Raw(600040)), Raw(-1800120));
}

TEST_F(OutputGeometryTest, InchCentimetreConversionsRoundTheirFourthDecimalHalfToEven) {
  struct Case {
    int64_t inches, centimetres;
  };
  const Case toCm[] = {
      {40000, 101600},   // 4 in = 10.16 cm
      {60000, 152400},   // 6 in = 15.24 cm
      {51200, 130048},   // 5.12 in = 13.0048 cm
      {75000, 190500},   // 7.5 in = 19.05 cm
      {40125, 101918},   // 101917.5 rounds to even
      {40135, 101943},   // 101942.9
      {-40125, -101918},
  };
  for (const Case& c : toCm)
    EXPECT_EQ(CentimetresFromInches(Raw(c.inches)), Raw(c.centimetres)) << c.inches;
  const Case toInches[] = {
      {78740, 200000},  // 20 cm = 7.874 in
      {3937, 10000},    // 1 cm = 0.3937 in
      {0, 0},
      {-78740, -200000},
  };
  for (const Case& c : toInches)
    EXPECT_EQ(InchesFromCentimetres(Raw(c.centimetres)), Raw(c.inches)) << c.centimetres;
}

// A switch to centimetres and back keeps every size of four decimals.
TEST_F(OutputGeometryTest, InchesSurviveTheWayToCentimetresAndBack) {
  // A raw unit of a centimetre is 1/2.54, about 0.39, of a raw unit of an inch. Rounding to
  // centimetres is off by at most half a unit, or 0.2 in inches, too little to change the result
  // rounded back.
  for (int64_t raw = 0; raw <= 500000; ++raw) {
    Fixed4 cm = CentimetresFromInches(Raw(raw));
    ASSERT_EQ(InchesFromCentimetres(cm), Raw(raw)) << raw;
  }
  for (int64_t raw : {int64_t{123456789012}, int64_t{999999999999}, int64_t{-51200}})
    EXPECT_EQ(InchesFromCentimetres(CentimetresFromInches(Raw(raw))), Raw(raw)) << raw;
}

TEST_F(OutputGeometryTest, OnlyPositiveFourDecimalValuesMayBeStored) {
  struct Case {
    long double number;
    int64_t stored;  // -1: refused
  };
  // The sign is judged after rounding: 0.00005 becomes 0 and is refused, 0.00006 becomes 1 and
  // passes. 9e14 is 9e18 in raw units and fits 64 bits; 1e15 does not, and gives an empty result
  // where LensLpi raises.
  const Case cases[] = {
      {60.004L, 600040}, {5.12L, 51200}, {0.0001L, 1}, {0.00005L, -1}, {0.00006L, 1},
      {0, -1},           {-0.00004L, -1}, {-41.047L, -1}, {9e14L, 9000000000000000000},
      {1e15L, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.number));
    std::optional<Fixed4> v = StorablePresetValue(c.number);
    if (c.stored < 0) {
      EXPECT_FALSE(v.has_value());
    } else {
      ASSERT_TRUE(v.has_value());
      EXPECT_EQ(*v, Raw(c.stored));
    }
  }
}

}  // namespace
