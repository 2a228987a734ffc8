// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The derivation window's words as a user reads them: opened from the main
// window (n typed, a button pressed, Ctrl+D), its title and every label in
// order against the "[window ...]" sections of step_captions.txt, the one
// table of the steps' wording.
#include <fstream>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/derivation_window.h"
#include "app/main_window.h"

namespace {

struct Expected {
  QString button;
  QString n;
  QStringList words;  // the title, then the labels
};

// The "[window FUNCTION N]" sections of the table.
QList<Expected> ReadTable() {
  QList<Expected> table;
  std::ifstream in(KELVADO_CAPTIONS);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    const QString text = QString::fromStdString(line);
    if (text.startsWith('[')) {
      inside = text.startsWith("[window ");
      if (inside) {
        const QStringList words = text.mid(8, text.size() - 9).split(' ');
        table.append({words.value(0), words.value(1), {}});
      }
    } else if (inside && !text.isEmpty() && !text.startsWith('#')) {
      table.last().words.append(text);
    }
  }
  return table;
}

}  // namespace

class DerivationWindowLabelsTest : public QObject {
  Q_OBJECT

 private slots:
  void labels_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QStringList>("words");
    for (const Expected& row : ReadTable())
      QTest::newRow(qPrintable(row.button + ' ' + row.n)) << row.button << row.n << row.words;
  }

  // The table is read at all: a path or format gone wrong would leave no rows.
  void tableIsRead() {
    QVERIFY2(ReadTable().size() >= 4, "step_captions.txt has fewer than 4 [window ...] sections");
  }

  void labels() {
    QFETCH(QString, button);
    QFETCH(QString, n);
    QFETCH(QStringList, words);
    const std::unique_ptr<app::TForm1> form = app::CreateMainWindow();
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->Edit1->setText(n);
    // The buttons by their captions.
    QPushButton* pressed = nullptr;
    for (auto* b : form->findChildren<QPushButton*>())
      if (b->text() == button) pressed = b;
    QVERIFY2(pressed, qPrintable("no button " + button));
    QTest::mouseClick(pressed, Qt::LeftButton);
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    const auto windows = form->findChildren<app::DerivationWindow*>();
    QVERIFY2(!windows.isEmpty(), "Ctrl+D opened no derivation window");
    QStringList shown{windows.last()->windowTitle()};
    for (const QLabel* label : windows.last()->findChildren<QLabel*>())
      if (!label->text().isEmpty()) shown.append(label->text());
    QCOMPARE(shown.join('\n'), words.join('\n'));
  }
};

QTEST_MAIN(DerivationWindowLabelsTest)
#include "derivation_window_labels_test.moc"
