// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// Reading a BitmapCanvas back in the tests of the canvas: its device pixels as
// colours, a canvas filled with one colour, and where drawn text landed.

#include <algorithm>
#include <set>

#include <QImage>

#include "platform/bitmap_canvas.h"
#include "platform/colors.h"

namespace testing_support {

inline constexpr platform::TColor kRed = platform::RGB(255, 0, 0);

// The colour of device pixel (dx, dy), read from the image Qt shows.
inline platform::TColor DevicePixel(const platform::BitmapCanvas& canvas, int dx, int dy) {
  const QRgb p = canvas.Image().pixel(dx, dy);
  return platform::RGB(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p)));
}

// Every logical pixel set to `color` through the canvas's own pixel writes.
inline void Fill(platform::BitmapCanvas& canvas, platform::TColor color) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) canvas.SetPixel(x, y, color);
}

// Where text lands: the bounding box, in device pixels, of the pixels that
// changed on a red canvas, and their colours.
struct Changed {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  std::set<platform::TColor> colours;
};

// `text` drawn at logical (x, y) in font height `height` on an 80 x 80 red
// canvas at `ratio`.
inline Changed DrawOnRed(double ratio, int height, const char* text, int x, int y) {
  platform::BitmapCanvas canvas(80, 80, ratio);
  Fill(canvas, kRed);
  canvas.SetFontHeight(height);
  canvas.TextOut(x, y, text);
  Changed c;
  for (int dy = 0; dy < canvas.Image().height(); ++dy)
    for (int dx = 0; dx < canvas.Image().width(); ++dx) {
      const platform::TColor p = DevicePixel(canvas, dx, dy);
      if (p == kRed) continue;
      c.left = std::min(c.left, dx);
      c.right = std::max(c.right, dx);
      c.top = std::min(c.top, dy);
      c.bottom = std::max(c.bottom, dy);
      c.colours.insert(p);
    }
  return c;
}

}  // namespace testing_support
