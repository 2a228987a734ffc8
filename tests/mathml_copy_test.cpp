// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// "Копировать в MathML": what the window puts on the clipboard, as
// application/mathml+xml and as plain text, read back by the tests' own
// MathML reader and held against the window's plain copy.
#include <stdexcept>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "copy_menu.h"
#include "mathml_reader.h"
#include "window_fixture.h"

namespace {

// Drives the window through its buttons and copy actions, then inspects the clipboard. Each test
// function, and each row of a data table, runs between init, which opens the window and leaves a
// known text on the clipboard, and cleanup, which closes it. A test therefore starts with no
// MathML on the clipboard, and finding the known text still there at the end shows that nothing
// was written.
const QString kMathml = QStringLiteral("application/mathml+xml");

// Empty both when the clipboard offers no data object and when it holds nothing of this type, so
// callers need one check for absence.
QByteArray ClipboardData(const QString& type) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data ? data->data(type) : QByteArray();
}

}  // namespace

class MathmlCopyTest : public QObject {
  Q_OBJECT

 private:
  testing_support::Window form_;

 private slots:
  void init() {
    form_.Open();
    QGuiApplication::clipboard()->setText("left by someone else");
  }
  void cleanup() { form_.Close(); }

  // Qt Test pairs this table with the function of the same name without _data; the column names
  // and types must match the QFETCH lines there.
  void bothFormsHoldTheSameMathml_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("tn(2x)")
        << "Button3" << 2 << 0
        << QByteArray(
               "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>"
               "<mi>tn</mi><mo rspace=\"0.1667em\">&#x2061;</mo>"
               "<mrow><mn>2</mn><mo>&#x2062;</mo><mi>x</mi></mrow><mo>=</mo>"
               "<mfrac><mrow><mn>2</mn><mo rspace=\"0.1667em\">&#x2062;</mo><mi>tn</mi>"
               "<mo rspace=\"0.1667em\">&#x2061;</mo><mi>x</mi></mrow>"
               "<mrow><mn>1</mn><mo>&#x2212;</mo><msup><mi>tn</mi><mn>2</mn></msup>"
               "<mo rspace=\"0.1667em\">&#x2061;</mo><mi>x</mi></mrow></mfrac></mrow></math>");
    // Scrolled to the end, the area shows only the last "x"; the copy is whole.
    QTest::newRow("cos(x) scrolled to 100")
        << "Button1" << 1 << 100
        << QByteArray(
               "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>"
               "<mi>cos</mi><mo rspace=\"0.1667em\">&#x2061;</mo><mi>x</mi><mo>=</mo>"
               "<mi>cos</mi><mo rspace=\"0.1667em\">&#x2061;</mo><mi>x</mi></mrow></math>");
  }

  void bothFormsHoldTheSameMathml() {
    QFETCH(QString, button);
    QFETCH(int, n);
    QFETCH(int, scroll);
    QFETCH(QByteArray, expected);
    form_->ScrollBar1->setValue(scroll);
    form_.Command(button, n);
    QVERIFY(form_->CopyMathmlAction->isEnabled());
    form_->CopyMathmlAction->trigger();
    QCOMPARE(ClipboardData(kMathml), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(expected));
  }

  // Every identity the window shows: its MathML copy, read back, says what its
  // plain copy says.
  void everyCopyReadsBackAsThePlainCopy() {
    for (const char* button : {"Button1", "Button2", "Button3", "Button4"}) {
      for (int n = 1; n <= 20; ++n) {
        form_.Command(button, n);
        form_->CopyFormulaAction->trigger();
        // Taken before the MathML copy, which replaces the clipboard's content.
        const std::string plain = QGuiApplication::clipboard()->text().toStdString();
        form_->CopyMathmlAction->trigger();
        const QByteArray mathml = ClipboardData(kMathml);
        std::string read;
        // The catch turns a rejection into a failure that names the button and n, since an
        // exception must not leave a test function.
        try {
          read = testing_support::MathmlToPlain(mathml.toStdString());
        } catch (const std::invalid_argument& error) {
          QFAIL(qPrintable(QString("%1 n = %2: %3").arg(button).arg(n).arg(error.what())));
        }
        QCOMPARE(read, plain);
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), mathml);
      }
    }
  }

  void nothingToCopyLeavesTheClipboard() {
    // No command has run yet, so there is nothing to copy. Later Button4 is clicked with Edit1
    // empty, which must disable the action again after Button2 had enabled it; both triggers of
    // the disabled action must leave init's text in place.
    QVERIFY(!form_->CopyMathmlAction->isEnabled());
    form_->CopyMathmlAction->trigger();
    form_.Command("Button2", 3);
    QVERIFY(form_->CopyMathmlAction->isEnabled());
    form_->Edit1->clear();
    QTest::mouseClick(form_->Button4, Qt::LeftButton);
    QVERIFY(!form_->CopyMathmlAction->isEnabled());
    form_->CopyMathmlAction->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("left by someone else"));
    QVERIFY(ClipboardData(kMathml).isEmpty());
  }

  // Chosen from the formula area's menu with the keyboard: the third entry.
  void theMenuCopiesTheMathml() {
    form_.Command("Button2", 2);
    QCOMPARE(testing_support::ChooseCopyMenuEntry(*form_, 2), form_->CopyMathmlAction->text());
    // QTRY_VERIFY keeps processing events until the data appears or its timeout passes, so the
    // copy need not have happened by the time the menu helper returns.
    QTRY_VERIFY(!ClipboardData(kMathml).isEmpty());
    QCOMPARE(testing_support::MathmlToPlain(ClipboardData(kMathml).toStdString()),
             std::string("sin(2x) = 2*cos x*sin x"));
  }
};

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp; without
// the include its meta-object code would be missing.
QTEST_MAIN(MathmlCopyTest)
#include "mathml_copy_test.moc"
