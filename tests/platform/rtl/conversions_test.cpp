/*
 * Pins down how numbers become text and back on two separate paths. FloatToStr and StrToFloat
 * follow the decimal separator that a ScopedDecimalSeparator sets for a test, while ParseFileReal
 * takes the point even when that separator is a comma. The string conversions report bad text by
 * raising EConvertError; the file parsers return false and hand the value back through a
 * reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "testing/decimal_separator.h"

namespace {

TEST(GeneralFormat, ShowsUpTo15SignificantDigitsWithoutTrailingZeros) {
  ScopedDecimalSeparator dot('.');
  // The cases bracket the change to exponent form: 123456789012345 fills the 15 digits and stays
  // plain, 1e15 would need a sixteenth; 0.00001 is still plain, 1.5e-7 is not.
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {60.004L, "60.004"},   {420.028L, "420.028"}, {0.3937L, "0.3937"},
      {10.16L, "10.16"},     {4, "4"},              {0, "0"},
      {-3.5L, "-3.5"},       {1.0L / 3, "0.333333333333333"},
      {123456789012345.0L, "123456789012345"},
      {1e15L, "1E15"},       {0.00001L, "0.00001"}, {1.5e-7L, "1.5E-7"},
      {39.5296L, "39.5296"}, {2.4L, "2.4"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << double(c.value);
}

TEST(GeneralFormat, UsesTheUsersSeparator) {
  ScopedDecimalSeparator comma(',');
  EXPECT_EQ(FloatToStr(60.004L), "60,004");
  EXPECT_EQ(StrToFloat("2,35"), 2.35L);
  // The point is no fallback while the comma is set, so this raises instead of yielding 2.35 or
  // 235.
  EXPECT_THROW(StrToFloat("2.35"), EConvertError);
}

TEST(StrToFloat, AcceptsNumbersAndNamesTheBadText) {
  ScopedDecimalSeparator dot('.');
  EXPECT_EQ(StrToFloat("2.35"), 2.35L);
  EXPECT_EQ(StrToFloat(" -4 "), -4.0L);
  EXPECT_EQ(StrToFloat("1e3"), 1000.0L);
  EXPECT_EQ(StrToFloat(".5"), 0.5L);
  for (const char* bad : {"abc", "", " ", "1.2.3", "4x", "e5", "1e"}) {
    try {
      StrToFloat(bad);
      // Reached only when nothing was raised; unlike FAIL it lets the loop go on to the other
      // texts.
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid floating point value");
    }
  }
}

TEST(StrToInt, AcceptsDecimalIntegersOnly) {
  EXPECT_EQ(StrToInt("7"), 7);
  EXPECT_EQ(StrToInt("-12"), -12);
  EXPECT_EQ(StrToInt(" 15"), 15);
  // The fourth text is all digits but exceeds 32 bits, and it gets the same message as malformed
  // text.
  for (const char* bad : {"7.0", "", "x", "99999999999", "1 2"}) {
    try {
      StrToInt(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}

TEST(RealField, Has23CharactersWithSignPlaceAndFourExponentDigits) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {60.004L, " 6.00040000000000E+0001"},
      {4, " 4.00000000000000E+0000"},
      {0, " 0.00000000000000E+0000"},
      {-3.5L, "-3.50000000000000E+0000"},
      {0.0001L, " 1.00000000000000E-0004"},
      {420.028L, " 4.20028000000000E+0002"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatRealField(c.value), c.text);
    EXPECT_EQ(FormatRealField(c.value).size(), 23u);
    long double back = 0;
    // A non-negative field starts with a blank in the sign's place, which is cut off before
    // parsing; a minus is part of the number and stays.
    ASSERT_TRUE(ParseFileReal(std::string(FormatRealField(c.value)).substr(c.value < 0 ? 0 : 1), back));
    // Compared in whole ten-thousandths, 600040 for 60.004, because the field's 15 digits cannot
    // hold a long double exactly.
    EXPECT_EQ(std::nearbyint(back * 10000), std::nearbyint(c.value * 10000));
  }
}

TEST(FileNumbers, AlwaysUseThePoint) {
  ScopedDecimalSeparator comma(',');
  long double v = 0;
  EXPECT_TRUE(ParseFileReal("60.004", v));
  EXPECT_EQ(v, 60.004L);
  EXPECT_TRUE(ParseFileReal("4", v));
  EXPECT_EQ(v, 4.0L);
  EXPECT_FALSE(ParseFileReal("60,004", v));
  int32_t i = 0;
  EXPECT_FALSE(ParseFileInteger("7.0", i));
  EXPECT_TRUE(ParseFileInteger("-9", i));
  EXPECT_EQ(i, -9);
}

}  // namespace
