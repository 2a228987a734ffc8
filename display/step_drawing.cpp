// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "display/step_drawing.h"

#include <algorithm>

#include "display/layout_canvas.h"
#include "platform/colors.h"

namespace display {
namespace {

constexpr int kNormalHeight = 20;
constexpr int kSmallHeight = 8;
constexpr int kDotHeight = 40;
constexpr int kNormalStep = 10;
constexpr int kSmallStep = 8;
constexpr int kNarrowBack = 5;
// The height-40 cell of "." starts 19 above the row's text top, as the dot sits low in its cell;
// in a plain row with text at 20 the dot's cell starts at 1.
constexpr int kDotRise = 19;
constexpr int kSubscriptDrop = 12;
constexpr int kLeft = 4;
// A row's text top within it, without and with a fraction; the fraction's rows
// stand 11 above and below, the bar on the lower row's top line.
constexpr int kRowTop = 20;
constexpr int kRowHeight = 44;
constexpr int kFractionRowTop = 31;
constexpr int kFractionRowHeight = 66;
// With a row's text top at 31, the numerator's cells start at 20 and the denominator's at 42, so
// they end at 61 within the 66 rows.
constexpr int kFractionOffset = 11;
constexpr int kSigmaWidth = 14;


// The letters wider than a cell of the formula area's own (which has only
// digits, x and the function names): those of Re, Im and C(n,k).
int ExtraWidth(char c) {
  if (c == 'm' || c == 'M' || c == 'W' || c == 'w') return 4;
  if (c == 'R' || c == 'C') return 2;
  return 0;
}

// Draws one row whose ordinary characters have their cell tops at `top`. Draw walks the markup and
// Fraction runs Draw again on each part, so exponents work inside a fraction too. The canvas is
// held by reference and must outlive the drawer.
class RowDrawer {
 public:
  RowDrawer(platform::Canvas& canvas, int top) : canvas_(canvas), top_(top) {}

  // Draws text[from, to) from x; returns the x after it.
  int Draw(std::string_view text, int x) {
    char before = '\0';
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      // The first "}" ends the group, so groups don't nest; a "^" or "_" without "{" is drawn as
      // an ordinary character.
      if ((c == '^' || c == '_') && i + 1 < text.size() && text[i + 1] == '{') {
        const std::size_t close = text.find('}', i);
        x = Small(text.substr(i + 2, close - i - 2), x, c == '_' ? kSubscriptDrop : 0);
        i = close;
        before = '}';
        continue;
      }
      // A fraction is \1 numerator \2 denominator \3, and the first \2 and \3 found end its parts,
      // so neither part can hold another fraction.
      if (c == '\1') {
        const std::size_t bar = text.find('\2', i);
        const std::size_t end = text.find('\3', bar);
        x = Fraction(text.substr(i + 1, bar - i - 1), text.substr(bar + 1, end - bar - 1), x);
        i = end;
        before = '\3';
        continue;
      }
      // A sum is \4{lower}{upper}. Both limits stand right of the sigma from the same x, and the
      // wider one sets the advance: from x = 4 with "k=1" and "5", the limits start at 22, end at
      // 48 and 32, and the row goes on at 52.
      if (c == '\4') {
        Sigma(x + 2);
        x += kSigmaWidth + 4;
        const std::size_t lowerEnd = text.find('}', i);
        const std::size_t upperEnd = text.find('}', lowerEnd + 1);
        const int xLower = Small(text.substr(i + 2, lowerEnd - i - 2), x, kSubscriptDrop);
        const int xUpper = Small(text.substr(lowerEnd + 2, upperEnd - lowerEnd - 2), x, -4);
        x = std::max(xLower, xUpper) + 4;
        i = upperEnd;
        before = '\4';
        continue;
      }
      // Groups leave a marker in `before`, so what follows them is not pulled back, and a group
      // itself keeps its full distance.
      if (before == ' ' || before == 'i' || before == '(' || before == 'I') x -= kNarrowBack;
      if (c == '*') {
        canvas_.SetFontHeight(kDotHeight);
        canvas_.TextOut(x, top_ - kDotRise, ".");
      } else {
        canvas_.SetFontHeight(kNormalHeight);
        canvas_.TextOut(x, top_, std::string_view(&c, 1));
      }
      x += kNormalStep + ExtraWidth(c);
      before = c;
    }
    return x;
  }

