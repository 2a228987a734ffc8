// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/printer.h"

#include <array>
#include <cstring>
#include <string_view>

namespace formulas {
namespace {

// The output, written through a pointer into a string that grows only when an
// estimate fell short. The digit writers may write 3 bytes past what they
// return, so every write keeps that much room.
class Writer {
 public:
  // The string is longer than end_ admits by kSlack bytes, so a digit writer that overruns its
  // result still lands inside text_. An estimate of 0 is fine: the first write grows the string.
  explicit Writer(std::size_t estimate) {
    text_.resize(estimate + kSlack);
    out_ = text_.data();
    end_ = out_ + estimate;
  }

  // Room may move the buffer before the copy, so s must not be a view into this writer's own text.
  void Put(std::string_view s) {
    Room(s.size());
    std::memcpy(out_, s.data(), s.size());
    out_ += s.size();
  }
  void Put(char c) {
    Room(1);
    *out_++ = c;
  }
  // Reserves nine characters a limb and one more, so two limbs ask for 19.
  void PutDigits(std::span<const std::uint32_t> limbs) {
    Room(9 * limbs.size() + 1);
    out_ = WriteDigits(out_, limbs);
  }
  // The longest 64-bit value, 18446744073709551615, has 20 digits. Callers cast signed powers and
  // multiples to get here, so these must not be negative: -1 would wrap to that very number.
  void PutNumber(std::uint64_t value) {
    Room(20);
    out_ = WriteDecimal(out_, value);
  }
  char Last() const { return out_ == text_.data() ? '\0' : out_[-1]; }
  // Lets Spoken leave out the blank before its first word.
  bool AtStart() const { return out_ == text_.data(); }

  // Cuts the unused tail and the slack, then gives the string away. It takes an rvalue because the
  // writer is finished afterwards: out_ and end_ no longer point at anything it owns.
  std::string Finish() && {
    text_.resize(static_cast<std::size_t>(out_ - text_.data()));
    return std::move(text_);
  }

 private:
  static constexpr std::size_t kSlack = 4;
  // After this call at least size bytes lie between out_ and end_. As each write asks first, out_
  // never passes end_ and the difference is never negative.
  void Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - out_) < size) [[unlikely]]
      Grow(size);
  }
  void Grow(std::size_t size) {
    // Taken as an offset, since the resize below may move the text and leave out_ pointing at the
    // old buffer.
    const std::size_t used = static_cast<std::size_t>(out_ - text_.data());
    // Doubles the old capacity, or takes the exact need if that is more. With a capacity of 100,
    // 95 used and 10 wanted this gives 200; with a capacity of 0, doubling gives nothing and used
    // + size decides.
    const std::size_t capacity = std::max(2 * (text_.size() - kSlack), used + size);
    text_.resize(capacity + kSlack);
    out_ = text_.data() + used;
    end_ = text_.data() + capacity;
  }

  // Its size is the room available, not the text written, until Finish trims it. The two pointers
  // below point into it, so a copied Writer would go on writing into the original's buffer.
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
  // Each notation's kScale multiplies Estimate, which counts in characters of the plain notation.
  // A value too low costs a Grow, not a wrong result.
  static constexpr std::size_t kScale = 1;
  static void Open(Writer&) {}
  static void Close(Writer&) {}
  static void Equals(Writer& w) { w.Put(" = "); }
  // The sign is separate from the coefficient, which is written without one. A leading plus is
  // dropped but a leading minus is not: "-a+b", never "+a+b".
  static void Sign(Writer& w, bool negative, bool first) {
    if (negative) w.Put('-');
    else if (!first) w.Put('+');
  }
  static void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  static void Times(Writer& w) { w.Put('*'); }
  // Power 1 and multiple 1 give "cos x", power 3 gives "cos^3x", multiple 3 gives "cos(3x)", and
  // both together "cos^3(3x)". Of the notations here, this is the only one that looks at place: a
  // lone left side gives "cos(x)".
  static void FactorOf(Writer& w, const Factor& f, Place place) {
    w.Put(NamesOf(f.function).plain);
    if (f.power != 1) {
      w.Put('^');
      w.PutNumber(static_cast<std::uint64_t>(f.power));
    }
    if (f.multiple == 1 && place == Place::kRight) {
      // Without a power the blank keeps the name and the x apart; with one, the digits already do.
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
  // The divisor is a bare integer, so unlike a quotient's denominator it needs no brackets:
  // "(...)/12".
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
    // The blank ends the control word: "\cosx" would be an unknown command. After "^{3}" the brace
    // has already ended it.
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
  // TeX demands a \right for each \left, so GroupOpen and GroupClose must be used as a pair.
  static void GroupOpen(Writer& w) { w.Put("\\left("); }
  static void GroupClose(Writer& w) { w.Put("\\right)"); }
};

// Function application is set with a thin space after the name, as LaTeX sets
// "\cos x": browsers give U+2061 no width of its own. The product before a
// name gets the same space, or "x" and "sin" would touch. Everything outside
// ASCII is a character reference, so the text is ASCII whatever the terminal.
struct Mathml {
  // Much the largest scale, because the markup outweighs the content: the single letter x takes
  // ten bytes as "<mi>x</mi>".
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
  // An <msup> must have exactly two children, here the name and the power, so the function
  // application and the argument come after it closes.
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
      // The <mrow> keeps the multiple, the invisible product and x together as one argument.
      w.Put("<mrow><mn>");
      w.PutNumber(static_cast<std::uint64_t>(f.multiple));
      w.Put("</mn><mo>&#x2062;</mo><mi>x</mi></mrow>");
    }
  }
  static void QuotientOpen(Writer& w) { w.Put("<mfrac><mrow>"); }
  static void QuotientBar(Writer& w) { w.Put("</mrow><mrow>"); }
  static void QuotientClose(Writer& w) { w.Put("</mrow></mfrac>"); }
  static void OverOpen(Writer& w) { w.Put("<mfrac><mrow>"); }
  // The walk writes the divisor as raw digits, so the <mn> around them is opened here and closed
  // in OverClose. QuotientBar opens an <mrow> instead, as a whole sum follows.
  static void OverBar(Writer& w) { w.Put("</mrow><mn>"); }
  static void OverClose(Writer& w) { w.Put("</mn></mfrac>"); }
  static void GroupOpen(Writer& w) { w.Put("<mo>&#x2062;</mo><mrow><mo>(</mo>"); }
  static void GroupClose(Writer& w) { w.Put("<mo>)</mo></mrow>"); }
};

