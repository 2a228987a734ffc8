// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "app/main_window.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <variant>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>

#include "app/check_window.h"
#include "app/derivation_window.h"
#include "app/identity_picture.h"
#include "app/read_count.h"
#include "display/formula_drawing.h"
#include "picture/picture.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/qt_colors.h"

namespace app {
namespace {

// Where a control is kept: the type of the member is the kind of control made
// for it, so a control is never reached through a cast.
using ControlSlot =
    std::variant<QLabel* TForm1::*, QLineEdit* TForm1::*, platform::Button* TForm1::*,
                 platform::ScrollBar* TForm1::*, platform::ImageView* TForm1::*>;

struct ControlSettings {
  const char* name;
  ControlSlot slot;
  QRect geometry;  // left, top, width, height in the client area
  const char* text = nullptr;          // UTF-8; nullptr for none
  int fontHeight = 0;                  // 0: the window's font
  std::optional<platform::TColor> background = std::nullopt;  // labels: the opaque fill
  std::optional<platform::TColor> fontColor = std::nullopt;
  bool visible = true;
};

constexpr int kWindowLeft = 192;
constexpr int kWindowTop = 161;
constexpr int kWindowWidth = 609;
constexpr int kWindowHeight = 383;

// The window's controls in creation order: a later one lies above an earlier one.
const std::array<ControlSettings, 15> kControls{{
    {.name = "Label1", .slot = &TForm1::Label1, .geometry = {85, 7, 422, 24},
     .text = "   разложение тригонометрических функций    ", .fontHeight = -19,
     .background = platform::clAqua},
    {.name = "Label2", .slot = &TForm1::Label2, .geometry = {20, 59, 104, 13},
     .text = "количество частей n"},
    {.name = "Label3", .slot = &TForm1::Label3, .geometry = {78, 33, 396, 13},
     .text = "  (  теоремы сложения для кратных аргументов: cos(nx), sin(nx), tn(nx), ctg(nx)  )",
     .fontHeight = -11, .fontColor = platform::clGradientActiveCaption},
    {.name = "Image1", .slot = &TForm1::Image1, .geometry = kFormulaArea},
    {.name = "Label4", .slot = &TForm1::Label4, .geometry = {504, 315, 3, 13},
     .background = platform::clBtnHighlight},
    {.name = "Image2", .slot = &TForm1::Image2, .geometry = {104, 98, 85, 72}},
    {.name = "Label5", .slot = &TForm1::Label5, .geometry = {102, 176, 96, 13},
     .text = "www.kelvado.test"},
    {.name = "Edit1", .slot = &TForm1::Edit1, .geometry = {137, 59, 33, 21}, .text = "1"},
    {.name = "Button1", .slot = &TForm1::Button1, .geometry = {26, 98, 59, 13}, .text = "cos"},
    {.name = "Button2", .slot = &TForm1::Button2, .geometry = {26, 124, 59, 13}, .text = "sin"},
    {.name = "Button3", .slot = &TForm1::Button3, .geometry = {26, 150, 59, 13}, .text = "tn"},
    {.name = "Button4", .slot = &TForm1::Button4, .geometry = {26, 176, 59, 13}, .text = "ctg"},
    {.name = "Edit2", .slot = &TForm1::Edit2, .geometry = {202, 59, 338, 21}, .visible = false},
    {.name = "Edit3", .slot = &TForm1::Edit3, .geometry = {202, 104, 338, 21}, .visible = false},
    {.name = "ScrollBar1", .slot = &TForm1::ScrollBar1, .geometry = {202, 176, 367, 20}},
}};

// The control type a slot holds: QLabel for QLabel* TForm1::*.
template <class Slot>
struct ControlOf;
template <class T>
struct ControlOf<T* TForm1::*> {
  using type = T;
};

template <class T>
T* NewControl(const ControlSettings& control, QWidget* parent) {
  const QString text = control.text ? QString::fromUtf8(control.text) : QString();
  if constexpr (std::is_same_v<T, QLabel>) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(0);
    label->setIndent(0);
    // Labels are opaque: they fill their rectangle with their background.
    label->setAutoFillBackground(true);
    return label;
  } else if constexpr (std::is_same_v<T, platform::ScrollBar>) {
    auto* bar = new platform::ScrollBar(parent);
    bar->setRange(0, display::kScrollEnd);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(0);
    return bar;
  } else if constexpr (std::is_same_v<T, platform::ImageView>) {
    return new platform::ImageView(parent);
  } else {
    static_assert(std::is_same_v<T, QLineEdit> || std::is_same_v<T, platform::Button>);
    return new T(text, parent);
  }
}

void ApplySettings(const ControlSettings& control, QWidget* widget) {
  widget->setObjectName(QString::fromLatin1(control.name));
  widget->setGeometry(control.geometry);
  if (control.fontHeight != 0) widget->setFont(platform::MakeFont(control.fontHeight));
  if (control.background || control.fontColor) {
    QPalette palette = widget->palette();
    if (control.background) palette.setColor(QPalette::Window, platform::ToQColor(*control.background));
    if (control.fontColor) palette.setColor(QPalette::WindowText, platform::ToQColor(*control.fontColor));
    widget->setPalette(palette);
  }
  if (!control.visible) widget->setVisible(false);
}

// The four commands: the function, the button that gives it and its handler.
struct CommandSettings {
  formulas::Function function;
  platform::Button* TForm1::*button;
  void (TForm1::*click)();
};
constexpr CommandSettings kCommands[] = {
    {formulas::Function::kCos, &TForm1::Button1, &TForm1::Button1Click},
    {formulas::Function::kSin, &TForm1::Button2, &TForm1::Button2Click},
    {formulas::Function::kTn, &TForm1::Button3, &TForm1::Button3Click},
    {formulas::Function::kCtg, &TForm1::Button4, &TForm1::Button4Click},
};

// What assistive technology reads where the window shows no text.
constexpr char kFormulaName[] = "Формула";
constexpr char kNoFormula[] = "Формулы пока нет";
constexpr char kPictureName[] = "Рисунок";
constexpr char kPictureDescription[] =
    "Единичная окружность с углами x и nx, на осях отмечены косинус и синус угла nx.";
constexpr char kScrollBarName[] = "Прокрутка формулы";

// A copy entry of the formula area's menu: its caption, its shortcuts in the
// window, what it does, and the window's action that carries it.
struct CopyEntry {
  const char* text;
  QList<QKeySequence> shortcuts;
  void (TForm1::*click)();
  QAction* TForm1::*action;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : platform::Form(parent) {
  SetUpWindow();
  CreateControls();
  DescribeForAssistiveTechnology();
  SetTabOrder();
  ConnectHandlers();
  CreateCopyEntries();
  RouteContextMenus();
}

void TForm1::SetUpWindow() {
  setWindowTitle("Kelvado");
  setFont(platform::MakeFont(platform::kDefaultFontHeight));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, platform::ToQColor(platform::clBtnFace));
  setPalette(palette);
  setAutoFillBackground(true);
  // Where the window always stood, unless, on a screen scaled up, it would then
  // reach past the screen (at 2 on a 1280-pixel screen): then as far in as it
  // must. At 1x its place is the classic one whatever the screen.
  QPoint place(kWindowLeft, kWindowTop);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen && screen->devicePixelRatio() > 1.0) {
    const QRect room = screen->availableGeometry();
    const QRect wanted(place, QSize(kWindowWidth, kWindowHeight));
    if (!room.contains(wanted))
      place = QPoint(std::max(room.left(), std::min(wanted.left(), room.right() + 1 - kWindowWidth)),
                     std::max(room.top(), std::min(wanted.top(), room.bottom() + 1 - kWindowHeight)));
  }
  move(place);
  resize(kWindowWidth, kWindowHeight);
}

