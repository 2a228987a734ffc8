// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "platform/accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>

namespace platform {
namespace {

constexpr char kOutOfTree[] = "platform_outOfAccessibilityTree";
constexpr char kRole[] = "platform_accessibleRole";

bool IsOutOfTree(const QObject* object) { return object->property(kOutOfTree).toBool(); }

// The interface of a widget kept out of the tree. Being invalid, it is dropped
// by Qt's events and by the AT-SPI bridge, which gives it no object path.
class OutOfTreeInterface : public QAccessibleObject {
 public:
  using QAccessibleObject::QAccessibleObject;

  bool isValid() const override { return false; }
  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::NoRole; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }
};

// A plain widget: Qt's own interface for it, with the role asked for and
// without the children kept out of the tree.
class PlainWidgetInterface : public QAccessibleWidget {
 public:
  explicit PlainWidgetInterface(QWidget* widget) : QAccessibleWidget(widget) {}

  QAccessible::Role role() const override {
    const QVariant role = widget()->property(kRole);
    if (role.isValid()) return static_cast<QAccessible::Role>(role.toInt());
    return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
  }

  int childCount() const override { return int(Children().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || !child->object()) return -1;
    return int(Children().indexOf(child->object()));
  }

 private:
  // The child widgets Qt lists (its own windows, menus and focus frames are
  // not children in the tree), less those kept out.
  QList<QWidget*> Children() const {
    QList<QWidget*> children;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (!child || child->isWindow() || qobject_cast<QFocusFrame*>(child) ||
          qobject_cast<QMenu*>(child) || IsOutOfTree(child))
        continue;
      children.append(child);
    }
    return children;
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (IsOutOfTree(object)) return new OutOfTreeInterface(object);
  // Reached only for widgets of no more specific Qt class: each class name of an
  // object is offered to every factory before its base class is.
  if (className == QLatin1String("QWidget"))
    return new PlainWidgetInterface(static_cast<QWidget*>(object));
  return nullptr;
}

void InstallFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

// Drops an interface Qt may have made before the widget was marked, so that
// the next query goes through the factory.
void Forget(QObject* object) {
  if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace

void KeepOutOfAccessibilityTree(QWidget* widget) {
  InstallFactory();
  widget->setProperty(kOutOfTree, true);
  Forget(widget);
  if (QWidget* parent = widget->parentWidget()) Forget(parent);
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
  InstallFactory();
  widget->setProperty(kRole, int(role));
  Forget(widget);
}

Notification::Notification(QWidget* parent) : QWidget(parent) {
  SetAccessibleRole(this, QAccessible::Notification);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
}

void Notification::Announce(const QString& text) {
  hide();
  setAccessibleName(text);
  show();
}

}  // namespace platform