// Superscript digits 0 to 9 in UTF-8.
constexpr std::array<std::string_view, 10> kSuperscripts{"⁰", "¹", "²", "³", "⁴",
                                                          "⁵", "⁶", "⁷", "⁸", "⁹"};

struct Unicode {
  static constexpr std::size_t kScale = 2;
  static void Open(Writer&) {}
  static void Close(Writer&) {}
  static void Equals(Writer& w) { w.Put(" = "); }
  // A leading minus stands tight against its term, while signs between terms have a blank on
  // either side: "−a + b".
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
      // Holds the 20 digits of the longest value and the 3 bytes that WriteDecimal may write past
      // them.
      char digits[24];
      const char* end = WriteDecimal(digits, static_cast<std::uint64_t>(f.power));
      // Goes digit by digit, so 12 becomes "¹²". The table holds strings because these characters
      // take two or three bytes each in UTF-8.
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
  // The power follows the closing bracket, "cos(3*x)^2", so that it applies to the function's
  // value, and the product inside the argument is written out.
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
  // The blank goes before a word, never after it, so punctuation can follow directly and the text
  // has no blank at either end.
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
    // Two and three have words of their own; from four on the power is said as a number, "в
    // степени 4".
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
  // Uses Put rather than Word, so the comma sits right against the word before it.
  static void QuotientBar(Writer& w) { w.Put(", знаменатель"); }
  static void QuotientClose(Writer&) {}
  static void OverOpen(Writer& w) { QuotientOpen(w); }
  static void OverBar(Writer& w) { QuotientBar(w); }
  static void OverClose(Writer&) {}
  static void GroupOpen(Writer& w) { Word(w, "умножить на скобку:"); }
  static void GroupClose(Writer& w) { w.Put(", конец скобки"); }
};

// ---- The walk.

template <class Syntax>
void WalkSum(Writer& w, const Sum& sum, Place place = Place::kRight) {
  // Tells Sign that no term came before. An empty sum writes nothing at all.
  bool first = true;
  for (const Term& term : sum) {
    Syntax::Sign(w, term.negative, first);
    first = false;
    const std::span<const Factor> factors = term.Factors();
    // A coefficient of one is left out before a factor, but a term without factors must show it,
    // or the constant 1 would vanish.
    const bool coefficient = factors.empty() || !sum.CoefficientIsOne(term);
    if (coefficient) Syntax::Coefficient(w, sum.Coefficient(term));
    for (std::size_t i = 0; i < factors.size(); ++i) {
      // The product sign goes between pieces, never in front of the first. With coefficient 3 and
      // two factors it is written twice, as in "3*cos x*sin^2x"; with coefficient one, once.
      if (coefficient || i > 0) Syntax::Times(w);
      Syntax::FactorOf(w, factors[i], place);
    }
  }
}

// True for a side such as "cos(5x)": one positive term, coefficient one, a single factor to the
// first power. The tests on size and factorCount come first because the later ones read element 0.
bool IsLoneFunction(const Side& side) {
  return side.shape == Side::Shape::kSum && side.sum.size() == 1 &&
         side.sum[0].factorCount == 1 && !side.sum[0].negative &&
         side.sum.CoefficientIsOne(side.sum[0]) && side.sum[0].factors[0].power == 1;
}

