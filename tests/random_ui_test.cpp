// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// Random use of the real window: thousands of random actions (typing anything,
// including non-ASCII and control characters, into the n field, editing keys,
// clearing it, the four buttons by mouse and by keyboard, the scroll bar by keys
// and by value, resizing, minimising, maximising, restoring), each followed by
// checks of what must always hold.
//
// What it judges is the wiring and the state: that each action reaches the right
// handler, that the display state, the n field and the scroll bar stay
// consistent, and that nothing crashes or trips a sanitizer. For what the area
// should show it uses the builders and the drawing routines themselves as the
// oracle, so it cannot find a fault in those: the engine, drawing and window
// tests judge them with values of their own.
//
// The run is fixed by its seed, printed first. Replay a failure with
//   random_ui_test --seed=N [--actions=N]
// or KELVADO_RANDOM_SEED / KELVADO_RANDOM_ACTIONS in the environment.

#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/read_count.h"
#include "display/formula_drawing.h"
#include "formulas/identities/expansions.h"
#include "platform/bitmap_canvas.h"
#include "platform/classic_look.h"
#include "platform/colors.h"

namespace {

std::uint64_t seed = 20240601;
long actionCount = 5000;

// What the window must show, kept from the commands as they ran.
struct Expected {
  int mode = app::kModeNone;
  std::string edit2;
  std::string edit3;
  int commands = 0;  // commands run so far
};

// Pieces of typed text: digits, signs and the hexadecimal prefixes, letters,
// non-ASCII (Cyrillic, accented, a character outside the 16-bit range) and
// control characters.
const std::vector<QString> kPieces = {
    "0", "1", "2", "5", "9", "20", "21", "+", "-", "$", "x", "X", "0x", " ", "a", "F", "g",
    QString::fromUtf8("п"), QString::fromUtf8("Ж"), QString::fromUtf8("é"), QString::fromUtf8("€"),
    QString::fromUtf8("😀"), "\t", "\n", "\r", "\b", QString(QChar(0x7f)), QString(QChar(0x01)),
    QString(QChar(0x1b)),
};

struct FieldKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};

