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

  // 1. A new render makes the next save or print interlace again.
  products.interlacedPicture.reset();

  // 2. Marker depths and focus.
  products.markerDepth = MarkerDepthsFromTops(settings.markerTops);
  products.focusDepth = FocusDepthAt(products.markerDepth, settings.focusPosition);

  // 3. Depth map.
  Bitmap depthMap = PaintDepthMap(layerPaths, products.markerDepth, frameWidth, frameHeight);
  ReportProgress(progress, 10);

  // 4. Depth field (reports 20 and 30 itself).
  products.depthField = BuildDepthField(depthMap, DepthFieldRadius(frameWidth), progress);
  ReportProgress(progress, 40);

  // 5. Views.
  SynthesisSettings synthesis;
  synthesis.viewCount = settings.viewCount;
  synthesis.depthStrength = settings.depthStrength;
  synthesis.frameWidthInch = settings.frameWidthInch;
  synthesis.focusDepth = products.focusDepth;
  synthesis.backgroundDepth = products.markerDepth[0];
  SynthesizeViews(*workPicture, products.depthField, synthesis, products.viewBitmaps);
  ReportProgress(progress, 60);

  // 6. Margin trim.
  products.interlacedPicture.reset();
  TrimViews(products.viewBitmaps, MarginTrimFor(frameWidth, frameHeight, settings.frameWidthInch,
                                                settings.frameHeightInch));
  ReportProgress(progress, 80);

  // 7. Memo and view files.
  ViewFileSettings files;
  files.memoOn = settings.memoOn;
  files.memoText = settings.memoText;
  files.frameWidth = frameWidth;
  files.workFolder = settings.workFolder;
  WriteViewFiles(products.viewBitmaps, files);
  ReportProgress(progress, 100);
  return true;
}
