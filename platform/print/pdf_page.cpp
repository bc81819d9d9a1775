#include "platform/print/pdf_page.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "common/parallel.h"
#include "platform/rtl/errors.h"

namespace pdf {

namespace {

// Each chunk of an image's filtered rows is compressed on its own: large enough that the
// few bytes of each chunk's flush and the dictionary it starts without cost nothing, small
// enough that a chunk's rows stay in the cache between filtering and compressing and that
// the chunks waiting to be written are few.
constexpr size_t kChunkBytes = size_t(2) << 20;
// zlib's fastest level that still looks for matches: an interlaced picture repeats
// itself row to row, which the Up predictor has turned into runs already.
constexpr int kLevel = 1;
// zlib counts its buffers in 32 bits.
constexpr size_t kPiece = size_t(1) << 30;

// The objects every page has; the images follow them.
enum : int { kCatalog = 1, kPages = 2, kPage = 3, kContent = 4, kInfo = 5, kFirstImage = 6 };

// What one thread needs to filter and compress a chunk, kept for the next chunk it takes
// while the image is written: fresh buffers of this size for every chunk would cost a page
// fault for every 4 KiB of them.
class Compressor {
 public:
  Compressor() {
    if (deflateInit2(&z_, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::bad_alloc();
  }
  ~Compressor() { deflateEnd(&z_); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  std::vector<uint8_t> filtered, above, row;

  // `size` bytes of `filtered` as raw deflate data. Every chunk but the last ends with a
  // flush to a byte boundary and no final block, so the chunks joined one after the other
  // are one deflate stream.
  std::vector<uint8_t> Deflate(size_t size, bool last) {
    if (deflateReset(&z_) != Z_OK) throw std::bad_alloc();
    const size_t bound = deflateBound(&z_, uLong(size)) + 64;
    if (out_.size() < bound) out_.resize(bound);
    size_t consumed = 0;
    while (true) {
      const size_t left = size - consumed;
      const bool lastPiece = left <= kPiece;
      z_.next_in = filtered.data() + consumed;
      z_.avail_in = uInt(std::min(left, kPiece));
      const int flush = !lastPiece ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
      int result;
      do {
        if (out_.size() - z_.total_out < 64) out_.resize(out_.size() + out_.size() / 2 + 64);
        z_.next_out = out_.data() + z_.total_out;
        z_.avail_out = uInt(std::min(out_.size() - size_t(z_.total_out), kPiece));
        result = deflate(&z_, flush);
        if (result == Z_STREAM_ERROR) throw std::bad_alloc();
      } while (flush == Z_FINISH ? result != Z_STREAM_END : z_.avail_in > 0 || z_.avail_out == 0);
      consumed = size_t(z_.total_in);
      if (lastPiece) break;
    }
    return std::vector<uint8_t>(out_.begin(), out_.begin() + std::ptrdiff_t(z_.total_out));
  }

 private:
  z_stream z_{};
  std::vector<uint8_t> out_;
};

// The compressors of one image, handed to whichever thread takes a chunk.
class Compressors {
 public:
  std::unique_ptr<Compressor> Take() {
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        std::unique_ptr<Compressor> c = std::move(idle_.back());
        idle_.pop_back();
        return c;
      }
    }
    return std::make_unique<Compressor>();
  }
  void Give(std::unique_ptr<Compressor> c) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(c));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<Compressor>> idle_;
};

// The compressed chunks go into the file in their order as soon as each one's turn comes:
// whichever thread completes the chunk that is next writes it and every later one that is
// ready, while the other threads compress on.
class ChunkQueue {
 public:
  ChunkQueue(int64_t count, std::function<void(const std::vector<uint8_t>&)> write)
      : ready_(size_t(count)), done_(size_t(count), false), write_(std::move(write)) {}

  void Deliver(int64_t index, std::vector<uint8_t> bytes) {
    std::unique_lock lock(mutex_);
    if (failed_) return;
    ready_[size_t(index)] = std::move(bytes);
    done_[size_t(index)] = true;
    if (writing_) return;
    writing_ = true;
    while (next_ < int64_t(done_.size()) && done_[size_t(next_)]) {
      const std::vector<uint8_t> chunk = std::move(ready_[size_t(next_)]);
      ++next_;
      lock.unlock();
      try {
        write_(chunk);
      } catch (...) {
        lock.lock();
        failed_ = true;
        writing_ = false;
        ready_.clear();
        throw;
      }
      lock.lock();
    }
    writing_ = false;
  }

