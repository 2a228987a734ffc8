// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// An independent reader of the LaTeX the program copies, for checking that it
// says the same as the formula text it came from: it parses strictly (anything
// but the expected LaTeX throws) into the terms of notation_reader.h.
//
// Accepted: terms with "+"/"-" between them; a term is the constant "1" or an
// optional coefficient followed directly by factors; a factor is \cos, \sin,
// \operatorname{tn} or \operatorname{ctg}, then " x" or "^{k}x" with k >= 2.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notation_reader.h"

namespace testing_support {

std::vector<Term> ParseLatexFormula(std::string_view latex);

struct LatexIdentity {
  std::string left;                                // e.g. "\cos 3x"
  std::vector<Term> line;                          // the right side, or a numerator
  std::optional<std::vector<Term>> denominator;    // set for a \frac
};

// "<left> = <formula>" or "<left> = \frac{<formula>}{<formula>}".
LatexIdentity ParseLatexIdentity(std::string_view latex);

}  // namespace testing_support
