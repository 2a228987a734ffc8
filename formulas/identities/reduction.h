// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The reverse direction: a power, or a product of two powers, of cos x and
// sin x (or of ch x and sh x) as a sum of cos(jx) and sin(jx) (ch(jx), sh(jx))
// over a whole number, in lowest terms:
//
//   cos^5x = (10*cos x+5*cos(3x)+cos(5x))/16
//   sin^2x*cos^3x = (2*cos x-cos(3x)-cos(5x))/16
//
// With z = e^(ix), sin^m x cos^k x = (z - 1/z)^m (z + 1/z)^k / (2^(m+k) i^m).
// The coefficients p_j of z^j in (z - 1/z)^m (z + 1/z)^k, N = m + k, follow
// from z F' (z^2 - z^-2) = F ((m + k)(z^2 + z^-2) + 2(m - k)):
//
//   p_N = 1,  p_(j-2) = ((N + j + 2) p_(j+2) + 2(m - k) p_j) / (j - 2 - N)
//
// (for a power alone, the binomial coefficients). p_(-j) = (-1)^m p_j pairs
// the terms into cos(jx) for even m and sin(jx) for odd m, the sign being
// (-1)^floor(m/2). With e^x for z the hyperbolic ones have the same p_j and
// every sign of the pairing "+". The top term's numerator is 2 p_N = 2, so a
// common power of two is at most 2.
//
// Terms come in order of rising j, the constant first, as tables of power
// reduction write them.

#include <span>

#include "formulas/identities/forms.h"
#include "formulas/model/formula.h"

namespace formulas {

// The identity of the product of `powers` (one or two factors of multiple 1,
// all of cos and sin or all of ch and sh, each function once, every power at
// least 1, their sum at most kExactMaxN). Throws FormError for anything else.
Identity ReductionIdentity(std::span<const Factor> powers);

// What ReductionIdentity checks, without building anything: throws FormError.
void CheckPowers(std::span<const Factor> powers);

}  // namespace formulas
