// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "display/formula_drawing.h"

#include <algorithm>

#include "display/layout_canvas.h"
#include "display/typesetting.h"

namespace display {
namespace {

// No row ever draws past this character, at any scroll position: a fixed bound
// on the work of one redraw, well past the longest text (202 characters).
constexpr int kMaxDrawnIndex = 415;

// The bar starts 11 pixels in, under the first character's left edge, and runs
// on to 8 pixels past the left edge of the last character drawn.
constexpr int kBarOffset = 10;
constexpr int kBarEndBack = 2;

// The shorter row of a fraction moves right by this much per character of
// difference, so that it stands roughly centred against the longer one.
constexpr int kCentringPerCharacter = 4;

// The copied picture's layout (see formula_drawing.h). A full-height
// character's step, and the room a row leaves before its first character.
constexpr int kRowLead = kLineStartX + kFullStep;
static_assert(kDotRise == kLineTextTop - kLineDotTop);
// A fraction's left side stands midway between the numerator and denominator.
constexpr int kFractionLeftTop = (kLineTextTop + kDenominatorTextTop) / 2;
// Room for the "=" glyph's cell (12 wide in the face here), so that no pixel of
// it reaches the right side's columns.
constexpr int kEqualsCellWidth = 12;

// The fraction's two rows and their bars from index `start`, moved right by
// `shift`. Returns the x of the last character of the row reaching further.
int DrawFractionRows(platform::Canvas& canvas, std::string_view numerator,
                     std::string_view denominator, int start, int shift) {
  const int ln = int(numerator.size());
  const int ld = int(denominator.size());
  const int xd = DrawFormulaLine(canvas, denominator, start,
                                 shift + kLineStartX + kCentringPerCharacter * std::max(ln - ld, 0),
                                 kDenominatorTextTop, kDenominatorDotTop, 't');
  DrawFractionBar(canvas, xd, shift);
  const int xn = DrawFormulaLine(canvas, numerator, start,
                                 shift + kLineStartX + kCentringPerCharacter * std::max(ld - ln, 0),
                                 kLineTextTop, kLineDotTop, 't');
  DrawFractionBar(canvas, xn, shift);
  return std::max(xn, xd);
}


// Draws the identity; returns its layout.
IdentityLayout DrawIdentityOn(platform::Canvas& canvas, const IdentityTexts& identity) {
  ClearFormulaArea(canvas);
  const int top = identity.fraction ? kFractionLeftTop : kLineTextTop;
  const char narrow = identity.fraction ? 't' : 'i';
  const int xLeft =
      DrawFormulaLine(canvas, identity.leftSide, 1, kLineStartX, top, top - kDotRise, narrow);
  const int xEquals =
      DrawFormulaLine(canvas, "=", 1, xLeft + kFullStep, top, top - kDotRise, narrow);
  const int shift = xEquals + kEqualsCellWidth;
  const int xEnd =
      identity.fraction
          ? DrawFractionRows(canvas, identity.formula, identity.denominator, 1, shift)
          : DrawFormulaLine(canvas, identity.formula, 1, shift + kLineStartX, kLineTextTop,
                            kLineDotTop, 'i');
  return {shift, xEnd + kFullStep + kRowLead,
          identity.fraction ? kIdentityFractionHeight : kIdentityLineHeight};
}

}  // namespace

void ClearFormulaArea(platform::Canvas& canvas) {
  // Nothing drawn on the area has the button-face colour, so the fill reaches
  // every pixel.
  canvas.FloodFillBorder(1, 1, platform::clBtnFace);
  canvas.SetFontHeight(kNormalHeight);
}

int ScrollStart(int length, int position) { return (length - 1) * position / kScrollEnd + 1; }

int DrawFormulaLine(platform::Canvas& canvas, std::string_view text, int start, int x0,
                    int textTop, int dotTop, char narrow) {
  int x = x0;
  const int length = int(text.size());
  for (int i = std::max(start, 1); i <= length && i <= kMaxDrawnIndex; ++i) {
    const char c = text[std::size_t(i - 1)];
    if (c == '^') {
      canvas.SetFontHeight(kExponentHeight);
      x = AfterCaret(x);
      continue;
    }
    if (c == 'x') canvas.SetFontHeight(kNormalHeight);
    const char before = i >= 2 ? text[std::size_t(i - 2)] : '\0';
    x = NextCell(x, canvas.FontHeight() == kNormalHeight, i >= 2 && (before == narrow || before == ' '));
    if (c == '*') {
      // The dot leaves the row at full height.
      canvas.SetFontHeight(kNormalHeight);
      DrawCharacter(canvas, x, dotTop + kDotRise, c);
    } else {
      DrawCharacter(canvas, x, textTop, c);
    }
  }
  return x;
}

void DrawFractionBar(platform::Canvas& canvas, int xEnd, int shift) {
  for (int b = 1; b <= xEnd - shift - kBarEndBack; ++b)
    canvas.SetPixel(kBarOffset + shift + b, kBarRow, platform::clBlack);
}

void DrawFraction(platform::Canvas& canvas, std::string_view numerator,
                  std::string_view denominator, int position) {
  ClearFormulaArea(canvas);
  const int longer = int(std::max(numerator.size(), denominator.size()));
  DrawFractionRows(canvas, numerator, denominator, ScrollStart(longer, position), 0);
}

void DrawSingleLine(platform::Canvas& canvas, std::string_view text, int position) {
  ClearFormulaArea(canvas);
  DrawFormulaLine(canvas, text, ScrollStart(int(text.size()), position), kLineStartX,
                  kLineTextTop, kLineDotTop, 'i');
}

IdentityLayout LayoutIdentity(const IdentityTexts& identity) {
  LayoutCanvas layout;
  return DrawIdentityOn(layout, identity);
}

void DrawIdentity(platform::Canvas& canvas, const IdentityTexts& identity) {
  DrawIdentityOn(canvas, identity);
}

}  // namespace display
