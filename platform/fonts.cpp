// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace platform {

QString FaceFamily() {
  static const QString family = [] {
    // In order of preference. FreeSans has MS Sans Serif's narrow advances; DejaVu
    // Sans is much wider (the title would need 477 of its label's 422 pixels).
    const QStringList candidates{"MS Sans Serif", "FreeSans", "Liberation Sans",
                                 "Arimo", "DejaVu Sans"};
    const QStringList installed = QFontDatabase::families();
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const QString& name) {
      return installed.contains(name, Qt::CaseInsensitive);
    });
    // Only the first two fit every caption; any other face cuts the title, the
    // n label and the subtitle off. Say so, once, where whoever can install
    // the face will see it.
    constexpr int kFacesThatFit = 2;
    if (found - candidates.begin() >= kFacesThatFit) {
      std::fputs("kelvado: neither \"MS Sans Serif\" nor FreeSans is installed, so captions "
                 "may be cut off; FreeSans comes with the package fonts-freefont-ttf\n",
                 stderr);
    }
    if (found != candidates.end()) return *found;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

QFont MakeFont(int height, Smoothing smoothing) { return MakeFont(FaceFamily(), height, smoothing); }

QFont MakeFont(const QString& family, int height, Smoothing smoothing) {
  QFont font(family);
  font.setStyleStrategy(smoothing == Smoothing::Aliased ? QFont::NoAntialias
                                                        : QFont::PreferDefault);
  if (height < 0) {
    font.setPixelSize(-height);
    return font;
  }
  // A cell height: the largest pixel size whose ascent + descent still fits.
  const int cell = height > 0 ? height : 1;
  for (int pixels = cell; pixels > 1; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).height() <= cell) return font;
  }
  font.setPixelSize(1);
  return font;
}

}  // namespace platform
