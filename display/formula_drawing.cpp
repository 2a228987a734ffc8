#include "display/formula_drawing.h"

#include <algorithm>

namespace display {
namespace {

constexpr int kNormalHeight = 20;
constexpr int kExponentHeight = 8;
constexpr int kDotHeight = 40;
// No row ever draws past this character, at any scroll position.
constexpr int kMaxDrawnIndex = 415;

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
    x += 8;
    const char c = text[std::size_t(i - 1)];
    if (c == '^') canvas.SetFontHeight(kExponentHeight);
    if (c == 'x') canvas.SetFontHeight(kNormalHeight);
    if (canvas.FontHeight() == kNormalHeight) x += 2;
    if (c == '^') {
      x -= 6;
      continue;
    }
    if (i >= 2) {
      const char before = text[std::size_t(i - 2)];
      if (before == narrow || before == ' ') x -= 5;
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
  for (int b = 1; b <= xEnd - 2; ++b) canvas.SetPixel(10 + b, kBarRow, platform::clBlack);
}

void DrawFraction(platform::Canvas& canvas, std::string_view numerator,
                  std::string_view denominator, int position) {
  ClearFormulaArea(canvas);
  const int ln = int(numerator.size());
  const int ld = int(denominator.size());
  const int start = ScrollStart(std::max(ln, ld), position);
  // The shorter row moves right by 4 pixels per character of difference.
  const int xd = DrawFormulaLine(canvas, denominator, start,
                                 kLineStartX + 4 * std::max(ln - ld, 0),
                                 kDenominatorTextTop, kDenominatorDotTop, 't');
  DrawFractionBar(canvas, xd);
  const int xn = DrawFormulaLine(canvas, numerator, start,
                                 kLineStartX + 4 * std::max(ld - ln, 0), kLineTextTop,
                                 kLineDotTop, 't');
  DrawFractionBar(canvas, xn);
}

void DrawSingleLine(platform::Canvas& canvas, std::string_view text, int position) {
  DrawFormulaLine(canvas, text, ScrollStart(int(text.size()), position), kLineStartX,
                  kLineTextTop, kLineDotTop, 'i');
}

}  // namespace display
