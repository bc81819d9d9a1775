#pragma once
// The photographs the benchmarks open, written by libjpeg at quality 90 as a camera would.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

namespace bench_work {

// Writes a w × h JPEG file of three samples a pixel in `space` (JCS_RGB, JCS_EXT_BGR);
// `rowAt(y)` gives the samples of row y.
template <class RowAt>
void WriteJpegFile(const std::string& path, int32_t w, int32_t h, J_COLOR_SPACE space, RowAt&& rowAt) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(rowAt(int32_t(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(file);
}

}  // namespace bench_work
