// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// A top-level window with a can-resize hook. Qt reports a size change after the
// fact, so the hook observes rather than vetoes: it runs on every change of size,
// on every change of the window state (minimise, maximise, restore) and exactly
// once when the window first shows.

#include <QWidget>

namespace platform {

class Form : public QWidget {
 public:
  explicit Form(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  virtual void FormCanResize(QSize newSize) { (void)newSize; }

  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
};

}  // namespace platform
