// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "app/check_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>
#include <variant>
#include <vector>

#include "display/step_drawing.h"
#include "formulas/decision/check.h"
#include "formulas/reader/reader.h"
#include "formulas/rewrite/rewrite.h"
#include "platform/image_view.h"

namespace app {
namespace {

// Lets the user type a formula and either check it or rewrite it into a chosen form. Return in the
// field and the first button lead to CheckClick, the second button to RewriteClick. Both handlers
// read the field afresh, pass UTF-8 text to the formulas library, and end in the same three
// places: the verdict, the explanation and the typeset picture that ShowFormula replaces. The
// handlers keep no result of their own, so each run overwrites what the last one showed.
constexpr char kTitle[] = "Проверить формулу";
constexpr char kFieldLabel[] = "&Формула (тождество; цепочка a = b = c или вывод, шаг на строке):";
constexpr char kPlaceholder[] = "sin 3x = 3sin x − 4sin³x";
constexpr char kButton[] = "&Проверить";
constexpr char kRewriteButton[] = "Пре&образовать";
constexpr char kRewriteName[] = "Во что преобразовать";
constexpr char kRewritten[] = "преобразовано";
constexpr char kNoRewrite[] = "не преобразуется";
constexpr char kOneExpression[] = "для преобразования нужно одно выражение, без «=»";
// The rewrites, in the order of the library's table (formulas/rewrite/rewrite.h).
constexpr const char* kTargetWords[] = {"в сумму кратных x", "в произведение", "через cos x",
                                        "через sin x",       "через tn x",     "через tn(x/2)"};
constexpr char kFormulaName[] = "Формула, как она прочитана";
constexpr char kVerdictName[] = "Ответ";
constexpr char kUnreadable[] = "не прочитано";

// The formula's lines typeset and in words, a line each, as typed (x/2 and
// numbers of any size included).
std::pair<std::string, std::string> Shown(const formulas::Statement& statement) {
  // Two lines A and B come back as the markup "A\nB" and the words "a; b". Markup that is still
  // empty marks the first line, which gets no separator before it.
  std::string markup;
  std::string words;
  for (const auto& line : statement.lines) {
    if (!markup.empty()) {
      markup += '\n';
      words += "; ";
    }
    markup += formulas::DrawnChain(statement.expression, line);
    words += formulas::PrintChain(statement.expression, line, formulas::Notation::kSpoken);
  }
  return {markup, words};
}

}  // namespace

CheckWindow::CheckWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  // Closing destroys the window and its children, so it must be created with new, and a pointer to
  // it must not be used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(kTitle));
  setAccessibleName(windowTitle());

  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QString::fromUtf8(kFieldLabel), this);
  layout->addWidget(label);
  field_ = new QPlainTextEdit(this);
  field_->setPlaceholderText(QString::fromUtf8(kPlaceholder));
  // Tab would otherwise be typed into the text, and the keyboard could not move on to the buttons.
  field_->setTabChangesFocus(true);
  // Four lines of text plus 12 pixels: a line spacing of 16 gives a height of 76.
  field_->setFixedHeight(field_->fontMetrics().lineSpacing() * 4 + 12);
  label->setBuddy(field_);
  field_->setAccessibleName(QString::fromUtf8(kTitle));
  // The filter sees a key press before the field does, which lets Return check instead of breaking
  // the line.
  field_->installEventFilter(this);
  layout->addWidget(field_);
  button_ = new QPushButton(QString::fromUtf8(kButton), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(button_);
  // A typed expression rewritten: into a sum, a product, one function of x, t = tn(x/2).
  targets_ = new QComboBox(this);
  // The loop variable must stay a reference into kRewriteTargets: its address minus the table's
  // start is the index into kTargetWords. A new row in the library's table therefore needs a word
  // at the same position here. The item's data carries the enum value that RewriteClick casts
  // back.
  for (const formulas::RewriteTargetName& row : formulas::kRewriteTargets)
    targets_->addItem(QString::fromUtf8(kTargetWords[static_cast<std::size_t>(&row - formulas::kRewriteTargets)]),
                      static_cast<int>(row.target));
  targets_->setAccessibleName(QString::fromUtf8(kRewriteName));
  rewriteButton_ = new QPushButton(QString::fromUtf8(kRewriteButton), this);
  buttons->addSpacing(16);
  buttons->addWidget(targets_);
  buttons->addWidget(rewriteButton_);
  buttons->addStretch();
  layout->addLayout(buttons);

  auto* area = new QScrollArea(this);
  // Made without a parent because setWidget below hands it to the scroll area, which then owns it.
  auto* content = new QWidget;
  content->setAutoFillBackground(true);
  QPalette palette = content->palette();
  palette.setColor(QPalette::Window, Qt::white);
  content->setPalette(palette);
  formulaPlace_ = new QVBoxLayout(content);
  formulaPlace_->setContentsMargins(8, 8, 8, 8);
  // The stretch stays last and takes up the spare height, so the view that ShowFormula inserts at
  // index 0 sits at the top.
  formulaPlace_->addStretch();
  area->setWidget(content);
  area->setWidgetResizable(true);
  area->setMinimumHeight(120);
  layout->addWidget(area, 1);

  verdict_ = new QLabel(this);
  QFont bold = verdict_->font();
  bold.setBold(true);
  // The window's font has a pixel height (the classic look's); the verdict a third larger.
  if (bold.pixelSize() > 0) bold.setPixelSize(bold.pixelSize() * 4 / 3);
  else bold.setPointSizeF(bold.pointSizeF() * 4 / 3);
  verdict_->setFont(bold);
  verdict_->setAccessibleName(QString::fromUtf8(kVerdictName));
  verdict_->setFocusPolicy(Qt::TabFocus);  // read by a screen reader on the way through
  layout->addWidget(verdict_);
  explanation_ = new QLabel(this);
  explanation_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  explanation_->setWordWrap(true);
  layout->addWidget(explanation_);

  connect(button_, &QPushButton::clicked, this, &CheckWindow::CheckClick);
  connect(rewriteButton_, &QPushButton::clicked, this, &CheckWindow::RewriteClick);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  resize(640, 360);
  field_->setFocus();  // typed into at once
}

