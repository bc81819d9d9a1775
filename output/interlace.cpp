#include "output/interlace.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/bmp24_file.h"
#include "common/new_file.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/errors.h"
#include "common/checked_math.h"
#include "common/parallel.h"
#include "render/views.h"

namespace {

// Where each output pixel of one axis comes from when a picture of `from` pixels is
// stretched over `to` pixels with nearest-pixel sampling: the pixel under the centre,
// floor((2i + 1) × from / (2 × to)), as the canvas's stretch-draw takes it.
std::vector<int64_t> NearestPixels(int64_t to, int64_t from) {
  std::vector<int64_t> pick(size_t(std::max<int64_t>(to, 0)));
  for (int64_t i = 0; i < to; ++i)
    pick[size_t(i)] = int64_t((__int128(2 * i + 1) * from) / (__int128(2) * to));
  return pick;
}

// Copies the strips of one view from its resampled row into the output row: columns
// start, start + step, ... each `strip` wide, the last clipped at the right edge.
inline void CopyStrips(const uint8_t* src, uint8_t* dst, int64_t start, int64_t step,
                       int64_t strip, int64_t width) {
  if (strip == 1) {
    for (int64_t x = start; x < width; x += step) {
      dst[3 * x] = src[3 * x];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x + 2];
    }
  } else {
    for (int64_t x = start; x < width; x += step)
      std::memcpy(dst + 3 * x, src + 3 * x, size_t(3 * (std::min(x + strip, width) - x)));
  }
}

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// Writes all of `bytes` at `offset`; false with errno on a failure.
bool WriteAt(int fd, const uint8_t* bytes, size_t size, uint64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, bytes, size, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n, size -= size_t(n), offset += uint64_t(n);
  }
  return true;
}
bool ReadAt(int fd, uint8_t* bytes, size_t size, uint64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, bytes, size, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n, size -= size_t(n), offset += uint64_t(n);
  }
  return true;
}

// One view being interlaced: where its rows come from, how the output samples them, and
// the resampled file being written.
struct View {
  std::string name;   // x<n>.bmp, for messages
  std::string vname;  // v<n>.bmp
  std::string vhost;
  // A view file as the program writes it (24-bit, rows bottom-up, uncompressed) is read a
  // band of rows at a time straight from the file; any other is loaded whole.
  int fd = -1;
  uint64_t pixelOffset = 0;
  size_t stride = 0;
  int32_t width = 0, height = 0;
  Bitmap loaded;
  std::vector<int64_t> rows, columns;  // output row and column → source row and byte
  NewFile out;
  std::exception_ptr failure;

