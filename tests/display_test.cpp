// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "display/formula_drawing.h"
#include "formulas/identities/expansions.h"
#include "platform/bitmap_canvas.h"
#include "recording_canvas.h"

namespace {

using testing_support::DrawnText;
using testing_support::RecordingCanvas;

// Pins down the drawing of formula text, character by character. Most tests draw onto a
// RecordingCanvas and compare its list of drawn texts, each with place, height and character,
// against a literal list, so the order of drawing matters as well as the positions. Table rows
// feed two parameterized suites, one for single rows and one for fractions, while separate tests
// probe the row, scroll and bar functions at their limits. The last tests use a BitmapCanvas and
// look at finished pixels, which covers colour and clearing.
constexpr int kText = 20;  // top of the line and numerator rows
constexpr int kDen = 42;   // top of the denominator row
DrawnText At(const char* c, int x, int y = kText, int height = 20) { return {x, y, height, c}; }
// An exponent keeps the y of its row. It looks raised because its glyph of height 8 shares the top
// edge of those of height 20.
DrawnText Small(const char* c, int x, int y = kText) { return {x, y, 8, c}; }
// A "*" in the text is expected as a full stop of height 40 whose top is at 1, not at the row's
// 20. It still takes one ordinary advance of 10.
DrawnText Dot(int x, int y = 1) { return {x, y, 40, "."}; }

// Both ends are included, so Span(11, 11) holds one x, and a from beyond to gives an empty vector.
std::vector<int> Span(int from, int to) {
  std::vector<int> xs;
  for (int x = from; x <= to; ++x) xs.push_back(x);
  return xs;
}

// --- One row ---------------------------------------------------------------

struct LineCase {
  const char* name;
  std::string text;
  int position;  // of the scroll bar
  // In drawing order. A "^" has no entry of its own, as it only changes how the next character is
  // drawn.
  std::vector<DrawnText> expected;
};

// A failing row names itself by what it draws, not as a byte dump.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.text << "\" at scroll position " << c.position;
}

class SingleLine : public ::testing::TestWithParam<LineCase> {};

// A character lands 10 to the right of the one before it, or 5 after a narrow "i" or a blank: in
// "sin" the i is at 82 and the n at 87.
TEST_P(SingleLine, EachCharacterLandsWhereTheFixedAdvancesPutIt) {
  const LineCase& c = GetParam();
  RecordingCanvas canvas;
  // A row starts with whatever font height is in force, so the area is cleared first, after which
  // the height is expected to be 20.
  display::ClearFormulaArea(canvas);
  display::DrawSingleLine(canvas, c.text, c.position);
  EXPECT_EQ(canvas.texts, c.expected);
}

