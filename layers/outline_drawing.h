#pragma once
// What the path drawing puts on the display copy of the working picture: the copy itself,
// the outlines of the shown layers and the path being drawn. Plain pictures and a canvas;
// the window handlers decide when each runs.
#include <array>
#include <cstdint>

#include "common/types.h"
#include "layers/path_model.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

// The pen width of the display copy for a picture `pictureWidth` pixels wide:
// pictureWidth / 200 rounded half to even (0 draws one-pixel lines).
constexpr int32_t DisplayPenWidth(int32_t pictureWidth) {
  int32_t q = pictureWidth / 200;
  const int32_t r = pictureWidth % 200;
  if (r > 100 || (r == 100 && (q & 1) != 0)) ++q;
  if (r < -100 || (r == -100 && (q & 1) != 0)) --q;
  return q;
}

// Makes `copy` a pixel-for-pixel copy of `picture`, of its size and format. The copy keeps
// its own memory from one re-make to the next when it is large enough, so re-making the
// copy of a big picture costs one pass of copying and touches no fresh pages.
void CopyPicturePixels(Bitmap& copy, const Bitmap& picture);

// One closed outline: the pen around it, the brush inside by the even-odd rule.
void DrawOutline(Canvas& canvas, const Tline& path);

// The outlines of layer k = 0..18 in this order, for each layer whose `shown` entry is
// set, every path in the order of its list; later outlines lie over earlier ones.
using ShownLayers = std::array<bool, kPathLayerCount>;
void DrawShownOutlines(Canvas& canvas, const Tnlayer& layerPaths, const ShownLayers& shown);

// `copy` re-made from `picture` (as CopyPicturePixels) with the outlines of the shown layers
// drawn on it (as DrawShownOutlines) in the pen and brush given and then, when given, the
// open line of the path being drawn (as DrawOpenPath, which also leaves the pen position at
// its end; this does not), pixel for pixel the same as these done one after the other. The
// picture is copied in bands of rows small enough to stay in the processor's cache while the
// outlines over them are drawn, so that the hatch and the pen do not fetch from memory again
// what the copy has just written; each outline's fill and wide pen are worked out once, row
// after row as the bands come down, however many bands it crosses.
void CopyPictureWithOutlines(Bitmap& copy, const Bitmap& picture, const Pen& pen,
                             const Brush& brush, const Tnlayer& layerPaths,
                             const ShownLayers& shown, const Tline* openPath = nullptr);

// The path being drawn, as an open line from its first to its last point, with the pen
// position left at the last point so that the next segment continues from there.
void DrawOpenPath(Canvas& canvas, const Tline& path);

// The segment that the last point added to the model makes: for the first point only the
// pen position moves there; for every later one a line is drawn to it from the pen
// position.
void DrawNewPathPoint(Canvas& canvas, const PathModel& model);
