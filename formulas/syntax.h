// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Inside the printers: the output writer and the notations' syntax, one struct
// per notation saying how each piece of the model is written. printer.cpp
// walks the model in order and calls these; other walks (longer formulas built
// on the same pieces) may call them too. Not a public interface of the library.

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "formulas/formula.h"
#include "formulas/printer.h"

namespace formulas::syntax {

// The output, written through a pointer into a string that grows only when an
// estimate fell short. The digit writers may write 3 bytes past what they
// return, so every write keeps that much room.
class Writer {
 public:
  explicit Writer(std::size_t estimate) {
    text_.resize(estimate + kSlack);
    out_ = text_.data();
    end_ = out_ + estimate;
  }

  void Put(std::string_view s) {
    Room(s.size());
    std::memcpy(out_, s.data(), s.size());
    out_ += s.size();
  }
  void Put(char c) {
    Room(1);
    *out_++ = c;
  }
  void PutDigits(std::span<const std::uint32_t> limbs) {
    Room(9 * limbs.size() + 1);
    out_ = WriteDigits(out_, limbs);
  }
  void PutNumber(std::uint64_t value) {
    Room(20);
    out_ = WriteDecimal(out_, value);
  }
  char Last() const { return out_ == text_.data() ? '\0' : out_[-1]; }
  bool AtStart() const { return out_ == text_.data(); }

  std::string Finish() && {
    text_.resize(static_cast<std::size_t>(out_ - text_.data()));
    return std::move(text_);
  }

 private:
  static constexpr std::size_t kSlack = 4;
  void Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - out_) < size) [[unlikely]]
      Grow(size);
  }
  void Grow(std::size_t size) {
    const std::size_t used = static_cast<std::size_t>(out_ - text_.data());
    const std::size_t capacity = std::max(2 * (text_.size() - kSlack), used + size);
    text_.resize(capacity + kSlack);
    out_ = text_.data() + used;
    end_ = text_.data() + capacity;
  }

  std::string text_;
  char* out_;
  char* end_;
};

// A factor on the left side that stands alone, "cos(5x) = ...": the program's
// notation brackets its argument even for x, as people write cos(x).
enum class Place { kRight, kLoneLeft };

// ---- The notations. Each says how a piece of the model is written; Walk below
// says in what order the pieces come.

struct Text {
  static constexpr std::size_t kScale = 1;
  static void Open(Writer&) {}
  static void Close(Writer&) {}
  static void Equals(Writer& w) { w.Put(" = "); }
  static void Sign(Writer& w, bool negative, bool first) {
    if (negative) w.Put('-');
    else if (!first) w.Put('+');
  }
  static void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  static void Times(Writer& w) { w.Put('*'); }
  static void FactorOf(Writer& w, const Factor& f, Place place) {
    w.Put(NamesOf(f.function).plain);
    if (f.power != 1) {
      w.Put('^');
      w.PutNumber(static_cast<std::uint64_t>(f.power));
    }
    if (f.multiple == 1 && place == Place::kRight) {
      w.Put(f.power == 1 ? " x" : "x");
    } else {
      w.Put('(');
      if (f.multiple != 1) w.PutNumber(static_cast<std::uint64_t>(f.multiple));
      w.Put("x)");
    }
  }
  static void QuotientOpen(Writer& w) { w.Put('('); }
  static void QuotientBar(Writer& w) { w.Put(")/("); }
  static void QuotientClose(Writer& w) { w.Put(')'); }
  static void OverOpen(Writer& w) { w.Put('('); }
  static void OverBar(Writer& w) { w.Put(")/"); }
  static void OverClose(Writer&) {}
  static void GroupOpen(Writer& w) { w.Put("*("); }
  static void GroupClose(Writer& w) { w.Put(')'); }
};