// Writes one side of the identity by its shape. The syntax calls for a fraction or a group come in
// a fixed order, each opening matched by its closing, because some notations open an element in
// one call and end it in the next.
template <class Syntax>
void WalkSide(Writer& w, const Side& side, bool left) {
  switch (side.shape) {
    case Side::Shape::kSum:
      // The brackets of kLoneLeft need both conditions: the same lone function on the right is
      // printed as "cos x".
      WalkSum<Syntax>(w, side.sum, left && IsLoneFunction(side) ? Place::kLoneLeft : Place::kRight);
      return;
    case Side::Shape::kQuotient:
      Syntax::QuotientOpen(w);
      WalkSum<Syntax>(w, side.sum);
      Syntax::QuotientBar(w);
      WalkSum<Syntax>(w, side.denominator);
      Syntax::QuotientClose(w);
      return;
    case Side::Shape::kOverInteger:
      Syntax::OverOpen(w);
      WalkSum<Syntax>(w, side.sum);
      Syntax::OverBar(w);
      // The digits bypass Spoken::Word, which would have put the blank in; without this one they
      // would run into "знаменатель".
      if constexpr (std::is_same_v<Syntax, Spoken>) w.Put(' ');
      w.PutDigits(side.divisor.Limbs());
      Syntax::OverClose(w);
      return;
    case Side::Shape::kFactorTimesSum:
      Syntax::FactorOf(w, side.factor, Place::kRight);
      Syntax::GroupOpen(w);
      WalkSum<Syntax>(w, side.sum);
      Syntax::GroupClose(w);
      return;
  }
}

// A generous guess at the printed length, so that the string is sized once.
std::size_t Estimate(const Sum& sum) {
  std::size_t length = 0;
  for (const Term& term : sum) length += 9 * term.limbsCount + 2 + 12 * term.factorCount;
  return length;
}
// Adds up the parts whatever the shape. The flat 24 stands for what the terms do not count, such
// as brackets, the equals sign and the factor of kFactorTimesSum.
std::size_t Estimate(const Side& side) {
  return Estimate(side.sum) + Estimate(side.denominator) + 9 * side.divisor.Limbs().size() + 24;
}

// The notation is a template parameter, so its pieces are chosen at compile time and the walk
// makes no virtual calls.
template <class Syntax>
std::string PrintIdentity(const Identity& identity) {
  Writer w(Syntax::kScale * (Estimate(identity.left) + Estimate(identity.right)));
  Syntax::Open(w);
  WalkSide<Syntax>(w, identity.left, true);
  Syntax::Equals(w);
  WalkSide<Syntax>(w, identity.right, false);
  Syntax::Close(w);
  return std::move(w).Finish();
}

// Leaves out Open and Close, so in MathML the result is a fragment without its <math> element, to
// be placed inside one.
template <class Syntax>
std::string PrintSum(const Sum& sum) {
  Writer w(Syntax::kScale * Estimate(sum));
  WalkSum<Syntax>(w, sum);
  return std::move(w).Finish();
}

// Both lookups below read this one table, so a name and its notation cannot drift apart. A new
// notation needs a row here, a larger array size, a syntax struct and a case in both Print
// functions.
constexpr std::array<std::pair<Notation, std::string_view>, 6> kNotationNames{{
    {Notation::kText, "text"},
    {Notation::kLatex, "latex"},
    {Notation::kMathml, "mathml"},
    {Notation::kUnicode, "unicode"},
    {Notation::kCas, "cas"},
    {Notation::kSpoken, "spoken"},
}};

}  // namespace

std::string Print(const Identity& identity, const PrintOptions& options) {
  switch (options.notation) {
    case Notation::kText: return PrintIdentity<Text>(identity);
    case Notation::kLatex: return PrintIdentity<Latex>(identity);
    case Notation::kMathml: return PrintIdentity<Mathml>(identity);
    case Notation::kUnicode: return PrintIdentity<Unicode>(identity);
    case Notation::kCas: return PrintIdentity<Cas>(identity);
    case Notation::kSpoken: return PrintIdentity<Spoken>(identity);
  }
  // Reached only with a value that is none of the enumerators; the result is then an empty string.
  return {};
}

std::string Print(const Sum& sum, Notation notation) {
  switch (notation) {
    case Notation::kText: return PrintSum<Text>(sum);
    case Notation::kLatex: return PrintSum<Latex>(sum);
    case Notation::kMathml: return PrintSum<Mathml>(sum);
    case Notation::kUnicode: return PrintSum<Unicode>(sum);
    case Notation::kCas: return PrintSum<Cas>(sum);
    case Notation::kSpoken: return PrintSum<Spoken>(sum);
  }
  return {};
}

// The view refers to a string literal, so it stays valid for the whole run. A value not in the
// table gives an empty view.
std::string_view NotationName(Notation notation) {
  for (const auto& [known, name] : kNotationNames)
    if (known == notation) return name;
  return {};
}

// The match is exact and respects case: "latex" is found, while "LaTeX" and the empty string give
// nullopt.
std::optional<Notation> NotationNamed(std::string_view name) {
  for (const auto& [notation, known] : kNotationNames)
    if (known == name) return notation;
  return std::nullopt;
}

}  // namespace formulas
