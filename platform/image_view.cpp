#include "platform/image_view.h"

#include <QPainter>

namespace platform {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

BitmapCanvas& ImageView::Canvas() {
  if (!canvas_) canvas_.emplace(width(), height());
  update();
  return *canvas_;
}

void ImageView::paintEvent(QPaintEvent*) {
  if (!canvas_) return;
  QPainter painter(this);
  painter.drawImage(0, 0, canvas_->Image(), 0, 0, canvas_->Width(), canvas_->Height());
}

}  // namespace platform
