// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// A long identity broken into rows that fit a width: a layout riding on the
// one walk of the model (walk.h) as its hook, measuring each term before it is
// written and ending the row where the next would not fit. Rows break before a
// sign (the sign starts the next row), the first row holds the left side, the
// others start under the right side, or at the left margin when the left
// column would take more than a quarter of the width. A fraction or a sum over
// a whole number is set as N/D with N and D each broken on the rows below: a
// fraction is one box to TeX, which neither breaks it across lines nor across
// pages, and tn(1000x)'s numerator alone fills dozens of pages. A number wider
// than a row is cut between groups of three digits (counted from the right,
// as print groups them): the row ends with a mark that it goes on (..., …,
// \dots), the next starts indented a little more, and the last group stays
// on the row of the factors it multiplies.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "formulas/printers/printer.h"
#include "formulas/printers/syntax.h"

namespace formulas::syntax {
namespace {

std::string DigitsOf(std::span<const std::uint32_t> limbs) {
  std::string digits(9 * limbs.size() + 4, '\0');
  digits.resize(static_cast<std::size_t>(WriteDigits(digits.data(), limbs) - digits.data()));
  return digits;
}

std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The code points a notation's piece takes.
template <class Syntax>
double PieceWidth(auto write) {
  Writer w(64);
  write(w);
  return static_cast<double>(CodePoints(std::move(w).Finish()));
}

// ---- Widths of what is set.
//
// TeX: the widths of the characters of Computer Modern at 10 pt, from TeX
// Live's tfm files (tftopl cmr10.tfm, cmmi10.tfm, cmsy10.tfm, cmr7.tfm: CHARWD
// times the design size), and the math spacing of plain TeX and LaTeX: a thin
// space (3 mu) between an operator and what follows it or a number and a
// following operator, 4 mu on each side of a binary + or -, 5 mu on each side
// of =, 18 mu to the quad of 10 pt. A superscript is set in cmr7, followed by
// \scriptspace (0.5 pt). Summing these gives the width TeX sets to a fraction
// of a point; pdflatex's "Overfull \hbox" is the test of it.
namespace tex {
constexpr double kMu = 10.00003 / 18;
constexpr double kThin = 3 * kMu;
constexpr double kMedium = 4 * kMu;
constexpr double kThick = 5 * kMu;
constexpr double kDigit = 5.00002;               // cmr10 0-9
constexpr double kScriptDigit = 0.5694475 * 7;   // cmr7 0-9
constexpr double kScriptSpace = 0.5;
constexpr double kX = 5.71528;                   // cmmi10 x
constexpr double kSign = 7.77781;                // cmr10 + = , cmsy10 minus
constexpr double kNullDelimiters = 2 * 1.2;      // either side of a \frac
constexpr double kQuad = 10.00003;
constexpr double kItalicG = 0.138889;            // cmr10 g's CHARIC
constexpr double kLetterN = 8.03;                // cmmi10 N, D (N 0.803, D 0.828)
constexpr double kLetterD = 8.28;
constexpr double kParenthesis = 3.88891;         // cmr10 ( and ), which \left( \right) set at this size
// \dots after a digit: an inner atom of three periods, with the thin spaces around it.
constexpr double kDots = 3 * 2.77779 + 2 * kThin + 2 * kThin;

constexpr double Letter(char c) {
  switch (c) {
    case 'c': return 4.44446;
    case 'o': return 5.00002;
    case 's': return 3.94445;
    case 'i': return 2.77779;
    case 'n': return 5.55557;
    case 't': return 3.8889;
    case 'g': return 5.00002;
    case 'h': return 5.55557;
    default: return 5.55557;  // none wider is used
  }
}
}  // namespace tex

std::size_t DecimalDigits(std::uint64_t value) {
  std::size_t digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// Widths in TeX points, for LaTeX and (scaled) for MathML.
struct TexWidths {
  static constexpr bool kLinear = false;  // a fraction is set as numerator over denominator
  static double Sign(bool firstOfSum, bool negative) {
    if (firstOfSum) return negative ? tex::kSign : 0;
    return tex::kSign + 2 * tex::kMedium;
  }
  static double Digits(std::size_t digits, std::size_t groups, bool grouped) {
    return static_cast<double>(digits) * tex::kDigit +
           (grouped && groups > 1 ? static_cast<double>(groups - 1) * tex::kThin : 0);
  }
  static double Gap() { return tex::kThin; }
  static double OfFactor(const Factor& f) {
    double width = 0;
    for (const char c : NamesOf(f.function).plain) width += tex::Letter(c);
    // \operatorname ends in an italic correction, which only g of these letters has.
    if (NamesOf(f.function).plain.back() == 'g') width += tex::kItalicG;
    if (f.power != 1) {
      width += static_cast<double>(DecimalDigits(static_cast<std::uint64_t>(f.power))) * tex::kScriptDigit +
               tex::kScriptSpace;
    }
    width += tex::kThin;
    if (f.multiple != 1) {
      width += static_cast<double>(DecimalDigits(static_cast<std::uint64_t>(f.multiple))) * tex::kDigit;
    }
    return width + tex::kX;
  }
  static double Equals() { return tex::kSign + 2 * tex::kThick; }
  // "sin x\left(" and "\right)": the thin space of an ordinary atom before an
  // inner one, and the brackets.
  static double Group() { return tex::kThin + 2 * tex::kParenthesis; }
  static double Cut() { return tex::kDots; }
  static double NumberIndent() { return tex::kQuad; }
  static double Symbols() { return std::max(tex::kLetterN, tex::kLetterD); }
  static double FractionExtra() { return tex::kNullDelimiters; }
};

// Characters, for the plain and the unicode notation.
template <class Syntax>
struct CharacterWidths {
  static constexpr bool kLinear = true;  // "(numerator)/(denominator)"
  static double Sign(bool firstOfSum, bool negative) {
    return PieceWidth<Syntax>([&](Writer& w) { Syntax::Sign(w, negative, firstOfSum); });
  }
  static double Digits(std::size_t digits, std::size_t, bool) { return static_cast<double>(digits); }
  static double Gap() {
    return PieceWidth<Syntax>([](Writer& w) { Syntax::Times(w); });
  }
  static double OfFactor(const Factor& f) {
    return PieceWidth<Syntax>([&](Writer& w) { Syntax::FactorOf(w, f, Place::kRight); });
  }
  static double Equals() { return PieceWidth<Syntax>([](Writer& w) { Syntax::Equals(w); }); }
  // "·(" and ")", counted as they are printed.
  static double Group() {
    return PieceWidth<Syntax>([](Writer& w) {
      Syntax::GroupOpen(w);
      Syntax::GroupClose(w);
    });
  }
  static double Cut() { return PieceWidth<Syntax>([](Writer& w) { Syntax::NumberCut(w); }); }
  static double NumberIndent() {
    return PieceWidth<Syntax>([](Writer& w) { Syntax::NumberGoesOn(w); });
  }
  static double Symbols() { return 1; }
  static double FractionExtra() { return 5; }  // "(", ")/(", ")"
};

// ---- The widths of what a row holds.

template <class Syntax>
using WidthsOf = std::conditional_t<Syntax::kMeasure == Measure::kCharacters, CharacterWidths<Syntax>, TexWidths>;

bool HasCoefficient(const Sum& sum, const Term& term) {
  return term.Factors().empty() || !sum.CoefficientIsOne(term);
}

std::size_t DigitCountOf(const Sum& sum, const Term& term) {
  return DigitCount(sum.Coefficient(term));
}

// The term's factors with the gaps before them, without its sign and coefficient.
template <class Widths>
double FactorsWidth(const Sum& sum, const Term& term) {
  double width = 0;
  const bool coefficient = HasCoefficient(sum, term);
  const std::span<const Factor> factors = term.Factors();
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (coefficient || i > 0) width += Widths::Gap();
    width += Widths::OfFactor(factors[i]);
  }
  return width;
}

template <class Widths>
double DigitsWidth(std::size_t digits, bool grouped) {
  return Widths::Digits(digits, (digits + 2) / 3, grouped);
}

template <class Widths>
double TermWidth(const Sum& sum, std::size_t index, bool grouped) {
  const Term& term = sum[index];
  double width = Widths::Sign(index == 0, term.negative) + FactorsWidth<Widths>(sum, term);
  if (HasCoefficient(sum, term)) width += DigitsWidth<Widths>(DigitCountOf(sum, term), grouped);
  return width;
}

template <class Widths>
double SumWidth(const Sum& sum, bool grouped) {
  double width = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) width += TermWidth<Widths>(sum, i, grouped);
  return width;
}

// A side set on one line.
template <class Widths>
double SideWidth(const Side& side, bool grouped) {
  switch (side.shape) {
    case Side::Shape::kQuotient:
      if (Widths::kLinear) {
        return SumWidth<Widths>(side.sum, grouped) + SumWidth<Widths>(side.denominator, grouped) +
               Widths::FractionExtra();
      }
      return std::max(SumWidth<Widths>(side.sum, grouped), SumWidth<Widths>(side.denominator, grouped)) +
             Widths::FractionExtra();
    case Side::Shape::kOverInteger: {
      const double sum = SumWidth<Widths>(side.sum, grouped);
      const double divisor = Widths::Digits(DigitsOf(side.divisor.Limbs()).size(), 1, false);
      return (Widths::kLinear ? sum + divisor : std::max(sum, divisor)) + Widths::FractionExtra();
    }
    case Side::Shape::kFactorTimesSum:
      return Widths::OfFactor(side.factor) + Widths::Group() + SumWidth<Widths>(side.sum, grouped);
    case Side::Shape::kSum: break;
  }
  return SumWidth<Widths>(side.sum, grouped);
}

// ---- The rows: the walk's hook.

// Ends rows where the next term would not fit and cuts the numbers wider than
// a row, writing the notation's row pieces as it goes; `breaks` false, only
// writes the digits in groups (a fraction that fits its row).
template <class Syntax>
class RowBreaker {
 public:
  using Widths = WidthsOf<Syntax>;
  struct Rooms {
    double labelled;   // right of the "=" of a row with a label
    double continued;  // a continued row's, under the right side or from the margin
  };

