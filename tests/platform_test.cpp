// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "canvas_probe.h"
#include "platform/bitmap_canvas.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/form.h"

namespace {

using platform::BitmapCanvas;
using platform::TColor;
using testing_support::Changed;
using testing_support::DrawOnRed;
using testing_support::Fill;
using testing_support::kRed;

constexpr TColor kBorder = platform::clBtnFace;

std::set<TColor> ColoursIn(const BitmapCanvas& canvas, int left, int top, int right, int bottom) {
  std::set<TColor> colours;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) colours.insert(canvas.Pixel(x, y));
  return colours;
}

TEST(BitmapCanvas, AFreshBitmapIsWhite) {
  BitmapCanvas canvas(5, 4);
  EXPECT_EQ(ColoursIn(canvas, 0, 0, 4, 3), std::set<TColor>{platform::clWhite});
}

TEST(BitmapCanvas, ColoursKeepTheirBlueGreenRedLayoutAndReachQtUnswapped) {
  BitmapCanvas canvas(3, 3);
  canvas.SetPixel(1, 2, platform::RGB(1, 2, 3));
  EXPECT_EQ(canvas.Pixel(1, 2), 0x00030201u);
  EXPECT_EQ(canvas.Image().pixelColor(1, 2), QColor(1, 2, 3));
}

TEST(BitmapCanvas, ACopyHasPixelsOfItsOwn) {
  BitmapCanvas original(3, 3);
  BitmapCanvas copy(original);
  copy.SetPixel(1, 1, platform::clBlack);
  BitmapCanvas assigned(1, 1);
  assigned = original;
  assigned.SetPixel(2, 2, platform::clBlack);
  EXPECT_EQ(original.Pixel(1, 1), platform::clWhite);
  EXPECT_EQ(original.Pixel(2, 2), platform::clWhite);
  EXPECT_EQ(copy.Pixel(1, 1), platform::clBlack);
  EXPECT_EQ(assigned.Width(), 3);
  EXPECT_EQ(assigned.Pixel(2, 2), platform::clBlack);
}

TEST(BitmapCanvas, PixelAccessOutsideTheBitmapHasNoEffect) {
  BitmapCanvas canvas(4, 3);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {100000, 5}, {-100000, -1}}) {
    EXPECT_EQ(canvas.Pixel(x, y), platform::kInvalidColor) << x << ", " << y;
    canvas.SetPixel(x, y, platform::clBlack);
  }
  EXPECT_EQ(ColoursIn(canvas, 0, 0, 3, 2), std::set<TColor>{platform::clWhite});
}

// 7 x 5, black, with a border-coloured wall in column 3.
BitmapCanvas WalledCanvas() {
  BitmapCanvas canvas(7, 5);
  Fill(canvas, platform::clBlack);
  for (int y = 0; y < 5; ++y) canvas.SetPixel(3, y, kBorder);
  return canvas;
}

TEST(BitmapCanvas, BorderFillStopsAtTheBorderColour) {
  BitmapCanvas canvas = WalledCanvas();
  canvas.FloodFillBorder(1, 1, kBorder);
  EXPECT_EQ(ColoursIn(canvas, 0, 0, 2, 4), std::set<TColor>{platform::clWhite});
  EXPECT_EQ(ColoursIn(canvas, 3, 0, 3, 4), std::set<TColor>{kBorder});
  EXPECT_EQ(ColoursIn(canvas, 4, 0, 6, 4), std::set<TColor>{platform::clBlack});
}

TEST(BitmapCanvas, BorderFillStartingOnTheBorderOrOutsideDoesNothing) {
  for (auto [x, y] : {std::pair{3, 2}, {-1, 1}, {7, 1}}) {
    BitmapCanvas canvas = WalledCanvas();
    canvas.FloodFillBorder(x, y, kBorder);
    EXPECT_EQ(ColoursIn(canvas, 0, 0, 2, 4), std::set<TColor>{platform::clBlack}) << x;
  }
}

TEST(BitmapCanvas, BorderFillCrossesPixelsAlreadyOfTheBrushColour) {
  // A white band between black regions must not stop the fill or make it loop.
  BitmapCanvas canvas = WalledCanvas();
  for (int x = 0; x < 3; ++x) canvas.SetPixel(x, 2, platform::clWhite);
  canvas.FloodFillBorder(0, 0, kBorder);
  EXPECT_EQ(ColoursIn(canvas, 0, 0, 2, 4), std::set<TColor>{platform::clWhite});
  EXPECT_EQ(ColoursIn(canvas, 4, 0, 6, 4), std::set<TColor>{platform::clBlack});
}

TEST(BitmapCanvas, BorderFillWithoutAnyBorderPaintsEverything) {
  BitmapCanvas canvas(9, 6);
  Fill(canvas, platform::clBlack);
  canvas.FloodFillBorder(4, 4, kBorder);
  EXPECT_EQ(ColoursIn(canvas, 0, 0, 8, 5), std::set<TColor>{platform::clWhite});
}

TEST(BitmapCanvas, BorderFillKeepsABorderPixelInTheVeryLastCorner) {
  // The one border pixel lies where a search for any border looks last.
  BitmapCanvas canvas(9, 6);
  Fill(canvas, platform::clBlack);
  canvas.SetPixel(8, 5, kBorder);
  canvas.FloodFillBorder(1, 1, kBorder);
  EXPECT_EQ(canvas.Pixel(8, 5), kBorder);
  EXPECT_EQ(canvas.Pixel(7, 5), platform::clWhite);
  EXPECT_EQ(canvas.Pixel(8, 4), platform::clWhite);
}

