#pragma once
// JPEG files made by libjpeg's own compressor, so that the readers are tested and the
// benchmarks fed with what real encoders write, not with our own idea of the format.
#include <cstdio>
#include <functional>
#include <string>

#include <jpeglib.h>

#include "platform/graphics/bitmap.h"

// A w × h JPEG of `components` samples a pixel in `space`; `fillRow(y, row)` writes the
// samples of row y. CMYK carries Adobe's marker, as the files of the programs that write
// CMYK do.
std::string CompressedJpeg(int w, int h, int components, J_COLOR_SPACE space, int quality,
                           bool progressive,
                           const std::function<void(int y, JSAMPLE* row)>& fillRow);

// A 24-bit picture as a camera writes it: quality 90, baseline.
std::string CompressedJpeg(const Bitmap& picture, int quality = 90);