bool CheckWindow::eventFilter(QObject* watched, QEvent* event) {
  // Return checks; Shift+Return starts a new line of a derivation.
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key_Return is the main key and Key_Enter the keypad's. Shift alone is tested, so Return with
    // Ctrl checks too.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & Qt::ShiftModifier)) {
      CheckClick();
      // Consumes the key; passed on, it would also put a new line into the field.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Replaces the picture, so that at most one exists. Empty markup only removes the old one and
// leaves Formula() null.
void CheckWindow::ShowFormula(const std::string& markup, const std::string& spoken) {
  if (formula_) {
    formulaPlace_->removeWidget(formula_);
    delete formula_;
    formula_ = nullptr;
  }
  if (markup.empty()) return;
  const display::StepSize size = display::MeasureStep(markup);
  auto* view = new platform::ImageView;
  view->setFixedSize(size.width, size.height);
  view->setAccessibleName(QString::fromUtf8(kFormulaName));
  view->setAccessibleDescription(QString::fromStdString(spoken));
  // The markup is captured by value because the lambda outlives this call, running again at each
  // ratio change. With the view as the connection's context, deleting the view also ends the
  // connection, so the captured pointer is not used afterwards.
  auto draw = [view, markup] { display::DrawStep(view->Canvas(), markup); };
  draw();
  connect(view, &platform::ImageView::RatioChanged, view, draw);
  formulaPlace_->insertWidget(0, view);
  formula_ = view;
}

void CheckWindow::CheckClick() {
  const std::string text = field_->toPlainText().toStdString();
  auto read = formulas::ReadStatement(text);
  if (const auto* error = std::get_if<formulas::ReadError>(&read)) {
    ShowFormula({}, {});
    verdict_->setText(QString::fromUtf8(kUnreadable));
    verdict_->setStyleSheet("color: #a00000");
    // The flag passed is true when the text holds no line break, that is, for a single-line
    // formula.
    explanation_->setText(QString::fromStdString(
        formulas::ReadErrorInRussian(*error, text.find('\n') == std::string::npos)));
  } else {
    formulas::Statement& statement = std::get<formulas::Statement>(read);
    const formulas::Answer answer = formulas::CheckStatement(statement);
    const QString shown = QString::fromStdString(formulas::PrintAnswer(answer, formulas::Notation::kUnicode));
    // The first line of the printed answer becomes the verdict and the rest the explanation:
    // "A\nB" gives end = 1, then "A" and "B". Without a line break end is -1, and the explanation
    // is cleared so that an earlier one does not linger.
    const qsizetype end = shown.indexOf('\n');
    verdict_->setText(end < 0 ? shown : shown.left(end));
    // Green for true, dark red for false, as a teacher's marks are.
    verdict_->setStyleSheet(answer.verdict == formulas::Verdict::kProved ? "color: #006400" : "color: #a00000");
    explanation_->setText(end < 0 ? QString() : shown.mid(end + 1).trimmed());
    verdict_->setAccessibleDescription(
        QString::fromStdString(formulas::PrintAnswer(answer, formulas::Notation::kSpoken)).trimmed());
    const auto [markup, words] = Shown(statement);
    ShowFormula(markup, words);
  }
  // Built from the label's text, so it must follow the branches that set it.
  verdict_->setAccessibleName(QString::fromUtf8(kVerdictName) + ": " + verdict_->text());
}

void CheckWindow::RewriteClick() {
  const std::string text = field_->toPlainText().toStdString();
  // Red is set first for both failure paths, as an earlier success may have left the label green;
  // it turns green only once Rewrite has returned.
  verdict_->setStyleSheet("color: #a00000");
  formulas::Expression expression;
  // On success the result is an id within `expression`, so the two must be passed on together.
  const auto read = formulas::ReadExpression(text, expression);
  if (const auto* error = std::get_if<formulas::ReadError>(&read)) {
    ShowFormula({}, {});
    verdict_->setText(QString::fromUtf8(kUnreadable));
    // Any "=" in unreadable text brings the hint that one expression is wanted, in place of the
    // reader's own message.
    explanation_->setText(text.find('=') != std::string::npos
                              ? QString::fromUtf8(kOneExpression)
                              : QString::fromStdString(formulas::ReadErrorInRussian(*error, true)));
  } else {
    const auto target = static_cast<formulas::RewriteTarget>(targets_->currentData().toInt());
    try {
      const formulas::Rewritten rewritten =
          formulas::Rewrite(expression, std::get<formulas::Expression::Id>(read), target, false);
      verdict_->setText(QString::fromUtf8(kRewritten));
      verdict_->setStyleSheet("color: #006400");
      explanation_->setText(QString::fromStdString(formulas::PrintRewrite(rewritten, formulas::Notation::kUnicode)));
      // These ids belong to rewritten.expression, not to the local `expression`; as a chain of two
      // they show the input and its result together.
      const formulas::Expression::Id chain[] = {rewritten.input, rewritten.result};
      ShowFormula(formulas::DrawnChain(rewritten.expression, chain),
                  formulas::PrintChain(rewritten.expression, chain, formulas::Notation::kSpoken));
    } catch (const formulas::RewriteError& error) {
      // The library says why in English; the window says that there is none.
      ShowFormula({}, {});
      verdict_->setText(QString::fromUtf8(kNoRewrite));
      explanation_->setText(QString::fromUtf8(error.what()));
    }
  }
  verdict_->setAccessibleName(QString::fromUtf8(kVerdictName) + ": " + verdict_->text());
  verdict_->setAccessibleDescription(explanation_->text());
}

}  // namespace app
