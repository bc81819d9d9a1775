#pragma once
// Saving the output picture as a 24-bit BMP carrying the output resolution.
#include <string_view>

#include "common/fixed4.h"
#include "platform/graphics/bitmap.h"

// Writes `picture` and its resolution (WriteBmpResolution with `ppi`) into a new file beside
// `fileName` and moves it over that name only once it is complete, so a save that fails
// part-way (a full disk) leaves a file that was there untouched and no partial file behind.
// The rows are written straight from the picture; nothing of its size is copied. A replaced
// file keeps its permissions; a link is followed and its target replaced.
//
// Failures keep the platform's messages: "Cannot create file "%s". %s" (with `fileName`)
// when the folder takes no new file or the name cannot be replaced, "Stream write error"
// when a write fails part-way.
void SaveOutputPicture(const Bitmap& picture, std::string_view fileName, Fixed4 ppi);
