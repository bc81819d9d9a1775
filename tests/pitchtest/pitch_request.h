#pragma once
// A request of the pitch-test pattern as the window's inputs give it, with the window's
// defaults: A4 (21 × 29 cm), 1200 dpi, 40 lpi, step 10, 11 rows.
#include <cstdint>

#include "common/fixed4.h"

struct PitchRequest {
  int32_t dpi = 1200;
  int32_t widthCm = 21;
  int32_t heightCm = 29;
  Fixed4 lens = Fixed4::FromInt(40);
  int32_t step = 10;
  int32_t rows = 11;
};
