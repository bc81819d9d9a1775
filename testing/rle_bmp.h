#pragma once
// A run-length coded (8-bit, BI_RLE8) BMP of w x h pixels of one colour, as another
// program could write one: every row runs of up to 255 pixels and an end of line, then an
// end of picture. A few bytes a row, whatever the size.
#include <algorithm>
#include <cstdint>
#include <string>

inline std::string RunLengthBmp(int32_t w, int32_t h, uint8_t blue = 40, uint8_t green = 90,
                                uint8_t red = 200) {
  std::string data;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; x += 255) {
      data += char(std::min<int32_t>(255, w - x));
      data += char(1);  // colour-table entry 1
    }
    data += std::string("\0\0", 2);
  }
  data += std::string("\0\1", 2);
  const uint32_t offset = 14 + 40 + 8;
  std::string file(offset, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, offset + uint32_t(data.size()));
  put32(10, offset);
  put32(14, 40);
  put32(18, uint32_t(w));
  put32(22, uint32_t(h));
  file[26] = 1;  // planes
  file[28] = 8;  // bits a pixel
  put32(30, 1);  // BI_RLE8
  put32(34, uint32_t(data.size()));
  put32(46, 2);  // colours used
  file[58] = char(blue);
  file[59] = char(green);
  file[60] = char(red);
  return file + data;
}
