#pragma once
// Window helpers of the picture that other handlers of the main window call: the crop and
// opening a path file both end in the Edit state's columns and map Image1 afresh.

class TForm1;

// The display mapping (ViewScale, ViewOffsetX, ViewOffsetY) computed again from FrameWidth,
// FrameHeight and Image1's size. The caller makes sure neither height is 0.
void StoreDisplayMapping(TForm1& form);
