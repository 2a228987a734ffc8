#include "display/formula_drawing.h"

#include <algorithm>

namespace display {
namespace {

// The three font heights of a row: ordinary characters, exponent digits, and the
// "." that stands for "*", large so that it reads as a centred dot.
constexpr int kNormalHeight = 20;
constexpr int kExponentHeight = 8;
constexpr int kDotHeight = 40;

// Advances. Every character first moves 8 on; at full height 2 more, so that
// ordinary characters stand 10 apart and small exponent digits 8 apart.
constexpr int kStep = 8;
constexpr int kFullHeightExtra = 2;
// "^" is not drawn: it takes back most of its own step, so the exponent's first
// digit sits just after the base.
constexpr int kCaretBack = 6;
// After the narrow letter ("i" or "t") or a blank the next character closes up.
constexpr int kNarrowBack = 5;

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

}  // namespace

void ClearFormulaArea(platform::Canvas& canvas) {
  // Nothing drawn on the area has the button-face colour, so the fill reaches
  // every pixel.
  canvas.FloodFillBorder(1, 1, platform::clBtnFace);
  canvas.SetFontHeight(kNormalHeight);
}

int ScrollStart(int length, int position) { return (length - 1) * position / 100 + 1; }

int DrawFormulaLine(platform::Canvas& canvas, std::string_view text, int start, int x0,
                    int textTop, int dotTop, char narrow) {
  int x = x0;
  const int length = int(text.size());
  for (int i = std::max(start, 1); i <= length && i <= kMaxDrawnIndex; ++i) {
    x += kStep;
    const char c = text[std::size_t(i - 1)];
    if (c == '^') canvas.SetFontHeight(kExponentHeight);
    if (c == 'x') canvas.SetFontHeight(kNormalHeight);
    if (canvas.FontHeight() == kNormalHeight) x += kFullHeightExtra;
    if (c == '^') {
      x -= kCaretBack;
      continue;
    }
    if (i >= 2) {
      const char before = text[std::size_t(i - 2)];
      if (before == narrow || before == ' ') x -= kNarrowBack;
    }
    if (c == '*') {
      canvas.SetFontHeight(kDotHeight);
      canvas.TextOut(x, dotTop, ".");
      canvas.SetFontHeight(kNormalHeight);
    } else {
      canvas.TextOut(x, textTop, std::string_view(&c, 1));
    }
  }
  return x;
}

void DrawFractionBar(platform::Canvas& canvas, int xEnd) {
  for (int b = 1; b <= xEnd - kBarEndBack; ++b)
    canvas.SetPixel(kBarOffset + b, kBarRow, platform::clBlack);
}

void DrawFraction(platform::Canvas& canvas, std::string_view numerator,
                  std::string_view denominator, int position) {
  ClearFormulaArea(canvas);
  const int ln = int(numerator.size());
  const int ld = int(denominator.size());
  const int start = ScrollStart(std::max(ln, ld), position);
  const int xd = DrawFormulaLine(canvas, denominator, start,
                                 kLineStartX + kCentringPerCharacter * std::max(ln - ld, 0),
                                 kDenominatorTextTop, kDenominatorDotTop, 't');
  DrawFractionBar(canvas, xd);
  const int xn = DrawFormulaLine(canvas, numerator, start,
                                 kLineStartX + kCentringPerCharacter * std::max(ld - ln, 0),
                                 kLineTextTop,
                                 kLineDotTop, 't');
  DrawFractionBar(canvas, xn);
}

void DrawSingleLine(platform::Canvas& canvas, std::string_view text, int position) {
  ClearFormulaArea(canvas);
  DrawFormulaLine(canvas, text, ScrollStart(int(text.size()), position), kLineStartX,
                  kLineTextTop, kLineDotTop, 'i');
}

}  // namespace display
