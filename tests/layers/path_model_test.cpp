/*
 * Checks how outlines are drawn point by point and kept per layer. Points gather in CurrentPath;
 * closing it appends it to LayerPaths at the layer's index if it has at least three points and the
 * layer is 0 to 18, and otherwise drops it. Undo and discard work on the unfinished path, while
 * the delete functions are handed the stored layers and so cannot reach it. CurrentPathCount has
 * to stay in step with CurrentPath, so several tests check both.
 */
#include <gtest/gtest.h>

#include "layers/path_model.h"

namespace {

PathModel WithLayers() {
  PathModel m;
  SizeLayerPaths(m.LayerPaths);
  return m;
}

// Point i is (10i, i), so three points give (0,0), (10,1), (20,2). Paths of different lengths can
// then be told apart by size alone.
void Draw(PathModel& m, int points) {
  m.PathClickArmed = true;
  for (int i = 0; i < points; ++i) AddPathPoint(m, Point{10 * i, i});
}

TEST(PathModel, CloseStoresThreeOrMorePointsInAPathLayerOnly) {
  struct Case {
    int points;
    int32_t layer;
    bool stored;
  } cases[] = {{3, 0, true}, {5, 18, true}, {2, 0, false}, {1, 4, false},
               {0, 0, false}, {3, 19, false}, {4, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " points, layer " << c.layer);
    PathModel m = WithLayers();
    Draw(m, c.points);
    // Copied before the close, which empties CurrentPath whether or not it stores the path.
    const Tline drawn = m.CurrentPath;
    const Tline* stored = CloseCurrentPath(m, c.layer);
    EXPECT_EQ(stored != nullptr, c.stored);
    size_t total = 0;
    for (const Tlayer& layer : m.LayerPaths) total += layer.size();
    EXPECT_EQ(total, c.stored ? 1u : 0u);
    if (c.stored) {
      ASSERT_EQ(m.LayerPaths[size_t(c.layer)].size(), 1u);
      EXPECT_EQ(m.LayerPaths[size_t(c.layer)].back(), drawn);
      // The result points at the stored element itself, not at a copy.
      EXPECT_EQ(stored, &m.LayerPaths[size_t(c.layer)].back());
    }
    EXPECT_TRUE(m.CurrentPath.empty());
    EXPECT_EQ(m.CurrentPathCount, 0);
    EXPECT_FALSE(m.PathClickArmed);
  }
}

TEST(PathModel, CloseAppendsAfterTheLayersPathsAndSizesMissingLayers) {
  PathModel m;  // a start-up that never sized the layers
  Draw(m, 3);
  ASSERT_NE(CloseCurrentPath(m, 7), nullptr);
  ASSERT_EQ(m.LayerPaths.size(), size_t(kPathLayerCount));
  Draw(m, 4);
  CloseCurrentPath(m, 7);
  ASSERT_EQ(m.LayerPaths[7].size(), 2u);
  EXPECT_EQ(m.LayerPaths[7][0].size(), 3u);
  EXPECT_EQ(m.LayerPaths[7][1].size(), 4u);
}

TEST(PathModel, UndoRemovesOnlyPointsOfTheUnfinishedPath) {
  PathModel m = WithLayers();
  Draw(m, 3);
  CloseCurrentPath(m, 0);
  EXPECT_FALSE(UndoLastPathPoint(m));  // right after a close
  // The close left no unfinished points, so undo fails instead of reopening the stored path.
  EXPECT_EQ(m.LayerPaths[0].size(), 1u);
  EXPECT_EQ(m.CurrentPathCount, 0);

  Draw(m, 2);
  ASSERT_TRUE(UndoLastPathPoint(m));
  EXPECT_EQ(m.CurrentPath, (Tline{{0, 0}}));
  EXPECT_EQ(m.CurrentPathCount, 1);
  ASSERT_TRUE(UndoLastPathPoint(m));
  EXPECT_TRUE(m.CurrentPath.empty());
  EXPECT_EQ(m.CurrentPathCount, 0);
  EXPECT_TRUE(m.PathClickArmed);  // the next release starts a new path
  EXPECT_FALSE(UndoLastPathPoint(m));
}

TEST(PathModel, DeleteLastPathTakesTheNewestAndSparesOthers) {
  PathModel m = WithLayers();
  Draw(m, 3);
  CloseCurrentPath(m, 2);
  // Three and five points show which path goes: the three-point one must survive.
  Draw(m, 5);
  CloseCurrentPath(m, 2);
  EXPECT_FALSE(DeleteLastPath(m.LayerPaths, 1));   // empty layer
  EXPECT_FALSE(DeleteLastPath(m.LayerPaths, 19));  // the background
  ASSERT_TRUE(DeleteLastPath(m.LayerPaths, 2));
  ASSERT_EQ(m.LayerPaths[2].size(), 1u);
  EXPECT_EQ(m.LayerPaths[2][0].size(), 3u);
}

TEST(PathModel, DeleteWhileDrawingLetsTheUnfinishedPathTakeTheDeletedOnesPlace) {
  // "Delete present path" removes the last closed path; the refresh after it closes the
  // unfinished four-point path into the same layer.
  PathModel m = WithLayers();
  Draw(m, 3);
  CloseCurrentPath(m, 4);
  Draw(m, 4);
  DeleteLastPath(m.LayerPaths, 4);
  CloseCurrentPath(m, 4);
  ASSERT_EQ(m.LayerPaths[4].size(), 1u);
  EXPECT_EQ(m.LayerPaths[4][0].size(), 4u);
}

TEST(PathModel, EmptyingOneLayerOrAll) {
  PathModel m = WithLayers();
  // 0 and 18 are the first and last layers, so emptying layer 3 is checked against both ends.
  for (int32_t layer : {0, 3, 18}) {
    Draw(m, 3);
    CloseCurrentPath(m, layer);
  }
  DeleteLayerPaths(m.LayerPaths, 19);  // the background has nothing to empty
  DeleteLayerPaths(m.LayerPaths, 3);
  EXPECT_TRUE(m.LayerPaths[3].empty());
  EXPECT_EQ(m.LayerPaths[0].size(), 1u);
  EXPECT_EQ(m.LayerPaths[18].size(), 1u);
  DeleteAllLayerPaths(m.LayerPaths);
  // The layers are emptied but not removed, so their indexes stay usable.
  ASSERT_EQ(m.LayerPaths.size(), size_t(kPathLayerCount));
  for (const Tlayer& layer : m.LayerPaths) EXPECT_TRUE(layer.empty());
}

TEST(PathModel, DiscardEmptiesTheUnfinishedPathWithoutStoringIt) {
  PathModel m = WithLayers();
  // Four points would be enough for a close to store, so the empty layer shows that discarding
  // never stores.
  Draw(m, 4);
  DiscardCurrentPath(m);
  EXPECT_TRUE(m.CurrentPath.empty());
  EXPECT_EQ(m.CurrentPathCount, 0);
  EXPECT_TRUE(m.LayerPaths[0].empty());
}

TEST(PathModel, ReleasesNearTheTopOrBottomSnapToTheEdge) {
  const int32_t h = 600;
  // Less than 15 pixels from an edge snaps: 14 goes to 0 and 586 to 600, while 15 and 585 stay.
  // Values outside are pulled to the nearer edge, and the bottom edge is the height itself, not
  // the last row.
  struct Case {
    int32_t y, snapped;
  } cases[] = {{0, 0}, {14, 0}, {15, 15}, {-5, 0}, {585, 585}, {586, 600}, {700, 600}};
  for (const Case& c : cases) EXPECT_EQ(SnapPathY(c.y, h), c.snapped) << c.y;
}

}  // namespace
