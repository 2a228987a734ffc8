#pragma once
// A push button that carries a general-purpose integer, as the classic controls
// do, and draws its caption over the whole face: the program's buttons are only
// 13 pixels high, where the style's inner label box would cut off descenders.

#include <QPushButton>

namespace platform {

class Button : public QPushButton {
 public:
  using QPushButton::QPushButton;

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int tag_ = 0;  // free for the window's own use
};

}  // namespace platform
