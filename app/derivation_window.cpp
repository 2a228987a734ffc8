// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "app/derivation_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "display/step_drawing.h"
#include "formulas/identity.h"
#include "platform/image_view.h"

namespace app {
namespace {

constexpr char kTitle[] = "Вывод: ";

// One step: its caption, and its equations drawn on a canvas of their size.
QWidget* MakeStep(const formulas::Derivation& derivation, std::size_t index, QWidget* parent) {
  auto* step = new QWidget(parent);
  const std::string_view caption = derivation.steps[index].caption;
  step->setAccessibleName(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
  step->setAccessibleDescription(
      QString::fromStdString(formulas::PrintStep(derivation, index, formulas::Notation::kSpoken)));
  step->setFocusPolicy(Qt::TabFocus);
  auto* layout = new QVBoxLayout(step);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(2);
  auto* label = new QLabel(step->accessibleName() + ':', step);
  layout->addWidget(label);

  const std::string markup = formulas::DrawnStep(derivation, index);
  const display::StepSize size = display::MeasureStep(markup);
  auto* view = new platform::ImageView(step);
  view->setFixedSize(size.width, size.height);
  view->setAccessibleName(step->accessibleName());
  auto draw = [view, markup] { display::DrawStep(view->Canvas(), markup); };
  draw();
  QObject::connect(view, &platform::ImageView::RatioChanged, view, draw);
  layout->addWidget(view);
  return step;
}

}  // namespace

DerivationWindow::DerivationWindow(formulas::Function function, int n, QWidget* parent)
    : QWidget(parent, Qt::Window), derivation_(formulas::DeriveExpansion(function, n)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(kTitle) +
                 QString::fromStdString(formulas::NotationLeftSide(function, n)));
  setAccessibleName(windowTitle());

  auto* content = new QWidget;
  content->setAutoFillBackground(true);
  QPalette palette = content->palette();
  palette.setColor(QPalette::Window, Qt::white);
  content->setPalette(palette);
  auto* steps = new QVBoxLayout(content);
  steps->setContentsMargins(12, 8, 12, 8);
  for (std::size_t i = 0; i < derivation_.steps.size(); ++i) steps->addWidget(MakeStep(derivation_, i, content));
  steps->addStretch();

  auto* scroll = new QScrollArea(this);
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);

  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
          [this] { Copy(formulas::Notation::kText); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this), &QShortcut::activated, this,
          [this] { Copy(formulas::Notation::kLatex); });

  // As large as the derivation, within most of the screen.
  const QSize wanted = content->sizeHint() + QSize(24, 24);
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1024, 768);
  resize(std::min(wanted.width(), screen.width() * 4 / 5), std::min(wanted.height(), screen.height() * 4 / 5));
}

void DerivationWindow::Copy(formulas::Notation notation) const {
  QApplication::clipboard()->setText(QString::fromStdString(formulas::PrintDerivation(derivation_, notation)));
}

}  // namespace app