  RowBreaker(Writer& w, const RowFrame& frame, Rooms rooms, bool grouped, bool breaks = true)
      : w_(w), frame_(frame), rooms_(rooms), grouped_(grouped), breaks_(breaks) {}

  // A row with a label: the identity's, N's or D's.
  void StartRow(RowLabel label) { NewRow(label, false); }
  void Finish() { Syntax::RowClose(w_, true, false, frame_.atMargin); }
  std::size_t RowCount() const { return rows_; }

  // The walk's hooks.
  bool BeforeTerm(Writer& w, const Sum& sum, std::size_t index) {
    if (!breaks_) return false;
    WrapSource(w);
    const Term& term = sum[index];
    const double whole = TermWidth<Widths>(sum, index, grouped_);
    bool broke = false;
    if (rowHasTerm_ && used_ + whole > room_) {
      NewRow(RowLabel::kContinued, false);
      broke = true;
    }
    rowHasTerm_ = true;
    const double sign = broke ? Widths::Sign(false, term.negative) : Widths::Sign(index == 0, term.negative);
    factors_ = FactorsWidth<Widths>(sum, term);
    cut_ = HasCoefficient(sum, term) && used_ + whole > room_;
    used_ += cut_ ? sign : whole;
    return broke;
  }

  template <class>
  void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) {
    if (!cut_ && !grouped_) return Syntax::Coefficient(w, limbs);
    if constexpr (Syntax::kNumberBlock) {
      if (cut_) return Block(w, limbs);
    }
    const std::string digits = DigitsOf(limbs);
    Syntax::DigitsOpen(w);
    std::size_t group = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    bool rowStart = true;  // no digit of the number on this row yet
    for (std::size_t at = 0; at < digits.size(); at += group, group = 3) {
      if (cut_) {
        const bool last = at + group == digits.size();
        const double width = Widths::Digits(group, 1, grouped_) + (rowStart ? 0 : GroupGap());
        // The last group goes with its factors; any other leaves room for the mark.
        if (!rowStart && used_ + width + (last ? factors_ : Widths::Cut()) > room_) {
          Syntax::DigitsClose(w);
          Syntax::NumberCut(w);
          NewRow(RowLabel::kContinued, true);
          Syntax::DigitsOpen(w);
          rowStart = true;
        }
        used_ += Widths::Digits(group, 1, grouped_) + (rowStart ? 0 : GroupGap());
      }
      WrapSource(w);
      if (!rowStart && grouped_) Syntax::DigitGroupSeparator(w);
      w.Put(std::string_view(digits).substr(at, group));
      rowStart = false;
    }
    Syntax::DigitsClose(w);
    if (cut_) used_ += factors_;
  }

