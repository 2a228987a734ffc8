// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "platform/button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

// Draws a push button in two passes sharing one style option, the style's bevel first and then the
// caption, and turns Return and Enter into clicks. The caption is saved before the option's text
// is cleared, since the second pass still needs it.
void Button::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();  // the style draws the bevel and the frame only
  if (option.state & QStyle::State_HasFocus) {
    option.features |= QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton;
    option.state &= ~QStyle::State_HasFocus;
  }
  painter.drawControl(QStyle::CE_PushButton, option);

  QRect face = rect();
  // The caption is not drawn by the style, so the style's shift for a pressed button has to be
  // applied here.
  if (isDown()) {
    face.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
  painter.drawText(face, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
}

void Button::keyPressEvent(QKeyEvent* event) {
  // Enter on the keypad carries KeypadModifier, so that flag is ignored; with Ctrl, Shift or Alt
  // the key goes on to QPushButton.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace platform
