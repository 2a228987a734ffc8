// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// A horizontal scroll bar that takes the keyboard focus and answers the keys as
// the classic control does: Right, Down and Page Down raise the position, Left,
// Up and Page Up lower it, Home and End go to the ends. With the focus its
// thumb shows inverted, as the classic control's blinking thumb does in its
// dark phase: the style's dotted rectangle inside the narrow thumb is hard to find.

#include <QScrollBar>

namespace platform {

class ScrollBar : public QScrollBar {
 public:
  explicit ScrollBar(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
