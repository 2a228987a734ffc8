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

#include "formulas/model/formula.h"

namespace formulas {

enum class Notation { kText, kLatex, kMathml, kUnicode, kCas, kSpoken };

struct PrintOptions {
  Notation notation = Notation::kText;
  // 0: one line, whatever its length. Otherwise the identity is broken into
  // rows no wider than this, before a + or a - (the sign starts the next row),
  // the first row starting with the left side and the others aligned after
  // the "=": TeX points for kLatex (345 is the line of an A4 article at
  // 10 pt), a complete align* block; CSS pixels at a 16 px font for kMathml
  // (scale by 16 / font size for another), one <math> of an <mtable> whose
  // rows are aligned at the "="; characters for kText and kUnicode (a line
  // that fits stays as it is). A fraction is written N/D, its numerator N and
  // denominator D each broken on rows of their own below. kCas and kSpoken
  // stay one line.
  int width = 0;
};

std::string Print(const Identity& identity, const PrintOptions& options = {});

// The width of an A4 article's line at 10 pt, in TeX points.
inline constexpr int kA4LinePoints = 345;

// LaTeX to paste into a document whose lines are `width` points wide: the one
// line of Print when TeX sets it within the width, else the block broken to it.
std::string LatexForPage(const Identity& identity, int width = kA4LinePoints);

// One sum alone, as the window stores and draws its parts: "cos^3x-3*cos x*sin^2x".
std::string Print(const Sum& sum, Notation notation = Notation::kText);

// The names --format takes: "text", "latex", "mathml", "unicode", "cas", "spoken".
std::string_view NotationName(Notation notation);
std::optional<Notation> NotationNamed(std::string_view name);

}  // namespace formulas