  // A fraction that fits its row: its sums and divisor as on one line, but
  // for the digits in groups.
  template <class>
  void Part(Writer& w, const Sum& sum, RowLabel) {
    RowBreaker whole(w, frame_, rooms_, grouped_, false);
    WalkSum<Syntax>(w, sum, Place::kRight, whole);
  }
  template <class>
  void Divisor(Writer& w, const Natural& divisor) {
    Syntax::Divisor(w, divisor.Limbs());
  }

 private:
  // The number as a block of chunks between the sign and the factors, each
  // chunk as wide as the row leaves; the term then fills its row.
  void Block(Writer& w, std::span<const std::uint32_t> limbs) {
    const std::string digits = DigitsOf(limbs);
    const double room = room_ - used_ - factors_ - Syntax::kNumberBlockExtra;
    // Chunks of whole groups counted from the right, as many in each as fit:
    // all as wide as each other but the first.
    const auto perChunk = static_cast<std::size_t>(std::max(1.0, std::floor(room / Widths::Digits(3, 1, grouped_))));
    const std::size_t groups = (digits.size() + 2) / 3;
    const std::size_t firstGroups = groups % perChunk == 0 ? perChunk : groups % perChunk;
    std::size_t end = digits.size() - 3 * (groups - firstGroups);
    Syntax::NumberBlockOpen(w);
    Syntax::ChunkOpen(w, end < 3 * perChunk);
    w.Put(std::string_view(digits).substr(0, end));
    for (; end < digits.size(); end += 3 * perChunk) {
      Syntax::ChunkClose(w, false);
      Syntax::ChunkOpen(w, false);
      w.Put(std::string_view(digits).substr(end, 3 * perChunk));
    }
    Syntax::ChunkClose(w, true);
    Syntax::NumberBlockClose(w);
    used_ = room_;
  }

