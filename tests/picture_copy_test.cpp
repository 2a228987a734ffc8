// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// "Копировать как рисунок": the PNG the window puts on the clipboard, decoded
// by Qt's PNG reader and held against what the formula area itself shows.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/identity_picture.h"
#include "app/main_window.h"
#include "copy_menu.h"
#include "formulas/identities/expansions.h"
#include "window_fixture.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// What the clipboard's image/png holds, decoded; a null image if none.
QImage ClipboardPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat("image/png")) return {};
  return QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32);
}

struct Ink {
  int left = -1, right = -1, top = -1, bottom = -1;  // -1: no ink at all
};

// The bounding box of every pixel that is not white, within `region`.
Ink InkIn(const QImage& image, QRect region) {
  Ink ink;
  region &= image.rect();
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x) {
      if (image.pixel(x, y) == kWhite) continue;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
    }
  return ink;
}

}  // namespace

class PictureCopyTest : public QObject {
  Q_OBJECT

 private:
  testing_support::Window form_;

  QImage CopyPicture() {
    QGuiApplication::clipboard()->clear();
    form_->CopyPictureAction->trigger();
    return ClipboardPicture();
  }

  // The formula area's pixels as the window paints them.
  QImage AreaShown() const {
    return form_->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  static void AddIdentityColumns() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("n");
  }

 private slots:
  void init() { form_.Open(); }
  void cleanup() { form_.Close(); }

  void aPictureIsAsLargeAsItsIdentityNeeds_data() {
    AddIdentityColumns();
    QTest::addColumn<QSize>("size");
    // A line is 60 rows high, a fraction 82; the width runs 22 past the last
    // character of the right side.
    QTest::newRow("cos(x)") << "Button1" << 1 << QSize(148, 60);
    QTest::newRow("sin(x)") << "Button2" << 1 << QSize(138, 60);
    QTest::newRow("tn(x)") << "Button3" << 1 << QSize(118, 82);
    QTest::newRow("ctg(x)") << "Button4" << 1 << QSize(138, 82);
    QTest::newRow("cos(5x)") << "Button1" << 5 << QSize(438, 60);
    QTest::newRow("tn(2x)") << "Button3" << 2 << QSize(153, 82);
    QTest::newRow("cos(20x), far wider than the area") << "Button1" << 20 << QSize(1869, 60);
    QTest::newRow("sin(20x)") << "Button2" << 20 << QSize(1868, 60);
    QTest::newRow("tn(20x)") << "Button3" << 20 << QSize(1127, 82);
    QTest::newRow("ctg(20x)") << "Button4" << 20 << QSize(1237, 82);
  }

