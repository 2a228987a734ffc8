#include "platform/bitmap_canvas.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QPainter>
#include <QSysInfo>

#include "platform/fonts.h"

namespace platform {

static_assert(QSysInfo::ByteOrder == QSysInfo::LittleEndian,
              "pixel words are read as 0xXXBBGGRR, which holds on little-endian machines");

BitmapCanvas::BitmapCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      image_(std::max(width_, 1), std::max(height_, 1), QImage::Format_RGBX8888),
      fontColor_(clWindowText) {
  image_.fill(ToQColor(brush_));
  bits_ = image_.bits();
  stride_ = image_.bytesPerLine();
}

BitmapCanvas::BitmapCanvas(const BitmapCanvas& other)
    : Canvas(other),
      width_(other.width_),
      height_(other.height_),
      image_(other.image_.copy()),
      bits_(image_.bits()),
      stride_(image_.bytesPerLine()),
      brush_(other.brush_),
      fontColor_(other.fontColor_),
      fontHeight_(other.fontHeight_),
      cells_(other.cells_) {}

BitmapCanvas& BitmapCanvas::operator=(const BitmapCanvas& other) {
  if (this != &other) {
    BitmapCanvas copy(other);
    std::swap(width_, copy.width_);
    std::swap(height_, copy.height_);
    image_.swap(copy.image_);
    std::swap(bits_, copy.bits_);
    std::swap(stride_, copy.stride_);
    std::swap(brush_, copy.brush_);
    std::swap(fontColor_, copy.fontColor_);
    std::swap(fontHeight_, copy.fontHeight_);
    cells_.swap(copy.cells_);
  }
  return *this;
}

void BitmapCanvas::SetBrushColor(TColor color) {
  if (color == brush_) return;
  brush_ = color;
  cells_.clear();
}

void BitmapCanvas::SetFontColor(TColor color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  cells_.clear();
}

void BitmapCanvas::FloodFillBorder(int x, int y, TColor border) {
  if (!Inside(x, y) || Pixel(x, y) == border) return;
  const std::uint32_t paint = brush_ | 0xFF000000u;

  // Most fills on this program's surfaces meet no border at all: then the region
  // is the whole bitmap, and one pass finds that out.
  bool anyBorder = false;
  for (int row = 0; row < height_ && !anyBorder; ++row) {
    const std::uint32_t* p = Row(row);
    for (int col = 0; col < width_; ++col) {
      if ((p[col] & 0x00FFFFFFu) == border) {
        anyBorder = true;
        break;
      }
    }
  }
  if (!anyBorder) {
    for (int row = 0; row < height_; ++row) std::fill_n(Row(row), width_, paint);
    return;
  }

  // Scanline fill; `seen_` marks each pixel once, so pixels already of the brush
  // colour neither stop the fill nor make it loop.
  seen_.assign(std::size_t(width_) * height_, 0);
  auto open = [&](int cx, int cy) {
    return !seen_[std::size_t(cy) * width_ + cx] && (Row(cy)[cx] & 0x00FFFFFFu) != border;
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
    std::uint32_t* row = Row(sy);
    for (int cx = left; cx <= right; ++cx) {
      row[cx] = paint;
      seen_[std::size_t(sy) * width_ + cx] = 1;
    }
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

  const QFont font = MakeFont(fontHeight_, Smoothing::Aliased);
  const QFontMetrics metrics(font);
  const QChar ch = QChar::fromLatin1(char(c));
  const int cellWidth = std::max(metrics.horizontalAdvance(ch), 1);
  const int cellHeight = fontHeight_ > 0 ? fontHeight_ : metrics.height();

  Cell cell{QImage(cellWidth, cellHeight, QImage::Format_RGBX8888)};
  cell.pixels.fill(ToQColor(brush_));
  {
    QPainter painter(&cell.pixels);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(ToQColor(fontColor_));
    painter.drawText(0, metrics.ascent(), QString(ch));
  }
  return cells_.emplace(key, std::move(cell)).first->second;
}

void BitmapCanvas::Blit(const QImage& cell, int x, int y) {
  const int left = std::max(x, 0);
  const int right = std::min(x + cell.width(), width_);
  const int top = std::max(y, 0);
  const int bottom = std::min(y + cell.height(), height_);
  if (left >= right || top >= bottom) return;
  for (int row = top; row < bottom; ++row) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(cell.constScanLine(row - y));
    std::memcpy(Row(row) + left, src + (left - x), std::size_t(right - left) * 4);
  }
}

void BitmapCanvas::TextOut(int x, int y, std::string_view text) {
  for (unsigned char c : text) {
    const Cell& cell = CellFor(c);
    Blit(cell.pixels, x, y);
    x += cell.pixels.width();
  }
}

}  // namespace platform
