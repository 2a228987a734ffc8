// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// A trigonometric (or hyperbolic) polynomial in y = x/D as a Laurent
// polynomial in z = e^(iy) (z = e^y): cos ky = (z^k + z^-k)/2,
// sin ky = (z^k - z^-k)/(2i) (ch ky, sh ky without the i). Its coefficients are
// Gaussian integers over one common denominator 2^twos * odd, so that a
// product is a convolution and a product-to-sum formula is a shift and an add,
// all in exact integers. Dividing by z^(2c) + 1 or z^(2c) - 1 (cos cy, sin cy
// but for a power of z) needs no division of coefficients: the divisor is
// monic. Internal to formulas/rewrite/.

#include <cstdint>
#include <utility>
#include <vector>

#include "formulas/model/integer.h"
#include "formulas/model/natural.h"

namespace formulas::rewrite {

// The library's signed integer (model/integer.h).
using formulas::Integer;

// In place, without a copy of the digits.
inline void Negate(Integer& a) { a.MultiplyBy(-1); }
inline void AddTo(Integer& a, const Integer& b, bool subtract) {
  if (subtract) a -= b;
  else a += b;
}
// |a| mod divisor, 0 < divisor < 2^32, without changing a.
std::uint32_t RemainderOf(const Integer& a, std::uint32_t divisor);
// |a| as the model's natural number, for an expression's kNumber.
Natural MagnitudeOf(const Integer& a);

struct Gauss {
  Integer re;
  Integer im;
  bool IsZero() const { return re.IsZero() && im.IsZero(); }
  friend bool operator==(const Gauss&, const Gauss&) = default;
};

// One term of a sum of multiples: coefficient * cos ky (or sin ky; ch ky, sh ky).
struct RealTerm {
  int k = 0;             // >= 0; the constant is the cosine of k = 0
  bool sine = false;
  Integer coefficient;   // != 0
};

// The terms of cos ky and sin ky (ch ky, sh ky) over one denominator, by
// rising k, the cosine first; what a printed sum of multiples shows.
struct RealTerms {
  std::vector<RealTerm> terms;
  Integer denominator{1};  // > 0
  int Top() const { return terms.empty() ? 0 : terms.back().k; }
};

class Laurent {
 public:
  // The polynomial 0 (hyperbolic: z = e^y, every coefficient real).
  explicit Laurent(bool hyperbolic = false) : hyperbolic_(hyperbolic) {}
  static Laurent Constant(bool hyperbolic, Integer numerator, std::uint64_t denominator = 1);
  // cos ky or sin ky (ch, sh), k >= 0.
  static Laurent Cosine(bool hyperbolic, int k);
  static Laurent Sine(bool hyperbolic, int k);
  // cos^a(ky) sin^b(ky) (ch, sh), k >= 1, by the three-term recurrence of its
  // coefficients (reduction.h): a number's worth of work a coefficient, where
  // a + b multiplications by cos ky and sin ky would take a row's.
  static Laurent PowerProduct(bool hyperbolic, int k, unsigned a, unsigned b);

  bool Hyperbolic() const { return hyperbolic_; }
  bool IsZero() const { return terms_.empty(); }
  // The exponents of z it spans: low .. High().
  int Low() const { return terms_.empty() ? 0 : terms_.front().first; }
  int High() const { return terms_.empty() ? 0 : terms_.back().first; }
  bool IsConstant() const { return IsZero() || (terms_.size() == 1 && terms_[0].first == 0); }
  std::size_t TermCount() const { return terms_.size(); }
  // The most limbs of a coefficient's part: what a product of two costs.
  std::size_t MaxLimbs() const;

  Laurent& operator+=(const Laurent& other) { return Add(other, false); }
  Laurent& operator-=(const Laurent& other) { return Add(other, true); }
  friend Laurent operator*(const Laurent& a, const Laurent& b);
  // *= cos ky (sign +) or sin ky (sign -), in place: a shift and an add.
  void MultiplyByCosine(int k);
  void MultiplyBySine(int k);
  Laurent Power(unsigned exponent) const;
  void Negate();
  void Scale(std::int64_t numerator, std::uint64_t denominator);
  // Divides by a constant that is not 0 (IsConstant()); throws
  // std::overflow_error when its numerator is beyond 64 bits.
  void DivideByConstant(const Laurent& constant);
  friend bool operator==(const Laurent&, const Laurent&) = default;
  // When *this = r * other for a number r (the same terms, proportional
  // coefficients; other not 0): r as a quotient of two real constants, the
  // denominator's nonzero.
  bool ProportionalTo(const Laurent& other, Laurent& numerator, Laurent& denominator) const;

  // Divides by cos cy (sine: sin cy) if it divides, c >= 1; false and no
  // change if not.
  bool DivideByCosine(int c);
  bool DivideBySine(int c);
  // Whether z^(2c) + 1 (plus) or z^(2c) - 1 divides it, from its terms alone
  // (their exponents reduced mod 2c): a sum of three cosines of large
  // multiples is tested without the dense row a division takes.
  bool Divisible(int c, bool plus) const;

  // The real terms, in lowest terms; needs a real polynomial (the conjugate
  // symmetry of a real function), which every expression read gives.
  RealTerms Real() const;

 private:
  Laurent& Add(const Laurent& other, bool subtract);
  // Brings the denominators to one: both scaled to their least common one.
  void CommonDenominator(Laurent& other);
  void Trim();  // drops zero coefficients
  // Dense coefficients of z^Low() .. z^High(), and back.
  std::vector<Gauss> Dense() const;
  void FromDense(int low, std::vector<Gauss> dense);
  bool DivideByBinomial(int c, bool plus);
  void MultiplyByBinomial(int k, bool plus);

  bool hyperbolic_ = false;
  // (exponent of z, coefficient), by rising exponent, no zero coefficient:
  // a product of a few cosines of large multiples has a few terms far apart.
  std::vector<std::pair<int, Gauss>> terms_;
  unsigned twos_ = 0;                // the denominator is 2^twos_ * odd_
  std::uint64_t odd_ = 1;
};

}  // namespace formulas::rewrite
