#pragma once
// The working data of the main window and of the picture, layer and render code: one set
// for the whole program, kept from the start to the end. Every field starts at zero, empty,
// false or none; the start-up gives some of them their first values. A test starts from a
// fresh state with ResetWorkingState().
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/fixed4.h"
#include "common/types.h"
#include "layers/path_model.h"
#include "platform/graphics/bitmap.h"
#include "settings/preset_store.h"

// The preset store (PresetSlot, PresetName, PresetLpi, PresetWidth, PresetHeight,
// PresetAdjust, PresetAdjustText) and the path model (CurrentPath, CurrentPathCount,
// PathClickArmed, LayerPaths) are inherited, so that every field keeps its own name.
struct WorkingState : PresetStore, PathModel {
  // Settings and output geometry.
  std::string WorkFolder;  // kWorkFolder ("vrex_kx") from the start-up on
  int32_t ViewCount = 0;   // camera views, 3..15
  Fixed4 LensLpi;          // lens LPI of Edit2 plus 0.01 × the error adjustment
  Fixed4 OutputPpi;        // ViewCount × LensLpi, exact
  Fixed4 SavedDepth;       // the depth strength as the general settings file holds it
  Fixed4 DepthStrength;    // 0.4 × the depth strength that Edit5 shows
  int32_t RemindersOff = 0;    // 0 = reminder texts shown, 1 = hidden
  int32_t ReminderStep = 0;    // 1..6 once the start-up has run
  int32_t PreviewStopped = 0;  // 1 once a preview has been stopped in this run
  int32_t AnimationStop = 0;   // the preview's frame loop ends when this is above 26

  // Scratch values of the size conversions; nothing else reads them.
  Fixed4 WidthTemp, HeightTemp;
  Fixed4 WidthInchTemp, HeightInchTemp, WidthCmTemp, HeightCmTemp;

  // Picture and crop frame.
  std::string PictureFileName;
  std::optional<Bitmap> SourcePicture;
  int32_t PictureWidth = 0, PictureHeight = 0;
  Fixed4 FrameWidthInch, FrameHeightInch;  // output size plus half an inch each way
  int32_t StripWidth = 0;
  int32_t FrameWidth = 0, FrameHeight = 0;
  int32_t MaxFrameWidth = 0, MaxFrameHeight = 0;
  Fixed4 CropScale;
  bool FrameDragging = false;
  int32_t FrameGrabX = 0, FrameGrabY = 0, FrameDragDX = 0, FrameDragDY = 0;
  std::optional<Bitmap> WorkPicture;
  Fixed4 ViewScale, ViewOffsetX, ViewOffsetY;
  int32_t ZoomUsed = 0;  // once set, "Close the picture" restarts the program

  // Layers and depth markers.
  int32_t CurrentLayer = 0;  // 0..19, 19 = the background
  int32_t CurrentLayerPathCount = 0;
  int32_t LayersInUse = 0;
  bool MarkerDragging = false;
  int32_t MarkerGrabY = 0;

  // Render products.
  std::array<int32_t, 20> MarkerDepth{};  // index 0 = background .. 19 = "Front"
  int32_t FocusDepth = 0;
  std::optional<Bitmap> DepthMap;
  Tbytegrid DepthField;
  Tviews ViewBitmaps;
  std::optional<Bitmap> InterlacedPicture;
  // Columns of the alignment band InterlacedPicture carries at its right edge, 0 for none:
  // a picture interlaced anew has none.
  int32_t AlignmentBandWidth = 0;
  Fixed4 PrinterDpi;
};

// The program's one instance.
WorkingState& Work();
// Every field back to its first value.
void ResetWorkingState();