void TForm1::CreateControls() {
  for (const ControlSettings& control : kControls) {
    std::visit(
        [&](auto slot) {
          auto* widget = NewControl<typename ControlOf<decltype(slot)>::type>(control, this);
          ApplySettings(control, widget);
          this->*slot = widget;
        },
        control.slot);
  }
}

void TForm1::DescribeForAssistiveTechnology() {
  // Storage and the cover, not controls: no assistive technology may read or
  // write them.
  for (QWidget* hidden : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
                          static_cast<QWidget*>(Label4)})
    platform::KeepOutOfAccessibilityTree(hidden);
  Label2->setBuddy(Edit1);  // names the n field for assistive technology
  Image1->setAccessibleName(QString::fromUtf8(kFormulaName));
  platform::SetAccessibleRole(Image1, QAccessible::Graphic);
  Image2->setAccessibleName(QString::fromUtf8(kPictureName));
  Image2->setAccessibleDescription(QString::fromUtf8(kPictureDescription));
  platform::SetAccessibleRole(Image2, QAccessible::Graphic);
  ScrollBar1->setAccessibleName(QString::fromUtf8(kScrollBarName));
  FormulaNotice = new platform::Notification(this);
  FormulaNotice->setAccessibleName(DescribeFormula());
  DescribeScrollPosition();
}

