// What a hostile file can make the readers do: how much they allocate for what a file only
// claims, what they do with a file cut anywhere, and that they never wait on a FIFO or read
// a device that never ends.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "layers/path_file.h"
#include "platform/graphics/bmp_file.h"
#include "platform/graphics/jpeg_file.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/text_file.h"
#include "settings/settings_files.h"
#include "testing/jpeg_bytes.h"
#include "testing/rle_bmp.h"
#include "testing/temp_drive.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (its public interface; GCC installs no header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                          void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void*);
#endif

// --- a counting allocator: the peak of the bytes held while it counts --------------------

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_held{0}, g_peak{0};
// Without the sanitizers' allocator, allocations of this many bytes or more fail (a
// machine without the memory).
std::atomic<size_t> g_failFrom{SIZE_MAX};

void Allocated(int64_t bytes) {
  if (!g_counting.load(std::memory_order_relaxed)) return;
  const int64_t now = g_held.fetch_add(bytes) + bytes;
  int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}
void Released(int64_t bytes) {
  if (g_counting.load(std::memory_order_relaxed)) g_held.fetch_sub(bytes);
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
namespace {
void OnMalloc(const volatile void*, size_t size) { Allocated(int64_t(size)); }
void OnFree(const volatile void* p) {
  Released(int64_t(__sanitizer_get_allocated_size(p)));
}
[[maybe_unused]] const int kHooks = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace
#else
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
  if (size >= g_failFrom.load(std::memory_order_relaxed)) {
    errno = ENOMEM;
    return nullptr;
  }
  void* p = __libc_malloc(size);
  if (p) Allocated(int64_t(malloc_usable_size(p)));
  return p;
}
void* calloc(size_t n, size_t size) {
  void* p = __libc_calloc(n, size);
  if (p) Allocated(int64_t(malloc_usable_size(p)));
  return p;
}
void* realloc(void* old, size_t size) {
  const int64_t before = old ? int64_t(malloc_usable_size(old)) : 0;
  void* p = __libc_realloc(old, size);
  if (p) {
    Released(before);
    Allocated(int64_t(malloc_usable_size(p)));
  }
  return p;
}
void* memalign(size_t alignment, size_t size) {
  if (size >= g_failFrom.load(std::memory_order_relaxed)) return nullptr;
  void* p = __libc_memalign(alignment, size);
  if (p) Allocated(int64_t(malloc_usable_size(p)));
  return p;
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) {
  if (p) Released(int64_t(malloc_usable_size(p)));
  __libc_free(p);
}
}
#endif

namespace {

// The most bytes held at once while `run` runs (what it held before not counted).
int64_t PeakBytes(const std::function<void()>& run) {
  g_held = 0;
  g_peak = 0;
  g_counting = true;
  try {
    run();
  } catch (...) {
    g_counting = false;
    throw;
  }
  g_counting = false;
  return g_peak.load();
}

constexpr int64_t kMB = 1 << 20;

// --- fixtures --------------------------------------------------------------------------

std::string Compress(int w, int h, int components, J_COLOR_SPACE space, bool progressive,
                     const std::function<uint8_t(int x, int y, int c)>& sample) {
  return CompressedJpeg(w, h, components, space, 90, progressive, [&](int y, JSAMPLE* row) {
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < components; ++c) row[size_t(x * components + c)] = sample(x, y, c);
  });
}

// Writes width and height into the start-of-frame segment.
std::string Claiming(std::string jpeg, int width, int height) {
  size_t sof = jpeg.find("\xFF\xC0");
  if (sof == std::string::npos) sof = jpeg.find("\xFF\xC2");
  EXPECT_NE(sof, std::string::npos);
  jpeg[sof + 5] = char(height >> 8), jpeg[sof + 6] = char(height);
  jpeg[sof + 7] = char(width >> 8), jpeg[sof + 8] = char(width);
  return jpeg;
}

std::string U8(int v) { return std::string(1, char(uint8_t(v))); }
std::string U16(uint32_t v) { return U8(v & 0xFF) + U8((v >> 8) & 0xFF); }
std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

