// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// Drawing formula text on the formula area's canvas.
//
// A formula text (see formulas/identities/expansions.h) is drawn character by character at
// fixed advances: exponents after "^" small (height 8) and raised, "*" as a "."
// of height 40 whose cell starts well above the row, "^" itself not drawn. A
// fraction is two such rows with a one-pixel bar between them. The scroll
// position (0..kScrollEnd) selects the first character to draw. Nothing here knows
// about widgets: every routine takes the canvas and plain values.

#include <string_view>

#include "platform/canvas.h"

namespace display {

// Rows of the formula area (pixels from its top): a row's text cells start 20
// down, leaving room above for the large dot's cell (19 higher, since its "."
// sits low in the cell); the denominator row 22 lower, its cells' top row
// carrying the fraction bar.
inline constexpr int kLineTextTop = 20;
inline constexpr int kLineDotTop = 1;
inline constexpr int kDenominatorTextTop = 42;
inline constexpr int kDenominatorDotTop = 23;
inline constexpr int kBarRow = 42;
inline constexpr int kLineStartX = 2;

// The last scroll position: the scroll bar runs from 0 to it, and at it the
// last character of the longer row is the first one drawn.
inline constexpr int kScrollEnd = 100;

// Makes the whole area white and the font height 20.
void ClearFormulaArea(platform::Canvas& canvas);

// The 1-based index of the first character to draw for a text of `length`
// characters at scroll position `position` (0..kScrollEnd).
int ScrollStart(int length, int position);

// Draws `text` from its `start`-th character (1-based) at x0 and returns the x
// after the last character processed, or x0 when none was. The font height in
// force when called carries into the row; `narrow` is the letter after which,
// as after a blank, the next character moves only 5 pixels on.
int DrawFormulaLine(platform::Canvas& canvas, std::string_view text, int start, int x0,
                    int textTop, int dotTop, char narrow);

// Sets row 42 black from x = 11 to xEnd + 8; nothing when xEnd <= 2. With a
// `shift`, the bar of rows moved right by that much: from 11 + shift.
void DrawFractionBar(platform::Canvas& canvas, int xEnd, int shift = 0);

// Clears the area and draws the fraction: denominator row, its bar, numerator
// row, bar again; both rows start at the same index, from the longer text.
void DrawFraction(platform::Canvas& canvas, std::string_view numerator,
                  std::string_view denominator, int position);

// Clears the area and draws a single-line formula (cos, sin) from the scroll
// start. Like DrawFraction, it clears first, so each shows the whole area.
void DrawSingleLine(platform::Canvas& canvas, std::string_view text, int position);

// --- The whole identity, for the copied picture ------------------------------
//
// The picture shows the left side and then the right side exactly as the
// formula area draws it at scroll position 0, moved right by the left side's
// width, on a canvas of its own as wide as the identity needs. Only the steps
// of DrawFormulaLine place anything; no glyph is measured:
//  - The left side ("cos 5x") is a row from x0 = 2, like every row, with the
//    right side's narrow letter ("i" for a line, "t" for a fraction). Its top
//    is the line's 20, or for a fraction 31, midway between the numerator's 20
//    and the denominator's 42, which puts the middle of its "=" on the bar.
//  - "=" stands 20 pixels past the left side's last character: its step of
//    10 and 10 of room, close to the 12 the area leaves before the right
//    side's first character, so "=" has about the same space on either side.
//  - The right side follows from rightShift = the x of "=" + 12 (the cell of
//    "=" at 20 pixels high), so its first character is 12 pixels past that, as
//    in the area, and nothing of the left side lies at or past rightShift.
//  - Width: the x of the right side's last character (on the longer row of a
//    fraction) + 22: its step of 10 and the 12 the area leaves before its
//    first character, mirrored. Height: 20 rows below the last row of
//    character cells, as the rows start 20 below the top: 60 for a line
//    (cells 20..39), 82 for a fraction (cells to 61).

struct IdentityTexts {
  std::string_view leftSide;     // "cos 5x", without the "="
  std::string_view formula;      // the line, or the numerator
  std::string_view denominator;  // fractions only
  bool fraction = false;
};

struct IdentityLayout {
  int rightShift;  // the right side's x = the formula area's x + rightShift
  int width;
  int height;
};

inline constexpr int kIdentityLineHeight = 60;
inline constexpr int kIdentityFractionHeight = 82;

IdentityLayout LayoutIdentity(const IdentityTexts& identity);

// Clears the canvas (as the formula area is cleared) and draws the identity on
// it by the layout above; the canvas is meant to be LayoutIdentity's size.
void DrawIdentity(platform::Canvas& canvas, const IdentityTexts& identity);

}  // namespace display
