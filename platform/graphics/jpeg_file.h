#pragma once
// JPEG decoding through libjpeg (release 6b interface): full size, floating-point inverse
// DCT, fancy upsampling, block smoothing. A colour picture gives 24-bit colour; a grey one
// is reduced to 236 grey levels with Floyd-Steinberg dithering, then made 24-bit. A corrupt
// or truncated file raises EInvalidGraphic with libjpeg's reason; a file that cannot be
// opened raises EFOpenError.
#include <string_view>

#include "platform/graphics/bitmap.h"

Bitmap LoadJpegFile(std::string_view path);
