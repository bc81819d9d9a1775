#pragma once
// What happens to the camera views after the synthesis: the quarter-inch margin is cut off
// every side, the memo is stamped when asked, and each view is written as a view file.
#include <cstdint>
#include <string>
#include <vector>

#include "common/defaults.h"
#include "common/fixed4.h"
#include "common/path_names.h"
#include "common/types.h"

// The print size and the quarter inch, in working-picture pixels, for a W × H picture
// framed at f × g inches (FrameWidthInch, FrameHeightInch):
// width = Round(W × (f - 5000) / f), height = Round(H × (g - 5000) / g),
// offsetX = Round(W / f / 4 × 10000), offsetY = Round(H / g / 4 × 10000), left to right in
// extended precision, half to even (f and g the stored integers). A zero frame size raises
// "Floating point division by zero".
struct MarginTrim {
  int32_t width = 0;
  int32_t height = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
};
MarginTrim MarginTrimFor(int32_t width, int32_t height, Fixed4 frameWidthInch,
                         Fixed4 frameHeightInch);

// Replaces every view by its trimmed copy: columns offsetX .. offsetX + width - 1 and rows
// offsetY .. offsetY + height - 1. One trimming picture, white when made, serves all views
// in turn; a view that does not cover it leaves the previous view's pixels there.
void TrimViews(Tviews& views, const MarginTrim& trim);

// The memo option and the data folder, as the main window holds them.
struct ViewFileSettings {
  bool memoOn = false;              // CheckBox20 "Memo add on print"
  std::string memoText{kDefaultMemoText};  // Edit9
  int32_t frameWidth = 0;           // FrameWidth: the memo is Round(W / 20) points high
  std::string workFolder{kWorkFolder};
};


// For each view n = 1..N in order (the file names are those of common/path_names.h): with
// the memo on, its text at (1, 1) in the default face
// at Round(W / 20) points on opaque white; then the view saved as x<n>.bmp into the data
// folder and then into c:\sphoto, replacing older files. A file that cannot be written
// raises the platform's error; the files written before stay, the rest are not written, and
// no name ever holds a part of a file. When the files do not fit on their drive, "Disk full"
// is raised before any is written.
void WriteViewFiles(Tviews& views, const ViewFileSettings& settings);

// The files that exchange files are about to replace, held open while the new files take
// their names. Taking a name over a file frees that file's memory (or its blocks on disk)
// there and then, one file after another on the naming thread; held, the old files are
// freed only when Release() lets go of them, all at once on every processor. Names and
// contents are the same either way.
class ReplacedFiles {
 public:
  ReplacedFiles() = default;
  ~ReplacedFiles() { Release(); }
  ReplacedFiles(const ReplacedFiles&) = delete;
  ReplacedFiles& operator=(const ReplacedFiles&) = delete;

  // Holds the file that has the host path `host` now, if any.
  void Hold(const std::string& host);
  void Release() noexcept;

 private:
  std::vector<int> fds_;
};
