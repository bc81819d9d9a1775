#pragma once
// A device-independent bitmap in memory: 24-bit (B, G, R bytes a pixel) or 1-bit (eight
// pixels a byte, the leftmost in the high bit, with a two-entry colour table), rows padded
// to a multiple of 4 bytes and stored top row first in one block. Hot loops work on the
// rows through ScanLine; there is no per-pixel call in a hot path.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/graphics/colors.h"

enum class PixelFormat { Bits1, Bits24 };

// Asks for huge pages over the whole 2 MB pages inside a large block: the first touch of a
// fresh 4 KB page costs about as much as writing it several times over, and threads that
// fault pages of one region in turn wait on each other's page-table locks. Smaller blocks
// are left as they are.
void AdviseHugePages(void* block, size_t bytes);

// Sizes: a side of 0 makes an empty 0 × 0 bitmap; a negative side raises ESizeLimit, and
// pixels this machine cannot hold raise EOutOfMemory ("Out of memory"), both leaving a
// bitmap being changed as it was.
class Bitmap {
 public:
  Bitmap() = default;  // empty 24-bit bitmap of 0 × 0
  // New pixels are white (1-bit: colour-table entry 1, which is white).
  Bitmap(int32_t width, int32_t height, PixelFormat format = PixelFormat::Bits24);
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap();

  // A bitmap whose pixel bytes are left undefined, for code that writes every row itself
  // (file loaders, decoders): it spares a fill pass over pictures of hundreds of megabytes.
  static Bitmap Uninitialized(int32_t width, int32_t height,
                              PixelFormat format = PixelFormat::Bits24);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Bytes of one stored row, a multiple of 4.
  size_t Stride() const { return stride_; }
  static size_t StrideFor(int32_t width, PixelFormat format);

  uint8_t* ScanLine(int32_t y) { return bits_.get() + static_cast<size_t>(y) * stride_; }
  const uint8_t* ScanLine(int32_t y) const {
    return bits_.get() + static_cast<size_t>(y) * stride_;
  }
  uint8_t* Bits() { return bits_.get(); }
  const uint8_t* Bits() const { return bits_.get(); }
  size_t ByteSize() const { return stride_ * static_cast<size_t>(height_); }

  // Gives the bitmap a new size and format whose pixel bytes are undefined, like
  // Uninitialized, but keeps its memory when that is large enough: a render that remakes
  // pictures of the same size again and again then touches no fresh pages, whose first
  // touch costs more than writing them.
  void Reshape(int32_t width, int32_t height, PixelFormat format = PixelFormat::Bits24);
  // Keeps only the region width × height at (left, top), moved to the top-left corner in
  // the bitmap's own memory, which it keeps. 24-bit only; a region that does not lie inside
  // raises EInvalidGraphic.
  void CropInPlace(int32_t left, int32_t top, int32_t width, int32_t height);

  // Changes the size; pixels inside both sizes keep their values, new ones are white
  // (1-bit: entry 1). The colour table is kept.
  void SetSize(int32_t width, int32_t height);
  // Converts to the other format in place (24 to 1 bit: black where the colour is closer to
  // black than to white; 1 to 24 bit: the colour table's colours).
  void SetFormat(PixelFormat format);

  // 1-bit colour table: entry 0 and entry 1 (black and white by default).
  TColor PaletteEntry(int index) const { return palette_[index & 1]; }
  void SetPaletteEntry(int index, TColor color) { palette_[index & 1] = color; }

  // Slow single-pixel access for tests and tiny drawings.
  TColor Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, TColor color);

  // Fills every byte of the picture with one value (fast clear).
  void FillBytes(uint8_t value);

 private:
  struct NoFill {};
  Bitmap(int32_t width, int32_t height, PixelFormat format, NoFill);

  int32_t width_ = 0;
  int32_t height_ = 0;
  PixelFormat format_ = PixelFormat::Bits24;
  size_t stride_ = 0;
  size_t capacity_ = 0;  // bytes allocated, at least ByteSize()
  std::unique_ptr<uint8_t[]> bits_;
  TColor palette_[2] = {clBlack, clWhite};
};
