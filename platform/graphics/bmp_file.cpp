#include "platform/graphics/bmp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"

namespace {

// --- files -----------------------------------------------------------------------------

class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (a late write error shows here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The allocation budget of run-length coded pictures (see WithinReadBudget): 128 pixels a
// byte of coded data, just above the 127.5 of runs of 255, and a floor of a megapixel
// (3 MB) for small pictures written with deltas or an early end.
constexpr uint64_t kRlePixelsPerByte = 128;
constexpr uint64_t kRleFloorPixels = uint64_t(1) << 20;

bool ReadAt(int fd, void* buffer, size_t bytes, off_t offset) {
  std::vector<iovec> iov{{buffer, bytes}};
  return bytes == 0 || TransferAllAt(fd, iov, offset, false);
}

[[noreturn]] void NotValid() { throw EInvalidGraphic(); }

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
void Put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// --- reading ---------------------------------------------------------------------------

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

struct Header {
  int64_t width = 0, height = 0;  // height < 0: rows stored top-down
  uint32_t bitCount = 0, compression = kRgb;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue
  std::vector<uint8_t> palette;   // B, G, R a colour
  uint32_t colours = 0;
  uint64_t dataOffset = 0;
};

// One channel of a bit-field pixel scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0, bits = 0;
  uint8_t table[256] = {};  // for fields narrower than 8 bits

  explicit Channel(uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    const uint32_t field = m >> shift;
    if ((field & (field + 1)) != 0) NotValid();  // the bits of a field must be contiguous
    bits = std::popcount(field);
    if (bits < 8) {
      const uint32_t max = (1u << bits) - 1;
      for (uint32_t v = 0; v <= max; ++v) table[v] = uint8_t((v * 255 + max / 2) / max);
    }
  }
  uint8_t operator()(uint32_t pixel) const {
    if (mask == 0) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    return bits >= 8 ? uint8_t(v >> (bits - 8)) : table[v];
  }
};

Header ReadHeader(int fd, uint64_t fileSize) {
  Header h;
  uint8_t start[18];
  if (fileSize < 14 + 12 || !ReadAt(fd, start, sizeof start, 0)) NotValid();
  if (start[0] != 'B' || start[1] != 'M') NotValid();
  const uint32_t infoSize = U32(start + 14);
  if (infoSize < 12 || (infoSize > 12 && infoSize < 16) || infoSize > 4096) NotValid();
  if (14 + uint64_t(infoSize) > fileSize) NotValid();
  // Everything up to the end of a largest colour table (and separate masks) is read at once.
  const size_t headBytes = size_t(std::min<uint64_t>(fileSize, 14 + infoSize + 16 + 256 * 4));
  std::vector<uint8_t> head(headBytes);
  if (!ReadAt(fd, head.data(), head.size(), 0)) NotValid();
  const uint8_t* info = head.data() + 14;
  h.dataOffset = U32(head.data() + 10);

  size_t entrySize = 4;
  uint64_t tableStart = 14 + infoSize;
  if (infoSize == 12) {
    // The oldest header: 16-bit sizes, rows always bottom-up, three-byte table entries.
    h.width = U16(info + 4);
    h.height = U16(info + 6);
    h.bitCount = U16(info + 10);
    entrySize = 3;
  } else {
    h.width = int32_t(U32(info + 4));
    h.height = int32_t(U32(info + 8));
    h.bitCount = U16(info + 14);
    h.compression = infoSize >= 20 ? U32(info + 16) : kRgb;
    h.colours = infoSize >= 36 ? U32(info + 32) : 0;
    const bool os2 = infoSize != 40 && infoSize <= 64 && infoSize != 52 && infoSize != 56;
    if (os2 && h.compression >= kBitfields) NotValid();  // its Huffman and RLE24 codings
    if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
      const uint8_t* masks = info + 40;
      if (infoSize == 40) {
        tableStart += h.compression == kBitfields ? 12 : 16;  // masks follow the header
        if (tableStart > fileSize) NotValid();
      } else if (infoSize < 52) {
        NotValid();
      }
      for (int c = 0; c < 3; ++c) h.masks[c] = U32(masks + 4 * c);
    }
  }
  if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) NotValid();

  switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24: break;
    case 16:
    case 32: break;
    default: NotValid();
  }
  switch (h.compression) {
    case kRgb: break;
    case kRle8:
      if (h.bitCount != 8 || h.height < 0) NotValid();
      break;
    case kRle4:
      if (h.bitCount != 4 || h.height < 0) NotValid();
      break;
    case kBitfields:
    case kAlphaBitfields:
      if (h.bitCount != 16 && h.bitCount != 32) NotValid();
      break;
    default: NotValid();  // embedded JPEG or PNG, or nothing known
  }
  if (h.compression == kRgb && h.bitCount == 16) {
    h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
  } else if (h.compression == kRgb && h.bitCount == 32) {
    h.masks[0] = 0xFF0000, h.masks[1] = 0x00FF00, h.masks[2] = 0x0000FF;
  }

  if (h.bitCount <= 8) {
    const uint32_t full = 1u << h.bitCount;
    const uint32_t count = (h.colours == 0 || h.colours > full) ? full : h.colours;
    if (tableStart + uint64_t(count) * entrySize > head.size()) NotValid();
    h.palette.assign(size_t(full) * 3, 0);  // indices past the table are black
    for (uint32_t i = 0; i < count; ++i)
      std::memcpy(&h.palette[3 * i], head.data() + tableStart + uint64_t(i) * entrySize, 3);
  }
  if (h.dataOffset < 14 + uint64_t(infoSize) || h.dataOffset >= fileSize) NotValid();
  return h;
}

