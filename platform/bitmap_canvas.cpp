// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "platform/bitmap_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include <QFontMetrics>
#include <QPainter>
#include <QSysInfo>

#include "platform/fonts.h"
#include "platform/qt_colors.h"

namespace platform {

static_assert(QSysInfo::ByteOrder == QSysInfo::LittleEndian,
              "pixel words are read as 0xXXBBGGRR, which holds on little-endian machines");

PixelBuffer::PixelBuffer(int deviceWidth, int deviceHeight, double ratio, TColor fill)
    : image_(deviceWidth, deviceHeight, QImage::Format_RGBX8888), ratio_(ratio) {
  image_.fill(ToQColor(fill));
  Adopt();
}

void PixelBuffer::Adopt() {
  image_.setDevicePixelRatio(ratio_);
  bits_ = image_.bits();
  stride_ = image_.bytesPerLine();
}

BitmapCanvas::BitmapCanvas(int width, int height, double ratio)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      ratio_(KeptRatio(ratio)),
      unit_(ratio_ == 1.0),
      left_(Edges(width_)),
      top_(Edges(height_)),
      deviceWidth_(left_.back()),
      deviceHeight_(top_.back()),
      pixels_(std::max(deviceWidth_, 1), std::max(deviceHeight_, 1), ratio_, kBrush) {}

std::vector<int> BitmapCanvas::Edges(int count) const {
  std::vector<int> edges(std::size_t(count) + 1);
  for (int v = 0; v <= count; ++v) edges[std::size_t(v)] = Device(v);
  return edges;
}

BitmapCanvas BitmapCanvas::Rescaled(double ratio) const {
  BitmapCanvas rescaled(width_, height_, ratio);
  rescaled.fontHeight_ = fontHeight_;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) rescaled.SetPixel(x, y, Pixel(x, y));
  return rescaled;
}

int BitmapCanvas::Device(int v) const {
  if (unit_) return v;
  return int(std::floor(double(v) * ratio_ + 0.5));
}

void BitmapCanvas::FillBlocks(int left, int right, int y, std::uint32_t word) {
  const int from = left_[std::size_t(left)];
  const int count = left_[std::size_t(right) + 1] - from;
  for (int row = top_[std::size_t(y)]; row < top_[std::size_t(y) + 1]; ++row)
    std::fill_n(Row(row) + from, count, word);
}

bool BitmapCanvas::Contains(TColor color) const {
  // No early exit inside a row: without it the compiler compares several pixels
  // per instruction, which makes this scan (run before every clear) several times
  // faster than a pixel-by-pixel search. For the same reason a row is searched
  // whole rather than at its logical pixels' columns alone.
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* p = Row(top_[std::size_t(y)]);
    std::uint32_t hits = 0;
    for (int col = 0; col < deviceWidth_; ++col)
      hits |= std::uint32_t((p[col] & 0x00FFFFFFu) == color);
    if (hits != 0) return true;
  }
  return false;
}

void BitmapCanvas::FloodFillBorder(int x, int y, TColor border) {
  if (!Inside(x, y) || Pixel(x, y) == border) return;
  const std::uint32_t paint = kBrush | 0xFF000000u;

  // Most fills on this program's surfaces meet no border at all: then the region
  // is the whole bitmap, and one pass finds that out.
  if (!Contains(border)) {
    // Rows of 32-bit pixels follow one another without padding: one run, through
    // the C library's wide fill (32-bit units here), whose speed does not hang
    // on where the compiler happens to place a loop of our own (seen: 3.8 or
    // 6.8 us for the same loop, by its address alone).
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(pixels_.Bits()), static_cast<wchar_t>(paint),
                 std::size_t(pixels_.Stride() / 4) * std::size_t(deviceHeight_));
    return;
  }

  // Scanline fill over logical pixels; `seen_` marks each once, so pixels already
  // of the brush colour neither stop the fill nor make it loop.
  seen_.assign(std::size_t(width_) * height_, 0);
  auto open = [&](int cx, int cy) {
    return !seen_[std::size_t(cy) * width_ + cx] && Pixel(cx, cy) != border;
  };
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    int right = sx;
    while (right + 1 < width_ && open(right + 1, sy)) ++right;
    FillBlocks(left, right, sy, paint);
    std::fill_n(seen_.begin() + std::ptrdiff_t(std::size_t(sy) * width_ + left), right - left + 1, 1);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      bool inRun = false;
      for (int cx = left; cx <= right; ++cx) {
        const bool o = open(cx, ny);
        if (o && !inRun) stack.emplace_back(cx, ny);
        inRun = o;
      }
    }
  }
}

const BitmapCanvas::Cell& BitmapCanvas::CellFor(unsigned char c) {
  const std::uint32_t key = (std::uint32_t(fontHeight_) << 8) | c;
  auto it = cells_.find(key);
  if (it != cells_.end()) return it->second;

  // The face at the device size itself, not the 1x glyph enlarged: a cell height
  // of 20 at ratio 1.5 is the face whose cell fits 30 device pixels.
  const int deviceHeight = fontHeight_ >= 0 ? Device(fontHeight_) : -Device(-fontHeight_);
  const QFont font = MakeFont(deviceHeight, Smoothing::Aliased);
  const QFontMetrics metrics(font);
  const QChar ch = QChar::fromLatin1(char(c));
  const int cellWidth = std::max(metrics.horizontalAdvance(ch), 1);
  const int cellHeight = deviceHeight > 0 ? deviceHeight : metrics.height();

  Cell cell{QImage(cellWidth, cellHeight, QImage::Format_RGBX8888)};
  cell.pixels.fill(ToQColor(kBrush));
  {
    QPainter painter(&cell.pixels);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(ToQColor(kFontColor));
    painter.drawText(0, metrics.ascent(), QString(ch));
  }
  return cells_.emplace(key, std::move(cell)).first->second;
}

void BitmapCanvas::Blit(const QImage& cell, int x, int y) {
  const int left = std::max(x, 0);
  const int right = std::min(x + cell.width(), deviceWidth_);
  const int top = std::max(y, 0);
  const int bottom = std::min(y + cell.height(), deviceHeight_);
  if (left >= right || top >= bottom) return;
  for (int row = top; row < bottom; ++row) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(cell.constScanLine(row - y));
    std::memcpy(Row(row) + left, src + (left - x), std::size_t(right - left) * 4);
  }
}

void BitmapCanvas::TextOut(int x, int y, std::string_view text) {
  // Cells follow one another at their device widths, from the device point of
  // the logical corner.
  int deviceX = Device(x);
  const int deviceY = Device(y);
  for (unsigned char c : text) {
    const Cell& cell = CellFor(c);
    Blit(cell.pixels, deviceX, deviceY);
    deviceX += cell.pixels.width();
  }
}

}  // namespace platform
