/*
 * Resolves scheme colours to fixed RGB values and converts font heights between pixels and points.
 */
#include "platform/forms/control_types.h"

#include <cmath>

TColor ColorToRGB(TColor color) {
  // Scheme values have all top eight bits set; clNone does not, so it would come out as white
  // (0xFFFFFF).
  if ((color & 0xFF000000u) != 0xFF000000u) return color & 0x00FFFFFFu;
  switch (color) {
    case clScrollBar: return RGBColor(200, 200, 200);
    case clBackground: return RGBColor(58, 110, 165);
    case clActiveCaption: return RGBColor(0, 84, 227);
    case clWindow: return RGBColor(255, 255, 255);
    case clWindowText: return RGBColor(0, 0, 0);
    case clHighlight: return RGBColor(0, 120, 215);
    case clHighlightText: return RGBColor(255, 255, 255);
    case clBtnFace: return RGBColor(240, 240, 240);
    case clBtnShadow: return RGBColor(160, 160, 160);
    case clGrayText: return RGBColor(109, 109, 109);
    case clBtnText: return RGBColor(0, 0, 0);
    case clBtnHighlight: return RGBColor(255, 255, 255);
    case clInfoBk: return RGBColor(255, 255, 225);
    default: return RGBColor(240, 240, 240);
  }
}

int32_t ControlFont::Size() const {
  // At 96 pixels an inch, 11 pixels is 8.25, so 8 points; SetSize(8) gives 10.67, so 11 again.
  return static_cast<int32_t>(std::nearbyint(height * 72.0 / 96.0));
}

void ControlFont::SetSize(int32_t points) {
  height = static_cast<int32_t>(std::nearbyint(points * 96.0 / 72.0));
}