// Reads the rows of an uncompressed picture in batches and hands each one, with its
// bitmap row, to `convert`.
template <typename Convert>
void ReadConvertedRows(int fd, const Header& h, uint64_t rowBytes, Bitmap& bm, Convert convert) {
  const int64_t rows = h.height < 0 ? -h.height : h.height;
  const int64_t batch = std::max<int64_t>(1, int64_t((4u << 20) / rowBytes));
  std::vector<uint8_t> buffer(size_t(rowBytes * uint64_t(std::min(batch, rows))));
  for (int64_t r0 = 0; r0 < rows; r0 += batch) {
    const int64_t n = std::min(batch, rows - r0);
    if (!ReadAt(fd, buffer.data(), size_t(rowBytes * uint64_t(n)), off_t(h.dataOffset + uint64_t(r0) * rowBytes)))
      NotValid();
    for (int64_t i = 0; i < n; ++i) {
      const int64_t fileRow = r0 + i;
      const int64_t y = h.height > 0 ? rows - 1 - fileRow : fileRow;
      convert(buffer.data() + uint64_t(i) * rowBytes, bm.ScanLine(int32_t(y)));
    }
  }
}

// Rows that are stored exactly as the bitmap keeps them (24-bit and 1-bit) go from the
// file straight into the bitmap's rows, in file order, a batch of rows to each read.
void ReadRowsDirect(int fd, const Header& h, Bitmap& bm) {
  const int64_t rows = bm.Height();
  std::vector<iovec> iov;
  iov.reserve(size_t(std::min<int64_t>(rows, kIovBatch)));
  off_t offset = off_t(h.dataOffset);
  for (int64_t r0 = 0; r0 < rows; r0 += int64_t(kIovBatch)) {
    const int64_t n = std::min<int64_t>(int64_t(kIovBatch), rows - r0);
    iov.clear();
    for (int64_t r = r0; r < r0 + n; ++r) {
      const int64_t y = h.height > 0 ? rows - 1 - r : r;
      iov.push_back({bm.ScanLine(int32_t(y)), bm.Stride()});
    }
    if (!TransferAllAt(fd, iov, offset, false)) NotValid();
    offset += off_t(bm.Stride() * size_t(n));
  }
}

// Run-length coded 8 or 4-bit rows (always bottom-up). Pixels the coding skips, by a
// delta or an early end of line or picture, take colour 0 of the table.
void DecodeRle(const std::vector<uint8_t>& data, const Header& h, Bitmap& bm) {
  const bool four = h.compression == kRle4;
  const int64_t w = h.width, rows = h.height;
  const uint8_t* pal = h.palette.data();
  for (int64_t y = 0; y < rows; ++y) {
    uint8_t* row = bm.ScanLine(int32_t(y));
    for (int64_t x = 0; x < w; ++x) std::memcpy(row + 3 * x, pal, 3);
  }
  int64_t x = 0, y = 0;  // y counts from the bottom row
  auto put = [&](uint32_t index) {
    if (x < w && y < rows) std::memcpy(bm.ScanLine(int32_t(rows - 1 - y)) + 3 * x, pal + 3 * index, 3);
    ++x;
  };
  size_t i = 0;
  const size_t n = data.size();
  while (y < rows) {
    if (i + 2 > n) NotValid();  // the data ends before the picture does
    const uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      const int64_t run = std::min<int64_t>(count, std::max<int64_t>(w - x, 0));
      if (four) {
        for (int64_t k = 0; k < run; ++k) put(k & 1 ? value & 0x0F : value >> 4);
      } else {
        for (int64_t k = 0; k < run; ++k) put(value);
      }
      x += count - run;
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // move right and up
      if (i + 2 > n) NotValid();
      x += data[i];
      y += data[i + 1];
      i += 2;
    } else {  // `value` pixels given one by one, padded to a 16-bit boundary
      const size_t bytes = four ? (size_t(value) + 1) / 2 : value;
      if (i + bytes > n) NotValid();
      for (int k = 0; k < value; ++k) put(four ? (k & 1 ? data[i + k / 2] & 0x0F : data[i + k / 2] >> 4) : data[i + k]);
      i += (bytes + 1) & ~size_t(1);
    }
  }
}

