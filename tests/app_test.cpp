// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// The window: the n field's reading and correction, the start-up state, and the
// commands driven through the widgets.

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <set>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/read_count.h"
#include "platform/classic_look.h"
#include "platform/colors.h"
#include "window_fixture.h"

namespace {

// The ends of the 32-bit range. The reading tests expect a number too large in either direction to
// stop at one of these, keeping its sign.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Pixels of the formula area that are not white.
int InkIn(app::TForm1& form, QRect region) {
  // Counts by reading the canvas, not a screen grab, so a widget lying over the formula area, such
  // as the cover Label4, does not affect the result.
  platform::BitmapCanvas& canvas = form.Image1->Canvas();
  int ink = 0;
  // QRect's bottom and right are the last row and column inside it, so the loops include them:
  // QRect(12, 20, 340, 20) covers rows 20 to 39 and columns 12 to 351.
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (canvas.Pixel(x, y) != platform::clWhite) ++ink;
  return ink;
}

// One character cell as the formula area must show it: its top-left corner, its
// font height and the character.
struct Cell {
  int x;
  int y;
  // 20 for ordinary characters and 8 for the digits of an exponent. Both sizes have the same y
  // within a row, so a small digit hangs at the top of its line and reads as a superscript.
  int height;
  char c;
};
using Cells = std::vector<Cell>;

// cos^2x-sin^2x from its first character, as the layout places it.
const Cells kCos2FromStart{{12, 20, 20, 'c'}, {22, 20, 20, 'o'}, {32, 20, 20, 's'},
                           {42, 20, 8, '2'},  {52, 20, 20, 'x'}, {62, 20, 20, '-'},
                           {72, 20, 20, 's'}, {82, 20, 20, 'i'}, {87, 20, 20, 'n'},
                           {97, 20, 8, '2'},  {107, 20, 20, 'x'}};

// A white formula area with `cells` drawn by the canvas's own text output and,
// when barEnd > 0, the fraction bar on row 42 from x = 11 to barEnd.
platform::BitmapCanvas ExpectedArea(const Cells& cells, int barEnd = 0) {
  platform::BitmapCanvas area(app::kFormulaArea.width(), app::kFormulaArea.height());
  for (const Cell& cell : cells) {
    // Set again for each cell because the heights mix within one row; the canvas keeps the last
    // one set.
    area.SetFontHeight(cell.height);
    // A single char has no terminating zero, so the view is given its length of 1.
    area.TextOut(cell.x, cell.y, std::string_view(&cell.c, 1));
  }
  // With the default barEnd of 0 the loop does not run and no bar appears. The bar comes after the
  // cells because the lower row's cells also begin on row 42, and the bar's pixels must be the
  // ones that stay.
  for (int x = 11; x <= barEnd; ++x) area.SetPixel(x, 42, platform::clBlack);
  return area;
}

// "" when the formula area shows exactly `expected`, else the first pixel that differs.
QString FirstDifference(app::TForm1& form, const platform::BitmapCanvas& expected) {
  // Compares row by row from the top, over the size of the expected canvas. Returning a text
  // instead of a bool lets QCOMPARE against QString() print the place of the mismatch, for example
  // "pixel 12, 25".
  platform::BitmapCanvas& shown = form.Image1->Canvas();
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (shown.Pixel(x, y) != expected.Pixel(x, y)) return QString("pixel %1, %2").arg(x).arg(y);
  // A null QString, which Qt's comparison treats as equal to an empty one.
  return {};
}

}  // namespace

// Lets a test table hold Cells and QFETCH take them out again. The macro specialises a Qt
// template, so it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Cells)

class AppTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test. The style and palette belong to the application, so they are
  // in place before init() opens the first window.
  void initTestCase() { platform::ApplyClassicLook(*qApp); }
  // Qt Test calls init() and cleanup() around each row of a data table too, not just around each
  // function, so no row sees the text, mode or scroll position left by the one before.
  void init() { form_.Open(); }
  void cleanup() { form_.Close(); }

  // Qt Test pairs the functions by name: the one ending in _data fills the table, then its partner
  // runs once for each row. Renaming one without the other breaks the pair.
  void readCount_data();
  void readCount();
  void edit1Change_data();
  void edit1Change();
  void edit1ChangeRaisesItselfOnceMore();
  void typing_data();
  void typing();

  void startUpWindow();
  void classicColours_data();
  void classicColours();
  void theWindowShowsTheButtonFace();
  void startUpControls_data();
  void startUpControls();
  void startUpState();
  void captionsFitTheirLabels();

  void lineCommands_data();
  void lineCommands();
  void lineCommandWithAnEmptyField();
  void lineCommandsLeaveTheDenominatorAlone();

  void fractionCommands_data();
  void fractionCommands();
  void spaceAtStartPressesCtg();

  void scrolling_data();
  void scrolling();
  void scrollingBeforeAnyCommandShowsNothing();
  void scrollingAFractionMovesBothRows();
  void scrollingAfterAChangedNRedrawsTheOldFormula();
  void tabReachesTheScrollBarAfterTheButtons();
  void scrollKeys_data();
  void scrollKeys();

 private:
  // Shared by the tests but opened anew for each run, so pointers to its widgets must not be kept
  // from one test to the next.
  testing_support::Window form_;
};

// The grammar these rows fix: leading spaces, one optional sign, an optional hexadecimal prefix
// ($, x, X, 0x or 0X), then digits up to the first character that is not one. Where no digit is
// found the result is 0, so 0 also stands for unreadable text.
void AppTest::readCount_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  QTest::newRow("empty reads 0") << "" << 0;
  QTest::newRow("\"1\" reads 1") << "1" << 1;
  QTest::newRow("\"0\" reads 0") << "0" << 0;
  QTest::newRow("\"-4\" reads -4") << "-4" << -4;
  QTest::newRow("\"abc\" reads 0") << "abc" << 0;
  QTest::newRow("\"500\" reads 500") << "500" << 500;
  // Without a prefix the "a" is not a digit, so reading ends there and keeps the 7.
  QTest::newRow("\"7a\" reads 7") << "7a" << 7;
  QTest::newRow("\" 5\" reads 5") << " 5" << 5;
  QTest::newRow("\"5 \" reads 5") << "5 " << 5;
  QTest::newRow("\"007\" reads 7") << "007" << 7;
  QTest::newRow("\"+3\" reads 3") << "+3" << 3;
  // One sign is taken; the second is already a non-digit, so nothing has been read and the result
  // is 0.
  QTest::newRow("\"+-3\" reads 0") << "+-3" << 0;
  QTest::newRow("\"- 5\" reads 0") << "- 5" << 0;
  QTest::newRow("a tab is not a blank") << "\t5" << 0;
  QTest::newRow("\"$A\" reads 10") << "$A" << 10;
  QTest::newRow("\"0x0A\" reads 10") << "0x0A" << 10;
  QTest::newRow("\"$15\" reads 21") << "$15" << 21;
  QTest::newRow("\"x1F\" reads 31") << "x1F" << 31;
  QTest::newRow("\"X1f\" reads 31") << "X1f" << 31;
  QTest::newRow("\"0X10\" reads 16") << "0X10" << 16;
  // The sign comes before the prefix, and the spaces before both.
  QTest::newRow("\"  -$10\" reads -16") << "  -$10" << -16;
  QTest::newRow("\"$\" alone reads 0") << "$" << 0;
  QTest::newRow("\"0x\" alone reads 0") << "0x" << 0;
  QTest::newRow("\"0xG\" reads 0") << "0xG" << 0;
  QTest::newRow("\"$g\" reads 0") << "$g" << 0;
  QTest::newRow("Cyrillic reads 0") << QString::fromUtf8("пять") << 0;
  // Digits stop being taken once the value passes 214748364 (decimal) or
  // 268435455 (hexadecimal).
  QTest::newRow("\"99999999999\" stops after nine digits") << "99999999999" << 999999999;
  // After eight digits the value is 305419896, already past 268435455, so the 9 is not taken.
  QTest::newRow("\"$123456789\" stops after eight digits") << "$123456789" << 0x12345678;
  // The largest values, and the digit that would overflow: saturated, not wrapped.
  QTest::newRow("\"2147483647\" is the largest") << "2147483647" << kMax;
  // After nine digits the value is 214748364, which is not past the limit, so the tenth digit is
  // still taken: 2147483640 + 8 is one more than the largest value and gives kMax.
  QTest::newRow("\"2147483648\" saturates") << "2147483648" << kMax;
  QTest::newRow("\"2147483649\" saturates") << "2147483649" << kMax;
  // The negative side reaches one further than the positive, so the same digits that saturate
  // without the sign are exact here.
  QTest::newRow("\"-2147483648\" is the smallest") << "-2147483648" << kMin;
  QTest::newRow("\"-2147483649\" saturates") << "-2147483649" << kMin;
  QTest::newRow("\"$7FFFFFFF\" is the largest") << "$7FFFFFFF" << kMax;
  QTest::newRow("\"$80000000\" saturates") << "$80000000" << kMax;
  // Seven F's make exactly 268435455, the limit itself and not past it. The eighth is therefore
  // taken, and the result saturates instead of wrapping round to -1.
  QTest::newRow("\"$FFFFFFFF\" saturates") << "$FFFFFFFF" << kMax;
  QTest::newRow("\"-$FFFFFFFF\" saturates") << "-$FFFFFFFF" << kMin;
}

