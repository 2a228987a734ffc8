// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "app/identity_picture.h"

#include <string>

#include <QBuffer>

#include "display/formula_drawing.h"
#include "platform/bitmap_canvas.h"

namespace app {

QImage IdentityPicture(formulas::Function function, int n, qreal devicePixelRatio) {
  if (n < 1) return {};
  const std::string leftSide = formulas::NotationLeftSide(function, n);
  const formulas::ExpansionTexts texts = formulas::Expansion(function, n);
  const display::IdentityTexts identity{leftSide, texts.formula, texts.denominator,
                                        formulas::IsFraction(function)};
  const display::IdentityLayout layout = display::LayoutIdentity(identity);
  // Drawn at the screen's ratio, as the formula area is: sharp glyphs, not an
  // enlarged 1x drawing.
  platform::BitmapCanvas canvas(layout.width, layout.height, devicePixelRatio);
  display::DrawIdentity(canvas, identity);
  QImage image = canvas.Image().convertToFormat(QImage::Format_RGB32);
  image.setDevicePixelRatio(canvas.Ratio());
  return image;
}

QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace app