 private:
  std::mutex mutex_;
  std::vector<std::vector<uint8_t>> ready_;
  std::vector<bool> done_;
  int64_t next_ = 0;
  bool writing_ = false;
  bool failed_ = false;
  std::function<void(const std::vector<uint8_t>&)> write_;
};

// A text string of the document's information: literal where it is plain ASCII, else
// UTF-16 with its byte-order mark.
std::string TextString(const std::string& utf8) {
  const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
  if (plain) {
    std::string s = "(";
    for (char c : utf8) {
      if (c == '(' || c == ')' || c == '\\') s += '\\';
      s += c;
    }
    return s + ")";
  }
  std::string hex = "<FEFF";
  auto unit = [&hex](uint32_t u) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", unsigned(u));
    hex += buf;
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    uint32_t code = 0xFFFD;
    if (length == 0 || i + length > utf8.size()) {
      ++i;
    } else {
      code = length == 1 ? c : c & (0x7Fu >> length);
      for (size_t k = 1; k < length; ++k)
        code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
      i += length;
    }
    if (code >= 0x10000 && code <= 0x10FFFF) {
      code -= 0x10000;
      unit(0xD800 + (code >> 10));
      unit(0xDC00 + (code & 0x3FF));
    } else {
      unit(code > 0xFFFF ? 0xFFFD : code);
    }
  }
  return hex + ">";
}

std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

}  // namespace

std::string Number(double value) {
  // Whatever the process's locale: the page's numbers always take a point.
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4).ptr;
  std::string s(buf, end);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0" || s.empty()) s = "0";
  return s;
}

PageWriter::PageWriter(const std::string& path, double width, double height)
    : path_(path), width_(width), height_(height), objectOffsets_(kFirstImage, 0) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw EFCreateError(path, errno);
  // The second line's bytes above 127 tell a file transfer that the file is binary.
  Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PageWriter::~PageWriter() {
  if (finished_) return;
  if (fd_ >= 0) ::close(fd_);
  ::unlink(path_.c_str());
}

void PageWriter::Write(const void* data, size_t bytes) {
  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::write(fd_, p + done, std::min(bytes - done, kPiece));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw EWriteError();
    done += size_t(n);
  }
  offset_ += bytes;
}

void PageWriter::BeginObject(int number) {
  objectOffsets_[size_t(number)] = offset_;
  Write(std::to_string(number) + " 0 obj\n");
}

void PageWriter::WriteImageStream(const ImageRows& image) {
  const size_t rowBytes = size_t(image.RowBytes());
  const size_t filteredRow = rowBytes + 1;
  const int64_t chunkRows =
      std::clamp<int64_t>(int64_t(kChunkBytes / filteredRow), 1, image.height);
  const int64_t chunks = (image.height + chunkRows - 1) / chunkRows;
  std::vector<uLong> adlers(static_cast<size_t>(chunks));
  std::vector<size_t> sizes(static_cast<size_t>(chunks));

  // The zlib wrapper around the joined deflate data: its header (32 KiB window, fastest
  // compression) now, the Adler-32 of all the filtered rows after the last chunk.
  const uint8_t header[2] = {0x78, 0x01};
  Write(header, 2);
  ChunkQueue queue(chunks, [this](const std::vector<uint8_t>& bytes) {
    Write(bytes.data(), bytes.size());
  });
  Compressors compressors;
  ParallelTasks(chunks, [&](int64_t chunk) {
    const int64_t y0 = chunk * chunkRows, y1 = std::min(image.height, y0 + chunkRows);
    std::unique_ptr<Compressor> c = compressors.Take();
    const size_t size = size_t(y1 - y0) * filteredRow;
    if (c->filtered.size() < size) c->filtered.resize(size);
    c->above.assign(rowBytes, 0);
    c->row.resize(rowBytes);
    // Up: each byte less the one above it; the first row of the image has zeros above.
    if (y0 > 0) image.row(y0 - 1, c->above.data());
    for (int64_t y = y0; y < y1; ++y) {
      uint8_t* out = c->filtered.data() + size_t(y - y0) * filteredRow;
      image.row(y, c->row.data());
      out[0] = 2;
      const uint8_t* a = c->above.data();
      const uint8_t* r = c->row.data();
      for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = uint8_t(r[i] - a[i]);
      std::swap(c->above, c->row);
    }
    adlers[size_t(chunk)] = adler32_z(1, c->filtered.data(), size);
    sizes[size_t(chunk)] = size;
    std::vector<uint8_t> bytes = c->Deflate(size, chunk == chunks - 1);
    compressors.Give(std::move(c));
    queue.Deliver(chunk, std::move(bytes));
  });
  uLong adler = adlers[0];
  for (int64_t i = 1; i < chunks; ++i)
    adler = adler32_combine(adler, adlers[size_t(i)], z_off_t(sizes[size_t(i)]));
  const uint8_t trailer[4] = {uint8_t(adler >> 24), uint8_t(adler >> 16), uint8_t(adler >> 8),
                              uint8_t(adler)};
  Write(trailer, 4);
}