// An 8-bit run-length coded BMP of two colours with the given coded data.
std::string Rle8(int32_t w, int32_t h, const std::string& data) {
  const std::string info = U32(40) + U32(uint32_t(w)) + U32(uint32_t(h)) + U16(1) + U16(8) +
                           U32(1) + U32(uint32_t(data.size())) + U32(0) + U32(0) + U32(2) + U32(0);
  const std::string table = U32(0x000000) + U32(0xFFFFFF);
  const uint32_t offset = uint32_t(14 + info.size() + table.size());
  return "BM" + U32(uint32_t(offset + data.size())) + U32(0) + U32(offset) + info + table + data;
}

// Flat rows: runs of 255 white pixels, an end of line after each row.
std::string FlatRleRows(int32_t w, int32_t h) {
  std::string row;
  for (int32_t x = 0; x < w; x += 255) row += U8(std::min(255, w - x)) + U8(1);
  row += U8(0) + U8(0);
  std::string data;
  for (int32_t y = 0; y < h; ++y) data += row;
  return data + U8(0) + U8(1);
}

class ReaderLimitsTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    TempDrive::WriteAll(drive.Host("c:\\" + name), bytes);
    return "c:\\" + name;
  }
  TempDrive drive;
};

// What a load ends in: "decoded" or the text of its failure.
std::string Outcome(const std::function<void()>& load) {
  try {
    load();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "decoded";
}

// --- claims beyond the budget ------------------------------------------------------------

TEST_F(ReaderLimitsTest, SmallFilesClaimingHugePicturesAreRefusedBeforeAllocating) {
  std::mt19937 noise(7);
  // About 48 KB of progressive CMYK data, which decodes with whole-picture coefficient
  // buffers of 8 bytes a pixel: a claim of 9000 x 9000 pixels would take nearly a gigabyte.
  const std::string cmyk = Compress(128, 128, 4, JCS_CMYK, true, [&](int, int, int) { return uint8_t(noise()); });
  ASSERT_GT(cmyk.size(), 40000u);
  const std::string baseline = Compress(64, 48, 3, JCS_RGB, false, [](int x, int, int c) { return uint8_t(x * 4 + c); });
  const std::string flatRle = Rle8(10, 10, FlatRleRows(10, 10));
  ASSERT_LT(flatRle.size(), 200u);
  struct Case {
    const char* what;
    std::string name, bytes, error;
    bool jpeg;
  } cases[] = {
      {"48 KB progressive CMYK claiming 9000 x 9000", "cmyk.jpg", Claiming(cmyk, 9000, 9000), "JPEG error #43", true},
      {"a few hundred bytes claiming 65000 x 65000", "huge.jpg", Claiming(baseline, 65000, 65000), "JPEG error #43", true},
      {"100-byte RLE claiming 8000 x 8000", "rle.bmp", Rle8(8000, 8000, FlatRleRows(10, 3)), "Bitmap image is not valid", false},
      {"100-byte RLE claiming 40000 x 40000", "rle2.bmp", Rle8(40000, 40000, std::string(60, '\0')), "Bitmap image is not valid", false},
  };
  // The counter sees what is allocated: a 3 MB picture.
  EXPECT_GE(PeakBytes([] { EXPECT_EQ(Bitmap(1024, 1024).Width(), 1024); }), 3 * kMB);
  for (const Case& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    std::string outcome;
    const int64_t peak = PeakBytes([&] {
      outcome = Outcome([&] { c.jpeg ? LoadJpegFile(path) : LoadBitmapFile(path); });
    });
    EXPECT_EQ(outcome, c.error) << c.what;
    EXPECT_LT(peak, 2 * kMB) << c.what;
  }
}

TEST_F(ReaderLimitsTest, ClaimsWithinTheFloorLoadAndAreBoundedByIt) {
  // A 100-byte RLE file may still make a picture of up to a megapixel (deltas, an early
  // end): 3 MB, not the 48 MB of old.
  const std::string path = Write("small.bmp", Rle8(1000, 1000, FlatRleRows(10, 3)));
  int64_t peak = PeakBytes([&] { EXPECT_EQ(LoadBitmapFile(path).Width(), 1000); });
  EXPECT_LT(peak, 4 * kMB);
  EXPECT_EQ(Outcome([&] { LoadBitmapFile(Write("over.bmp", Rle8(1100, 1000, FlatRleRows(10, 3)))); }),
            "Bitmap image is not valid");
}

TEST_F(ReaderLimitsTest, GenuineLargePicturesStillOpen) {
  // A flat RLE picture (about 117 pixels a byte) and a photograph-like JPEG, both well
  // beyond every floor.
  const std::string rle = Write("flat.bmp", Rle8(4000, 3000, FlatRleRows(4000, 3000)));
  const Bitmap flat = LoadBitmapFile(rle);
  EXPECT_EQ(flat.Width(), 4000);
  EXPECT_EQ(flat.Height(), 3000);
  EXPECT_EQ(flat.Pixel(3999, 2999), clWhite);

  std::mt19937 noise(3);
  const std::string photo = Write("photo.jpg", Compress(3000, 2000, 3, JCS_RGB, true, [&](int x, int y, int) {
    return uint8_t((x + y) / 24 + int(noise() % 24));
  }));
  const Bitmap picture = LoadJpegFile(photo);
  EXPECT_EQ(picture.Width(), 3000);
  EXPECT_EQ(picture.Height(), 2000);
}

TEST_F(ReaderLimitsTest, AGenuinePictureTooLargeForMemoryEndsInOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' allocator cannot be made to fail";
#else
  std::mt19937 noise(5);
  const std::string photo = Write("photo.jpg", Compress(2000, 1500, 3, JCS_RGB, true, [&](int x, int, int) {
    return uint8_t(x / 8 + int(noise() % 16));
  }));
  const std::string plain = Write("plain.jpg", Compress(2000, 1500, 3, JCS_RGB, false, [&](int x, int, int) {
    return uint8_t(x / 8 + int(noise() % 16));
  }));
  const std::string flat = Write("flat.bmp", Rle8(4000, 3000, FlatRleRows(4000, 3000)));
  // libjpeg's coefficient buffers, and the bitmaps of our own.
  g_failFrom = 2 * kMB;
  for (const std::string& path : {photo, plain, flat}) {
    const bool jpeg = path != flat;
    EXPECT_EQ(Outcome([&] { jpeg ? LoadJpegFile(path) : LoadBitmapFile(path); }), "Out of memory") << path;
  }
  g_failFrom = SIZE_MAX;
  EXPECT_EQ(LoadJpegFile(photo).Width(), 2000);
#endif
}

// --- cut files ---------------------------------------------------------------------------

// Where each scan of a JPEG file begins.
std::vector<size_t> ScanStarts(const std::string& jpeg) {
  std::vector<size_t> starts;
  for (size_t at = jpeg.find("\xFF\xDA"); at != std::string::npos; at = jpeg.find("\xFF\xDA", at + 2))
    starts.push_back(at);
  return starts;
}

TEST_F(ReaderLimitsTest, AProgressiveFileCutBetweenScansOrInAScansTailFails) {
  const std::string good = Compress(64, 48, 3, JCS_RGB, true, [](int x, int y, int c) {
    return uint8_t((x * 5 + y * 3 + c * 40) & 0xFF);
  });
  const std::vector<size_t> scans = ScanStarts(good);
  ASSERT_GE(scans.size(), 5u);
  for (size_t s = 1; s < scans.size(); ++s)
    for (size_t tail : {0, 1, 2, 3}) {
      const std::string cut = good.substr(0, scans[s] - tail);
      EXPECT_EQ(Outcome([&] { LoadJpegFile(Write("cut.jpg", cut)); }), "JPEG error #43")
          << "cut " << tail << " bytes before scan " << s + 1 << " of " << scans.size();
    }
  // The last scan's tail (its end marker is the last two bytes).
  for (size_t tail : {3, 4, 6, 10})
    EXPECT_EQ(Outcome([&] { LoadJpegFile(Write("cut.jpg", good.substr(0, good.size() - tail))); }), "JPEG error #43")
        << "cut " << tail - 2 << " bytes before the end marker";
  // The end marker alone missing: every coefficient has its last bit, the picture is whole.
  EXPECT_EQ(Outcome([&] { LoadJpegFile(Write("noend.jpg", good.substr(0, good.size() - 2))); }), "decoded");
}

// --- files that are not regular ----------------------------------------------------------

TEST_F(ReaderLimitsTest, FifosAndDevicesAreRefusedWithoutWaiting) {
  ASSERT_TRUE(std::filesystem::exists("/dev/zero"));
  std::filesystem::create_directories(drive.Host("c:\\vrex_kx"));
  const std::string fifo = drive.Host("c:\\pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The path file's pair and the settings files as a FIFO or a link to /dev/zero.
  auto place = [&](const std::string& programPath, bool asFifo) {
    const std::string host = drive.Host(programPath);
    std::filesystem::remove(host);
    if (asFifo) ASSERT_EQ(::mkfifo(host.c_str(), 0600), 0);
    else std::filesystem::create_symlink("/dev/zero", host);
  };
  struct Reader {
    const char* what;
    std::string placed;  // the program path that is made a FIFO or device
    std::function<void()> read;
    std::string error;
  };
  const std::vector<Reader> readers = {
      {"BMP loader", "c:\\pic.bmp", [] { LoadBitmapFile("c:\\pic.bmp"); }, "Bitmap image is not valid"},
      {"JPEG loader", "c:\\pic.jpg", [] { LoadJpegFile("c:\\pic.jpg"); }, "JPEG error #43"},
      {"text file", "c:\\text.txt", [] { TextFileIn in("c:\\text.txt"); }, "File access denied"},
      {"path file text", "c:\\work.vrex", [] { ReadPathText("c:\\work.vrex"); }, "File access denied"},
      {"path file picture", "c:\\work_vrex.bmp", [] { LoadPathFile("c:\\work.vrex"); }, "Bitmap image is not valid"},
      {"general settings", "c:\\vrex_kx\\dev3d.cfg",
       [] {
         GeneralSettings s;
         ReadGeneralSettings(s);
       },
       "File access denied"},
      {"preset files", "c:\\vrex_kx\\c1.cfg",
       [] {
         PresetStore store;
         ReadPresetFiles(store);
       },
       "File access denied"},
  };
  for (bool asFifo : {true, false})
    for (const Reader& r : readers) {
      place(r.placed, asFifo);
      EXPECT_EQ(Outcome(r.read), r.error) << r.what << (asFifo ? " on a FIFO" : " on /dev/zero");
      std::filesystem::remove(drive.Host(r.placed));
    }
  // Straight device and FIFO names, as a host path may give them.
  EXPECT_EQ(Outcome([] { TextFileIn in("/dev/zero"); }), "File access denied");
  EXPECT_EQ(Outcome([&] { LoadJpegFile(fifo); }), "JPEG error #43");
  EXPECT_EQ(Outcome([&] { LoadBitmapFile(fifo); }), "Bitmap image is not valid");
}

// --- a path file's companion -------------------------------------------------------------

TEST_F(ReaderLimitsTest, AOneBitCompanionIsMade24BitOnlyUpToSixteenMegapixels) {
  std::filesystem::create_directories(drive.Host("c:\\w"));
  const PathFileSetup setup{"4", "6", "60.004", 7, 0, 0, 0, "2", 0};
  const MarkerDepths depths{};
  const Tnlayer paths(19);
  WritePathText("c:\\w\\a.vrex", setup, depths, paths);
  // 4096 x 4097: one row more than 16 megapixels, a 2 MB file.
  SaveBitmapFile(Bitmap(4096, 4097, PixelFormat::Bits1), "c:\\w\\a_vrex.bmp");
  int64_t peak = 0;
  std::string outcome;
  peak = PeakBytes([&] { outcome = Outcome([] { LoadPathFile("c:\\w\\a.vrex"); }); });
  EXPECT_EQ(outcome,
            "Path file is not valid: its picture is a 1-bit picture of 4096 x 4097 pixels; a "
            "picture of more than 16777216 pixels must be 24-bit");
  EXPECT_LT(peak, 4 * kMB);
  SaveBitmapFile(Bitmap(4096, 4096, PixelFormat::Bits1), "c:\\w\\a_vrex.bmp");
  const PathFileContents c = LoadPathFile("c:\\w\\a.vrex");
  EXPECT_EQ(c.Picture.Format(), PixelFormat::Bits24);
  EXPECT_EQ(c.Picture.Height(), 4096);
}

// A run-length coded companion: 4100 x 4100 pixels from 148 KB of runs, refused before its
// pixels are allocated; one of 16 megapixels loads.
TEST_F(ReaderLimitsTest, ARunLengthCodedCompanionIsBoundedAsTheOneBitOneIs) {
  std::filesystem::create_directories(drive.Host("c:\\w"));
  const PathFileSetup setup{"4", "6", "60.004", 7, 0, 0, 0, "2", 0};
  const MarkerDepths depths{};
  const Tnlayer paths(19);
  WritePathText("c:\\w\\a.vrex", setup, depths, paths);
  TempDrive::WriteAll(drive.Host("c:\\w\\a_vrex.bmp"), RunLengthBmp(4100, 4100));
  std::string outcome;
  const int64_t peak = PeakBytes([&] { outcome = Outcome([] { LoadPathFile("c:\\w\\a.vrex"); }); });
  EXPECT_EQ(outcome,
            "Path file is not valid: its picture is a run-length coded picture of 4100 x 4100 "
            "pixels; a picture of more than 16777216 pixels must be 24-bit");
  EXPECT_LT(peak, 1 * kMB);
  TempDrive::WriteAll(drive.Host("c:\\w\\a_vrex.bmp"), RunLengthBmp(4096, 4096));
  const PathFileContents c = LoadPathFile("c:\\w\\a.vrex");
  EXPECT_EQ(c.Picture.Width(), 4096);
  EXPECT_EQ(c.Picture.Pixel(4095, 4095), RGBColor(200, 90, 40));
}

// A text file far larger than any of its kind (a valid start, then 64 MB
// that no reader needs): each reader holds a piece of it at a time, never the file.
TEST_F(ReaderLimitsTest, AHugeTextFileIsReadAPieceAtATime) {
  constexpr off_t kHuge = off_t(64) << 20;
  auto grow = [&](const std::string& programPath, const std::string& start) {
    const std::string host = drive.Host(programPath);
    TempDrive::WriteAll(host, start);
    ASSERT_EQ(::truncate(host.c_str(), kHuge), 0);  // the rest reads as NULs, below any blank
  };
  CreateDir("c:\\vrex_kx");
  grow("c:\\vrex_kx\\dev3d.cfg", "0 0 3 4 6 0 9 0 0 1 5\r\n");
  const PathFileSetup setup{"4", "6", "60.004", 7, 0, 0, 0, "2", 0};
  WritePathText("c:\\a.vrex", setup, MarkerDepths{}, Tnlayer(19));
  grow("c:\\a.vrex", TempDrive::ReadAll(drive.Host("c:\\a.vrex")));
  grow("c:\\zeros.vrex", TempDrive::ReadAll(drive.Host("c:\\a.vrex")).substr(0, 100));

  GeneralSettings general;
  EXPECT_LT(PeakBytes([&] { ReadGeneralSettings(general); }), 1 * kMB);
  EXPECT_EQ(general.Views, 9);
  PathFileContents c;
  EXPECT_LT(PeakBytes([&] { c = ReadPathText("c:\\a.vrex"); }), 1 * kMB);
  EXPECT_EQ(c.Setup.ViewCount, 7);
  std::string outcome;
  EXPECT_LT(PeakBytes([&] { outcome = Outcome([] { ReadPathText("c:\\zeros.vrex"); }); }), 1 * kMB);
  EXPECT_EQ(outcome.rfind("Path file is not valid", 0), 0u) << outcome;
}

TEST_F(ReaderLimitsTest, SavingATallPictureKeepsItsBuffersSmall) {
  // 1 x 200000 pixels: 800 KB of rows, which three buffers a row would have made 9.6 MB.
  const Bitmap tall(1, 200000, PixelFormat::Bits1);
  const int64_t peak = PeakBytes([&] { SaveBitmapFile(tall, "c:\\tall.bmp"); });
  EXPECT_LT(peak, 1 * kMB);
  EXPECT_EQ(LoadBitmapFile("c:\\tall.bmp").Height(), 200000);
}

}  // namespace
