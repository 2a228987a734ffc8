// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The library's spoken form, natively built, for the page's tests to hold the
// WebAssembly build's live region against: web_spoken FUNCTION N.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "formulas/identity.h"
#include "formulas/spoken.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: web_spoken cos|sin|tn|ctg N\n", stderr);
    return 2;
  }
  const std::string_view name = argv[1];
  formulas::Function function = formulas::Function::kCos;
  if (name == "sin") function = formulas::Function::kSin;
  else if (name == "tn") function = formulas::Function::kTn;
  else if (name == "ctg") function = formulas::Function::kCtg;
  else if (name != "cos") return 2;
  const int n = std::atoi(argv[2]);
  const auto [formula, denominator] = formulas::Expansion(function, n);
  std::puts(formulas::SpokenIdentity(function, n, formula, denominator).c_str());
  return 0;
}