  double GroupGap() const { return Widths::Digits(2, 2, grouped_) - Widths::Digits(2, 1, grouped_); }

  void NewRow(RowLabel label, bool numberGoesOn) {
    if (rows_ != 0) Syntax::RowClose(w_, false, numberGoesOn, frame_.atMargin);
    Syntax::RowOpen(w_, label, frame_);
    if (numberGoesOn) Syntax::NumberGoesOn(w_);
    ++rows_;
    MarkLine();
    room_ = label == RowLabel::kContinued ? rooms_.continued : rooms_.labelled;
    used_ = numberGoesOn ? Widths::NumberIndent() : 0;
    // A row that goes on with a number holds that number's term already.
    rowHasTerm_ = numberGoesOn;
  }
  // The start of the source line being written, for notations read a line at a time.
  void MarkLine() {
    const std::string_view written = w_.Since(0);
    const std::size_t end = written.rfind('\n');
    lineStart_ = end == std::string_view::npos ? 0 : end + 1;
  }
  void WrapSource(Writer& w) {
    if constexpr (Syntax::kSourceLine != 0) {
      if (w.Size() - lineStart_ > Syntax::kSourceLine) {
        w.Put('\n');
        lineStart_ = w.Size();
      }
    }
  }

  Writer& w_;
  const RowFrame& frame_;
  Rooms rooms_;
  bool grouped_;
  bool breaks_;
  double room_ = 0;
  double used_ = 0;
  double factors_ = 0;   // the current term's factors, after its coefficient
  bool cut_ = false;     // the current term's coefficient is cut across rows
  bool rowHasTerm_ = false;
  std::size_t rows_ = 0;
  std::size_t lineStart_ = 0;
};

