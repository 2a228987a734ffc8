// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "platform/classic_look.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/qt_colors.h"

namespace platform {

// Sets the application's style, palette and font, which widgets take up by default. The colours
// come from the fixed table in colors.h, not from the desktop's settings.
void ApplyClassicLook(QApplication& app) {
  // create gives null for a style it cannot make; the current style then stays, and palette and
  // font are still set.
  if (QStyle* style = QStyleFactory::create("Windows")) app.setStyle(style);

  // BtnFace, for example, is RGB(212, 208, 200), the word 0x00C8D0D4, before it becomes a QColor.
  auto c = [](SystemColor which) { return ToQColor(SystemColorValue(which)); };
  QPalette palette;
  palette.setColor(QPalette::Window, c(SystemColor::BtnFace));
  palette.setColor(QPalette::WindowText, c(SystemColor::WindowText));
  palette.setColor(QPalette::Base, c(SystemColor::Window));
  palette.setColor(QPalette::AlternateBase, c(SystemColor::BtnFace));
  palette.setColor(QPalette::Text, c(SystemColor::WindowText));
  palette.setColor(QPalette::Button, c(SystemColor::BtnFace));
  palette.setColor(QPalette::ButtonText, c(SystemColor::BtnText));
  palette.setColor(QPalette::Light, c(SystemColor::BtnHighlight));
  palette.setColor(QPalette::Midlight, c(SystemColor::BtnFace));
  palette.setColor(QPalette::Mid, c(SystemColor::BtnShadow));
  palette.setColor(QPalette::Dark, c(SystemColor::BtnShadow));
  palette.setColor(QPalette::Shadow, c(SystemColor::BtnDarkShadow));
  palette.setColor(QPalette::Highlight, c(SystemColor::Highlight));
  palette.setColor(QPalette::HighlightedText, c(SystemColor::HighlightText));
  // The calls above write all colour groups, so the Disabled greys must come after them.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, c(SystemColor::GrayText));
  palette.setColor(QPalette::Disabled, QPalette::Text, c(SystemColor::GrayText));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, c(SystemColor::GrayText));
  app.setPalette(palette);

  // The height is -10, which MakeFont takes directly as a 10 pixel size.
  app.setFont(MakeFont(kDefaultFontHeight));
}

}  // namespace platform