Bitmap LoadOpenedFile(int fd, uint64_t fileSize) {
  const Header h = ReadHeader(fd, fileSize);
  const int64_t w = h.width, rows = h.height < 0 ? -h.height : h.height;
  const uint64_t available = fileSize - h.dataOffset;

  if (h.compression == kRle8 || h.compression == kRle4) {
    // A run of two bytes gives at most 255 pixels, so a flat picture is about 127 pixels
    // a byte. Deltas and an early end could claim any size for a few bytes: a picture
    // beyond what runs could give (with a floor for small pictures that skip much) is a
    // file that lies about its size, refused before anything is allocated for it.
    if (!WithinReadBudget(uint64_t(w) * uint64_t(rows), available, kRlePixelsPerByte, kRleFloorPixels))
      NotValid();
    std::vector<uint8_t> data(static_cast<size_t>(available));
    if (!ReadAt(fd, data.data(), data.size(), off_t(h.dataOffset))) NotValid();
    Bitmap bm = Bitmap::Uninitialized(int32_t(w), int32_t(rows));
    DecodeRle(data, h, bm);
    return bm;
  }

  const uint64_t rowBytes = ((uint64_t(w) * h.bitCount + 31) / 32) * 4;
  if (rowBytes > available || uint64_t(rows) > available / rowBytes) NotValid();  // truncated
  if (w > INT32_MAX || rows > INT32_MAX) NotValid();

  if (h.bitCount == 1) {
    Bitmap bm = Bitmap::Uninitialized(int32_t(w), int32_t(rows), PixelFormat::Bits1);
    bm.SetPaletteEntry(0, RGBColor(h.palette[2], h.palette[1], h.palette[0]));
    bm.SetPaletteEntry(1, RGBColor(h.palette[5], h.palette[4], h.palette[3]));
    ReadRowsDirect(fd, h, bm);
    return bm;
  }
  Bitmap bm = Bitmap::Uninitialized(int32_t(w), int32_t(rows));
  if (h.bitCount == 24) {
    ReadRowsDirect(fd, h, bm);
    return bm;
  }
  if (h.bitCount <= 8) {
    const uint8_t* pal = h.palette.data();
    const int bits = int(h.bitCount);
    const uint32_t mask = (1u << bits) - 1;
    ReadConvertedRows(fd, h, rowBytes, bm, [&](const uint8_t* src, uint8_t* dst) {
      for (int64_t x = 0; x < w; ++x) {
        const int64_t bit = x * bits;
        const uint32_t index = (src[bit >> 3] >> (8 - bits - (bit & 7))) & mask;
        std::memcpy(dst + 3 * x, pal + 3 * index, 3);
      }
    });
    return bm;
  }
  const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
  const bool wide = h.bitCount == 32;
  ReadConvertedRows(fd, h, rowBytes, bm, [&](const uint8_t* src, uint8_t* dst) {
    for (int64_t x = 0; x < w; ++x) {
      const uint32_t px = wide ? U32(src + 4 * x) : U16(src + 2 * x);
      dst[3 * x] = blue(px);
      dst[3 * x + 1] = green(px);
      dst[3 * x + 2] = red(px);
    }
  });
  return bm;
}

}  // namespace

Bitmap LoadBitmapFile(std::string_view path) {
  const std::string name(path);
  uint64_t fileSize = 0;
  FileHandle file(OpenRegularFile(HostPath(path), fileSize));
  if (file.get() < 0) {
    if (errno == ENODEV) NotValid();  // a FIFO or a device holds no picture
    throw EFOpenError(name, errno);
  }
  try {
    return LoadOpenedFile(file.get(), fileSize);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory();
  }
}

