#pragma once
// The values controls are given: the desktop scheme's colours, alignment, borders, cursors
// and text faces. Kept apart from the control classes so that the conversions to Qt's own
// values need nothing of the controls themselves.
#include <cstdint>
#include <string>

#include "platform/graphics/colors.h"

// Colours of the desktop scheme. They are not RGB values: ColorToRGB turns them into the
// colour the window layer paints with. Only window code uses them, never a bitmap's canvas.
constexpr TColor clScrollBar = 0xFF000000;
constexpr TColor clBackground = 0xFF000001;  // the desktop's background
constexpr TColor clActiveCaption = 0xFF000002;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clHighlight = 0xFF00000D;
constexpr TColor clHighlightText = 0xFF00000E;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBtnShadow = 0xFF000010;
constexpr TColor clGrayText = 0xFF000011;
constexpr TColor clBtnText = 0xFF000012;
constexpr TColor clBtnHighlight = 0xFF000014;
constexpr TColor clInfoBk = 0xFF000018;
// "No colour": a control whose colour is clNone paints no background.
constexpr TColor clNone = 0x1FFFFFFF;

// The RGB colour (0x00BBGGRR) of a colour, scheme colours resolved.
TColor ColorToRGB(TColor color);

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Borders of windows (all four) and of panels and scroll boxes (bsNone, bsSingle).
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };

// Placement of a text in its control.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

enum class TCursor {
  crDefault,    // the cursor of the control's kind (an arrow for most)
  crArrow,
  crHourGlass,  // busy
  crHandPoint,
  crVSplit,     // arrows up and down
  crHSplit,     // arrows left and right
  crCross,
  crIBeam,
  crSizeAll,
  crSizeNS,
  crSizeWE,
  crNo,
};

// A control's text face. The height is the character height in pixels, as form resources
// give it ("16 pixels high"); Size is the same in points at 96 pixels an inch.
struct ControlFont {
  std::string name;  // empty: the desktop's default face
  int32_t height = 11;
  TColor color = clWindowText;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  int32_t Size() const;
  void SetSize(int32_t points);
  friend bool operator==(const ControlFont&, const ControlFont&) = default;
};
