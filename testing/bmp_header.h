#pragma once
// The fields of a BMP file's headers that the tests check, read from the file's bytes
// (little-endian); a field the bytes are too short for reads -1.
#include <cstdint>
#include <string>

struct BmpHeader {
  int64_t fileSize, pixelOffset, width, height, bitsPerPixel, xPixelsPerMetre, yPixelsPerMetre;
};

inline BmpHeader ReadBmpHeader(const std::string& bytes) {
  auto field = [&](size_t at, size_t size) -> int64_t {
    if (bytes.size() < at + size) return -1;
    uint32_t v = 0;
    for (size_t i = 0; i < size; ++i) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return size == 4 ? int64_t(int32_t(v)) : int64_t(v);
  };
  return BmpHeader{field(2, 4),  field(10, 4), field(18, 4), field(22, 4),
                   field(28, 2), field(38, 4), field(42, 4)};
}
