#pragma once
// The output geometry on plain numbers: the lens pitch used for the output, the output
// resolution, and the conversions between inches and centimetres of the size editors.
// Every rounding is half to even in extended precision; a result that does not fit the
// 64-bit count of Fixed4 raises instead of wrapping.
#include <cstdint>
#include <optional>

#include "common/fixed4.h"

// The lens pitch used for the output: Round(lpi × 10000) plus the printer error adjustment
// in hundredths of an LPI, so that the sum is exact.
Fixed4 LensLpi(long double lpi, int32_t adjustment);

// Output pixels per inch: views × lens LPI, exact, keeping the four decimals.
Fixed4 OutputPpi(int32_t views, Fixed4 lensLpi);

// Round(2.54 × inches): the centimetre text of the size boxes, four decimals.
Fixed4 CentimetresFromInches(Fixed4 inches);
// Round(cm / 25400 × 10000), which equals Round(cm / 2.54); together with
// CentimetresFromInches it returns every four-decimal inch value unchanged.
Fixed4 InchesFromCentimetres(Fixed4 centimetres);

// The value an LPI or size editor may store into the preset store, or none. pitch.ini and
// size.ini hold their reals with no separator, so a negative value would run into the
// field before it and make the file unreadable; a zero LPI or size gives no output at
// all. Only a number that is positive after rounding to four decimals is stored; for any
// other the editor keeps the stored value, so it never reaches the files.
std::optional<Fixed4> StorablePresetValue(long double number);
