// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "app/main_window.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

#include "app/identity_picture.h"
#include "app/read_count.h"
#include "display/formula_drawing.h"
#include "formulas/expansions.h"
#include "picture/picture.h"
#include "platform/colors.h"
#include "platform/fonts.h"

namespace app {
namespace {

enum class Kind { Label, Edit, Button, ScrollBar, Image };

struct ControlSettings {
  const char* name;
  Kind kind;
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
constexpr int kWindowFontHeight = -10;

// The window's controls in creation order: a later one lies above an earlier one.
const std::array<ControlSettings, 15> kControls{{
    {.name = "Label1", .kind = Kind::Label, .geometry = {85, 7, 422, 24},
     .text = "   разложение тригонометрических функций    ", .fontHeight = -19,
     .background = platform::clAqua},
    {.name = "Label2", .kind = Kind::Label, .geometry = {20, 59, 104, 13},
     .text = "количество частей n"},
    {.name = "Label3", .kind = Kind::Label, .geometry = {78, 33, 396, 13},
     .text = "  (  теоремы сложения для кратных аргументов: cos(nx), sin(nx), tn(nx), ctg(nx)  )",
     .fontHeight = -11, .fontColor = platform::clGradientActiveCaption},
    {.name = "Image1", .kind = Kind::Image, .geometry = kFormulaArea},
    {.name = "Label4", .kind = Kind::Label, .geometry = {504, 315, 3, 13},
     .background = platform::clBtnHighlight},
    {.name = "Image2", .kind = Kind::Image, .geometry = {104, 98, 85, 72}},
    {.name = "Label5", .kind = Kind::Label, .geometry = {102, 176, 96, 13},
     .text = "www.kelvado.test"},
    {.name = "Edit1", .kind = Kind::Edit, .geometry = {137, 59, 33, 21}, .text = "1"},
    {.name = "Button1", .kind = Kind::Button, .geometry = {26, 98, 59, 13}, .text = "cos"},
    {.name = "Button2", .kind = Kind::Button, .geometry = {26, 124, 59, 13}, .text = "sin"},
    {.name = "Button3", .kind = Kind::Button, .geometry = {26, 150, 59, 13}, .text = "tn"},
    {.name = "Button4", .kind = Kind::Button, .geometry = {26, 176, 59, 13}, .text = "ctg"},
    {.name = "Edit2", .kind = Kind::Edit, .geometry = {202, 59, 338, 21}, .visible = false},
    {.name = "Edit3", .kind = Kind::Edit, .geometry = {202, 104, 338, 21}, .visible = false},
    {.name = "ScrollBar1", .kind = Kind::ScrollBar, .geometry = {202, 176, 367, 20}},
}};

QWidget* CreateControl(const ControlSettings& control, QWidget* parent) {
  const QString text = control.text ? QString::fromUtf8(control.text) : QString();
  switch (control.kind) {
    case Kind::Label: {
      auto* label = new QLabel(text, parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setMargin(0);
      label->setIndent(0);
      // Labels are opaque: they fill their rectangle with their background.
      label->setAutoFillBackground(true);
      return label;
    }
    case Kind::Edit:
      return new QLineEdit(text, parent);
    case Kind::Button:
      return new platform::Button(text, parent);
    case Kind::ScrollBar: {
      auto* bar = new platform::ScrollBar(parent);
      bar->setRange(0, 100);
      bar->setSingleStep(1);
      bar->setPageStep(1);
      bar->setValue(0);
      return bar;
    }
    case Kind::Image:
      return new platform::ImageView(parent);
  }
  return nullptr;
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

template <class T>
T* Take(const std::unordered_map<std::string_view, QWidget*>& made, std::string_view name) {
  return static_cast<T*>(made.at(name));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : platform::Form(parent) {
  setWindowTitle("Kelvado");
  setFont(platform::MakeFont(kWindowFontHeight));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, platform::ToQColor(platform::clBtnFace));
  setPalette(palette);
  setAutoFillBackground(true);
  move(kWindowLeft, kWindowTop);
  resize(kWindowWidth, kWindowHeight);

  std::unordered_map<std::string_view, QWidget*> made;
  for (const ControlSettings& control : kControls) {
    QWidget* widget = CreateControl(control, this);
    ApplySettings(control, widget);
    made.emplace(control.name, widget);
  }
  Label1 = Take<QLabel>(made, "Label1");
  Edit1 = Take<QLineEdit>(made, "Edit1");
  Label2 = Take<QLabel>(made, "Label2");
  Label3 = Take<QLabel>(made, "Label3");
  Button1 = Take<platform::Button>(made, "Button1");
  Button2 = Take<platform::Button>(made, "Button2");
  Button3 = Take<platform::Button>(made, "Button3");
  Button4 = Take<platform::Button>(made, "Button4");
  Edit2 = Take<QLineEdit>(made, "Edit2");
  Edit3 = Take<QLineEdit>(made, "Edit3");
  ScrollBar1 = Take<platform::ScrollBar>(made, "ScrollBar1");
  Image1 = Take<platform::ImageView>(made, "Image1");
  Label4 = Take<QLabel>(made, "Label4");
  Image2 = Take<platform::ImageView>(made, "Image2");
  Label5 = Take<QLabel>(made, "Label5");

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

  QWidget::setTabOrder(Edit1, Button1);
  QWidget::setTabOrder(Button1, Button2);
  QWidget::setTabOrder(Button2, Button3);
  QWidget::setTabOrder(Button3, Button4);
  QWidget::setTabOrder(Button4, Edit2);
  QWidget::setTabOrder(Edit2, Edit3);
  QWidget::setTabOrder(Edit3, ScrollBar1);
  Button4->setFocus();

  connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
  // On a screen of another pixel ratio both areas are drawn again in its detail:
  // the formula from the display state, as a scroll step does, and the picture.
  connect(Image1, &platform::ImageView::RatioChanged, this, &TForm1::ScrollBar1Change);
  connect(Image2, &platform::ImageView::RatioChanged, this,
          [this] { picture::PaintPicture(Image2->Canvas()); });

  connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::DescribeScrollPosition);
  connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1ReturnPressed);

  // The formula area's copy entries, in menu order; an entry is one row here.
  const CopyEntry copyEntries[] = {
      {"Копировать формулу", QKeySequence::keyBindings(QKeySequence::Copy),
       &TForm1::CopyFormulaClick, &TForm1::CopyFormulaAction},
      {"Копировать в LaTeX", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
       &TForm1::CopyLatexClick, &TForm1::CopyLatexAction},
      {"Копировать в MathML", {}, &TForm1::CopyMathmlClick, &TForm1::CopyMathmlAction},
      {"Копировать как рисунок", {}, &TForm1::CopyPictureClick, &TForm1::CopyPictureAction},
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

void TForm1::ShowLine(formulas::Function function, Builder build) {
  Label4->setVisible(false);
  Button1->SetTag(kModeLine);
  const int n = ReadN();
  const std::string text = build(n);
  Edit2->setText(QString::fromStdString(text));
  display::DrawSingleLine(Image1->Canvas(), text, ScrollBar1->value());
  SetLastCommand(function, n);
}

void TForm1::ShowFraction(formulas::Function function, Builder buildNumerator,
                          Builder buildDenominator) {
  Label4->setVisible(false);
  Button1->SetTag(kModeFraction);
  const int n = ReadN();
  const std::string numerator = buildNumerator(n);
  Edit2->setText(QString::fromStdString(numerator));
  const std::string denominator = buildDenominator(n);
  Edit3->setText(QString::fromStdString(denominator));
  display::DrawFraction(Image1->Canvas(), numerator, denominator, ScrollBar1->value());
  SetLastCommand(function, n);
}

void TForm1::Button1Click() { ShowLine(formulas::Function::kCos, formulas::CosExpansion); }
void TForm1::Button2Click() { ShowLine(formulas::Function::kSin, formulas::SinExpansion); }
void TForm1::Button3Click() {
  ShowFraction(formulas::Function::kTn, formulas::TnNumerator, formulas::TnDenominator);
}
void TForm1::Button4Click() {
  ShowFraction(formulas::Function::kCtg, formulas::CtgNumerator, formulas::CtgDenominator);
}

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
  // The stored texts, not the n field: what is copied is what the area shows.
  return formulas::IdentityIn(notation, *lastFunction_, lastN_, Edit2->text().toStdString(),
                              Edit3->text().toStdString());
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
  switch (function) {
    case formulas::Function::kCos: return Button1;
    case formulas::Function::kSin: return Button2;
    case formulas::Function::kTn: return Button3;
    case formulas::Function::kCtg: return Button4;
  }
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
    QAction* entry = menu.addAction(source->text());
    // Shown beside the entry; the window's own action answers the keys.
    entry->setShortcuts(source->shortcuts());
    entry->setShortcutContext(Qt::WidgetShortcut);
    entry->setEnabled(source->isEnabled());
    connect(entry, &QAction::triggered, source, &QAction::trigger);
  }
  if (byKeyboard) menu.setActiveAction(menu.actions().value(0));
  menu.exec(globalPos);
}

void TForm1::CopyFormulaClick() { CopyIdentity(formulas::Notation::kText); }
// LaTeX that fits a document's page: a long identity comes as a block broken to an A4 line.
void TForm1::CopyLatexClick() {
  if (!lastFunction_) return;
  const std::string text = formulas::LatexForPageIn(*lastFunction_, lastN_, Edit2->text().toStdString(),
                                                    Edit3->text().toStdString());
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
  const QImage picture = IdentityPicture(*lastFunction_, lastN_, Edit2->text().toStdString(),
                                         Edit3->text().toStdString(),
                                         Image1->devicePixelRatioF());
  if (picture.isNull()) return;
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), PngBytes(picture));
  QGuiApplication::clipboard()->setMimeData(data);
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
