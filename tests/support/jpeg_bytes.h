#pragma once
// JPEG files made by libjpeg's own compressor, in memory, so that the readers are tested
// against what real encoders write and not against our own idea of the format.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

// A w × h JPEG of `components` samples a pixel in `space`; `fillRow(y, row)` writes the
// samples of row y. CMYK carries Adobe's marker, as the files of the programs that write
// CMYK do.
inline std::string CompressedJpeg(int w, int h, int components, J_COLOR_SPACE space, int quality,
                                  bool progressive,
                                  const std::function<void(int y, JSAMPLE* row)>& fillRow) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  if (space == JCS_CMYK) cinfo.write_Adobe_marker = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(size_t(w) * size_t(components));
  while (cinfo.next_scanline < cinfo.image_height) {
    fillRow(int(cinfo.next_scanline), row.data());
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}
