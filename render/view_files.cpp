#include "common/fixed4.h"
#include "platform/graphics/bmp_file.h"
#include "platform/graphics/canvas.h"
#include "render/views.h"

void WriteViewFiles(Tviews& views, const ViewFileSettings& settings) {
  const int32_t points =
      int32_t(RoundHalfEven(static_cast<long double>(settings.frameWidth) / 20.0L));
  for (size_t i = 0; i < views.size(); ++i) {
    const int n = int(i) + 1;
    if (settings.memoOn) {
      // The same text, place and size on every view, so that it prints without depth.
      Canvas canvas(views[i]);
      canvas.font.size = points;
      canvas.brush.style = BrushStyle::Solid;
      canvas.brush.color = clWhite;
      canvas.TextOut(1, 1, settings.memoText);
    }
    SaveBitmapFile(views[i], DataViewFileName(settings.workFolder, n));
    SaveBitmapFile(views[i], ExchangeViewFileName(n));
  }
}
