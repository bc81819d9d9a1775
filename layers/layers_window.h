#pragma once
// Window helpers of the path drawing and the layers that other handlers of the main window
// call: the crop, "Return to edit" and opening a path file re-make the display copy, and the
// crop ends as "Delete all layers" does, with "Front" alone shown.
#include <cstdint>

#include "platform/graphics/colors.h"

class TForm1;

// What a re-make of the display copy does to its drawing attributes besides the pixels.
enum class PenSetting {
  Keep,            // the attributes stay as they are (undo)
  WidthAndHatch,   // pen width PictureWidth / 200, diagonal-cross brush; colour kept (the refresh)
  Red,             // as WidthAndHatch, pen and brush red (the crop)
  SelectedColour,  // as WidthAndHatch, pen and brush in the selected colour-pen button's
                   // colour, green when none is selected ("Return to edit", the path file)
};

// Image1's picture becomes a copy of WorkPicture again: every pixel copied, everything drawn
// on it discarded. Without a working picture Image1 shows an empty picture of no pixels and
// no attribute is set, since there is nothing to draw on.
void RemakeDisplayCopy(TForm1& form, PenSetting setting);

// The colour of the selected colour-pen button, green when none is selected.
TColor SelectedPenColour(const TForm1& form);

// The layer refresh, then "Front" selected and the boxes CheckBox2..CheckBox19 unticked,
// with the state that a refresh after each of these changes would leave. The refresh runs
// once more at the end, and only when one of them changed something.
void RefreshWithFrontLayerAlone(TForm1& form);

// The layer boxes CheckBox1..CheckBox<count> ticked and the others unticked, in this order,
// without the layer refresh their clicks would run: the caller refreshes once afterwards.
void TickFirstLayerBoxes(TForm1& form, int32_t count);
