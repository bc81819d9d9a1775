// The path file's text; whatever it reads must read the same after the writer wrote it.
#include "fuzz/fuzz_support.h"
#include "layers/path_file.h"

namespace {
// The side and LPI texts are compared as read, not as numbers. Picture is left out, since
// WritePathText is not given one.
bool SameContents(const PathFileContents& a, const PathFileContents& b) {
  const PathFileSetup &s = a.Setup, &t = b.Setup;
  return s.WidthText == t.WidthText && s.HeightText == t.HeightText && s.LpiText == t.LpiText &&
         s.ViewCount == t.ViewCount && s.Adjustment == t.Adjustment &&
         s.PresetSlot == t.PresetSlot && s.LayersInUse == t.LayersInUse &&
         s.DepthText == t.DepthText && s.FocusLayer == t.FocusLayer &&
         a.MarkerDepth == b.MarkerDepth && a.LayerPaths == b.LayerPaths;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = fuzz::Put("c:\\in.vrex", data, size);
  PathFileContents read;
  // Input the reader turns down ends the run here; only what it accepts has to survive the round
  // trip.
  if (!fuzz::Attempt([&] { read = ReadPathText(in); })) return 0;
  WritePathText("c:\\out.vrex", read.Setup, read.MarkerDepth, read.LayerPaths);
  // This second read, like the write before it, runs outside Attempt, so a failure on the writer's
  // own output is not passed over as rejected input.
  fuzz::Require(SameContents(read, ReadPathText("c:\\out.vrex")), "path text write and read");
  return 0;
}
