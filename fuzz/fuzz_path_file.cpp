// A path file's companion picture beside a valid text; a pair that loads saves and loads
// again with the same picture.
#include "common/path_names.h"
#include "fuzz/fuzz_support.h"
#include "layers/path_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool text = [] {
    fuzz::Drive();
    PathFileSetup setup{"4", "6", "60.004", 7, 0, 0, 0, "2", 0};
    Tnlayer paths(19);
    paths[1] = {{{1, 2}, {30, 4}, {5, 60}}};
    WritePathText("c:\\in.vrex", setup, MarkerDepths{}, paths);
    return true;
  }();
  (void)text;
  fuzz::Put(CompanionPictureName("c:\\in.vrex"), data, size);
  PathFileContents loaded;
  if (!fuzz::Attempt([&] { loaded = LoadPathFile("c:\\in.vrex"); })) return 0;
  fuzz::Require(loaded.Picture.Format() == PixelFormat::Bits24, "a 24-bit picture");
  SavePathFile("c:\\out.vrex", loaded.Picture, loaded.Setup, loaded.MarkerDepth, loaded.LayerPaths);
  const PathFileContents again = LoadPathFile("c:\\out.vrex");
  fuzz::Require(fuzz::SamePicture(loaded.Picture, again.Picture), "path file save and load");
  fuzz::Require(again.LayerPaths == loaded.LayerPaths, "path file paths");
  return 0;
}
