// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The window moved to a screen of another device pixel ratio while it runs: the
// formula area is drawn again at the new ratio from the display state, which
// stays as it was, and the picture is painted again as blocks of that ratio.
// Qt's offscreen platform is given three screens side by side, at ratios 1, 1.5
// and 2, and the window is moved from one to another.

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "display/formula_drawing.h"
#include "formulas/identities/expansions.h"
#include "picture/picture.h"
#include "platform/bitmap_canvas.h"
#include "platform/classic_look.h"
#include "platform/colors.h"
#include "window_fixture.h"

namespace {

constexpr int kScreenWidth = 2000;  // each screen; screen i starts at x = i * kScreenWidth
const double kScreenRatios[] = {1.0, 1.5, 2.0};

// The window's top-left corner on screen `index`, where start-up puts it on the first.
QPoint On(int index) { return QPoint(index * kScreenWidth + 192, 161); }

int ScreenOf(double ratio) {
  for (int i = 0; i < 3; ++i)
    if (kScreenRatios[i] == ratio) return i;
  return -1;
}

// "" when the two bitmaps hold the same device pixels, else where they differ.
QString Difference(const QImage& shown, const QImage& expected) {
  if (shown.size() != expected.size())
    return QString("size %1x%2, expected %3x%4")
        .arg(shown.width()).arg(shown.height()).arg(expected.width()).arg(expected.height());
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != expected.pixel(x, y))
        return QString("device pixel %1, %2").arg(x).arg(y);
  return {};
}

}  // namespace

class RatioChangeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::ApplyClassicLook(*qApp);
    QCOMPARE(QGuiApplication::screens().size(), 3);
    for (int i = 0; i < 3; ++i)
      QCOMPARE(QGuiApplication::screens()[i]->devicePixelRatio(), kScreenRatios[i]);
  }

  void moveToAnotherScreen_data();
  void moveToAnotherScreen();
  void nothingShownYet();
};

void RatioChangeTest::moveToAnotherScreen_data() {
  QTest::addColumn<int>("button");  // 1 cos .. 4 ctg
  QTest::addColumn<QString>("n");
  QTest::addColumn<int>("position");
  QTest::addColumn<double>("from");
  QTest::addColumn<double>("to");
  QTest::newRow("tn(5x) from ratio 1 to 2") << 3 << "5" << 0 << 1.0 << 2.0;
  QTest::newRow("cos(20x) scrolled to 37, from 1 to 1.5") << 1 << "20" << 37 << 1.0 << 1.5;
  QTest::newRow("ctg(7x) from 2 to 1.5") << 4 << "7" << 0 << 2.0 << 1.5;
  QTest::newRow("sin(3x) from 2 back to 1") << 2 << "3" << 0 << 2.0 << 1.0;
  QTest::newRow("an empty n field (empty formula) from 1 to 2") << 1 << "" << 0 << 1.0 << 2.0;
}

