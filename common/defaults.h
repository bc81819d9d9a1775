#pragma once
// The first values that more than one place in the program starts from: the window's
// controls, the working state, the settings files and the render's own settings.
#include <cstdint>
#include <string_view>

#include "common/fixed4.h"

// The lens LPI of a first run, and the LPI a path file's 0 stands for: 60.004.
inline constexpr Fixed4 kDefaultLensLpi = Fixed4::FromRaw(600040);
// DepthStrength at the start and after "Close the picture": 0.4 (the depth box's 1 × 0.4).
inline constexpr Fixed4 kDefaultDepthStrength = Fixed4::FromRaw(4000);
// The frame an output side of -0.5 inch stands for, whose side plus the half-inch margin is
// 0: the design frame of 4 x 6 inches.
inline constexpr Fixed4 kZeroFrameWidthInch = Fixed4::FromInt(4);
inline constexpr Fixed4 kZeroFrameHeightInch = Fixed4::FromInt(6);
// The camera views of a first run.
inline constexpr int32_t kDefaultViewCount = 7;
// The focus track bar's design position: layer "7".
inline constexpr int32_t kDefaultFocusPosition = 6;
// The memo text box's design text.
inline constexpr std::string_view kDefaultMemoText = "memo";
