#pragma once
// Extended-precision steps that fail the way the program's floating-point unit fails.
#include <cmath>
#include <cstdint>

#include "platform/rtl/errors.h"

// a / b; a zero divisor raises "Floating point division by zero", 0 / 0 "Invalid floating
// point operation".
inline long double CheckedDivide(long double a, long double b) {
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return a / b;
}

// Round half to even into a signed 64-bit integer; a value outside its range raises
// "Invalid floating point operation".
inline int64_t CheckedRound(long double value) {
  const long double rounded = std::nearbyint(value);
  if (!(rounded >= -9223372036854775808.0L && rounded < 9223372036854775808.0L))
    throw EInvalidOp();
  return static_cast<int64_t>(rounded);
}
