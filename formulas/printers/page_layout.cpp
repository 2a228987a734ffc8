// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// A long identity broken into rows that fit a width: a walk of its own over the
// model, written with the notations' pieces of syntax.h. Rows break before a
// sign (the sign starts the next row), the first row holds the left side, the
// others start under the right side. A fraction is set as N/D with N and D
// each broken on the rows below: a fraction is one box to TeX, which neither
// breaks it across lines nor across pages, and tn(1000x)'s numerator alone
// fills dozens of pages. A coefficient wider than a row is broken between
// groups of three digits (counted from the right, as print groups them) and
// goes on in the next row, indented a little more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

template <class Syntax>
std::string FactorText(const Factor& factor) {
  Writer w(32);
  Syntax::FactorOf(w, factor, Place::kRight);
  return std::move(w).Finish();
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
  static double NumberIndent() { return tex::kQuad; }
  static double Symbols() { return std::max(tex::kLetterN, tex::kLetterD); }
  static double FractionExtra() { return tex::kNullDelimiters; }
};

// Characters, for the plain and the unicode notation.
template <class Syntax>
struct CharacterWidths {
  static constexpr bool kLinear = true;  // "(numerator)/(denominator)"
  static double Sign(bool firstOfSum, bool negative) {
    Writer w(8);
    Syntax::Sign(w, negative, firstOfSum);
    return static_cast<double>(CodePoints(std::move(w).Finish()));
  }
  static double Digits(std::size_t digits, std::size_t, bool) { return static_cast<double>(digits); }
  static double Gap() {
    Writer w(8);
    Syntax::Times(w);
    return static_cast<double>(CodePoints(std::move(w).Finish()));
  }
  static double OfFactor(const Factor& f) {
    return static_cast<double>(CodePoints(FactorText<Syntax>(f)));
  }
  static double Equals() { return 3; }
  static double NumberIndent() { return 2; }
  static double Symbols() { return 1; }
  static double FractionExtra() { return 5; }  // "(", ")/(", ")"
};

// ---- The rows.

enum class Left : std::uint8_t { kNone, kIdentity, kNumerator, kDenominator };

struct Item {
  enum class Kind : std::uint8_t { kSign, kDigits, kFactors, kReference, kWholeFraction };
  Kind kind;
  const Sum* sum = nullptr;
  std::size_t term = 0;
  // kDigits: digits [offset, offset + length) of numbers[number]; the first
  // group of three in it is `lead` digits long.
  std::size_t number = 0;
  std::size_t offset = 0;
  std::size_t length = 0;
  std::size_t lead = 0;
};

struct Row {
  Left left = Left::kNone;
  bool continuesNumber = false;
  std::vector<Item> items;
};

struct Rows {
  std::vector<Row> rows;
  std::vector<std::string> numbers;
};

bool HasCoefficient(const Sum& sum, const Term& term) {
  return term.Factors().empty() || !sum.CoefficientIsOne(term);
}

template <class Widths>
double TermWidth(const Sum& sum, std::size_t index, bool grouped) {
  const Term& term = sum[index];
  double width = Widths::Sign(index == 0, term.negative);
  const bool coefficient = HasCoefficient(sum, term);
  if (coefficient) {
    const std::size_t digits = DigitsOf(sum.Coefficient(term)).size();
    width += Widths::Digits(digits, (digits + 2) / 3, grouped);
  }
  const std::span<const Factor> factors = term.Factors();
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (coefficient || i > 0) width += Widths::Gap();
    width += Widths::OfFactor(factors[i]);
  }
  return width;
}

template <class Widths>
double SumWidth(const Sum& sum, bool grouped) {
  double width = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) width += TermWidth<Widths>(sum, i, grouped);
  return width;
}

// The width of the right side set on one line.
template <class Widths>
double RightWidth(const Side& side, bool grouped) {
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
      return Widths::OfFactor(side.factor) + 2 * Widths::Gap() + SumWidth<Widths>(side.sum, grouped);
    case Side::Shape::kSum: break;
  }
  return SumWidth<Widths>(side.sum, grouped);
}

// Fills rows greedily, each to `room` (the width right of the "="): a term goes
// on the row if it fits, else on a new row; one wider than a whole row breaks
// its coefficient between groups of digits.
template <class Widths>
class Filler {
 public:
  Filler(double room, bool grouped) : room_(room), grouped_(grouped) {}