void TForm1::SetTabOrder() {
  QWidget::setTabOrder(Edit1, Button1);
  QWidget::setTabOrder(Button1, Button2);
  QWidget::setTabOrder(Button2, Button3);
  QWidget::setTabOrder(Button3, Button4);
  QWidget::setTabOrder(Button4, Edit2);
  QWidget::setTabOrder(Edit2, Edit3);
  QWidget::setTabOrder(Edit3, ScrollBar1);
  Button4->setFocus();
}

void TForm1::ConnectHandlers() {
  connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
  for (const CommandSettings& command : kCommands)
    connect(this->*command.button, &QPushButton::clicked, this, command.click);
  connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
  // On a screen of another pixel ratio both areas are drawn again in its detail:
  // the formula from the display state, as a scroll step does, and the picture.
  connect(Image1, &platform::ImageView::RatioChanged, this, &TForm1::ScrollBar1Change);
  connect(Image2, &platform::ImageView::RatioChanged, this,
          [this] { picture::PaintPicture(Image2->Canvas()); });

  connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::DescribeScrollPosition);
  connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1ReturnPressed);
}

void TForm1::CreateCopyEntries() {
  // The formula area's copy entries, in menu order; an entry is one row here.
  const CopyEntry copyEntries[] = {
      {"Копировать формулу", QKeySequence::keyBindings(QKeySequence::Copy),
       &TForm1::CopyFormulaClick, &TForm1::CopyFormulaAction},
      {"Копировать в LaTeX", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
       &TForm1::CopyLatexClick, &TForm1::CopyLatexAction},
      {"Копировать в MathML", {}, &TForm1::CopyMathmlClick, &TForm1::CopyMathmlAction},
      {"Копировать как рисунок", {}, &TForm1::CopyPictureClick, &TForm1::CopyPictureAction},
      {"Вывод формулы…", {QKeySequence(Qt::CTRL | Qt::Key_D)}, &TForm1::DerivationClick,
       &TForm1::DerivationAction},
  };
  for (const CopyEntry& entry : copyEntries) {
    auto* action = new QAction(QString::fromUtf8(entry.text), this);
    action->setShortcuts(entry.shortcuts);
    action->setEnabled(false);
    addAction(action);  // its shortcut then works wherever the focus is
    connect(action, &QAction::triggered, this, entry.click);
    this->*entry.action = action;
    copyActions_.push_back(action);
  }
  // The check needs no formula shown: enabled from the start, beside the copies in the menu.
  CheckAction = new QAction(QString::fromUtf8("Проверить формулу…"), this);
  CheckAction->setShortcut(QKeySequence(Qt::Key_F7));
  addAction(CheckAction);
  connect(CheckAction, &QAction::triggered, this, &TForm1::CheckClick);
}

void TForm1::RouteContextMenus() {
  // The cover lies over the formula area until the first command, so it offers
  // the same (still disabled) menu.
  for (QWidget* area : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label4)}) {
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, this,
            [this, area](QPoint pos) { PopupCopyMenu(area->mapToGlobal(pos), false); });
  }
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this,
            [this] { PopupCopyMenu(KeyboardMenuPlace(), true); });
  }
  // On X11 the Menu key also sends the focused control a context-menu request,
  // on which the n field and the scroll bar would open their own menus: that
  // request opens the copy menu too (see eventFilter).
  for (QWidget* control : std::initializer_list<QWidget*>{Edit1, Button1, Button2, Button3,
                                                           Button4, ScrollBar1})
    control->installEventFilter(this);
}