void RatioChangeTest::moveToAnotherScreen() {
  QFETCH(int, button);
  QFETCH(QString, n);
  QFETCH(int, position);
  QFETCH(double, from);
  QFETCH(double, to);

  const auto form = app::CreateMainWindow();
  form->move(On(ScreenOf(from)));
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  QTRY_COMPARE(form->devicePixelRatioF(), from);

  form->Edit1->setText(n);
  form->ScrollBar1->setValue(position);
  platform::Button* buttons[] = {form->Button1, form->Button2, form->Button3, form->Button4};
  QTest::mouseClick(buttons[button - 1], Qt::LeftButton);
  QCOMPARE(form->Image1->Canvas().Ratio(), from);
  const int mode = form->DisplayModeValue();
  const QString edit2 = form->Edit2->text();
  const QString edit3 = form->Edit3->text();

  form->move(On(ScreenOf(to)));
  QTRY_COMPARE(form->Image1->Canvas().Ratio(), to);
  QTRY_COMPARE(form->Image2->Canvas().Ratio(), to);

  // The display state is as it was.
  QCOMPARE(form->DisplayModeValue(), mode);
  QCOMPARE(form->Edit2->text(), edit2);
  QCOMPARE(form->Edit3->text(), edit3);
  QCOMPARE(form->ScrollBar1->value(), position);
  QCOMPARE(form->Edit1->text(), n);

  // The formula area is what the command draws on a fresh area at the new
  // ratio: glyphs in the new detail, not the old bitmap resampled.
  platform::BitmapCanvas expected(367, 117, to);
  const std::string text = edit2.toStdString();
  if (mode == app::kModeLine) {
    display::ClearFormulaArea(expected);
    display::DrawSingleLine(expected, text, position);
  } else {
    display::DrawFraction(expected, text, edit3.toStdString(), position);
  }
  QCOMPARE(Difference(form->Image1->Canvas().Image(), expected.Image()), QString());

  // The picture: every logical pixel a block of one colour, that of the picture
  // painted at ratio 1.
  platform::BitmapCanvas once(85, 72);
  picture::PaintPicture(once);
  const platform::BitmapCanvas& shownPicture = form->Image2->Canvas();
  const QImage picture = shownPicture.Image();
  QCOMPARE(picture.size(), QSize(int(std::floor(85 * to + 0.5)), int(std::floor(72 * to + 0.5))));
  for (int dy = 0; dy < picture.height(); ++dy)
    for (int dx = 0; dx < picture.width(); ++dx) {
      // The logical pixel whose block holds device pixel (dx, dy).
      int x = int(dx / to);
      while (std::floor((x + 1) * to + 0.5) <= dx) ++x;
      while (std::floor(x * to + 0.5) > dx) --x;
      int y = int(dy / to);
      while (std::floor((y + 1) * to + 0.5) <= dy) ++y;
      while (std::floor(y * to + 0.5) > dy) --y;
      const QRgb p = picture.pixel(dx, dy);
      const platform::TColor c =
          platform::RGB(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p)));
      if (c != once.Pixel(x, y))
        QFAIL(qPrintable(QString("picture device pixel %1, %2 (logical %3, %4)")
                             .arg(dx).arg(dy).arg(x).arg(y)));
    }

  // And the screen shows the area's bitmap one to one.
  QTRY_COMPARE(form->Image1->grab().devicePixelRatio(), to);
  const QImage grabbed = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGBX8888);
  const QImage area = form->Image1->Canvas().Image();
  const QRect common = grabbed.rect() & area.rect();
  QVERIFY(common.width() >= int(367 * to) && common.height() >= int(117 * to));
  QCOMPARE(Difference(grabbed.copy(common), area.copy(common)), QString());
}

// Before any command the formula area has no bitmap: a move makes none, and the
// first command then draws at the screen's ratio.
void RatioChangeTest::nothingShownYet() {
  const auto form = app::CreateMainWindow();
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  form->move(On(ScreenOf(2.0)));
  QTRY_COMPARE(form->Image2->Canvas().Ratio(), 2.0);
  QVERIFY(testing_support::ShowsOnlyTheFace(*form->Image1));
  QCOMPARE(form->DisplayModeValue(), int(app::kModeNone));
  QVERIFY(form->Label4->isVisible());
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  QCOMPARE(form->Image1->Canvas().Ratio(), 2.0);
}

int main(int argc, char** argv) {
  // Three offscreen screens side by side, each with its own ratio.
  QTemporaryDir dir;
  const QString config = dir.filePath("screens.json");
  {
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    QString screens;
    for (int i = 0; i < 3; ++i)
      screens += QString(R"(%1{"name": "screen%2", "x": %3, "y": 0, "width": %4, "height": 1600, "dpr": %5})")
                     .arg(i ? ", " : "").arg(i).arg(i * kScreenWidth).arg(kScreenWidth)
                     .arg(kScreenRatios[i]);
    file.write(QString(R"({"screens": [%1]})").arg(screens).toUtf8());
  }
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  QApplication application(argc, argv);
  RatioChangeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ratio_change_test.moc"
