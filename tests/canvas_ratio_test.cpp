// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The canvas at the screen's device pixel ratio: every pixel operation keeps its
// meaning in logical pixels at ratios 1, 1.5 and 2, while the device pixels
// under it are blocks (pixel writes, fills) or finer detail (text).

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QRect>

#include "canvas_probe.h"
#include "platform/bitmap_canvas.h"
#include "platform/colors.h"

namespace {

using platform::BitmapCanvas;
using platform::TColor;
using testing_support::Changed;
using testing_support::DevicePixel;
using testing_support::DrawOnRed;
using testing_support::Fill;
using testing_support::kRed;

constexpr TColor kBorder = platform::clBtnFace;

struct Ratio {
  const char* name;
  double ratio;
  // Device coordinate of logical 0..14, worked out by hand: floor(v * ratio + 0.5).
  std::vector<int> device;
};

void PrintTo(const Ratio& r, std::ostream* os) { *os << r.name; }

const Ratio kRatios[] = {
    {"Ratio1", 1.0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    {"Ratio1_5", 1.5, {0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21}},
    {"Ratio2", 2.0, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}},
};

// The same rounding for logical coordinates past the hand-made table.
int DeviceOf(double ratio, int v) { return int(std::floor(v * ratio + 0.5)); }

// The colours of the device pixels of logical pixel (x, y).
std::set<TColor> BlockColours(const BitmapCanvas& canvas, int x, int y) {
  const double r = canvas.Ratio();
  std::set<TColor> colours;
  for (int dy = DeviceOf(r, y); dy < DeviceOf(r, y + 1); ++dy)
    for (int dx = DeviceOf(r, x); dx < DeviceOf(r, x + 1); ++dx)
      colours.insert(DevicePixel(canvas, dx, dy));
  return colours;
}

class AtRatio : public ::testing::TestWithParam<Ratio> {
 protected:
  double R() const { return GetParam().ratio; }
  int D(int v) const { return GetParam().device.at(std::size_t(v)); }
};

TEST_P(AtRatio, TheBitmapIsTheLogicalSizeInDevicePixels) {
  const BitmapCanvas canvas(7, 5, R());
  EXPECT_EQ(canvas.Width(), 7);
  EXPECT_EQ(canvas.Height(), 5);
  EXPECT_EQ(canvas.Ratio(), R());
  EXPECT_EQ(canvas.Image().width(), D(7));
  EXPECT_EQ(canvas.Image().height(), D(5));
  EXPECT_EQ(canvas.Image().devicePixelRatio(), R());
}

TEST_P(AtRatio, APixelWritePaintsItsWholeBlockAndNothingElse) {
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      BitmapCanvas canvas(7, 5, R());
      canvas.SetPixel(x, y, kRed);
      EXPECT_EQ(canvas.Pixel(x, y), kRed);
      for (int dy = 0; dy < D(5); ++dy)
        for (int dx = 0; dx < D(7); ++dx) {
          const bool inBlock = dx >= D(x) && dx < D(x + 1) && dy >= D(y) && dy < D(y + 1);
          ASSERT_EQ(DevicePixel(canvas, dx, dy), inBlock ? kRed : platform::clWhite)
              << "logical " << x << ", " << y << ": device " << dx << ", " << dy;
        }
    }
  }
}

TEST_P(AtRatio, AReadOfABlockOfSeveralColoursGivesItsTopLeftDevicePixel) {
  // Text at device detail leaves blocks that are part ink, part brush.
  BitmapCanvas canvas(40, 30, R());
  canvas.SetFontHeight(20);
  canvas.TextOut(3, 4, "x5");
  int mixed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(canvas.Pixel(x, y), DevicePixel(canvas, DeviceOf(R(), x), DeviceOf(R(), y)))
          << x << ", " << y;
      if (BlockColours(canvas, x, y).size() > 1) ++mixed;
    }
  if (R() > 1) {
    EXPECT_GT(mixed, 0) << "no block of several colours: nothing was tested";
  }
}

