// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The derivation window: how function(nx)'s identity comes about, step by
// step (formulas/identities/derivation.h), each step its caption above its equations,
// typeset as the formula area typesets (display/step_drawing.h), broken to the
// window's width. It scrolls,
// resizes, follows the screen's pixel ratio, closes with Escape, and copies the
// whole derivation with Ctrl+C (the program's notation) and Ctrl+Shift+C
// (LaTeX). For a screen reader each step is one element, named by its caption
// and described by its equations in words. Under the derivation, the other
// forms of the same identity (formulas::OtherForms), each a row of the same kind
// captioned "Через cos x", or a caption that says the form does not exist; the
// copies hold them too.

#include <QWidget>

#include "formulas/identities/derivation.h"

class QScrollArea;

namespace app {

class DerivationWindow : public QWidget {
  Q_OBJECT

 public:
  DerivationWindow(formulas::Function function, int n, QWidget* parent = nullptr);

  const formulas::Derivation& Steps() const { return derivation_; }

 private:
  void Copy(formulas::Notation notation) const;
  // Breaks every row's equations to `width` logical pixels.
  void BreakTo(int width);
  bool eventFilter(QObject* watched, QEvent* event) override;

  formulas::Derivation derivation_;
  formulas::Derivation forms_;  // its other forms (formulas::OtherForms)
  QWidget* content_ = nullptr;       // the rows, inside the scroll area
  QScrollArea* scroll_ = nullptr;
};

}  // namespace app
