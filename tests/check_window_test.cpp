// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// The check window, offscreen, driven by key clicks as a user types: opened by
// F7 from any focus of the main window, a formula typed and Return pressed,
// the verdict and the explanation as literal texts, an unreadable formula
// named by its line and column, Escape closing it; and the typed formula's
// pixels against a reference image.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "app/check_window.h"
#include "app/main_window.h"

// Drives the check window through synthesized key and mouse events and compares what its labels,
// accessibility texts and pixels then show. Each test starts from a fresh main window held in
// form_, opens the check window as its child with OpenByF7, fills the field and submits it, and
// only then reads the verdict, the explanation and the formula. The _data slots supply rows of
// literal texts, and the slot of the same name without the suffix runs once per row.
Q_DECLARE_METATYPE(QList<int>)

class CheckWindowTest : public QObject {
  Q_OBJECT

 private:
  // Owns the main window, and through Qt's parent-child tree the check windows found under it, so
  // the raw pointers the tests hold end with it.
  std::unique_ptr<app::TForm1> form_;

  app::CheckWindow* OpenByF7(QWidget* focus) {
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F7);
    // Searched right after the key click with no wait, so the window has to exist by the time the
    // key event has been handled. A null result means F7 opened none.
    const auto windows = form_->findChildren<app::CheckWindow*>();
    return windows.isEmpty() ? nullptr : windows.last();
  }
  // Types the lines, Shift+Return between them, and Return at the end.
  static void Type(app::CheckWindow* window, const QStringList& lines) {
    QPlainTextEdit* field = window->Field();
    field->setFocus();
    for (qsizetype i = 0; i < lines.size(); ++i) {
      QTest::keyClicks(field, lines[i]);
      // Only the last line gets a plain Return, which submits: for three lines, i = 0 and 1 send
      // Shift+Return and i = 2 sends Return. An empty list presses nothing.
      QTest::keyClick(field, Qt::Key_Return, i + 1 < lines.size() ? Qt::ShiftModifier : Qt::NoModifier);
    }
  }

 private slots:
  void init() {
    form_ = app::CreateMainWindow();
    form_->show();
    // Keyboard focus and shortcuts work only in an active window, so F7 must not be sent before
    // the wait below succeeds.
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  // Runs after each row too, failed or not, so no check window is left over for the next search to
  // find.
  void cleanup() { form_.reset(); }

  void f7OpensTheCheckWindowFromAnyFocus_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("the n field") << "Edit1";
    QTest::newRow("ctg, the focus at start") << "Button4";
    QTest::newRow("the scroll bar") << "ScrollBar1";
  }
  void f7OpensTheCheckWindowFromAnyFocus() {
    QFETCH(QString, focus);
    // Before any command: the check needs no formula shown.
    app::CheckWindow* window = OpenByF7(form_->findChild<QWidget*>(focus));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QString::fromUtf8("Проверить формулу"));
    QVERIFY(window->Formula() == nullptr);
  }

  void answersWhatWasTyped_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("sin 3x = 3sin x - 4sin^3x: true")
        << QStringList{"sin 3x = 3sin x - 4sin^3x"} << "верно" << "";
    QTest::newRow("tn 2x as a fraction: true where both sides are defined")
        << QStringList{"tn 2x = 2tn x/(1 - tn^2x)"} << "верно при cos 2x ≠ 0, cos x ≠ 0" << "";
    // Worked at sin x = 4/5: the right side is (16384 + 32000 + 12500)/3125 = 60884/3125, while
    // −20 in the middle term gives −3116/3125, the true sin 5x. The sides therefore differ by
    // −40·sin³x.
    QTest::newRow("sin 5x with +20: false, the point, the difference, the term")
        << QStringList{"sin 5x = 16sin^5x + 20sin^3x + 5sin x"} << "неверно"
        << "при cos x = 3/5, sin x = 4/5: левая часть = −3116/3125, правая = 60884/3125\n"
           "при x = π/6: левая часть ≈ 0.5, правая ≈ 5.5\n"
           "левая часть − правая = −40·sin³x\n"
           "у члена sin³x коэффициент 20, а должен быть −20";
    QTest::newRow("a derivation of three lines, the second wrong")
        << QStringList{"cos 2x = cos^2x - sin^2x", "= 2cos^2x + 1", "= 1 - 2sin^2x"}
        << "строка 2: неверно"
        << "при cos x = 3/5, sin x = 4/5: левая часть = −7/25, правая = 43/25\n"
           "при x = π/6: левая часть ≈ 0.5, правая ≈ 2.5\n"
           "левая часть − правая = −2";
    // Columns count from 1, blanks included: the first "=" stands at 8 and the second, where a
    // formula should begin, at 10.
    QTest::newRow("cos 3x = = 2: unreadable at column 10")
        << QStringList{"cos 3x = = 2"} << "не прочитано"
        << "столбец 10: ожидается формула, а не «=»";
    QTest::newRow("sec x: outside what can be checked, at column 1")
        << QStringList{"sec x = 1/cos x"} << "не прочитано"
        << "столбец 1: ожидается cos, sin, tn, ctg, ch, sh, th или cth; другие функции "
           "проверить нельзя, а не «sec»";
  }
  void answersWhatWasTyped() {
    QFETCH(QStringList, lines);
    QFETCH(QString, verdict);
    QFETCH(QString, explanation);
    app::CheckWindow* window = OpenByF7(form_->Edit1);
    QVERIFY(window);
    Type(window, lines);
    QCOMPARE(window->Field()->toPlainText(), lines.join('\n'));  // Return did not add a line
    QCOMPARE(window->Verdict()->text(), verdict);
    QCOMPARE(window->Explanation()->text(), explanation);
    // A screen reader hears the verdict by the label's name.
    QCOMPARE(window->Verdict()->accessibleName(), QString::fromUtf8("Ответ: ") + verdict);
    // A false identity still has a formula to show; only unreadable input leaves it null.
    QCOMPARE(window->Formula() != nullptr, verdict != QString::fromUtf8("не прочитано"));
  }

  void theFormulaIsSpokenInWords() {
    app::CheckWindow* window = OpenByF7(form_->Edit1);
    Type(window, {"sin 2x = 2sin x cos x"});
    QVERIFY(window->Formula());
    QCOMPARE(window->Formula()->accessibleDescription(),
             QString::fromUtf8("синус 2 икс равно 2 умножить на синус икс умножить на косинус икс"));
    QCOMPARE(window->Verdict()->accessibleDescription(), QString::fromUtf8("верно"));
    // A half angle and a number past 64 bits as typed, not as a whole multiple or a wrapped number.
    window->Field()->clear();
    // The field is cleared first because typing adds to what is there. The two 21-digit numbers
    // cancel, leaving the true half-angle identity, yet both must still be spoken.
    Type(window, {"cos^2(x/2) = (1 + cos x)/2 + 123456789012345678901 - 123456789012345678901"});
    QCOMPARE(window->Verdict()->text(), QString::fromUtf8("верно"));
    QCOMPARE(window->Formula()->accessibleDescription(),
             QString::fromUtf8("косинус в квадрате икс на 2 равно дробь: числитель 1 плюс косинус икс, "
                               "знаменатель 2 плюс 123456789012345678901 минус 123456789012345678901"));
  }

  void rewritesWhatWasTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("explanation");
    // Half the sum and half the difference of the multiples: (3 + 5)/2 = 4 and (5 − 3)/2 = 1.
    QTest::newRow("cos 3x + cos 5x into a product")
        << "cos 3x + cos 5x" << "в произведение" << "преобразовано" << "cos 3x + cos 5x = 2·cos 4x·cos x";
    // The difference and the sum of the multiples: 20 − 2 = 18 and 20 + 2 = 22.
    QTest::newRow("cos 2x·cos 20x into a sum")
        << "cos 2x*cos 20x" << "в сумму кратных x" << "преобразовано"
        << "cos 2x·cos 20x = (cos 18x + cos 22x)/2";
    QTest::newRow("cos²(x/2) into a sum: the half angle made whole")
        << "cos^2(x/2)" << "в сумму кратных x" << "преобразовано" << "cos²(x/2) = (1 + cos x)/2";
    QTest::newRow("sin x in tn(x/2)")
        << "sin x" << "через tn(x/2)" << "преобразовано" << "sin x = (2·tn(x/2))/(1 + tn²(x/2))";
    QTest::newRow("an equation is not one expression")
        << "cos x = 1" << "в произведение" << "не прочитано" << "для преобразования нужно одно выражение, без «=»";
  }
  void rewritesWhatWasTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, target);
    QFETCH(QString, verdict);
    QFETCH(QString, explanation);
    app::CheckWindow* window = OpenByF7(form_->Edit1);
    QVERIFY(window);
    // Type is not used here, since its final Return would submit the text as a check; the button
    // below asks for the rewriting instead.
    window->Field()->setFocus();
    QTest::keyClicks(window->Field(), typed);
    // findText gives −1 for an entry that is not in the list, which leaves nothing selected and
    // fails the next line.
    window->Targets()->setCurrentIndex(window->Targets()->findText(target));
    QVERIFY(window->Targets()->currentIndex() >= 0);
    QPushButton* rewrite = nullptr;
    // The button is found by its text, in which the "&" marking the mnemonic letter is included.
    for (QPushButton* button : window->findChildren<QPushButton*>())
      if (button->text() == QString::fromUtf8("Пре&образовать")) rewrite = button;
    QVERIFY(rewrite);
    QTest::mouseClick(rewrite, Qt::LeftButton);
    QCOMPARE(window->Verdict()->text(), verdict);
    QCOMPARE(window->Explanation()->text(), explanation);
    QCOMPARE(window->Formula() != nullptr, verdict == QString::fromUtf8("преобразовано"));
  }

  void escapeCloses() {
    // QPointer turns null when the window is destroyed, which a raw pointer could not show.
    // Deletion may come after the key click returns, so the end of the test polls for it.
    QPointer<app::CheckWindow> window = OpenByF7(form_->Edit1);
    QVERIFY(window);
    QApplication::setActiveWindow(window);
    QTest::keyClick(window->Field(), Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());  // closed, and deleted on close
  }

  // The typed formula as the window draws it, pixel by pixel against a
  // reference made once and looked at; KELVADO_WRITE_REFERENCE=1 makes it anew.
  void theFormulaIsTypesetAsTheReference() {
    app::CheckWindow* window = OpenByF7(form_->Edit1);
    Type(window, {"tn 2x = 2tn x/(1 - tn^2x)"});
    QVERIFY(window->Formula());
    // Both images are brought to one format, so that the comparison does not depend on how the PNG
    // was stored.
    const QImage shown = window->Formula()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString path = QStringLiteral(KELVADO_REFERENCE_DIR "/check-tn2x-1x.png");
    if (qEnvironmentVariableIsSet("KELVADO_WRITE_REFERENCE")) QVERIFY(shown.save(path));
    const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
    // A reference that cannot be loaded is an image of size 0 by 0 and fails here. Equal sizes
    // also keep the loop below inside both images.
    QCOMPARE(shown.size(), reference.size());
    // There is no tolerance: each unequal pixel adds 1, and a single one fails the test.
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != reference.pixel(x, y);
    QCOMPARE(differing, 0);
  }
};

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(CheckWindowTest)
#include "check_window_test.moc"
