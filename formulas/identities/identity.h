// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The identity the window shows, copies and speaks: "function(nx) = formula"
// in any notation of printer.h, printed from the model of function(nx).
//
// The window asks by the function and n of its last command. What it copies
// is what it shows: n < 1 (an empty n field reads as 0; the window then shows
// no formula, or the bare "1" of a fraction without its other part) gives no
// identity, the empty text.

#include <string>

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

// The whole identity of function(nx) in a notation; empty when n < 1.
std::string IdentityIn(Notation notation, Function function, int n);

// The identity as LaTeX for a document (LatexForPage): one line when it fits
// an A4 line, else a block broken to it; empty when n < 1.
std::string LatexForPageIn(Function function, int n);

// The left side as the window's drawing writes it before its "=": "cos 5x",
// "tn x". Empty when n < 1.
std::string NotationLeftSide(Function function, int n);

}  // namespace formulas
