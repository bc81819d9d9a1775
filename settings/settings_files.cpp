#include "settings/settings_files.h"

#include <initializer_list>

#include "common/defaults.h"
#include "common/text_real_field.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/text_file.h"

namespace {

constexpr std::string_view kGeneralFile = "dev3d.cfg";
constexpr std::string_view kPitchFile = "pitch.ini";
constexpr std::string_view kSizeFile = "size.ini";
constexpr std::string_view kTrackFile = "track.ini";

// c<n>.cfg holds the name of slot n - 1.
std::string NameFile(int slot) { return "c" + std::to_string(slot + 1) + ".cfg"; }

// One line of numbers read field by field. On top of the text file's own checks, a real
// that Fixed4 cannot hold, or a negative one where the file cannot keep it, yields 0 and
// fails the line in the same deferred way as a token that is not a number.
class NumberLine {
 public:
  explicit NumberLine(std::string_view fileName) : file_(DataFilePath(fileName)) {}

  int32_t Integer() { return file_.ReadInteger(); }

  Fixed4 Real() { return Checked(file_.ReadReal(), true); }
  Fixed4 NonNegativeReal() { return Checked(file_.ReadReal(), false); }

  void End() {
    file_.EndLine();
    if (failed_) throw EInOutError(EInOutError::InvalidNumericInput);
  }

 private:
  Fixed4 Checked(long double value, bool negativeAllowed) {
    std::optional<Fixed4> v = Fixed4::TryFromReal(value);
    if (!v || (!negativeAllowed && v->raw < 0)) {
      failed_ = true;
      return Fixed4{};
    }
    return *v;
  }

  TextFileIn file_;
  bool failed_ = false;
};

// Replaces the file as a whole with one line ended by CR LF: a write cut short by a full
// disk or a crash leaves the file as it was, never an empty or half-written one that the
// next start would read as zeros. The write and the close are checked by TextFileOut.
void WriteLine(std::string_view fileName, std::string_view line) {
  TextFileOut file(DataFilePath(fileName), TextFileOut::Mode::Replace);
  file.Write(line);
  file.WriteLineEnd();
  file.Close();
}

// Fields separated by one blank, none after the last.
std::string Blanked(std::initializer_list<std::string> fields) {
  std::string line;
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) line += ' ';
    line += f;
    first = false;
  }
  return line;
}

// The abutting fields of pitch.ini and size.ini: a negative value would join the field
// before it into one unreadable token, so it is refused before the file is touched.
void AppendAbutting(std::string& line, Fixed4 value) {
  if (value.raw < 0) throw EInOutError(EInOutError::InvalidNumericInput);
  line += TextRealField(value);
}

// Whether the start finds the file, for a name that decides what is written. A name held by
// a folder, a FIFO or a device is not a missing file: it fails as reading it would, before
// the start writes anything in place of what the user has.
bool SettingsFileExists(std::string_view fileName) {
  const std::string path = DataFilePath(fileName);
  if (!NameExists(path)) return false;
  if (!IsRegularFile(path))
    throw EInOutError(EInOutError::AccessDenied);
  return true;
}

}  // namespace

std::string DataFilePath(std::string_view fileName) {
  std::string path = DataFolderPath(kWorkFolder);
  path += '\\';
  path += fileName;
  return path;
}

void WriteFirstRunSettings() {
  // Width, height and depth are written as plain integers here; the reader takes both
  // forms for real fields.
  WriteLine(kGeneralFile, Blanked({"0", "0", "0", "4", "6", TextRealField(kDefaultLensLpi),
                                   "7", "0", "0", "0", "2"}));
}

void ReadGeneralSettings(GeneralSettings& settings) {
  NumberLine line(kGeneralFile);
  line.Integer();
  line.Integer();
  settings.Slot = line.Integer();
  line.Real();  // width, height and the reserved real: the presets decide them
  line.Real();
  line.Real();
  settings.Views = line.Integer();
  line.Integer();  // adjustment: each preset's own comes from track.ini
  line.Integer();
  settings.RemindersOff = line.Integer();
  settings.SavedDepth = line.Real();
  line.End();
}

void WriteGeneralSettings(const ExitSettings& s) {
  WriteLine(kGeneralFile,
            Blanked({"0", "0", IntToStr(s.Slot), TextRealField(s.Width), TextRealField(s.Height),
                     TextRealField(Fixed4{}), IntToStr(s.Views), IntToStr(s.Adjust), "0",
                     IntToStr(s.RemindersOff), TextRealField(s.Depth)}));
}

void WritePresetDefaults(PresetStore& store) {
  ApplyBuiltInPresets(store);
  WritePresetSizes(store);
  WritePresetNames(store);
  WritePresetPitches(store);
  WritePresetAdjustments(store);
}

void ReadPresetFiles(PresetStore& store) {
  for (int s = 0; s < kPresetCount; ++s) {
    TextFileIn file(DataFilePath(NameFile(s)));
    store.PresetName[s] = file.ReadName();
  }
  {
    NumberLine line(kPitchFile);
    for (int s = 0; s < kPresetCount; ++s) store.PresetLpi[s] = line.NonNegativeReal();
    line.End();
  }
  {
    NumberLine line(kTrackFile);
    for (int s = 0; s < kPresetCount; ++s) store.PresetAdjust[s] = line.Integer();
    line.End();
  }
  {
    NumberLine line(kSizeFile);
    for (int s = 0; s < kPresetCount; ++s) {
      store.PresetWidth[s] = line.NonNegativeReal();
      store.PresetHeight[s] = line.NonNegativeReal();
    }
    line.End();
  }
  RenewPresetAdjustText(store);
}

void WritePresetNames(const PresetStore& store) {
  for (int s = 0; s < kPresetCount; ++s) WriteLine(NameFile(s), store.PresetName[s]);
}

void WritePresetPitches(const PresetStore& store) {
  std::string line;
  for (int s = 0; s < kPresetCount; ++s) AppendAbutting(line, store.PresetLpi[s]);
  WriteLine(kPitchFile, line);
}

void WritePresetSizes(const PresetStore& store) {
  std::string line;
  for (int s = 0; s < kPresetCount; ++s) {
    AppendAbutting(line, store.PresetWidth[s]);
    AppendAbutting(line, store.PresetHeight[s]);
  }
  WriteLine(kSizeFile, line);
}

void WritePresetAdjustments(const PresetStore& store) {
  std::string line;
  for (int s = 0; s < kPresetCount; ++s) {
    if (s > 0) line += ' ';
    line += IntToStr(store.PresetAdjust[s]);
  }
  WriteLine(kTrackFile, line);
}

void ReadPresetAdjustments(PresetStore& store) {
  NumberLine line(kTrackFile);
  for (int s = 0; s < kPresetCount; ++s) store.PresetAdjust[s] = line.Integer();
  line.End();
  RenewPresetAdjustText(store);
}

bool LoadGeneralSettingsAtStart(GeneralSettings& settings) {
  if (!SettingsFileExists(kGeneralFile)) {
    WriteFirstRunSettings();
    return false;
  }
  ReadGeneralSettings(settings);
  return true;
}

bool LoadPresetFilesAtStart(PresetStore& store) {
  if (!SettingsFileExists(kPitchFile)) WritePresetDefaults(store);
  if (!SettingsFileExists(kPitchFile)) return false;
  ReadPresetFiles(store);
  return true;
}
