#pragma once
// Drawing formula text on the formula area's canvas.
//
// A formula text (see formulas/expansions.h) is drawn character by character at
// fixed advances: exponents after "^" small (height 8) and raised, "*" as a "."
// of height 40 whose cell starts well above the row, "^" itself not drawn. A
// fraction is two such rows with a one-pixel bar between them. The scroll
// position (0..100) selects the first character to draw. Nothing here knows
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

// Makes the whole area white and the font height 20.
void ClearFormulaArea(platform::Canvas& canvas);

// The 1-based index of the first character to draw for a text of `length`
// characters at scroll position `position` (0..100).
int ScrollStart(int length, int position);

// Draws `text` from its `start`-th character (1-based) at x0 and returns the x
// after the last character processed, or x0 when none was. The font height in
// force when called carries into the row; `narrow` is the letter after which,
// as after a blank, the next character moves only 5 pixels on.
int DrawFormulaLine(platform::Canvas& canvas, std::string_view text, int start, int x0,
                    int textTop, int dotTop, char narrow);

// Sets row 42 black from x = 11 to xEnd + 8; nothing when xEnd <= 2.
void DrawFractionBar(platform::Canvas& canvas, int xEnd);

// Clears the area and draws the fraction: denominator row, its bar, numerator
// row, bar again; both rows start at the same index, from the longer text.
void DrawFraction(platform::Canvas& canvas, std::string_view numerator,
                  std::string_view denominator, int position);

// Clears the area and draws a single-line formula (cos, sin) from the scroll
// start. Like DrawFraction, it clears first, so each shows the whole area.
void DrawSingleLine(platform::Canvas& canvas, std::string_view text, int position);

}  // namespace display
