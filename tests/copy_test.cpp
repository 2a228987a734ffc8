// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// Copying the shown identity: the formula area's context menu, Ctrl+C in the
// window, and what the clipboard holds after each kind of command.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "formulas/identities/expansions.h"
#include "window_fixture.h"

namespace {

const QString kSentinel = QStringLiteral("left by someone else");

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

}  // namespace

class CopyTest : public QObject {
  Q_OBJECT

 private:
  testing_support::Window form_;

  QPushButton* ButtonNamed(const QString& name) const {
    return form_->findChild<QPushButton*>(name);
  }

  void PressCtrlC(QWidget* target) {
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
  }

  // Opens the context menu by a right click at the middle of the formula area,
  // as the user does, and hands the menu to `inspect` before closing it.
  template <class Inspect>
  void WithContextMenu(Inspect inspect) {
    bool inspected = false;
    QTimer::singleShot(0, this, [&] {
      QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu) {
        inspect(*menu);
        inspected = true;
        if (menu->isVisible()) menu->close();
      }
    });
    const QPoint middle = form_->Image1->geometry().center();
    QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {}, middle);
    QTRY_VERIFY(inspected);
  }

 private slots:
  void init() {
    // Active, as shortcuts need.
    form_.Open(testing_support::Window::Wait::kActive);
    QGuiApplication::clipboard()->setText(kSentinel);
  }
  void cleanup() { form_.Close(); }

  // Everything here rests on the platform's clipboard keeping what is set.
  void clipboardKeepsText() { QCOMPARE(Clipboard(), kSentinel); }

  void beforeTheFirstCommandNothingIsCopied() {
    QVERIFY(!form_->CopyFormulaAction->isEnabled());
    QVERIFY(!form_->CopyLatexAction->isEnabled());
    form_->ScrollBar1->setValue(40);  // redraws nothing and enables nothing
    QVERIFY(!form_->CopyFormulaAction->isEnabled());

    PressCtrlC(form_->Button4);
    PressCtrlC(form_->Edit1);
    QCOMPARE(Clipboard(), kSentinel);

    // The cover lies over the formula area; its menu shows every entry that
    // needs a formula disabled, and the check, which needs none, enabled.
    QVERIFY(form_->Label4->isVisible());
    QStringList entries;
    WithContextMenu([&](QMenu& menu) {
      for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
          entries << QStringLiteral("----");
          continue;
        }
        entries << action->text();
        const bool check = action->text() == QString::fromUtf8("Проверить формулу…");
        if (!action->isSeparator()) QVERIFY2(action->isEnabled() == check, qPrintable(action->text()));
      }
    });
    QCOMPARE(entries, QStringList({QString::fromUtf8("Копировать формулу"),
                                   QString::fromUtf8("Копировать в LaTeX"),
                                   QString::fromUtf8("Копировать в MathML"),
                                   QString::fromUtf8("Копировать как рисунок"),
                                   QStringLiteral("----"), QString::fromUtf8("Вывод формулы…"),
                                   QStringLiteral("----"), QString::fromUtf8("Проверить формулу…")}));
  }

  void copiesTheWholeIdentityOfEachCommand_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("n");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("latex");
    QTest::newRow("cos 3") << "Button1" << "3" << 0 << "cos(3x) = cos^3x-3*cos x*sin^2x"
                           << "\\cos 3x = \\cos^{3}x-3\\cos x\\sin^{2}x";
    QTest::newRow("sin 2") << "Button2" << "2" << 0 << "sin(2x) = 2*cos x*sin x"
                           << "\\sin 2x = 2\\cos x\\sin x";
    QTest::newRow("tn 2") << "Button3" << "2" << 0 << "tn(2x) = (2*tn x)/(1-tn^2x)"
                          << "\\operatorname{tn} 2x = "
                             "\\frac{2\\operatorname{tn} x}{1-\\operatorname{tn}^{2}x}";
    QTest::newRow("ctg 1") << "Button4" << "1" << 0 << "ctg(x) = (ctg x)/(1)"
                           << "\\operatorname{ctg} x = \\frac{\\operatorname{ctg} x}{1}";
    // The LaTeX copy of an identity wider than an A4 line (345 pt) is a block
    // broken to it; one that fits stays one line.
    QTest::newRow("cos 9 fits an A4 line")
        << "Button1" << "9" << 0
        << "cos(9x) = cos^9x-36*cos^7x*sin^2x+126*cos^5x*sin^4x-84*cos^3x*sin^6x+9*cos x*sin^8x"
        << "\\cos 9x = \\cos^{9}x-36\\cos^{7}x\\sin^{2}x+126\\cos^{5}x\\sin^{4}x-84\\cos^{3}x"
           "\\sin^{6}x+9\\cos x\\sin^{8}x";
    QTest::newRow("cos 10 is broken")
        << "Button1" << "10" << 0 << "cos(10x) = " + QString::fromStdString(formulas::CosExpansion(10))
        << "\\begin{align*}\n"
           "\\cos 10x &= \\cos^{10}x-45\\cos^{8}x\\sin^{2}x+210\\cos^{6}x\\sin^{4}x-210\\cos^{4}x"
           "\\sin^{6}x\\\\\n"
           "&\\hphantom{{}={}}+45\\cos^{2}x\\sin^{8}x-\\sin^{10}x\n"
           "\\end{align*}";
    // Scrolled far in, the area shows only the end; the copy is still whole.
    QTest::newRow("cos 20 scrolled to 80")
        << "Button1" << "20" << 80
        << "cos(20x) = " + QString::fromStdString(formulas::CosExpansion(20))
        << QString();
    QTest::newRow("tn 5 scrolled to 100")
        << "Button3" << "5" << 100 << "tn(5x) = (5*tn x-10*tn^3x+tn^5x)/(1-10*tn^2x+5*tn^4x)"
        << "\\operatorname{tn} 5x = \\frac{5\\operatorname{tn} x-10\\operatorname{tn}^{3}x+"
           "\\operatorname{tn}^{5}x}{1-10\\operatorname{tn}^{2}x+5\\operatorname{tn}^{4}x}";
  }

  void copiesTheWholeIdentityOfEachCommand() {
    QFETCH(QString, button);
    QFETCH(QString, n);
    QFETCH(int, scroll);
    QFETCH(QString, plain);
    QFETCH(QString, latex);
    form_->ScrollBar1->setValue(scroll);
    form_.Command(button, n);
    QVERIFY(form_->CopyFormulaAction->isEnabled());
    QVERIFY(form_->CopyLatexAction->isEnabled());

    form_->CopyFormulaAction->trigger();
    QCOMPARE(Clipboard(), plain);
    if (!latex.isEmpty()) {
      form_->CopyLatexAction->trigger();
      QCOMPARE(Clipboard(), latex);
    }
    QGuiApplication::clipboard()->setText(kSentinel);
    PressCtrlC(ButtonNamed(button));
    QCOMPARE(Clipboard(), plain);
  }

  void ctrlCCopiesTheFormulaWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("on the cos button") << "Button1";
    QTest::newRow("on the ctg button") << "Button4";
    QTest::newRow("on the scroll bar") << "ScrollBar1";
    QTest::newRow("in the n field, nothing selected") << "Edit1";
  }

  void ctrlCCopiesTheFormulaWhereverTheFocusIs() {
    QFETCH(QString, focus);
    form_.Command("Button2", "3");
    PressCtrlC(form_->findChild<QWidget*>(focus));
    QCOMPARE(Clipboard(), QStringLiteral("sin(3x) = 3*cos^2x*sin x-sin^3x"));
  }

  void ctrlCInTheNFieldCopiesItsSelection() {
    form_.Command("Button1", "12");
    form_->Edit1->setFocus();
    form_->Edit1->selectAll();
    QTest::keyClick(form_->Edit1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QStringLiteral("12"));
  }

  void theMenuOnTheFormulaAreaCopies_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Копировать формулу") << 0 << "ctg(2x) = (ctg^2x-1)/(2*ctg x)";
    QTest::newRow("Копировать в LaTeX")
        << 1
        << "\\operatorname{ctg} 2x = \\frac{\\operatorname{ctg}^{2}x-1}{2\\operatorname{ctg} x}";
  }

  void theMenuOnTheFormulaAreaCopies() {
    QFETCH(int, entry);
    QFETCH(QString, expected);
    form_.Command("Button4", "2");
    QVERIFY(!form_->Label4->isVisible());
    WithContextMenu([&](QMenu& menu) {
      QAction* action = menu.actions().value(entry);
      QVERIFY(action && action->isEnabled());
      QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    });
    QTRY_COMPARE(Clipboard(), expected);
  }

  // The copy follows the last command only: neither the n field nor the scroll
  // bar changes it, and a command with an empty n field leaves nothing to copy.
  void onlyACommandChangesWhatIsCopied() {
    form_.Command("Button3", "4");
    const QString tn4 = QStringLiteral("tn(4x) = (4*tn x-4*tn^3x)/(1-6*tn^2x+tn^4x)");
    form_->Edit1->setText("7");
    form_->ScrollBar1->setValue(55);
    form_->CopyFormulaAction->trigger();
    QCOMPARE(Clipboard(), tn4);
    form_->Edit1->clear();
    PressCtrlC(form_->ScrollBar1);
    QCOMPARE(Clipboard(), tn4);

    form_->Edit1->setText("5");
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    form_->CopyFormulaAction->trigger();
    QCOMPARE(Clipboard(), QStringLiteral("sin(5x) = 5*cos^4x*sin x-10*cos^2x*sin^3x+sin^5x"));

    form_->Edit1->clear();
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(!form_->CopyFormulaAction->isEnabled());
    QVERIFY(!form_->CopyLatexAction->isEnabled());
    QGuiApplication::clipboard()->setText(kSentinel);
    PressCtrlC(form_->Button1);
    QCOMPARE(Clipboard(), kSentinel);
  }
};

QTEST_MAIN(CopyTest)
#include "copy_test.moc"
