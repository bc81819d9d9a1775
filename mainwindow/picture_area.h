#pragma once
// The picture area's display copy: Image1 shows a copy of the working picture, drawn on with
// the pen of the colour-pen buttons, and mapped onto the working picture for the path
// drawing. The crop, opening a path file, "Return to edit" and the layer code all set it up
// through these, so that its attributes follow one rule.
#include "platform/graphics/colors.h"

class Bitmap;
class Canvas;
class TForm1;

// What a re-make of the display copy does to its drawing attributes besides the pixels.
enum class PenSetting {
  Keep,            // the attributes stay as they are (undo)
  WidthAndHatch,   // pen width PictureWidth / 200, diagonal-cross brush; colour kept (the refresh)
  Red,             // as WidthAndHatch, pen and brush red (the crop)
  SelectedColour,  // as WidthAndHatch, pen and brush in the selected colour-pen button's
                   // colour, green when none is selected ("Return to edit", the path file)
};

// The canvas of the display copy, or none while Image1 shows no picture: the image would
// otherwise give itself a white picture to draw on, where the callers must leave it empty.
Canvas* DisplayCanvas(TForm1& form);

// The pen and brush colour of the display copy, when there is one.
void SetPenColour(TForm1& form, TColor colour);

// The drawing attributes of `setting` on the display copy's canvas.
void ApplyPenSetting(TForm1& form, Canvas& canvas, PenSetting setting);

// Image1's picture becomes a copy of WorkPicture again: every pixel copied, everything drawn
// on it discarded. Without a working picture Image1 shows an empty picture of no pixels and
// no attribute is set, since there is nothing to draw on.
void RemakeDisplayCopy(TForm1& form, PenSetting setting);

// The colour of the selected colour-pen button, green when none is selected.
TColor SelectedPenColour(const TForm1& form);

// The display mapping (ViewScale, ViewOffsetX, ViewOffsetY) computed again from FrameWidth,
// FrameHeight and Image1's size. The caller makes sure neither height is 0.
void StoreDisplayMapping(TForm1& form);

// Whether the frame of an opened picture is shown and live, waiting for its crop. Ctrl+O
// opens a picture from the Edit and Output states too, whose tools stay shown: the working
// picture is then still the earlier one, which is not what the user sees.
bool CropPending(const TForm1& form);

// Image1's picture becomes `view` stretched to the working picture's size, the size the
// display mapping maps onto, so that what is drawn on it lands where it is clicked. Made
// in the memory Image1 holds when that is large enough; the drawing attributes stay.
void ShowViewAsDisplayCopy(TForm1& form, const Bitmap& view);