void AppTest::readCount() {
  QFETCH(QString, text);
  QFETCH(int, value);
  QCOMPARE(app::ReadCount(text.toStdString()), value);
}

// The field accepts 1 to 20. A text that reads below becomes "1" and one that reads above becomes
// "20"; anything in the range keeps its spelling. Empty text reads 0 too but is exempt, so that a
// user can clear the field before typing.
void AppTest::edit1Change_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("corrected");
  QTest::newRow("\"0\" becomes 1") << "0" << "1";
  QTest::newRow("\"-4\" becomes 1") << "-4" << "1";
  QTest::newRow("\"abc\" becomes 1") << "abc" << "1";
  QTest::newRow("\"21\" becomes 20") << "21" << "20";
  QTest::newRow("\"500\" becomes 20") << "500" << "20";
  QTest::newRow("\"$15\" reads 21, becomes 20") << "$15" << "20";
  QTest::newRow("\"7a\" stays") << "7a" << "7a";
  QTest::newRow("\" 5\" stays") << " 5" << " 5";
  QTest::newRow("\"$A\" stays") << "$A" << "$A";
  QTest::newRow("\"0x0A\" stays") << "0x0A" << "0x0A";
  QTest::newRow("\"20\" stays") << "20" << "20";
  // Texts that read 20 without being "20" are left as typed.
  QTest::newRow("\" 20\" reads 20 and stays") << " 20" << " 20";
  QTest::newRow("\"$14\" reads 20 and stays") << "$14" << "$14";
  QTest::newRow("\"020\" reads 20 and stays") << "020" << "020";
  QTest::newRow("\"20abc\" reads 20 and stays") << "20abc" << "20abc";
  QTest::newRow("\"1\" stays") << "1" << "1";
  QTest::newRow("empty stays empty") << "" << "";
  // This depends on ReadCount saturating: a wrapped value would be negative and the field would be
  // corrected to "1", the wrong end of the range.
  QTest::newRow("\"2147483648\" becomes 20, not 1") << "2147483648" << "20";
  QTest::newRow("\"-2147483649\" becomes 1") << "-2147483649" << "1";
  QTest::newRow("\"$FFFFFFFF\" becomes 20") << "$FFFFFFFF" << "20";
}

void AppTest::edit1Change() {
  QFETCH(QString, text);
  QFETCH(QString, corrected);
  // setText raises textChanged before it returns, so the correction has already happened when the
  // next line reads the field.
  form_->Edit1->setText(text);
  QCOMPARE(form_->Edit1->text(), corrected);
}

// A correction is itself a change of the text and raises the signal again from within the first.
// The count shows that this second pass settles instead of going round further.
void AppTest::edit1ChangeRaisesItselfOnceMore() {
  QSignalSpy changes(form_->Edit1, &QLineEdit::textChanged);
  form_->Edit1->setText("0");
  // "0" and the correction "1", whose own pass changes nothing more.
  QCOMPARE(changes.count(), 2);
  QCOMPARE(form_->Edit1->text(), QString("1"));
}

// These results differ from edit1Change's for the same characters, because there the text arrives
// whole and here the correction runs between the keys, with the next key added after the corrected
// text.
void AppTest::typing_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("field");
  QTest::newRow("\"5\" stays") << "5" << "5";
  QTest::newRow("\"21\" becomes 20") << "21" << "20";
  // "5" stays, "50" becomes "20", and the last key makes "200", which becomes "20" again.
  QTest::newRow("\"500\" becomes 20 at its second digit") << "500" << "20";
  QTest::newRow("\"0\" becomes 1") << "0" << "1";
  // Each keystroke is corrected: "-" alone becomes "1", then "4" follows it.
  QTest::newRow("\"-4\" typed becomes 14") << "-4" << "14";
  // "a" reads 0 and becomes "1". Then "1b" and "1bc" both read 1, which is in range, so the
  // letters stay.
  QTest::newRow("\"abc\" typed becomes 1bc") << "abc" << "1bc";
}

