#pragma once
// A horizontal scroll bar that takes the keyboard focus and answers the keys as
// the classic control does: Right, Down and Page Down raise the position, Left,
// Up and Page Up lower it, Home and End go to the ends.

#include <QScrollBar>

namespace platform {

class ScrollBar : public QScrollBar {
 public:
  explicit ScrollBar(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform
