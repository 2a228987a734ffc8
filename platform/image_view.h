// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The image control: shows a BitmapCanvas, created at the control's own size and
// the screen's device pixel ratio the first time the canvas is asked for (until
// then the control shows nothing).
//
// When the window reaches a screen of another ratio (moved to another monitor,
// or the screen's scale changed), the canvas is remade at the new ratio keeping
// its logical pixels, and RatioChanged asks the owner to draw it again in full
// detail. Qt 6.4 has no widget event for a change of ratio (DevicePixelRatioChange
// came in 6.6): a move to another screen sends ScreenChangeInternal, and any
// change of ratio repaints the window, so both are where the ratio is checked.

#include <optional>

#include <QWidget>

#include "platform/bitmap_canvas.h"

namespace platform {

class ImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ImageView(QWidget* parent = nullptr);

  // The surface, for drawing on it now; the control repaints after the handler.
  BitmapCanvas& Canvas();

 signals:
  // The canvas was remade at a new ratio; what it showed is there, enlarged or
  // reduced block by block, until the owner draws it again.
  void RatioChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Remakes the canvas if the control's ratio is no longer the canvas's.
  void FollowRatio();

  std::optional<BitmapCanvas> canvas_;
  bool painting_ = false;  // inside paintEvent: a redraw needs no further update()
};

}  // namespace platform
