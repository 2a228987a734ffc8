// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "app/identity_picture.h"

#include <cmath>
#include <string>

#include <QBuffer>

#include "display/formula_drawing.h"
#include "platform/bitmap_canvas.h"

namespace app {

QImage IdentityPicture(formulas::Function function, int n, std::string_view formula,
                       std::string_view denominator, qreal devicePixelRatio) {
  if (formulas::PlainIdentity(function, n, formula, denominator).empty()) return {};
  const std::string leftSide = formulas::NotationLeftSide(function, n);
  const display::IdentityTexts identity{leftSide, formula, denominator,
                                        formulas::IsFraction(function)};
  const display::IdentityLayout layout = display::LayoutIdentity(identity);
  platform::BitmapCanvas canvas(layout.width, layout.height);
  display::DrawIdentity(canvas, identity);
  QImage image = canvas.Image().convertToFormat(QImage::Format_RGB32);
  if (devicePixelRatio > 1) {
    image = image.scaled(int(std::lround(layout.width * devicePixelRatio)),
                         int(std::lround(layout.height * devicePixelRatio)),
                         Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  image.setDevicePixelRatio(std::max<qreal>(devicePixelRatio, 1));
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
