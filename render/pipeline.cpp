#include "render/pipeline.h"

#include "render/synthesis.h"
#include "render/views.h"

bool RunRenderPipeline(const Bitmap* workPicture, int32_t frameWidth, int32_t frameHeight,
                       const Tnlayer& layerPaths, const RenderSettings& settings,
                       RenderProducts products, const RenderProgress& progress) {
  if (frameWidth == 0) return false;
  if (!workPicture || workPicture->Format() != PixelFormat::Bits24 ||
      workPicture->Width() != frameWidth || workPicture->Height() != frameHeight)
    return false;

  // A new render makes the next save or print interlace again.
  products.interlacedPicture.reset();

  // The depths the markers give, and the one that stays in the plane of the print.
  products.markerDepth = MarkerDepthsFromTops(settings.markerTops);
  products.focusDepth = FocusDepthAt(products.markerDepth, settings.focusPosition);

  // Each layer's outlines painted in the grey of its marker, "Front" last and so on top.
  Bitmap depthMap = PaintDepthMap(layerPaths, products.markerDepth, frameWidth, frameHeight);
  ReportProgress(progress, 10);

  // The painted map smoothed into a field without steps, so that no view tears at an
  // outline (it reports 20 and 30 itself).
  products.depthField = BuildDepthField(depthMap, DepthFieldRadius(frameWidth), progress);
  ReportProgress(progress, 40);

  // Each view the picture shifted sideways by its depth, the focus depth not at all, and
  // the quarter-inch margin the frame holds beyond the print cut off every view; the views
  // changed, so an interlaced picture made before is stale. Both steps in one pass, so that
  // only the kept part of each view is ever written.
  SynthesisSettings synthesis;
  synthesis.viewCount = settings.viewCount;
  synthesis.depthStrength = settings.depthStrength;
  synthesis.frameWidthInch = settings.frameWidthInch;
  synthesis.focusDepth = products.focusDepth;
  synthesis.backgroundDepth = products.markerDepth[0];
  // A frame that gives no cut refuses after the views are made, as when the cut follows.
  MarginTrim trim;
  try {
    trim = MarginTrimFor(frameWidth, frameHeight, settings.frameWidthInch, settings.frameHeightInch);
  } catch (...) {
    SynthesizeViews(*workPicture, products.depthField, synthesis, products.viewBitmaps);
    throw;
  }
  SynthesizeTrimmedViews(*workPicture, products.depthField, synthesis, trim, products.viewBitmaps);
  products.interlacedPicture.reset();
  ReportProgress(progress, 60);
  ReportProgress(progress, 80);

  // The view files, which the interlacing reads back, each with the memo if it is on.
  ViewFileSettings files;
  files.memoOn = settings.memoOn;
  files.memoText = settings.memoText;
  files.frameWidth = frameWidth;
  files.workFolder = settings.workFolder;
  WriteViewFiles(products.viewBitmaps, files);
  ReportProgress(progress, 100);
  return true;
}
