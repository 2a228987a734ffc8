// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// An independent exact oracle for the expansions at any n, with GMP: a strict
// reader of the formula notation with coefficients of any length, its exact
// value at cos x = 3/5, sin x = 4/5 (so tn x = 4/3, ctg x = 3/4), and the
// parts of (3 + 4i)^n to compare it with.

#include <gmpxx.h>

#include <string_view>

namespace testing_support {

// The formula text's exact value at that x. Throws std::invalid_argument for a
// text outside the notation (a leading zero, a coefficient 1, "cos^1x", ...).
mpq_class ExactValueAtThreeFourFive(std::string_view formula);

struct GaussianInteger {
  mpz_class re;
  mpz_class im;
};

// (3 + 4i)^n by n multiplications.
GaussianInteger ThreePlusFourIToThe(int n);

// base^n as a rational.
mpq_class Power(long base, int n);

}  // namespace testing_support
