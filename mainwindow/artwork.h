#pragma once
// The program's own pictures, drawn in code: the tool-button glyphs, the padlocks of the
// preset selector, the logo of the setup column, the about picture of the picture window
// and the splash picture.
#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/geometry.h"

enum class GlyphKind {
  OpenPicture,
  OpenPath,
  PitchTest,
  SpecialSetup,
  Exit,
  Help,
  RotateClockwise,
  RotateCounterClockwise,
  FrameShrink,
  FrameEnlarge,
  Crop,
  ClosePicture,
  Undo,
  DeletePath,
  DeleteLayer,
  DeleteAllLayers,
  ZoomIn,
  ZoomOut,
  Preview,
  Merge,
  SetupToggle,
  Stop,
  ReturnToEdit,
  SaveOutput,
  SavePath,
  Print,
};

// A 32 × 32 glyph for a speed button, on the button face colour (its bottom-left pixel, which
// the button leaves out).
Bitmap ToolGlyph(GlyphKind kind);
// A 40 × 48 picture that looks like a tool button, for the picture controls that act as one.
Bitmap ToolPicture(GlyphKind kind);
// 15 × 15 padlock glyphs: shackle closed or open.
Bitmap PadlockGlyph(bool closed);
// The 144 × 21 logo at the top of the setup column.
Bitmap LogoPicture();
// The 341 × 374 about picture of the picture window.
Bitmap AboutPicture();
// The 600 × 450 splash picture; its web-link button covers kSplashLinkArea.
Bitmap SplashPicture();
inline constexpr Rect kSplashLinkArea{54, 240, 54 + 281, 240 + 41};
