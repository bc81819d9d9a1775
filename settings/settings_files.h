#pragma once
// The settings files in the data folder c:\vrex_kx: the general settings file dev3d.cfg
// and the lens preset files c1.cfg..c15.cfg, pitch.ini, size.ini and track.ini.
//
// Each operation opens its file, reads or writes its one line, and closes it, checking
// every step; a failure raises EInOutError with the platform's text ("File not found",
// "Invalid numeric input", "File access denied", ...). What a reader has taken before a
// failure stays taken: the files before the failing one, and the valid fields of a line
// holding a bad number. Writers create their file anew and write every value from memory.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed4.h"
#include "common/path_names.h"
#include "settings/preset_store.h"

// "c:\vrex_kx\" + fileName.
std::string DataFilePath(std::string_view fileName);

// The fields of dev3d.cfg the start-up takes; the others are read and dropped.
struct GeneralSettings {
  int32_t Slot = 0;          // field 3: the preset selector's item index, -1 for none
  int32_t Views = 0;         // field 7
  int32_t RemindersOff = 0;  // field 10: 0 = reminder texts shown
  Fixed4 SavedDepth;         // field 11: the depth strength
};

// The values the exit writes into dev3d.cfg.
struct ExitSettings {
  int32_t Slot = 0;
  Fixed4 Width;  // inches
  Fixed4 Height;
  int32_t Views = 0;
  int32_t Adjust = 0;
  int32_t RemindersOff = 0;
  Fixed4 Depth;
};

// dev3d.cfg with the first-run line: 0 0 0 4 6, the real 60.004, 7 0 0 0 2.
void WriteFirstRunSettings();
// Reads dev3d.cfg into `settings`, field by field, so that a bad number leaves the valid
// fields taken when "Invalid numeric input" is raised at the end of the line.
void ReadGeneralSettings(GeneralSettings& settings);
void WriteGeneralSettings(const ExitSettings& settings);

// Sets the names, LPIs and sizes to the built-in presets and writes size.ini, c1.cfg to
// c15.cfg, pitch.ini and track.ini, in this order; track.ini receives the adjustments as
// the store holds them.
void WritePresetDefaults(PresetStore& store);
// Reads c1.cfg to c15.cfg, pitch.ini, track.ini and size.ini, in this order, then renews
// PresetAdjustText. A negative LPI or size in pitch.ini or size.ini reads as a bad number.
void ReadPresetFiles(PresetStore& store);

// c1.cfg to c15.cfg, each created, written and closed before the next.
void WritePresetNames(const PresetStore& store);
// pitch.ini and size.ini hold abutting real fields that only a blank sign place keeps
// apart, so a store holding a negative LPI or size raises "Invalid numeric input" before
// the file is touched (see StorablePresetValue for the editors' rule).
void WritePresetPitches(const PresetStore& store);
void WritePresetSizes(const PresetStore& store);
void WritePresetAdjustments(const PresetStore& store);
// Reads track.ini into PresetAdjust and renews PresetAdjustText.
void ReadPresetAdjustments(PresetStore& store);

// The start-up's use of the files, in the order the main window runs it.
// General settings: when dev3d.cfg is missing this is a first run: the first-run line is
// written, nothing is read, and the result is false. Otherwise the file is read into
// `settings` and the result is true.
bool LoadGeneralSettingsAtStart(GeneralSettings& settings);
// Presets, after the general settings: pitch.ini missing (whatever the other preset files
// hold) writes every preset file with the built-in values; then, when pitch.ini exists,
// all preset files are read. The result tells whether they were read, after which the
// size boxes show slot 0's size.
bool LoadPresetFilesAtStart(PresetStore& store);
