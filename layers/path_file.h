#pragma once
// The path file: a text file under the chosen name (normally <name>.vrex) with the output
// set-up, the focus layer, the marker depths and the closed paths of the 19 layers, and
// its companion picture <name>_vrex.bmp, the working picture as a 24-bit BMP.
//
// Text layout (every line ends with CR LF):
//   1  width, height, LPI (23-character reals), views, adjustment, slot, layers in use
//      (integers), depth strength (real); one blank after each field but the last
//   2  the focus layer twice, then MarkerDepth[0..19]
//   3  the number of paths of layers 0..18
//   then per path, layer 0 first: "n " and a point line "x y x y ... " ending CR CR LF.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/types.h"
#include "layers/marker_depth.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/errors.h"

// The set-up the file carries, in the terms of the main window's controls: the texts of
// the boxes (converted with the user's decimal separator when saving; made in the general
// number format when reading) and the positions and indexes of the others.
struct PathFileSetup {
  std::string WidthText;   // Edit3, output width in inches (restored into Edit3, then Edit6)
  std::string HeightText;  // Edit4, output height in inches (Edit4, then Edit7)
  std::string LpiText;     // Edit2, lens LPI
  int32_t ViewCount = 0;   // ViewCount, shown as the text of ComboBox1
  int32_t Adjustment = 0;  // TrackBar2 position, printer error adjustment in 1/100 LPI
  int32_t PresetSlot = 0;  // ComboBox2 item index (-1: none)
  int32_t LayersInUse = 0;
  std::string DepthText;   // Edit5, depth strength
  int32_t FocusLayer = 0;  // TrackBar3 position
};

// Everything one pair of files holds. A load fills all of it before the window applies
// any of it, so a failed load changes nothing.
struct PathFileContents {
  Bitmap Picture;  // the companion picture, 24-bit
  PathFileSetup Setup;
  MarkerDepths MarkerDepth{};
  Tnlayer LayerPaths;  // always 19 layers
};

// A path file that reads but holds what the program cannot work with.
class EInvalidPathFile : public Exception {
 public:
  explicit EInvalidPathFile(const std::string& reason)
      : Exception("Path file is not valid: " + reason) {}
};

// Saving: the companion picture first (a failure there writes nothing else), then the
// conversion of the four box texts ("'%s' is not a valid floating point value" leaves the
// picture and makes no text file), then the text file. Existing files are replaced.
void SavePathFile(std::string_view fileName, const Bitmap& workPicture,
                  const PathFileSetup& setup, const MarkerDepths& markerDepth,
                  const Tnlayer& layerPaths);

// Loading: the companion picture ("Cannot open file ...", "Bitmap image is not valid"; a
// 1-bit or run-length coded picture of more than 16 megapixels, which the program never
// saves, EInvalidPathFile, the coded one before anything is allocated for it),
// then the text file ("File not found", "Invalid numeric input", EInvalidPathFile).
PathFileContents LoadPathFile(std::string_view fileName);

// The text file alone (its conversions and writing, its reading and checks).
void WritePathText(std::string_view fileName, const PathFileSetup& setup,
                   const MarkerDepths& markerDepth, const Tnlayer& layerPaths);
// Fills every member but Picture.
PathFileContents ReadPathText(std::string_view fileName);
