#pragma once
// The program's glyphs, drawn in code: the tool buttons' and the padlocks of the preset
// selector. One palette for all, so that the tool columns read as one family.
#include "platform/graphics/bitmap.h"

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
