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
#include "formulas/identities/forms.h"
#include "formulas/identities/identity.h"
#include "formulas/printers/printer.h"
#include "platform/image_view.h"

namespace app {
namespace {

// Builds a window that derives one multiple-angle identity. The constructor computes the
// derivation once and keeps it in derivation_, then turns each step into a row through MakeStep
// and adds the other forms through AddOtherForms. Both end in MakeRow, which takes the same
// content twice, as spoken words and as markup to draw. The rows stack in one white widget inside
// a scroll area. Copying prints derivation_ again in the notation asked for and reads nothing back
// from the rows.
constexpr char kTitle[] = "Вывод: ";


// The content's margins left and right: the rows are broken to the rest.
constexpr int kSideMargin = 12;
constexpr int kNarrowest = 240;
// Room for the scroll area's frame and bar beside the content.
constexpr int kScrollBarRoom = 24;

// One row: its caption, and its equations drawn on a canvas of their size; for
// a screen reader one element named by the caption and described in words.
// The canvas is made again whenever the width its equations are broken to
// changes (DerivationWindow::BreakTo).
QWidget* MakeRow(const QString& caption, const std::string& spoken, const std::string& markup, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setAccessibleName(caption);
  row->setAccessibleDescription(QString::fromStdString(spoken));
  row->setFocusPolicy(Qt::TabFocus);
  row->setProperty("markup", QByteArray::fromStdString(markup));
  auto* layout = new QVBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(2);
  auto* label = new QLabel(caption + ':', row);
  layout->addWidget(label);
  return row;
}

// The row's equations on a new canvas, broken to `width`.
void DrawRowAt(QWidget* row, int width) {
  const std::string markup = row->property("markup").toByteArray().toStdString();
  const display::StepSize size = display::MeasureStep(markup, width);
  auto* old = row->findChild<platform::ImageView*>();
  if (old && old->size() == QSize(size.width, size.height) && row->property("width").toInt() == width) return;
  row->setProperty("width", width);
  auto* view = new platform::ImageView(row);
  view->setFixedSize(size.width, size.height);
  view->setAccessibleName(row->accessibleName());
  auto draw = [view, markup, width] { display::DrawStep(view->Canvas(), markup, width); };
  draw();
  QObject::connect(view, &platform::ImageView::RatioChanged, view, draw);
  auto* layout = static_cast<QVBoxLayout*>(row->layout());
  if (old) {
    // The layout's item for the old view comes back to us to delete, with the view.
    delete layout->replaceWidget(old, view);
    delete old;
  } else {
    layout->addWidget(view);
  }
  view->show();
  // The row's new size reaches the content's layout now, not at the next event.
  layout->activate();
  row->updateGeometry();
}

QWidget* MakeStep(const formulas::Derivation& derivation, std::size_t index, QWidget* parent) {
  const std::string caption = formulas::PrintCaption(derivation, index, formulas::Notation::kUnicode);
  QWidget* step = MakeRow(QString::fromStdString(caption),
                          formulas::PrintStep(derivation, index, formulas::Notation::kSpoken),
                          formulas::DrawnStep(derivation, index), parent);
  step->setObjectName("step");
  return step;
}

// The other forms (formulas::OtherForms): their heading in bold, then each
// form a row like a step's; a form that does not exist its caption alone.
void AddOtherForms(const formulas::Derivation& forms, QWidget* parent, QVBoxLayout* layout) {
  for (std::size_t i = 0; i < forms.steps.size(); ++i) {
    const QString caption =
        QString::fromStdString(formulas::PrintCaption(forms, i, formulas::Notation::kUnicode));
    if (!forms.steps[i].isIdentity) {
      auto* label = new QLabel(i == 0 ? caption : caption + '.', parent);
      label->setObjectName(i == 0 ? "heading" : "missing");
      if (i == 0) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setContentsMargins(0, 12, 0, 0);
      }
      layout->addWidget(label);
      continue;
    }
    QWidget* row = MakeRow(caption, formulas::PrintStep(forms, i, formulas::Notation::kSpoken),
                           formulas::DrawnStep(forms, i), parent);
    row->setObjectName("form");
    layout->addWidget(row);
  }
}

}  // namespace

DerivationWindow::DerivationWindow(formulas::Function function, int n, QWidget* parent)
    : QWidget(parent, Qt::Window),
      derivation_(formulas::DeriveExpansion(function, n)),
      forms_(formulas::OtherForms(function, n)) {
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
  steps->setContentsMargins(kSideMargin, 8, kSideMargin, 8);
  for (std::size_t i = 0; i < derivation_.steps.size(); ++i) steps->addWidget(MakeStep(derivation_, i, content));
  AddOtherForms(forms_, content, steps);
  steps->addStretch();

  content_ = content;
  auto* scroll = new QScrollArea(this);
  scroll_ = scroll;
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

  // As large as the derivation, within most of the screen: its rows broken to
  // that width first, and again whenever the visible width changes.
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1024, 768);
  const int most = screen.width() * 4 / 5;
  int widest = 0;
  for (QWidget* w : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->property("markup").isValid())
      widest = std::max(widest, display::MeasureStep(w->property("markup").toByteArray().toStdString()).width);
  BreakTo(std::min(widest, most - 2 * kSideMargin - kScrollBarRoom));
  const QSize wanted = content->sizeHint() + QSize(kScrollBarRoom, kScrollBarRoom);
  resize(std::min(wanted.width(), most), std::min(wanted.height(), screen.height() * 4 / 5));
  scroll->viewport()->installEventFilter(this);
}

void DerivationWindow::BreakTo(int width) {
  // A window made very narrow scrolls rather than breaking after every term.
  width = std::max(width, kNarrowest);
  // The rows first: drawing one deletes its old canvas, a child found too.
  QList<QWidget*> rows;
  for (QWidget* w : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->property("markup").isValid()) rows << w;
  for (QWidget* row : rows) DrawRowAt(row, width);
}

bool DerivationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
    BreakTo(scroll_->viewport()->width() - 2 * kSideMargin);
  return QWidget::eventFilter(watched, event);
}

void DerivationWindow::Copy(formulas::Notation notation) const {
  // The derivation, then its other forms as the window shows them.
  std::string all = formulas::PrintDerivation(derivation_, notation);
  if (!forms_.steps.empty()) {
    if (notation != formulas::Notation::kLatex) all += '\n';
    all += formulas::PrintDerivation(forms_, notation);
  }
  QApplication::clipboard()->setText(QString::fromStdString(all));
}

}  // namespace app
