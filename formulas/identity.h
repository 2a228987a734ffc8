// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The identity a user copies: "function(nx) = formula", as plain text in the
// program's own notation, as LaTeX or as presentation MathML.
//
// The formula parts are the texts the window holds and draws (see
// expansions.h), so what is copied is what is shown, whatever part of it is
// scrolled into view. cos and sin are one line; tn and ctg a fraction of a
// numerator and a denominator.
//
// Plain text:  "cos(3x) = cos^3x-3*cos x*sin^2x", "tn(2x) = (2*tn x)/(1-tn^2x)".
//   Both parts of a fraction are always bracketed, so that the text reads the
//   same whatever the parts hold.
// LaTeX:       "\cos 3x = \cos^{3}x-3\cos x\sin^{2}x",
//              "\operatorname{tn} 2x = \frac{2\operatorname{tn} x}{1-\operatorname{tn}^{2}x}".
//   tn and ctg are the program's names, not LaTeX's \tan and \cot, so they are
//   written with amsmath's \operatorname. The multiplication "*" becomes plain
//   juxtaposition: every factor starts with an operator name, so a coefficient
//   and a factor, or two factors, never run together ("3\cos x\sin^{2}x").
//   Only where a digit would follow a digit is it written as "\cdot".
// MathML:      one <math xmlns="http://www.w3.org/1998/Math/MathML" display="block">
//   on one line, its whole content in one <mrow> (LibreOffice breaks a <math>
//   with several children into separate lines); <mi> for names and x, <mn> for
//   numbers, <mo> for "+", the minus sign, "=" and the multiplications, <msup>
//   for powers and <mfrac> for tn and ctg. A function name is applied to its
//   argument by the invisible U+2061 with a thin space after it, since a browser
//   sets <mi>cos</mi><mi>x</mi> without a gap; "*" becomes the invisible U+2062,
//   or the visible dot U+22C5 where digits would meet. Everything outside ASCII
//   is a character reference, so the text is ASCII whatever the terminal.
//
// n = 1 is written as the argument "x" ("cos(x) = cos x"), as anyone writes it.
// n < 1 (an empty n field reads as 0) has no identity: the window shows no
// formula for it (or the bare "1" of a fraction without its other part), so
// both texts are empty and there is nothing to copy.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace formulas {

enum class Function { kCos, kSin, kTn, kCtg };

// "cos", "sin", "tn" or "ctg".
std::string_view FunctionName(Function function);

// The function whose name starts `formula` at `at`, if one does: where every
// reader of the notation finds its names.
std::optional<Function> FunctionNamedAt(std::string_view formula, std::size_t at);

// tn and ctg are shown as a fraction, cos and sin as one line.
bool IsFraction(Function function);

// The texts of function(nx), built by the builders of expansions.h: the line
// (cos, sin; `denominator` empty) or the numerator and the denominator (tn, ctg).
struct ExpansionTexts {
  std::string formula;
  std::string denominator;
};
ExpansionTexts Expansion(Function function, int n);

// One formula text in LaTeX, e.g. "cos^3x-3*cos x*sin^2x" ->
// "\cos^{3}x-3\cos x\sin^{2}x". Characters outside the notation pass unchanged.
std::string ToLatex(std::string_view formula);

// The whole identity. `formula` is the line (cos, sin) or the numerator (tn,
// ctg); `denominator` is used for tn and ctg only. Empty when n < 1 or when a
// part that would be shown is empty.
std::string PlainIdentity(Function function, int n, std::string_view formula,
                          std::string_view denominator = {});
std::string LatexIdentity(Function function, int n, std::string_view formula,
                          std::string_view denominator = {});
std::string MathmlIdentity(Function function, int n, std::string_view formula,
                           std::string_view denominator = {});

// The whole identity in one of those three notations.
enum class Notation { kText, kLatex, kMathml };
std::string IdentityIn(Notation notation, Function function, int n, std::string_view formula,
                       std::string_view denominator = {});

// The left side in the program's own notation, as the copied picture draws it
// before its "=": "cos 5x", "tn x". Empty when n < 1.
std::string NotationLeftSide(Function function, int n);

}  // namespace formulas
