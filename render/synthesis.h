#pragma once
// The camera views: every pixel of the working picture moved sideways in proportion to its
// depth minus the focus depth, one view step further for each view.
#include <cstdint>

#include "common/fixed4.h"
#include "common/types.h"
#include "platform/graphics/bitmap.h"
#include "render/views.h"

struct SynthesisSettings {
  int32_t viewCount = 7;       // N
  Fixed4 depthStrength;        // DepthStrength, s = its stored integer
  Fixed4 frameWidthInch;       // FrameWidthInch, f = its stored integer
  int32_t focusDepth = 0;      // FocusDepth
  int32_t backgroundDepth = 0; // MarkerDepth[0]
};

// The view step B of view n (1..N): n - Round(N / 2), half to even.
int32_t ViewStep(int32_t view, int32_t viewCount);

// The shift unit u (pixels per depth unit per view step, × 10000):
// Round(s / 25400 × W / f / h / (focus - background) × 100000000) with h = (N - 1) / 2, left
// to right in extended precision. A zero divisor raises EZeroDivide "Floating point division
// by zero" (0 / 0 EInvalidOp); a result outside 64 bits raises EInvalidOp.
int64_t ShiftUnit(const SynthesisSettings& settings, int32_t width);

// The target column of the pixel in column x with view step B and depth difference
// d - FocusDepth: Round((B × (d - focus) × u + x × 10000) / 10000), half to even, computed
// exactly in integers.
int64_t TargetColumn(int32_t x, int32_t step, int32_t depthDifference, int64_t shiftUnit);

// Makes the N views of `source` (24-bit, the size of `depthField`) into `viewBitmaps` and
// empties `depthField`. The shift unit is computed first: when it fails nothing is touched.
// A source that is not 24-bit or not the size of the field raises EInvalidGraphic before
// anything is touched.
//
// Per view and row, pixels are mapped forward from left to right: a pixel whose target is
// not right of the last column written is hidden; otherwise it fills every column from the
// one after the last written up to its target. Columns 0 and W - 1 are never written, and
// columns right of a row's last target keep what the previous view had there (white in the
// first view).
void SynthesizeViews(const Bitmap& source, Tbytegrid& depthField,
                     const SynthesisSettings& settings, Tviews& viewBitmaps);

// SynthesizeViews followed by TrimViews(viewBitmaps, trim): the same views, bytes and
// failures. When the views cover the cut, only its rows and columns are ever written, and
// the views hold only those.
void SynthesizeTrimmedViews(const Bitmap& source, Tbytegrid& depthField,
                            const SynthesisSettings& settings, const MarginTrim& trim,
                            Tviews& viewBitmaps);
