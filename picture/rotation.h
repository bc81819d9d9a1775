#pragma once
// Exact quarter turns of a 24-bit picture: pixels are moved, never interpolated, so four
// turns one way, or one each way, give back the same picture.
//
// The turn reads the source down its columns, which on a large picture would touch a new
// cache line (and soon a new page) for every pixel. It works in square tiles instead, so
// that the rows of one tile of the source stay in the cache while the tile's columns are
// written out as rows, fetching the next tile's rows meanwhile; inside a tile, blocks of
// 4 × 4 pixels are transposed with byte shuffles where the processor has them. The whole
// turn runs near the speed of copying the picture.
#include <cstdint>

#include "platform/graphics/bitmap.h"

// `dest` becomes the turned picture, source.Height() × source.Width(), in its own memory
// when that is large enough (whatever it held is overwritten): clockwise
// R(x, y) = S(y, H − 1 − x), counter-clockwise R(x, y) = S(W − 1 − y, x). Bands of rows run
// on all processors. A picture that is not 24-bit raises EInvalidGraphic, `dest` untouched.
void RotateQuarter(const Bitmap& source, Bitmap& dest, bool clockwise);