TEST_P(AtRatio, PixelAccessOutsideTheBitmapHasNoEffect) {
  BitmapCanvas canvas(4, 3, R());
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {100000, 5}}) {
    EXPECT_EQ(canvas.Pixel(x, y), platform::kInvalidColor) << x << ", " << y;
    canvas.SetPixel(x, y, platform::clBlack);
  }
  for (int dy = 0; dy < D(3); ++dy)
    for (int dx = 0; dx < D(4); ++dx) ASSERT_EQ(DevicePixel(canvas, dx, dy), platform::clWhite);
}

// 7 x 5 logical pixels, black, with a border-coloured wall in column 3.
BitmapCanvas WalledCanvas(double ratio) {
  BitmapCanvas canvas(7, 5, ratio);
  Fill(canvas, platform::clBlack);
  for (int y = 0; y < 5; ++y) canvas.SetPixel(3, y, kBorder);
  return canvas;
}

TEST_P(AtRatio, BorderFillStopsAtTheBorderColourBlockByBlock) {
  BitmapCanvas canvas = WalledCanvas(R());
  canvas.FloodFillBorder(1, 1, kBorder);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const TColor expected = x < 3 ? platform::clWhite : x == 3 ? kBorder : platform::clBlack;
      EXPECT_EQ(canvas.Pixel(x, y), expected) << x << ", " << y;
      EXPECT_EQ(BlockColours(canvas, x, y), std::set<TColor>{expected}) << x << ", " << y;
    }
}

TEST_P(AtRatio, BorderFillStartingOnTheBorderOrOutsideDoesNothing) {
  for (auto [x, y] : {std::pair{3, 2}, {-1, 1}, {7, 1}, {1, 5}}) {
    BitmapCanvas canvas = WalledCanvas(R());
    const QImage before = canvas.Image().copy();
    canvas.FloodFillBorder(x, y, kBorder);
    EXPECT_TRUE(canvas.Image() == before) << x << ", " << y;
  }
}

TEST_P(AtRatio, BorderFillWithoutAnyBorderPaintsEveryDevicePixel) {
  BitmapCanvas canvas(9, 6, R());
  Fill(canvas, platform::clBlack);
  canvas.SetFontHeight(20);
  canvas.TextOut(1, 0, "W");  // black and white device detail, no border colour
  canvas.FloodFillBorder(4, 4, kBorder);
  for (int dy = 0; dy < D(6); ++dy)
    for (int dx = 0; dx < D(9); ++dx) ASSERT_EQ(DevicePixel(canvas, dx, dy), platform::clWhite);
}

TEST_P(AtRatio, BorderFillKeepsABorderPixelInTheVeryLastCorner) {
  // The one border pixel lies where the search for any border looks last.
  BitmapCanvas canvas(9, 6, R());
  Fill(canvas, platform::clBlack);
  canvas.SetPixel(8, 5, kBorder);
  canvas.FloodFillBorder(1, 1, kBorder);
  EXPECT_EQ(BlockColours(canvas, 8, 5), std::set<TColor>{kBorder});
  EXPECT_EQ(BlockColours(canvas, 7, 5), std::set<TColor>{platform::clWhite});
  EXPECT_EQ(BlockColours(canvas, 8, 4), std::set<TColor>{platform::clWhite});
}

TEST_P(AtRatio, BorderFillThroughTextGoesByWhatEachLogicalPixelReads) {
  // The cells' white is the border here, their ink black like the ground: at
  // ratio 1.5 and 2 many blocks are part border, part ink. The fill must spread
  // exactly as a plain fill over the logical reads does, and paint whole blocks.
  constexpr TColor kCellBorder = platform::clWhite;
  BitmapCanvas canvas(50, 30, R());
  Fill(canvas, platform::clBlack);
  canvas.SetFontHeight(20);
  canvas.TextOut(4, 3, "oHe");
  canvas.SetFontHeight(8);
  canvas.TextOut(30, 18, "2");

  std::vector<std::vector<TColor>> read(30, std::vector<TColor>(50));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) read[y][x] = canvas.Pixel(x, y);
  // The oracle: breadth-first over the logical reads.
  std::vector<std::vector<bool>> reached(30, std::vector<bool>(50, false));
  std::deque<std::pair<int, int>> queue{{0, 0}};
  reached[0][0] = true;
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop_front();
    for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (nx < 0 || ny < 0 || nx >= 50 || ny >= 30 || reached[ny][nx]) continue;
      if (read[ny][nx] == kCellBorder) continue;
      reached[ny][nx] = true;
      queue.emplace_back(nx, ny);
    }
  }
  std::vector<std::vector<std::set<TColor>>> blocks(30, std::vector<std::set<TColor>>(50));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) blocks[y][x] = BlockColours(canvas, x, y);

  canvas.FloodFillBorder(0, 0, kCellBorder);
  int enclosed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) {
      if (reached[y][x]) {
        ASSERT_EQ(BlockColours(canvas, x, y), std::set<TColor>{platform::clWhite}) << x << ", " << y;
      } else {
        ASSERT_EQ(BlockColours(canvas, x, y), blocks[y][x]) << x << ", " << y;
        if (read[y][x] != kCellBorder) ++enclosed;
      }
    }
  EXPECT_GT(enclosed, 0) << "no ink enclosed by the cells: the border was not in the way";
}

