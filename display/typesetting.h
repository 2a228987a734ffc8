// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The one typesetting of a formula's characters, shared by the formula area
// (formula_drawing.h) and the derivation window (step_drawing.h): fixed
// advances, small exponents, the large dot for a product. Only these steps
// place a character; the two drawings differ in what they stack around rows.

#include <string_view>

#include "platform/canvas.h"

namespace display {

// Font heights: ordinary characters, exponent characters, and the "." that
// stands for "*", large so that it reads as a centred dot.
inline constexpr int kNormalHeight = 20;
inline constexpr int kExponentHeight = 8;
inline constexpr int kDotHeight = 40;

// Every character first moves 8 on; at full height 2 more, so that ordinary
// characters stand 10 apart and small exponent characters 8 apart.
inline constexpr int kStep = 8;
inline constexpr int kFullHeightExtra = 2;
inline constexpr int kFullStep = kStep + kFullHeightExtra;
// "^" is not drawn: it takes back most of its own step, so the exponent's first
// character sits just after the base.
inline constexpr int kCaretBack = 6;
// After a narrow letter or a blank the next character closes up by this much.
inline constexpr int kNarrowBack = 5;
// The dot's cell starts this far above its row's text top (the "." sits low in
// its cell, at the middle of the row's characters).
inline constexpr int kDotRise = 19;

// The x of the next character's cell after the one at x.
constexpr int NextCell(int x, bool fullHeight, bool closeUp) {
  return x + kStep + (fullHeight ? kFullHeightExtra : 0) - (closeUp ? kNarrowBack : 0);
}

// The x where an exponent's first character's step starts: "^" at x.
constexpr int AfterCaret(int x) { return x + kStep - kCaretBack; }

// Draws c with its cell's top-left corner at (x, textTop), "*" as the large
// dot; the font height in force is the character's, and stays so.
inline void DrawCharacter(platform::Canvas& canvas, int x, int textTop, char c) {
  if (c == '*') {
    const int height = canvas.FontHeight();
    canvas.SetFontHeight(kDotHeight);
    canvas.TextOut(x, textTop - kDotRise, ".");
    canvas.SetFontHeight(height);
  } else {
    canvas.TextOut(x, textTop, std::string_view(&c, 1));
  }
}

}  // namespace display
