/*
 * Lays out the header in a stack buffer, then gathers pointers to it, to the picture's rows and to
 * shared zero padding, and hands them to positioned writes batch by batch. No pixel is copied
 * here.
 */
#include "common/bmp24_file.h"

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/new_file.h"
#include "platform/rtl/file_system.h"

namespace {

void Put32(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

void Bmp24Header(uint8_t head[kBmp24HeaderBytes], int32_t width, int32_t height) {
  std::memset(head, 0, kBmp24HeaderBytes);
  const uint64_t fileBytes = Bmp24FileBytes(width, height);
  // At 40000 × 40000 the file takes 4,800,000,054 bytes, more than 32 bits hold, so both size
  // fields become 0.
  const bool large = fileBytes > UINT32_MAX;
  head[0] = 'B';
  head[1] = 'M';
  Put32(head + 2, large ? 0 : fileBytes);
  Put32(head + 10, kBmp24HeaderBytes);
  Put32(head + 14, 40);
  Put32(head + 18, uint32_t(width));
  Put32(head + 22, uint32_t(height));
  head[26] = 1;
  head[28] = 24;
  Put32(head + 34, large ? 0 : fileBytes - kBmp24HeaderBytes);
}

bool WriteBmp24(int fd, const Bitmap& picture) {
  uint8_t head[kBmp24HeaderBytes];
  Bmp24Header(head, picture.Width(), picture.Height());
  static const uint8_t zeros[4] = {0, 0, 0, 0};
  const size_t pixelBytes = 3 * size_t(picture.Width());
  // Width 5 gives 15 bytes and 1 of padding; the outer % 4 turns 4 into 0 for width 4.
  const size_t pad = (4 - pixelBytes % 4) % 4;
  // Batches of rows, so that the buffers of one write stay a few hundred.
  constexpr int32_t kRowBatch = 256;
  std::vector<iovec> iov;
  iov.reserve(2 * kRowBatch + 1);
  iov.push_back({head, kBmp24HeaderBytes});
  off_t at = 0;
  for (int32_t top = picture.Height() - 1; top >= 0; top -= kRowBatch) {
    // Only the first batch carries the header, so its 54 bytes must move the next offset too.
    size_t bytes = at == 0 ? kBmp24HeaderBytes : 0;
    for (int32_t y = top; y >= std::max(top - kRowBatch + 1, 0); --y) {
      iov.push_back({const_cast<uint8_t*>(picture.ScanLine(y)), pixelBytes});
      if (pad) iov.push_back({const_cast<uint8_t*>(zeros), pad});
      bytes += pixelBytes + pad;
    }
    if (!TransferAllAt(fd, iov, at, true)) return false;
    at += off_t(bytes);
    iov.clear();
  }
  return true;
}