// Editing keys of the n field, undo and the clipboard among them.
const std::vector<FieldKey> kFieldKeys = {
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
    {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
    {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
};

struct BarKey {
  Qt::Key key;
  const char* name;
};

const std::vector<BarKey> kBarKeys = {
    {Qt::Key_Right, "Right"}, {Qt::Key_Left, "Left"},         {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},   {Qt::Key_PageUp, "PageUp"},     {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Home, "Home"},   {Qt::Key_End, "End"},
};

// Types `text` into `widget` as a keyboard would send it: printable ASCII by
// QTest::keyClick, control characters with the keys that make them, anything else
// as one key event carrying the character (as an input method delivers it).
void Type(QWidget* widget, const QString& text) {
  for (const uint c : text.toUcs4()) {
    if (c >= 0x20 && c < 0x7f) {
      QTest::keyClick(widget, char(c));
      continue;
    }
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    switch (c) {
      case '\t': key = Qt::Key_Tab; break;
      case '\r': key = Qt::Key_Return; break;
      case '\n': key = Qt::Key_J; modifiers = Qt::ControlModifier; break;
      case '\b': key = Qt::Key_Backspace; break;
      case 0x7f: key = Qt::Key_Delete; break;
      case 0x1b: key = Qt::Key_Escape; break;
      case 0x01: key = Qt::Key_A; modifiers = Qt::ControlModifier; break;
      default: break;
    }
    const char32_t character = c;
    QTest::sendKeyEvent(QTest::Click, widget, key, QString::fromUcs4(&character, 1), modifiers);
  }
}

class RandomUi : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = app::CreateMainWindow();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    buttons_ = {form_->Button1, form_->Button2, form_->Button3, form_->Button4};
    // Runs after the window's own handler (connected first), so the field still
    // holds the text that the command read.
    for (int b = 0; b < 4; ++b)
      QObject::connect(buttons_[b], &QPushButton::clicked, form_.get(),
                       [this, b] { CommandRan(b); });
    // The formula area's bitmap is made by the first command or the first scroll
    // step, whose handler clears it; until then the area has nothing to check.
    QObject::connect(form_->ScrollBar1, &QScrollBar::valueChanged, form_.get(),
                     [this] { scrolled_ = true; });
  }

  void CommandRan(int button) {
    const int n = app::ReadCount(form_->Edit1->text().toStdString());
    ++expected_.commands;
    switch (button) {
      case 0:
        expected_ = {app::kModeLine, formulas::CosExpansion(n), expected_.edit3, expected_.commands};
        break;
      case 1:
        expected_ = {app::kModeLine, formulas::SinExpansion(n), expected_.edit3, expected_.commands};
        break;
      case 2:
        expected_ = {app::kModeFraction, formulas::TnNumerator(n), formulas::TnDenominator(n),
                     expected_.commands};
        break;
      default:
        expected_ = {app::kModeFraction, formulas::CtgNumerator(n), formulas::CtgDenominator(n),
                     expected_.commands};
        break;
    }
  }

  // One random action; returns its description for the log.
  std::string Act() {
    app::TForm1& f = *form_;
    switch (Pick(14)) {
      case 0:
      case 1:
      case 2: {
        QString text;
        const int pieces = 1 + Pick(4);
        for (int i = 0; i < pieces; ++i) text += kPieces[Pick(int(kPieces.size()))];
        f.Edit1->setFocus();
        Type(f.Edit1, text);
        return "type " + Quoted(text);
      }
      case 3: {
        // A character outside 16 bits as its two halves, one key event each.
        const QString text = QString::fromUtf8(Pick(2) ? "😀" : "𝟗");
        for (const QChar half : text)
          QTest::sendKeyEvent(QTest::Click, f.Edit1, Qt::Key_unknown, QString(half), Qt::NoModifier);
        return "halves of " + Quoted(text);
      }
      case 4:
      case 5: {
        const FieldKey& k = kFieldKeys[Pick(int(kFieldKeys.size()))];
        f.Edit1->setFocus();
        QTest::keyClick(f.Edit1, k.key, k.modifiers);
        return std::string("field key ") + k.name;
      }
      case 6:
        if (Pick(2)) {
          f.Edit1->clear();
          return "clear the field";
        }
        QTest::keyClick(f.Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.Edit1, Qt::Key_Delete);
        return "select all, Delete";
      case 7:
      case 8: {
        const int b = Pick(4);
        const int before = expected_.commands;
        std::string how;
        if (Pick(3)) {
          QTest::mouseClick(buttons_[b], Qt::LeftButton);
          how = "click ";
        } else {
          buttons_[b]->setFocus();
          QTest::keyClick(buttons_[b], Qt::Key_Space);
          how = "Space on ";
        }
        if (expected_.commands != before + 1) missedCommand_ = true;
        return how + buttons_[b]->text().toStdString();
      }
      case 9:
      case 10: {
        const BarKey& k = kBarKeys[Pick(int(kBarKeys.size()))];
        f.ScrollBar1->setFocus();
        QTest::keyClick(f.ScrollBar1, k.key);
        return std::string("scroll bar key ") + k.name;
      }
      case 11: {
        const int value = Pick(101);
        f.ScrollBar1->setValue(value);
        return "scroll bar to " + std::to_string(value);
      }
      case 12: {
        const int width = 120 + Pick(900);
        const int height = 100 + Pick(700);
        f.resize(width, height);
        return "resize to " + std::to_string(width) + "x" + std::to_string(height);
      }
      default:
        switch (Pick(3)) {
          case 0:
            f.showMinimized();
            return "minimise";
          case 1:
            f.showMaximized();
            return "maximise";
          default:
            f.showNormal();
            return "restore";
        }
    }
  }

  // What must hold after every action; empty when it all does.
  std::string Check() {
    app::TForm1& f = *form_;
    const std::string field = f.Edit1->text().toStdString();
    const int n = app::ReadCount(field);
    if (!field.empty() && (n < 1 || n > 20))
      return "the field " + Quoted(f.Edit1->text()) + " reads " + std::to_string(n);
    if (missedCommand_) return "a button press ran no command, or more than one";
    if (f.DisplayModeValue() != expected_.mode)
      return "display mode " + std::to_string(f.DisplayModeValue()) + ", expected " +
             std::to_string(expected_.mode);
    if (f.Edit2->text().toStdString() != expected_.edit2)
      return "Edit2 holds " + Quoted(f.Edit2->text()) + ", expected \"" + expected_.edit2 + "\"";
    if (f.Edit3->text().toStdString() != expected_.edit3)
      return "Edit3 holds " + Quoted(f.Edit3->text()) + ", expected \"" + expected_.edit3 + "\"";
    if (f.Label4->isHidden() != (expected_.commands > 0))
      return expected_.commands > 0 ? "the cover is shown after a command"
                                    : "the cover is hidden before any command";
    if (expected_.commands == 0 && !scrolled_) return {};

    const platform::BitmapCanvas& area = f.Image1->Canvas();
    // Row by row through the pixels shown, which keeps the sanitizer build quick;
    // white and black read the same in any byte order.
    const QImage& shown = area.Image();
    for (int y = 0; y < area.Height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(shown.constScanLine(y));
      for (int x = 0; x < area.Width(); ++x) {
        const std::uint32_t c = row[x] & 0x00FFFFFFu;
        if (c != platform::clWhite && c != platform::clBlack)
          return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                 ") of the formula area is " + QString::number(area.Pixel(x, y), 16).toStdString();
      }
    }
    // The area shows the stored texts at the bar's position, as a fresh drawing
    // of them does.
    if (!reference_) reference_.emplace(area.Width(), area.Height());
    display::ClearFormulaArea(*reference_);
    if (expected_.mode == app::kModeLine)
      display::DrawSingleLine(*reference_, expected_.edit2, f.ScrollBar1->value());
    if (expected_.mode == app::kModeFraction)
      display::DrawFraction(*reference_, expected_.edit2, expected_.edit3, f.ScrollBar1->value());
    if (area.Image() != reference_->Image())
      return "the formula area differs from the stored texts drawn at position " +
             std::to_string(f.ScrollBar1->value());
    return {};
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  static std::string Quoted(const QString& text) {
    QString shown;
    for (const QChar c : text)
      shown += c.isPrint() ? QString(c) : QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
    std::string quoted = "\"";
    quoted += shown.toStdString();
    quoted += '"';
    return quoted;
  }

  std::unique_ptr<app::TForm1> form_;
  std::vector<QPushButton*> buttons_;
  Expected expected_;
  bool missedCommand_ = false;
  bool scrolled_ = false;
  std::mt19937_64 random_{seed};
  std::optional<platform::BitmapCanvas> reference_;
};

TEST_F(RandomUi, EveryActionKeepsTheWindowConsistent) {
  std::printf("random_ui_test: seed %llu, %ld actions (replay: random_ui_test --seed=%llu)\n",
              static_cast<unsigned long long>(seed), actionCount,
              static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  ASSERT_EQ(Check(), "") << "at start";
  std::deque<std::string> recent;  // the last actions, for the failure message
  for (long i = 1; i <= actionCount; ++i) {
    recent.push_back(std::to_string(i) + ": " + Act());
    if (recent.size() > 12) recent.pop_front();
    QCoreApplication::processEvents();
    const std::string failure = Check();
    if (!failure.empty()) {
      std::string log;
      for (const std::string& line : recent) log += "\n  " + line;
      FAIL() << "after action " << i << " of seed " << seed << ": " << failure
             << "\nlast actions:" << log;
    }
  }
  std::printf("random_ui_test: %ld random actions ran clean (seed %llu, %d commands)\n",
              actionCount, static_cast<unsigned long long>(seed), expected_.commands);
}

// "--name=value" from the arguments, else the environment variable, else nothing.
const char* Option(int argc, char** argv, std::string_view name, const char* variable) {
  const std::string prefix = "--" + std::string(name) + "=";
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).substr(0, prefix.size()) == prefix) return argv[i] + prefix.size();
  const char* value = std::getenv(variable);
  return value && *value ? value : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::ApplyClassicLook(application);
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* value = Option(argc, argv, "seed", "KELVADO_RANDOM_SEED"))
    seed = std::strtoull(value, nullptr, 10);
  if (const char* value = Option(argc, argv, "actions", "KELVADO_RANDOM_ACTIONS"))
    actionCount = std::strtol(value, nullptr, 10);
  return RUN_ALL_TESTS();
}
