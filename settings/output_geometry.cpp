/*
 * Computes on the stored ten-thousandths of Fixed4, with no state kept between calls.
 */
#include "settings/output_geometry.h"

#include "platform/rtl/errors.h"

Fixed4 LensLpi(long double lpi, int32_t adjustment) {
  int64_t sum = 0;
  // A 32-bit adjustment times 100 always fits 64 bits, so only the sum is checked; 47.997 LPI with
  // -3 gives 479970 - 300 = 479670.
  if (__builtin_add_overflow(Fixed4::FromReal(lpi).raw, int64_t{100} * adjustment, &sum))
    throw EOverflow();
  return Fixed4::FromRaw(sum);
}

Fixed4 OutputPpi(int32_t views, Fixed4 lensLpi) {
  int64_t product = 0;
  if (__builtin_mul_overflow(lensLpi.raw, int64_t{views}, &product)) throw EOverflow();
  return Fixed4::FromRaw(product);
}

Fixed4 CentimetresFromInches(Fixed4 inches) {
  return Fixed4::FromRaw(RoundHalfEven(2.54L * static_cast<long double>(inches.raw)));
}

Fixed4 InchesFromCentimetres(Fixed4 centimetres) {
  return Fixed4::FromRaw(
      RoundHalfEven(static_cast<long double>(centimetres.raw) / 25400.0L * 10000.0L));
}

std::optional<Fixed4> StorablePresetValue(long double number) {
  std::optional<Fixed4> value = Fixed4::TryFromReal(number);
  // Tested on the rounded count, so 0.00004, though positive, becomes 0 and is refused.
  if (!value || value->raw <= 0) return std::nullopt;
  return value;
}