void PageWriter::DrawImage(const ImageRows& image, const Box& place, const Box& clip) {
  if (image.width <= 0 || image.height <= 0) return;
  const int number = int(objectOffsets_.size());
  objectOffsets_.resize(objectOffsets_.size() + 2, 0);
  const std::string columns = std::to_string(image.width);
  std::string space = "/DeviceRGB /BitsPerComponent 8";
  std::string parms = "/Predictor 12 /Colors 3 /BitsPerComponent 8 /Columns " + columns;
  if (image.twoColours) {
    char table[16];
    std::snprintf(table, sizeof table, "%02X%02X%02X%02X%02X%02X", image.palette[0][0],
                  image.palette[0][1], image.palette[0][2], image.palette[1][0],
                  image.palette[1][1], image.palette[1][2]);
    space = std::string("[/Indexed /DeviceRGB 1 <") + table + ">] /BitsPerComponent 1";
    parms = "/Predictor 12 /Colors 1 /BitsPerComponent 1 /Columns " + columns;
  }
  BeginObject(number);
  Write("<< /Type /XObject /Subtype /Image /Width " + columns + " /Height " +
        std::to_string(image.height) + " /ColorSpace " + space +
        " /Filter /FlateDecode /DecodeParms << " + parms + " >> /Length " + Ref(number + 1) +
        " >>\nstream\n");
  const uint64_t start = offset_;
  WriteImageStream(image);
  const uint64_t length = offset_ - start;
  Write("\nendstream\nendobj\n");
  BeginObject(number + 1);
  Write(std::to_string(length) + "\nendobj\n");
  images_.push_back(number);

  // The page's y runs up from its bottom edge; an image fills the unit square, its first
  // row at the top.
  content_ += "q\n" + Number(clip.left) + " " + Number(height_ - clip.top - clip.height) + " " +
              Number(clip.width) + " " + Number(clip.height) + " re W n\n" +
              Number(place.width) + " 0 0 " + Number(place.height) + " " + Number(place.left) +
              " " + Number(height_ - place.top - place.height) + " cm\n/Im" +
              std::to_string(number) + " Do\nQ\n";
}

void PageWriter::Finish() {
  if (finished_) return;
  BeginObject(kContent);
  Write("<< /Length " + std::to_string(content_.size()) + " >>\nstream\n" + content_ +
        "\nendstream\nendobj\n");
  std::string xobjects;
  for (int n : images_) xobjects += " /Im" + std::to_string(n) + " " + Ref(n);
  BeginObject(kPage);
  Write("<< /Type /Page /Parent " + Ref(kPages) + " /MediaBox [0 0 " + Number(width_) + " " +
        Number(height_) + "] /Resources << " +
        (xobjects.empty() ? std::string() : "/XObject <<" + xobjects + " >> ") +
        ">> /Contents " + Ref(kContent) + " >>\nendobj\n");
  BeginObject(kPages);
  Write("<< /Type /Pages /Kids [" + Ref(kPage) + "] /Count 1 >>\nendobj\n");
  BeginObject(kCatalog);
  Write("<< /Type /Catalog /Pages " + Ref(kPages) + " >>\nendobj\n");
  BeginObject(kInfo);
  Write("<< /Title " + TextString(title_) + " /Producer (Parallor) >>\nendobj\n");

  const uint64_t xref = offset_;
  std::string table = "xref\n0 " + std::to_string(objectOffsets_.size()) + "\n";
  table += "0000000000 65535 f \n";
  for (size_t i = 1; i < objectOffsets_.size(); ++i) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(objectOffsets_[i]));
    table += entry;
  }
  table += "trailer\n<< /Size " + std::to_string(objectOffsets_.size()) + " /Root " +
           Ref(kCatalog) + " /Info " + Ref(kInfo) + " >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
  Write(table);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw EWriteError();
  finished_ = true;
}

}  // namespace pdf
