#pragma once
// The lens pitch-test pattern: rows of black bars whose pitch steps from row to row around
// the lens pitch, each row labelled with its effective lines per inch, and a reference strip
// of bars at the plain pitch. Every bitmap here is 1 bit per dot; at 4800 dpi an A4 pattern
// is 24567 × 43465 dots, so rows are produced by copying one prepared row, never by
// drawing bars or visiting dots one by one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed4.h"
#include "platform/graphics/bitmap.h"

// One bar row of the pattern.
struct PitchRow {
  int32_t top = 0;      // first pattern row of the band
  int64_t srcW = 0;     // strip columns squeezed or stretched onto the region
  int64_t labelRaw = 0; // the effective lines per inch × 10000
  std::string label;    // labelRaw / 10000 in the general format
};

// The quantities of one render, in printer dots unless named otherwise.
struct PitchQuantities {
  int32_t TW = 0;        // bar strip width: the whole paper width
  int32_t rowH = 0;      // height of one bar row band (and of the strip)
  int32_t pitch = 0;     // bar pitch, whole dots
  int32_t barW = 0;      // bar width
  int32_t PW = 0;        // pattern width
  int32_t PH = 0;        // pattern height
  int32_t regionW = 0;   // width of the bar region of every row
  int32_t labelW = 0;    // the label column left of the bar region (3 cm)
  int32_t fontSize = 0;  // label font size in points
  int32_t textX = 0;     // label left edge
  int32_t textDY = 0;    // label top below the band's top
  int64_t shift0 = 0;    // steps that centre the lens pitch on the middle row
  int32_t centreRow = 0; // Round(rows / 2): the row nearest to the lens pitch
  // The reference strip: strip columns 0..referenceSourceW-1 (all strip rows) stretched
  // onto pattern columns referenceLeft..referenceRight-1 over the whole height.
  int32_t referenceSourceW = 0;
  int32_t referenceLeft = 0;
  int32_t referenceRight = 0;
  std::vector<PitchRow> rows;
};

// The quantities for a request, without drawing anything.
//
// A row count, lens pitch, step or resolution of 0 fails with the floating-point message
// its division gives ("Floating point division by zero", or "Invalid floating point
// operation" for 0 / 0). Requests that would give no usable pattern are refused with an
// Exception that says what to change: a negative resolution, a lens pitch that leaves no
// whole-dot bar pitch (a negative one, or twice the resolution or more), a paper width that
// leaves no bar region (12 cm or less), a paper height of 6 cm or less, a negative row
// count, rows too low to hold bars, a step that takes a row's strip columns outside the
// strip, and a pattern too large to address.
PitchQuantities ComputePitchQuantities(int32_t dpi, int32_t widthCm, int32_t heightCm,
                                       Fixed4 lensPitch, int32_t step, int32_t rows);

// The pitch-test window module's variables, shared by every instance of the window: the
// last rendered pattern (none before the first render), the resolution it was rendered at,
// and the name chosen in the last save.
struct PitchPatternState {
  std::optional<Bitmap> PatternPicture;
  int32_t PatternDpi = 0;
  std::string PatternFileName;
};

// Renders the pattern and makes it the state's `PatternPicture`, with `PatternDpi` := dpi.
// Every quantity is checked before anything changes, so a refused or failing request leaves
// the previous pattern and its resolution as they were, and a later save never pairs a
// pattern with another render's resolution. Once the request is accepted, the previous
// pattern is drawn over when it has the new size and freed first when not, so that no more
// than one pattern, its bar strip and a preview are held at any time; should memory then
// run out, there is no pattern.
PitchQuantities RenderPitchPattern(PitchPatternState& state, int32_t dpi, int32_t widthCm,
                                   int32_t heightCm, Fixed4 lensPitch, int32_t step,
                                   int32_t rows);

// Draws the pattern the quantities describe into `pattern`, a PW × PH 1-bit bitmap whose
// dots may hold anything beforehand (the work of RenderPitchPattern).
void DrawPitchPattern(const PitchQuantities& q, Bitmap& pattern);

// The pattern (1-bit, entry 0 black) reduced to 100 pixels per inch: Trunc(width / dpi ×
// 100) × Trunc(height / dpi × 100) pixels, a pixel black when any dot mapped onto it is
// black, as the canvas stretch-draws 1-bit pictures.
Bitmap PitchPreview(const Bitmap& pattern, int32_t dpi);

// Saves `PatternPicture` as a 1-bit BMP under `fileName` and writes `PatternDpi` into both
// resolution fields. Nothing is written, and false returned, when there is no pattern or
// the name is empty.
bool SavePitchPattern(const PitchPatternState& state, std::string_view fileName);
