#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace platform {

QString FaceFamily() {
  static const QString family = [] {
    // In order of preference. FreeSans has MS Sans Serif's narrow advances; DejaVu
    // Sans is much wider (the title would need 477 of its label's 422 pixels).
    const QStringList candidates{"MS Sans Serif", "FreeSans", "Liberation Sans",
                                 "Arimo", "DejaVu Sans"};
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : candidates) {
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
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