 private:
  int Small(std::string_view text, int x, int drop) {
    canvas_.SetFontHeight(kSmallHeight);
    for (const char c : text) {
      canvas_.TextOut(x, top_ + drop, std::string_view(&c, 1));
      x += kSmallStep;
    }
    return x + 2;
  }

  // Both parts are first run on a LayoutCanvas from x = 0 to get their widths, then the narrower
  // is centred: widths 30 and 10 put the denominator 10 further right.
  int Fraction(std::string_view numerator, std::string_view denominator, int x) {
    LayoutCanvas measuring;
    const int wn = RowDrawer(measuring, 0).Draw(numerator, 0);
    const int wd = RowDrawer(measuring, 0).Draw(denominator, 0);
    const int width = std::max(wn, wd);
    RowDrawer(canvas_, top_ - kFractionOffset).Draw(numerator, x + 2 + (width - wn) / 2);
    RowDrawer(canvas_, top_ + kFractionOffset).Draw(denominator, x + 2 + (width - wd) / 2);
    // Drawn after the text because it shares the top line of the denominator's cells.
    for (int b = x; b < x + width + 2; ++b) canvas_.SetPixel(b, top_ + kFractionOffset, platform::clBlack);
    return x + width + 6;
  }

  // A sigma 14 wide on the row's 20 pixels: two bars joined by a bent stroke.
  void Sigma(int x) {
    const int top = top_ + 1;
    const int bottom = top_ + 18;
    const int middle = (top + bottom) / 2;
    for (int i = 0; i < kSigmaWidth; ++i) {
      canvas_.SetPixel(x + i, top, platform::clBlack);
      canvas_.SetPixel(x + i, bottom, platform::clBlack);
    }
    for (int y = top; y <= middle; ++y) {
      // Both loops reach dx = 8 at the middle row, so the two halves of the stroke meet there.
      const int dx = (y - top) * 8 / (middle - top);
      canvas_.SetPixel(x + dx, y, platform::clBlack);
      canvas_.SetPixel(x + dx + 1, y, platform::clBlack);
    }
    for (int y = middle; y <= bottom; ++y) {
      const int dx = (bottom - y) * 8 / (bottom - middle);
      canvas_.SetPixel(x + dx, y, platform::clBlack);
      canvas_.SetPixel(x + dx + 1, y, platform::clBlack);
    }
  }

  platform::Canvas& canvas_;
  int top_;
};

// Runs the rows on the canvas; returns their size.
StepSize DrawRows(platform::Canvas& canvas, std::string_view markup) {
  int y = 0;
  int width = 0;
  while (true) {
    // The last row has no line end, so "not found" becomes the end of the markup; empty markup
    // still counts as one row, 44 high.
    const std::size_t end = std::min(markup.find('\n'), markup.size());
    const std::string_view row = markup.substr(0, end);
    const bool fraction = row.find('\1') != std::string_view::npos;
    const int top = y + (fraction ? kFractionRowTop : kRowTop);
    width = std::max(width, RowDrawer(canvas, top).Draw(row, kLeft) + kLeft);
    y += fraction ? kFractionRowHeight : kRowHeight;
    if (end == markup.size()) break;
    markup.remove_prefix(end + 1);
  }
  // The last glyph may have left the height at 8 or 40.
  canvas.SetFontHeight(kNormalHeight);
  return {width, y};
}

}  // namespace

// Runs the same steps as DrawStep, so the size can't drift from the drawing.
StepSize MeasureStep(std::string_view markup) {
  LayoutCanvas measuring;
  return DrawRows(measuring, markup);
}

void DrawStep(platform::Canvas& canvas, std::string_view markup) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) canvas.SetPixel(x, y, platform::clWhite);
  DrawRows(canvas, markup);
}

}  // namespace display
