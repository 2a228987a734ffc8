// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Prints the window's LaTeX copy (LatexForPageIn) of cos, sin, tn and ctg for
// n = 1..20, from the texts a command leaves, each after a line
// "%% FUNCTION N", for the pdflatex test.
#include <cstdio>

#include "formulas/identities/identity.h"

int main() {
  using formulas::Function;
  for (Function function : {Function::kCos, Function::kSin, Function::kTn, Function::kCtg}) {
    for (int n = 1; n <= 20; ++n) {
      std::printf("%%%% %s %d\n%s\n", formulas::FunctionName(function).data(), n,
                  formulas::LatexForPageIn(function, n).c_str());
    }
  }
  return 0;
}
