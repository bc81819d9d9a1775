#include "settings/preset_store.h"

#include "platform/rtl/conversions.h"

namespace {
constexpr Fixed4 Raw(int64_t raw) { return Fixed4::FromRaw(raw); }
constexpr Fixed4 Inches(int64_t whole) { return Fixed4::FromInt(whole); }
}  // namespace

// Slot 2 says 5 x 7 in its name but holds 5.12 x 7.5 inches at 47.997 LPI, and slots 4 to
// 8 carry a blank on each side of their names; they stay so, because settings files
// written by earlier runs hold exactly these values.
const std::array<BuiltInPreset, kPresetCount> kBuiltInPresets = {{
    {"Quillet 4 x 6", Raw(600040), Inches(4), Inches(6)},
    {"Quillet 6 x 4", Raw(600040), Inches(6), Inches(4)},
    {"Quillet 5 x 7", Raw(479970), Raw(51200), Raw(75000)},
    {"Quillet 6 x 8", Raw(410470), Inches(6), Raw(85000)},
    {" LPI 21 ", Raw(213740), Inches(1), Inches(1)},
    {" LPI 39 ", Raw(395940), Inches(1), Inches(1)},
    {" LPI 41 ", Raw(412210), Inches(1), Inches(1)},
    {" LPI 75 ", Raw(755050), Inches(1), Inches(1)},
    {" LPI 85 ", Raw(849490), Inches(1), Inches(1)},
    {"not set 10", Inches(10), Inches(1), Inches(1)},
    {"not set 11", Inches(11), Inches(1), Inches(1)},
    {"not set 12", Inches(12), Inches(1), Inches(1)},
    {"not set 13", Inches(13), Inches(1), Inches(1)},
    {"not set 14", Inches(14), Inches(1), Inches(1)},
    {"not set 15", Inches(15), Inches(3), Inches(4)},
}};

bool IsPresetSlot(int32_t slot) { return slot >= 0 && slot < kPresetCount; }

void ApplyBuiltInPresets(PresetStore& store) {
  for (int s = 0; s < kPresetCount; ++s) {
    store.PresetName[s] = kBuiltInPresets[s].name;
    store.PresetLpi[s] = kBuiltInPresets[s].lpi;
    store.PresetWidth[s] = kBuiltInPresets[s].width;
    store.PresetHeight[s] = kBuiltInPresets[s].height;
  }
}

void RenewPresetAdjustText(PresetStore& store) {
  for (int s = 0; s < kPresetCount; ++s) store.PresetAdjustText[s] = IntToStr(store.PresetAdjust[s]);
}
