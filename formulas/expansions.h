#pragma once
// The formula engine: n in, formula text out.
//
// Every builder returns the multiple-angle expansion of one function of nx in the
// program's plain text notation, e.g. "cos^3x-3*cos x*sin^2x": terms joined by "+"
// and "-", factors joined by "*", "^" opening an exponent and the next "x" closing
// it, one blank only inside a power-1 factor ("cos x"). The display draws this
// text; nothing here knows about drawing. n is expected in 0..20 (0 comes from an
// empty n field); the coefficients are exact for that range.

#include <cstdint>
#include <string>

namespace formulas {

// C(n, k) for 0 <= k <= n <= 20.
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
