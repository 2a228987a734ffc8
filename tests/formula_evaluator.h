// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// An independent reader of the formula notation, for checking the engine's
// mathematics: it parses a formula text strictly (any departure from the notation
// throws) and evaluates it at a given x.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Factor {
  std::string name;  // "cos", "sin", "tn" or "ctg"
  int power;
};

struct Term {
  int sign;              // +1 or -1
  std::int64_t coefficient;  // 1 when none is written
  std::vector<Factor> factors;  // empty for the bare constant "1"
};

// Throws std::invalid_argument with the offending position on any text that is
// not in the notation.
std::vector<Term> ParseFormula(std::string_view text);

// The value of the parsed formula at x, and the sum of its terms' absolute
// values there (the scale against which rounding is judged).
double Evaluate(const std::vector<Term>& terms, double x);
double AbsoluteSum(const std::vector<Term>& terms, double x);

}  // namespace testing_support
