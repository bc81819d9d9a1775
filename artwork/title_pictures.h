#pragma once
// The program's title pictures, drawn in code: the logo of the setup column, the about
// picture of the picture window and the splash picture.
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/geometry.h"

// The 144 × 21 logo at the top of the setup column.
Bitmap LogoPicture();
// The 341 × 374 about picture of the picture window.
Bitmap AboutPicture();
// The 600 × 450 splash picture; its web-link button, captioned "Visit " and `linkCaption`,
// covers kSplashLinkArea.
Bitmap SplashPicture(const std::string& linkCaption);
inline constexpr Rect kSplashLinkArea{54, 240, 54 + 281, 240 + 41};
