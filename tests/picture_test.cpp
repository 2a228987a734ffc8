// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// The picture painter: decoding of the tables by row parity, the three passes
// through the canvas, and what lands where on bitmaps of several sizes.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "canvas_probe.h"
#include "picture/picture.h"
#include "platform/bitmap_canvas.h"
#include "platform/colors.h"

namespace {

using platform::BitmapCanvas;
using platform::TColor;

// Reads the tables on its own, from the layout rather than from the painter:
// blue from A; red from B and green from C on odd rows, the other way on even.
TColor Decoded(const picture::Tables& tables, int j, int r) {
  auto value = [&](picture::Table table) {
    const std::string digits(table[std::size_t(r - 1)].substr(std::size_t(2 * j - 2), 2));
    return TColor(std::stoul(digits, nullptr, 16));
  };
  const TColor red = r % 2 == 1 ? value(tables.b) : value(tables.c);
  const TColor green = r % 2 == 1 ? value(tables.c) : value(tables.b);
  return platform::RGB(std::uint8_t(red), std::uint8_t(green), std::uint8_t(value(tables.a)));
}

// Two rows of three columns, with digits and letters in both places of a value.
constexpr std::array<std::string_view, 2> kFixtureA{"10A0FF", "0C0D0E"};
constexpr std::array<std::string_view, 2> kFixtureB{"01FE7F", "112233"};
constexpr std::array<std::string_view, 2> kFixtureC{"20C080", "4455B6"};
const picture::Tables kFixture{kFixtureA, kFixtureB, kFixtureC};

struct FixtureCase {
  const char* name;
  int j, r;
  TColor expected;  // 0x00BBGGRR
  friend void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.name; }
};

