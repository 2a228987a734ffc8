// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The program's one window, TForm1: its controls, laid out from one table at
// creation, and the handlers that wire them to the engine and the drawing.
//
// The display state lives where the commands and the scroll bar share it:
// Button1's Tag is the display mode, the invisible Edit2 holds the formula (or
// numerator) last built and the invisible Edit3 the last denominator. With them
// the window keeps the function and n of the last command, so that the copy
// entries (the formula area's context menu, Ctrl+C) copy the whole identity shown.
//
// For assistive technology the formula area is an image named "Формула" whose
// description is the identity shown, as copied and in words; after every
// command a notification speaks it. Edit2, Edit3 and the cover are kept out of
// the accessibility tree.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRect>

#include "formulas/identities/identity.h"
#include "platform/accessibility.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/image_view.h"
#include "platform/scroll_bar.h"

namespace app {

// The formula area (Image1) in the window's client area: where start-up puts
// it and the cover, and the size of its bitmap.
inline constexpr QRect kFormulaArea{202, 59, 367, 117};

// Values of Button1's Tag. Once set, never back to kModeNone.
enum DisplayMode : int { kModeNone = 0, kModeLine = 1, kModeFraction = 2 };

class TForm1 : public platform::Form {
 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The window's parts, created in the order of the control table.
  QLabel* Label1;
  QLineEdit* Edit1;  // the n field
  QLabel* Label2;
  QLabel* Label3;
  platform::Button* Button1;  // cos; its Tag is the display mode
  platform::Button* Button2;  // sin
  platform::Button* Button3;  // tn
  platform::Button* Button4;  // ctg
  QLineEdit* Edit2;  // invisible: formula or numerator text last built
  QLineEdit* Edit3;  // invisible: denominator text last built
  platform::ScrollBar* ScrollBar1;
  platform::ImageView* Image1;  // the formula area
  QLabel* Label4;               // the cover over the formula area until the first command
  platform::ImageView* Image2;  // the picture area
  QLabel* Label5;

  // Spoken by screen readers after every command: the identity in words.
  platform::Notification* FormulaNotice;

  // The copy entries of the formula area's menu (opened by a right click on the
  // area or the cover, or by the Menu key or Shift+F10 wherever the focus is).
  // Their shortcuts work in the whole window. All are disabled while nothing
  // can be copied.
  QAction* CopyFormulaAction;  // "Копировать формулу", Ctrl+C: the program's notation
  QAction* CopyLatexAction;    // "Копировать в LaTeX", Ctrl+Shift+C
  QAction* CopyMathmlAction;   // "Копировать в MathML": as MathML and as plain text
  QAction* CopyPictureAction;  // "Копировать как рисунок": PNG of the whole identity
  QAction* CheckAction;        // "Проверить формулу…", F7: the check window, always enabled
  QAction* DerivationAction;   // "Вывод формулы…", Ctrl+D: the derivation window

  void Edit1Change();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void ScrollBar1Change();
  void CopyFormulaClick();
  void CopyLatexClick();
  void CopyMathmlClick();
  void CopyPictureClick();
  void DerivationClick();
  void CheckClick();
  // Return in the n field: the last command again, with the n now typed.
  void Edit1ReturnPressed();

  int DisplayModeValue() const { return Button1->Tag(); }

 protected:
  void FormCanResize(QSize newSize) override;
  // The n field's own Ctrl+C copies its selection; without one it copies the
  // formula. A context menu asked for by keyboard on any control is the copy menu.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The constructor's steps, in this order.
  void SetUpWindow();
  void CreateControls();  // from the control table, each kept in its typed member
  void DescribeForAssistiveTechnology();
  void SetTabOrder();
  void ConnectHandlers();
  void CreateCopyEntries();
  void RouteContextMenus();

  // A command: the cover hidden, the display mode set, n read, the function's
  // texts built and stored in Edit2 (and Edit3 for a fraction), then drawn.
  void Show(formulas::Function function);
  int ReadN() const;
  void SetLastCommand(formulas::Function function, int n);
  std::string CopiedIdentity(formulas::Notation notation) const;
  // Puts that identity on the clipboard; nothing when there is none.
  void CopyIdentity(formulas::Notation notation) const;
  // Sets the formula area's description from the last command and returns
  // the notification's text: the identity in words, or that there is none.
  QString DescribeFormula();
  void DescribeScrollPosition();
  // The button that gives the command for `function`.
  platform::Button* CommandButton(formulas::Function function) const;
  // The copy menu, made anew at each opening from fresh actions: Qt 6.4 gives
  // AT-SPI a reopened menu, or one reusing actions shown before, with its
  // entries missing. From the keyboard its first entry is active.
  void PopupCopyMenu(QPoint globalPos, bool byKeyboard);
  // Where a copy menu opened from the keyboard stands: over the formula area.
  QPoint KeyboardMenuPlace() const;

  std::vector<QAction*> copyActions_;  // the menu's entries, in menu order

  // Function and n of the last command; unset until the first one. Only the
  // commands set them: scrolling and the n field do not.
  std::optional<formulas::Function> lastFunction_;
  int lastN_ = 0;
};

// Creates the window and runs the start-up steps that follow its creation: the
// formula area's geometry set again, the picture area's bitmap made by marking
// (10, 10) black, the cover moved over the formula area, the size assigned again.
std::unique_ptr<TForm1> CreateMainWindow();

}  // namespace app