  void aPictureIsAsLargeAsItsIdentityNeeds() {
    QFETCH(QString, button);
    QFETCH(int, n);
    QFETCH(QSize, size);
    form_.Command(button, n);
    QVERIFY(form_->CopyPictureAction->isEnabled());
    const QImage picture = CopyPicture();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), size);
  }

  // The right side is the area's own drawing at scroll position 0, moved right
  // by the left side's width, pixel for pixel as far as the area reaches; the
  // copy does not depend on where the area is scrolled to.
  void theRightSideIsWhatTheAreaShows_data() {
    AddIdentityColumns();
    QTest::addColumn<int>("shift");   // the left side's width
    QTest::addColumn<int>("scroll");  // when the copy is made
    QTest::newRow("cos(x)") << "Button1" << 1 << 79 << 0;
    QTest::newRow("sin(3x) scrolled to 50") << "Button2" << 3 << 84 << 50;
    QTest::newRow("tn(x)") << "Button3" << 1 << 64 << 0;
    QTest::newRow("tn(2x)") << "Button3" << 2 << 74 << 0;
    QTest::newRow("ctg(4x) scrolled to 100") << "Button4" << 4 << 84 << 100;
    QTest::newRow("cos(12x) scrolled to 63") << "Button1" << 12 << 99 << 63;
    QTest::newRow("sin(20x)") << "Button2" << 20 << 94 << 0;
    QTest::newRow("tn(20x) scrolled to 20") << "Button3" << 20 << 84 << 20;
    QTest::newRow("ctg(17x)") << "Button4" << 17 << 94 << 0;
  }

  void theRightSideIsWhatTheAreaShows() {
    QFETCH(QString, button);
    QFETCH(int, n);
    QFETCH(int, shift);
    QFETCH(int, scroll);
    form_.Command(button, n);
    const QImage area = AreaShown();
    QCOMPARE(area.size(), QSize(367, 117));
    form_->ScrollBar1->setValue(scroll);
    const QImage picture = CopyPicture();
    QVERIFY(!picture.isNull());

    const int columns = std::min(area.width(), picture.width() - shift);
    QVERIFY(columns > 40);
    for (int y = 0; y < area.height(); ++y) {
      for (int x = 0; x < columns; ++x) {
        // Below the picture the area holds nothing: no row was cut off.
        const QRgb expected = y < picture.height() ? picture.pixel(shift + x, y) : kWhite;
        if (area.pixel(x, y) != expected)
          QFAIL(qPrintable(QString("area (%1, %2) is %3, picture (%4, %2) is %5")
                               .arg(x).arg(y).arg(area.pixel(x, y), 0, 16)
                               .arg(shift + x).arg(expected, 0, 16)));
      }
    }
  }

  // The left side is drawn in the rows' own glyph cells: "tn" and "ctg" of a
  // fraction's left side are the pixels of the numerator's "tn x" and "ctg x"
  // of n = 1, only lower (top 31 instead of 20); "sin" of a line's left side
  // those of sin(x) on the same row.
  void theLeftSideHasTheAreasGlyphs_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("width");  // of the function name's cells
    QTest::addColumn<int>("drop");   // rows below the area's row
    QTest::newRow("tn") << "Button3" << 15 << 11;
    QTest::newRow("ctg") << "Button4" << 25 << 11;
    QTest::newRow("sin") << "Button2" << 25 << 0;
  }

  void theLeftSideHasTheAreasGlyphs() {
    QFETCH(QString, button);
    QFETCH(int, width);
    QFETCH(int, drop);
    form_.Command(button, 1);
    const QImage name = AreaShown().copy(12, 20, width, 20);
    form_.Command(button, 7);
    const QImage picture = CopyPicture();
    QCOMPARE(picture.copy(12, 20 + drop, width, 20), name);
    QVERIFY(InkIn(name, name.rect()).left >= 0);
  }

  // On white, only white and the text colour; white margins of 12 columns on
  // either side and 20 rows above and below the rows of cells; ink right up to
  // them, so nothing is cut off and nothing is left over, also at n = 20.
  void marginsAreWhiteAndNothingIsCutOff_data() {
    AddIdentityColumns();
    QTest::addColumn<int>("inkBottomAtMost");
    for (int n : {1, 9, 20}) {
      QTest::addRow("cos(%dx)", n) << "Button1" << n << 39;
      QTest::addRow("sin(%dx)", n) << "Button2" << n << 39;
      QTest::addRow("tn(%dx)", n) << "Button3" << n << 61;
      QTest::addRow("ctg(%dx)", n) << "Button4" << n << 61;
    }
  }

  void marginsAreWhiteAndNothingIsCutOff() {
    QFETCH(QString, button);
    QFETCH(int, n);
    QFETCH(int, inkBottomAtMost);
    form_.Command(button, n);
    const QImage picture = CopyPicture();
    QVERIFY(!picture.isNull());
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        if (pixel != kWhite && pixel != kBlack)
          QFAIL(qPrintable(QString("(%1, %2) is %3").arg(x).arg(y).arg(pixel, 0, 16)));
      }
    const Ink ink = InkIn(picture, picture.rect());
    QVERIFY(ink.left >= 12 && ink.left <= 14);
    QVERIFY2(ink.right <= picture.width() - 13 && ink.right >= picture.width() - 16,
             qPrintable(QString("last ink at %1 of %2").arg(ink.right).arg(picture.width())));
    QVERIFY(ink.top >= 20 && ink.top <= 28);
    QVERIFY(ink.bottom <= inkBottomAtMost && ink.bottom >= inkBottomAtMost - 6);
  }

  void theWidthGrowsWithN_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("cos") << "Button1";
    QTest::newRow("sin") << "Button2";
    QTest::newRow("tn") << "Button3";
    QTest::newRow("ctg") << "Button4";
  }

  void theWidthGrowsWithN() {
    QFETCH(QString, button);
    int before = 0;
    for (int n = 1; n <= 20; ++n) {
      form_.Command(button, n);
      const int width = CopyPicture().width();
      QVERIFY2(width > before, qPrintable(QString("n = %1: %2 after %3").arg(n).arg(width).arg(before)));
      before = width;
    }
  }

  // In a fraction the left side stands midway between the rows: the middle of
  // its "=" on the bar's row 42.
  void theEqualsSignOfAFractionIsOnTheBar() {
    form_.Command("Button3", 2);
    const QImage picture = CopyPicture();
    // "tn 2x" ends at 42, so "=" stands at 62..73 and the bar starts at 85.
    const Ink equals = InkIn(picture, QRect(62, 0, 12, picture.height()));
    QVERIFY(equals.left >= 62 && equals.right <= 73);
    QCOMPARE((equals.top + equals.bottom) / 2, 42);
    QCOMPARE(picture.pixel(84, 42), kWhite);
    QCOMPARE(picture.pixel(85, 42), kBlack);
  }

  void nothingToCopyMeansNoPicture() {
    QVERIFY(!form_->CopyPictureAction->isEnabled());
    form_.Command("Button1", 4);
    QVERIFY(form_->CopyPictureAction->isEnabled());
    form_->Edit1->clear();  // reads as 0: no formula
    QTest::mouseClick(form_->Button3, Qt::LeftButton);
    QVERIFY(!form_->CopyPictureAction->isEnabled());
    QGuiApplication::clipboard()->setText("left by someone else");
    form_->CopyPictureAction->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("left by someone else"));
    QVERIFY(app::IdentityPicture(formulas::Function::kTn, 0).isNull());
  }

  // Chosen from the formula area's menu with the keyboard: the fourth entry.
  void theMenuCopiesThePicture() {
    form_.Command("Button4", 2);
    QGuiApplication::clipboard()->clear();
    QCOMPARE(testing_support::ChooseCopyMenuEntry(*form_, 3), form_->CopyPictureAction->text());
    QTRY_COMPARE(ClipboardPicture().size(), QSize(173, 82));
  }

  // The copy made in the window, at the screen's ratio (1 in the whole run;
  // ctest runs this alone again at QT_SCALE_FACTOR=2): as many device pixels as
  // the identity's logical size times the ratio, its right side the area's own
  // device pixels, and at 1 the very pixels of the stored 1x reference; at 2
  // sharp, not that reference enlarged, yet with its ink where the
  // reference's is.
  void atTheScreensRatio_data() {
    AddIdentityColumns();
    QTest::addColumn<QSize>("size");  // logical
    QTest::addColumn<int>("shift");   // logical
    QTest::addColumn<QString>("reference");
    QTest::newRow("cos(5x)") << "Button1" << 5 << QSize(438, 60) << 89 << "formula-cos5x-1x.png";
    QTest::newRow("tn(5x)") << "Button3" << 5 << QSize(268, 82) << 74 << "formula-tn5x-1x.png";
  }

  void atTheScreensRatio() {
    QFETCH(QString, button);
    QFETCH(int, n);
    QFETCH(QSize, size);
    QFETCH(int, shift);
    QFETCH(QString, reference);
    const qreal ratio = form_->Image1->devicePixelRatioF();
    QVERIFY2(ratio == 1 || ratio == 2, qPrintable(QString("ratio %1").arg(ratio)));
    const int r = static_cast<int>(ratio);
    form_.Command(button, n);
    const QImage area = AreaShown();
    QCOMPARE(area.size(), QSize(367, 117) * r);
    const QImage picture = CopyPicture();
    QCOMPARE(picture.size(), size * r);

    const int columns = std::min(area.width(), picture.width() - shift * r);
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < columns; ++x) {
        const QRgb expected = y < picture.height() ? picture.pixel(shift * r + x, y) : kWhite;
        if (area.pixel(x, y) != expected)
          QFAIL(qPrintable(QString("device pixel (%1, %2) of the area differs from the copy's")
                               .arg(x).arg(y)));
      }

    const QImage oneX = QImage(QStringLiteral(KELVADO_REFERENCE_DIR "/") + reference)
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(oneX.size(), QSize(367, 117));
    const auto ink = [](const QImage& image, int x, int y) {
      return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
             image.pixel(x, y) != kWhite;
    };
    const auto inkNear = [&](const QImage& image, int x, int y, int reach) {
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
          if (ink(image, x + dx, y + dy)) return true;
      return false;
    };
    // The copy's right side against the reference, device pixel by device pixel.
    const auto copied = [&](int x, int y) { return ink(picture, shift * r + x, y); };
    int differing = 0;
    for (int y = 0; y < std::min(picture.height(), oneX.height() * r); ++y)
      for (int x = 0; x < std::min(picture.width() - shift * r, oneX.width() * r); ++x) {
        if (copied(x, y) != ink(oneX, x / r, y / r)) ++differing;
        if (copied(x, y) && !inkNear(oneX, x / r, y / r, 1))
          QFAIL(qPrintable(QString("ink at (%1, %2) far from the reference's").arg(x).arg(y)));
      }
    if (r == 1) {
      QCOMPARE(differing, 0);
    } else {
      QVERIFY2(differing > 100, qPrintable(QString("only %1 device pixels differ from the 1x "
                                                   "reference enlarged").arg(differing)));
    }
  }

  // At ratio 2 the picture is drawn at twice the resolution, not enlarged: its
  // ink differs from the 1x picture's in blocks, yet every ink pixel lies
  // within a device pixel or two of where the 1x ink is, scaled, and the other
  // way round, so nothing moved.
  void atRatioTwoItIsDrawnSharpWhereTheLayoutPutsIt() {
    const QImage one = app::IdentityPicture(formulas::Function::kTn, 3);
    const QImage two = app::IdentityPicture(formulas::Function::kTn, 3, 2);
    QCOMPARE(one.size(), QSize(193, 82));
    QCOMPARE(two.size(), QSize(386, 164));
    QCOMPARE(two.devicePixelRatio(), 2.0);
    const auto ink = [](const QImage& image, int x, int y) {
      return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
             image.pixel(x, y) != qRgb(255, 255, 255);
    };
    const auto inkNear = [&](const QImage& image, int x, int y, int reach) {
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
          if (ink(image, x + dx, y + dy)) return true;
      return false;
    };
    int differing = 0;
    for (int y = 0; y < two.height(); ++y)
      for (int x = 0; x < two.width(); ++x) {
        const QRgb p = two.pixel(x, y);
        QVERIFY2(p == qRgb(255, 255, 255) || p == qRgb(0, 0, 0), "only white and black");
        if (ink(two, x, y) != ink(one, x / 2, y / 2)) ++differing;
        if (ink(two, x, y) && !inkNear(one, x / 2, y / 2, 1))
          QFAIL(qPrintable(QString("ink at (%1, %2) far from the 1x ink").arg(x).arg(y)));
        if (ink(one, x / 2, y / 2) && !inkNear(two, x, y, 2))
          QFAIL(qPrintable(QString("no ink near (%1, %2)").arg(x).arg(y)));
      }
    QVERIFY2(differing > 100, "the 2x picture is the 1x one enlarged");
    // The bar: one logical row, two device rows.
    for (int y : {84, 85}) QCOMPARE(two.pixel(2 * 150, y), qRgb(0, 0, 0));
  }
};

QTEST_MAIN(PictureCopyTest)
#include "picture_copy_test.moc"