// The right side on its row with its parts named: "(N)/(D)", "sin x·(N)".
// A sum over a whole number is a fraction of N and D too, D its divisor.
template <class Syntax>
void WriteNamedParts(Writer& w, const Side& side) {
  if (side.shape == Side::Shape::kFactorTimesSum) {
    Syntax::FactorOf(w, side.factor, Place::kRight);
    Syntax::GroupOpen(w);
    Syntax::PartSymbol(w, RowLabel::kNumerator);
    Syntax::GroupClose(w);
  } else {
    Syntax::QuotientOpen(w);
    Syntax::PartSymbol(w, RowLabel::kNumerator);
    Syntax::QuotientBar(w);
    Syntax::PartSymbol(w, RowLabel::kDenominator);
    Syntax::QuotientClose(w);
  }
  Syntax::AfterNamedParts(w);
}

template <class Syntax>
std::string SideText(const Side& side, bool left) {
  Writer w(256);
  WalkSide<Syntax>(w, side, left);
  return std::move(w).Finish();
}

template <class Syntax>
double LeftWidth(const Side& left) {
  if constexpr (Syntax::kMeasure == Measure::kCharacters) {
    return static_cast<double>(CodePoints(SideText<Syntax>(left, true)));
  } else {
    return SideWidth<TexWidths>(left, false);
  }
}

// A CSS pixel per TeX point at the browsers' default 16 px: 1.6 for Computer
// Modern's em of 10 pt, with room for math fonts set wider than it.
constexpr double kPixelsPerPoint = 1.6 * 1.15;

// A row holds at least the widest term's factors and the notation's fewest
// digits, so that no width, however narrow, cuts the numbers into rows of a
// few digits each: below it rows are wider than asked, as nothing narrower
// can be set.
template <class Syntax, class Widths>
double NarrowestRoom(const Side& side, bool grouped) {
  double widest = 0;
  auto scan = [&](const Sum& sum) {
    for (std::size_t i = 0; i < sum.size(); ++i)
      widest = std::max(widest, Widths::Sign(false, true) + FactorsWidth<Widths>(sum, sum[i]));
  };
  scan(side.sum);
  if (side.shape == Side::Shape::kQuotient) scan(side.denominator);
  return widest + DigitsWidth<Widths>(Syntax::kFewestDigits, grouped);
}

