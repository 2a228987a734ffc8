// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "platform/scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace platform {

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
  // Mapped here rather than left to QScrollBar: Qt 6.4 turns Left and Right round
  // on a horizontal bar (Right lowers the value).
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      setValue(value() + singleStep());
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      setValue(value() - singleStep());
      break;
    case Qt::Key_PageDown:
      setValue(value() + pageStep());
      break;
    case Qt::Key_PageUp:
      setValue(value() - pageStep());
      break;
    case Qt::Key_Home:
      setValue(minimum());
      break;
    case Qt::Key_End:
      setValue(maximum());
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect thumb =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  QPainter painter(this);
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.fillRect(thumb, Qt::white);
}

}  // namespace platform
