// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The pieces every notation writes, with their most common form: a notation
// (text.h, latex.h, mathml.h, unicode.h, cas.h, spoken.h, drawn.h) derives
// from Pieces<Itself> and writes out only the pieces where it differs. The
// defaults call the notation's own pieces through Self, so a notation that
// writes its brackets its own way gets its powers and parts bracketed that way
// too. walk.h puts the pieces in order. Not a public interface of the library.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formulas/model/expression.h"
#include "formulas/model/formula.h"
#include "formulas/printers/writer.h"

namespace formulas::syntax {

// A factor on the left side that stands alone, "cos(5x) = ...": the program's
// notation brackets its argument even for x, as people write cos(x).
enum class Place { kRight, kLoneLeft };

// Every piece a notation writes at once (a sign, a factor, a bracket, a
// word) is shorter than this; coefficients reserve by their digits.
inline constexpr std::size_t kPieceBytes = 256;

// The program's names padded to 4 bytes, for Writer::EmitName.
struct PaddedNames {
  std::array<std::array<char, 4>, kFunctions.size()> of{};
};
constexpr PaddedNames MakePaddedNames() {
  PaddedNames names{};
  for (std::size_t f = 0; f < kFunctions.size(); ++f)
    for (std::size_t i = 0; i < kFunctions[f].plain.size() && i < 4; ++i) names.of[f][i] = kFunctions[f].plain[i];
  return names;
}
inline constexpr PaddedNames kPaddedNames = MakePaddedNames();
static_assert([] {
  for (const auto& names : kFunctions)
    if (names.plain.size() > 4) return false;
  return true;
}());

inline void EmitPlainName(Writer& w, Function function) {
  w.EmitName(kPaddedNames.of[static_cast<std::size_t>(function)], NamesOf(function).plain.size());
}

// A Linear (expression.h) in a notation's own signs: "5-2k", "5-2*k".
template <class Syntax>
void WriteLinear(Writer& w, const Linear& e) {
  Syntax::LinearOpen(w);
  const auto constant = [&w, &e](bool first) {
    Syntax::LinearSign(w, e.constant < 0, first);
    Syntax::Number(w, static_cast<std::uint64_t>(e.constant < 0 ? -e.constant : e.constant));
  };
  // "5-2k" and "2k+1": a rising term first.
  const bool letterFirst = e.perK > 0;
  if (!letterFirst && (e.constant != 0 || e.perK == 0)) constant(true);
  if (e.perK != 0) {
    Syntax::LinearSign(w, e.perK < 0, letterFirst || e.constant == 0);
    const int magnitude = e.perK < 0 ? -e.perK : e.perK;
    if (magnitude != 1) {
      Syntax::Number(w, static_cast<std::uint64_t>(magnitude));
      Syntax::LinearTimes(w);
    }
    Syntax::Letter(w);
  }
  if (letterFirst && e.constant != 0) constant(false);
  Syntax::LinearClose(w);
}

// What a notation's rows look like when an identity is broken to a width
// (page_layout.cpp): which row it is, and what the left column holds.
enum class RowLabel : std::uint8_t { kContinued, kIdentity, kNumerator, kDenominator };
struct RowFrame {
  std::string_view left;  // the left side as the notation writes it
  std::size_t column = 0;  // characters of the left column, for the notations set in characters
  bool atMargin = false;   // continued rows start at the left margin, not under the right side
};

// What a notation's widths are counted in, when it breaks to one.
enum class Measure : std::uint8_t { kNone, kCharacters, kTexPoints, kPixels };

template <class Self>
struct Pieces {
  // Bytes a term and a factor take beyond their digits, about: for the estimate.
  static constexpr std::size_t kTermBytes = 2;
  static constexpr std::size_t kFactorBytes = 16;

