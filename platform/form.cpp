#include "platform/form.h"

#include <QResizeEvent>
#include <QShowEvent>

namespace platform {

void Form::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (event->oldSize() != event->size()) FormCanResize(event->size());
}

void Form::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) FormCanResize(size());
}

void Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_ && !event->spontaneous()) {
    shown_ = true;
    FormCanResize(size());
  }
}

}  // namespace platform
