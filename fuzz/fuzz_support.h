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
#include "testing/picture_difference.h"
#include "testing/temp_drive.h"

namespace fuzz {

// A fresh drive C: for the process, removed at its end.
inline const std::string& Drive() {
  static const TempDrive drive(ScratchFolder::TempBase(), "parallor-fuzz");
  static const bool made = [] {
    std::filesystem::create_directories(drive.Root() + "/vrex_kx");
    return true;
  }();
  (void)made;
  return drive.Root();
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
  if (a.Format() == PixelFormat::Bits1 && b.Format() == PixelFormat::Bits1 &&
      (a.PaletteEntry(0) != b.PaletteEntry(0) || a.PaletteEntry(1) != b.PaletteEntry(1)))
    return false;
  return PictureDifference(a, b).empty();
}

}  // namespace fuzz
