#pragma once
// The alignment band of the output picture as each save and print asks for it.
#include <cstdint>

#include "platform/graphics/bitmap.h"

// Gives `picture` one band of alignment bars at its right edge (AddAlignmentBars with
// `viewCount`) when `bars` is set and none when it is not. `bandWidth` is the width of the
// band the picture carries now, 0 for none, and is kept up to date. A band already there
// stays; one that is no longer wanted is cut off in the picture's own memory. So however
// often one picture is saved and printed, each output is the plain picture or the plain
// picture and one band.
void SetAlignmentBand(Bitmap& picture, int32_t& bandWidth, bool bars, int32_t viewCount);
