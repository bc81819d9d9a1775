#pragma once
// Small rules the main window's handlers share.
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/fixed4.h"
#include "platform/rtl/conversions.h"

// A Fixed4 value as the window shows numbers: the general format with the user's separator.
inline std::string FixedText(Fixed4 value) { return FloatToStr(value.ToReal()); }

// The number of camera views the rest of the program can make: the views box offers 3..15,
// and a number typed or stored outside that range is taken as the nearest of them.
constexpr int32_t kMinViews = 3;
constexpr int32_t kMaxViews = 15;
constexpr int32_t UsableViewCount(int32_t views) {
  return std::clamp(views, kMinViews, kMaxViews);
}
