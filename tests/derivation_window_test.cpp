// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// The derivation window, offscreen: opened from the main window's menu row and
// its shortcut, its title, its steps as a screen reader gets them, the copies
// of Ctrl+C and Ctrl+Shift+C, Escape; and the step drawing's placement of
// characters, exponents, dots, bars and the summation sign, cell by cell.
#include <algorithm>
#include <cmath>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "app/derivation_window.h"
#include "app/main_window.h"
#include "display/step_drawing.h"
#include "platform/image_view.h"
#include "recording_canvas.h"

using testing_support::DrawnText;
using testing_support::RecordingCanvas;

namespace {

const QString kSentinel = QStringLiteral("left by someone else");

}  // namespace

class DerivationWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<app::TForm1> form_;

  void Start() {
    form_ = app::CreateMainWindow();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void Command(const QString& button, const QString& n) {
    form_->Edit1->setText(n);
    // The buttons by their captions: cos is Button1, sin Button2, tn Button3, ctg Button4.
    const QString name = button == "cos" ? "Button1" : button == "sin" ? "Button2" : button == "tn" ? "Button3" : "Button4";
    QTest::mouseClick(form_->findChild<QPushButton*>(name), Qt::LeftButton);
  }
  app::DerivationWindow* OpenByShortcut() {
    QTest::keyClick(form_.get(), Qt::Key_D, Qt::ControlModifier);
    auto windows = form_->findChildren<app::DerivationWindow*>();
    return windows.isEmpty() ? nullptr : windows.last();
  }

 private slots:
  void init() { Start(); }
  void cleanup() { form_.reset(); }

  // The row is there from the start, disabled until a formula is shown, with
  // its shortcut; Ctrl+D before then opens nothing.
  void theMenuRowFollowsTheFormula() {
    QCOMPARE(form_->DerivationAction->text(), QString::fromUtf8("Вывод формулы…"));
    QCOMPARE(form_->DerivationAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    QVERIFY(!form_->DerivationAction->isEnabled());
    QVERIFY(OpenByShortcut() == nullptr);
    Command("cos", "5");
    QVERIFY(form_->DerivationAction->isEnabled());
    Command("cos", "");  // an empty n field shows no formula
    QVERIFY(!form_->DerivationAction->isEnabled());
  }

  // The manual page names the menu row and its shortcut as the window has them.
  void theManualPageNamesTheRowAndItsShortcut() {
    QFile manual(QStringLiteral(KELVADO_MANUAL_PAGE));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    // groff's \[uXXXX] escapes read as the characters they stand for.
    QString text = QString::fromUtf8(manual.readAll());
    static const QRegularExpression escape(QStringLiteral("\\\\\\[u([0-9A-F]{4})\\]"));
    for (auto match = escape.match(text); match.hasMatch(); match = escape.match(text))
      text.replace(match.capturedStart(), match.capturedLength(), QChar(match.captured(1).toUShort(nullptr, 16)));
    const QString row = form_->DerivationAction->text();
    const QString keys = form_->DerivationAction->shortcut().toString();
    QVERIFY2(text.contains(QStringLiteral("\"%1\" in the same menu (or %2 anywhere").arg(row, keys)),
             qPrintable(row + " " + keys));
  }

  void opensForTheLastCommand_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("firstDescription");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("lastDescription");
    QTest::newRow("cos 5") << "cos" << "5" << QString::fromUtf8("Вывод: cos 5x")
        << QString::fromUtf8("Формула Муавра")
        << QString::fromUtf8("косинус 5 икс плюс и умножить на синус 5 икс равно скобка: косинус "
                             "икс плюс и умножить на синус икс, конец скобки в степени 5")
        << QString::fromUtf8("Приравниваем действительные части")
        << QString::fromUtf8("косинус 5 икс равно косинус в степени 5 икс минус 10 умножить на "
                             "косинус в кубе икс умножить на синус в квадрате икс плюс 5 умножить "
                             "на косинус икс умножить на синус в степени 4 икс");
    QTest::newRow("tn 2") << "tn" << "2" << QString::fromUtf8("Вывод: tn 2x")
        << QString::fromUtf8("Формула Муавра")
        << QString::fromUtf8("косинус 2 икс плюс и умножить на синус 2 икс равно скобка: косинус "
                             "икс плюс и умножить на синус икс, конец скобки в квадрате")
        << QString::fromUtf8("Делим числитель и знаменатель на cos²x")
        << QString::fromUtf8("тангенс 2 икс равно дробь: числитель 2 умножить на тангенс икс, "
                             "знаменатель 1 минус тангенс в квадрате икс");
  }
  void opensForTheLastCommand() {
    QFETCH(QString, button);
    QFETCH(QString, n);
    Command(button, n);
    form_->Edit1->setText("7");  // only a command changes what the window derives
    QPointer<app::DerivationWindow> window = OpenByShortcut();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTEST(window->windowTitle(), "title");
    // One element per step, in order, each named by its caption and described in words.
    QList<QWidget*> steps;
    for (QWidget* w : window->findChildren<QWidget*>())
      if (!w->accessibleDescription().isEmpty() && w->objectName() == "step") steps << w;
    QVERIFY(steps.size() >= 2);
    QTEST(steps.first()->accessibleName(), "firstName");
    QTEST(steps.first()->accessibleDescription(), "firstDescription");
    QTEST(steps.last()->accessibleName(), "lastName");
    QTEST(steps.last()->accessibleDescription(), "lastDescription");
    // Its canvases follow the window's pixel ratio.
    for (auto* view : window->findChildren<platform::ImageView*>())
      QCOMPARE(view->Canvas().Ratio(), platform::BitmapCanvas::KeptRatio(view->devicePixelRatioF()));

    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QGuiApplication::clipboard()->setText(kSentinel);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY2(text.startsWith(QString::fromUtf8("Формула Муавра\n")), qPrintable(text));
    QGuiApplication::clipboard()->setText(kSentinel);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString latex = QGuiApplication::clipboard()->text();
    QVERIFY2(latex.startsWith("\\begin{align*}\n\\intertext{") && latex.endsWith("\\end{align*}\n"),
             qPrintable(latex));

    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());  // closed and gone
  }

  // Under the derivation, the other forms of the identity: one row each, after
  // the last step, read like the steps; none for a quotient (tn has one form).
  void showsTheOtherForms_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QStringList>("rows");  // name, description, name, description, ...
    QTest::newRow("cos 5") << "cos" << "5" << QStringList{
        QString::fromUtf8("Через cos x"),
        QString::fromUtf8("косинус 5 икс равно 16 умножить на косинус в степени 5 икс минус 20 умножить "
                          "на косинус в кубе икс плюс 5 умножить на косинус икс"),
        QString::fromUtf8("Через sin x"),
        QString::fromUtf8("косинус 5 икс равно косинус икс умножить на скобку: 1 минус 12 умножить на синус "
                          "в квадрате икс плюс 16 умножить на синус в степени 4 икс, конец скобки")};
    // sin(2x) has no form in sin x alone.
    QTest::newRow("sin 2") << "sin" << "2" << QStringList{
        QString::fromUtf8("Через cos x"),
        QString::fromUtf8("синус 2 икс равно 2 умножить на синус икс умножить на косинус икс")};
    QTest::newRow("tn 3") << "tn" << "3" << QStringList{};
  }
  void showsTheOtherForms() {
    QFETCH(QString, button);
    QFETCH(QString, n);
    QFETCH(QStringList, rows);
    Command(button, n);
    QPointer<app::DerivationWindow> window = OpenByShortcut();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The described elements in the order of the layout, top to bottom.
    QList<QWidget*> described;
    for (QWidget* w : window->findChildren<QWidget*>())
      if (!w->accessibleDescription().isEmpty()) described << w;
    std::sort(described.begin(), described.end(),
              [](QWidget* a, QWidget* b) { return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y(); });
    QStringList forms;
    bool afterForms = false;
    for (QWidget* w : described) {
      if (w->objectName() == "form") {
        forms << w->accessibleName() << w->accessibleDescription();
        afterForms = true;
      } else {
        QVERIFY2(!afterForms, "a step below the other forms");
      }
    }
    QCOMPARE(forms, rows);
    // Each form drawn on a canvas of its own, inside its row.
    for (QWidget* w : described) {
      if (w->objectName() != "form") continue;
      auto* view = w->findChild<platform::ImageView*>();
      QVERIFY(view);
      QVERIFY(view->width() > 100 && view->height() > 0);
    }
    // The heading above them, where there are any.
    bool heading = false;
    for (QLabel* label : window->findChildren<QLabel*>())
      heading |= label->text() == QString::fromUtf8("Другие формы того же тождества");
    QCOMPARE(heading, !rows.isEmpty());
    // A form that does not exist is said, not left out.
    QStringList missing;
    for (QLabel* label : window->findChildren<QLabel*>())
      if (label->objectName() == "missing") missing << label->text();
    QCOMPARE(missing, button == "sin" && n == "2"
                          ? QStringList{QString::fromUtf8("Через sin x такой формы нет: sin 2x нечётна по cos x.")}
                          : QStringList{});
    window->close();
  }

  // The whole text on the clipboard, literally: the derivation and the other
  // forms under it, or at n = 1 the one step; a missing form said.
  void ctrlCCopiesTheWholeDerivation_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("copied");
    QTest::newRow("cos 2 with its forms in cos x and sin x") << "cos" << "2" << QString::fromUtf8(
        "Формула Муавра\ncos(2x)+i*sin(2x) = (cos x+i*sin x)^2\n\n"
        "Бином Ньютона\n(cos x+i*sin x)^2 = sum(k=0..2, C(2,k)*cos^(2-k)x*(i*sin x)^k)\n\n"
        "Биномиальные коэффициенты\nC(2,0) = 1, C(2,1) = 2, C(2,2) = 1\n\n"
        "Слагаемые суммы\n(cos x+i*sin x)^2 = cos^2x+2*cos x*(i*sin x)+(i*sin x)^2\n\n"
        "Степени мнимой единицы\ni^2 = -1\n\n"
        "Подставляем степени i\n(cos x+i*sin x)^2 = cos^2x+2*i*cos x*sin x-sin^2x\n\n"
        "Группируем действительные и мнимые слагаемые\n(cos x+i*sin x)^2 = (cos^2x-sin^2x)+i*2*cos x*sin x\n\n"
        "Действительная часть — косинус, мнимая — синус\n"
        "cos(2x) = Re((cos x+i*sin x)^2)\nsin(2x) = Im((cos x+i*sin x)^2)\n\n"
        "Приравниваем действительные части\ncos(2x) = cos^2x-sin^2x\n\n"
        "Другие формы того же тождества\n\n"
        "Через cos x\ncos(2x) = 2*cos^2x-1\n\n"
        "Через sin x\ncos(2x) = 1-2*sin^2x\n");
    QTest::newRow("sin 2: no form in sin x, said") << "sin" << "2" << QString::fromUtf8(
        "Через cos x\nsin(2x) = 2*sin x*cos x\n\n"
        "Через sin x такой формы нет: sin(2x) нечётна по cos x\n");
    QTest::newRow("sin 1: one step") << "sin" << "1" << QString::fromUtf8(
        "Одинарный угол: формула — сама функция\nsin(x) = sin x\n\n"
        "Другие формы того же тождества\n\n"
        "Через cos x\nsin(x) = sin x\n\n"
        "Через sin x\nsin(x) = sin x\n");
  }
  void ctrlCCopiesTheWholeDerivation() {
    QFETCH(QString, button);
    QFETCH(QString, n);
    QFETCH(QString, copied);
    Command(button, n);
    QPointer<app::DerivationWindow> window = OpenByShortcut();
    QVERIFY(window);
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    // Whole for the short ones; the other forms' end for sin 2.
    if (n == "2" && button == "sin") QVERIFY2(text.endsWith(copied), qPrintable(text.right(200)));
    else QCOMPARE(text, copied);
  }

  // A derivation taller than the window scrolls; the window can be resized.
  void scrollsAndResizes() {
    Command("cos", "20");
    QPointer<app::DerivationWindow> window = OpenByShortcut();
    QVERIFY(window);
    window->resize(400, 300);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* scroll = window->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    window->resize(700, 500);
    QTRY_COMPARE(window->size(), QSize(700, 500));
  }

  // Steps as the window draws them, against reference images looked at by
  // eye: at 1x pixel for pixel (a dropped glyph or a moved bar fails), at
  // other ratios every device pixel of ink near the reference's and every
  // reference ink pixel near the window's. KELVADO_WRITE_REFERENCES=1
  // records them anew at 1x.
  void drawsStepsAsTheReferences_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("reference");
    QTest::newRow("tn 3x: the fraction divided by cos^3 x") << "tn" << "3"
        << QString::fromUtf8("Делим числитель и знаменатель на cos³x") << "step-tn3x-divided.png";
    QTest::newRow("tn 3x: the quotient of sin 3x and cos 3x") << "tn" << "3"
        << QString::fromUtf8("Тангенс — отношение синуса к косинусу") << "step-tn3x-quotient.png";
    QTest::newRow("ctg 2x: the quotient") << "ctg" << "2"
        << QString::fromUtf8("Котангенс — отношение косинуса к синусу") << "step-ctg2x-quotient.png";
    QTest::newRow("cos 5x: the sum sign") << "cos" << "5" << QString::fromUtf8("Бином Ньютона")
        << "step-cos5x-binomial.png";
    QTest::newRow("cos 20x: a two-digit exponent") << "cos" << "20" << QString::fromUtf8("Формула Муавра")
        << "step-cos20x-de-moivre.png";
  }
  void drawsStepsAsTheReferences() {
    QFETCH(QString, button);
    QFETCH(QString, n);
    QFETCH(QString, caption);
    QFETCH(QString, reference);
    Command(button, n);
    QPointer<app::DerivationWindow> window = OpenByShortcut();
    QVERIFY(window);
    window->resize(1000, 600);  // every one of these steps on one line
    QVERIFY(QTest::qWaitForWindowExposed(window));
    platform::ImageView* view = nullptr;
    QTRY_VERIFY([&] {
      for (QWidget* w : window->findChildren<QWidget*>())
        if (w->objectName() == "step" && w->accessibleName() == caption) view = w->findChild<platform::ImageView*>();
      return view && view->parentWidget()->property("width").toInt() > 900;
    }());
    const QImage shown = view->Canvas().Image().convertToFormat(QImage::Format_RGB32);
    const QString path = QStringLiteral(KELVADO_REFERENCE_DIR "/") + reference;
    const int r = qRound(view->Canvas().Ratio());
    if (qEnvironmentVariableIsSet("KELVADO_WRITE_REFERENCES") && r == 1) QVERIFY(shown.save(path));
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable(path));
    if (view->Canvas().Ratio() == 1.0) {
      QCOMPARE(shown.size(), expected.size());
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          if (shown.pixel(x, y) != expected.pixel(x, y))
            QFAIL(qPrintable(QString("pixel (%1, %2) differs from %3").arg(x).arg(y).arg(reference)));
      return;
    }
    const double ratio = view->Canvas().Ratio();
    QCOMPARE(QSize(qRound(shown.width() / ratio), qRound(shown.height() / ratio)), expected.size());
    const auto ink = [](const QImage& image, int x, int y) {
      return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
    };
    const auto near = [&](const QImage& image, int x, int y, int reach) {
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
          if (ink(image, x + dx, y + dy)) return true;
      return false;
    };
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (ink(shown, x, y) && !near(expected, int(x / ratio), int(y / ratio), 1))
          QFAIL(qPrintable(QString("device pixel (%1, %2): ink far from %3's").arg(x).arg(y).arg(reference)));
    const int reach = int(std::ceil(ratio)) + 1;
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        if (ink(expected, x, y) && !near(shown, int(x * ratio), int(y * ratio), reach))
          QFAIL(qPrintable(QString("(%1, %2) of %3: no ink near it").arg(x).arg(y).arg(reference)));
    window->close();
  }

  // The drawing, cell by cell: where each character goes, at which height.
  void drawsTheMarkup_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("cells");  // "x,y,height,text" ; ...
    QTest::newRow("exponent and dot") << "cos^{5}x*i"
        << "4,20,20,c;14,20,20,o;24,20,20,s;34,20,8,5;44,20,20,x;54,1,40,.;64,20,20,i";
    QTest::newRow("narrow after i and blank") << "i x(cos"
        << "4,20,20,i;9,20,20, ;14,20,20,x;24,20,20,(;29,20,20,c;39,20,20,o;49,20,20,s";
    // The denominator before the numerator, as the formula area draws them: the
    // cells are opaque, and a denominator's dot cell reaches up into the numerator.
    QTest::newRow("fraction rows 11 above and below, denominator first") << "\1" "1\2" "2\3"
        << "6,42,20,2;6,20,20,1";
    QTest::newRow("a product in the denominator does not reach the numerator") << "\1" "ab\2" "c*d\3"
        << "6,42,20,c;16,23,40,.;26,42,20,d;11,20,20,a;21,20,20,b";
    QTest::newRow("second row 44 lower") << "a\nb" << "4,20,20,a;4,64,20,b";
    // Limits centred above and below a sign taller than the row, small
    // characters 6 apart; the row's text top lower to make room above.
    QTest::newRow("sum limits above and below") << "\4{k=0}{5}x"
        << "10,20,8,5;4,61,8,k;10,61,8,=;16,61,8,0;26,34,20,x";
    QTest::newRow("two-digit exponent closes up, a blank after it too") << "x^{20} ="
        << "4,20,20,x;14,20,8,2;20,20,8,0;25,20,20, ;30,20,20,=";
    QTest::newRow("a sign after an exponent closes up") << "x^{2}+1"
        << "4,20,20,x;14,20,8,2;19,20,20,+;29,20,20,1";
    QTest::newRow("tn and ctg close up after t, as in the formula area") << "tn ctg"
        << "4,20,20,t;9,20,20,n;19,20,20, ;24,20,20,c;34,20,20,t;39,20,20,g";
    QTest::newRow("wide letters") << "Rem" << "4,20,20,R;16,20,20,e;26,20,20,m";
  }
  void drawsTheMarkup() {
    QFETCH(QString, markup);
    QFETCH(QString, cells);
    const std::string text = markup.toStdString();
    const display::StepSize size = display::MeasureStep(text);
    RecordingCanvas canvas(size.width, size.height);
    display::DrawStep(canvas, text);
    QStringList drawn;
    for (const DrawnText& t : canvas.texts)
      drawn << QStringLiteral("%1,%2,%3,%4").arg(t.x).arg(t.y).arg(t.height).arg(QString::fromStdString(t.text));
    QCOMPARE(drawn.join(';'), cells);
  }

  // Rows broken to a width: a chain's later link under its first "=", a term's
  // sign under the first term after it, a list at its items; the equations of
  // a step aligned at their "=".
  void breaksAndAligns_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("cells");
    QTest::newRow("chain and sum at 60") << "a = bb+cc = dd" << 60
        << "4,20,20,a;14,20,20, ;19,20,20,=;29,20,20, ;34,20,20,b;44,20,20,b;"
           "34,64,20,+;44,64,20,c;54,64,20,c;"
           "19,108,20,=;29,108,20, ;34,108,20,d;44,108,20,d";
    QTest::newRow("the same unbroken at 0") << "a = bb+cc = dd" << 0
        << "4,20,20,a;14,20,20, ;19,20,20,=;29,20,20, ;34,20,20,b;44,20,20,b;54,20,20,+;64,20,20,c;"
           "74,20,20,c;84,20,20, ;89,20,20,=;99,20,20, ;104,20,20,d;114,20,20,d";
    QTest::newRow("two equations aligned at =") << "a = b\nccc = d" << 0
        << "24,20,20,a;34,20,20, ;39,20,20,=;49,20,20, ;54,20,20,b;"
           "4,64,20,c;14,64,20,c;24,64,20,c;34,64,20, ;39,64,20,=;49,64,20, ;54,64,20,d";
    QTest::newRow("a first side past half the width: later lines 20 in") << "aaa = b+c" << 50
        << "4,20,20,a;14,20,20,a;24,20,20,a;"
           "24,64,20,=;34,64,20, ;39,64,20,b;24,108,20,+;34,108,20,c";
    QTest::newRow("a list at its items, no blank at a line's end") << "a = 1,   b = 2" << 60
        << "4,20,20,a;14,20,20, ;19,20,20,=;29,20,20, ;34,20,20,1;44,20,20,,;"
           "4,64,20,b;14,64,20, ;19,64,20,=;29,64,20, ;34,64,20,2";
    QTest::newRow("no break inside an exponent or before a sign's operand") << "a = b^{k-1}-c" << 64
        << "4,20,20,a;14,20,20, ;19,20,20,=;29,20,20, ;34,20,20,b;44,20,8,k;50,20,8,-;56,20,8,1;"
           "34,64,20,-;44,64,20,c";
  }
  void breaksAndAligns() {
    QFETCH(QString, markup);
    QFETCH(int, width);
    QFETCH(QString, cells);
    const std::string text = markup.toStdString();
    const display::StepSize size = display::MeasureStep(text, width);
    RecordingCanvas canvas(size.width, size.height);
    display::DrawStep(canvas, text, width);
    QStringList drawn;
    for (const DrawnText& t : canvas.texts)
      drawn << QStringLiteral("%1,%2,%3,%4").arg(t.x).arg(t.y).arg(t.height).arg(QString::fromStdString(t.text));
    QCOMPARE(drawn.join(';'), cells);
  }

  // The fraction bar: one black row under the longer part; the sigma's bars.
  void drawsBarsAndTheSigma() {
    const std::string fraction = "\1" "12\2" "3\3";
    RecordingCanvas canvas(display::MeasureStep(fraction).width, display::MeasureStep(fraction).height);
    display::DrawStep(canvas, fraction);
    const std::vector<int> bar = canvas.BlackRun(42);
    QCOMPARE(int(bar.size()), 22);  // the numerator's two cells and 2 more
    QCOMPARE(bar.front(), 4);
    const std::string sigma = "\4{k=0}{5}";
    RecordingCanvas sigmaCanvas(display::MeasureStep(sigma).width, display::MeasureStep(sigma).height);
    display::DrawStep(sigmaCanvas, sigma);
    for (const int row : {30, 31, 57, 58})  // the bars, two rows thick, 29 apart
      QCOMPARE(int(sigmaCanvas.BlackRun(row).size()), 16);
    QCOMPARE(int(sigmaCanvas.BlackRun(29).size()), 0);
    QCOMPARE(display::MeasureStep("a\n\1" "b\2" "c\3").height, 44 + 66);
  }
};

QTEST_MAIN(DerivationWindowTest)
#include "derivation_window_test.moc"
