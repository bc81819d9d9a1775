#pragma once
// 24-bit BMP files written through a descriptor the caller holds, byte for byte as
// SaveBitmapFile writes them: the 14-byte file header, the 40-byte info header (resolution
// 0, size fields 0 for a file of 4 GiB or more), then the rows bottom-up, each padded with
// zeros to a multiple of 4 bytes. Writing through the descriptor of a new file, instead of
// opening a name again with truncation, spares the flush that some file systems (ext4) make
// when a truncated file is closed.
#include <cstdint>

#include "platform/graphics/bitmap.h"

constexpr int kBmp24HeaderBytes = 54;
void Bmp24Header(uint8_t head[kBmp24HeaderBytes], int32_t width, int32_t height);

// Writes the whole file of `picture` (24-bit, not empty) into `fd` from offset 0. False
// with errno when a write fails.
bool WriteBmp24(int fd, const Bitmap& picture);