void AppTest::typing() {
  QFETCH(QString, keys);
  QFETCH(QString, field);
  form_->Edit1->setFocus();
  // The window opens with "1" in the field, and keys would be added to it: "5" would give "15".
  // The check after this also shows that the empty field is left empty and not corrected to "1".
  form_->Edit1->clear();
  QCOMPARE(form_->Edit1->text(), QString());
  QTest::keyClicks(form_->Edit1, keys);
  QCOMPARE(form_->Edit1->text(), field);
}

void AppTest::startUpWindow() {
  QCOMPARE(form_->windowTitle(), QString("Kelvado"));
  QCOMPARE(form_->pos(), QPoint(192, 161));
  QCOMPARE(form_->size(), QSize(609, 383));
  // pixelSize() is -1 for a font set in points, so this also shows that the size is fixed in
  // pixels and does not depend on the screen's resolution.
  QCOMPARE(form_->font().pixelSize(), 10);
  QCOMPARE(QApplication::style()->name().toLower(), QString("windows"));
}

// The classic scheme's colours, as RGB values written out here, on the palette
// and on the screen: a plain stretch of the window is the button face.
void AppTest::classicColours_data() {
  // The role travels as an int, which Qt Test can store without registering the enum;
  // classicColours() casts it back.
  QTest::addColumn<int>("role");
  QTest::addColumn<QColor>("colour");
  // A platform TColor keeps red in its lowest byte, so this colour is 0xC8D0D4 there. Expecting a
  // QColor with its parts spelled out would show red and blue swapped on the way.
  QTest::newRow("window: button face") << int(QPalette::Window) << QColor(212, 208, 200);
  QTest::newRow("button: button face") << int(QPalette::Button) << QColor(212, 208, 200);
  QTest::newRow("light: button highlight") << int(QPalette::Light) << QColor(255, 255, 255);
  QTest::newRow("mid: button shadow") << int(QPalette::Mid) << QColor(128, 128, 128);
  QTest::newRow("dark: button shadow") << int(QPalette::Dark) << QColor(128, 128, 128);
  QTest::newRow("shadow: dark shadow") << int(QPalette::Shadow) << QColor(64, 64, 64);
  QTest::newRow("base: window") << int(QPalette::Base) << QColor(255, 255, 255);
  QTest::newRow("text: window text") << int(QPalette::Text) << QColor(0, 0, 0);
  QTest::newRow("highlight") << int(QPalette::Highlight) << QColor(10, 36, 106);
}

void AppTest::classicColours() {
  QFETCH(int, role);
  QFETCH(QColor, colour);
  // The window's palette and the application's are both checked, since a palette set on one widget
  // alone would leave the other wrong.
  QCOMPARE(form_->palette().color(QPalette::ColorRole(role)), colour);
  QCOMPARE(QApplication::palette().color(QPalette::ColorRole(role)), colour);
}

void AppTest::theWindowShowsTheButtonFace() {
  const QImage shown = form_->grab().toImage();
  // Four points clear of the controls listed in startUpControls_data: the left margin at two
  // heights, the bottom right corner, and the space below the scroll bar, which ends at row 195.
  for (const QPoint at : {QPoint(5, 5), QPoint(5, 300), QPoint(600, 370), QPoint(300, 250)})
    QCOMPARE(shown.pixelColor(at), QColor(212, 208, 200));
}