int TForm1::ReadN() const { return ReadCount(Edit1->text().toStdString()); }

void TForm1::Edit1Change() {
  // Setting the text raises this handler once more; that pass finds 1 or 20.
  if (const auto corrected = CorrectedCountText(Edit1->text().toStdString()))
    Edit1->setText(QString::fromLatin1(corrected->data(), qsizetype(corrected->size())));
}

void TForm1::Show(formulas::Function function) {
  Label4->setVisible(false);
  const bool fraction = formulas::IsFraction(function);
  Button1->SetTag(fraction ? kModeFraction : kModeLine);
  const int n = ReadN();
  const formulas::ExpansionTexts texts = formulas::Expansion(function, n);
  Edit2->setText(QString::fromStdString(texts.formula));
  // A line leaves the last denominator where it is.
  if (fraction) {
    Edit3->setText(QString::fromStdString(texts.denominator));
    display::DrawFraction(Image1->Canvas(), texts.formula, texts.denominator, ScrollBar1->value());
  } else {
    display::DrawSingleLine(Image1->Canvas(), texts.formula, ScrollBar1->value());
  }
  SetLastCommand(function, n);
}

void TForm1::Button1Click() { Show(formulas::Function::kCos); }
void TForm1::Button2Click() { Show(formulas::Function::kSin); }
void TForm1::Button3Click() { Show(formulas::Function::kTn); }
void TForm1::Button4Click() { Show(formulas::Function::kCtg); }

void TForm1::SetLastCommand(formulas::Function function, int n) {
  lastFunction_ = function;
  lastN_ = n;
  // An empty n field (n = 0) shows no identity, so there is nothing to copy.
  const bool copyable = !CopiedIdentity(formulas::Notation::kText).empty();
  for (QAction* action : copyActions_) action->setEnabled(copyable);
  FormulaNotice->Announce(DescribeFormula());
}

std::string TForm1::CopiedIdentity(formulas::Notation notation) const {
  if (!lastFunction_) return {};
  // The last command's n, not the n field: what is copied is what the area shows.
  return formulas::IdentityIn(notation, *lastFunction_, lastN_);
}

QString TForm1::DescribeFormula() {
  const std::string plain = CopiedIdentity(formulas::Notation::kText);
  if (plain.empty()) {
    Image1->setAccessibleDescription(QString::fromUtf8(kNoFormula));
    return QString::fromUtf8(kNoFormula);
  }
  const std::string spoken = CopiedIdentity(formulas::Notation::kSpoken);
  // The copied form for braille, then the words for speech.
  Image1->setAccessibleDescription(QString::fromStdString(plain + '\n' + spoken));
  return QString::fromStdString(spoken);
}

void TForm1::DescribeScrollPosition() {
  ScrollBar1->setAccessibleDescription(
      QString::fromUtf8("Позиция %1 из %2").arg(ScrollBar1->value()).arg(ScrollBar1->maximum()));
}

platform::Button* TForm1::CommandButton(formulas::Function function) const {
  for (const CommandSettings& command : kCommands)
    if (command.function == function) return this->*command.button;
  return nullptr;
}

void TForm1::Edit1ReturnPressed() {
  if (lastFunction_) CommandButton(*lastFunction_)->click();
}

void TForm1::PopupCopyMenu(QPoint globalPos, bool byKeyboard) {
  // Run as Qt runs its own context menus, to its end: a menu merely popped up
  // let a right click that came right after an Escape go unanswered.
  QMenu menu(this);
  for (QAction* source : copyActions_) {
    // The derivation is no copy: a line sets it apart from the copy entries.
    if (source == DerivationAction) menu.addSeparator();
    QAction* entry = menu.addAction(source->text());
    // Shown beside the entry; the window's own action answers the keys.
    entry->setShortcuts(source->shortcuts());
    entry->setShortcutContext(Qt::WidgetShortcut);
    entry->setEnabled(source->isEnabled());
    connect(entry, &QAction::triggered, source, &QAction::trigger);
  }
  menu.addSeparator();
  QAction* check = menu.addAction(CheckAction->text());
  check->setShortcut(CheckAction->shortcut());
  check->setShortcutContext(Qt::WidgetShortcut);
  connect(check, &QAction::triggered, CheckAction, &QAction::trigger);
  if (byKeyboard) menu.setActiveAction(menu.actions().value(0));
  menu.exec(globalPos);
}

