// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The tests' own reader of the derivation's steps in the plain notation, with
// exact values: Gaussian rationals (GMP) at the point
//   cos x = 3/5, sin x = 4/5, e^(ix) = (3 + 4i)/5, cos(jx), sin(jx) = Re, Im of e^(ijx)
// and, for the hyperbolic functions, at e^x = 3 (ch(jx) = (3^j + 3^-j)/2, ...).
// It reads sums, products ("*" or side by side), "/" , powers "^p", "^k", "^(5-2k)",
// brackets, the unit i, the letter k inside "sum(k=a..b, ...)" (or given), C(n,k), Re(...),
// Im(...), e^x, e^(-5ix), and function names with arguments " x", "x", "(jx)".
// Knows nothing of the program: it is written from the notation alone.

#include <gmpxx.h>

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Gaussian {
  mpq_class re;
  mpq_class im;
  friend bool operator==(const Gaussian& a, const Gaussian& b) { return a.re == b.re && a.im == b.im; }
};

std::string ToString(const Gaussian& value);

// One expression's value; throws std::invalid_argument where the text leaves the notation.
Gaussian StepValue(std::string_view expression);

// The same with the letter k outside every sum worth `k`: a line such as
// i^(2k) = (-1)^k, an identity in k, read at one k.
Gaussian StepValue(std::string_view expression, long k);

// A line of equations, "a = b = c" or several joined by ", " outside brackets:
// the chains, each the texts of its members.
std::vector<std::vector<std::string>> EquationsOfLine(std::string_view line);

}  // namespace testing_support
