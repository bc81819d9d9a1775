#include "platform/graphics/jpeg_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/rtl/drive.h"
#include "platform/rtl/file_system.h"

// libjpeg reports a fatal error by calling error_exit, which must not return. Ours jumps
// back with longjmp to the setjmp of the phase that called into libjpeg. Unwinding C++
// frames that way would skip their destructors, so the two functions that hold a setjmp
// (StartDecoding and DecodeRows) and every callback libjpeg can call keep no object with a
// destructor: they see plain structs and pointers only. The C++ side (file data, bitmap,
// exception) lives in LoadJpegFile, outside the jump.

namespace {

// The allocation budget (see WithinReadBudget). A photograph takes a few pixels a byte and
// even a plain one made with the standard tables about 64 (a bit or two a block); what
// passes that is a picture of large flat areas, accepted up to the floor of 4 megapixels
// (a 2400 x 1700 picture; about 46 MB while decoding at the most).
constexpr uint64_t kJpegPixelsPerByte = 64;
constexpr uint64_t kJpegFloorPixels = uint64_t(1) << 22;

struct Decoder {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  jpeg_source_mgr source;
  jmp_buf jump;
  int code;           // libjpeg's message number of the failure
  bool created;       // jpeg_create_decompress has run
  bool readingHeader;  // an end of data now means the file is cut short
  bool sourceEnded;   // the data ran out and a made-up end marker was supplied
  const JOCTET* data;
  size_t size;
};

Decoder* Of(j_common_ptr cinfo) { return reinterpret_cast<Decoder*>(cinfo->client_data); }

void Fail(j_common_ptr cinfo, int code) {
  Decoder* d = Of(cinfo);
  d->code = code;
  std::longjmp(d->jump, 1);
}

// Once the data has run out, whatever goes wrong next (a marker segment cut in two, a
// scan the file no longer holds) is the file being cut short, and is reported so.
void OnError(j_common_ptr cinfo) {
  Fail(cinfo, Of(cinfo)->sourceEnded ? int(JERR_INPUT_EOF) : cinfo->err->msg_code);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Warnings about corrupt data are passed over, as every viewer does; but once the file's
  // data has run out, the decoder asking for more means the picture is cut short.
  if (level < 0 && Of(cinfo)->sourceEnded && cinfo->err->msg_code == JWRN_HIT_MARKER)
    Fail(cinfo, JERR_INPUT_EOF);
}

void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
  Decoder* d = Of(reinterpret_cast<j_common_ptr>(cinfo));
  if (d->readingHeader) Fail(reinterpret_cast<j_common_ptr>(cinfo), JERR_INPUT_EOF);
  // A file may end without its end marker once all its data is there; supply one.
  static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
  d->sourceEnded = true;
  cinfo->src->next_input_byte = kEnd;
  cinfo->src->bytes_in_buffer = 2;
  return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* src = cinfo->src;
  if (count <= 0) return;
  while (size_t(count) > src->bytes_in_buffer) {
    count -= long(src->bytes_in_buffer);
    FillInput(cinfo);
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr) {}

// Reads the header and starts the decompressor. Returns 0, or libjpeg's message number.
int StartDecoding(Decoder* d) {
  jpeg_decompress_struct* cinfo = &d->cinfo;
  if (setjmp(d->jump)) return d->code;
  cinfo->err = jpeg_std_error(&d->errors);
  d->errors.error_exit = OnError;
  d->errors.emit_message = OnMessage;
  cinfo->client_data = d;
  jpeg_create_decompress(cinfo);
  cinfo->client_data = d;  // jpeg_create_decompress clears the struct but for err
  d->created = true;

  d->source.init_source = InitSource;
  d->source.fill_input_buffer = FillInput;
  d->source.skip_input_data = SkipInput;
  d->source.resync_to_restart = jpeg_resync_to_restart;
  d->source.term_source = TermSource;
  d->source.next_input_byte = d->data;
  d->source.bytes_in_buffer = d->size;
  cinfo->src = &d->source;

  d->readingHeader = true;
  jpeg_read_header(cinfo, TRUE);
  // A header can claim any size in a few bytes, and decoding allocates up to 11 bytes a
  // pixel (a progressive CMYK picture keeps every coefficient) before the data has shown
  // the picture is there: a claim beyond the budget is a file cut short.
  const uint64_t pixels = uint64_t(cinfo->image_width) * cinfo->image_height;
  if (!WithinReadBudget(pixels, d->size, kJpegPixelsPerByte, kJpegFloorPixels)) return JERR_INPUT_EOF;

  cinfo->scale_num = 1;
  cinfo->scale_denom = 1;
  cinfo->dct_method = JDCT_FLOAT;
  cinfo->do_fancy_upsampling = TRUE;
  cinfo->do_block_smoothing = TRUE;
  switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
      cinfo->out_color_space = JCS_GRAYSCALE;
      cinfo->quantize_colors = TRUE;
      cinfo->desired_number_of_colors = 236;
      cinfo->two_pass_quantize = FALSE;
      cinfo->dither_mode = JDITHER_FS;
      break;
    case JCS_CMYK:
    case JCS_YCCK: cinfo->out_color_space = JCS_CMYK; break;
    default:
#ifdef JCS_EXTENSIONS
      cinfo->out_color_space = JCS_EXT_BGR;  // straight into the bitmap's byte order
#else
      cinfo->out_color_space = JCS_RGB;
#endif
      break;
  }
  d->readingHeader = false;
  jpeg_start_decompress(cinfo);
  // A file of several scans was read to its end marker here. When its data ran out first
  // (no end marker), it is whole only if every coefficient got its last bit; a sequential
  // file of several scans cannot show that, and is taken as cut short.
  if (d->sourceEnded && jpeg_has_multiple_scans(cinfo)) {
    if (!cinfo->progressive_mode || !cinfo->coef_bits) return JERR_INPUT_EOF;
    for (int c = 0; c < cinfo->num_components; ++c)
      for (int k = 0; k < DCTSIZE2; ++k)
        if (cinfo->coef_bits[c][k] != 0) return JERR_INPUT_EOF;
  }
  return 0;
}

