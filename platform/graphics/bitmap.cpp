#include "platform/graphics/bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/rtl/errors.h"

namespace {

// Pixels are allocated without being zeroed first: every constructor fills them once, and
// a second pass over a 100-megapixel picture would cost as much as the fill itself.
// Large pictures ask for huge pages, since a render makes several such pictures.
// A picture this machine cannot hold raises "Out of memory".
std::unique_ptr<uint8_t[]> Allocate(size_t bytes) {
  std::unique_ptr<uint8_t[]> bits;
  try {
    if (bytes) bits.reset(new uint8_t[bytes]);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory();
  }
  AdviseHugePages(bits.get(), bytes);
  return bits;
}

// A negative side is refused rather than made 0: it is a size computed wrongly upstream,
// and an empty picture in its place would pass as a result.
void CheckSides(int32_t width, int32_t height) {
  if (width < 0) throw ESizeLimit::Side("picture width", width);
  if (height < 0) throw ESizeLimit::Side("picture height", height);
}

}  // namespace

void AdviseHugePages(void* block, size_t bytes) {
  constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
  if (!block || bytes < 4 * kHugePage) return;
  const uintptr_t begin = (uintptr_t(block) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (uintptr_t(block) + bytes) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

size_t Bitmap::StrideFor(int32_t width, PixelFormat format) {
  const size_t bits = format == PixelFormat::Bits1 ? size_t(width) : size_t(width) * 24;
  return ((bits + 31) / 32) * 4;
}

Bitmap::Bitmap(int32_t width, int32_t height, PixelFormat format, NoFill)
    : width_(width), height_(height), format_(format) {
  CheckSides(width, height);
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  stride_ = StrideFor(width_, format_);
  capacity_ = ByteSize();
  bits_ = Allocate(capacity_);
}

Bitmap::Bitmap(int32_t width, int32_t height, PixelFormat format)
    : Bitmap(width, height, format, NoFill{}) {
  FillBytes(0xFF);
}

Bitmap Bitmap::Uninitialized(int32_t width, int32_t height, PixelFormat format) {
  return Bitmap(width, height, format, NoFill{});
}

Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      stride_(other.stride_),
      capacity_(other.ByteSize()),
      bits_(Allocate(other.ByteSize())) {
  if (ByteSize()) std::memcpy(bits_.get(), other.bits_.get(), ByteSize());
  palette_[0] = other.palette_[0];
  palette_[1] = other.palette_[1];
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    Bitmap copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      stride_(other.stride_),
      capacity_(other.capacity_),
      bits_(std::move(other.bits_)) {
  palette_[0] = other.palette_[0];
  palette_[1] = other.palette_[1];
  other.width_ = other.height_ = 0;
  other.stride_ = 0;
  other.capacity_ = 0;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    stride_ = other.stride_;
    capacity_ = other.capacity_;
    bits_ = std::move(other.bits_);
    palette_[0] = other.palette_[0];
    palette_[1] = other.palette_[1];
    other.width_ = other.height_ = 0;
    other.stride_ = 0;
    other.capacity_ = 0;
  }
  return *this;
}

Bitmap::~Bitmap() = default;

void Bitmap::Reshape(int32_t width, int32_t height, PixelFormat format) {
  CheckSides(width, height);
  if (width == 0 || height == 0) width = height = 0;
  const size_t stride = StrideFor(width, format);
  const size_t bytes = stride * size_t(height);
  if (bytes > capacity_) {
    // The new memory first: when it cannot be had, the bitmap stays whole as it was.
    std::unique_ptr<uint8_t[]> bits = Allocate(bytes);
    bits_ = std::move(bits);
    capacity_ = bytes;
  }
  width_ = width;
  height_ = height;
  format_ = format;
  stride_ = stride;
}

void Bitmap::CropInPlace(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (left < 0 || top < 0 || width < 0 || height < 0 || int64_t(left) + width > width_ ||
      int64_t(top) + height > height_ || format_ != PixelFormat::Bits24)
    throw EInvalidGraphic();
  if (width == 0 || height == 0) {
    width_ = height_ = 0;
    stride_ = StrideFor(0, format_);
    return;
  }
  // Row y moves from (top + y) × old stride + 3 × left to y × new stride: never to a
  // higher address, and never over a row still to be moved, so rows go top to bottom.
  const size_t oldStride = stride_;
  const size_t newStride = StrideFor(width, format_);
  const size_t rowBytes = 3 * size_t(width);
  uint8_t* bits = bits_.get();
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* dst = bits + size_t(y) * newStride;
    std::memmove(dst, bits + size_t(top + y) * oldStride + 3 * size_t(left), rowBytes);
    std::memset(dst + rowBytes, 0xFF, newStride - rowBytes);
  }
  width_ = width;
  height_ = height;
  stride_ = newStride;
}

void Bitmap::FillBytes(uint8_t value) {
  if (ByteSize()) std::memset(bits_.get(), value, ByteSize());
}

void Bitmap::SetSize(int32_t width, int32_t height) {
  if (width == width_ && height == height_) return;
  Bitmap resized(width, height, format_);
  resized.palette_[0] = palette_[0];
  resized.palette_[1] = palette_[1];
  const int32_t rows = std::min(height_, resized.height_);
  const int32_t cols = std::min(width_, resized.width_);
  for (int32_t y = 0; y < rows; ++y) {
    const uint8_t* src = ScanLine(y);
    uint8_t* dst = resized.ScanLine(y);
    if (format_ == PixelFormat::Bits24) {
      std::memcpy(dst, src, size_t(cols) * 3);
    } else {
      const int32_t fullBytes = cols / 8;
      std::memcpy(dst, src, size_t(fullBytes));
      for (int32_t x = fullBytes * 8; x < cols; ++x) {
        const uint8_t mask = uint8_t(0x80 >> (x & 7));
        dst[x >> 3] = (src[x >> 3] & mask) ? (dst[x >> 3] | mask) : (dst[x >> 3] & ~mask);
      }
    }
  }
  *this = std::move(resized);
}

void Bitmap::SetFormat(PixelFormat format) {
  if (format == format_) return;
  // A 24-bit result is written pixel by pixel below; a 1-bit one starts white.
  Bitmap converted = format == PixelFormat::Bits24 ? Bitmap(width_, height_, format, NoFill{})
                                                   : Bitmap(width_, height_, format);
  if (format == PixelFormat::Bits24) {
    // Each source byte stands for eight pixels: their 24 bytes come from a table.
    uint8_t colour[2][3];
    for (int e = 0; e < 2; ++e)
      colour[e][0] = BlueOf(palette_[e]), colour[e][1] = GreenOf(palette_[e]), colour[e][2] = RedOf(palette_[e]);
    std::unique_ptr<uint8_t[]> table(new uint8_t[256 * 24]);
    for (int v = 0; v < 256; ++v)
      for (int b = 0; b < 8; ++b) std::memcpy(&table[v * 24 + 3 * b], colour[(v >> (7 - b)) & 1], 3);
    const int32_t fullBytes = width_ / 8;
    for (int32_t y = 0; y < height_; ++y) {
      const uint8_t* src = ScanLine(y);
      uint8_t* dst = converted.ScanLine(y);
      for (int32_t i = 0; i < fullBytes; ++i) std::memcpy(dst + 24 * size_t(i), &table[src[i] * 24], 24);
      for (int32_t x = fullBytes * 8; x < width_; ++x)
        std::memcpy(dst + 3 * size_t(x), colour[(src[x >> 3] >> (7 - (x & 7))) & 1], 3);
    }
  } else {
    for (int32_t y = 0; y < height_; ++y) {
      const uint8_t* src = ScanLine(y);
      uint8_t* dst = converted.ScanLine(y);
      for (int32_t x = 0; x < width_; ++x) {
        const int sum = src[3 * x] + src[3 * x + 1] + src[3 * x + 2];
        if (sum < 3 * 128) dst[x >> 3] &= uint8_t(~(0x80 >> (x & 7)));
      }
    }
  }
  *this = std::move(converted);
}

TColor Bitmap::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  const uint8_t* row = ScanLine(y);
  if (format_ == PixelFormat::Bits1) return (row[x >> 3] & (0x80 >> (x & 7))) ? palette_[1] : palette_[0];
  return RGBColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
}

void Bitmap::SetPixel(int32_t x, int32_t y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* row = ScanLine(y);
  if (format_ == PixelFormat::Bits1) {
    const uint8_t mask = uint8_t(0x80 >> (x & 7));
    // Nearest of the two table colours decides the bit.
    auto distance = [](TColor a, TColor b) {
      auto d = [](int p, int q) { return (p - q) * (p - q); };
      return d(RedOf(a), RedOf(b)) + d(GreenOf(a), GreenOf(b)) + d(BlueOf(a), BlueOf(b));
    };
    if (distance(color, palette_[1]) <= distance(color, palette_[0]))
      row[x >> 3] |= mask;
    else
      row[x >> 3] &= uint8_t(~mask);
    return;
  }
  row[3 * x] = BlueOf(color);
  row[3 * x + 1] = GreenOf(color);
  row[3 * x + 2] = RedOf(color);
}
