// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The main window as the Qt Test programs use it: made by the start-up steps and
// shown in each test function's init(), destroyed in its cleanup(), so that
// nothing carries over from one function to the next; and a command given as a
// user gives it. A test class holds one as `form_` and reaches the window
// through it as through a pointer (form_->Edit1).

#include <memory>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include "app/main_window.h"

namespace testing_support {

class Window {
 public:
  enum class Wait { kExposed, kActive };

  // For init(): creates and shows the window, and waits until it is exposed, or
  // also the active window (which shortcuts and focus need).
  void Open(Wait wait = Wait::kExposed) {
    form_ = app::CreateMainWindow();
    form_->show();
    if (wait == Wait::kActive) {
      QApplication::setActiveWindow(form_.get());
      QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    } else {
      QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
  }
  // For cleanup().
  void Close() { form_.reset(); }

  app::TForm1* operator->() const { return form_.get(); }
  app::TForm1& operator*() const { return *form_; }
  app::TForm1* get() const { return form_.get(); }

  // n set in the n field, then a click on the command's button ("Button1" for
  // cos .. "Button4" for ctg).
  void Command(const QString& button, const QString& n) const {
    form_->Edit1->setText(n);
    QTest::mouseClick(form_->findChild<QPushButton*>(button), Qt::LeftButton);
  }
  void Command(const QString& button, int n) const { Command(button, QString::number(n)); }

 private:
  std::unique_ptr<app::TForm1> form_;
};

// Whether `widget`, as drawn on screen, shows nothing of its own: every pixel is
// the window's button face (212, 208, 200) behind it.
inline bool ShowsOnlyTheFace(QWidget& widget) {
  const QImage shown = widget.grab().toImage();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixelColor(x, y) != QColor(212, 208, 200)) return false;
  return !shown.isNull();
}

}  // namespace testing_support
