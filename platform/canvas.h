// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// A drawing surface as the drawing code sees it: pixels addressed from the top-left
// corner, colours as 0x00BBGGRR, a border-mode flood fill with the brush, opaque
// text placed by its cell's top-left corner, and one font whose height can be set.
// BitmapCanvas is the real one; tests substitute their own to record the calls.

#include <string_view>

#include "platform/colors.h"

namespace platform {

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Outside the surface a read gives kInvalidColor and a write does nothing.
  virtual TColor Pixel(int x, int y) const = 0;
  virtual void SetPixel(int x, int y, TColor color) = 0;

  // Paints with the brush every pixel 4-connected to (x, y) through pixels that
  // are not `border`. Nothing happens when (x, y) is outside or is `border`.
  virtual void FloodFillBorder(int x, int y, TColor border) = 0;

  // Draws `text` opaque: each character's cell is first filled with the brush,
  // the first cell's top-left corner at (x, y).
  virtual void TextOut(int x, int y, std::string_view text) = 0;

  // A positive height is the whole character cell's height in pixels, a
  // negative one the character height without the internal leading.
  virtual int FontHeight() const = 0;
  virtual void SetFontHeight(int height) = 0;
};

}  // namespace platform