  void Reference(Item::Kind kind) {
    NewRow(Left::kIdentity, false);
    out_.rows.back().items.push_back({.kind = kind});
  }

  void Add(const Sum& sum, Left left) {
    NewRow(left, false);
    for (std::size_t i = 0; i < sum.size(); ++i) AddTerm(sum, i);
  }

  Rows Finish() && { return std::move(out_); }

 private:
  void NewRow(Left left, bool continuesNumber) {
    out_.rows.push_back({left, continuesNumber, {}});
    used_ = continuesNumber ? Widths::NumberIndent() : 0;
    // A row that goes on with a number holds that number's term already.
    rowHasTerm_ = continuesNumber;
  }
  std::vector<Item>& Items() { return out_.rows.back().items; }

  void AddTerm(const Sum& sum, std::size_t index) {
    const Term& term = sum[index];
    const bool coefficient = HasCoefficient(sum, term);
    const double whole = TermWidth<Widths>(sum, index, grouped_);
    if (used_ + whole > room_ && rowHasTerm_) NewRow(Left::kNone, false);
    rowHasTerm_ = true;
    Items().push_back({.kind = Item::Kind::kSign, .sum = &sum, .term = index});
    const Item factors{.kind = Item::Kind::kFactors, .sum = &sum, .term = index};
    if (used_ + whole <= room_ || !coefficient) {
      if (coefficient) {
        std::string digits = DigitsOf(sum.Coefficient(term));
        const std::size_t length = digits.size();
        out_.numbers.push_back(std::move(digits));
        Items().push_back({.kind = Item::Kind::kDigits, .number = out_.numbers.size() - 1, .length = length,
                           .lead = length % 3 == 0 ? 3 : length % 3});
      }
      Items().push_back(factors);
      used_ += whole;
      return;
    }
    used_ += Widths::Sign(index == 0, term.negative);
    double rest = whole - Widths::Sign(index == 0, term.negative);
    out_.numbers.push_back(DigitsOf(sum.Coefficient(term)));
    const std::size_t number = out_.numbers.size() - 1;
    const std::size_t size = out_.numbers[number].size();
    rest -= Widths::Digits(size, (size + 2) / 3, grouped_);
    std::size_t group = size % 3 == 0 ? 3 : size % 3;
    Item chunk{.kind = Item::Kind::kDigits, .number = number, .lead = group};
    for (std::size_t at = 0; at < size; at += group, group = 3) {
      double width = Widths::Digits(group, 1, grouped_);
      if (chunk.length != 0) {
        width = Widths::Digits(chunk.length + group, 2, grouped_) - Widths::Digits(chunk.length, 1, grouped_);
        if (used_ + width > room_) {
          Items().push_back(chunk);
          NewRow(Left::kNone, true);
          chunk = {.kind = Item::Kind::kDigits, .number = number, .offset = at, .lead = group};
          width = Widths::Digits(group, 1, grouped_);
        }
      }
      chunk.length += group;
      used_ += width;
    }
    Items().push_back(chunk);
    if (used_ + rest > room_) NewRow(Left::kNone, true);
    Items().push_back(factors);
    used_ += rest;
  }

  double room_;
  bool grouped_;
  double used_ = 0;
  bool rowHasTerm_ = false;
  Rows out_;
};

template <class Widths>
Rows Layout(const Identity& identity, double room, bool grouped) {
  Filler<Widths> filler(room, grouped);
  const Side& right = identity.right;
  if (right.shape == Side::Shape::kSum) {
    filler.Add(right.sum, Left::kIdentity);
  } else if (RightWidth<Widths>(right, grouped) <= room) {
    filler.Reference(Item::Kind::kWholeFraction);
  } else {
    filler.Reference(Item::Kind::kReference);
    filler.Add(right.sum, Left::kNumerator);
    if (right.shape == Side::Shape::kQuotient) filler.Add(right.denominator, Left::kDenominator);
  }
  return std::move(filler).Finish();
}

// ---- Writing the rows.

