// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Printing a formula model (formula.h) in a notation. One walk over the model
// serves every notation: the notation chooses the words and signs, the walk
// the order. Each output is written into one string, sized once from an
// estimate of its length.
//
//   kText     the program's own: "cos(3x) = cos^3x-3*cos x*sin^2x",
//             "tn(2x) = (2*tn x)/(1-tn^2x)"; the window draws this notation
//   kLatex    "\cos 3x = \cos^{3}x-3\cos x\sin^{2}x" (tn, ctg and the
//             hyperbolic names with amsmath's \operatorname)
//   kMathml   one <math display="block"> on one line, its content in one <mrow>
//   kUnicode  "cos 3x = cos³x − 3·cos x·sin²x", for a chat or an e-mail
//   kCas      "cos(3*x) = cos(x)^3-3*cos(x)*sin(x)^2", read as it stands by
//             SymPy, Maxima and giac (tan, cot, cosh, sinh, tanh, coth)
//   kSpoken   Russian words for a speech synthesiser: "косинус 3 икс равно
//             косинус в кубе икс минус 3 умножить на косинус икс ..."

#include <optional>
#include <string>
#include <string_view>

#include "formulas/formula.h"

namespace formulas {

enum class Notation { kText, kLatex, kMathml, kUnicode, kCas, kSpoken };

struct PrintOptions {
  Notation notation = Notation::kText;
};

std::string Print(const Identity& identity, const PrintOptions& options = {});

// One sum alone, as the window stores and draws its parts: "cos^3x-3*cos x*sin^2x".
std::string Print(const Sum& sum, Notation notation = Notation::kText);

// The names --format takes: "text", "latex", "mathml", "unicode", "cas", "spoken".
std::string_view NotationName(Notation notation);
std::optional<Notation> NotationNamed(std::string_view name);

}  // namespace formulas
