// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The one walk of the model: the order the pieces come in, for every
// notation. A layout rides along as a hook: before each term it may end the
// row (page_layout.cpp breaks an identity to a width so), it writes the
// coefficients (cut between groups of digits if it must), and it writes a
// side's sums (or names them N and D, to be written out on rows of their own).
// OneLine, the hook of an identity on one line, does nothing of its own and
// compiles away. Not a public interface of the library.

#include <span>

#include "formulas/model/formula.h"
#include "formulas/printers/pieces.h"

namespace formulas::syntax {

struct OneLine {
  // Whether a new row starts at the term: then the term's sign is a row's first.
  static constexpr bool BeforeTerm(Writer&, const Sum&, std::size_t) { return false; }
  template <class Syntax>
  static void Coefficient(Writer& w, std::span<const std::uint32_t> limbs) {
    Syntax::Coefficient(w, limbs);
  }
};

template <class Syntax, class Layout>
void WalkSum(Writer& w, const Sum& sum, Place place, Layout& layout) {
  for (std::size_t t = 0; t < sum.size(); ++t) {
    const Term& term = sum[t];
    if (layout.BeforeTerm(w, sum, t)) {
      Syntax::RowSign(w, term.negative);
    } else {
      Syntax::Sign(w, term.negative, t == 0);
    }
    const std::span<const Factor> factors = term.Factors();
    const bool coefficient = factors.empty() || !sum.CoefficientIsOne(term);
    if (coefficient) layout.template Coefficient<Syntax>(w, sum.Coefficient(term));
    for (std::size_t i = 0; i < factors.size(); ++i) {
      if (coefficient || i > 0) Syntax::Times(w);
      Syntax::FactorOf(w, factors[i], place);
    }
  }
}

template <class Syntax>
void WalkSum(Writer& w, const Sum& sum, Place place = Place::kRight) {
  OneLine line;
  WalkSum<Syntax>(w, sum, place, line);
}

// "cos(5x)" on the left of "= ...": one function of x, to the first power.
inline bool IsLoneFunction(const Side& side) {
  return side.shape == Side::Shape::kSum && side.sum.size() == 1 &&
         side.sum[0].factorCount == 1 && !side.sum[0].negative &&
         side.sum.CoefficientIsOne(side.sum[0]) && side.sum[0].factors[0].power == 1;
}

// The hook of a side's parts: a layout's Part(w, sum, label) writes a sum of a
// quotient, the sum over a whole number or the bracketed sum, `label` saying
// which (kNumerator for the sum over the bar or in the bracket).
struct WholeParts {
  template <class Syntax>
  static void Part(Writer& w, const Sum& sum, RowLabel) {
    WalkSum<Syntax>(w, sum);
  }
  template <class Syntax>
  static void Divisor(Writer& w, const Natural& divisor) {
    Syntax::Divisor(w, divisor.Limbs());
  }
};

template <class Syntax, class Parts>
void WalkSide(Writer& w, const Side& side, bool left, Parts& parts) {
  switch (side.shape) {
    case Side::Shape::kSum:
      WalkSum<Syntax>(w, side.sum, left && IsLoneFunction(side) ? Place::kLoneLeft : Place::kRight);
      return;
    case Side::Shape::kQuotient:
      Syntax::QuotientOpen(w);
      parts.template Part<Syntax>(w, side.sum, RowLabel::kNumerator);
      Syntax::QuotientBar(w);
      parts.template Part<Syntax>(w, side.denominator, RowLabel::kDenominator);
      Syntax::QuotientClose(w);
      return;
    case Side::Shape::kOverInteger:
      Syntax::OverOpen(w);
      parts.template Part<Syntax>(w, side.sum, RowLabel::kNumerator);
      Syntax::OverBar(w);
      parts.template Divisor<Syntax>(w, side.divisor);
      Syntax::OverClose(w);
      return;
    case Side::Shape::kFactorTimesSum:
      Syntax::FactorOf(w, side.factor, Place::kRight);
      Syntax::GroupOpen(w);
      parts.template Part<Syntax>(w, side.sum, RowLabel::kNumerator);
      Syntax::GroupClose(w);
      return;
  }
}

template <class Syntax>
void WalkSide(Writer& w, const Side& side, bool left) {
  WholeParts parts;
  WalkSide<Syntax>(w, side, left, parts);
}

}  // namespace formulas::syntax
