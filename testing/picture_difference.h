#pragma once
// Where two pictures first differ, said in words; the core of the tests' SamePixels and of
// the fuzz targets' round trips, free of any test framework.
#include <string>

#include "platform/graphics/bitmap.h"

// Empty when `actual` is the same picture as `expected`: the same size and format and the
// same colour at every pixel. With `padding`, also the same bytes past the pixels of every
// row. Otherwise the first difference: the size, the first pixel in row order with both
// colours, or the row whose padding differs.
std::string PictureDifference(const Bitmap& actual, const Bitmap& expected, bool padding = false);
