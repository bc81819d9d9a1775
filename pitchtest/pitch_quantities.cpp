// The quantities of one pitch-pattern render. Reals are computed in extended precision in
// the order the formulas are written, since a different order can round a size to another
// dot and the pattern must match the lens it tests; divisions fail the way the
// floating-point unit reports a zero divisor.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/checked_math.h"
#include "pitchtest/pitch_pattern.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"

namespace {

using Real = long double;
constexpr Real kCmPerInch = 2.54L;

// Sizes become bitmap dimensions and pixel coordinates; half the 32-bit range leaves room
// for the sums of them the drawing forms.
int32_t Dots(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max() / 2 ||
      value < std::numeric_limits<int32_t>::min() / 2)
    throw Exception("The pattern is too large: choose a smaller paper size or printer dpi");
  return static_cast<int32_t>(value);
}

void Refuse(const char* text) { throw Exception(text); }

}  // namespace

PitchQuantities ComputePitchQuantities(int32_t dpi, int32_t widthCm, int32_t heightCm,
                                       Fixed4 lensPitch, int32_t step, int32_t rows) {
  const Real W = widthCm, Hc = heightCm, res = dpi;
  const Real L = static_cast<Real>(lensPitch.raw);
  const Real lpi = lensPitch.ToReal();
  PitchQuantities q;

  // The floating-point failures come first, in the order the render meets them: the row
  // count, the lens pitch, then the step.
  const int64_t tw = RoundHalfEven(W / kCmPerInch * res);
  const int64_t rowH = RoundHalfEven(CheckedDivide(Hc - 6, rows) / kCmPerInch * res);
  const int64_t pitch = RoundHalfEven(CheckedDivide(res, L) * 10000);
  const int64_t barW = TruncTowardZero(CheckedDivide(CheckedDivide(res, lpi), 2));
  const int64_t pw = RoundHalfEven((W - 8) / kCmPerInch * res);
  const int64_t ph = RoundHalfEven((Hc - 6) / kCmPerInch * res);
  const int64_t regionW = RoundHalfEven((W - 12) / kCmPerInch * res);
  const int64_t labelW = RoundHalfEven(3 * res / kCmPerInch);
  const int64_t fontSize = RoundHalfEven(res / 300 * 48);
  const int64_t textX = RoundHalfEven(res / 6);
  const int64_t textDY = RoundHalfEven(Real(rowH) / 2 - Real(fontSize) / 2 - 26);
  const int64_t shift0 = RoundHalfEven(
      CheckedDivide(CheckedDivide(Real(regionW) * 10000 - (W - 12) / kCmPerInch * L * Real(pitch), step),
             10000));

  // Requests that would give no usable pattern. A resolution of 0 is left to the
  // division of the labels below, which reports it.
  if (dpi < 0) Refuse("The printer dpi must be more than 0");
  if (dpi > 0 && pitch < 1)
    Refuse("The lens lpi must be more than 0 and less than twice the printer dpi");
  const Real plainLpi = CheckedDivide(res, Real(pitch));  // the plain pitch in lines per inch
  if (widthCm <= 12 || regionW < 1)
    Refuse("The paper width must be more than 12 cm");
  if (heightCm <= 6) Refuse("The paper height must be more than 6 cm");
  if (rows < 0) Refuse("The number of pattern rows must be at least 1");
  if (rowH <= 40) Refuse("The pattern rows are too low for their bars: choose fewer rows");

  q.TW = Dots(tw);
  q.rowH = Dots(rowH);
  q.pitch = Dots(pitch);
  q.barW = Dots(barW);
  q.PW = Dots(pw);
  q.PH = Dots(ph);
  q.regionW = Dots(regionW);
  q.labelW = Dots(labelW);
  q.fontSize = Dots(fontSize);
  q.textX = Dots(textX);
  q.textDY = Dots(textDY);
  q.shift0 = shift0;
  q.centreRow = Dots(RoundHalfEven(Real(rows) / 2));
  q.referenceSourceW = Dots(RoundHalfEven(res / 4));
  q.referenceLeft = Dots(labelW + regionW + RoundHalfEven(res / 8));
  q.referenceRight = Dots(labelW + regionW + RoundHalfEven(3 * res / 8));

  // Rows go from i = 1 to rows; their strip columns change monotonically with i, so the
  // first and the last row bound them all.
  auto srcWOf = [&](int64_t i) { return regionW + (i - q.centreRow - shift0) * int64_t(step); };
  if (rows > 0) {
    const int64_t first = srcWOf(1), last = srcWOf(rows);
    if (std::min(first, last) < 1 || std::max(first, last) > tw)
      Refuse("The tolerance is too large for this number of rows: choose a smaller "
             "tolerance or fewer rows");
  }

  q.rows.reserve(static_cast<size_t>(rows));
  for (int32_t i = 1; i <= rows; ++i) {
    PitchRow row;
    row.top = Dots(int64_t(i - 1) * rowH);
    row.srcW = srcWOf(i);
    row.labelRaw = RoundHalfEven(Real(row.srcW) * plainLpi / Real(regionW) * 10000);
    row.label = FloatToStr(Real(row.labelRaw) / 10000);
    q.rows.push_back(std::move(row));
  }
  return q;
}
