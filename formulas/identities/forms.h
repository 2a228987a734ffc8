// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The forms of one identity besides the mixed one (expansions.h): cos(nx) and
// sin(nx) written in cos x alone or in sin x alone, where such a form exists,
// and the same for ch(nx) and sh(nx).
//
//   in cos x: cos(nx) = T_n(cos x)                  16*cos^5x-20*cos^3x+5*cos x
//             sin(nx) = sin x * U_(n-1)(cos x)      sin x*(16*cos^4x-12*cos^2x+1)
//   in sin x: cos(nx), even n = (-1)^(n/2) T_n(sin x)
//             cos(nx), odd n  = (-1)^((n-1)/2) cos x * U_(n-1)(sin x)
//             sin(nx), odd n  = (-1)^((n-1)/2) T_n(sin x)
//             sin(nx), even n: none (sin(nx) is odd in cos x, so it has a
//             factor cos x, and sin(nx) itself is the one allowed in front)
//
// with T_n and U_n Chebyshev's polynomials. The factor in front is always the
// left side's own function of x: sin(nx) = sin x*(...), cos(nx) = cos x*(...).
// For ch and sh the same polynomials in ch x hold with the same signs, and in
// sh x every sign is "+" (x -> ix turns cos into ch and sin into i sh).
//
// Terms come highest power first, but in sin x lowest first (3sin x - 4sin^3 x,
// 1 - 2sin^2 x), as textbooks and tables write these
// polynomials. A polynomial of one term is folded into one product
// ("sin(2x) = 2*sin x*cos x"), and n = 1 gives the function itself.
//
// tn(nx), ctg(nx), th(nx) and cth(nx) have one form, the quotient in their own
// function of x; asking for it by that function's name gives the same quotient.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "formulas/identities/expansions.h"
#include "formulas/model/formula.h"
#include "formulas/model/function.h"

namespace formulas {

// A form that does not exist, or a request the program cannot write; what()
// is one line in the program's words that says what there is instead.
class FormError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The forms function(nx) has: nullopt for the mixed one, then the functions of
// x it can be written in alone (with the left side's own function of x in
// front where needed), in this order: cosine, sine.
std::vector<std::optional<Function>> FormsOf(Function function, int n);

// function(nx) in `in` x alone (nullopt: the mixed form, as ExpansionIdentity),
// for 1 <= n <= kExactMaxN (each step's factors
// (n - 2k)(n - 2k - 1) and 4(k + 1)(n - k - 1) stay below 2^32). Throws FormError for a form that does not exist
// and std::out_of_range for any other n.
Identity FormIdentity(Function function, int n, std::optional<Function> in);

}  // namespace formulas
