/*
 * Checks the settings readers and writers against file bytes and store values spelled out here.
 * The tests plant, block or remove files through host paths, call the settings functions, then
 * look at the bytes left on disk and the values left in memory. Failures are compared by message
 * through MessageOf. Much of the checking concerns order: which files were written or read before
 * a failure, and what stays as it was after it. The last tests run out of disk space on purpose or
 * put folders and FIFOs where files belong, and compare folder snapshots to show that nothing
 * changed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/text_file.h"
#include "settings/settings_files.h"
#include "testing/temp_drive.h"

namespace {

// Eleven fields, of which the reader takes the third (slot 0), the seventh (7 views), the tenth
// (0) and the eleventh (depth 2). The two blanks before the real number are one separator and the
// blank sign place of the number itself.
const std::string kFirstRunLine = "0 0 0 4 6  6.00040000000000E+0001 7 0 0 0 2\r\n";

const std::vector<std::string> kDefaultNames = {
    "Quillet 4 x 6", "Quillet 6 x 4", "Quillet 5 x 7", "Quillet 6 x 8", " LPI 21 ",
    " LPI 39 ",      " LPI 41 ",      " LPI 75 ",      " LPI 85 ",      "not set 10",
    "not set 11",    "not set 12",    "not set 13",    "not set 14",    "not set 15"};

// One field per slot, in the order of kDefaultNames. A field is 23 characters wide: sign place,
// digit, point, fourteen decimals, E, exponent sign and four exponent digits. The fields are
// joined with nothing between them, so the blank sign place is all that parts one number from the
// next.
const std::vector<std::string> kDefaultPitchFields = {
    " 6.00040000000000E+0001", " 6.00040000000000E+0001", " 4.79970000000000E+0001",
    " 4.10470000000000E+0001", " 2.13740000000000E+0001", " 3.95940000000000E+0001",
    " 4.12210000000000E+0001", " 7.55050000000000E+0001", " 8.49490000000000E+0001",
    " 1.00000000000000E+0001", " 1.10000000000000E+0001", " 1.20000000000000E+0001",
    " 1.30000000000000E+0001", " 1.40000000000000E+0001", " 1.50000000000000E+0001"};

std::string Joined(const std::vector<std::string>& fields, const std::string& separator) {
  std::string out;
  // The separator goes before every field but the first, so none stands at either end, and an
  // empty list gives an empty string.
  for (size_t i = 0; i < fields.size(); ++i) out += (i ? separator : "") + fields[i];
  return out;
}

// Must stay below kDefaultPitchFields: namespace-scope objects of one source file that are
// initialised at run time are set up in the order of their definitions. The same holds for kOne
// and kDefaultSize. The result is 15 fields of 23 characters plus CR LF, 347 bytes.
const std::string kDefaultPitch = Joined(kDefaultPitchFields, "") + "\r\n";

const std::string kOne = " 1.00000000000000E+0000";
// Width comes before height in each slot, so the ten slots 4..13 take 20 copies of kOne. The sizes
// can't be derived from the preset names: slot 2 is named "Quillet 5 x 7" but holds 5.12 x 7.5.
const std::string kDefaultSize =
    " 4.00000000000000E+0000 6.00000000000000E+0000"    // slot 0: 4 x 6
    " 6.00000000000000E+0000 4.00000000000000E+0000"    // slot 1: 6 x 4
    " 5.12000000000000E+0000 7.50000000000000E+0000"    // slot 2: 5.12 x 7.5
    " 6.00000000000000E+0000 8.50000000000000E+0000" +  // slot 3: 6 x 8.5
    Joined(std::vector<std::string>(20, kOne), "") +    // slots 4..13: 1 x 1
    " 3.00000000000000E+0000 4.00000000000000E+0000"    // slot 14: 3 x 4
    "\r\n";

const std::string kZeroTrack = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n";

// A raw value counts ten-thousandths: Raw(20000) is 2, Raw(479970) is 47.997 and Raw(1) is 0.0001,
// the smallest step.
Fixed4 Raw(int64_t raw) { return Fixed4::FromRaw(raw); }

// Maps bare settings file names to host paths, so that tests can prepare and inspect files with
// plain host calls while the code under test uses its own drive paths. Host("") is the data folder
// itself, which some tests delete or snapshot as a whole.
class SettingsFilesTest : public ::testing::Test {
 protected:
  // The data folder has to exist before a writer runs; without it the writers raise "I/O error 3"
  // instead of creating it.
  void SetUp() override { CreateDir("c:\\vrex_kx"); }

  std::string Host(const std::string& name) const { return drive.Host(DataFilePath(name)); }
  std::string Read(const std::string& name) const { return TempDrive::ReadAll(Host(name)); }
  void Write(const std::string& name, const std::string& bytes) const {
    TempDrive::WriteAll(Host(name), bytes);
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Host(name)); }
  // A folder standing where a file should be: it can be neither created nor read as one.
  void Block(const std::string& name) const {
    // The file has to go first, because a folder can't be created over it. Removing a name that
    // doesn't exist is no error, so this also works in an empty data folder.
    std::filesystem::remove(Host(name));
    std::filesystem::create_directory(Host(name));
  }

  // A store whose every value differs from what any file here holds, so that a test can
  // tell what a reader has taken from what it left alone.
  static PresetStore Marked() {
    PresetStore s;
    for (int i = 0; i < kPresetCount; ++i) {
      s.PresetName[i] = "old";
      // A negative LPI or size is refused when read, so -0.0007 can't come out of a good pitch.ini
      // or size.ini.
      s.PresetLpi[i] = s.PresetWidth[i] = s.PresetHeight[i] = Raw(-7);
      s.PresetAdjust[i] = -77;
      s.PresetAdjustText[i] = "old";
    }
    return s;
  }

  // Numbers are compared with kBuiltInPresets, the table of the code under test, and so would
  // follow a mistake in it. The byte comparison in ExpectDefaultFiles is the independent check, as
  // its expected text is written out in this file.
  static void ExpectBuiltIn(const PresetStore& s) {
    for (int i = 0; i < kPresetCount; ++i) {
      EXPECT_EQ(s.PresetName[i], kDefaultNames[i]) << i;
      EXPECT_EQ(s.PresetLpi[i], kBuiltInPresets[i].lpi) << i;
      EXPECT_EQ(s.PresetWidth[i], kBuiltInPresets[i].width) << i;
      EXPECT_EQ(s.PresetHeight[i], kBuiltInPresets[i].height) << i;
    }
  }

  void ExpectDefaultFiles() const {
    EXPECT_EQ(Read("size.ini"), kDefaultSize);
    // File numbers start at 1 and slots at 0, so slot 4 lives in c5.cfg.
    for (int i = 0; i < kPresetCount; ++i)
      EXPECT_EQ(Read("c" + std::to_string(i + 1) + ".cfg"), kDefaultNames[i] + "\r\n") << i;
    EXPECT_EQ(Read("pitch.ini"), kDefaultPitch);
    EXPECT_EQ(Read("track.ini"), kZeroTrack);
  }

  // GoogleTest builds a new fixture object for each test, so this member is constructed anew every
  // time, before SetUp creates the data folder.
  TempDrive drive;
};

// Turns the outcome of an action into text, so that one EXPECT_EQ covers both the wrong error and
// the missing one, which shows up as "(no error)". Only Exception is caught; anything else thrown
// passes through and fails the test in GoogleTest.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "(no error)";
}

TEST_F(SettingsFilesTest, FirstStartWritesEveryFileByteForByteAndReadsThePresetsBack) {
  GeneralSettings general{5, 9, 1, Raw(3)};
  // False means that the file was missing and has just been written. The odd starting values in
  // general show that the call leaves the caller's settings alone in that case.
  EXPECT_FALSE(LoadGeneralSettingsAtStart(general));
  EXPECT_EQ(Read("dev3d.cfg"), kFirstRunLine);
  EXPECT_EQ(general.Slot, 5) << "nothing is read on a first run";

  PresetStore store;
  // Unlike the general settings, the presets are read back in the same call that writes their
  // defaults, so the result is true on a first start too.
  EXPECT_TRUE(LoadPresetFilesAtStart(store));
  ExpectDefaultFiles();
  ExpectBuiltIn(store);
  for (int i = 0; i < kPresetCount; ++i) {
    EXPECT_EQ(store.PresetAdjust[i], 0);
    EXPECT_EQ(store.PresetAdjustText[i], "0");
  }

  // The next start reads the first-run line: slot 0, 7 views, reminders on, depth 2.
  EXPECT_TRUE(LoadGeneralSettingsAtStart(general));
  EXPECT_EQ(general.Slot, 0);
  EXPECT_EQ(general.Views, 7);
  EXPECT_EQ(general.RemindersOff, 0);
  EXPECT_EQ(general.SavedDepth, Raw(20000));
}

// The files are written in the order size.ini, c1.cfg..c15.cfg, pitch.ini, track.ini: a
// file that cannot be created stops the run there, after the ones before it.
TEST_F(SettingsFilesTest, DefaultsAreWrittenInTheirOrder) {
  struct Case {
    std::string blocked;
    std::vector<std::string> written, notWritten;
  };
  const Case cases[] = {
      {"size.ini", {}, {"c1.cfg", "pitch.ini", "track.ini"}},
      {"c1.cfg", {"size.ini"}, {"c2.cfg", "pitch.ini", "track.ini"}},
      {"c15.cfg", {"size.ini", "c14.cfg"}, {"pitch.ini", "track.ini"}},
      {"pitch.ini", {"size.ini", "c15.cfg"}, {"track.ini"}},
      {"track.ini", {"size.ini", "c15.cfg", "pitch.ini"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    // Each case needs an empty folder, or files written by the case before would pass for files
    // written by this one.
    std::filesystem::remove_all(Host(""));
    CreateDir("c:\\vrex_kx");
    Block(c.blocked);
    PresetStore store;
    EXPECT_EQ(MessageOf([&] { WritePresetDefaults(store); }), "File access denied");
    for (const std::string& name : c.written) EXPECT_TRUE(Exists(name)) << name;
    for (const std::string& name : c.notWritten) EXPECT_FALSE(Exists(name)) << name;
  }
}

// pitch.ini alone decides whether the defaults are written. When it is missing, the other preset
// files are replaced as well, even though they are present and hold the user's own values.
TEST_F(SettingsFilesTest, MissingPitchIniOverwritesEditedPresetFiles) {
  Write("c1.cfg", "My lens\r\n");
  Write("c15.cfg", "Other\r\n");
  Write("size.ini", " 9.00000000000000E+0000\r\n");
  Write("track.ini", "3 3 3 3 3 3 3 3 3 3 3 3 3 3 3\r\n");
  PresetStore store;
  EXPECT_TRUE(LoadPresetFilesAtStart(store));
  ExpectDefaultFiles();
  ExpectBuiltIn(store);
  EXPECT_EQ(store.PresetAdjust[0], 0);
}

TEST_F(SettingsFilesTest, PresentPitchIniKeepsEditedFiles) {
  PresetStore store;
  WritePresetDefaults(store);
  Write("c1.cfg", "My lens\r\n");
  Write("track.ini", "3 0 0 0 0 0 0 0 0 0 0 0 0 0 -9\r\n");
  // Clears what WritePresetDefaults may have left in memory, so that the values checked below have
  // to come from the files.
  store = PresetStore{};
  EXPECT_TRUE(LoadPresetFilesAtStart(store));
  EXPECT_EQ(Read("c1.cfg"), "My lens\r\n");
  EXPECT_EQ(store.PresetName[0], "My lens");
  EXPECT_EQ(store.PresetAdjust[0], 3);
  EXPECT_EQ(store.PresetAdjust[14], -9);
  EXPECT_EQ(store.PresetAdjustText[14], "-9");
}

// The files are read in the order c1.cfg..c15.cfg, pitch.ini, track.ini, size.ini: those
// before a missing one are in memory, the rest keep what memory held.
TEST_F(SettingsFilesTest, MissingPresetFileFailsAfterTheFilesBeforeIt) {
  struct Case {
    std::string missing;
    int namesRead;
    bool lpisRead, adjustmentsRead;
  };
  const Case cases[] = {
      {"c3.cfg", 2, false, false},
      {"pitch.ini", 15, false, false},
      {"track.ini", 15, true, false},
      {"size.ini", 15, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    PresetStore defaults;
    // Restores the file that the previous case removed, so just one file is missing at a time.
    WritePresetDefaults(defaults);
    // Ones instead of the default zeros, so that an adjustment taken from the file differs both
    // from the marker -77 and from a zeroed store.
    Write("track.ini", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n");
    std::filesystem::remove(Host(c.missing));

    PresetStore store = Marked();
    EXPECT_EQ(MessageOf([&] { ReadPresetFiles(store); }), "File not found");
    for (int i = 0; i < kPresetCount; ++i) {
      EXPECT_EQ(store.PresetName[i], i < c.namesRead ? kDefaultNames[i] : "old") << i;
      EXPECT_EQ(store.PresetLpi[i], c.lpisRead ? kBuiltInPresets[i].lpi : Raw(-7)) << i;
      EXPECT_EQ(store.PresetAdjust[i], c.adjustmentsRead ? 1 : -77) << i;
      EXPECT_EQ(store.PresetWidth[i], Raw(-7)) << i;
      // The text stays old even in the size.ini case, where the adjustments themselves have been
      // read: ReadPresetFiles renews it only after the last file has been read.
      EXPECT_EQ(store.PresetAdjustText[i], "old") << i;
    }
  }
}

TEST_F(SettingsFilesTest, AStartWithoutTrackIniFailsAfterNamesAndLpis) {
  PresetStore store;
  WritePresetDefaults(store);
  std::filesystem::remove(Host("track.ini"));
  PresetStore fresh;
  EXPECT_EQ(MessageOf([&] { LoadPresetFilesAtStart(fresh); }), "File not found");
  EXPECT_EQ(fresh.PresetName[8], " LPI 85 ");
  EXPECT_EQ(fresh.PresetLpi[2], Raw(479970));
  EXPECT_EQ(fresh.PresetWidth[0], Raw(0));
  EXPECT_FALSE(Exists("track.ini")) << "pitch.ini exists, so no default is written";
}

// LF ends the line, while a CR is dropped wherever it stands: "lone\rCR\r\n" gives "loneCR".
// Blanks at both ends belong to the name. An empty file gives an empty name and no error; as the
// store is reused from case to case, this also shows that the old name is replaced.
TEST_F(SettingsFilesTest, NameIsTheFirstLineWithItsBlanks) {
  struct Case {
    std::string bytes, name;
  };
  const Case cases[] = {
      {" LPI 21 \r\n", " LPI 21 "},
      {"first line\r\nsecond line\r\n", "first line"},
      {"unix\nsecond\n", "unix"},
      {"lone\rCR\r\n", "loneCR"},
      {"no line end", "no line end"},
      {"", ""},
      {"  \r\n", "  "},
  };
  PresetStore store;
  WritePresetDefaults(store);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Write("c5.cfg", c.bytes);
    ReadPresetFiles(store);
    EXPECT_EQ(store.PresetName[4], c.name);
  }
}

// Line ends count as blanks between fields. In the last case the fields run 0 0 2 4 6 0 8 0 0 1 3
// over four lines, so the third is slot 2, the seventh 8 views, the tenth 1 and the eleventh depth
// 3.
TEST_F(SettingsFilesTest, GeneralSettingsTakeFieldsThreeSevenTenAndEleven) {
  struct Case {
    std::string line;
    GeneralSettings expected;
  };
  const Case cases[] = {
      {kFirstRunLine, {0, 7, 0, Raw(20000)}},
      {"0 0 3  4.00000000000000E+0000  6.00000000000000E+0000  0.00000000000000E+0000 9 2 0 1 "
       " 2.50000000000000E+0000\r\n",
       {3, 9, 1, Raw(25000)}},
      {"0 0 -1 4 6 0 7 0 0 0 2\r\n", {-1, 7, 0, Raw(20000)}},
      {"0 0 14 4 6 0 20 0 0 2 0.1\r\n", {14, 20, 2, Raw(1000)}},
      {"0 0 4 5 6\r\n", {4, 0, 0, Raw(0)}},  // missing fields read as 0
      {"", {0, 0, 0, Raw(0)}},
      {"0\r\n0 2 4 6 0\r\n  8 0 0 1\r\n3\r\n", {2, 8, 1, Raw(30000)}},  // fields on several lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Write("dev3d.cfg", c.line);
    // Values that no case expects, so that a field the reader skipped can't pass as a 0 it had
    // read.
    GeneralSettings got{99, 99, 99, Raw(99)};
    EXPECT_TRUE(LoadGeneralSettingsAtStart(got));
    EXPECT_EQ(got.Slot, c.expected.Slot);
    EXPECT_EQ(got.Views, c.expected.Views);
    EXPECT_EQ(got.RemindersOff, c.expected.RemindersOff);
    EXPECT_EQ(got.SavedDepth, c.expected.SavedDepth);
  }
}

// A bad field doesn't stop the reading: it counts as 0, the fields after it are still taken, and
// the error comes at the end. With 7.0 as the seventh field, Views is 0 but the depth after it is
// 2. A bad field fails the read even where its value isn't used, as "4,5" in the fourth place
// shows.
TEST_F(SettingsFilesTest, BadNumberInGeneralSettingsFailsAfterTheLineWithValidFieldsTaken) {
  struct Case {
    std::string line;
    GeneralSettings taken;
  };
  const Case cases[] = {
      {"0 0 3 4 6 0 7.0 0 0 1 2\r\n", {3, 0, 1, Raw(20000)}},  // a real in an integer field
      {"0 0 3 4,5 6 0 7 0 0 1 2\r\n", {3, 7, 1, Raw(20000)}},  // "," as decimal separator
      {"0 0 3 4 6 0 7 0 0 1 1e300\r\n", {3, 7, 1, Raw(0)}},    // beyond Fixed4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Write("dev3d.cfg", c.line);
    GeneralSettings got;
    EXPECT_EQ(MessageOf([&] { ReadGeneralSettings(got); }), "Invalid numeric input");
    EXPECT_EQ(got.Slot, c.taken.Slot);
    EXPECT_EQ(got.Views, c.taken.Views);
    EXPECT_EQ(got.RemindersOff, c.taken.RemindersOff);
    EXPECT_EQ(got.SavedDepth, c.taken.SavedDepth);
  }
}

// A real number fills its sign place with a blank or a minus, so after the separator a positive
// one shows two blanks and a negative one a single blank: Raw(-3) is written as "
// -3.00000000000000E-0004". The fifth value of ExitSettings goes to the eighth field, which
// ReadGeneralSettings doesn't take.
TEST_F(SettingsFilesTest, ExitLineHoldsRealFieldsWithSingleBlanksAndReadsBack) {
  struct Case {
    ExitSettings values;
    std::string line;
  };
  const Case cases[] = {
      {{0, Raw(40000), Raw(60000), 7, 0, 0, Raw(20000)},
       "0 0 0  4.00000000000000E+0000  6.00000000000000E+0000  0.00000000000000E+0000 7 0 0 0"
       "  2.00000000000000E+0000\r\n"},
      {{-1, Raw(51200), Raw(-3), 15, -9, 1, Raw(1234)},
       "0 0 -1  5.12000000000000E+0000 -3.00000000000000E-0004  0.00000000000000E+0000 15 -9 0"
       " 1  1.23400000000000E-0001\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteGeneralSettings(c.values);
    EXPECT_EQ(Read("dev3d.cfg"), c.line);
    GeneralSettings got;
    ReadGeneralSettings(got);
    EXPECT_EQ(got.Slot, c.values.Slot);
    EXPECT_EQ(got.Views, c.values.Views);
    EXPECT_EQ(got.RemindersOff, c.values.RemindersOff);
    EXPECT_EQ(got.SavedDepth, c.values.Depth);
  }
}

TEST_F(SettingsFilesTest, EditedPresetsSurviveTheirFiles) {
  PresetStore store;
  WritePresetDefaults(store);
  store.PresetName[0] = "  two  blanks ";
  store.PresetName[14] = "";
  store.PresetLpi[3] = Raw(1);             // 0.0001
  store.PresetLpi[4] = Raw(1234567890);    // 123456.789
  store.PresetLpi[5] = Raw(0);
  store.PresetWidth[6] = Raw(393700);
  store.PresetHeight[6] = Raw(0);
  store.PresetAdjust = {-9, 9, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8, -1, -2, -3};
  WritePresetNames(store);
  WritePresetPitches(store);
  WritePresetSizes(store);
  WritePresetAdjustments(store);
  EXPECT_EQ(Read("c1.cfg"), "  two  blanks \r\n");
  EXPECT_EQ(Read("c15.cfg"), "\r\n");
  EXPECT_EQ(Read("track.ini"), "-9 9 12 0 1 2 3 4 5 6 7 8 -1 -2 -3\r\n");
  // Skips slots 0..2 and takes slots 3..5, which works because every field is exactly 23
  // characters wide. These slots hold the smallest step, a large value and zero, to show that the
  // width stays the same.
  EXPECT_EQ(Read("pitch.ini").substr(3 * 23, 3 * 23),
            " 1.00000000000000E-0004 1.23456789000000E+0005 0.00000000000000E+0000");

  // Starts from marker values, so equality with store can only come from the files.
  PresetStore back = Marked();
  ReadPresetFiles(back);
  EXPECT_EQ(back.PresetName, store.PresetName);
  EXPECT_EQ(back.PresetLpi, store.PresetLpi);
  EXPECT_EQ(back.PresetWidth, store.PresetWidth);
  EXPECT_EQ(back.PresetHeight, store.PresetHeight);
  EXPECT_EQ(back.PresetAdjust, store.PresetAdjust);
  EXPECT_EQ(back.PresetAdjustText[2], "12");
  EXPECT_EQ(back.PresetAdjustText[12], "-1");
}

TEST_F(SettingsFilesTest, PitchIniReadsAcrossExtraBlanksAndLineEnds) {
  PresetStore store;
  WritePresetDefaults(store);
  std::vector<std::string> fields = kDefaultPitchFields;
  // Slot 1 ends in blanks and a tab, which also part it from slot 2, whose "47.997" has no leading
  // blank of its own. The values stay those of the built-in presets; only their spelling and
  // spacing change.
  fields[1] = "\r\n\r\n   " + fields[1] + "  \t";
  fields[2] = "47.997";
  fields[3] = "\n41.047\r\n";
  Write("pitch.ini", Joined(fields, "") + "\r\n");
  PresetStore back;
  ReadPresetFiles(back);
  ExpectBuiltIn(back);
}

// The fields after the bad one are still read, so slots 4..14 hold their values when the error is
// raised. The error comes before track.ini is opened. What slot 3 holds afterwards is left
// unchecked.
TEST_F(SettingsFilesTest, BadLpiFailsWithTheValidFieldsStoredAndLaterFilesUnread) {
  const std::string bad[] = {"4,1047", "x", "-41.047", "1e300"};
  for (const std::string& token : bad) {
    SCOPED_TRACE(token);
    PresetStore defaults;
    WritePresetDefaults(defaults);
    std::vector<std::string> fields = kDefaultPitchFields;
    fields[3] = " " + token + " ";
    Write("pitch.ini", Joined(fields, "") + "\r\n");
    PresetStore store = Marked();
    EXPECT_EQ(MessageOf([&] { ReadPresetFiles(store); }), "Invalid numeric input");
    for (int i = 0; i < kPresetCount; ++i) {
      if (i != 3) {
        EXPECT_EQ(store.PresetLpi[i], kBuiltInPresets[i].lpi) << i;
      }
      EXPECT_EQ(store.PresetAdjust[i], -77) << "track.ini is not read";
    }
    EXPECT_EQ(store.PresetName[4], " LPI 21 ");
  }
}

// Values alternate between width and height: 4 and -6 belong to slot 0, 5 and 7 to slot 1. The -6
// makes the read fail, yet the pair after it is stored, and fields past the end of the file read
// as 0.
TEST_F(SettingsFilesTest, NegativeSizeInSizeIniReadsAsBadNumber) {
  PresetStore store;
  WritePresetDefaults(store);
  Write("size.ini", " 4 -6 5 7\r\n");
  PresetStore back;
  EXPECT_EQ(MessageOf([&] { ReadPresetFiles(back); }), "Invalid numeric input");
  EXPECT_EQ(back.PresetWidth[0], Raw(40000));
  EXPECT_EQ(back.PresetWidth[1], Raw(50000));
  EXPECT_EQ(back.PresetHeight[1], Raw(70000));
  EXPECT_EQ(back.PresetWidth[2], Raw(0)) << "the file ends early";
}

// A negative value has no blank sign place to part it from the field before it, so the
// writer refuses the store and leaves the file as it was.
TEST_F(SettingsFilesTest, NegativeLpiOrSizeNeverReachesItsFile) {
  PresetStore store;
  WritePresetDefaults(store);
  PresetStore bad = store;
  bad.PresetLpi[7] = Raw(-755050);
  EXPECT_EQ(MessageOf([&] { WritePresetPitches(bad); }), "Invalid numeric input");
  // Takes back the bad LPI, so the second refusal can only come from the height. Raw(-1) is the
  // negative value closest to zero.
  bad = store;
  bad.PresetHeight[0] = Raw(-1);
  EXPECT_EQ(MessageOf([&] { WritePresetSizes(bad); }), "Invalid numeric input");
  EXPECT_EQ(Read("pitch.ini"), kDefaultPitch);
  EXPECT_EQ(Read("size.ini"), kDefaultSize);
}

TEST_F(SettingsFilesTest, NameFileThatCannotBeCreatedStopsTheRewriteThere) {
  PresetStore store;
  WritePresetDefaults(store);
  for (std::string& name : store.PresetName) name = "new";
  Block("c3.cfg");
  EXPECT_EQ(MessageOf([&] { WritePresetNames(store); }), "File access denied");
  EXPECT_EQ(Read("c1.cfg"), "new\r\n");
  EXPECT_EQ(Read("c2.cfg"), "new\r\n");
  // c4.cfg keeps its old name because the names are written in slot order and the run ends at
  // c3.cfg. The two files before it stay changed: the rewrite of the fifteen files isn't undone as
  // a whole.
  EXPECT_EQ(Read("c4.cfg"), "Quillet 6 x 8\r\n");
}

TEST_F(SettingsFilesTest, WritersWithoutDataFolderRaiseThePlatformError) {
  std::filesystem::remove_all(Host(""));
  PresetStore store;
  const std::function<void()> writers[] = {
      [] { WriteFirstRunSettings(); },
      [] { WriteGeneralSettings(ExitSettings{}); },
      [&] { WritePresetNames(store); },
      [&] { WritePresetPitches(store); },
      [&] { WritePresetSizes(store); },
      [&] { WritePresetAdjustments(store); },
      [&] { WritePresetDefaults(store); },
  };
  // A missing folder gives a different message from a blocked file, which raises "File access
  // denied". Reading makes no such difference: a missing folder reads as a missing file.
  for (const auto& write : writers) EXPECT_EQ(MessageOf(write), "I/O error 3");
  GeneralSettings general;
  EXPECT_EQ(MessageOf([&] { ReadGeneralSettings(general); }), "File not found");
}

TEST_F(SettingsFilesTest, AdjustmentsAreReadAgainWithTheirText) {
  PresetStore store;
  WritePresetDefaults(store);
  Write("track.ini", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\nnot a number\r\n");
  ReadPresetAdjustments(store);
  EXPECT_EQ(store.PresetAdjust[14], 15) << "what follows the line is ignored";

  // Two lines with three numbers in all: reading goes on over the line end until fifteen values
  // are found or the file ends, and the remaining slots become 0 rather than keeping 4..15 from
  // the read before.
  Write("track.ini", "5 -3\r\n12\r\n");
  ReadPresetAdjustments(store);
  EXPECT_EQ(store.PresetAdjust[0], 5);
  EXPECT_EQ(store.PresetAdjust[1], -3);
  EXPECT_EQ(store.PresetAdjust[2], 12);
  EXPECT_EQ(store.PresetAdjust[3], 0) << "the file ends early";
  EXPECT_EQ(store.PresetAdjustText[0], "5");
  EXPECT_EQ(store.PresetAdjustText[1], "-3");
  EXPECT_EQ(store.PresetAdjustText[14], "0");

  // 3.5 is no integer, but the 4 after it is still stored. After this failure the numbers are
  // those of the new file, while the texts still belong to the last good read.
  Write("track.ini", "1 2 3.5 4\r\n");
  EXPECT_EQ(MessageOf([&] { ReadPresetAdjustments(store); }), "Invalid numeric input");
  EXPECT_EQ(store.PresetAdjust[0], 1);
  EXPECT_EQ(store.PresetAdjust[3], 4);
  EXPECT_EQ(store.PresetAdjustText[0], "5") << "the text is renewed only from a good read";

  std::filesystem::remove(Host("track.ini"));
  EXPECT_EQ(MessageOf([&] { ReadPresetAdjustments(store); }), "File not found");
}


// --- files that are cut short or stand in the way ----------------------------------------

// Everything in the data folder, hidden files included, with its bytes (folders and FIFOs
// by their kind).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Only regular files are opened: opening a FIFO for reading would wait until somebody opened
    // it for writing.
    if (entry.is_regular_file()) files[name] = TempDrive::ReadAll(entry.path().string());
    else files[name] = entry.is_directory() ? "(folder)" : "(other)";
  }
  return files;
}

// Bytes that FullAfterAllowed may still write. It is used up as the writes go on, so it has to be
// set again before each writer runs.
size_t g_allowed = 0;
// Stands in for write(2) on a disk that fills up. With 5 bytes allowed and 30 asked for, the first
// call writes 5 and returns 5, a short write as the system may give; the next call fails with
// ENOSPC.
ssize_t FullAfterAllowed(int fd, const void* data, size_t size) {
  if (g_allowed == 0) {
    errno = ENOSPC;
    return -1;
  }
  const size_t n = std::min(size, g_allowed);
  g_allowed -= n;
  return ::write(fd, data, n);
}

// A full disk in the middle of any settings write: "Disk full", and every file as it was,
// with nothing left beside it.
TEST_F(SettingsFilesTest, ASettingsWriteCutShortLeavesEveryFileWhole) {
  PresetStore store;
  WritePresetDefaults(store);
  WriteFirstRunSettings();
  const auto before = Snapshot(Host(""));
  PresetStore changed = store;
  for (int i = 0; i < kPresetCount; ++i) {
    changed.PresetName[i] = "changed";
    changed.PresetLpi[i] = changed.PresetWidth[i] = changed.PresetHeight[i] = Raw(12345);
    changed.PresetAdjust[i] = 3;
  }
  const std::pair<const char*, std::function<void()>> writers[] = {
      {"exit", [] { WriteGeneralSettings(ExitSettings{3, Raw(50000), Raw(70000), 9, 2, 1, Raw(30000)}); }},
      {"first run", [] { WriteFirstRunSettings(); }},
      {"names", [&] { WritePresetNames(changed); }},
      {"pitches", [&] { WritePresetPitches(changed); }},
      {"sizes", [&] { WritePresetSizes(changed); }},
      {"adjustments", [&] { WritePresetAdjustments(changed); }},
  };
  // The names need the smallest budget: "changed\r\n" is 9 bytes. With that many allowed c1.cfg
  // could be completed, and the snapshot would then rightly differ, so the budget has to stay
  // below 9.
  for (size_t allowed : {size_t(0), size_t(5)}) {  // less than any one line
    for (const auto& [what, write] : writers) {
      g_allowed = allowed;
      TextFileOut::SetWriteForTesting(FullAfterAllowed);
      EXPECT_EQ(MessageOf(write), "Disk full") << what;
      // The hook belongs to TextFileOut as a whole and not to one writer, so it would go on
      // failing later writes if it were left in place.
      TextFileOut::SetWriteForTesting(nullptr);
      EXPECT_EQ(Snapshot(Host("")), before) << what << " cut after " << allowed << " bytes";
    }
  }
  ReadPresetFiles(store);
  ExpectBuiltIn(store);
}

// A folder or a FIFO named like a settings file is not a missing file: the start fails as
// a read of it would ("File access denied"), before it writes anything, so the presets the
// user made stay; and no writer waits on a FIFO.
TEST_F(SettingsFilesTest, ANameThatIsNoRegularFileIsAnErrorAndNothingIsWritten) {
  PresetStore store;
  WritePresetDefaults(store);
  Write("c1.cfg", "my own lens\r\n");
  Write("size.ini", kDefaultSize);
  for (bool fifo : {false, true}) {
    for (const std::string name : {"pitch.ini", "dev3d.cfg"}) {
      std::filesystem::remove(Host(name));
      if (fifo) ASSERT_EQ(::mkfifo(Host(name).c_str(), 0600), 0);
      else std::filesystem::create_directory(Host(name));
      // Taken after the folder or FIFO is in place, so that the snapshot records its kind as well
      // and shows if it has been replaced by a file.
      const auto before = Snapshot(Host(""));
      PresetStore loaded;
      GeneralSettings general;
      const std::string outcome = name == "pitch.ini"
                                      ? MessageOf([&] { LoadPresetFilesAtStart(loaded); })
                                      : MessageOf([&] { LoadGeneralSettingsAtStart(general); });
      EXPECT_EQ(outcome, "File access denied") << name << (fifo ? " as a FIFO" : " as a folder");
      EXPECT_EQ(Snapshot(Host("")), before) << name;
      EXPECT_EQ(loaded.PresetName[0], "") << "nothing was set to the built-in presets";
      // Writing is tried too: putting a finished file over the name would destroy what stands
      // there, and opening a FIFO for writing could wait forever with no reader.
      EXPECT_EQ(MessageOf([&] {
                  if (name == "pitch.ini") WritePresetPitches(store);
                  else WriteGeneralSettings(ExitSettings{});
                }),
                "File access denied")
          << name;
      EXPECT_EQ(Snapshot(Host("")), before) << name;
      std::filesystem::remove(Host(name));
      // Puts a good file back, so the next pass has just one name in the way.
      Write(name, name == "pitch.ini" ? kDefaultPitch : kFirstRunLine);
    }
  }
  EXPECT_EQ(Read("c1.cfg"), "my own lens\r\n");
}

}  // namespace
