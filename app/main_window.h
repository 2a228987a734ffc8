#pragma once
// The program's one window, TForm1: its controls, laid out from one table at
// creation, and the handlers that wire them to the engine and the drawing.
//
// The display state lives where the commands and the scroll bar share it:
// Button1's Tag is the display mode, the invisible Edit2 holds the formula (or
// numerator) last built and the invisible Edit3 the last denominator. With them
// the window keeps the function and n of the last command, so that the copy
// entries (the formula area's context menu, Ctrl+C) copy the whole identity shown.

#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRect>

#include "formulas/identity.h"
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

  // The formula area's context menu (also on the cover); CopyFormulaAction has
  // Ctrl+C in the whole window. Both are disabled while nothing can be copied.
  QAction* CopyFormulaAction;  // "Копировать формулу": the identity in the program's notation
  QAction* CopyLatexAction;    // "Копировать в LaTeX"

  void Edit1Change();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void ScrollBar1Change();
  void CopyFormulaClick();
  void CopyLatexClick();

  int DisplayModeValue() const { return Button1->Tag(); }

 protected:
  void FormCanResize(QSize newSize) override;
  // The n field's own Ctrl+C copies its selection; without one it copies the formula.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Builder = std::string (*)(int);
  void ShowLine(formulas::Function function, Builder build);
  void ShowFraction(formulas::Function function, Builder buildNumerator,
                    Builder buildDenominator);
  int ReadN() const;
  void SetLastCommand(formulas::Function function, int n);
  std::string CopiedIdentity(bool latex) const;
  // Puts that identity on the clipboard; nothing when there is none.
  void CopyIdentity(bool latex) const;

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