void SaveBitmapFile(const Bitmap& bitmap, std::string_view path) {
  const std::string name(path);
  // A BMP of no pixels is one that no reader (ours included) accepts: refuse it before the
  // file is made, so that an existing file of the name stays as it was.
  if (bitmap.Empty()) throw EInvalidGraphic("An empty picture (0 x 0 pixels) cannot be saved");
  const bool oneBit = bitmap.Format() == PixelFormat::Bits1;
  const uint32_t tableBytes = oneBit ? 8 : 0;
  const uint32_t offset = 14 + 40 + tableBytes;
  const uint64_t imageBytes = uint64_t(bitmap.Stride()) * uint64_t(bitmap.Height());
  // The 32-bit size fields cannot hold a picture of 4 GiB or more; readers of uncoded rows
  // do not need them, so they are written as 0 then.
  const uint64_t fileBytes = offset + imageBytes;
  const uint32_t sizeField = fileBytes > UINT32_MAX ? 0 : uint32_t(fileBytes);
  const uint32_t imageField = fileBytes > UINT32_MAX ? 0 : uint32_t(imageBytes);

  uint8_t head[14 + 40 + 8] = {};
  head[0] = 'B';
  head[1] = 'M';
  Put32(head + 2, sizeField);
  Put32(head + 10, offset);
  uint8_t* info = head + 14;
  Put32(info, 40);
  Put32(info + 4, uint32_t(bitmap.Width()));
  Put32(info + 8, uint32_t(bitmap.Height()));
  Put16(info + 12, 1);
  Put16(info + 14, oneBit ? 1 : 24);
  Put32(info + 20, imageField);
  if (oneBit) {
    Put32(info + 32, 2);
    for (int e = 0; e < 2; ++e) {
      const TColor c = bitmap.PaletteEntry(e);
      uint8_t* entry = head + 54 + 4 * e;
      entry[0] = BlueOf(c), entry[1] = GreenOf(c), entry[2] = RedOf(c), entry[3] = 0;
    }
  }

  // Only a regular file takes the picture: a folder, FIFO or device in its place is refused
  // before anything is written, without waiting on it.
  FileHandle file(OpenRegularFileForWriting(HostPath(path), O_TRUNC));
  if (file.get() < 0) throw EFCreateError(name, errno);

  // Rows go bottom-up. Their pixel bytes are written from the bitmap itself; the padding
  // (whatever the bitmap holds there) is written as zeros from a buffer of our own, and
  // so are the unused low bits of a 1-bit row's last byte.
  static const uint8_t zeros[4] = {0, 0, 0, 0};
  const int64_t h = bitmap.Height(), w = bitmap.Width();
  const size_t pixelBytes = oneBit ? size_t(w / 8) : size_t(w) * 3;
  const size_t pad = bitmap.Stride() - (oneBit ? size_t((w + 7) / 8) : pixelBytes);
  const uint8_t keep = uint8_t(0xFFu << (8 - (w & 7)));
  const bool partByte = oneBit && (w & 7);
  // A batch of rows goes to each write, so that the buffers kept for it stay a few
  // thousand however tall the picture is.
  constexpr int64_t kRowBatch = int64_t(kIovBatch / 3);
  std::vector<uint8_t> lastBytes(partByte ? size_t(std::min<int64_t>(h, kRowBatch)) : 0);
  std::vector<iovec> iov;
  iov.reserve(size_t(std::min<int64_t>(h, kRowBatch)) * 3 + 1);
  iov.push_back({head, offset});
  off_t at = 0;
  for (int64_t top = h - 1; top >= 0; top -= kRowBatch) {
    const int64_t bottom = std::max<int64_t>(top - kRowBatch + 1, 0);
    for (int64_t y = top; y >= bottom; --y) {
      const uint8_t* row = bitmap.ScanLine(int32_t(y));
      if (pixelBytes) iov.push_back({const_cast<uint8_t*>(row), pixelBytes});
      if (partByte) {
        uint8_t& last = lastBytes[size_t(top - y)];
        last = row[pixelBytes] & keep;
        iov.push_back({&last, 1});
      }
      if (pad) iov.push_back({const_cast<uint8_t*>(zeros), pad});
    }
    size_t bytes = 0;
    for (const iovec& v : iov) bytes += v.iov_len;
    if (!TransferAllAt(file.get(), iov, at, true)) throw EWriteError();
    at += off_t(bytes);
    iov.clear();
  }
  if (!file.Close()) throw EWriteError();
}
