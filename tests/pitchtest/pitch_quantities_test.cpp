#include <gtest/gtest.h>

#include "testing/decimal_separator.h"

#include <cmath>
#include <string>
#include <vector>

#include "pitchtest/pitch_pattern.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "tests/pitchtest/pitch_request.h"

namespace {

PitchQuantities Compute(const PitchRequest& r) {
  return ComputePitchQuantities(r.dpi, r.widthCm, r.heightCm, r.lens, r.step, r.rows);
}

// Holds the separator at a dot for the whole test. The alias below gives the tests a suite name of
// their own.
class DotDecimalSeparator : public ::testing::Test {
 private:
  ScopedDecimalSeparator dot_{'.'};
};

using PitchQuantitiesTest = DotDecimalSeparator;

// Centimetres become dots by × 1200 / 2.54: the region is the paper width less 12 cm, so 9 cm
// gives 4252, and the 23 cm left of the height give 10866, or 988 for each of 11 rows.
TEST_F(PitchQuantitiesTest, DefaultRequest) {
  const PitchQuantities q = Compute({});
  EXPECT_EQ(q.TW, 9921);
  EXPECT_EQ(q.rowH, 988);
  EXPECT_EQ(q.pitch, 30);
  EXPECT_EQ(q.barW, 15);
  EXPECT_EQ(q.PW, 6142);
  EXPECT_EQ(q.PH, 10866);
  EXPECT_EQ(q.regionW, 4252);
  EXPECT_EQ(q.labelW, 1417);
  EXPECT_EQ(q.fontSize, 192);
  EXPECT_EQ(q.textX, 200);
  EXPECT_EQ(q.textDY, 372);
  EXPECT_EQ(q.shift0, 0);
  EXPECT_EQ(q.centreRow, 6);
  // The reference strip covers pattern columns 5819 to 6118.
  EXPECT_EQ(q.referenceSourceW, 300);
  EXPECT_EQ(q.referenceLeft, 5819);
  EXPECT_EQ(q.referenceRight, 6119);

  const std::vector<std::string> labels = {"39.5296", "39.6237", "39.7178", "39.8119",
                                           "39.9059", "40",      "40.0941", "40.1881",
                                           "40.2822", "40.3763", "40.4704"};
  ASSERT_EQ(q.rows.size(), labels.size());
  // Row 6 takes exactly the region's 4252 columns and so carries the plain 40 lpi. Row 1 takes
  // 4202, and 40 × 4202 / 4252 = 39.5296.
  for (size_t k = 0; k < labels.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(q.rows[k].top, int32_t(k) * 988);
    EXPECT_EQ(q.rows[k].srcW, 4202 + 10 * int64_t(k));
    EXPECT_EQ(q.rows[k].label, labels[k]);
  }
}

TEST_F(PitchQuantitiesTest, LensOf62LpiAt720DpiIsCentredByShift0) {
  PitchRequest r;
  r.dpi = 720;
  r.lens = Fixed4::FromInt(62);
  const PitchQuantities q = Compute(r);
  EXPECT_EQ(q.pitch, 12);
  EXPECT_EQ(q.regionW, 2551);
  // 720 / 62 rounds to a pitch of 12 dots, which is really 60 lpi. Reaching 62 takes about 2636
  // source columns, 85 more than the region, so the rows are moved by 9 steps of 10 and row 6 gets
  // 2641.
  EXPECT_EQ(q.shift0, -9);
  ASSERT_EQ(q.rows.size(), 11u);
  for (size_t k = 0; k < q.rows.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(q.rows[k].srcW, 2591 + 10 * int64_t(k));
    EXPECT_EQ(q.rows[k].labelRaw, 609408 + 2352 * int64_t(k));
  }
  EXPECT_EQ(q.rows.front().label, "60.9408");
  EXPECT_EQ(q.rows[5].label, "62.1168");
  EXPECT_EQ(q.rows.back().label, "63.2928");
}

// Round(rows / 2) halves to even: of 9 rows the 4th is the centre, of 11 the 6th. The
// centre row is the one whose effective pitch lies nearest to the lens pitch.
TEST_F(PitchQuantitiesTest, CentreRowIsNearestToTheLensPitch) {
  const struct {
    int32_t dpi;
    int64_t lensRaw;
    int32_t rows;
    int32_t centre;
  } cases[] = {
      {1200, 400000, 9, 4},  {1200, 400000, 11, 6}, {720, 620000, 11, 6},
      {600, 600040, 10, 5},  {2400, 750000, 12, 6}, {300, 200000, 7, 4},
      {4800, 400000, 11, 6}, {1440, 1000000, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, lens " << c.lensRaw << ", " << c.rows);
    PitchRequest r;
    r.dpi = c.dpi;
    r.lens = Fixed4::FromRaw(c.lensRaw);
    r.rows = c.rows;
    const PitchQuantities q = Compute(r);
    EXPECT_EQ(q.centreRow, c.centre);
    ASSERT_EQ(q.rows.size(), size_t(c.rows));
    // Both raw values count ten-thousandths, so 400000 is 40 lpi and the distances compare exactly
    // as integers. centreRow counts from 1, hence the - 1.
    const int64_t centreDistance = std::llabs(q.rows[c.centre - 1].labelRaw - c.lensRaw);
    for (const PitchRow& row : q.rows) EXPECT_LE(centreDistance, std::llabs(row.labelRaw - c.lensRaw));
  }
}

TEST_F(PitchQuantitiesTest, ReferenceStripAt300DpiSqueezes75ColumnsInto74) {
  PitchRequest r;
  r.dpi = 300;
  const PitchQuantities q = Compute(r);
  EXPECT_EQ(q.referenceSourceW, 75);
  // The edges lie at 300 / 8 = 37.5 and 3 × 300 / 8 = 112.5 dots; halves round to even, giving 38
  // and 112, which is 74 columns for a source of 75.
  EXPECT_EQ(q.referenceLeft, q.labelW + q.regionW + 38);
  EXPECT_EQ(q.referenceRight, q.labelW + q.regionW + 112);
  EXPECT_LE(q.referenceRight, q.PW);
}

TEST(PitchQuantitiesLocale, LabelsUseTheUsersDecimalSeparator) {
  const char saved = DecimalSeparator();
  SetDecimalSeparator(',');
  const PitchQuantities q = Compute({});
  // Labels are already text when Compute returns, so the separator can be restored before they are
  // checked. A whole value such as 40 is written without any separator.
  SetDecimalSeparator(saved);
  EXPECT_EQ(q.rows.front().label, "39,5296");
  EXPECT_EQ(q.rows[5].label, "40");
}

// Zero divisors keep the floating-point messages; requests that would give no usable
// pattern (an endless bar loop, an empty or negative region, strip or pattern) are refused
// with a message that says what to change.
TEST(PitchQuantitiesFailures, ZeroDivisorsAndUnusableRequests) {
  const std::string zeroDivide = "Floating point division by zero";
  const std::string invalidOp = "Invalid floating point operation";
  // Zero height over zero rows is 0 / 0, hence the other message. At 300 dpi, 100 rows are only 27
  // dots high, less than the 40 kept free of bars. With step 1200 on 84 cm the last row would need
  // 34016 + 5 × 1200 = 40016 columns of a strip of 39685.
  const struct {
    const char* what;
    PitchRequest request;
    std::string message;
  } cases[] = {
      {"rows 0", {.rows = 0}, zeroDivide},
      {"rows 0 on 6 cm", {.heightCm = 6, .rows = 0}, invalidOp},
      {"lens 0", {.lens = Fixed4::FromInt(0)}, zeroDivide},
      {"step 0", {.step = 0}, zeroDivide},
      {"dpi 0", {.dpi = 0}, invalidOp},
      {"dpi negative", {.dpi = -1200}, "The printer dpi must be more than 0"},
      {"lens twice the dpi", {.lens = Fixed4::FromInt(2400)},
       "The lens lpi must be more than 0 and less than twice the printer dpi"},
      {"lens negative", {.lens = Fixed4::FromInt(-40)},
       "The lens lpi must be more than 0 and less than twice the printer dpi"},
      {"width 12", {.widthCm = 12}, "The paper width must be more than 12 cm"},
      {"width negative", {.widthCm = -5}, "The paper width must be more than 12 cm"},
      {"height 6", {.heightCm = 6}, "The paper height must be more than 6 cm"},
      {"height 3", {.heightCm = 3}, "The paper height must be more than 6 cm"},
      {"rows negative", {.rows = -3}, "The number of pattern rows must be at least 1"},
      {"rows without room for bars", {.dpi = 300, .rows = 100},
       "The pattern rows are too low for their bars: choose fewer rows"},
      {"rows squeezed below one column", {.step = 100, .rows = 100},
       "The tolerance is too large for this number of rows: choose a smaller tolerance or "
       "fewer rows"},
      {"rows wider than the strip", {.widthCm = 84, .heightCm = 58, .step = 1200},
       "The tolerance is too large for this number of rows: choose a smaller tolerance or "
       "fewer rows"},
      {"pattern beyond 32-bit sizes", {.dpi = 2000000000},
       "The pattern is too large: choose a smaller paper size or printer dpi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Compute(c.request);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST_F(PitchQuantitiesTest, LensJustBelowTwiceTheDpiStillHasAWholeDotPitch) {
  PitchRequest r;
  r.lens = Fixed4::FromReal(2399.9L);
  const PitchQuantities q = Compute(r);
  // 1200 / 2399.9 is just over 0.5 and rounds up to 1, whereas exactly 0.5 would round to 0 and
  // the bar loop could not advance. Half of a one-dot pitch leaves no whole dot for a bar.
  EXPECT_EQ(q.pitch, 1);
  EXPECT_EQ(q.barW, 0);
}

// A negative step turns the row order round: the pitch then falls from row to row, and the
// centre row still carries the lens pitch.
TEST_F(PitchQuantitiesTest, NegativeStepReversesTheRows) {
  PitchRequest r;
  r.step = -10;
  const PitchQuantities q = Compute(r);
  EXPECT_EQ(q.rows.front().label, "40.4704");
  EXPECT_EQ(q.rows[5].label, "40");
  EXPECT_EQ(q.rows.back().label, "39.5296");
}

}  // namespace
