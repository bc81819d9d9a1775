// The settings readers: dev3d.cfg and the preset files, cut from the input at NUL bytes
// (dev3d.cfg, c1.cfg..c15.cfg, pitch.ini, track.ini, size.ini; a file the input does not
// reach is missing). What they read must read the same after the writers wrote it.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/settings_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Drive();
  std::vector<std::string> names = {"dev3d.cfg"};
  for (int s = 1; s <= kPresetCount; ++s) names.push_back("c" + std::to_string(s) + ".cfg");
  names.insert(names.end(), {"pitch.ini", "track.ini", "size.ini"});
  size_t at = 0;
  for (const std::string& name : names) {
    const std::string path = DataFilePath(name);
    std::error_code ignored;
    std::filesystem::remove(HostPath(path), ignored);
    if (at > size) continue;
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data + at, 0, size - at));
    const size_t n = end ? size_t(end - (data + at)) : size - at;
    fuzz::Put(path, data + at, n);
    at += n + 1;
  }

  GeneralSettings general;
  if (fuzz::Attempt([&] { ReadGeneralSettings(general); })) {
    ExitSettings out;
    out.Slot = general.Slot, out.Views = general.Views, out.RemindersOff = general.RemindersOff;
    out.Depth = general.SavedDepth;
    WriteGeneralSettings(out);
    GeneralSettings again;
    ReadGeneralSettings(again);
    fuzz::Require(again.Slot == general.Slot && again.Views == general.Views &&
                      again.RemindersOff == general.RemindersOff &&
                      again.SavedDepth == general.SavedDepth,
                  "general settings write and read");
  }

  PresetStore store;
  if (fuzz::Attempt([&] { ReadPresetFiles(store); })) {
    WritePresetNames(store);
    WritePresetPitches(store);
    WritePresetSizes(store);
    WritePresetAdjustments(store);
    PresetStore again;
    ReadPresetFiles(again);
    fuzz::Require(again.PresetName == store.PresetName && again.PresetLpi == store.PresetLpi &&
                      again.PresetWidth == store.PresetWidth &&
                      again.PresetHeight == store.PresetHeight &&
                      again.PresetAdjust == store.PresetAdjust,
                  "preset files write and read");
  }
  return 0;
}
