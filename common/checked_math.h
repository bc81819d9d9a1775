#pragma once
// Extended-precision steps that fail as the floating-point unit reports them, and the
// narrowing of 64-bit results into the 32-bit sizes and places of pictures. Every rounding
// and division of the program's formulas goes through here, so that no value out of range
// reaches a cast.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/rtl/errors.h"

// a / b; a zero divisor raises "Floating point division by zero", 0 / 0 (or NaN / 0)
// "Invalid floating point operation".
inline long double CheckedDivide(long double a, long double b) {
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return a / b;
}

// 2^63: the first magnitude a signed 64-bit integer cannot hold.
inline constexpr long double kInt64Limit = 9223372036854775808.0L;

// Round half to even (the default rounding mode) into a signed 64-bit integer, or nothing
// when the result has no such integer (NaN, infinities, |value| ≥ 2^63).
inline std::optional<int64_t> TryRoundHalfEven(long double value) {
  const long double rounded = std::nearbyint(value);
  if (!(rounded >= -kInt64Limit && rounded < kInt64Limit)) return std::nullopt;
  return static_cast<int64_t>(rounded);
}

// Round half to even; a value with no 64-bit result raises "Invalid floating point
// operation".
inline int64_t RoundHalfEven(long double value) {
  const std::optional<int64_t> rounded = TryRoundHalfEven(value);
  if (!rounded) throw EInvalidOp();
  return *rounded;
}

// Round half to even, held inside lo .. hi; NaN gives 0. For quotients that a size of no
// pixels may make infinite where the caller keeps going with the nearest value it can
// hold, rather than failing.
inline int64_t HeldRoundHalfEven(long double value, int64_t lo, int64_t hi) {
  if (std::isnan(value)) return 0;
  const long double rounded = std::nearbyint(value);
  if (rounded <= static_cast<long double>(lo)) return lo;
  if (rounded >= static_cast<long double>(hi)) return hi;
  return static_cast<int64_t>(rounded);
}

// The same into a 32-bit pixel number.
inline int32_t HeldRoundInt32(long double value) {
  return static_cast<int32_t>(HeldRoundHalfEven(value, INT32_MIN, INT32_MAX));
}

// Truncation toward zero; a value with no 64-bit result raises "Invalid floating point
// operation".
inline int64_t TruncTowardZero(long double value) {
  const long double truncated = std::trunc(value);
  if (!(truncated >= -kInt64Limit && truncated < kInt64Limit)) throw EInvalidOp();
  return static_cast<int64_t>(truncated);
}

// A picture side (width or height) in pixels: 0 .. 2147483647, else ESizeLimit. `what`
// names it for the message ("output width").
inline int32_t PictureSide(int64_t pixels, std::string_view what) {
  if (pixels < 0 || pixels > INT32_MAX) throw ESizeLimit::Side(what, pixels);
  return static_cast<int32_t>(pixels);
}

// A pixel place or offset, which may be negative, in the 32-bit range, else ESizeLimit.
inline int32_t PicturePlace(int64_t pixels, std::string_view what) {
  if (pixels < INT32_MIN || pixels > INT32_MAX) throw ESizeLimit::Place(what, pixels);
  return static_cast<int32_t>(pixels);
}