void AppTest::startUpControls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("visible");
  // Builds one row. The widget's object name doubles as the row's title and as the key for
  // findChild, so a renamed widget fails its own row.
  auto row = [](const char* name, QRect g, const char* text, bool visible = true) {
    QTest::newRow(name) << QString(name) << g << QString::fromUtf8(text) << visible;
  };
  row("Label1", {85, 7, 422, 24}, "   разложение тригонометрических функций    ");
  row("Label2", {20, 59, 104, 13}, "количество частей n");
  row("Label3", {78, 33, 396, 13},
      "  (  теоремы сложения для кратных аргументов: cos(nx), sin(nx), tn(nx), ctg(nx)  )");
  // Expected to be visible although Label4 covers it: isVisible() tells whether a widget is shown,
  // not whether something lies on top of it.
  row("Image1", {202, 59, 367, 117}, "");
  row("Label4", {202, 59, 367, 117}, "");  // moved over the formula area at start-up
  row("Image2", {104, 98, 85, 72}, "");
  row("Label5", {102, 176, 96, 13}, "www.kelvado.test");
  row("Edit1", {137, 59, 33, 21}, "1");
  row("Button1", {26, 98, 59, 13}, "cos");
  row("Button2", {26, 124, 59, 13}, "sin");
  row("Button3", {26, 150, 59, 13}, "tn");
  row("Button4", {26, 176, 59, 13}, "ctg");
  // Edit2 and Edit3 are hidden and serve as storage: Edit2 holds the line formula or the
  // numerator, Edit3 the denominator.
  row("Edit2", {202, 59, 338, 21}, "", false);
  row("Edit3", {202, 104, 338, 21}, "", false);
  row("ScrollBar1", {202, 176, 367, 20}, "");
}

void AppTest::startUpControls() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(bool, visible);
  auto* widget = form_->findChild<QWidget*>(name);
  QVERIFY(widget);
  QCOMPARE(widget->geometry(), geometry);
  QCOMPARE(widget->isVisible(), visible);
  QString shown;
  // The casts give null for a widget of another class. The areas and the scroll bar thus leave the
  // text empty, which matches the "" in their rows.
  if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) shown = edit->text();
  if (auto* button = qobject_cast<QPushButton*>(widget)) shown = button->text();
  QCOMPARE(shown, text);
}

void AppTest::startUpState() {
  app::TForm1& f = *form_;
  // Focus arrives through the event loop once the window is active, so this waits for it instead
  // of checking at once.
  QTRY_COMPARE(QApplication::focusWidget(), f.Button4);
  QCOMPARE(f.DisplayModeValue(), int(app::kModeNone));

  // The captions keep their blanks.
  QCOMPARE(f.Label1->text().size(), 44);
  QCOMPARE(f.Label3->text().size(), 82);

  // Fonts and colours of the table.
  QCOMPARE(f.Label1->font().pixelSize(), 19);
  QCOMPARE(f.Label3->font().pixelSize(), 11);
  QCOMPARE(f.Label2->font().pixelSize(), 10);
  QCOMPARE(f.Label1->palette().color(QPalette::Window), QColor(0, 255, 255));
  QCOMPARE(f.Label3->palette().color(QPalette::WindowText), QColor(166, 202, 240));
  // Without autoFillBackground a label does not paint its palette's Window colour. For Label4 that
  // would let the formula area show through the cover.
  for (QLabel* label : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5})
    QVERIFY2(label->autoFillBackground(), qPrintable(label->objectName()));

  // The cover: a plain highlight-coloured rectangle exactly over the formula
  // area, and above it.
  QVERIFY(f.Label4->isVisible());
  QCOMPARE(f.Label4->geometry(), f.Image1->geometry());
  QCOMPARE(f.Label4->palette().color(QPalette::Window), QColor(255, 255, 255));
  // Qt stacks sibling widgets in the order of their parent's child list, later ones on top, so
  // positions in the list tell what covers what.
  const QObjectList& stack = f.children();
  QVERIFY(stack.indexOf(f.Label4) > stack.indexOf(f.Image1));
  QVERIFY(stack.indexOf(f.Label4) < stack.indexOf(f.Image2));

  // The formula area shows nothing yet, not even a white bitmap; the picture
  // area's bitmap is its size.
  QVERIFY(testing_support::ShowsOnlyTheFace(*f.Image1));
  QCOMPARE(f.Image2->Canvas().Width(), 85);
  QCOMPARE(f.Image2->Canvas().Height(), 72);

  QCOMPARE(f.ScrollBar1->orientation(), Qt::Horizontal);
  QCOMPARE(f.ScrollBar1->minimum(), 0);
  QCOMPARE(f.ScrollBar1->maximum(), 100);
  QCOMPARE(f.ScrollBar1->value(), 0);
  QCOMPARE(f.ScrollBar1->singleStep(), 1);
  // A page is one step as well, which is why the Page Up and Page Down rows of scrollKeys expect
  // the same moves as the arrows.
  QCOMPARE(f.ScrollBar1->pageStep(), 1);
}

