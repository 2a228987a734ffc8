// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The formula engine: n in, formula text out.
//
// Every builder returns the multiple-angle expansion of one function of nx in the
// program's plain text notation, e.g. "cos^3x-3*cos x*sin^2x": terms joined by "+"
// and "-", factors joined by "*", "^" opening an exponent and the next "x" closing
// it, one blank only inside a power-1 factor ("cos x"). The display draws this
// text; nothing here knows about drawing.
//
// The window asks for n in 0..20 (0 comes from an empty n field), the command
// line for up to 1000; every coefficient is exact for every n up to kMaxN.
// Each coefficient comes from the one before it, C(n, k + 2) = C(n, k) *
// (n - k)(n - k - 1) / ((k + 1)(k + 2)): in 64 bits for n <= 20, in 128 bits up
// to n = 119, beyond that in an exact decimal integer, whose digits need no
// conversion to be written. The terms are laid out by one routine per text for
// every kind of coefficient.
// n < 0 gives the empty text; n > kMaxN throws std::out_of_range.

#include <cstdint>
#include <string>

namespace formulas {

// The largest n the builders take: the factors (n - k)(n - k - 1) and
// (k + 1)(k + 2) of each step stay below 2^32.
inline constexpr int kMaxN = 65535;

// The largest n of Binomial: its product (m + 1) * ... * n, m = max(k, n - k),
// stays within 64 bits up to n = 29 (16 * ... * 29 is about 6.8e18) and would
// overflow from 30 on.
inline constexpr int kBinomialMaxN = 29;

// C(n, k) for 0 <= k <= n <= kBinomialMaxN; throws std::out_of_range otherwise.
std::int64_t Binomial(int n, int k);

// cos(nx) and sin(nx) in powers of cos x and sin x.
std::string CosExpansion(int n);
std::string SinExpansion(int n);

// tn(nx) = TnNumerator / TnDenominator, in powers of tn x (rising).
std::string TnNumerator(int n);
std::string TnDenominator(int n);

// ctg(nx) = CtgNumerator / CtgDenominator, in powers of ctg x (falling).
std::string CtgNumerator(int n);
std::string CtgDenominator(int n);

}  // namespace formulas
