// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// A canvas that remembers what was drawn on it instead of drawing: every text
// output with its position and the font height in force, every pixel set, and
// every flood fill. Lets a test state exactly where each character goes.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace testing_support {

struct DrawnText {
  int x;
  int y;
  int height;  // font height when it was drawn
  std::string text;

  friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

std::ostream& operator<<(std::ostream& os, const DrawnText& t);

class RecordingCanvas final : public platform::Canvas {
 public:
  RecordingCanvas(int width = 367, int height = 117) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  platform::TColor Pixel(int x, int y) const override;
  void SetPixel(int x, int y, platform::TColor color) override;
  void FloodFillBorder(int x, int y, platform::TColor border) override;
  void TextOut(int x, int y, std::string_view text) override;
  int FontHeight() const override { return fontHeight_; }
  void SetFontHeight(int height) override { fontHeight_ = height; }

  std::vector<DrawnText> texts;
  std::map<std::pair<int, int>, platform::TColor> pixels;  // (x, y) -> colour set
  int fills = 0;

  // The x of every pixel set black on row y, in order.
  std::vector<int> BlackRun(int y) const;

 private:
  int width_;
  int height_;
  int fontHeight_ = -10;
};

}  // namespace testing_support