TEST_P(AtRatio, ACellIsTheLogicalCellHeightTimesTheRatioAtItsCornersDevicePoint) {
  for (int height : {8, 20, 40}) {
    const Changed c = DrawOnRed(R(), height, "x", 7, 9);
    EXPECT_EQ(c.left, D(7)) << height;
    EXPECT_EQ(c.top, D(9)) << height;
    EXPECT_EQ(c.bottom - c.top + 1, int(std::lround(height * R()))) << height;
    const std::set<TColor> opaqueAndUnsmoothed{platform::clWhite, platform::clBlack};
    EXPECT_EQ(c.colours, opaqueAndUnsmoothed) << height;
  }
}

// The device pixels of one cell-sized window, as rows of 0 (brush) and 1 (ink).
std::vector<std::string> Glyph(const BitmapCanvas& canvas, int dx, int dy, int w, int h) {
  std::vector<std::string> rows;
  for (int y = dy; y < dy + h; ++y) {
    std::string row;
    for (int x = dx; x < dx + w; ++x) row += DevicePixel(canvas, x, y) == platform::clBlack ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

TEST_P(AtRatio, AGlyphIsTheSameDevicePixelsWhereverItStands) {
  // Logical x from 10 to 13 meets every phase of the rounding at 1.5; a 1x
  // glyph enlarged would come out with strokes of different widths.
  const int cellW = int(std::lround(15 * R()));
  const int cellH = int(std::lround(20 * R()));
  for (const char* text : {"x", "n", "1", "t"}) {
    std::vector<std::string> first;
    for (int x = 10; x <= 13; ++x) {
      BitmapCanvas canvas(40, 30, R());
      canvas.SetFontHeight(20);
      canvas.TextOut(x, 3, text);
      const auto glyph = Glyph(canvas, D(x), D(3), cellW, cellH);
      if (first.empty()) first = glyph;
      EXPECT_EQ(glyph, first) << text << " at x = " << x;
    }
  }
}

// The bounding box of the ink (black) in device pixels.
QRect InkBox(const BitmapCanvas& canvas) {
  QRect box;
  for (int dy = 0; dy < canvas.Image().height(); ++dy)
    for (int dx = 0; dx < canvas.Image().width(); ++dx)
      if (DevicePixel(canvas, dx, dy) == platform::clBlack) box |= QRect(dx, dy, 1, 1);
  return box;
}

TEST_P(AtRatio, AGlyphsInkIsAsLargeAsTheRatioMakesIt) {
  // The face is chosen at the device size, so the ink fills the cell as it
  // does at 1x: its edges lie where the 1x edges do, scaled, give or take the
  // face's own rounding. Glyphs at the heights the formulas use them in.
  const std::pair<const char*, int> glyphs[] = {
      {"5", 20}, {"x", 20}, {"t", 20}, {"2", 8}, {".", 40}};
  for (auto [text, height] : glyphs) {
    BitmapCanvas once(40, 45, 1.0);
    BitmapCanvas scaled(40, 45, R());
    for (BitmapCanvas* canvas : {&once, &scaled}) {
      canvas->SetFontHeight(height);
      canvas->TextOut(2, 2, text);
    }
    const QRect small = InkBox(once);
    const QRect large = InkBox(scaled);
    ASSERT_FALSE(small.isEmpty()) << text << " at " << height;
    const double slack = 1.5 * R();
    EXPECT_NEAR(large.left(), small.left() * R(), slack) << text << " at " << height;
    EXPECT_NEAR(large.top(), small.top() * R(), slack) << text << " at " << height;
    EXPECT_NEAR(large.right() + 1, (small.right() + 1) * R(), slack) << text << " at " << height;
    EXPECT_NEAR(large.bottom() + 1, (small.bottom() + 1) * R(), slack) << text << " at " << height;
  }
}

TEST(CanvasAtRatio2, TextHasDetailThatThe1xDrawingEnlargedLacks) {
  for (int height : {8, 20, 40}) {
    BitmapCanvas once(40, 45, 1.0);
    BitmapCanvas twice(40, 45, 2.0);
    for (BitmapCanvas* canvas : {&once, &twice}) {
      canvas->SetFontHeight(height);
      canvas->TextOut(2, 2, "5");
    }
    int differing = 0;
    for (int dy = 0; dy < 90; ++dy)
      for (int dx = 0; dx < 80; ++dx)
        if (DevicePixel(twice, dx, dy) != once.Pixel(dx / 2, dy / 2)) ++differing;
    EXPECT_GT(differing, 0) << "height " << height << " is the 1x glyph enlarged";
  }
}

TEST_P(AtRatio, ACanvasRescaledKeepsEveryLogicalPixelAndItsSettings) {
  BitmapCanvas canvas(30, 25, 1.0);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 30; ++x) canvas.SetPixel(x, y, platform::RGB(std::uint8_t(x * 8), std::uint8_t(y * 10), 7));
  canvas.SetFontHeight(20);
  canvas.TextOut(2, 2, "s");
  canvas.SetFontHeight(8);

  const BitmapCanvas rescaled = canvas.Rescaled(R());
  EXPECT_EQ(rescaled.Ratio(), R());
  EXPECT_EQ(rescaled.Width(), 30);
  EXPECT_EQ(rescaled.Height(), 25);
  EXPECT_EQ(rescaled.FontHeight(), 8);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(BlockColours(rescaled, x, y), std::set<TColor>{canvas.Pixel(x, y)}) << x << ", " << y;
  // And back again: blocks of one colour each give the 1x bitmap exactly.
  EXPECT_TRUE(rescaled.Rescaled(1.0).Image() == canvas.Image());
}

TEST_P(AtRatio, ACopyKeepsTheRatioAndHasPixelsOfItsOwn) {
  BitmapCanvas original(5, 4, R());
  BitmapCanvas copy(original);
  copy.SetPixel(1, 1, platform::clBlack);
  BitmapCanvas assigned(1, 1);
  assigned = original;
  assigned.SetPixel(2, 2, platform::clBlack);
  EXPECT_EQ(copy.Ratio(), R());
  EXPECT_EQ(assigned.Ratio(), R());
  EXPECT_EQ(assigned.Image().size(), QSize(D(5), D(4)));
  EXPECT_EQ(assigned.Image().devicePixelRatio(), R());
  EXPECT_EQ(BlockColours(original, 1, 1), std::set<TColor>{platform::clWhite});
  EXPECT_EQ(BlockColours(original, 2, 2), std::set<TColor>{platform::clWhite});
  EXPECT_EQ(BlockColours(copy, 1, 1), std::set<TColor>{platform::clBlack});
  EXPECT_EQ(BlockColours(assigned, 2, 2), std::set<TColor>{platform::clBlack});
}

INSTANTIATE_TEST_SUITE_P(Ratios, AtRatio, ::testing::ValuesIn(kRatios),
                         [](const testing::TestParamInfo<Ratio>& info) {
                           return std::string(info.param.name);
                         });

TEST(CanvasRatio, ARatioBelowOneOrNotANumberCountsAsOne) {
  for (double ratio : {0.5, 0.0, -2.0, std::nan("")}) {
    const BitmapCanvas canvas(5, 4, ratio);
    EXPECT_EQ(canvas.Ratio(), 1.0) << ratio;
    EXPECT_EQ(canvas.Image().size(), QSize(5, 4)) << ratio;
  }
}

}  // namespace