class CellHeights : public ::testing::TestWithParam<int> {};

TEST_P(CellHeights, APositiveHeightIsTheWholeOpaqueCellTopLeftAtThePoint) {
  const int height = GetParam();
  const Changed c = DrawOnRed(1, height, "x", 7, 9);
  EXPECT_EQ(c.left, 7);
  EXPECT_EQ(c.top, 9);
  EXPECT_EQ(c.bottom, 9 + height - 1);
  EXPECT_GT(c.right, 7);
  // Opaque and not smoothed: the brush and the ink, nothing in between.
  const std::set<TColor> expected{platform::clWhite, platform::clBlack};
  EXPECT_EQ(c.colours, expected);
}

INSTANTIATE_TEST_SUITE_P(TheFormulaHeights, CellHeights, ::testing::Values(8, 20, 40));

TEST(BitmapCanvas, ANegativeHeightIsTheCharacterHeight) {
  const Changed small = DrawOnRed(1, -10, "H", 5, 5);
  const Changed large = DrawOnRed(1, -19, "H", 5, 5);
  EXPECT_GE(small.bottom - small.top + 1, 10);
  EXPECT_GT(large.bottom - large.top, small.bottom - small.top);
}

TEST(BitmapCanvas, TextIsClippedAtTheEdges) {
  BitmapCanvas canvas(20, 30);
  Fill(canvas, kRed);
  canvas.SetFontHeight(40);
  canvas.TextOut(15, 10, "W");   // runs past the right and the bottom edges
  canvas.TextOut(-8, -40, "W");  // wholly above the bitmap
  EXPECT_EQ(ColoursIn(canvas, 0, 0, 19, 9), std::set<TColor>{kRed});
  EXPECT_EQ(ColoursIn(canvas, 0, 10, 14, 29), std::set<TColor>{kRed});
  const std::set<TColor> cell{platform::clWhite, platform::clBlack};
  EXPECT_EQ(ColoursIn(canvas, 15, 10, 19, 29), cell);
}

}  // namespace

// --- The cell-height rule, on the narrow fallback face and on a wide one ----

class CellHeightRule : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

// A positive height names the whole cell: the face is taken at the largest pixel
// size whose ascent + descent fits it. Using the height as the pixel size
// directly gives a cell too tall on faces whose cell is larger than their em
// (DejaVu Sans: 24 pixels at size 20).
TEST_P(CellHeightRule, TheLargestPixelSizeWhoseCellFits) {
  const auto [family, height] = GetParam();
  if (!QFontDatabase::families().contains(family)) GTEST_SKIP() << family << " is not installed";
  const QFont font = platform::MakeFont(family, height, platform::Smoothing::Aliased);
  ASSERT_EQ(QFontInfo(font).family(), family);
  EXPECT_LE(QFontMetrics(font).height(), height) << family << " at cell " << height;
  QFont larger = font;
  larger.setPixelSize(font.pixelSize() + 1);
  EXPECT_GT(QFontMetrics(larger).height(), height) << family << " at cell " << height;
}

INSTANTIATE_TEST_SUITE_P(
    FreeSansAndDejaVuSans, CellHeightRule,
    ::testing::Combine(::testing::Values("FreeSans", "DejaVu Sans"), ::testing::Values(8, 20, 40)),
    [](const auto& info) {
      std::string name = std::get<0>(info.param);
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      return name + "Cell" + std::to_string(std::get<1>(info.param));
    });

// A negative height is the character height, taken as the pixel size as it is:
// on DejaVu Sans, whose cell is taller than its em, the cell rule would make it
// smaller (the window's -10, -11 and -19 are such heights).
TEST(CharacterHeight, IsThePixelSizeEvenWhereTheCellIsTaller) {
  if (!QFontDatabase::families().contains("DejaVu Sans")) GTEST_SKIP();
  for (int height : {8, 10, 11, 19, 40}) {
    const QFont font = platform::MakeFont("DejaVu Sans", -height);
    EXPECT_EQ(font.pixelSize(), height);
    // Else this face could not tell the two rules apart.
    EXPECT_GT(QFontMetrics(font).height(), height);
  }
}

// --- The can-resize hook --------------------------------------------------

class CountingForm final : public platform::Form {
 public:
  std::vector<QSize> sizes;  // one per call of the hook

 protected:
  void FormCanResize(QSize newSize) override { sizes.push_back(newSize); }
};

TEST(Form, TheHookRunsOnceAtFirstShowThenOnEveryChangeOfSize) {
  CountingForm form;
  form.resize(300, 200);
  EXPECT_TRUE(form.sizes.empty()) << "no hook while hidden";
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QCoreApplication::processEvents();
  EXPECT_EQ(form.sizes, std::vector<QSize>{QSize(300, 200)}) << "exactly once at first show";

  form.resize(300, 200);  // no change
  form.resize(320, 200);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.sizes, (std::vector<QSize>{QSize(300, 200), QSize(320, 200)}));

  form.hide();
  form.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.sizes.size(), 2u) << "showing again is no first show";
}
