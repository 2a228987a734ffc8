// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The exact decision of "is this formula right?": two expressions of the
// model (expression.h), as the reader reads them, in; a verdict with its
// explanation out, and a Russian wording of it in every notation.
//
// An equation whose sides are rational expressions (numbers, +, -, *, /, whole
// powers) in cos, sin, tn, ctg, ch, sh, th, cth of rational multiples of x is
//   proved     true wherever both sides are defined,
//   refuted    false at some point where both are defined (a witness given),
//   undefined  a side divides by something that is zero for every x,
//   outside    it uses what the decision does not know (e^(ix), Re, a sum
//              over k, a power in k, a multiple of x beyond kMaxRingMultiple),
// never a guess. How: with y = x / L (L the lcm of the multiples'
// denominators) every side is a fraction of polynomials in c = cos y,
// s = sin y, C = ch y, S = sh y with exact integer coefficients; the
// difference of the sides is zero iff its numerator reduces to 0 modulo
// c^2 + s^2 - 1 and C^2 - S^2 - 1 (no floating point anywhere in the decision;
// numbers appear only in the witness's decimal values, to be read).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formulas/decision/polynomial.h"
#include "formulas/model/expression.h"
#include "formulas/model/integer.h"
#include "formulas/printers/printer.h"
#include "formulas/reader/reader.h"

namespace formulas {

enum class Verdict { kProved, kRefuted, kUndefined, kOutside };

// Bounds that keep every check within about a second: the largest
// |multiple| * L of a function (y = x / L), the largest degree of a polynomial
// in the ring (cos(1000x), with x/2 beside it, and their products stay
// below), and the most work one check may take, counted as the products of
// the multiplied polynomials' numbers of limbs and terms (tn(1000x) = its
// expansion needs more than 10^7; 3 * 10^7 is about a tenth of a second; a
// caller may give one check more: the rewrites' proofs, kRewriteProofWork).
// Beyond any, the formula is outside what is checked.
inline constexpr int kMaxRingMultiple = 4000;
inline constexpr unsigned kMaxRingDegree = 4000;
inline constexpr double kMaxRingWork = 3e7;

// An exact rational number in lowest terms, denominator > 0.
struct Rational {
  Integer numerator;
  Integer denominator{1};
  std::string ToString() const;  // "-3/5", "7"
};

// Where the sides differ.
struct Witness {
  // The point: cos y, sin y (and ch y, sh y when the formula has hyperbolic
  // functions), y = x / divisor. A rational point of each curve.
  int divisor = 1;
  Rational cos, sin;
  bool hyperbolic = false;
  Rational ch, sh;
  bool trigonometric = true;  // false: the formula has no cos, sin, tn, ctg
  Rational left, right;  // both sides' exact values there
  // A friendly angle x = pi * numerator / denominator (or x = numerator /
  // denominator for a formula in the hyperbolic functions alone) where both
  // sides are defined and differ, with their decimal values; absent when no
  // angle tried is trustworthy in double precision.
  struct Angle {
    int numerator = 1;
    int denominator = 6;
    bool ofPi = true;
    double left = 0;
    double right = 0;
  };
  std::optional<Angle> angle;
};

// A term of the right side that differs from Kelvado's own form of the same
// identity: the monomial (coefficient 1) and the two coefficients.
struct TermDifference {
  Sum monomial;  // one term, coefficient 1: cos^3x*sin^2x; empty for the constant
  Rational given;
  Rational expected;
};

struct Answer {
  Verdict verdict = Verdict::kOutside;
  // For a chain a = b = c: the first equality that fails is between members
  // `failed` and `failed + 1` (0 when the chain holds or it is one equation).
  std::size_t failed = 0;
  // For CheckLines: the line (from 0) of the failed equality; 0 otherwise.
  std::size_t line = 0;
  // Where both sides are defined: every factor a side divides by, != 0,
  // over y = x / divisor (proved and refuted alike).
  int divisor = 1;
  std::vector<Polynomial> conditions;
  // Refuted: where, and left - right = difference (numerator / denominator,
  // the simplest of the forms tried; the denominator may be 1).
  std::optional<Witness> witness;
  Polynomial differenceNumerator;
  Polynomial differenceDenominator;
  // The same difference as a sum of multiples, when that is shorter and the
  // denominator a number: sum of coefficient * function(multiple * y), over
  // differenceMultiplesDivisor ("(cos 22x)/6" for a polynomial of 12 terms).
  // Empty when the polynomial form is shown.
  struct Multiple {
    Function function = Function::kCos;  // cos, sin, ch or sh; multiple 0: the constant
    int multiple = 0;
    Integer coefficient;
  };
  std::vector<Multiple> differenceMultiples;
  Integer differenceMultiplesDivisor{1};
  // Refuted, when the right side is a polynomial in the monomials of one of
  // Kelvado's forms of the left side f(nx): the terms whose coefficients differ.
  std::vector<TermDifference> terms;
  // Undefined or outside: what is wrong, a Russian phrase shown after
  // "не определено: " or "не проверяется: " ("мнимая единица i").
  std::string reason;
};

// left = right, within `work` limb products (beyond: outside what is checked).
Answer Check(const Expression& expression, Expression::Id left, Expression::Id right,
             double work = kMaxRingWork);

// a = b = c = ...: proved when every equality holds; otherwise the answer of
// the first that does not (its index in `failed`).
Answer CheckChain(const Expression& expression, std::span<const Expression::Id> members);

// Several lines of a derivation, each a chain: the answer of the first line
// whose chain fails (its index in `line`), else "proved" with every line's
// conditions.
struct ChainLine {
  const Expression* expression;
  std::vector<Expression::Id> members;
};
Answer CheckLines(std::span<const ChainLine> lines);

// What the reader read (reader.h), every line of it: the front ends' one call,
//   auto read = ReadStatement(text);                 // a ReadError: exit 2
//   Answer answer = CheckStatement(std::get<Statement>(read));
//   PrintAnswer(answer, notation);                   // verdict: exit 0, 1, 2
Answer CheckStatement(const Statement& statement);

// The answer in Russian, one line each: "верно при cos x ≠ 0" or "неверно",
// then the point, the angle, the difference, the terms. Formulas inside are
// written in the notation (kCas: the difference pastes into SymPy).
std::string PrintAnswer(const Answer& answer, Notation notation);

// Just the difference left - right in a notation ("2*sin^2x", "2*sin(x)^2").
std::string PrintDifference(const Answer& answer, Notation notation);

}  // namespace formulas
