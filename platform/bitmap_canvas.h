// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The real drawing surface: a pixel buffer the size of its control, kept at the
// screen's device pixel ratio.
//
// Everything the drawing code asks for is in logical pixels (the control's own
// coordinates); the buffer holds device pixels. Logical coordinate v lies at
// device coordinate floor(v * ratio + 0.5), the same rounding for every use, so
// logical pixel (x, y) is the block of device pixels from D(x), D(y) up to but
// not including D(x + 1), D(y + 1): 1 x 1 at ratio 1, 2 x 2 at ratio 2, 1 or 2
// wide and high at ratio 1.5. Then:
// - SetPixel paints the whole block, so a picture made of pixel writes is its
//   1x self enlarged, and a one-pixel line is one logical pixel thick.
// - Pixel reads the block's top-left device pixel. The blocks that text has
//   passed through may hold several colours; the read gives that one.
// - FloodFillBorder works on the logical grid: a logical pixel is border when
//   its top-left device pixel is, and a reached logical pixel has its whole
//   block painted.
// - Text is rendered at the device size: a cell of positive height h is
//   round(h * ratio) device pixels high, in the face whose cell fits that, and
//   is copied one to one with its top-left corner at the device point of its
//   logical corner. It is not a 1x glyph enlarged, and every copy of a glyph has
//   the same strokes wherever it stands.
// At ratio 1 all of this is the plain one-pixel-per-pixel bitmap.
//
// Pixels are kept as QImage::Format_RGBX8888, whose bytes R, G, B, X read as one
// little-endian word are 0xXXBBGGRR, so a pixel read or write is a mask away from
// the program's own colour layout. Text goes through a per-canvas cache of
// rendered cells, one per (height, character), drawn once without anti-aliasing so
// that a cell holds only the brush and the font colour.

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QImage>

#include "platform/canvas.h"
#include "platform/fonts.h"

namespace platform {

// The device pixels of a canvas, in an image of its own: a copy copies the
// pixels, where QImage's own copy would share them, and pixel access goes
// through the address kept here, which would bypass QImage's copy-on-write.
class PixelBuffer {
 public:
  PixelBuffer(int deviceWidth, int deviceHeight, double ratio, TColor fill);
  PixelBuffer(const PixelBuffer& other) : image_(other.image_.copy()), ratio_(other.ratio_) {
    Adopt();
  }
  PixelBuffer& operator=(const PixelBuffer& other) {
    if (this != &other) {
      image_ = other.image_.copy();
      ratio_ = other.ratio_;
      Adopt();
    }
    return *this;
  }
  // A move hands over the image and its pixels where they lie.
  PixelBuffer(PixelBuffer&&) noexcept = default;
  PixelBuffer& operator=(PixelBuffer&&) noexcept = default;

  // A row of device pixels.
  std::uint32_t* Row(int deviceRow) const {
    return reinterpret_cast<std::uint32_t*>(bits_ + deviceRow * stride_);
  }
  std::uint8_t* Bits() const { return bits_; }
  qsizetype Stride() const { return stride_; }
  const QImage& Image() const { return image_; }

 private:
  // Gives the image its ratio and keeps its address and row length.
  void Adopt();

  QImage image_;
  double ratio_ = 1.0;
  std::uint8_t* bits_ = nullptr;
  qsizetype stride_ = 0;
};

class BitmapCanvas final : public Canvas {
 public:
  // A fresh bitmap of width x height logical pixels at `ratio` device pixels per
  // logical one (a ratio below 1, or not a number, counts as 1), filled with the
  // brush (white); the font is window text at the default height. A copy has
  // pixels of its own.
  BitmapCanvas(int width, int height, double ratio = 1.0);

  // The brush, which fills text cells and flood fills, and the colour of text.
  static constexpr TColor kBrush = clWhite;
  static constexpr TColor kFontColor = clWindowText;

  // The same logical pixels at another ratio: each block of the new bitmap takes
  // what Pixel reads at its logical pixel here. The font height carries over;
  // text drawn here loses its device detail until drawn again.
  BitmapCanvas Rescaled(double ratio) const;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  double Ratio() const { return ratio_; }
  // The ratio a canvas asked for `ratio` has.
  static double KeptRatio(double ratio) { return ratio >= 1.0 ? ratio : 1.0; }  // NaN too

  TColor Pixel(int x, int y) const override {
    if (!Inside(x, y)) return kInvalidColor;
    if (unit_) return Row(y)[x] & 0x00FFFFFFu;
    return Row(top_[y])[left_[x]] & 0x00FFFFFFu;
  }
  void SetPixel(int x, int y, TColor color) override {
    if (!Inside(x, y)) return;
    const std::uint32_t word = color | 0xFF000000u;
    if (unit_) {
      Row(y)[x] = word;
      return;
    }
    FillBlocks(x, x, y, word);
  }

  void FloodFillBorder(int x, int y, TColor border) override;
  void TextOut(int x, int y, std::string_view text) override;

  int FontHeight() const override { return fontHeight_; }
  void SetFontHeight(int height) override { fontHeight_ = height; }

  // The one at ratio 1, the other at every other ratio.
  std::optional<UnitPixels> AtRatio1() override {
    if (!unit_) return std::nullopt;
    return UnitPixels(pixels_.Row(0), pixels_.Stride() / 4, width_, height_);
  }
  std::optional<BlockPixels> InBlocks() override {
    if (unit_) return std::nullopt;
    return BlockPixels(pixels_.Row(0), pixels_.Stride() / 4, width_, height_, left_.data(),
                       top_.data());
  }

  // The device pixels, for showing them on screen: Ratio() is the image's device
  // pixel ratio, so that a painter draws it at the canvas's logical size.
  const QImage& Image() const { return pixels_.Image(); }

 private:
  struct Cell {
    QImage pixels;  // the opaque cell, same format as the canvas's
  };

  bool Inside(int x, int y) const {
    return unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_);
  }
  // A row of device pixels.
  std::uint32_t* Row(int deviceRow) { return pixels_.Row(deviceRow); }
  const std::uint32_t* Row(int deviceRow) const { return pixels_.Row(deviceRow); }
  // The device coordinate of logical coordinate v, for any v.
  int Device(int v) const;
  // Device(0) .. Device(count): the edges of `count` blocks.
  std::vector<int> Edges(int count) const;
  // Paints the blocks of logical pixels left..right of row y.
  void FillBlocks(int left, int right, int y, std::uint32_t word);
  // Whether any device pixel of the rows that hold the logical pixels' top-left
  // corners has `color`: a superset of what the fill sees as border.
  bool Contains(TColor color) const;
  const Cell& CellFor(unsigned char c);
  // Copies `cell` with its top-left corner at device point (x, y), clipped.
  void Blit(const QImage& cell, int x, int y);

  int width_;   // logical
  int height_;  // logical
  double ratio_;  // device pixels per logical pixel, >= 1
  bool unit_;     // ratio_ == 1: a block is one device pixel
  // Device column of logical column x is left_[x], device row of logical row y
  // is top_[y]; one entry more than there are columns and rows, for the edge.
  std::vector<int> left_;
  std::vector<int> top_;
  int deviceWidth_;   // left_[width_]
  int deviceHeight_;  // top_[height_]
  PixelBuffer pixels_;  // deviceWidth_ x deviceHeight_, at least 1 x 1
  int fontHeight_ = kDefaultFontHeight;
  std::unordered_map<std::uint32_t, Cell> cells_;  // key: logical height << 8 | character
  std::vector<std::uint8_t> seen_;                 // flood fill's visited marks, reused
};

}  // namespace platform
