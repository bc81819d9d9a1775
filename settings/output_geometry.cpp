#include "settings/output_geometry.h"

#include <cmath>

#include "platform/rtl/errors.h"

namespace {

// 2^63: the first magnitude a 64-bit count cannot hold.
constexpr long double kFixed4Limit = 9223372036854775808.0L;

std::optional<int64_t> TryRound(long double scaled) {
  long double r = std::nearbyint(scaled);
  if (!std::isfinite(r) || r >= kFixed4Limit || r < -kFixed4Limit) return std::nullopt;
  return static_cast<int64_t>(r);
}

Fixed4 RoundRaw(long double scaled) {
  std::optional<int64_t> r = TryRound(scaled);
  if (!r) throw EInvalidOp();
  return Fixed4::FromRaw(*r);
}

}  // namespace

std::optional<Fixed4> TryRoundToFixed4(long double value) {
  std::optional<int64_t> r = TryRound(value * 10000.0L);
  if (!r) return std::nullopt;
  return Fixed4::FromRaw(*r);
}

Fixed4 RoundToFixed4(long double value) { return RoundRaw(value * 10000.0L); }

Fixed4 LensLpi(long double lpi, int32_t adjustment) {
  int64_t sum = 0;
  if (__builtin_add_overflow(RoundToFixed4(lpi).raw, int64_t{100} * adjustment, &sum))
    throw EOverflow();
  return Fixed4::FromRaw(sum);
}

Fixed4 OutputPpi(int32_t views, Fixed4 lensLpi) {
  int64_t product = 0;
  if (__builtin_mul_overflow(lensLpi.raw, int64_t{views}, &product)) throw EOverflow();
  return Fixed4::FromRaw(product);
}

Fixed4 CentimetresFromInches(Fixed4 inches) {
  return RoundRaw(2.54L * static_cast<long double>(inches.raw));
}

Fixed4 InchesFromCentimetres(Fixed4 centimetres) {
  return RoundRaw(static_cast<long double>(centimetres.raw) / 25400.0L * 10000.0L);
}

std::optional<Fixed4> StorablePresetValue(long double number) {
  std::optional<Fixed4> value = TryRoundToFixed4(number);
  if (!value || value->raw <= 0) return std::nullopt;
  return value;
}