class FixtureDecoding : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureDecoding, PaintsTheColourTheRowParityGives) {
  BitmapCanvas canvas(5, 4);
  picture::PaintPicture(canvas, kFixture);
  EXPECT_EQ(canvas.Pixel(GetParam().j, GetParam().r), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, FixtureDecoding,
    testing::Values(
        // Odd row: blue A, green C, red B.
        FixtureCase{"OddRowColumn1_A10_B01_C20", 1, 1, 0x00102001},
        FixtureCase{"OddRowColumn2_AA0_BFE_CC0", 2, 1, 0x00A0C0FE},
        FixtureCase{"OddRowColumn3_AFF_B7F_C80", 3, 1, 0x00FF807F},
        // Even row: blue A, green B, red C.
        FixtureCase{"EvenRowColumn1_A0C_B11_C44", 1, 2, 0x000C1144},
        FixtureCase{"EvenRowColumn2_A0D_B22_C55", 2, 2, 0x000D2255},
        FixtureCase{"EvenRowColumn3_A0E_B33_CB6", 3, 2, 0x000E33B6},
        // Outside the grid the fresh bitmap's white stays.
        FixtureCase{"Column0Unpainted", 0, 1, platform::clWhite},
        FixtureCase{"Row0Unpainted", 1, 0, platform::clWhite},
        FixtureCase{"ColumnAfterGridUnpainted", 4, 1, platform::clWhite},
        FixtureCase{"RowAfterGridUnpainted", 1, 3, platform::clWhite}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

// A canvas that keeps its pixels and logs every read and write.
class PixelLogCanvas final : public platform::Canvas {
 public:
  struct Access {
    bool write;
    int x, y;
    bool operator==(const Access&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Access& a) {
      return out << (a.write ? "write (" : "read (") << a.x << ", " << a.y << ")";
    }
  };

  PixelLogCanvas(int width, int height) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TColor Pixel(int x, int y) const override {
    log.push_back({false, x, y});
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return platform::kInvalidColor;
    const auto it = pixels_.find({x, y});
    return it == pixels_.end() ? platform::clWhite : it->second;
  }
  void SetPixel(int x, int y, TColor color) override {
    log.push_back({true, x, y});
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[{x, y}] = color;
  }
  void FloodFillBorder(int, int, TColor) override { ADD_FAILURE() << "the painter never fills"; }
  void TextOut(int, int, std::string_view) override { ADD_FAILURE() << "the painter never writes text"; }
  int FontHeight() const override { return -10; }
  void SetFontHeight(int) override {}

  mutable std::vector<Access> log;

 private:
  int width_, height_;
  std::map<std::pair<int, int>, TColor> pixels_;
};

TEST(PaintPicture, WritesPassAThenReadsBackAndWritesInPassesBAndC) {
  PixelLogCanvas canvas(85, 72);
  picture::PaintPicture(canvas);

  constexpr int kPositions = picture::kGridColumns * picture::kGridRows;
  ASSERT_EQ(canvas.log.size(), std::size_t(5 * kPositions));  // 3 writes and 2 reads each
  std::size_t at = 0;
  // Pass A: writes only, row by row from (1, 1).
  for (int r = 1; r <= picture::kGridRows; ++r)
    for (int j = 1; j <= picture::kGridColumns; ++j, ++at)
      ASSERT_EQ(canvas.log[at], (PixelLogCanvas::Access{true, j, r})) << "at " << at;
  // Passes B and C: each position is read back, then written.
  for (int pass = 0; pass < 2; ++pass)
    for (int r = 1; r <= picture::kGridRows; ++r)
      for (int j = 1; j <= picture::kGridColumns; ++j, at += 2) {
        ASSERT_EQ(canvas.log[at], (PixelLogCanvas::Access{false, j, r})) << "at " << at;
        ASSERT_EQ(canvas.log[at + 1], (PixelLogCanvas::Access{true, j, r})) << "at " << at;
      }
}

struct CanvasSize {
  const char* name;
  int width, height;
  friend void PrintTo(const CanvasSize& c, std::ostream* out) { *out << c.name; }
};

class StoredPictureOnCanvas : public testing::TestWithParam<CanvasSize> {};

// Each pixel (x, y) shows grid position (x, y) where the grid has one, and
// otherwise keeps the fresh bitmap's white; on the 85 x 72 picture area that
// leaves exactly grid columns 1..84 and rows 1..71 visible.
TEST_P(StoredPictureOnCanvas, ShowsTheGridAtItsOwnCoordinatesOnly) {
  BitmapCanvas canvas(GetParam().width, GetParam().height);
  picture::PaintPicture(canvas);
  const picture::Tables tables = picture::StoredTables();
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const bool onGrid = x >= 1 && x <= picture::kGridColumns && y >= 1 && y <= picture::kGridRows;
      ASSERT_EQ(canvas.Pixel(x, y), onGrid ? Decoded(tables, x, y) : platform::clWhite)
          << "pixel (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StoredPictureOnCanvas,
    testing::Values(CanvasSize{"PictureArea85x72", 85, 72},
                    CanvasSize{"LargerThanTheGrid120x100", 120, 100},
                    CanvasSize{"ExactlyTheGridAndItsMargin106x90", 106, 90},
                    CanvasSize{"Tiny3x2", 3, 2}, CanvasSize{"Empty0x0", 0, 0}),
    [](const testing::TestParamInfo<CanvasSize>& info) { return std::string(info.param.name); });

// On a screen at a ratio above 1 each logical pixel is a block of device pixels,
// from floor(v * ratio + 0.5) on: the painting fills every device pixel of a
// block with that grid position's colour.
class StoredPictureAtRatio : public testing::TestWithParam<double> {};

TEST_P(StoredPictureAtRatio, FillsEveryDevicePixelOfEachBlock) {
  const double ratio = GetParam();
  BitmapCanvas canvas(85, 72, ratio);
  picture::PaintPicture(canvas);
  const picture::Tables tables = picture::StoredTables();
  auto edge = [ratio](int v) { return int(std::floor(v * ratio + 0.5)); };
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 85; ++x) {
      const bool onGrid = x >= 1 && x <= picture::kGridColumns && y >= 1 && y <= picture::kGridRows;
      const TColor expected = onGrid ? Decoded(tables, x, y) : platform::clWhite;
      for (int dy = edge(y); dy < edge(y + 1); ++dy)
        for (int dx = edge(x); dx < edge(x + 1); ++dx)
          ASSERT_EQ(testing_support::DevicePixel(canvas, dx, dy), expected)
              << "device pixel (" << dx << ", " << dy << ") of pixel (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, StoredPictureAtRatio, testing::Values(1.0, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                           return "Ratio" + std::to_string(int(info.param * 10));
                         });

QImage Painted(BitmapCanvas& canvas) {
  picture::PaintPicture(canvas);
  return canvas.Image().copy();
}

TEST(PaintPicture, RepaintingGivesTheIdenticalPicture) {
  BitmapCanvas canvas(85, 72);
  const QImage first = Painted(canvas);
  EXPECT_TRUE(Painted(canvas) == first);
}

TEST(PaintPicture, PaintingOverNoiseGivesThePictureAndLeavesColumn0AndRow0Alone) {
  BitmapCanvas fresh(85, 72);
  picture::PaintPicture(fresh);

  BitmapCanvas noisy(85, 72);
  std::mt19937 random(5);
  std::vector<TColor> noise(85 * 72);
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 85; ++x) {
      noise[std::size_t(y * 85 + x)] = TColor(random() & 0x00FFFFFFu);
      noisy.SetPixel(x, y, noise[std::size_t(y * 85 + x)]);
    }
  picture::PaintPicture(noisy);

  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 85; ++x)
      ASSERT_EQ(noisy.Pixel(x, y), x == 0 || y == 0 ? noise[std::size_t(y * 85 + x)] : fresh.Pixel(x, y))
          << "pixel (" << x << ", " << y << ")";
}

TEST(PaintPicture, PaintsOverTheStartUpBlackPixel) {
  const TColor expected = Decoded(picture::StoredTables(), 10, 10);
  ASSERT_NE(expected, platform::clBlack) << "the picture itself is black there";
  BitmapCanvas canvas(85, 72);
  canvas.SetPixel(10, 10, platform::clBlack);
  picture::PaintPicture(canvas);
  EXPECT_EQ(canvas.Pixel(10, 10), expected);
}

// The stored picture is a real one: many colours on a light background, not a
// blank or a single colour that a broken generator might write.
TEST(StoredTables, HoldAPictureOfManyColoursOnALightBackground) {
  const picture::Tables tables = picture::StoredTables();
  ASSERT_EQ(tables.a.size(), std::size_t(picture::kGridRows));
  std::map<TColor, int> counts;
  for (int r = 1; r <= 71; ++r)
    for (int j = 1; j <= 84; ++j) ++counts[Decoded(tables, j, r)];
  EXPECT_GE(counts.size(), 50u);

  auto commonest = counts.begin();
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it->second > commonest->second) commonest = it;
  const TColor background = commonest->first;
  for (int shift : {0, 8, 16})
    EXPECT_GE((background >> shift) & 0xFF, 200u) << std::hex << "background " << background;
}

}  // namespace
