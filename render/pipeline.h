#pragma once
// The render pipeline that the preview and the merge share: marker depths, depth map,
// depth field, views, trim, memo and view files, in this order, on the caller's thread and
// processing no messages. Progress: 10, 20, 30, 40, 60, 80, 100.
#include <cstdint>
#include <optional>
#include <string>

#include "common/defaults.h"
#include "common/fixed4.h"
#include "common/path_names.h"
#include "common/types.h"
#include "platform/graphics/bitmap.h"
#include "render/depth.h"
#include "render/progress.h"

// What the pipeline reads from the main window's controls and working state.
struct RenderSettings {
  MarkerTops markerTops = kDesignMarkerTops;            // Shape1..Shape20 Top
  int32_t focusPosition = kDefaultFocusPosition;        // TrackBar3.Position
  int32_t viewCount = kDefaultViewCount;                // ViewCount
  Fixed4 depthStrength = kDefaultDepthStrength;         // DepthStrength
  Fixed4 frameWidthInch;                                // FrameWidthInch
  Fixed4 frameHeightInch;                               // FrameHeightInch
  bool memoOn = false;                                  // CheckBox20
  std::string memoText{kDefaultMemoText};               // Edit9
  std::string workFolder{kWorkFolder};                  // WorkFolder
};

// The render products of the working state the pipeline writes.
struct RenderProducts {
  MarkerDepths& markerDepth;                     // MarkerDepth
  int32_t& focusDepth;                           // FocusDepth
  Tbytegrid& depthField;                         // DepthField
  Tviews& viewBitmaps;                           // ViewBitmaps
  std::optional<Bitmap>& interlacedPicture;      // InterlacedPicture
};

// Runs the seven steps on `workPicture` (FrameWidth × FrameHeight) and `layerPaths`.
// Returns false, touching nothing, when there is nothing to render: FrameWidth is 0, or the
// working picture is missing or is not a 24-bit picture of exactly FrameWidth × FrameHeight
// (while a crop frame is still being placed). A failing step raises; what the steps before
// it wrote stays written.
bool RunRenderPipeline(const Bitmap* workPicture, int32_t frameWidth, int32_t frameHeight,
                       const Tnlayer& layerPaths, const RenderSettings& settings,
                       RenderProducts products, const RenderProgress& progress = {});