// The output, with a line end put between pieces before a line of the source
// grows past kLongest characters: TeX reads its input a line at a time.
class Source {
 public:
  static constexpr std::size_t kLongest = 150;
  void Put(std::string_view piece) {
    if (wrap_ && column_ != 0 && column_ + piece.size() > kLongest) NewLine();
    text_ += piece;
    column_ += piece.size();
  }
  void NewLine() {
    text_ += '\n';
    column_ = 0;
  }
  void Wrap(bool wrap) { wrap_ = wrap; }
  std::string Finish() && { return std::move(text_); }

 private:
  std::string text_;
  std::size_t column_ = 0;
  bool wrap_ = false;
};

template <class Syntax>
std::string Piece(auto write) {
  Writer w(64);
  write(w);
  return std::move(w).Finish();
}

// The pieces of one item in a notation; `separator` goes between groups of
// three digits, `rowStart` says the item opens a row.
template <class Syntax>
void PutItem(Source& out, const Rows& rows, const Item& item, std::string_view separator, bool rowStart) {
  switch (item.kind) {
    case Item::Kind::kSign: {
      const Term& term = (*item.sum)[item.term];
      std::string sign = Piece<Syntax>([&](Writer& w) { Syntax::Sign(w, term.negative, item.term == 0); });
      if (rowStart && !sign.empty() && sign.front() == ' ') sign.erase(0, 1);
      out.Put(sign);
      return;
    }
    case Item::Kind::kDigits: {
      const std::string_view digits =
          std::string_view(rows.numbers[item.number]).substr(item.offset, item.length);
      if constexpr (std::is_same_v<Syntax, Mathml>) out.Put("<mn>");
      std::size_t group = item.lead;
      for (std::size_t at = 0; at < digits.size(); at += group, group = 3) {
        if (at != 0) out.Put(separator);
        out.Put(digits.substr(at, group));
      }
      if constexpr (std::is_same_v<Syntax, Mathml>) out.Put("</mn>");
      return;
    }
    case Item::Kind::kFactors: {
      const Sum& sum = *item.sum;
      const Term& term = sum[item.term];
      const bool coefficient = HasCoefficient(sum, term);
      const std::span<const Factor> factors = term.Factors();
      for (std::size_t i = 0; i < factors.size(); ++i) {
        out.Put(Piece<Syntax>([&](Writer& w) {
          if (coefficient || i > 0) Syntax::Times(w);
          Syntax::FactorOf(w, factors[i], Place::kRight);
        }));
      }
      return;
    }
    case Item::Kind::kReference:
    case Item::Kind::kWholeFraction:
      return;  // written by the caller, which knows the side
  }
}

template <class Syntax>
void PutSum(Source& out, const Rows& rows, const Sum& sum, std::string_view separator) {
  Rows one;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    const Term& term = sum[i];
    PutItem<Syntax>(out, rows, {.kind = Item::Kind::kSign, .sum = &sum, .term = i}, separator, false);
    if (HasCoefficient(sum, term)) {
      one.numbers.assign(1, DigitsOf(sum.Coefficient(term)));
      const std::size_t length = one.numbers[0].size();
      PutItem<Syntax>(out, one, {.kind = Item::Kind::kDigits, .length = length,
                                 .lead = length % 3 == 0 ? 3 : length % 3}, separator, false);
    }
    PutItem<Syntax>(out, rows, {.kind = Item::Kind::kFactors, .sum = &sum, .term = i}, separator, false);
  }
}

// The right side in one piece (kWholeFraction) or with N and D for its sums (kReference).
template <class Syntax>
void PutShape(Source& out, const Rows& rows, const Side& side, bool whole, std::string_view separator,
              std::string_view n, std::string_view d) {
  auto put = [&](auto write) { out.Put(Piece<Syntax>(write)); };
  auto part = [&](const Sum& sum, std::string_view symbol) {
    if (whole) PutSum<Syntax>(out, rows, sum, separator);
    else out.Put(symbol);
  };
  switch (side.shape) {
    case Side::Shape::kQuotient:
      put([](Writer& w) { Syntax::QuotientOpen(w); });
      part(side.sum, n);
      put([](Writer& w) { Syntax::QuotientBar(w); });
      part(side.denominator, d);
      put([](Writer& w) { Syntax::QuotientClose(w); });
      return;
    case Side::Shape::kOverInteger:
      put([](Writer& w) { Syntax::OverOpen(w); });
      part(side.sum, n);
      put([&](Writer& w) {
        Syntax::OverBar(w);
        w.PutDigits(side.divisor.Limbs());
        Syntax::OverClose(w);
      });
      return;
    case Side::Shape::kFactorTimesSum:
      put([&](Writer& w) {
        Syntax::FactorOf(w, side.factor, Place::kRight);
        Syntax::GroupOpen(w);
      });
      part(side.sum, n);
      put([](Writer& w) { Syntax::GroupClose(w); });
      return;
    case Side::Shape::kSum:
      PutSum<Syntax>(out, rows, side.sum, separator);
      return;
  }
}

