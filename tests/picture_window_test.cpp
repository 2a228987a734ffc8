// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// The picture area of the real window: painted when the window first shows and
// again on every change of its size or state, whatever the area held before.

#include <functional>
#include <random>

#include <QImage>
#include <QTest>

#include "app/main_window.h"
#include "picture/picture.h"
#include "platform/bitmap_canvas.h"
#include "platform/colors.h"
#include "platform/qt_colors.h"

namespace {

using Step = std::function<void(app::TForm1&)>;

constexpr int kAreaWidth = 85;
constexpr int kAreaHeight = 72;

// The picture as painted on a fresh bitmap of the picture area's size.
const platform::BitmapCanvas& Reference() {
  // Painted once and kept for every comparison.
  static platform::BitmapCanvas reference(kAreaWidth, kAreaHeight);
  static const bool painted = (picture::PaintPicture(reference), true);
  (void)painted;
  return reference;
}

// Whether the bitmap of the picture area shows the picture at every pixel the
// grid reaches (columns 1..84, rows 1..71).
bool HoldsPicture(app::TForm1& form) {
  const platform::BitmapCanvas& canvas = form.Image2->Canvas();
  if (canvas.Width() != kAreaWidth || canvas.Height() != kAreaHeight) return false;
  for (int y = 1; y < kAreaHeight; ++y)
    for (int x = 1; x < kAreaWidth; ++x)
      if (canvas.Pixel(x, y) != Reference().Pixel(x, y)) return false;
  return true;
}

// Whether the control, as drawn on screen, shows the same.
bool ShowsPicture(app::TForm1& form) {
  const QImage shown = form.Image2->grab().toImage();
  for (int y = 1; y < kAreaHeight; ++y)
    for (int x = 1; x < kAreaWidth; ++x)
      if (shown.pixelColor(x, y) != platform::ToQColor(Reference().Pixel(x, y))) return false;
  return true;
}

void Scribble(app::TForm1& form) {
  platform::BitmapCanvas& canvas = form.Image2->Canvas();
  std::mt19937 random(7);
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) canvas.SetPixel(x, y, random() & 0x00FFFFFFu);
}

std::unique_ptr<app::TForm1> ShownWindow() {
  auto form = app::CreateMainWindow();
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
  return form;
}

}  // namespace

Q_DECLARE_METATYPE(Step)

class PictureWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpMarksTheAreaAndTheFirstShowPaintsOverIt() {
    const auto form = app::CreateMainWindow();
    // Marked: a fresh bitmap would be white there, and the picture is not black.
    QCOMPARE(form->Image2->Canvas().Pixel(10, 10), platform::clBlack);
    QVERIFY(Reference().Pixel(10, 10) != platform::clBlack);

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(HoldsPicture(*form));
    QTRY_VERIFY(ShowsPicture(*form));
  }

  void sizeChangeRepaints_data() {
    QTest::addColumn<Step>("before");  // done before the area is scribbled over
    QTest::addColumn<Step>("change");
    QTest::addColumn<QSize>("size");  // the size the window must take; invalid: any

    const Step nothing = [](app::TForm1&) {};
    QTest::newRow("resize larger to 700x450")
        << nothing << Step([](app::TForm1& f) { f.resize(700, 450); }) << QSize(700, 450);
    QTest::newRow("resize smaller to 300x200")
        << nothing << Step([](app::TForm1& f) { f.resize(300, 200); }) << QSize(300, 200);
    QTest::newRow("width only, to 650")
        << nothing << Step([](app::TForm1& f) { f.resize(650, f.height()); }) << QSize(650, 383);
    QTest::newRow("maximise")
        << nothing << Step([](app::TForm1& f) { f.showMaximized(); }) << QSize();
    QTest::newRow("minimise")
        << nothing << Step([](app::TForm1& f) { f.showMinimized(); }) << QSize();
    QTest::newRow("restore after minimise")
        << Step([](app::TForm1& f) { f.showMinimized(); })
        << Step([](app::TForm1& f) { f.showNormal(); }) << QSize();
    QTest::newRow("restore after maximise")
        << Step([](app::TForm1& f) {
             f.showMaximized();
             QTRY_VERIFY(f.size() != QSize(609, 383));
           })
        << Step([](app::TForm1& f) { f.showNormal(); }) << QSize(609, 383);
  }

  void sizeChangeRepaints() {
    QFETCH(Step, before);
    QFETCH(Step, change);
    QFETCH(QSize, size);
    const auto form = ShownWindow();
    QVERIFY(form);
    QTRY_VERIFY(HoldsPicture(*form));

    before(*form);
    QCoreApplication::processEvents();
    Scribble(*form);
    // Nothing left over from before() may repaint: only the change itself.
    QCoreApplication::processEvents();
    QVERIFY(!HoldsPicture(*form));

    change(*form);
    QTRY_VERIFY(HoldsPicture(*form));
    if (size.isValid()) QTRY_COMPARE(form->size(), size);
    if (!form->isMinimized()) QTRY_VERIFY(ShowsPicture(*form));
  }
};

QTEST_MAIN(PictureWindowTest)
#include "picture_window_test.moc"