  View() = default;
  View(View&& other) noexcept
      : name(std::move(other.name)), vname(std::move(other.vname)), vhost(std::move(other.vhost)),
        fd(std::exchange(other.fd, -1)), pixelOffset(other.pixelOffset), stride(other.stride),
        width(other.width), height(other.height), loaded(std::move(other.loaded)),
        rows(std::move(other.rows)), columns(std::move(other.columns)), out(std::move(other.out)),
        failure(other.failure) {}
  ~View() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens view file `name` for reading. Plain files stay open for reading by rows; others are
// loaded and made 24-bit, and a file that cannot be read at all raises the loader's error.
void OpenView(View& view) {
  uint64_t size = 0;
  const int fd = OpenRegularFile(HostPath(view.name), size);
  if (fd >= 0) {
    uint8_t head[54];
    bool plain = size >= 54 && ReadAt(fd, head, 54, 0) && head[0] == 'B' && head[1] == 'M';
    if (plain) {
      const int32_t w = int32_t(U32(head + 18)), h = int32_t(U32(head + 22));
      const uint64_t offset = U32(head + 10);
      plain = U32(head + 14) == 40 && w > 0 && h > 0 && head[26] == 1 && head[27] == 0 &&
              head[28] == 24 && head[29] == 0 && U32(head + 30) == 0 && U32(head + 46) == 0 &&
              offset >= 54 && size >= offset + Bmp24FileBytes(w, h) - 54;
      if (plain) {
        view.fd = fd;
        view.pixelOffset = offset;
        view.width = w;
        view.height = h;
        view.stride = size_t(Bmp24FileBytes(w, 1) - 54);
        return;
      }
    }
    ::close(fd);
  }
  view.loaded = LoadBitmapFile(view.name);
  view.loaded.SetFormat(PixelFormat::Bits24);
  view.width = view.loaded.Width();
  view.height = view.loaded.Height();
}

// Per thread: the source rows of one band and the band of resampled rows in file order.
struct BandBuffers {
  std::vector<uint8_t> source;
  std::vector<uint8_t> resampled;
};

// Band rows y0 ≤ y < y1 of `view`: resampled into `buffers.resampled` (bottom row first, as
// the file holds them), written into its v<n> file and copied into the output's strips.
void InterlaceBand(View& view, Bitmap& interlaced, int32_t y0, int32_t y1, int64_t start,
                   int64_t step, int64_t strip, BandBuffers& buffers) {
  const int64_t width = interlaced.Width();
  const int32_t height = interlaced.Height();
  const size_t ostride = interlaced.Stride();
  const size_t pixelBytes = size_t(3 * width);
  const size_t bandRows = size_t(y1 - y0);
  if (buffers.resampled.size() < bandRows * ostride) buffers.resampled.assign(bandRows * ostride, 0);

  // The source rows the band samples, read from the file in one piece when they lie close
  // together (a band reads a few rows more than it uses), else one by one.
  const int64_t first = view.rows[size_t(y0)], last = view.rows[size_t(y1 - 1)];
  std::vector<const uint8_t*> sourceRow(bandRows);
  if (view.fd >= 0) {
    const int64_t span = last - first + 1;
    if (span <= 2 * int64_t(bandRows) + 2) {
      if (buffers.source.size() < size_t(span) * view.stride) buffers.source.resize(size_t(span) * view.stride);
      // Bottom-up: the band's last source row comes first in the file.
      if (!ReadAt(view.fd, buffers.source.data(), size_t(span) * view.stride,
                  view.pixelOffset + uint64_t(view.height - 1 - last) * view.stride))
        throw EReadError();
      for (size_t k = 0; k < bandRows; ++k)
        sourceRow[k] = buffers.source.data() + size_t(last - view.rows[size_t(y0) + k]) * view.stride;
    } else {
      if (buffers.source.size() < bandRows * view.stride) buffers.source.resize(bandRows * view.stride);
      for (size_t k = 0; k < bandRows; ++k) {
        uint8_t* row = buffers.source.data() + k * view.stride;
        if (k > 0 && view.rows[size_t(y0) + k] == view.rows[size_t(y0) + k - 1]) {
          sourceRow[k] = sourceRow[k - 1];
          continue;
        }
        if (!ReadAt(view.fd, row, view.stride,
                    view.pixelOffset + uint64_t(view.height - 1 - view.rows[size_t(y0) + k]) * view.stride))
          throw EReadError();
        sourceRow[k] = row;
      }
    }
  } else {
    for (size_t k = 0; k < bandRows; ++k)
      sourceRow[k] = view.loaded.ScanLine(int32_t(view.rows[size_t(y0) + k]));
  }

  const bool sameWidth = width == view.width;
  for (size_t k = 0; k < bandRows; ++k) {
    const int32_t y = y0 + int32_t(k);
    const uint8_t* src = sourceRow[k];
    uint8_t* row = buffers.resampled.data() + (bandRows - 1 - k) * ostride;
    if (sameWidth) {
      std::memcpy(row, src, pixelBytes);
    } else {
      for (int64_t x = 0; x < width; ++x) {
        const uint8_t* p = src + view.columns[size_t(x)];
        row[3 * x] = p[0];
        row[3 * x + 1] = p[1];
        row[3 * x + 2] = p[2];
      }
    }
    CopyStrips(row, interlaced.ScanLine(y), start, step, strip, width);
  }
  if (!WriteAt(view.out.Fd(), buffers.resampled.data(), bandRows * ostride,
               kBmp24HeaderBytes + uint64_t(height - y1) * ostride))
    throw EWriteError();
}

}  // namespace