  // ---- The model's pieces (formula.h).
  static void Open(Writer&) {}
  static void Close(Writer&) {}
  static void Equals(Writer& w) {
    w.Reserve(kPieceBytes);
    w.Emit(" = ");
  }
  static void Sign(Writer& w, bool negative, bool first) {
    w.Reserve(kPieceBytes);
    if (negative) w.Emit('-');
    else if (!first) w.Emit('+');
  }
  // The sign of a term that starts a row of a broken identity.
  static void RowSign(Writer& w, bool negative) { Self::Sign(w, negative, false); }
  // A number's digits are written between these.
  static void DigitsOpen(Writer&) {}
  static void DigitsClose(Writer&) {}
  static void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) {
    Self::DigitsOpen(w);
    w.PutDigits(limbs);
    Self::DigitsClose(w);
  }
  static void Times(Writer& w) {
    w.Reserve(kPieceBytes);
    w.Emit('*');
  }
  static void QuotientOpen(Writer& w) { w.Put('('); }
  static void QuotientBar(Writer& w) { w.Put(")/("); }
  static void QuotientClose(Writer& w) { w.Put(')'); }
  static void OverOpen(Writer& w) { Self::QuotientOpen(w); }
  static void OverBar(Writer& w) { w.Put(")/"); }
  static void OverClose(Writer&) {}
  // A sum over a whole number: its digits, after OverBar.
  static void Divisor(Writer& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  static void GroupOpen(Writer& w) {
    Self::Times(w);
    Self::BracketOpen(w);
  }
  static void GroupClose(Writer& w) { Self::BracketClose(w); }

  // ---- The derivation's pieces (expression.h).
  static void Unit(Writer& w) { w.Put('i'); }
  static void Letter(Writer& w) { w.Put('k'); }
  static void Number(Writer& w, std::uint64_t value) { w.PutNumber(value); }
  static void LinearSign(Writer& w, bool negative, bool first) { Self::Sign(w, negative, first); }
  static void LinearTimes(Writer&) {}
  static void LinearOpen(Writer&) {}
  static void LinearClose(Writer&) {}
  // "^{5-2k}", as TeX and the window's markup write a raised group.
  static void Exponent(Writer& w, const Linear& e) {
    w.Put("^{");
    WriteLinear<Self>(w, e);
    w.Put('}');
  }
  // "^5-2k" with brackets round anything longer than one number or letter.
  static void CaretExponent(Writer& w, const Linear& e) {
    w.Put('^');
    if (!e.IsSimple()) w.Put('(');
    WriteLinear<Self>(w, e);
    if (!e.IsSimple()) w.Put(')');
  }
  // A function's name in the notation.
  static void Name(Writer& w, Function f) { w.Put(NamesOf(f).plain); }
  // "cos^{2k}3x".
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    Self::Name(w, f);
    Self::Exponent(w, power);
    if (multiple != 1) w.PutNumber(static_cast<std::uint64_t>(multiple));
    w.Put('x');
  }
  // "e^{-3ix}" and "e^{(5-2k)ix}".
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    w.Put("e^{");
    if (negative) w.Put('-');
    if (multiple != 1) w.PutNumber(static_cast<std::uint64_t>(multiple));
    if (imaginary) w.Put('i');
    w.Put("x}");
  }
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    w.Put("e^{(");
    WriteLinear<Self>(w, m);
    w.Put(imaginary ? ")ix}" : ")x}");
  }
  // "cos((5-2k)x)".
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    Self::Name(w, f);
    Self::BracketOpen(w);
    w.Put('(');
    WriteLinear<Self>(w, m);
    w.Put(")x");
    Self::BracketClose(w);
  }
  static void BracketOpen(Writer& w) { w.Put('('); }
  static void BracketClose(Writer& w) { w.Put(')'); }
  static void PowerOpen(Writer& w, bool bracket, const Linear&) {
    if (bracket) Self::BracketOpen(w);
  }
  static void PowerClose(Writer& w, bool bracket, const Linear& e) {
    if (bracket) Self::BracketClose(w);
    if (e != Linear{1, 0}) Self::Exponent(w, e);
  }
  static void PartOpen(Writer& w, bool imaginary) { w.Put(imaginary ? "Im(" : "Re("); }
  static void PartClose(Writer& w) { Self::BracketClose(w); }
  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    w.Put("C(");
    WriteLinear<Self>(w, top);
    w.Put(',');
    WriteLinear<Self>(w, bottom);
    w.Put(')');
  }
  static void SigmaClose(Writer&, int, int) {}
  static void Separator(Writer& w) { w.Put(", "); }

  // ---- A broken identity's rows (page_layout.cpp), in a notation that breaks.
  // A notation that breaks says so, and how wide its pieces are set (widths.h).
  static constexpr Measure kMeasure = Measure::kNone;
  // Source lines are cut between pieces past this many bytes (0: never).
  static constexpr std::size_t kSourceLine = 0;
  // However narrow the width, a row holds a term's factors and this many
  // digits, and is laid out as if at least kNarrowestWidth wide.
  static constexpr std::size_t kFewestDigits = 3;
  static constexpr int kNarrowestWidth = 0;
  static void RowsOpen(Writer&, const Identity&, const RowFrame&, bool /*long block*/) {}
  static void RowsClose(Writer&, bool /*long block*/) {}
  // The plain text's rows: the left column right-aligned, then "=" (or as
  // many blanks under it on a continued row).
  static void RowOpen(Writer& w, RowLabel label, const RowFrame& frame) {
    if (label == RowLabel::kContinued) {
      if (!frame.atMargin) w.Put(std::string(frame.column + 3, ' '));
      return;
    }
    const std::string_view text = label == RowLabel::kIdentity  ? frame.left
                                  : label == RowLabel::kNumerator ? "N"
                                                                  : "D";
    std::size_t points = 0;
    for (const char c : text) points += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    w.Put(std::string(frame.column - std::min(points, frame.column), ' '));
    w.Put(text);
    Self::Equals(w);
  }
  // Between two rows, and after the last; `numberGoesOn` when a number is
  // cut, `atMargin` when the rows start at the margin.
  static void RowClose(Writer& w, bool last, bool /*numberGoesOn*/, bool /*atMargin*/) {
    if (!last) w.Put('\n');
  }
  // Where a row goes on with a cut number: a trailing mark on the row before
  // and a hanging indent on this one.
  static void NumberCut(Writer& w) { w.Put("..."); }
  static void NumberGoesOn(Writer& w) { w.Put("  "); }
  static void DigitGroupSeparator(Writer&) {}
  // A notation whose rows cost more than their digits sets a cut number as a
  // block of its own rows between the term's sign and factors, instead of
  // rows of the identity: these write the block, a chunk of digits a row.
  static constexpr bool kNumberBlock = false;
  // The block's own width beyond its widest chunk's digits (its mark, its
  // cells' padding), in the notation's measure.
  static constexpr double kNumberBlockExtra = 0;
  static void NumberBlockOpen(Writer&) {}
  static void NumberBlockClose(Writer&) {}
  static void ChunkOpen(Writer&, bool /*narrower than the others*/) {}
  static void ChunkClose(Writer&, bool /*last*/) {}
  // A fraction's parts named on its row, "(N)/(D)", written out on the rows below.
  static void PartSymbol(Writer& w, RowLabel label) { w.Put(label == RowLabel::kNumerator ? 'N' : 'D'); }
  static void AfterNamedParts(Writer&) {}
};

}  // namespace formulas::syntax