struct Latex {
  static constexpr std::size_t kScale = 3;
  static void Open(Writer&) {}
  static void Close(Writer&) {}
  static void Equals(Writer& w) { w.Put(" = "); }
  static void Sign(Writer& w, bool negative, bool first) { Text::Sign(w, negative, first); }
  static void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  // Every factor starts with a name, so juxtaposition never runs two numbers together.
  static void Times(Writer&) {}
  static void FactorOf(Writer& w, const Factor& f, Place) {
    w.Put(NamesOf(f.function).latex);
    if (f.power != 1) {
      w.Put("^{");
      w.PutNumber(static_cast<std::uint64_t>(f.power));
      w.Put('}');
    }
    if (f.power == 1) w.Put(' ');
    if (f.multiple != 1) w.PutNumber(static_cast<std::uint64_t>(f.multiple));
    w.Put('x');
  }
  static void QuotientOpen(Writer& w) { w.Put("\\frac{"); }
  static void QuotientBar(Writer& w) { w.Put("}{"); }
  static void QuotientClose(Writer& w) { w.Put('}'); }
  static void OverOpen(Writer& w) { w.Put("\\frac{"); }
  static void OverBar(Writer& w) { w.Put("}{"); }
  static void OverClose(Writer& w) { w.Put('}'); }
  static void GroupOpen(Writer& w) { w.Put("\\left("); }
  static void GroupClose(Writer& w) { w.Put("\\right)"); }
};

// Function application is set with a thin space after the name, as LaTeX sets
// "\cos x": browsers give U+2061 no width of its own. The product before a
// name gets the same space, or "x" and "sin" would touch. Everything outside
// ASCII is a character reference, so the text is ASCII whatever the terminal.
struct Mathml {
  static constexpr std::size_t kScale = 14;
  static void Open(Writer& w) {
    w.Put("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>");
  }
  static void Close(Writer& w) { w.Put("</mrow></math>"); }
  static void Equals(Writer& w) { w.Put("<mo>=</mo>"); }
  static void Sign(Writer& w, bool negative, bool first) {
    if (negative) w.Put("<mo>&#x2212;</mo>");
    else if (!first) w.Put("<mo>+</mo>");
  }
  static void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) {
    w.Put("<mn>");
    w.PutDigits(limbs);
    w.Put("</mn>");
  }
  static void Times(Writer& w) { w.Put("<mo rspace=\"0.1667em\">&#x2062;</mo>"); }
  static void FactorOf(Writer& w, const Factor& f, Place) {
    if (f.power != 1) w.Put("<msup>");
    w.Put("<mi>");
    w.Put(NamesOf(f.function).plain);
    w.Put("</mi>");
    if (f.power != 1) {
      w.Put("<mn>");
      w.PutNumber(static_cast<std::uint64_t>(f.power));
      w.Put("</mn></msup>");
    }
    w.Put("<mo rspace=\"0.1667em\">&#x2061;</mo>");
    if (f.multiple == 1) {
      w.Put("<mi>x</mi>");
    } else {
      w.Put("<mrow><mn>");
      w.PutNumber(static_cast<std::uint64_t>(f.multiple));
      w.Put("</mn><mo>&#x2062;</mo><mi>x</mi></mrow>");
    }
  }
  static void QuotientOpen(Writer& w) { w.Put("<mfrac><mrow>"); }
  static void QuotientBar(Writer& w) { w.Put("</mrow><mrow>"); }
  static void QuotientClose(Writer& w) { w.Put("</mrow></mfrac>"); }
  static void OverOpen(Writer& w) { w.Put("<mfrac><mrow>"); }
  static void OverBar(Writer& w) { w.Put("</mrow><mn>"); }
  static void OverClose(Writer& w) { w.Put("</mn></mfrac>"); }
  static void GroupOpen(Writer& w) { w.Put("<mo>&#x2062;</mo><mrow><mo>(</mo>"); }
  static void GroupClose(Writer& w) { w.Put("<mo>)</mo></mrow>"); }
};

// Superscript digits 0 to 9 in UTF-8.
inline constexpr std::array<std::string_view, 10> kSuperscripts{"⁰", "¹", "²", "³", "⁴",
                                                          "⁵", "⁶", "⁷", "⁸", "⁹"};

struct Unicode {
  static constexpr std::size_t kScale = 2;
  static void Open(Writer&) {}
  static void Close(Writer&) {}
  static void Equals(Writer& w) { w.Put(" = "); }
  static void Sign(Writer& w, bool negative, bool first) {
    if (first) {
      if (negative) w.Put("−");
    } else {
      w.Put(negative ? " − " : " + ");
    }
  }
  static void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  static void Times(Writer& w) { w.Put("·"); }
  static void FactorOf(Writer& w, const Factor& f, Place) {
    w.Put(NamesOf(f.function).plain);
    if (f.power != 1) {
      char digits[24];
      const char* end = WriteDecimal(digits, static_cast<std::uint64_t>(f.power));
      for (const char* d = digits; d != end; ++d) w.Put(kSuperscripts[static_cast<std::size_t>(*d - '0')]);
    } else {
      w.Put(' ');
    }
    if (f.multiple != 1) w.PutNumber(static_cast<std::uint64_t>(f.multiple));
    w.Put('x');
  }
  static void QuotientOpen(Writer& w) { w.Put('('); }
  static void QuotientBar(Writer& w) { w.Put(")/("); }
  static void QuotientClose(Writer& w) { w.Put(')'); }
  static void OverOpen(Writer& w) { w.Put('('); }
  static void OverBar(Writer& w) { w.Put(")/"); }
  static void OverClose(Writer&) {}
  static void GroupOpen(Writer& w) { w.Put("·("); }
  static void GroupClose(Writer& w) { w.Put(')'); }
};