Bitmap InterlaceViews(Tviews& viewBitmaps, const InterlaceSettings& settings) {
  // A size that cannot be made refuses before anything is freed or written.
  const OutputSize size =
      OutputPixelSize(settings.frameWidthInch, settings.frameHeightInch, settings.outputPpi);
  const int32_t count = settings.viewCount;
  const bool empty = size.width == 0 || size.height == 0;
  // So do resampled files that the drive has no room for.
  if (count >= 1 && !empty) {
    const std::string folder = FolderOf(HostPath(ResampledViewFileName(settings.workFolder, 1)));
    RequireRoomFor(std::vector<PlannedFile>(size_t(count), {folder, Bmp24FileBytes(size.width, size.height)}));
  }
  viewBitmaps.clear();
  const int32_t strip = std::max(settings.stripWidth, 1);
  if (count >= 1 && empty) {
    // No picture of no pixels is written: the first resampled file is refused as such.
    LoadBitmapFile(DataViewFileName(settings.workFolder, 1));
    SaveBitmapFile(Bitmap(size.width, size.height), ResampledViewFileName(settings.workFolder, 1));
  }

  // Every column belongs to the strips of exactly one view, so with views to copy from
  // the output needs no white fill first; only its row padding is set.
  Bitmap interlaced = count >= 1 ? Bitmap::Uninitialized(size.width, size.height)
                                 : Bitmap(size.width, size.height);
  const int64_t width = interlaced.Width();
  const int32_t height = interlaced.Height();
  for (int32_t y = 0; y < height; ++y)
    std::memset(interlaced.ScanLine(y) + 3 * width, 0xFF, interlaced.Stride() - 3 * size_t(width));
  const int64_t step = int64_t(count) * strip;

  // The views in their order, each view file opened and its resampled file begun, up to
  // the first that fails: the views before it are still interlaced and their files put in
  // place, as when the views are done one after another.
  std::vector<View> views;
  views.reserve(size_t(std::max(count, 0)));
  std::exception_ptr stop;
  for (int32_t n = 1; n <= count; ++n) {
    try {
      View view;
      view.name = DataViewFileName(settings.workFolder, n);
      view.vname = ResampledViewFileName(settings.workFolder, n);
      view.vhost = HostPath(view.vname);
      OpenView(view);
      if (const int err = ExchangeNameError(view.vhost)) throw EFCreateError(view.vname, err);
      view.out = NewFile(FolderOf(view.vhost));
      if (view.out.Error()) throw EFCreateError(view.vname, view.out.Error());
      uint8_t head[kBmp24HeaderBytes];
      Bmp24Header(head, size.width, size.height);
      if (!WriteAt(view.out.Fd(), head, kBmp24HeaderBytes, 0)) throw EWriteError();
      view.rows = NearestPixels(height, view.height);
      view.columns = NearestPixels(width, view.width);
      for (int64_t& c : view.columns) c *= 3;
      views.push_back(std::move(view));
    } catch (...) {
      stop = std::current_exception();
      break;
    }
  }

  // Bands of rows on all processors, each band going through every view: its rows are
  // resampled, written into the view's file at their place and copied into the output's
  // strips while they are in the cache. So all resampled files are written at once, and no
  // resampled view is ever whole in memory. A view that fails stops the work on it and on
  // the views after it.
  const size_t ostride = interlaced.Stride();
  const int64_t threads = ParallelThreads();
  int64_t bandRows = std::max<int64_t>(1, int64_t((size_t(1) << 19) / ostride));
  bandRows = std::min<int64_t>(bandRows, std::max<int64_t>(1, height / (4 * threads)));
  const int64_t bands = (height + bandRows - 1) / bandRows;
  std::atomic<size_t> failedView{views.size()};
  std::mutex failureMutex;
  ParallelFor(bands, 1, [&](int64_t begin, int64_t end) {
    BandBuffers buffers;
    for (int64_t band = begin; band < end; ++band) {
      const int32_t y0 = int32_t(band * bandRows);
      const int32_t y1 = int32_t(std::min<int64_t>(height, y0 + bandRows));
      for (size_t v = 0; v < views.size() && v < failedView.load(std::memory_order_relaxed); ++v) {
        try {
          InterlaceBand(views[v], interlaced, y0, y1, int64_t(v) * strip, step, strip, buffers);
        } catch (...) {
          std::lock_guard<std::mutex> lock(failureMutex);
          if (!views[v].failure) views[v].failure = std::current_exception();
          size_t seen = failedView.load();
          while (v < seen && !failedView.compare_exchange_weak(seen, v)) {
          }
        }
      }
    }
  });

  // The resampled files take their names in the order of the views; a failure leaves the
  // ones before it in place, and the begun files after it vanish unnamed.
  ReplacedFiles replaced;
  for (const View& view : views) replaced.Hold(view.vhost);
  for (View& view : views) {
    if (view.failure) std::rethrow_exception(view.failure);
    PutExchangeFileInPlace(view.out, view.vhost, view.vname);
  }
  if (stop) std::rethrow_exception(stop);
  return interlaced;
}
