// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// Choosing an entry of the formula area's copy menu as a user does: a right
// click on the area, then Down once per place and Return.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"

namespace testing_support {

// Opens the copy menu on `form`'s formula area and chooses the entry at `index`
// (from 0) with the keyboard. Returns that entry's text, or an empty text when
// no menu came up.
inline QString ChooseCopyMenuEntry(app::TForm1& form, int index) {
  QString chosen;
  bool done = false;
  QTimer::singleShot(0, &form, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    done = true;
    if (!menu) return;
    // The menu's entries are made anew at each opening, after the window's actions.
    if (QAction* entry = menu->actions().value(index)) chosen = entry->text();
    for (int i = 0; i <= index; ++i) QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, form.Image1->geometry().center());
  if (!QTest::qWaitFor([&] { return done; })) return {};
  return chosen;
}

}  // namespace testing_support