// Decodes every row into the bitmap's memory. Returns 0, or libjpeg's message number.
int DecodeRows(Decoder* d, uint8_t* bits, size_t stride) {
  jpeg_decompress_struct* cinfo = &d->cinfo;
  if (setjmp(d->jump)) return d->code;
  const JDIMENSION width = cinfo->output_width;
#ifdef JCS_EXTENSIONS
  const bool direct = cinfo->out_color_space == JCS_EXT_BGR;
#else
  const bool direct = false;
#endif
  JSAMPARRAY scratch = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                   width * JDIMENSION(cinfo->output_components), 1);
  // Adobe's CMYK files hold inverted values (255 = no ink), the others plain ones.
  const bool inverted = cinfo->saw_Adobe_marker;
  while (cinfo->output_scanline < cinfo->output_height) {
    uint8_t* row = bits + size_t(cinfo->output_scanline) * stride;
    JSAMPROW target = direct ? row : scratch[0];
    if (jpeg_read_scanlines(cinfo, &target, 1) != 1) return JERR_INPUT_EOF;
    const JSAMPLE* s = scratch[0];
    if (direct) continue;
    if (cinfo->out_color_space == JCS_GRAYSCALE) {
      const JSAMPLE* levels = cinfo->colormap[0];
      for (JDIMENSION x = 0; x < width; ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = levels[s[x]];
    } else if (cinfo->out_color_space == JCS_CMYK) {
      for (JDIMENSION x = 0; x < width; ++x) {
        int c = s[4 * x], m = s[4 * x + 1], y = s[4 * x + 2], k = s[4 * x + 3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        row[3 * x] = uint8_t((y * k + 127) / 255);
        row[3 * x + 1] = uint8_t((m * k + 127) / 255);
        row[3 * x + 2] = uint8_t((c * k + 127) / 255);
      }
    } else {
      for (JDIMENSION x = 0; x < width; ++x) {
        row[3 * x] = s[3 * x + 2];
        row[3 * x + 1] = s[3 * x + 1];
        row[3 * x + 2] = s[3 * x];
      }
    }
  }
  jpeg_finish_decompress(cinfo);
  return 0;
}

// Releases libjpeg's memory however the decoding ends.
struct DecoderGuard {
  Decoder& d;
  ~DecoderGuard() {
    if (d.created) jpeg_destroy_decompress(&d.cinfo);
  }
};

std::vector<uint8_t> ReadWholeFile(std::string_view path) {
  const std::string name(path);
  uint64_t size = 0;
  const int fd = OpenRegularFile(HostPath(path), size);
  // A FIFO or a device holds no picture: its data ends before a picture begins.
  if (fd < 0 && errno == ENODEV) throw EJPEG(JERR_INPUT_EOF);
  if (fd < 0) throw EFOpenError(name, errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (size > SIZE_MAX) throw EOutOfMemory();
  // The size the file had when it was opened is all that is read.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  const int64_t done = ReadUpTo(fd, bytes.data(), bytes.size());
  if (done < 0) throw EReadError();
  bytes.resize(size_t(done));
  return bytes;
}

// libjpeg's own allocations failing end the same way as ours: "Out of memory".
[[noreturn]] void Raise(int code) {
  if (code == JERR_OUT_OF_MEMORY) throw EOutOfMemory();
  throw EJPEG(code);
}

// The decoder runs on one thread and writes a fresh picture of tens of megabytes, whose
// pages would each stop it on their first touch. A second thread faults them in ahead of
// it, in the order the rows come, without writing a byte (the decoder's bytes are never
// touched), and is done long before the decoder.
class PagesFaultedAhead {
 public:
  PagesFaultedAhead(uint8_t* bits, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    constexpr size_t kLarge = size_t(8) << 20;
    if (bytes < kLarge) return;
    try {
      thread_ = std::thread([bits, bytes] {
        constexpr size_t kStep = size_t(2) << 20;
        const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
        uintptr_t at = uintptr_t(bits) & ~(page - 1);
        const uintptr_t end = uintptr_t(bits) + bytes;
        for (; at < end; at += kStep)
          if (::madvise(reinterpret_cast<void*>(at), std::min<uintptr_t>(kStep, end - at), MADV_POPULATE_WRITE) != 0)
            return;  // a kernel without it: the decoder faults the pages itself
      });
    } catch (const std::system_error&) {
      // No thread to spare: the decoder faults the pages itself.
    }
#else
    (void)bits;
    (void)bytes;
#endif
  }
  ~PagesFaultedAhead() {
    if (thread_.joinable()) thread_.join();
  }
  PagesFaultedAhead(const PagesFaultedAhead&) = delete;
  PagesFaultedAhead& operator=(const PagesFaultedAhead&) = delete;

 private:
  std::thread thread_;
};

Bitmap Decode(const std::vector<uint8_t>& file) {
  Decoder d{};
  d.data = file.data();
  d.size = file.size();
  DecoderGuard guard{d};
  if (const int code = StartDecoding(&d)) Raise(code);
  Bitmap bm = Bitmap::Uninitialized(int32_t(d.cinfo.output_width), int32_t(d.cinfo.output_height));
  {
    PagesFaultedAhead ahead(bm.Bits(), bm.ByteSize());
    if (const int code = DecodeRows(&d, bm.Bits(), bm.Stride())) Raise(code);
  }
  return bm;
}

}  // namespace

Bitmap LoadJpegFile(std::string_view path) {
  try {
    return Decode(ReadWholeFile(path));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory();
  }
}
