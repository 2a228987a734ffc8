// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// What assistive technology sees beyond what Qt gives on its own: widgets kept
// out of the accessibility tree altogether, roles for plain widgets, and a
// notification that a screen reader speaks each time it is shown.
//
// Qt makes a widget's accessible interface when first asked and keeps it, so
// these are applied right after a widget is created, before it is shown.

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace platform {

// Out of the tree: the widget is no child of its parent there, has no name,
// text or editable text, and no event or call names it, so nothing outside the
// program can read it or write into it. The widget itself works as before.
void KeepOutOfAccessibilityTree(QWidget* widget);

// The role a plain QWidget (one of no Qt control class) shows as. Top-level
// plain widgets show as windows, the others as fillers, unless given one.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// An object of the notification role that draws nothing and takes no input.
// Announce() hides it and shows it anew with the text as its name: the
// appearance of a notification is what screen readers speak, wherever the
// focus is, while a changed name or description alone they do not.
class Notification : public QWidget {
 public:
  explicit Notification(QWidget* parent);

  void Announce(const QString& text);
  QString Text() const { return accessibleName(); }
};

}  // namespace platform
