/*
 * Writes the kept pattern first and its resolution second, since the resolution goes into the file
 * just saved.
 */
#include "common/bmp_resolution.h"
#include "pitchtest/pitch_pattern.h"
#include "platform/graphics/bmp_file.h"

bool SavePitchPattern(const PitchPatternState& state, std::string_view fileName) {
  if (!state.PatternPicture || fileName.empty()) return false;
  SaveBitmapFile(*state.PatternPicture, fileName);
  WriteBmpResolution(fileName, Fixed4::FromInt(state.PatternDpi));
  return true;
}
