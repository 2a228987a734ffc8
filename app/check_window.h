// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The check window, "Проверить формулу": a field for an identity as the user
// types it (a chain a = b = c, or a derivation one step a line), checked
// exactly by the library (formulas/decision/check.h) when Return is pressed or
// the button clicked. It shows the formula as read, typeset as the formula
// area typesets, the verdict ("верно" / "неверно") and its explanation: where
// both sides are defined, or a point where they differ and the difference.
// A screen reader reads the field by its label, the formula in words and the
// verdict with its explanation; Escape closes the window.

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace app {

class CheckWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CheckWindow(QWidget* parent = nullptr);

  // What the user typed is checked; the verdict and explanation are shown.
  void CheckClick();
  // What the user typed (one expression) is rewritten into the chosen form.
  void RewriteClick();

  QPlainTextEdit* Field() const { return field_; }
  QLabel* Verdict() const { return verdict_; }
  QLabel* Explanation() const { return explanation_; }
  QComboBox* Targets() const { return targets_; }
  // The formula as read, typeset; nullptr until a formula has been read.
  QWidget* Formula() const { return formula_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFormula(const std::string& markup, const std::string& spoken);

  QPlainTextEdit* field_;
  QPushButton* button_;
  QComboBox* targets_;
  QPushButton* rewriteButton_;
  QVBoxLayout* formulaPlace_;
  QWidget* formula_ = nullptr;
  QLabel* verdict_;
  QLabel* explanation_;
};

}  // namespace app
