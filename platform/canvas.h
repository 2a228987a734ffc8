// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// A drawing surface as the drawing code sees it: pixels addressed from the top-left
// corner, colours as 0x00BBGGRR, a border-mode flood fill with the brush, opaque
// text placed by its cell's top-left corner, and one font whose height can be set.
// BitmapCanvas is the real one; tests substitute their own to record the calls.
// Plain C++: the drawing code that sees only this builds without Qt.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/colors.h"

namespace platform {

// Pixel and SetPixel of a surface whose logical pixels are its device pixels,
// with the same meaning, on a copy of its buffer's address and size, which a
// loop of thousands of them keeps in registers (the picture's painting: 46,725
// calls). Device pixels are 32-bit words 0xXXBBGGRR, `wordsPerRow` apart.
class UnitPixels {
 public:
  UnitPixels(std::uint32_t* words, std::ptrdiff_t wordsPerRow, int width, int height)
      : words_(words), wordsPerRow_(wordsPerRow), width_(width), height_(height) {}

  TColor Pixel(int x, int y) const {
    if (!Inside(x, y)) return kInvalidColor;
    return Row(y)[x] & 0x00FFFFFFu;
  }
  void SetPixel(int x, int y, TColor color) {
    if (Inside(x, y)) Row(y)[x] = color | 0xFF000000u;
  }

 private:
  bool Inside(int x, int y) const {
    return unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_);
  }
  std::uint32_t* Row(int y) const { return words_ + y * wordsPerRow_; }

  std::uint32_t* words_;
  std::ptrdiff_t wordsPerRow_;
  int width_;
  int height_;
};

// The same where a logical pixel is a block of device pixels: logical column x
// covers device columns left[x] up to left[x + 1] (not included), logical row y
// the device rows top[y] up to top[y + 1]. Pixel reads a block's top-left device
// pixel, SetPixel paints the whole block.
class BlockPixels {
 public:
  BlockPixels(std::uint32_t* words, std::ptrdiff_t wordsPerRow, int width, int height,
              const int* left, const int* top)
      : words_(words), wordsPerRow_(wordsPerRow), width_(width), height_(height), left_(left),
        top_(top) {}

  TColor Pixel(int x, int y) const {
    if (!Inside(x, y)) return kInvalidColor;
    return Row(top_[y])[left_[x]] & 0x00FFFFFFu;
  }
  void SetPixel(int x, int y, TColor color) {
    if (!Inside(x, y)) return;
    const std::uint32_t word = color | 0xFF000000u;
    for (int row = top_[y]; row < top_[y + 1]; ++row)
      for (int column = left_[x]; column < left_[x + 1]; ++column) Row(row)[column] = word;
  }

 private:
  bool Inside(int x, int y) const {
    return unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_);
  }
  std::uint32_t* Row(int deviceRow) const { return words_ + deviceRow * wordsPerRow_; }

  std::uint32_t* words_;
  std::ptrdiff_t wordsPerRow_;
  int width_;
  int height_;
  const int* left_;  // width + 1 edges
  const int* top_;   // height + 1 edges
};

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

  // Direct access to the pixels, where a logical pixel is one device pixel
  // (AtRatio1) or a block of them (InBlocks); none by default. Valid while the
  // canvas lives and is not assigned to.
  virtual std::optional<UnitPixels> AtRatio1() { return std::nullopt; }
  virtual std::optional<BlockPixels> InBlocks() { return std::nullopt; }
};

}  // namespace platform
