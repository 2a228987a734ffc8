// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Drawing the equations of a derivation's step (formulas/identities/derivation.h) on a
// canvas, in the formula area's manner: characters at fixed advances, small
// raised exponents, the large dot for a product, one-pixel fraction bars.
//
// The step comes as a markup of plain ASCII:
//   c          any other character, one cell of height 20 (10 on, the wide
//              m and w 14, R and C 12; 5 after a blank, "(" or the narrow
//              "i" and "I")
//   ^{...}     small (height 8) at the row's top, 8 apart: an exponent
//   _{...}     small, 12 lower: a lower limit
//   *          the large dot (height 40), its cell 19 above the row
//   \1 a \2 b \3   a over b, a bar between them, the shorter one centred
//   \4{a}{b}   the summation sign, drawn as pixel strokes, with a small below
//              and b small above at its right
//   \n         the next row
// A row with a fraction is taller (66 pixels) than one without (44).
// Nothing here knows the formulas: the markup is all it reads.

#include <string_view>

#include "platform/canvas.h"

namespace display {

struct StepSize {
  int width;
  int height;
};

// The size the step's rows need, measured by the same steps that draw them.
StepSize MeasureStep(std::string_view markup);

// Fills the canvas white and draws the step's rows from its top-left corner.
void DrawStep(platform::Canvas& canvas, std::string_view markup);

}  // namespace display
