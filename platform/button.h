#pragma once
// A push button that carries a general-purpose integer, as the classic controls do.

#include <QPushButton>

namespace platform {

class Button : public QPushButton {
 public:
  using QPushButton::QPushButton;

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 private:
  int tag_ = 0;  // free for the window's own use
};

}  // namespace platform
