#pragma once
// A quantity with four decimals, held as a signed 64-bit count of ten-thousandths. Values
// come from extended-precision (long double) arithmetic and are stored by rounding half to
// even.
#include <compare>
#include <cstdint>
#include <optional>

#include "common/checked_math.h"

struct Fixed4 {
  int64_t raw = 0;  // the quantity × 10000

  static constexpr Fixed4 FromRaw(int64_t raw) { return Fixed4{raw}; }
  static constexpr Fixed4 FromInt(int64_t whole) { return Fixed4{whole * 10000}; }
  // Round(value × 10000), half to even, computed in extended precision. A value whose
  // ten-thousandths have no 64-bit count (a settings file holding 1e300, NaN) raises
  // "Invalid floating point operation"; TryFromReal gives nothing then.
  static Fixed4 FromReal(long double value) { return Fixed4{RoundHalfEven(value * 10000.0L)}; }
  static std::optional<Fixed4> TryFromReal(long double value) {
    const std::optional<int64_t> raw = TryRoundHalfEven(value * 10000.0L);
    if (!raw) return std::nullopt;
    return Fixed4{*raw};
  }

  // Round(value × 10000) held inside ±kHeldLimit (NaN gives 0): for quotients that a
  // zero divisor makes infinite. Half the 64-bit range, so that sums and differences of
  // two held values still fit.
  static constexpr int64_t kHeldLimit = INT64_MAX / 2;
  static Fixed4 FromRealHeld(long double value) {
    return Fixed4{HeldRoundHalfEven(value * 10000.0L, -kHeldLimit, kHeldLimit)};
  }

  long double ToReal() const { return static_cast<long double>(raw) / 10000.0L; }

  friend constexpr auto operator<=>(Fixed4, Fixed4) = default;
  friend constexpr Fixed4 operator+(Fixed4 a, Fixed4 b) { return {a.raw + b.raw}; }
  friend constexpr Fixed4 operator-(Fixed4 a, Fixed4 b) { return {a.raw - b.raw}; }
  friend constexpr Fixed4 operator-(Fixed4 a) { return {-a.raw}; }
  friend constexpr Fixed4 operator*(Fixed4 a, int64_t n) { return {a.raw * n}; }
  friend constexpr Fixed4 operator*(int64_t n, Fixed4 a) { return {a.raw * n}; }
  Fixed4& operator+=(Fixed4 b) { raw += b.raw; return *this; }
  Fixed4& operator-=(Fixed4 b) { raw -= b.raw; return *this; }
};
