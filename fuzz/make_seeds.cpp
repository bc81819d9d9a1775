// Writes the seed corpora with the program's own writers: make_seeds <folder> fills
// <folder>/<target>/ for each fuzz target. scripts/fuzz.sh adds pictures from ImageMagick.
#include <fstream>
#include <iterator>
#include <string>

#include "common/path_names.h"
#include "fuzz/fuzz_support.h"
#include "layers/path_file.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/text_file.h"
#include "settings/settings_files.h"

namespace {

std::string Read(const std::string& programPath) {
  std::ifstream in(HostPath(programPath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the target's folder when needed; a seed of the same name from an earlier run is
// overwritten.
void Seed(const std::string& folder, const std::string& target, const std::string& name,
          const std::string& bytes) {
  std::filesystem::create_directories(folder + "/" + target);
  std::ofstream(folder + "/" + target + "/" + name, std::ios::binary) << bytes;
}

Bitmap Gradient(int32_t w, int32_t h, PixelFormat format) {
  Bitmap bm(w, h, format);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = bm.ScanLine(y);
    if (format == PixelFormat::Bits1) {
      // Rows alternate between 0x55 and 0xAA, which gives a one-pixel checkerboard. The byte count
      // rounds up, so 13 pixels fill 2 bytes, padding bits included.
      for (size_t i = 0; i < size_t((w + 7) / 8); ++i) row[i] = uint8_t(0x55 << (y & 1));
    } else {
      for (int32_t x = 0; x < w; ++x)
        row[3 * x] = uint8_t(x * 16), row[3 * x + 1] = uint8_t(y * 16), row[3 * x + 2] = uint8_t(x ^ y);
    }
  }
  return bm;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string out = argv[1];
  // The writers below take program paths, so drive C: must point at its temporary folder before
  // the first of them runs.
  fuzz::Drive();

  struct Size {
    int32_t w, h;
    PixelFormat format;
  } sizes[] = {{1, 1, PixelFormat::Bits24}, {5, 3, PixelFormat::Bits24}, {16, 9, PixelFormat::Bits24},
               {1, 1, PixelFormat::Bits1}, {13, 4, PixelFormat::Bits1}};
  int n = 0;
  for (const Size& s : sizes) {
    SaveBitmapFile(Gradient(s.w, s.h, s.format), "c:\\seed.bmp");
    const std::string bytes = Read("c:\\seed.bmp");
    Seed(out, "bmp", "own-" + std::to_string(n), bytes);
    Seed(out, "path_file", "own-" + std::to_string(n), bytes);
    ++n;
  }

  PathFileSetup setup{"4", "6", "60.004", 7, 3, 2, 5, "2.35", 4};
  MarkerDepths depths{};
  // Depths rise from 0 at the background to 228 at the front marker, inside a path file's 0..255.
  for (int i = 0; i < kMarkerCount; ++i) depths[size_t(i)] = i * 12;
  Tnlayer paths(19);
  WritePathText("c:\\a.vrex", setup, depths, paths);
  Seed(out, "path_text", "own-empty", Read("c:\\a.vrex"));
  paths[0] = {{{10, 20}, {30, 40}, {-5, 7}}};
  // Paths in the first and last of the 19 layers leave empty layers between them in the seed.
  paths[18] = {{{1, 1}, {2, 2}, {3, 1}}, {{100, 200}, {300, 400}, {500, 100}, {0, 0}}};
  WritePathText("c:\\a.vrex", setup, depths, paths);
  Seed(out, "path_text", "own-paths", Read("c:\\a.vrex"));

  WriteFirstRunSettings();
  std::string settings = Read(DataFilePath("dev3d.cfg"));
  PresetStore store;
  WritePresetDefaults(store);
  // A zero byte parts the files joined in this one seed. It is added as a char, since the literal
  // "\0" would append as an empty string.
  for (int s = 1; s <= kPresetCount; ++s) settings += '\0' + Read(DataFilePath("c" + std::to_string(s) + ".cfg"));
  for (const char* name : {"pitch.ini", "track.ini", "size.ini"}) settings += '\0' + Read(DataFilePath(name));
  Seed(out, "settings", "own-defaults", settings);
  ExitSettings exit;
  exit.Slot = 3, exit.Views = 12, exit.RemindersOff = 1, exit.Depth = Fixed4::FromInt(2);
  WriteGeneralSettings(exit);
  Seed(out, "settings", "own-exit", Read(DataFilePath("dev3d.cfg")));

  TextFileOut text("c:\\t.txt");
  // The text target takes the first eight characters as call choices, by character code modulo 5:
  // '0' is 48 and gives 3, a line end; '2' is 50 and gives 0, an integer. The remaining "34"
  // already belongs to the file text.
  text.Write("0123401234");
  text.WriteInteger(-42);
  text.Write(" ");
  text.WriteReal(60.004L);
  text.WriteLineEnd();
  text.Write("a name with blanks");
  text.WriteLineEnd();
  text.Close();
  Seed(out, "text", "own", Read("c:\\t.txt"));
  return 0;
}
