#pragma once
// What every fuzz target shares: a drive C: of its own, the input written to a file there,
// and the rule that a reader either succeeds or raises one of the program's own errors.
// Anything else (another exception, a failed round trip) ends the run as a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"

namespace fuzz {

// A fresh drive C: for the process, removed at its end.
inline const std::string& Drive() {
  static const std::string root = [] {
    char pattern[] = "/tmp/parallor-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    ::setenv("PARALLOR_DRIVE_C", made, 1);
    ResetDriveMapping();
    std::filesystem::create_directories(std::string(made) + "/vrex_kx");
    static struct Remover {
      std::string path;
      ~Remover() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
      }
    } remover{made};
    return std::string(made);
  }();
  return root;
}

// Writes the bytes to the program path and returns it.
inline std::string Put(const std::string& programPath, const uint8_t* data, size_t size) {
  Drive();
  FILE* f = std::fopen(HostPath(programPath).c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return programPath;
}

// Runs `read`: true when it succeeded, false when it raised one of the program's errors.
template <typename Read>
bool Attempt(Read&& read) {
  try {
    read();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "round trip failed: %s\n", what);
  std::abort();
}
inline void Require(bool ok, const char* what) {
  if (!ok) Finding(what);
}

// The same picture: size, format, table and every pixel (padding bits aside).
inline bool SamePicture(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Format() != b.Format()) return false;
  const bool oneBit = a.Format() == PixelFormat::Bits1;
  if (oneBit && (a.PaletteEntry(0) != b.PaletteEntry(0) || a.PaletteEntry(1) != b.PaletteEntry(1)))
    return false;
  const size_t full = oneBit ? size_t(a.Width()) / 8 : size_t(a.Width()) * 3;
  const int rest = oneBit ? a.Width() % 8 : 0;
  const uint8_t keep = uint8_t(0xFF00u >> rest);
  for (int32_t y = 0; y < a.Height(); ++y) {
    const uint8_t* p = a.ScanLine(y);
    const uint8_t* q = b.ScanLine(y);
    if (std::memcmp(p, q, full) != 0) return false;
    if (rest && ((p[full] ^ q[full]) & keep)) return false;
  }
  return true;
}

}  // namespace fuzz
