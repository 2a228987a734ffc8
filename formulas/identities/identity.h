// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The identity the window shows, copies and speaks: "function(nx) = formula"
// in any notation of printer.h, printed from the model of function(nx).
//
// The window keeps the texts it draws (its formula, or numerator and
// denominator) and the function and n of the last command. What it copies is
// what it shows: an identity exists exactly when the shown parts do, so n < 1
// (an empty n field reads as 0; the window then shows no formula, or the bare
// "1" of a fraction without its other part) gives no identity, the empty text.

#include <string>
#include <string_view>

#include "formulas/model/function.h"
#include "formulas/printers/printer.h"

namespace formulas {

// The texts of function(nx) in the plain notation: the line (cos, sin;
// `denominator` empty) or the numerator and the denominator (tn, ctg).
struct ExpansionTexts {
  std::string formula;
  std::string denominator;
};
ExpansionTexts Expansion(Function function, int n);

// The whole identity of the shown texts in a notation; empty when there is none.
std::string IdentityIn(Notation notation, Function function, int n, std::string_view formula,
                       std::string_view denominator = {});

// The identity of the shown texts as LaTeX for a document (LatexForPage): one
// line when it fits an A4 line, else a block broken to it; empty when there is none.
std::string LatexForPageIn(Function function, int n, std::string_view formula,
                           std::string_view denominator = {});

// The left side as the window's drawing writes it before its "=": "cos 5x",
// "tn x". Empty when n < 1.
std::string NotationLeftSide(Function function, int n);

}  // namespace formulas