void AppTest::captionsFitTheirLabels() {
  for (QLabel* label : {form_->Label1, form_->Label2, form_->Label3, form_->Label5}) {
    // The advance includes the blanks at the ends of a caption. It depends on the font the system
    // supplies, hence the family name in the failure message. Label4 is left out because it has no
    // text.
    const int advance = QFontMetrics(label->font()).horizontalAdvance(label->text());
    QVERIFY2(advance <= label->width(),
             qPrintable(QString("%1 needs %2 of %3 pixels in %4")
                            .arg(label->objectName())
                            .arg(advance)
                            .arg(label->width())
                            .arg(label->font().family())));
  }
}

void AppTest::lineCommands_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("n");
  QTest::addColumn<QString>("formula");
  // The coefficients are binomials with alternating signs, cos taking the even powers of sin and
  // sin the odd ones. For n = 3 these are C(3,0) = 1 and C(3,2) = 3; a coefficient or exponent of
  // 1 is not written.
  QTest::newRow("cos, n = 3") << "Button1" << "3" << "cos^3x-3*cos x*sin^2x";
  QTest::newRow("sin, n = 3") << "Button2" << "3" << "3*cos^2x*sin x-sin^3x";
  QTest::newRow("cos, n = 1") << "Button1" << "1" << "cos x";
  // "$A" reads 10, so the coefficients are C(10,1) = 10, C(10,3) = 120, C(10,5) = 252, then 120
  // and 10 again.
  QTest::newRow("sin, n read from \"$A\"") << "Button2" << "$A"
                                           << QString::fromStdString(
                                                  "10*cos^9x*sin x-120*cos^7x*sin^3x+252*cos^5x*"
                                                  "sin^5x-120*cos^3x*sin^7x+10*cos x*sin^9x");
}

void AppTest::lineCommands() {
  QFETCH(QString, button);
  QFETCH(QString, n);
  QFETCH(QString, formula);
  form_->Edit1->setText(n);
  QTest::mouseClick(form_->findChild<QPushButton*>(button), Qt::LeftButton);
  QVERIFY(!form_->Label4->isVisible());
  QCOMPARE(form_->DisplayModeValue(), int(app::kModeLine));
  QCOMPARE(form_->Edit2->text(), formula);
  // Ink on the line's rows, from its first character on; none above or below.
  QVERIFY(InkIn(*form_, QRect(12, 20, 340, 20)) > 20);
  // Rows 42 to 116, where a fraction has its bar and its lower text. A line formula must leave
  // them white.
  QCOMPARE(InkIn(*form_, QRect(0, 42, 367, 75)), 0);
}

// The empty field reads 0 without being corrected. The command still counts as one: the mode
// changes to kModeLine, with an empty formula and a white area.
void AppTest::lineCommandWithAnEmptyField() {
  form_->Edit1->clear();
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QCOMPARE(form_->DisplayModeValue(), int(app::kModeLine));
  QCOMPARE(form_->Edit2->text(), QString());
  QCOMPARE(InkIn(*form_, QRect(0, 0, 367, 117)), 0);
}

void AppTest::lineCommandsLeaveTheDenominatorAlone() {
  // A marker planted by hand, which must survive both commands: cos and sin store their result in
  // Edit2 and have no business in Edit3.
  form_->Edit3->setText("1-tn^2x");
  form_->Edit1->setText("2");
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  QCOMPARE(form_->Edit2->text(), QString("2*cos x*sin x"));
  QCOMPARE(form_->Edit3->text(), QString("1-tn^2x"));
}

void AppTest::fractionCommands_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("n");
  QTest::addColumn<QString>("numerator");
  QTest::addColumn<QString>("denominator");
  QTest::newRow("tn, n = 2") << "Button3" << "2" << "2*tn x" << "1-tn^2x";
  QTest::newRow("ctg, n = 3") << "Button4" << "3" << "ctg^3x-3*ctg x" << "3*ctg^2x-1";
  // For n = 0 the one binomial term is C(0,0) = 1. It belongs to the denominator of tn and, as ctg
  // is the inverse, to the numerator of ctg; the other part stays empty.
  QTest::newRow("tn, empty field") << "Button3" << "" << "" << "1";
  QTest::newRow("ctg, empty field") << "Button4" << "" << "1" << "";
}

