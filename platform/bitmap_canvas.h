#pragma once
// The real drawing surface: a pixel buffer the size of its control.
//
// Pixels are kept as QImage::Format_RGBX8888, whose bytes R, G, B, X read as one
// little-endian word are 0xXXBBGGRR, so a pixel read or write is a mask away from
// the program's own colour layout. Text goes through a per-canvas cache of
// rendered cells, one per (height, character), drawn once without anti-aliasing so
// that a cell holds only the brush and the font colour.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QImage>

#include "platform/canvas.h"

namespace platform {

class BitmapCanvas final : public Canvas {
 public:
  // A fresh bitmap is filled with the brush (white); the font is window text at
  // the surface's default height.
  BitmapCanvas(int width, int height);
  // A copy owns its own pixels: QImage would share them, and writes go through
  // a raw pointer that bypasses QImage's copy-on-write.
  BitmapCanvas(const BitmapCanvas& other);
  BitmapCanvas& operator=(const BitmapCanvas& other);

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  TColor Pixel(int x, int y) const override {
    if (!Inside(x, y)) return kInvalidColor;
    return Row(y)[x] & 0x00FFFFFFu;
  }
  void SetPixel(int x, int y, TColor color) override {
    if (!Inside(x, y)) return;
    Row(y)[x] = color | 0xFF000000u;
  }

  void FloodFillBorder(int x, int y, TColor border) override;
  void TextOut(int x, int y, std::string_view text) override;

  int FontHeight() const override { return fontHeight_; }
  void SetFontHeight(int height) override { fontHeight_ = height; }

  TColor BrushColor() const { return brush_; }
  void SetBrushColor(TColor color);
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color);

  // The pixels, for showing them on screen.
  const QImage& Image() const { return image_; }

 private:
  struct Cell {
    QImage pixels;  // the opaque cell, same format as image_
  };

  bool Inside(int x, int y) const {
    return unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_);
  }
  std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(bits_ + y * stride_); }
  const std::uint32_t* Row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(bits_ + y * stride_);
  }
  const Cell& CellFor(unsigned char c);
  void Blit(const QImage& cell, int x, int y);

  int width_;
  int height_;
  QImage image_;
  std::uint8_t* bits_;  // image_'s pixels, kept so that pixel access never detaches
  qsizetype stride_;
  TColor brush_ = clWhite;
  TColor fontColor_;
  int fontHeight_ = -10;
  std::unordered_map<std::uint32_t, Cell> cells_;  // key: height << 8 | character
  std::vector<std::uint8_t> seen_;                 // flood fill's visited marks, reused
};

}  // namespace platform
