// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The copied picture's layout: where every character of the whole identity
// lands, and the picture's size, by the fixed steps alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/formula_drawing.h"
#include "formulas/identities/expansions.h"
#include "recording_canvas.h"

namespace {

using testing_support::DrawnText;
using testing_support::RecordingCanvas;

DrawnText At(const char* c, int x, int y, int height = 20) { return {x, y, height, c}; }
DrawnText Small(const char* c, int x, int y) { return {x, y, 8, c}; }
DrawnText Dot(int x, int y) { return {x, y, 40, "."}; }

std::vector<int> Span(int from, int to) {
  std::vector<int> xs;
  for (int x = from; x <= to; ++x) xs.push_back(x);
  return xs;
}

struct IdentityCase {
  const char* name;
  display::IdentityTexts identity;
  std::vector<DrawnText> expected;  // left side, "=", then the right side
  std::vector<int> bar;             // black on row 42
  int rightShift, width, height;
};

void PrintTo(const IdentityCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.identity.leftSide << " = " << c.identity.formula << "\"";
  if (c.identity.fraction) *os << " over \"" << c.identity.denominator << "\"";
}

class WholeIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(WholeIdentity, LandsWhereTheStepsPutIt) {
  const IdentityCase& c = GetParam();
  RecordingCanvas canvas(c.width, c.height);
  canvas.SetFontHeight(8);  // whatever a canvas starts with, the picture is cleared first
  display::DrawIdentity(canvas, c.identity);
  EXPECT_EQ(canvas.fills, 1);
  EXPECT_EQ(canvas.texts, c.expected);
  EXPECT_EQ(canvas.BlackRun(display::kBarRow), c.bar);
  EXPECT_EQ(canvas.pixels.size(), c.bar.size());

  const display::IdentityLayout layout = display::LayoutIdentity(c.identity);
  EXPECT_EQ(layout.rightShift, c.rightShift);
  EXPECT_EQ(layout.width, c.width);
  EXPECT_EQ(layout.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WholeIdentity,
    ::testing::Values(
        // The right side is the area's "cos x" (c at 12, ...) moved by 79.
        IdentityCase{"CosOfX", {"cos x", "cos x", {}, false},
                     {At("c", 12, 20), At("o", 22, 20), At("s", 32, 20), At(" ", 42, 20),
                      At("x", 47, 20), At("=", 67, 20),
                      At("c", 91, 20), At("o", 101, 20), At("s", 111, 20), At(" ", 121, 20),
                      At("x", 126, 20)},
                     {}, 79, 148, 60},
        // The line's narrow letter "i" shortens the step after it on both sides.
        IdentityCase{"SinOfTwoXWithItsDot", {"sin 2x", "2*cos x*sin x", {}, false},
                     {At("s", 12, 20), At("i", 22, 20), At("n", 27, 20), At(" ", 37, 20),
                      At("2", 42, 20), At("x", 52, 20), At("=", 72, 20),
                      At("2", 96, 20), Dot(106, 1), At("c", 116, 20), At("o", 126, 20),
                      At("s", 136, 20), At(" ", 146, 20), At("x", 151, 20), Dot(161, 1),
                      At("s", 171, 20), At("i", 181, 20), At("n", 186, 20), At(" ", 196, 20),
                      At("x", 201, 20)},
                     {}, 84, 223, 60},
        // A fraction's left side stands at 31, between the rows; the right side
        // is the area's tn(2x) moved by 74, its bar from 11 + 74 to 65 + 74.
        IdentityCase{"TnOfTwoX", {"tn 2x", "2*tn x", "1-tn^2x", true},
                     {At("t", 12, 31), At("n", 17, 31), At(" ", 27, 31), At("2", 32, 31),
                      At("x", 42, 31), At("=", 62, 31),
                      At("1", 86, 42), At("-", 96, 42), At("t", 106, 42), At("n", 111, 42),
                      Small("2", 121, 42), At("x", 131, 42),
                      At("2", 90, 20), Dot(100, 1), At("t", 110, 20), At("n", 115, 20),
                      At(" ", 125, 20), At("x", 130, 20)},
                     Span(85, 139), 74, 153, 82},
        IdentityCase{"CtgOfX", {"ctg x", "ctg x", "1", true},
                     {At("c", 12, 31), At("t", 22, 31), At("g", 27, 31), At(" ", 37, 31),
                      At("x", 42, 31), At("=", 62, 31),
                      At("1", 102, 42),
                      At("c", 86, 20), At("t", 96, 20), At("g", 101, 20), At(" ", 111, 20),
                      At("x", 116, 20)},
                     Span(85, 124), 74, 138, 82}),
    [](const auto& info) { return std::string(info.param.name); });

// Wider than any scroll position of the area shows, and nothing is left out:
// the right side's last character is the longest formula's 202nd.
TEST(WholeIdentity, TheLongestFormulaIsDrawnToItsLastCharacter) {
  const std::string formula = formulas::CosExpansion(20);
  RecordingCanvas canvas(2000, 60);
  display::DrawIdentity(canvas, {"cos 20x", formula, {}, false});
  ASSERT_FALSE(canvas.texts.empty());
  EXPECT_EQ(canvas.texts.back(), At("x", 1869 - 22, 20));
  EXPECT_EQ(display::LayoutIdentity({"cos 20x", formula, {}, false}).width, 1869);
}

}  // namespace
