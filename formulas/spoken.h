// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The identity in Russian words, for a speech synthesiser: what a screen reader
// says for the formula the window shows.
//
// Function names are words (косинус, синус, тангенс, котангенс), "x" is "икс",
// powers are "в квадрате", "в кубе" and "в степени 5", "*" is "умножить на",
// the signs are "плюс" and "минус", and a fraction is read as
// "дробь: числитель ..., знаменатель ...". Numbers stay digits: every
// synthesiser reads them, and in the right case.
//
//   cos(3x) = cos^3x-3*cos x*sin^2x
//   -> "косинус 3 икс равно косинус в кубе икс минус 3 умножить на косинус икс
//       умножить на синус в квадрате икс"
//
// The parts are the texts the window holds (see identity.h), and an identity is
// spoken exactly when one is copied: nothing for n < 1 or an empty shown part.

#include <string>
#include <string_view>

#include "formulas/identity.h"

namespace formulas {

// One formula text in words, e.g. "2*tn x" -> "2 умножить на тангенс икс".
// Characters outside the notation pass unchanged, each as a word of its own.
std::string SpokenFormula(std::string_view formula);

// The whole identity in words; empty exactly when PlainIdentity is.
std::string SpokenIdentity(Function function, int n, std::string_view formula,
                           std::string_view denominator = {});

}  // namespace formulas
