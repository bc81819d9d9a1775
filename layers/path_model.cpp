/*
 * Stores the outline being drawn and the closed paths per layer. Points collect in CurrentPath
 * until CloseCurrentPath moves them into a layer or drops them; the delete functions work on the
 * closed paths only.
 */
#include "layers/path_model.h"

#include <utility>

void SizeLayerPaths(Tnlayer& layerPaths) {
  if (layerPaths.size() < size_t(kPathLayerCount)) layerPaths.resize(kPathLayerCount);
}

void AddPathPoint(PathModel& model, Point point) {
  model.CurrentPath.push_back(point);
  model.CurrentPathCount = static_cast<int32_t>(model.CurrentPath.size());
}

bool UndoLastPathPoint(PathModel& model) {
  // Counting the points afresh keeps a stale CurrentPathCount from deciding here, whereas
  // CloseCurrentPath does go by that count.
  model.CurrentPathCount = static_cast<int32_t>(model.CurrentPath.size());
  if (model.CurrentPathCount == 0) return false;
  model.CurrentPath.pop_back();
  --model.CurrentPathCount;
  return true;
}

const Tline* CloseCurrentPath(PathModel& model, int32_t currentLayer) {
  const Tline* stored = nullptr;
  if (model.CurrentPathCount > 2 && IsPathLayer(currentLayer)) {
    SizeLayerPaths(model.LayerPaths);
    Tlayer& layer = model.LayerPaths[size_t(currentLayer)];
    // The move leaves CurrentPath in an unspecified state, so the DiscardCurrentPath below is
    // needed even after a successful store.
    layer.push_back(std::move(model.CurrentPath));
    // Points into the layer's list, so it holds only until that list next changes.
    stored = &layer.back();
  }
  DiscardCurrentPath(model);
  model.PathClickArmed = false;
  return stored;
}

void DiscardCurrentPath(PathModel& model) {
  model.CurrentPath.clear();
  model.CurrentPathCount = 0;
}

bool DeleteLastPath(Tnlayer& layerPaths, int32_t currentLayer) {
  if (!IsPathLayer(currentLayer) || size_t(currentLayer) >= layerPaths.size()) return false;
  Tlayer& layer = layerPaths[size_t(currentLayer)];
  if (layer.empty()) return false;
  layer.pop_back();
  return true;
}

void DeleteLayerPaths(Tnlayer& layerPaths, int32_t currentLayer) {
  if (IsPathLayer(currentLayer) && size_t(currentLayer) < layerPaths.size())
    layerPaths[size_t(currentLayer)].clear();
}

void DeleteAllLayerPaths(Tnlayer& layerPaths) {
  SizeLayerPaths(layerPaths);
  for (Tlayer& layer : layerPaths) layer.clear();
}
