// Every file the program writes, with a folder or a FIFO standing under its name: each
// writer refuses it with its message, at once (a writer that waited on the FIFO would hang
// this test), and leaves the folder or FIFO as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/path_names.h"
#include "layers/path_file.h"
#include "output/interlace.h"
#include "output/output_save.h"
#include "pitchtest/pitch_pattern.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "render/views.h"
#include "settings/settings_files.h"
#include "testing/temp_drive.h"

namespace {

// Runs the action and hands back the text of what it throws, so a refusal can be compared as a
// string. An action that returns normally yields "(written)", which matches neither expected
// message, so a writer that went ahead shows up in the failure text. An exception not derived from
// std::exception passes through.
std::string Outcome(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(written)";
}

struct Writer {
  const char* what;
  std::string name;  // the program path that is made a folder or a FIFO
  std::function<void()> write;
};

TEST(WriterRefusal, EveryWriterRefusesAFolderOrAFifoUnderItsName) {
  TempDrive drive;
  // The parent folders must exist, so that the one obstacle a writer meets is what stands under
  // its file's own name.
  CreateDir("c:\\vrex_kx");
  CreateDir("c:\\sphoto");
  CreateDir("c:\\w");
  const Bitmap picture(8, 4);
  PresetStore store;
  ApplyBuiltInPresets(store);
  PitchPatternState pattern;
  pattern.PatternPicture = Bitmap(8, 4);
  pattern.PatternDpi = 300;
  const PathFileSetup setup{"4", "6", "60.004", 7, 0, 0, 0, "2", 0};
  const MarkerDepths depths{};
  const Tnlayer paths(19);
  // One call serves two rows: a single view goes to x1.bmp in both folders, and each of the two
  // rows blocks one of them.
  auto viewFiles = [&] {
    Tviews views(1, picture);
    WriteViewFiles(views, ViewFileSettings{});
  };
  // The picture is saved under the data name of view 1 first, since the Tviews passed on is given
  // no picture. A frame of 1 by 1 inch at 8 ppi comes to 8 x 8 pixels.
  auto resampled = [&] {
    SaveBitmapFile(picture, DataViewFileName(kWorkFolder, 1));
    Tviews views;
    InterlaceSettings settings;
    settings.viewCount = 1;
    settings.frameWidthInch = settings.frameHeightInch = Fixed4::FromInt(1);
    settings.outputPpi = Fixed4::FromInt(8);
    InterlaceViews(views, settings);
  };
  const std::string denied = "File access denied";
  auto cannotCreate = [](const std::string& name, bool folder) {
    return "Cannot create file \"" + name + "\". " +
           (folder ? "Is a directory." : "It is not a regular file.");
  };
  // Both path file rows make the same call, which writes the text b.vrex and the picture
  // b_vrex.bmp; each row blocks one of them. The lambdas hold references to the locals above, so
  // the table must not outlive them.
  const std::vector<Writer> writers = {
      {"general settings", "c:\\vrex_kx\\dev3d.cfg", [] { WriteGeneralSettings(ExitSettings{}); }},
      {"first-run settings", "c:\\vrex_kx\\dev3d.cfg", [] { WriteFirstRunSettings(); }},
      {"preset names", "c:\\vrex_kx\\c1.cfg", [&] { WritePresetNames(store); }},
      {"pitch.ini", "c:\\vrex_kx\\pitch.ini", [&] { WritePresetPitches(store); }},
      {"size.ini", "c:\\vrex_kx\\size.ini", [&] { WritePresetSizes(store); }},
      {"track.ini", "c:\\vrex_kx\\track.ini", [&] { WritePresetAdjustments(store); }},
      {"view file", "c:\\vrex_kx\\x1.bmp", viewFiles},
      {"exchange view file", "c:\\sphoto\\x1.bmp", viewFiles},
      {"resampled view file", "c:\\vrex_kx\\v1.bmp", resampled},
      {"pitch pattern", "c:\\w\\pattern.bmp", [&] { SavePitchPattern(pattern, "c:\\w\\pattern.bmp"); }},
      {"path text", "c:\\w\\a.vrex", [&] { WritePathText("c:\\w\\a.vrex", setup, depths, paths); }},
      {"output picture", "c:\\w\\out.bmp", [&] { SaveOutputPicture(picture, "c:\\w\\out.bmp", Fixed4::FromInt(300)); }},
      {"path file", "c:\\w\\b.vrex", [&] { SavePathFile("c:\\w\\b.vrex", picture, setup, depths, paths); }},
      {"path file picture", "c:\\w\\b_vrex.bmp", [&] { SavePathFile("c:\\w\\b.vrex", picture, setup, depths, paths); }},
      {"picture", "c:\\w\\p.bmp", [&] { SaveBitmapFile(picture, "c:\\w\\p.bmp"); }},
  };
  for (bool asFolder : {true, false}) {
    for (const Writer& w : writers) {
      const std::string host = drive.Host(w.name);
      // An earlier row may have written a real file here, and mkfifo fails on a name that is
      // taken. remove accepts a missing file.
      std::filesystem::remove(host);
      int reader = -1;
      if (asFolder) {
        std::filesystem::create_directory(host);
      } else {
        ASSERT_EQ(::mkfifo(host.c_str(), 0600), 0);
        // A reader makes the FIFO open for writing; the writer must refuse it all the same.
        reader = ::open(host.c_str(), O_RDONLY | O_NONBLOCK);
        // O_NONBLOCK lets the open return with no writer present, where a plain read-only open
        // would wait for one.
        ASSERT_GE(reader, 0);
      }
      const std::string outcome = Outcome(w.write);
      // The dot counts in the search: "c:\vrex_kx\x1.bmp" and "b_vrex.bmp" contain "vrex" but not
      // ".vrex", so they expect the picture message.
      const bool textFile = w.name.find(".cfg") != std::string::npos ||
                            w.name.find(".ini") != std::string::npos ||
                            w.name.find(".vrex") != std::string::npos;
      EXPECT_EQ(outcome, textFile ? denied : cannotCreate(w.name, asFolder))
          << w.what << (asFolder ? " over a folder" : " over a FIFO");
      if (asFolder) {
        EXPECT_TRUE(std::filesystem::is_directory(host)) << w.what;
      } else {
        EXPECT_TRUE(std::filesystem::is_fifo(host)) << w.what;
        char byte;
        // With the reader open throughout, bytes written to the FIFO would still be waiting. read
        // gives 0 when no writer holds it open and -1 when one does but has sent nothing; 1 means
        // a byte got through.
        EXPECT_LE(::read(reader, &byte, 1), 0) << w.what << ": nothing reached the FIFO";
        ::close(reader);
      }
      // Left in place, the folder on one x1.bmp would stop the next row's identical call at the
      // wrong name.
      std::filesystem::remove(host);
    }
  }
}

}  // namespace