// The scroll position picks the first character drawn, and that one moves to the left edge at 12.
// For the 13 characters of "cos^2x-sin^2x", position 50 gives 1 + 12 * 50 / 100 = 7, the minus
// sign.
INSTANTIATE_TEST_SUITE_P(
    Examples, SingleLine,
    ::testing::Values(
        LineCase{"ExponentsSmallAndRaised", "cos^2x-sin^2x", 0,
                 {At("c", 12), At("o", 22), At("s", 32), Small("2", 42), At("x", 52),
                  At("-", 62), At("s", 72), At("i", 82), At("n", 87), Small("2", 97),
                  At("x", 107)}},
        LineCase{"DotsAndBlanks", "2*cos x*sin x", 0,
                 {At("2", 12), Dot(22), At("c", 32), At("o", 42), At("s", 52), At(" ", 62),
                  At("x", 67), Dot(77), At("s", 87), At("i", 97), At("n", 102), At(" ", 112),
                  At("x", 117)}},
        LineCase{"Position100DrawsOnlyTheLastCharacter", "cos^2x-sin^2x", 100, {At("x", 12)}},
        LineCase{"Position50StartsAtTheMinus", "cos^2x-sin^2x", 50,
                 {At("-", 12), At("s", 22), At("i", 32), At("n", 37), Small("2", 47),
                  At("x", 57)}},
        // Start index 5 falls on the exponent digit: its "^" is not visited.
        LineCase{"StartOnAnExponentDigitDrawsItFullSize", "cos^2x-sin^2x", 34,
                 {At("2", 12), At("x", 22), At("-", 32), At("s", 42), At("i", 52), At("n", 57),
                  Small("2", 67), At("x", 77)}},
        LineCase{"EmptyTextAtPosition0", "", 0, {}},
        LineCase{"EmptyTextAtPosition50", "", 50, {}},
        LineCase{"EmptyTextAtPosition100", "", 100, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Eleven of the 13 characters are drawn, since each "^" is skipped: 2 + 11 * 10, less 5 after the
// narrow "i", is 107, where the last x stands. With nothing to draw, the start x comes back
// unchanged.
TEST(DrawFormulaLine, ReturnsTheXAfterTheLastCharacterOrX0) {
  RecordingCanvas canvas;
  canvas.SetFontHeight(20);
  EXPECT_EQ(display::DrawFormulaLine(canvas, "cos^2x-sin^2x", 1, 2, 20, 1, 'i'), 107);
  EXPECT_EQ(display::DrawFormulaLine(canvas, "", 1, 9, 20, 1, 'i'), 9);
  EXPECT_EQ(display::DrawFormulaLine(canvas, "cos x", 6, 9, 20, 1, 'i'), 9);
}

// The leftover height affects only the first character, which also lands at 10 instead of 12. The
// next one is back at height 20.
TEST(DrawFormulaLine, TheFontHeightInForceCarriesIntoTheRow) {
  RecordingCanvas canvas;
  canvas.SetFontHeight(8);  // as a row ending inside an exponent would leave it
  display::DrawFormulaLine(canvas, "3x", 1, 2, 20, 1, 'i');
  EXPECT_EQ(canvas.texts, (std::vector<DrawnText>{Small("3", 10), At("x", 20)}));
}

TEST(DrawFormulaLine, NothingPastThe415thCharacterIsEverDrawn) {
  const std::string longText(500, 'a');
  RecordingCanvas canvas;
  canvas.SetFontHeight(20);
  const int end = display::DrawFormulaLine(canvas, longText, 1, 2, 20, 1, 'i');
  ASSERT_EQ(canvas.texts.size(), 415u);
  EXPECT_EQ(canvas.texts.back().x, 2 + 415 * 10);
  EXPECT_EQ(end, 2 + 415 * 10);

  // The limit applies to the index in the text, not to the number drawn: starting at 416 leaves 85
  // characters, yet none appears.
  canvas.texts.clear();
  EXPECT_EQ(display::DrawFormulaLine(canvas, longText, 416, 2, 20, 1, 'i'), 2);
  EXPECT_TRUE(canvas.texts.empty());
}

// The result is a 1-based index, 1 + (length - 1) * position / 100. For 202 and 99 that is 1 +
// 19899 / 100 = 199.
TEST(ScrollStart, IsAPercentageOfTheLengthTruncated) {
  EXPECT_EQ(display::ScrollStart(13, 0), 1);
  EXPECT_EQ(display::ScrollStart(13, 50), 7);
  EXPECT_EQ(display::ScrollStart(13, 100), 13);
  EXPECT_EQ(display::ScrollStart(202, 99), 199);
  // An empty text: (0 - 1) * P div 100 truncates toward zero.
  EXPECT_EQ(display::ScrollStart(0, 50), 1);
  EXPECT_EQ(display::ScrollStart(0, 100), 0);
}

// --- Fractions -------------------------------------------------------------

struct FractionCase {
  const char* name;
  std::string numerator;
  std::string denominator;
  int position;
  std::vector<DrawnText> expected;  // denominator row first, then numerator row
  int barEnd;                       // row 42 is black from x = 11 to here
};

void PrintTo(const FractionCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.numerator << "\" over \"" << c.denominator
      << "\" at scroll position " << c.position;
}

class Fraction : public ::testing::TestWithParam<FractionCase> {};

// The shorter row is indented by 4 for each character it lacks: "1" under "tn x" lacks three, so
// it starts 12 further right, at 24 instead of 12.
TEST_P(Fraction, RowsAndBarLandWhereTheLayoutPutsThem) {
  const FractionCase& c = GetParam();
  RecordingCanvas canvas;
  display::DrawFraction(canvas, c.numerator, c.denominator, c.position);
  // DrawFraction clears the area itself, exactly once, so no clear comes before it here.
  EXPECT_EQ(canvas.fills, 1);
  EXPECT_EQ(canvas.texts, c.expected);
  // The bar ends 8 past the last character of whichever row reaches further right: in TnOfTwoX the
  // rows end at 57 and 56, giving 65.
  EXPECT_EQ(canvas.BlackRun(display::kBarRow), Span(11, c.barEnd));
  EXPECT_EQ(canvas.pixels.size(), canvas.BlackRun(display::kBarRow).size())
      << "the bar is the only pixel work";
}

// Both rows share one start, taken from the longer text. At position 50, seven characters give
// start 4, the "n" in both rows. Its advance is 5 because the "t" scrolled out before it is
// narrow, hence 7 and 11.
INSTANTIATE_TEST_SUITE_P(
    Examples, Fraction,
    ::testing::Values(
        FractionCase{"TnOfTwoX", "2*tn x", "1-tn^2x", 0,
                     {At("1", 12, kDen), At("-", 22, kDen), At("t", 32, kDen),
                      At("n", 37, kDen), Small("2", 47, kDen), At("x", 57, kDen),
                      At("2", 16), Dot(26), At("t", 36), At("n", 41), At(" ", 51),
                      At("x", 56)},
                     65},
        FractionCase{"TnAtZeroHasAnEmptyNumerator", formulas::TnNumerator(0),
                     formulas::TnDenominator(0), 0, {At("1", 12, kDen)}, 20},
        FractionCase{"CtgAtZeroHasAnEmptyDenominator", formulas::CtgNumerator(0),
                     formulas::CtgDenominator(0), 0, {At("1", 12)}, 20},
        FractionCase{"TnOfX", "tn x", "1", 0,
                     {At("1", 24, kDen), At("t", 12), At("n", 17), At(" ", 27), At("x", 32)},
                     40},
        FractionCase{"CtgOfX", "ctg x", "1", 0,
                     {At("1", 28, kDen), At("c", 12), At("t", 22), At("g", 27), At(" ", 37),
                      At("x", 42)},
                     50},
        FractionCase{"EqualLengthsBothStartAtTwo", "ctg x", "tn^2x", 0,
                     {At("t", 12, kDen), At("n", 17, kDen), Small("2", 27, kDen),
                      At("x", 37, kDen), At("c", 12), At("t", 22), At("g", 27), At(" ", 37),
                      At("x", 42)},
                     50},
        // Start 7 is past the numerator's 6 characters: that row draws nothing and
        // its bar pass reaches only its own x0 + 8 = 14.
        FractionCase{"StartBeyondTheShorterRow", "2*tn x", "1-tn^2x", 100,
                     {At("x", 12, kDen)}, 20},
        FractionCase{"BothRowsScrollTogether", "2*tn x", "1-tn^2x", 50,
                     {At("n", 7, kDen), Small("2", 17, kDen), At("x", 27, kDen),
                      At("n", 11), At(" ", 21), At("x", 26)},
                     35}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawFractionBar, CoversElevenToXEndPlusEightAndNothingUpToTwo) {
  // The bar runs from 11 to xEnd + 8, so 2 would end at 10, before it begins, and 3 gives the
  // single pixel at 11.
  for (int xEnd : {-5, 0, 1, 2}) {
    RecordingCanvas canvas;
    display::DrawFractionBar(canvas, xEnd);
    EXPECT_TRUE(canvas.pixels.empty()) << "xEnd = " << xEnd;
  }
  RecordingCanvas canvas;
  display::DrawFractionBar(canvas, 3);
  EXPECT_EQ(canvas.BlackRun(42), Span(11, 11));
}

// --- On the real canvas ----------------------------------------------------

std::set<platform::TColor> ColoursOf(const platform::BitmapCanvas& canvas) {
  std::set<platform::TColor> colours;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) colours.insert(canvas.Pixel(x, y));
  return colours;
}

const std::set<platform::TColor> kWhiteAndBlack{platform::clWhite, platform::clBlack};

// Comparing the whole set of colours rules out grey edge pixels from smoothed glyphs, and also a
// blank picture, since black must be present at every position.
TEST(RealCanvas, TheLongestFormulasLeaveOnlyWhiteAndTextColourAndClearToWhite) {
  platform::BitmapCanvas canvas(367, 117);
  for (int position : {0, 37, 100}) {
    display::ClearFormulaArea(canvas);
    display::DrawSingleLine(canvas, formulas::CosExpansion(20), position);
    EXPECT_EQ(ColoursOf(canvas), kWhiteAndBlack) << "cos(20x) at " << position;

    // Drawn straight over the single line, with no clear between them.
    display::DrawFraction(canvas, formulas::CtgNumerator(20), formulas::CtgDenominator(20),
                          position);
    EXPECT_EQ(ColoursOf(canvas), kWhiteAndBlack) << "ctg(20x) at " << position;

    display::ClearFormulaArea(canvas);
    EXPECT_EQ(ColoursOf(canvas), std::set<platform::TColor>{platform::clWhite});
    EXPECT_EQ(canvas.FontHeight(), 20);
  }
}

// The end at 65 is the one the TnOfTwoX row expects from the recorded calls, here read back from
// real pixels.
TEST(RealCanvas, TheBarIsBlackExactlyFromElevenToItsEnd) {
  platform::BitmapCanvas canvas(367, 117);
  display::DrawFraction(canvas, "2*tn x", "1-tn^2x", 0);
  for (int x = 0; x < canvas.Width(); ++x) {
    const bool onBar = x >= 11 && x <= 65;
    EXPECT_EQ(canvas.Pixel(x, display::kBarRow), onBar ? platform::clBlack : platform::clWhite)
        << "x = " << x;
  }
}

}  // namespace
