// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Where an identity comes from: its derivation as a list of steps, each a
// Russian caption and one or more equations (each a chain a = b = c), ending
// with the identity itself exactly as Print writes it.
//
// The steps need more than the identity's model (formula.h): the imaginary
// unit, powers of a bracket, e^(ix), C(n, k), a sum over k with a general term,
// Re and Im. They are written in the model's expression tree (expression.h),
// which a walk prints in every notation with the printers' own pieces
// (syntax.h); nothing is printed first and read back.
//
//   cos, sin, tn, ctg   de Moivre, the binomial theorem, the powers of i, the
//                       real and imaginary parts (and their quotient)
//   ch, sh, th, cth     ch x +- sh x = e^(+-x), the binomial theorem, the half
//                       sum and difference (and their quotient)
//
// For n <= kWrittenOutMaxN the binomial's terms are written out; beyond, the
// middle steps keep the general term under a sum sign, so that they stay a
// line long whatever n is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formulas/model/expression.h"
#include "formulas/model/formula.h"
#include "formulas/model/function.h"
#include "formulas/printers/printer.h"

namespace formulas {

// A caption's mathematics: an expression of the derivation, or k, n - k and the like.
using CaptionMath = std::variant<Expression::Id, Linear>;

struct DerivationStep {
  // Russian words; each "{}" stands for the next of `math`, which every
  // notation writes as its own mathematics ("на cos³x", "на $\cos^{3}x$").
  std::string caption;
  std::vector<CaptionMath> math;
  // Equations, each a chain of expressions joined by "=".
  std::vector<std::vector<Expression::Id>> equations;
  // Short equations (the values of C(n, k), the powers of i) on one line.
  bool listed = false;
  // The derivation's last step: the identity, printed from its model.
  bool isIdentity = false;
  // An identity step's own identity, where it is not the derivation's (OtherForms).
  std::optional<Identity> stated;
};

struct Derivation {
  Function function = Function::kCos;
  int n = 1;
  Expression expression;
  std::vector<DerivationStep> steps;
  Identity identity;  // what the last step states
};

// The binomial's terms are written out up to this n, the window's range.
inline constexpr int kWrittenOutMaxN = 20;

// The derivation of the mixed expansion of function(nx), 1 <= n <= kMaxN;
// throws std::out_of_range for any other n.
Derivation DeriveExpansion(Function function, int n);

// The derivation of a form in one function (forms.h), 1 <= n <= kMaxN: the
// mixed form, the identity sin^2 x = 1 - cos^2 x (cos^2 x = 1 - sin^2 x;
// sh^2 x = ch^2 x - 1, ch^2 x = 1 + sh^2 x) put into every term, the powers of
// the bracket by the binomial theorem, the brackets opened, ending with
// FormIdentity(function, n, in). nullopt, or a quotient in its own function,
// is DeriveExpansion. Throws FormError for a form that does not exist and
// std::out_of_range for another n.
Derivation DeriveForm(Function function, int n, std::optional<Function> in);

// The derivation of the reduction of cos^n x, sin^n x, ch^n x or sh^n x to
// the multiples of x, 1 <= n <= kMaxN: Euler's cos x = (e^(ix) + e^(-ix))/2,
// sin x = (e^(ix) - e^(-ix))/(2i) (ch x, sh x with e^x), the binomial theorem,
// the terms k and n - k paired into cos((n - 2k)x), or for the sines of odd n
// into sin((n - 2k)x), ending with the reduction as ReductionIdentity
// (reduction.h) gives it: cos^5x = (10*cos x+5*cos(3x)+cos(5x))/16. Throws
// std::out_of_range for another function or n.
Derivation DeriveReduction(Function function, int n);

// The identity's other forms, in one function of x each (forms.h), as steps:
// first the heading "Другие формы того же тождества" (no equations), then for
// cos x and sin x (ch x, sh x) in turn "Через cos x" and the form's identity,
// or, where the form does not exist, a caption that says so and why, with no
// equations. No steps for the quotients, which have one form.
Derivation OtherForms(Function function, int n);

// The whole derivation in a notation:
//   text, unicode, spoken  each step its caption line, then its equations a
//                          line each; a blank line between steps
//   cas                    each step "# caption", then its equations a line each
//   latex                  one align* block, the captions as \intertext
//   mathml                 one <math> a line for each step, the caption above
//                          its equations in an mtable
//
// With a `width` (characters), text and unicode break each step to it: a
// chain's later "= c" on a line of its own under the first "=", a long sum
// before a sign (inside brackets too), the continuation under the first term
// after the "="; a list's equations as many to a line as fit; the identity as
// Print breaks it. A piece with no place to break stays whole. The other
// notations stay as without a width.
std::string PrintDerivation(const Derivation& derivation, Notation notation, int width = 0);

// One step's caption in a notation: its words with its mathematics in place
// (text, unicode, cas and spoken as plain text; latex with the mathematics in
// $...$; mathml as the content of an <mrow>, words in <mtext>).
std::string PrintCaption(const Derivation& derivation, std::size_t step, Notation notation);

// One step's equations alone, as one string (a list's equations on one line,
// others a line each): what the window shows and speaks under the caption.
std::string PrintStep(const Derivation& derivation, std::size_t step, Notation notation);

// One step's equations in the derivation window's markup (display/step_drawing.h).
std::string DrawnStep(const Derivation& derivation, std::size_t step);

// An identity alone in the same markup: the window's rows of the other forms.
std::string DrawnIdentity(const Identity& identity);

}  // namespace formulas
