#pragma once
// The path being drawn and the closed paths of the 19 layers, as plain data. The window
// handlers draw; these operations decide what is stored.
#include <cstdint>

#include "common/types.h"

// The fields keep the names of the main window's working state, so that the state can
// hold them by deriving from this struct.
struct PathModel {
  Tline CurrentPath;             // the unfinished path, points in the order added
  int32_t CurrentPathCount = 0;  // its number of points
  bool PathClickArmed = false;   // a mouse release adds a point
  Tnlayer LayerPaths;            // 0 = "Front", 1..18 = "2".."19"; sized by the start-up
};

// Layer 0..18 has a path list; 19 ("Infinity", the background) has none.
constexpr bool IsPathLayer(int32_t layer) { return layer >= 0 && layer < kPathLayerCount; }

// Gives the model its 19 layer lists. Every operation below that stores into a layer
// calls it first, so a path is never lost to a start-up that ended before sizing them.
void SizeLayerPaths(Tnlayer& layerPaths);

void AddPathPoint(PathModel& model, Point point);

// Removes the last point of the unfinished path; false when there was none (closed paths
// are never undone). PathClickArmed is kept.
bool UndoLastPathPoint(PathModel& model);

// Closes the unfinished path: with three or more points and a path layer selected, it
// becomes the last path of that layer and the stored path is returned (for drawing);
// otherwise nothing is stored and nullptr is returned. In every case the unfinished path
// is emptied, its count set to 0 and the click disarmed.
const Tline* CloseCurrentPath(PathModel& model, int32_t currentLayer);

// Empties the unfinished path without storing it (opening a picture).
void DiscardCurrentPath(PathModel& model);

// "Delete present path": removes the last path of the layer; false when the layer has
// none or is the background.
bool DeleteLastPath(Tnlayer& layerPaths, int32_t currentLayer);

// "Delete this layer": empties the layer's list (nothing for the background).
void DeleteLayerPaths(Tnlayer& layerPaths, int32_t currentLayer);

// "Delete all layers", opening a picture, the crop: all 19 lists emptied.
void DeleteAllLayerPaths(Tnlayer& layerPaths);

// The vertical snap of a mouse release at y in a control `height` pixels high: within 15
// pixels of the top edge it becomes 0, within 15 of the bottom edge the height.
constexpr int32_t SnapPathY(int32_t y, int32_t height) {
  if (y < 15) y = 0;
  if (y > height - 15) y = height;
  return y;
}
