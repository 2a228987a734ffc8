// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "platform/image_view.h"

#include <QEvent>
#include <QPainter>

namespace platform {

// Keeps a canvas at the screen's ratio and paints it. Screen changes and paints both go through
// FollowRatio, so the ratio is settled before the image is drawn.
ImageView::ImageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

BitmapCanvas& ImageView::Canvas() {
  if (!canvas_) canvas_.emplace(width(), height(), devicePixelRatioF());
  if (!painting_) update();
  return *canvas_;
}

void ImageView::FollowRatio() {
  if (!canvas_) return;
  // Clamped as the canvas clamps it: a raw 0.8 would never equal the kept 1.0, and each check
  // would rescale again.
  const double ratio = BitmapCanvas::KeptRatio(devicePixelRatioF());
  if (ratio == canvas_->Ratio()) return;
  canvas_ = canvas_->Rescaled(ratio);
  emit RatioChanged();
  if (!painting_) update();
}

bool ImageView::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal) FollowRatio();
  return QWidget::event(event);
}

void ImageView::paintEvent(QPaintEvent*) {
  painting_ = true;
  FollowRatio();
  painting_ = false;
  if (!canvas_) return;
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), canvas_->Image());
}

}  // namespace platform
