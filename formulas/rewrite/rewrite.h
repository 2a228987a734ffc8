// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Rewriting what the user typed: an expression of the model (expression.h, as
// the reader reads it: rational expressions in cos, sin, tn, ctg or ch, sh,
// th, cth of rational multiples of x) into
//
//   sum      a sum of multiples: products and powers as sums of cos jx, sin jx
//            (cos(2x)*cos(20x) = (cos(18x)+cos(22x))/2; cos^2(x/2) =
//            (1+cos x)/2); a fraction as a fraction of two such sums, with a
//            denominator of one term of a half angle first made whole
//            (tn(x/2) = sin x/(1+cos x))
//   product  a product of factors cos cx, sin cx and what is left
//            (cos(3x)+cos(5x) = 2*cos(4x)*cos x; cos x+sin(2x) =
//            cos x*(2*sin x+1)), or no rewrite when no such factor divides
//   cos, sin, tn   a rational function of cos x, of sin x, of tn x alone
//   half     the universal substitution: a rational function of tn(x/2)
//
// How: with y = x/D (D the least common multiple of the multiples'
// denominators, twice it for a product, whose half sums and differences must
// stay whole) every function is a Laurent polynomial in z = e^(iy)
// (laurent.h); a product is a convolution in exact integers, a factor cos cy
// or sin cy divides exactly when z^(2c) + 1 or z^(2c) - 1 does. Every result
// is handed to the library's exact decision (decision/check.h) with its input
// before it is returned: a rewrite that the decision does not prove is an
// error, never an answer.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/model/expression.h"
#include "formulas/printers/printer.h"

namespace formulas {

enum class RewriteTarget { kSum, kProduct, kCos, kSin, kTn, kHalf };

struct RewriteTargetName {
  RewriteTarget target;
  std::string_view name;  // what --into takes
  std::string_view what;  // English, for help and messages
};

inline constexpr RewriteTargetName kRewriteTargets[] = {
    {RewriteTarget::kSum, "sum", "a sum of multiples of x"},
    {RewriteTarget::kProduct, "product", "a product of factors"},
    {RewriteTarget::kCos, "cos", "a function of cos x alone"},
    {RewriteTarget::kSin, "sin", "a function of sin x alone"},
    {RewriteTarget::kTn, "tn", "a function of tn x alone"},
    {RewriteTarget::kHalf, "half", "a function of t = tn(x/2)"},
};

std::optional<RewriteTarget> RewriteTargetNamed(std::string_view name);
std::string_view RewriteTargetWord(RewriteTarget target);

// A rewrite that does not exist or an input outside the rewrites: what.what()
// says why, in English, one line ("no product form: no factor cos cx or sin cx
// divides cos x+cos(3x)+cos(7x)").
class RewriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RewriteStep {
  std::string_view caption;  // Russian, as each notation writes it
  // Each a chain of expressions joined by "=".
  std::vector<std::vector<Expression::Id>> equations;
};

struct Rewritten {
  RewriteTarget target = RewriteTarget::kSum;
  Expression expression;  // the input's copy, the result, the steps' members
  Expression::Id input = 0;
  Expression::Id result = 0;
  std::vector<RewriteStep> steps;  // the last one states input = result
};

// Throws RewriteError. Without `steps` only the last step is made (input =
// result), which is all PrintRewrite shows.
Rewritten Rewrite(const Expression& expression, Expression::Id root, RewriteTarget target, bool steps = true);

// The same without the decision's proof: for the benchmark, which times the
// two apart, and for tests that judge the rewrite by oracles of their own.
// Front ends call Rewrite.
Rewritten RewriteUnproved(const Expression& expression, Expression::Id root, RewriteTarget target,
                          bool steps = true);

// "input = result" on one line in the notation (a <math> of its own in MathML).
std::string PrintRewrite(const Rewritten& rewritten, Notation notation);

// Broken to a width as the identities are (PrintOptions::width), where both
// sides are what an identity's sides can be: sums of terms of at most two
// functions of whole multiples of x, over a whole number or a sum, or a
// function times a sum (cos^500x*sin^500x = (...)/2^999). Otherwise, and for
// width 0, PrintRewrite's one line.
std::string PrintRewrite(const Rewritten& rewritten, const PrintOptions& options);

// The steps, as PrintDerivation writes a derivation's: each caption, then its
// equations a line each, a blank line between steps (LaTeX: one align* block;
// MathML: a <math> a step; CAS: each caption as a "# " comment).
std::string PrintRewriteSteps(const Rewritten& rewritten, Notation notation);

// A chain a = b = c of any expression the reader reads (x/2, numbers of any
// size), as typed: the check's front ends show the formula so. In MathML the
// content of a <math>; DrawnChain in the window's markup (display/step_drawing.h).
std::string PrintChain(const Expression& expression, std::span<const Expression::Id> chain, Notation notation);
std::string DrawnChain(const Expression& expression, std::span<const Expression::Id> chain);

// One expression of the rewrite alone, as the steps print it.
std::string PrintRewriteExpression(const Expression& expression, Expression::Id id, Notation notation);

}  // namespace formulas