bool IsLoneFunction(const Side& side) {
  return side.shape == Side::Shape::kSum && side.sum.size() == 1 && side.sum[0].factorCount == 1 &&
         !side.sum[0].negative && side.sum.CoefficientIsOne(side.sum[0]) && side.sum[0].factors[0].power == 1;
}

template <class Syntax>
std::string LeftText(const Side& left) {
  Source out;
  if (IsLoneFunction(left)) {
    out.Put(Piece<Syntax>([&](Writer& w) { Syntax::FactorOf(w, left.sum[0].factors[0], Place::kLoneLeft); }));
  } else {
    PutShape<Syntax>(out, Rows{}, left, true, "", "", "");
  }
  return std::move(out).Finish();
}

template <class Syntax>
double LeftWidth(const Side& left) {
  if constexpr (std::is_same_v<Syntax, Latex> || std::is_same_v<Syntax, Mathml>) {
    return RightWidth<TexWidths>(left, false);
  } else {
    return static_cast<double>(CodePoints(LeftText<Syntax>(left)));
  }
}

// The items of one row after its opening.
template <class Syntax>
void PutItems(Source& out, const Rows& rows, const Row& row, const Identity& identity,
              std::string_view separator, std::string_view n, std::string_view d) {
  bool start = true;
  for (const Item& item : row.items) {
    if (item.kind == Item::Kind::kReference || item.kind == Item::Kind::kWholeFraction) {
      PutShape<Syntax>(out, rows, identity.right, item.kind == Item::Kind::kWholeFraction, separator, n, d);
    } else {
      PutItem<Syntax>(out, rows, item, separator, start);
    }
    start = false;
  }
}

// Plain and unicode: the left column right-aligned, "=" after it, continued
// rows under the right side.
template <class Syntax, class Widths>
std::string PrintCharacters(const Identity& identity, int width) {
  std::string line = Print(identity, {.notation = std::is_same_v<Syntax, Text> ? Notation::kText
                                                                                : Notation::kUnicode});
  if (CodePoints(line) <= static_cast<std::size_t>(width)) return line;
  const std::string left = LeftText<Syntax>(identity.left);
  const bool shaped = identity.right.shape != Side::Shape::kSum;
  const std::size_t column = std::max<std::size_t>(CodePoints(left), shaped ? 1 : 0);
  const double room = static_cast<double>(width) - static_cast<double>(column) - Widths::Equals();
  const Rows rows = Layout<Widths>(identity, room, false);
  Source out;
  for (std::size_t r = 0; r < rows.rows.size(); ++r) {
    const Row& row = rows.rows[r];
    if (r != 0) out.NewLine();
    std::string_view label = row.left == Left::kIdentity      ? std::string_view(left)
                             : row.left == Left::kNumerator   ? "N"
                             : row.left == Left::kDenominator ? "D"
                                                              : "";
    out.Put(std::string(column - CodePoints(label), ' '));
    out.Put(label);
    out.Put(row.left == Left::kNone ? "   " : " = ");
    if (row.continuesNumber) out.Put("  ");
    PutItems<Syntax>(out, rows, row, identity, "", "N", "D");
  }
  return std::move(out).Finish();
}

