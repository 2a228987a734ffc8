// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// Every command from the keyboard, and where the focus is at a glance: Return
// and Enter on the buttons, Return in the n field, the copy menu by the Menu key
// and Shift+F10 from any focus (read as assistive technology reads it, at every
// opening), Ctrl+Shift+C, Qt's own menus in Russian, and the focus frames.
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "platform/classic_look.h"
#include "platform/qt_translations.h"
#include "window_fixture.h"

namespace {

const QString kSentinel = QStringLiteral("left by someone else");
const QString kSin3Latex = QStringLiteral("\\sin 3x = 3\\cos^{2}x\\sin x-\\sin^{3}x");

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// A menu's entries as shown: the caption without its mnemonic mark, and the
// shortcut shown beside it (by the action, or after a tab in the caption).
QStringList Entries(const QMenu& menu) {
  QStringList entries;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      entries << QStringLiteral("----");
      continue;
    }
    QString text = action->text().remove(QLatin1Char('&'));
    if (!action->shortcut().isEmpty()) text += QLatin1Char('\t') + action->shortcut().toString();
    entries << text;
  }
  return entries;
}

// The same menu as an accessibility client reads it: each entry's name, its
// shortcut (AT-SPI's key binding) and whether it is enabled.
QStringList AccessibleEntries(QMenu& menu) {
  QStringList entries;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&menu);
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* item = iface->child(i);
    if (item->role() == QAccessible::Separator) {
      entries << QStringLiteral("----");
      continue;
    }
    entries << item->text(QAccessible::Name) + '|' + item->text(QAccessible::Accelerator) + '|' +
                   (item->state().disabled ? "disabled" : "enabled");
  }
  return entries;
}

// The captions alone (the shortcuts beside Qt's own entries follow the desktop).
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions())
    captions << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
  return captions;
}

