// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The tests' one reader of the program's plain notation, independent of the
// library: it parses strictly (anything outside the notation throws
// std::invalid_argument with the position) and evaluates exactly, with GMP, at
// one point:
//
//   trigonometric: cos x = 3/5, sin x = 4/5, so that cos(jx) and sin(jx) are
//                  the real and imaginary parts of (3 + 4i)^j / 5^j, tn = sin/cos,
//                  ctg = cos/sin;
//   hyperbolic:    e^x = 3, so that ch(jx) = (3^j + 3^-j)/2, sh(jx) = (3^j - 3^-j)/2,
//                  th = sh/ch, cth = ch/sh.
//
// Read: sums with "+" and "-" (a leading "-" allowed), products with "*",
// division "/" by a whole number or a bracketed expression, brackets, numbers
// without leading zeros, and factors NAME[^P]ARG: "cos x", "cos^3x", "cos(x)",
// "cos(3x)", "cos^2(3x)" (no "^1", no "(1x)").

#include <gmpxx.h>

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Factor {
  std::string name;  // "cos", "sin", "tn", "ctg", "ch", "sh", "th" or "cth"
  int multiple = 1;  // the argument multiple * x
  int power = 1;
};

struct Term {
  int sign = +1;
  mpz_class coefficient = 1;  // 1 when none is written
  std::vector<Factor> factors;  // empty for a constant
};

// A plain sum of terms, as the window's texts are ("cos^3x-3*cos x*sin^2x"):
// a later term starts with a sign, no coefficient 1 is written before a factor,
// a term has no brackets.
std::vector<Term> ReadSum(std::string_view text);

// The exact value of a sum's terms, of any expression, or of both sides of an
// identity "LEFT = RIGHT", at the point above.
mpq_class ExactSum(const std::vector<Term>& terms);
mpq_class ExactSide(std::string_view text);
struct ExactSides {
  mpq_class left;
  mpq_class right;
};
ExactSides ExactIdentity(std::string_view text);

// The oracle: NAME(multiple * x) at the point, from its definition above.
mpq_class ValueAt(std::string_view name, int multiple);

// (3 + 4i)^n, by n multiplications.
struct GaussianInteger {
  mpz_class re;
  mpz_class im;
};
GaussianInteger ThreePlusFourIToThe(int n);

// A plain sum's exact value at the point: ExactSum(ReadSum(text)).
mpq_class ExactValueAtThreeFourFive(std::string_view text);

// base^n as a rational.
mpq_class Power(long base, int n);

}  // namespace testing_support
