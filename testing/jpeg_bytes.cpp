/*
 * Compresses rows of samples into a complete JPEG file held in memory. The general overload takes
 * libjpeg's compressor from set-up to clean-up and asks its callback for one row at a time; the
 * bitmap overload supplies that callback.
 */
#include "testing/jpeg_bytes.h"

#include <cstdlib>
#include <cstring>
#include <vector>

std::string CompressedJpeg(int w, int h, int components, J_COLOR_SPACE space, int quality,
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
  // The defaults depend on the input colour space, so that is set first; they also reset the
  // quality tables and the scan script, so quality and progression follow.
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
  // The size is final only after the finish call. The buffer is libjpeg's malloc, which destroying
  // the compressor leaves alone, hence the copy and the free.
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

std::string CompressedJpeg(const Bitmap& picture, int quality) {
  // The picture's rows are blue, green, red, as libjpeg's extended BGR takes them.
  return CompressedJpeg(picture.Width(), picture.Height(), 3, JCS_EXT_BGR, quality, false,
                        [&](int y, JSAMPLE* row) {
                          std::memcpy(row, picture.ScanLine(y), 3 * size_t(picture.Width()));
                        });
}