void TForm1::CopyFormulaClick() { CopyIdentity(formulas::Notation::kText); }
// LaTeX that fits a document's page: a long identity comes as a block broken to an A4 line.
void TForm1::CopyLatexClick() {
  if (!lastFunction_) return;
  const std::string text = formulas::LatexForPageIn(*lastFunction_, lastN_);
  if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TForm1::CopyIdentity(formulas::Notation notation) const {
  const std::string text = CopiedIdentity(notation);
  if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TForm1::CopyMathmlClick() {
  const std::string mathml = CopiedIdentity(formulas::Notation::kMathml);
  if (mathml.empty()) return;
  // Office suites take either form; the MathML type lets an equation editor
  // recognise it without sniffing the text.
  auto* data = new QMimeData;
  const QByteArray bytes = QByteArray::fromStdString(mathml);
  data->setData(QStringLiteral("application/mathml+xml"), bytes);
  data->setText(QString::fromUtf8(bytes));
  QGuiApplication::clipboard()->setMimeData(data);
}

void TForm1::CopyPictureClick() {
  if (!lastFunction_) return;
  // At the formula area's ratio, so that the picture has the pixels it shows.
  const QImage picture = IdentityPicture(*lastFunction_, lastN_, Image1->devicePixelRatioF());
  if (picture.isNull()) return;
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), PngBytes(picture));
  QGuiApplication::clipboard()->setMimeData(data);
}

void TForm1::DerivationClick() {
  if (!lastFunction_ || CopiedIdentity(formulas::Notation::kText).empty()) return;
  auto* window = new DerivationWindow(*lastFunction_, lastN_, this);
  window->show();
}

void TForm1::CheckClick() {
  auto* window = new CheckWindow(this);
  window->show();
}

QPoint TForm1::KeyboardMenuPlace() const {
  return Image1->mapToGlobal(Image1->rect().center());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // A context menu asked for from the keyboard is the copy menu, whatever has
  // the focus; the mouse still opens the controls' own menus.
  if (event->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
    PopupCopyMenu(KeyboardMenuPlace(), true);
    return true;
  }
  // The line edit takes Ctrl+C for itself before the window's shortcut sees it.
  if (watched == Edit1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !Edit1->hasSelectedText()) {
    if (CopyFormulaAction->isEnabled()) CopyFormulaAction->trigger();
    return true;
  }
  return platform::Form::eventFilter(watched, event);
}

void TForm1::ScrollBar1Change() {
  // Redraws what the display state holds; the n field is not read.
  const std::string text = Edit2->text().toStdString();
  platform::Canvas& canvas = Image1->Canvas();
  display::ClearFormulaArea(canvas);
  // Both draw routines clear the area once more before they draw.
  if (DisplayModeValue() == kModeLine) display::DrawSingleLine(canvas, text, ScrollBar1->value());
  if (DisplayModeValue() == kModeFraction)
    display::DrawFraction(canvas, text, Edit3->text().toStdString(), ScrollBar1->value());
}

// Observes the size change rather than vetoing it, so every size is accepted.
void TForm1::FormCanResize(QSize) { picture::PaintPicture(Image2->Canvas()); }

std::unique_ptr<TForm1> CreateMainWindow() {
  auto form = std::make_unique<TForm1>();
  form->Image1->resize(kFormulaArea.width(), form->Image1->height());
  form->Image1->resize(form->Image1->width(), kFormulaArea.height());
  form->Image1->move(kFormulaArea.left(), form->Image1->y());
  form->Image1->move(form->Image1->x(), kFormulaArea.top());
  form->Image2->Canvas().SetPixel(10, 10, platform::clBlack);
  form->Label4->setGeometry(kFormulaArea);
  form->resize(kWindowWidth, form->height());
  form->resize(form->width(), kWindowHeight);
  return form;
}

}  // namespace app
