// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Drawing the equations of a derivation's step (formulas/identities/derivation.h) on a
// canvas with the formula area's typesetting (typesetting.h): the same
// characters at the same advances, small raised exponents, the large dot for a
// product; around them what a displayed formula has: fractions with a bar,
// the summation sign with its limits above and below, rows broken to a width
// at their signs and aligned at their "=".
//
// The step comes as a markup of plain ASCII:
//   c          any other character, set as the formula area sets it
//   ^{...}     an exponent, small and raised ("_{...}" the same)
//   *          the large dot
//   \1 a \2 b \3   a over b, a bar between them, the shorter one centred
//   \4{a}{b}   the summation sign, a small below it and b small above it
//   \n         the next equation
// A chain "a = b = c" longer than the width goes on as "= c" under its first
// "="; a sum as "+ term" under the first term after "="; a list of short
// equations (",   " between them) at its items. The equations of a step stand
// aligned at their first "=". Nothing here knows the formulas: the markup is
// all it reads.

#include <string_view>

#include "platform/canvas.h"

namespace display {

struct StepSize {
  int width;
  int height;
};

// The size the step's rows need when broken to `width` (0: never broken),
// measured by the same steps that draw them. A line wider than the width is
// one with no place to break.
StepSize MeasureStep(std::string_view markup, int width = 0);

// Fills the canvas white and draws the step's rows from its top-left corner.
void DrawStep(platform::Canvas& canvas, std::string_view markup, int width = 0);

}  // namespace display
