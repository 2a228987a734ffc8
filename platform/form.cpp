// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "platform/form.h"

#include <QResizeEvent>
#include <QShowEvent>

namespace platform {

void Form::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A window sized while hidden gets its size delivered at first show with no
  // old size: that is no change of size, and showEvent covers the first show.
  if (event->oldSize().isValid() && event->oldSize() != event->size())
    FormCanResize(event->size());
}

void Form::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) FormCanResize(size());
}

void Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Once, when the window first shows: no size change comes before the user's
  // first one, and without this the picture area would show its fresh bitmap
  // (white with the one black pixel of start-up) until then.
  if (!shown_ && !event->spontaneous()) {
    shown_ = true;
    FormCanResize(size());
  }
}

}  // namespace platform
