// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Prints every identity the window shows, one a line: cos, sin, tn, ctg, each
// for n = 1..20, from the texts a command leaves, as
//   plain identity TAB powers TAB fractions TAB MathML
// where the counts come from the notation ("^" marks a power, tn and ctg are one
// fraction), not from the MathML, so that the browser test can tell a power or a
// fraction that the markup lost. The browser test wraps these lines into a page.
#include <algorithm>
#include <cstdio>
#include <string>

#include "formulas/identities/identity.h"

int main() {
  using formulas::Function;
  for (Function function : {Function::kCos, Function::kSin, Function::kTn, Function::kCtg}) {
    for (int n = 1; n <= 20; ++n) {
      const auto [formula, denominator] = formulas::Expansion(function, n);
      const auto powers = std::count(formula.begin(), formula.end(), '^') +
                          std::count(denominator.begin(), denominator.end(), '^');
      std::printf("%s\t%d\t%d\t%s\n",
                  formulas::IdentityIn(formulas::Notation::kText, function, n).c_str(),
                  int(powers), formulas::IsFraction(function) ? 1 : 0,
                  formulas::IdentityIn(formulas::Notation::kMathml, function, n).c_str());
    }
  }
  return 0;
}
