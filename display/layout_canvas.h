// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Inside display/: a canvas that keeps only the font height, so that running
// a drawing routine on it gives the layout (the advances) from the very steps
// that draw, without drawing.

#include <string_view>

#include "platform/canvas.h"

namespace display {

class LayoutCanvas final : public platform::Canvas {
 public:
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  platform::TColor Pixel(int, int) const override { return platform::kInvalidColor; }
  void SetPixel(int, int, platform::TColor) override {}
  void FloodFillBorder(int, int, platform::TColor) override {}
  void TextOut(int, int, std::string_view) override {}
  int FontHeight() const override { return fontHeight_; }
  void SetFontHeight(int height) override { fontHeight_ = height; }

 private:
  int fontHeight_ = 0;
};

}  // namespace display
