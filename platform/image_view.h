#pragma once
// The image control: shows a BitmapCanvas, created at the control's own size the
// first time the canvas is asked for (until then the control shows nothing).

#include <optional>

#include <QWidget>

#include "platform/bitmap_canvas.h"

namespace platform {

class ImageView : public QWidget {
 public:
  explicit ImageView(QWidget* parent = nullptr);

  // The surface, for drawing on it now; the control repaints after the handler.
  BitmapCanvas& Canvas();
  bool HasBitmap() const { return canvas_.has_value(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<BitmapCanvas> canvas_;
};

}  // namespace platform
