// A modest merge on its own, as the program runs one: a 4 x 6 inch working picture, seven
// views written as files, interlaced at 420 PPI. The address-space test runs it as a fresh
// process under a limit. Exit status 0 when it succeeded, 1 with the message otherwise; it
// prints the peak of its address space.
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <string>

#include "output/interlace.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "render/pipeline.h"
#include "testing/temp_drive.h"

int main() {
  try {
    TempDrive drive;
    CreateDir("c:\\vrex_kx");
    CreateDir("c:\\sphoto");
    const int32_t w = 1680, h = 2520;  // 4 x 6 inches at 420 PPI
    Bitmap work(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) work.SetPixel(x, y, RGBColor(uint8_t(x), uint8_t(y), 7));
    Tnlayer layers(kPathLayerCount);
    layers[0].push_back({{200, 200}, {1400, 300}, {1300, 2200}, {300, 2000}});
    RenderSettings settings;
    settings.viewCount = 7;
    settings.frameWidthInch = Fixed4::FromRaw(45000);
    settings.frameHeightInch = Fixed4::FromRaw(65000);
    MarkerDepths markerDepth{};
    int32_t focusDepth = 0;
    Tbytegrid depthField;
    Tviews views;
    std::optional<Bitmap> interlaced;
    if (!RunRenderPipeline(&work, w, h, layers, settings,
                           RenderProducts{markerDepth, focusDepth, depthField, views, interlaced}))
      throw Exception("the pipeline did not run");
    InterlaceSettings out;
    out.viewCount = 7;
    out.frameWidthInch = settings.frameWidthInch;
    out.frameHeightInch = settings.frameHeightInch;
    out.outputPpi = Fixed4::FromRaw(4200280);
    const Bitmap picture = InterlaceViews(views, out);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmPeak", 0) == 0 || line.rfind("VmHWM", 0) == 0) std::printf("%s\n", line.c_str());
    return picture.Empty() ? 1 : 0;
  } catch (const std::exception& e) {
    std::printf("%s\n", ExceptionMessageText(e).c_str());
    return 1;
  }
}