std::string PrintLatex(const Identity& identity, int width) {
  const double leftWidth = std::max(LeftWidth<Latex>(identity.left),
                                    identity.right.shape == Side::Shape::kSum ? 0 : TexWidths::Symbols());
  // Half a point short of the line, for the rounding of TeX's scaled points.
  const double room = static_cast<double>(width) - leftWidth - TexWidths::Equals() - 0.5;
  const Rows rows = Layout<TexWidths>(identity, room, true);
  // Long blocks may break across pages, as a long identity must.
  const bool long_block = rows.rows.size() > 20;
  Source out;
  if (long_block) {
    out.Put("{\\allowdisplaybreaks");
    out.NewLine();
  }
  out.Put("\\begin{align*}");
  out.NewLine();
  out.Wrap(true);
  for (std::size_t r = 0; r < rows.rows.size(); ++r) {
    const Row& row = rows.rows[r];
    if (r != 0) {
      out.Put("\\\\");
      out.NewLine();
    }
    switch (row.left) {
      case Left::kIdentity: out.Put(LeftText<Latex>(identity.left)); out.Put(" &= "); break;
      case Left::kNumerator: out.Put("N &= "); break;
      case Left::kDenominator: out.Put("D &= "); break;
      case Left::kNone: out.Put("&\\hphantom{{}={}}"); break;
    }
    if (row.continuesNumber) out.Put("\\quad ");
    PutItems<Latex>(out, rows, row, identity, "\\,", "N", "D");
    if (row.items.size() == 1 && row.items[0].kind == Item::Kind::kReference) out.Put(",");
  }
  out.Wrap(false);
  out.NewLine();
  out.Put("\\end{align*}");
  if (long_block) {
    out.NewLine();
    out.Put("}");
  }
  return std::move(out).Finish();
}

// A CSS pixel per TeX point at the browsers' default 16 px: 1.6 for Computer
// Modern's em of 10 pt, with room for math fonts set wider than it.
constexpr double kPixelsPerPoint = 1.6 * 1.15;

std::string PrintMathml(const Identity& identity, int width) {
  const double leftWidth = std::max(LeftWidth<Mathml>(identity.left),
                                    identity.right.shape == Side::Shape::kSum ? 0 : TexWidths::Symbols());
  const double room = static_cast<double>(width) / kPixelsPerPoint - leftWidth - TexWidths::Equals();
  const Rows rows = Layout<TexWidths>(identity, room, false);
  Source out;
  out.Put("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\" alttext=\"");
  out.Put(Print(identity, {.notation = Notation::kText}));
  out.Put("\"><mtable columnalign=\"right left\" columnspacing=\"0\" displaystyle=\"true\">");
  for (const Row& row : rows.rows) {
    out.Put("<mtr><mtd columnalign=\"right\" style=\"text-align: right; padding-left: 0; padding-right: 0\">");
    switch (row.left) {
      case Left::kIdentity: out.Put("<mrow>" + LeftText<Mathml>(identity.left) + "</mrow>"); break;
      case Left::kNumerator: out.Put("<mi>N</mi>"); break;
      case Left::kDenominator: out.Put("<mi>D</mi>"); break;
      case Left::kNone: break;
    }
    out.Put("</mtd><mtd columnalign=\"left\" style=\"text-align: left; padding-left: 0; padding-right: 0\"><mrow>");
    out.Put(row.left == Left::kNone ? "<mphantom><mo>=</mo></mphantom>" : "<mo>=</mo>");
    if (row.continuesNumber) out.Put("<mspace width=\"1em\"/>");
    PutItems<Mathml>(out, rows, row, identity, "", "<mi>N</mi>", "<mi>D</mi>");
    if (row.items.size() == 1 && row.items[0].kind == Item::Kind::kReference) out.Put("<mo>,</mo>");
    out.Put("</mrow></mtd></mtr>");
  }
  out.Put("</mtable></math>");
  return std::move(out).Finish();
}

}  // namespace

std::string PrintToWidth(const Identity& identity, Notation notation, int width) {
  switch (notation) {
    case Notation::kText: return PrintCharacters<Text, CharacterWidths<Text>>(identity, width);
    case Notation::kUnicode: return PrintCharacters<Unicode, CharacterWidths<Unicode>>(identity, width);
    case Notation::kLatex: return PrintLatex(identity, width);
    case Notation::kMathml: return PrintMathml(identity, width);
    case Notation::kCas:
    case Notation::kSpoken: break;
  }
  return Print(identity, {.notation = notation});
}

double LatexWidth(const Identity& identity) {
  const double natural =
      LeftWidth<Latex>(identity.left) + TexWidths::Equals() + RightWidth<TexWidths>(identity.right, false);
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
