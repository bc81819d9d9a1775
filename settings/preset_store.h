#pragma once
// The fifteen lens presets in memory. The selector shows slot s as the item text s + 1;
// the files that keep the store are read and written by settings_files.h.
#include <array>
#include <cstdint>
#include <string>

#include "common/fixed4.h"

constexpr int kPresetCount = 15;

struct PresetStore {
  std::array<std::string, kPresetCount> PresetName{};
  std::array<Fixed4, kPresetCount> PresetLpi{};     // lines per inch
  std::array<Fixed4, kPresetCount> PresetWidth{};   // inches
  std::array<Fixed4, kPresetCount> PresetHeight{};  // inches
  // Printer error adjustment, -9..9 hundredths of an LPI.
  std::array<int32_t, kPresetCount> PresetAdjust{};
  // PresetAdjust as decimal text, renewed only when track.ini has been read; the preset
  // choice takes the track bar position from it.
  std::array<std::string, kPresetCount> PresetAdjustText{};
  // The slot into which the editors store; outside 0..14 they store nothing.
  int32_t PresetSlot = 0;
};

bool IsPresetSlot(int32_t slot);

// The built-in presets, written when pitch.ini is missing. Every default adjustment is 0.
struct BuiltInPreset {
  const char* name;
  Fixed4 lpi;
  Fixed4 width;
  Fixed4 height;
};
extern const std::array<BuiltInPreset, kPresetCount> kBuiltInPresets;

// Names, LPIs and sizes of every slot become the built-in values; the adjustments, their
// texts and PresetSlot stay as they are.
void ApplyBuiltInPresets(PresetStore& store);

// PresetAdjustText := PresetAdjust in plain decimal, for all fifteen slots.
void RenewPresetAdjustText(PresetStore& store);