struct Cas {
  static constexpr std::size_t kScale = 2;
  static void Open(Writer&) {}
  static void Close(Writer&) {}
  static void Equals(Writer& w) { w.Put(" = "); }
  static void Sign(Writer& w, bool negative, bool first) { Text::Sign(w, negative, first); }
  static void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  static void Times(Writer& w) { w.Put('*'); }
  static void FactorOf(Writer& w, const Factor& f, Place) {
    w.Put(NamesOf(f.function).cas);
    w.Put('(');
    if (f.multiple != 1) {
      w.PutNumber(static_cast<std::uint64_t>(f.multiple));
      w.Put('*');
    }
    w.Put("x)");
    if (f.power != 1) {
      w.Put('^');
      w.PutNumber(static_cast<std::uint64_t>(f.power));
    }
  }
  static void QuotientOpen(Writer& w) { w.Put('('); }
  static void QuotientBar(Writer& w) { w.Put(")/("); }
  static void QuotientClose(Writer& w) { w.Put(')'); }
  static void OverOpen(Writer& w) { w.Put('('); }
  static void OverBar(Writer& w) { w.Put(")/"); }
  static void OverClose(Writer&) {}
  static void GroupOpen(Writer& w) { w.Put("*("); }
  static void GroupClose(Writer& w) { w.Put(')'); }
};

// Words separated by one blank. Numbers stay digits: every synthesiser reads
// them, and in the right case.
struct Spoken {
  static constexpr std::size_t kScale = 9;
  static void Word(Writer& w, std::string_view word) {
    if (!w.AtStart()) w.Put(' ');
    w.Put(word);
  }
  static void Open(Writer&) {}
  static void Close(Writer&) {}
  static void Equals(Writer& w) { Word(w, "равно"); }
  static void Sign(Writer& w, bool negative, bool first) {
    if (negative) Word(w, "минус");
    else if (!first) Word(w, "плюс");
  }
  static void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) {
    if (!w.AtStart()) w.Put(' ');
    w.PutDigits(limbs);
  }
  static void Times(Writer& w) { Word(w, "умножить на"); }
  static void FactorOf(Writer& w, const Factor& f, Place) {
    Word(w, NamesOf(f.function).words);
    if (f.power == 2) {
      Word(w, "в квадрате");
    } else if (f.power == 3) {
      Word(w, "в кубе");
    } else if (f.power != 1) {
      Word(w, "в степени");
      w.Put(' ');
      w.PutNumber(static_cast<std::uint64_t>(f.power));
    }
    if (f.multiple != 1) {
      w.Put(' ');
      w.PutNumber(static_cast<std::uint64_t>(f.multiple));
    }
    Word(w, "икс");
  }
  static void QuotientOpen(Writer& w) { Word(w, "дробь: числитель"); }
  static void QuotientBar(Writer& w) { w.Put(", знаменатель"); }
  static void QuotientClose(Writer&) {}
  static void OverOpen(Writer& w) { QuotientOpen(w); }
  static void OverBar(Writer& w) { QuotientBar(w); }
  static void OverClose(Writer&) {}
  static void GroupOpen(Writer& w) { Word(w, "умножить на скобку:"); }
  static void GroupClose(Writer& w) { w.Put(", конец скобки"); }
};

// The identity broken into rows no wider than `width` (page_layout.cpp): TeX
// points for kLatex, CSS pixels for kMathml, characters for kText and
// kUnicode; the other notations stay one line.
std::string PrintToWidth(const Identity& identity, Notation notation, int width);

// The narrowest width TeX sets the identity to on one line, in points.
double LatexWidth(const Identity& identity);

}  // namespace formulas::syntax