void AppTest::fractionCommands() {
  QFETCH(QString, button);
  QFETCH(QString, n);
  QFETCH(QString, numerator);
  QFETCH(QString, denominator);
  form_->Edit1->setText(n);
  QTest::mouseClick(form_->findChild<QPushButton*>(button), Qt::LeftButton);
  QVERIFY(!form_->Label4->isVisible());
  QCOMPARE(form_->DisplayModeValue(), int(app::kModeFraction));
  QCOMPARE(form_->Edit2->text(), numerator);
  QCOMPARE(form_->Edit3->text(), denominator);
  // The bar on row 42 starts at x = 11, whatever the texts.
  platform::BitmapCanvas& canvas = form_->Image1->Canvas();
  // The white pixel just before the bar fixes its left end; a bar starting further left would pass
  // the second check alone.
  QCOMPARE(canvas.Pixel(10, 42), platform::clWhite);
  QCOMPARE(canvas.Pixel(11, 42), platform::clBlack);
}

void AppTest::spaceAtStartPressesCtg() {
  QTRY_COMPARE(QApplication::focusWidget(), form_->Button4);
  // The field still holds the "1" it opens with, so this gives ctg for n = 1: "ctg x" over "1".
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(form_->DisplayModeValue(), int(app::kModeFraction));
  QCOMPARE(form_->Edit2->text(), QString("ctg x"));
  QCOMPARE(form_->Edit3->text(), QString("1"));
}

// What the formula area shows after a scroll, compared pixel for pixel with the
// expected cells drawn at the positions written out in each row.
void AppTest::scrolling_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("n");
  QTest::addColumn<int>("position");
  QTest::addColumn<Cells>("cells");
  QTest::newRow("cos n = 2 at 0 starts at the first character")
      << "Button1" << "2" << 0 << kCos2FromStart;
  QTest::newRow("cos n = 2 at 50 starts at the minus")
      << "Button1" << "2" << 50
      << Cells{{12, 20, 20, '-'}, {22, 20, 20, 's'}, {32, 20, 20, 'i'}, {37, 20, 20, 'n'},
               {47, 20, 8, '2'}, {57, 20, 20, 'x'}};
  QTest::newRow("cos n = 2 at 100 keeps only the last x")
      << "Button1" << "2" << 100 << Cells{{12, 20, 20, 'x'}};
  // A length of 0 leaves no character to start from, and a position above 0 must cope with that.
  QTest::newRow("empty text draws nothing at 60") << "Button1" << "" << 60 << Cells{};
}

void AppTest::scrolling() {
  QFETCH(QString, button);
  QFETCH(QString, n);
  QFETCH(int, position);
  QFETCH(Cells, cells);
  form_->Edit1->setText(n);
  QTest::mouseClick(form_->findChild<QPushButton*>(button), Qt::LeftButton);
  form_->ScrollBar1->setValue(position);
  QCOMPARE(FirstDifference(*form_, ExpectedArea(cells)), QString());
}

void AppTest::scrollingBeforeAnyCommandShowsNothing() {
  // Without a command there is no formula to move, so the scroll must neither lift the cover nor
  // change the mode.
  form_->ScrollBar1->setValue(40);
  QVERIFY(form_->Label4->isVisible());
  QCOMPARE(form_->DisplayModeValue(), int(app::kModeNone));
  QCOMPARE(InkIn(*form_, QRect(0, 0, 367, 117)), 0);
}

void AppTest::scrollingAFractionMovesBothRows() {
  form_->Edit1->setText("2");
  QTest::mouseClick(form_->Button3, Qt::LeftButton);
  form_->ScrollBar1->setValue(50);
  // Both rows start at the 4th character, counted on the longer denominator.
  const Cells cells{{7, 42, 20, 'n'}, {17, 42, 8, '2'}, {27, 42, 20, 'x'},
                    {11, 20, 20, 'n'}, {21, 20, 20, ' '}, {26, 20, 20, 'x'}};
  // 35 is the last column of the upper x's cell, 26 + 10 - 1.
  QCOMPARE(FirstDifference(*form_, ExpectedArea(cells, 35)), QString());
}

