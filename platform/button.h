// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// A push button that carries a general-purpose integer, as the classic controls
// do, and draws its caption over the whole face: the program's buttons are only
// 13 pixels high, where the style's inner label box would cut off descenders.
// Return and Enter press it as Space does. With the focus it shows the classic
// black frame of the button that Return presses, rather than the dotted focus
// rectangle, which on so low a face runs through the caption.

#include <QPushButton>

namespace platform {

class Button : public QPushButton {
 public:
  using QPushButton::QPushButton;

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int tag_ = 0;  // free for the window's own use
};

}  // namespace platform
