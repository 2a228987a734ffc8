// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The multiple-angle expansions: n in, the formula model (formula.h) out, and
// the window's texts of it in the program's plain notation (printer.h):
//
//   cos(nx) = sum over even k of (-1)^(k/2) C(n,k) cos^(n-k)x sin^k x
//   sin(nx) = sum over odd k of (-1)^((k-1)/2) C(n,k) cos^(n-k)x sin^k x
//   tn(nx)  = (odd k: ... C(n,k) tn^k x) / (even k: ... C(n,k) tn^k x)
//   ctg(nx) = (even k: ... C(n,k) ctg^(n-k)x) / (odd k: ... C(n,k) ctg^(n-k)x)
//
// and the same for ch, sh, th and cth with every sign "+". Terms come in order
// of rising k. Each coefficient comes from the one before it, C(n, k + 2) =
// C(n, k) (n - k)(n - k - 1) / ((k + 1)(k + 2)): in 64 bits for n <= 20 (the
// window's range), beyond that in the exact Natural; for even n the second
// half shares the first half's coefficients, C(n, k) = C(n, n - k).
//
// n < 0 gives the empty text and an empty sum; n > kExactMaxN throws
// std::out_of_range.

#include <cstdint>
#include <string>

#include "formulas/model/formula.h"
#include "formulas/model/function.h"

namespace formulas {

// The largest n the program offers, in kelvado-cli and on the web page; the
// window stops at 20.
inline constexpr int kMaxN = 1000;

// The largest n the generators take: the factors (n - k)(n - k - 1) and
// (k + 1)(k + 2) of each step stay below 2^32.
inline constexpr int kExactMaxN = 65535;

// The largest n of Binomial: its product (m + 1) * ... * n, m = max(k, n - k),
// stays within 64 bits up to n = 29 (16 * ... * 29 is about 6.8e18) and would
// overflow from 30 on.
inline constexpr int kBinomialMaxN = 29;

// C(n, k) for 0 <= k <= n <= kBinomialMaxN; throws std::out_of_range otherwise.
std::int64_t Binomial(int n, int k);

// One sum of the mixed expansion of function(nx): the whole right side of cos,
// sin, ch and sh, or of a fraction its numerator (denominator = false) or its
// denominator.
Sum ExpansionSum(Function function, int n, bool denominator = false);

// function(nx) = its mixed expansion, for 1 <= n <= kExactMaxN: a sum, or for
// tn, ctg, th and cth a quotient. Throws std::out_of_range for any other n.
Identity ExpansionIdentity(Function function, int n);

// The window's texts, in the program's plain notation.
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