template <class Syntax>
std::string PrintRows(const Identity& identity, int asked) {
  using Widths = WidthsOf<Syntax>;
  const int width = std::max(asked, Syntax::kNarrowestWidth);
  // TeX sets a line short by a scaled point's rounding: half a point to spare.
  const double page = Syntax::kMeasure == Measure::kPixels ? static_cast<double>(width) / kPixelsPerPoint
                      : Syntax::kMeasure == Measure::kTexPoints ? static_cast<double>(width) - 0.5
                                                                 : static_cast<double>(width);
  // LaTeX sets its digits in groups of three with thin spaces between.
  const bool grouped = Syntax::kMeasure == Measure::kTexPoints;
  const Side& right = identity.right;
  const bool shaped = right.shape != Side::Shape::kSum;
  const std::string left = SideText<Syntax>(identity.left, true);
  const double leftWidth = std::max(LeftWidth<Syntax>(identity.left), shaped ? Widths::Symbols() : 0.0);
  const double labelled = page - leftWidth - Widths::Equals();
  const bool atMargin = 4 * (leftWidth + Widths::Equals()) > page;
  const double narrowest = NarrowestRoom<Syntax, Widths>(right, grouped);
  const typename RowBreaker<Syntax>::Rooms rooms{std::max(labelled, narrowest),
                                                 std::max(atMargin ? page : labelled, narrowest)};
  const RowFrame frame{.left = left, .column = static_cast<std::size_t>(leftWidth), .atMargin = atMargin};

  Writer w(4096);
  RowBreaker<Syntax> rows(w, frame, rooms, grouped);
  rows.StartRow(RowLabel::kIdentity);
  if (right.shape == Side::Shape::kSum) {
    WalkSum<Syntax>(w, right.sum, Place::kRight, rows);
  } else if (SideWidth<Widths>(right, grouped) <= rooms.labelled) {
    WalkSide<Syntax>(w, right, false, rows);
  } else {
    WriteNamedParts<Syntax>(w, right);
    rows.StartRow(RowLabel::kNumerator);
    WalkSum<Syntax>(w, right.sum, Place::kRight, rows);
    if (right.shape == Side::Shape::kQuotient) {
      rows.StartRow(RowLabel::kDenominator);
      WalkSum<Syntax>(w, right.denominator, Place::kRight, rows);
    } else if (right.shape == Side::Shape::kOverInteger) {
      Sum divisor;
      divisor.Add(false, right.divisor.Limbs(), {});
      rows.StartRow(RowLabel::kDenominator);
      WalkSum<Syntax>(w, divisor, Place::kRight, rows);
    }
  }
  rows.Finish();
  // Long blocks may break across pages, as a long identity must.
  const bool longBlock = rows.RowCount() > 20;
  Writer out(w.Size() + 512);
  Syntax::RowsOpen(out, identity, frame, longBlock);
  out.Put(w.Since(0));
  Syntax::RowsClose(out, longBlock);
  return std::move(out).Finish();
}

template <class Syntax>
std::string PrintOneLine(const Identity& identity) {
  Writer w(1024);
  Syntax::Open(w);
  WalkSide<Syntax>(w, identity.left, true);
  Syntax::Equals(w);
  WalkSide<Syntax>(w, identity.right, false);
  Syntax::Close(w);
  return std::move(w).Finish();
}

// Rows in the notation, or its one line where it does not break or the line fits.
template <class Syntax>
std::string Broken(const Identity& identity, int width) {
  if constexpr (Syntax::kMeasure == Measure::kNone) {
    return PrintOneLine<Syntax>(identity);
  } else {
    if constexpr (Syntax::kMeasure == Measure::kCharacters) {
      std::string line = PrintOneLine<Syntax>(identity);
      if (CodePoints(line) <= static_cast<std::size_t>(width)) return line;
    }
    return PrintRows<Syntax>(identity, width);
  }
}

}  // namespace

std::string PrintToWidth(const Identity& identity, Notation notation, int width) {
  switch (notation) {
    case Notation::kText: return Broken<Text>(identity, width);
    case Notation::kUnicode: return Broken<Unicode>(identity, width);
    case Notation::kLatex: return Broken<Latex>(identity, width);
    case Notation::kMathml: return Broken<Mathml>(identity, width);
    case Notation::kCas: return Broken<Cas>(identity, width);
    case Notation::kSpoken: return Broken<Spoken>(identity, width);
  }
  return {};
}

double LatexWidth(const Identity& identity) {
  const double natural =
      LeftWidth<Latex>(identity.left) + TexWidths::Equals() + SideWidth<TexWidths>(identity.right, false);
  // In a display on one line the space around each binary sign of the right
  // side shrinks to nothing when it has to (medmuskip is 4 mu minus 4 mu);
  // inside a fraction nothing shrinks.
  if (identity.right.shape != Side::Shape::kSum || identity.right.sum.empty()) return natural;
  return natural - static_cast<double>(identity.right.sum.size() - 1) * 2 * tex::kMedium;
}

}  // namespace formulas::syntax

namespace formulas {

std::string LatexForPage(const Identity& identity, int width) {
  if (syntax::LatexWidth(identity) <= width) return Print(identity, {.notation = Notation::kLatex});
  return syntax::PrintToWidth(identity, Notation::kLatex, width);
}

}  // namespace formulas