const QStringList kCopyMenu = {QString::fromUtf8("Копировать формулу\tCtrl+C"),
                               QString::fromUtf8("Копировать в LaTeX\tCtrl+Shift+C"),
                               QString::fromUtf8("Копировать в MathML"),
                               QString::fromUtf8("Копировать как рисунок"),
                               QStringLiteral("----"),  // the derivation set apart
                               QString::fromUtf8("Вывод формулы…\tCtrl+D"),
                               QStringLiteral("----"),  // and the check, which needs no formula
                               QString::fromUtf8("Проверить формулу…\tF7")};

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  testing_support::Window form_;

  QWidget* Named(const QString& name) const { return form_->findChild<QWidget*>(name); }

  void Focus(QWidget* widget) {
    // The offscreen platform does not hand the activation back after a menu.
    if (!form_->isActiveWindow()) {
      QApplication::setActiveWindow(form_.get());
      QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
  }

  // As a user closes them, which also gives the window back its activation.
  void ClosePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  }

  // Menus block while open (exec): inspects the menu that `open` opens, then
  // closes whatever is still open.
  void WithMenuOpenedBy(const std::function<void()>& open,
                        const std::function<void(QMenu&)>& inspect) {
    bool inspected = false;
    QTimer::singleShot(0, this, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        inspect(*menu);
        inspected = true;
      }
      ClosePopups();
    });
    open();
    QTRY_VERIFY(inspected);
  }

  QImage Shot() { return form_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The rectangle holding every pixel that differs between two shots; empty if none.
  static QRect Differences(const QImage& a, const QImage& b) {
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    return changed;
  }

 private slots:
  void initTestCase() {
    platform::ApplyClassicLook(*qApp);
    QVERIFY(platform::InstallQtTranslations(*qApp));
  }
  void init() {
    form_.Open(testing_support::Window::Wait::kActive);
    QGuiApplication::clipboard()->setText(kSentinel);
  }
  void cleanup() {
    ClosePopups();
    form_.Close();
  }

  void returnAndEnterPressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Return on cos") << "Button1" << int(Qt::Key_Return) << 0 << "cos^2x-sin^2x";
    QTest::newRow("Enter on sin") << "Button2" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << "2*cos x*sin x";
    QTest::newRow("Return on tn") << "Button3" << int(Qt::Key_Return) << 0 << "2*tn x";
    QTest::newRow("Enter on ctg") << "Button4" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << "ctg^2x-1";
    QTest::newRow("Ctrl+Return presses nothing")
        << "Button1" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "";
    QTest::newRow("Space still presses") << "Button2" << int(Qt::Key_Space) << 0 << "2*cos x*sin x";
  }
  void returnAndEnterPressTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    form_->Edit1->setText("2");
    Focus(Named(button));
    QTest::keyClick(Named(button), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form_->Edit2->text(), shown);
    QCOMPARE(form_->Label4->isVisible(), shown.isEmpty());
  }

  void returnInTheNFieldRepeatsTheLastCommand() {
    Focus(form_->Edit1);
    form_->Edit1->setText("4");
    QTest::keyClick(form_->Edit1, Qt::Key_Return);  // before any command: nothing
    QCOMPARE(form_->DisplayModeValue(), int(app::kModeNone));
    QVERIFY(form_->Label4->isVisible());

    form_.Command("Button3", "3");
    Focus(form_->Edit1);
    form_->Edit1->setText("6");
    QTest::keyClick(form_->Edit1, Qt::Key_Return);
    QCOMPARE(form_->Edit2->text(), QStringLiteral("6*tn x-20*tn^3x+6*tn^5x"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("1-15*tn^2x+15*tn^4x-tn^6x"));
    form_->CopyFormulaAction->trigger();
    QCOMPARE(Clipboard(),
             QStringLiteral("tn(6x) = (6*tn x-20*tn^3x+6*tn^5x)/(1-15*tn^2x+15*tn^4x-tn^6x)"));

    // An empty field repeats it with n = 0: nothing to show or copy.
    form_->Edit1->clear();
    QTest::keyClick(form_->Edit1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(form_->Edit2->text(), QString());
    QVERIFY(!form_->CopyFormulaAction->isEnabled());
  }

  void menuKeysOpenTheCopyMenuFromAnyFocus_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int menu = Qt::Key_Menu;
    const int f10 = Qt::Key_F10;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("Menu in the n field") << "Edit1" << menu << 0;
    QTest::newRow("Shift+F10 in the n field") << "Edit1" << f10 << shift;
    QTest::newRow("Menu on cos") << "Button1" << menu << 0;
    QTest::newRow("Shift+F10 on ctg") << "Button4" << f10 << shift;
    QTest::newRow("Menu on the scroll bar") << "ScrollBar1" << menu << 0;
    QTest::newRow("Shift+F10 on the scroll bar") << "ScrollBar1" << f10 << shift;
  }
  void menuKeysOpenTheCopyMenuFromAnyFocus() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    form_.Command("Button2", "3");
    Focus(Named(focus));
    WithMenuOpenedBy(
        [&] { QTest::keyClick(Named(focus), Qt::Key(key), Qt::KeyboardModifiers(modifiers)); },
        [&](QMenu& menu) {
          QCOMPARE(Entries(menu), kCopyMenu);
          QCOMPARE(menu.activeAction(), menu.actions().value(0));  // Return copies at once
          // Over the formula area, where the copied identity is shown.
          QVERIFY(form_->Image1->rect().contains(form_->Image1->mapFromGlobal(menu.pos())));
          QTest::keyClick(&menu, Qt::Key_Down);
          QTest::keyClick(&menu, Qt::Key_Return);
        });
    QTRY_COMPARE(Clipboard(), kSin3Latex);
    QTRY_VERIFY(!QApplication::activePopupWidget());
  }

  // On X11 the Menu key reaches the focused control as a context-menu request
  // from the keyboard; the mouse keeps the controls' own menus.
  void aContextMenuRequestFromTheKeyboardIsTheCopyMenu_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("the n field") << "Edit1";
    QTest::newRow("the sin button") << "Button2";
    QTest::newRow("the scroll bar") << "ScrollBar1";
  }
  void aContextMenuRequestFromTheKeyboardIsTheCopyMenu() {
    QFETCH(QString, control);
    QWidget* widget = Named(control);
    Focus(widget);
    // The controls' own menus block while open, so the menu is read from a timer.
    WithMenuOpenedBy(
        [&] {
          QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                    widget->mapToGlobal(QPoint(2, 2)));
          QApplication::sendEvent(widget, &request);
        },
        [&](QMenu& menu) { QCOMPARE(Entries(menu), kCopyMenu); });
  }

  void ctrlShiftCCopiesLatexFromAnyFocus_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("the n field") << "Edit1";
    QTest::newRow("cos") << "Button1";
    QTest::newRow("ctg") << "Button4";
    QTest::newRow("the scroll bar") << "ScrollBar1";
  }
  void ctrlShiftCCopiesLatexFromAnyFocus() {
    QFETCH(QString, focus);
    Focus(Named(focus));
    QTest::keyClick(Named(focus), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Clipboard(), kSentinel);  // nothing before any command
    form_.Command("Button2", "3");
    Focus(Named(focus));
    QTest::keyClick(Named(focus), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Clipboard(), kSin3Latex);
  }

  // Qt 6.4 gives a reopened menu, or a new one reusing actions shown before, to
  // accessibility clients with its entries missing or empty.
  void theCopyMenuReadsTheSameAtEveryOpening() {
    const QStringList disabled = {
        QString::fromUtf8("Копировать формулу|Ctrl+C|disabled"),
        QString::fromUtf8("Копировать в LaTeX|Ctrl+Shift+C|disabled"),
        QString::fromUtf8("Копировать в MathML||disabled"),
        QString::fromUtf8("Копировать как рисунок||disabled"), QStringLiteral("----"),
        QString::fromUtf8("Вывод формулы…|Ctrl+D|disabled"), QStringLiteral("----"),
        QString::fromUtf8("Проверить формулу…|F7|enabled")};
    const QStringList enabled = {QString::fromUtf8("Копировать формулу|Ctrl+C|enabled"),
                                 QString::fromUtf8("Копировать в LaTeX|Ctrl+Shift+C|enabled"),
                                 QString::fromUtf8("Копировать в MathML||enabled"),
                                 QString::fromUtf8("Копировать как рисунок||enabled"), QStringLiteral("----"),
                                 QString::fromUtf8("Вывод формулы…|Ctrl+D|enabled"), QStringLiteral("----"),
                                 QString::fromUtf8("Проверить формулу…|F7|enabled")};
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* command;
    } openings[] = {{Qt::Key_Menu, Qt::NoModifier, nullptr},
                    {Qt::Key_F10, Qt::ShiftModifier, "Button1"},
                    {Qt::Key_Menu, Qt::NoModifier, nullptr},
                    {Qt::Key_F10, Qt::ShiftModifier, nullptr}};
    bool commanded = false;
    for (const auto& opening : openings) {
      if (opening.command) {
        form_.Command(opening.command, "2");
        commanded = true;
      }
      Focus(form_->Button3);
      WithMenuOpenedBy([&] { QTest::keyClick(form_->Button3, opening.key, opening.modifiers); },
                       [&](QMenu& menu) {
                         QCOMPARE(AccessibleEntries(menu), commanded ? enabled : disabled);
                       });
      QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // A right click on the formula area opens the same menu.
    WithMenuOpenedBy(
        [&] {
          QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {},
                            form_->Image1->geometry().center());
        },
        [&](QMenu& menu) { QCOMPARE(AccessibleEntries(menu), enabled); });
  }

  // Qt's own menus, from its Russian translations.
  void qtsOwnMenusAreRussian_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("the n field")
        << "Edit1"
        << QStringList{QString::fromUtf8("Отменить действие"),
                       QString::fromUtf8("Повторить действие"),
                       QString(),
                       QString::fromUtf8("Вырезать"),
                       QString::fromUtf8("Копировать"),
                       QString::fromUtf8("Вставить"),
                       QString::fromUtf8("Удалить"),
                       QString(),
                       QString::fromUtf8("Выделить всё")};
    QTest::newRow("the scroll bar")
        << "ScrollBar1"
        << QStringList{QString::fromUtf8("Прокрутить сюда"),
                       QString(),
                       QString::fromUtf8("К левой границе"),
                       QString::fromUtf8("К правой границе"),
                       QString(),
                       QString::fromUtf8("На страницу влево"),
                       QString::fromUtf8("На страницу вправо"),
                       QString(),
                       QString::fromUtf8("Прокрутить влево"),
                       QString::fromUtf8("Прокрутить вправо")};
  }
  void qtsOwnMenusAreRussian() {
    QFETCH(QString, control);
    QFETCH(QStringList, entries);
    QWidget* widget = Named(control);
    WithMenuOpenedBy(
        [&] {
          QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {},
                            widget->geometry().center());
        },
        [&](QMenu& menu) { QCOMPARE(Captions(menu), entries); });
  }

  // A focused button shows the classic dark frame of the button Return presses,
  // on its own rectangle only.
  void aFocusedButtonShowsAFrame_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("other");
    QTest::newRow("cos") << "Button1" << "Button2";
    QTest::newRow("sin") << "Button2" << "Button3";
    QTest::newRow("tn") << "Button3" << "Button4";
    QTest::newRow("ctg") << "Button4" << "Button1";
  }
  void aFocusedButtonShowsAFrame() {
    QFETCH(QString, button);
    QFETCH(QString, other);
    form_.Command("Button1", "5");
    const QRect rect = Named(button)->geometry();
    const QRect otherRect = Named(other)->geometry();
    Focus(Named(other));
    const QImage before = Shot();
    Focus(Named(button));
    const QImage after = Shot();
    QVERIFY(rect.united(otherRect).contains(Differences(before, after)));
    for (int x = rect.left(); x < rect.right(); ++x) {
      QCOMPARE(QColor(before.pixel(x, rect.top())), QColor(0xFF, 0xFF, 0xFF));  // classic highlight
      QCOMPARE(QColor(after.pixel(x, rect.top())), QColor(0x40, 0x40, 0x40));   // the dark frame
    }
    for (int y = rect.top(); y < rect.bottom(); ++y)
      QCOMPARE(QColor(after.pixel(rect.left(), y)), QColor(0x40, 0x40, 0x40));
  }

  // A focused scroll bar shows its thumb inverted, as the classic control's
  // blinking thumb does; nothing else changes.
  void aFocusedScrollBarShowsItsThumbInverted() {
    form_.Command("Button1", "20");
    Focus(form_->Edit1);
    const QImage before = Shot();
    Focus(form_->ScrollBar1);
    const QImage after = Shot();
    QStyleOptionSlider option;
    option.initFrom(form_->ScrollBar1);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = option.sliderValue = 0;
    option.singleStep = option.pageStep = 1;
    const QRect thumb = form_->ScrollBar1->style()
                            ->subControlRect(QStyle::CC_ScrollBar, &option,
                                             QStyle::SC_ScrollBarSlider, form_->ScrollBar1)
                            .translated(form_->ScrollBar1->pos());
    QVERIFY(thumb.width() >= 8);
    const QRect changed = Differences(before, after);
    const QRect field = form_->Edit1->geometry();
    QVERIFY2(thumb.united(field).contains(changed), "pixels changed outside the thumb");
    QVERIFY(thumb.intersects(changed));
    const QPoint middle = thumb.center();
    QCOMPARE(QColor(before.pixel(middle)), QColor(0xD4, 0xD0, 0xC8));  // button face
    QCOMPARE(QColor(after.pixel(middle)), QColor(0x2B, 0x2F, 0x37));   // inverted
  }

  // Wherever the focus goes, the formula area and the picture keep every pixel.
  void focusChangesNoPixelOfTheFormulaOrThePicture() {
    form_.Command("Button3", "5");
    Focus(form_->Button4);
    const QImage reference = Shot();
    for (const char* name : {"Edit1", "Button1", "Button2", "Button3", "ScrollBar1"}) {
      Focus(Named(name));
      const QImage shot = Shot();
      for (const QRect& area : {form_->Image1->geometry(), form_->Image2->geometry()})
        QCOMPARE(shot.copy(area), reference.copy(area));
    }
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