void AppTest::scrollingAfterAChangedNRedrawsTheOldFormula() {
  form_->Edit1->setText("2");
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  // Scrolling draws from the text the last command stored, not from the n field. A valid new n
  // must therefore change neither Edit2 nor what is drawn until a button is pressed.
  form_->Edit1->setText("5");
  form_->ScrollBar1->setValue(50);
  QCOMPARE(form_->Edit2->text(), QString("cos^2x-sin^2x"));
  const Cells cells{{12, 20, 20, '-'}, {22, 20, 20, 's'}, {32, 20, 20, 'i'},
                    {37, 20, 20, 'n'}, {47, 20, 8, '2'},  {57, 20, 20, 'x'}};
  QCOMPARE(FirstDifference(*form_, ExpectedArea(cells)), QString());
}

void AppTest::tabReachesTheScrollBarAfterTheButtons() {
  form_->Edit1->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), form_->Edit1);
  // The list names its element type because the pointers are of different widget classes, from
  // which the compiler could not deduce a common one.
  for (QWidget* next : std::initializer_list<QWidget*>{form_->Button1, form_->Button2,
                                                       form_->Button3, form_->Button4,
                                                       form_->ScrollBar1}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The next Tab goes to the widget that has the focus, so the loop waits for the focus to
    // arrive before it sends another.
    QTRY_COMPARE(QApplication::focusWidget(), next);
  }
}

// cos(2x), 13 characters, from position 24 (start 3) or 25 (start 4), so that
// every key's step changes what is drawn.
void AppTest::scrollKeys_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("to");
  QTest::addColumn<Cells>("cells");
  // 1 + 24 * 12 / 100 = 3.88, rounded down to 3, and 1 + 25 * 12 / 100 = 4 exactly. Most single
  // steps would leave the start where it was, and a missing redraw would go unnoticed.
  const Cells start3{{12, 20, 20, 's'}, {22, 20, 8, '2'},  {32, 20, 20, 'x'},
                     {42, 20, 20, '-'}, {52, 20, 20, 's'}, {62, 20, 20, 'i'},
                     {67, 20, 20, 'n'}, {77, 20, 8, '2'},  {87, 20, 20, 'x'}};
  // Start 4 falls on the "^": the exponent's digit is still small.
  const Cells start4{{12, 20, 8, '2'},  {22, 20, 20, 'x'}, {32, 20, 20, '-'},
                     {42, 20, 20, 's'}, {52, 20, 20, 'i'}, {57, 20, 20, 'n'},
                     {67, 20, 8, '2'},  {77, 20, 20, 'x'}};
  const Cells lastX{{12, 20, 20, 'x'}};
  QTest::newRow("Right raises by one") << 24 << int(Qt::Key_Right) << 25 << start4;
  QTest::newRow("Down raises by one") << 24 << int(Qt::Key_Down) << 25 << start4;
  QTest::newRow("Page Down raises by one") << 24 << int(Qt::Key_PageDown) << 25 << start4;
  QTest::newRow("Left lowers by one") << 25 << int(Qt::Key_Left) << 24 << start3;
  QTest::newRow("Up lowers by one") << 25 << int(Qt::Key_Up) << 24 << start3;
  QTest::newRow("Page Up lowers by one") << 25 << int(Qt::Key_PageUp) << 24 << start3;
  QTest::newRow("End goes to 100") << 24 << int(Qt::Key_End) << 100 << lastX;
  QTest::newRow("Home goes to 0") << 24 << int(Qt::Key_Home) << 0 << kCos2FromStart;
  // The step past the end is cut off by setValue, which keeps a slider's value between its minimum
  // and maximum.
  QTest::newRow("Right stops at 100") << 100 << int(Qt::Key_Right) << 100 << lastX;
  QTest::newRow("Left stops at 0") << 0 << int(Qt::Key_Left) << 0 << kCos2FromStart;
}

void AppTest::scrollKeys() {
  QFETCH(int, from);
  QFETCH(int, key);
  QFETCH(int, to);
  QFETCH(Cells, cells);
  form_->Edit1->setText("2");
  // The command comes first: without a formula the scroll bar would move but nothing would be
  // drawn to compare.
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  form_->ScrollBar1->setValue(from);
  form_->ScrollBar1->setFocus();
  QTest::keyClick(form_->ScrollBar1, Qt::Key(key));
  // The value and the drawing are checked separately, because the bar could move without the
  // formula area being drawn again.
  QCOMPARE(form_->ScrollBar1->value(), to);
  QCOMPARE(FirstDifference(*form_, ExpectedArea(cells)), QString());
}

// Expands to a main() that creates the QApplication the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(AppTest)
#include "app_test.moc"
