// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "formulas/identities/identity.h"

#include "formulas/identities/expansions.h"

namespace formulas {

// Turns a function and n into text by building the expansion model and handing it to a printer.
// The calls for a whole identity return empty text for n < 1 before reaching ExpansionIdentity,
// which would throw there; n above kExactMaxN still throws std::out_of_range from them.
ExpansionTexts Expansion(Function function, int n) {
  if (!IsFraction(function)) return {Print(ExpansionSum(function, n)), {}};
  return {Print(ExpansionSum(function, n, false)), Print(ExpansionSum(function, n, true))};
}

std::string IdentityIn(Notation notation, Function function, int n) {
  if (n < 1) return {};
  return Print(ExpansionIdentity(function, n), {.notation = notation});
}

std::string LatexForPageIn(Function function, int n) {
  if (n < 1) return {};
  return LatexForPage(ExpansionIdentity(function, n));
}

std::string NotationLeftSide(Function function, int n) {
  if (n < 1) return {};
  return std::string(FunctionName(function)) + ' ' + (n == 1 ? "x" : std::to_string(n) + "x");
}

}  // namespace formulas
