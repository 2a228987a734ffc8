// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The decision's ring: polynomials with exact integer coefficients in
// c = cos y, s = sin y, C = ch y and S = sh y, reduced modulo c^2 + s^2 - 1 and
// C^2 - S^2 - 1 to the normal form in which s and S appear at most to the
// first power. Two trigonometric-hyperbolic polynomials are equal as functions
// of y exactly when their normal forms are equal (the ring is an integral
// domain and cos, sin, ch, sh satisfy no other relation).

#include <cstdint>
#include <vector>

#include "formulas/model/integer.h"

namespace formulas {

// A monomial c^a s^b C^e S^f, packed as 16 bits per exponent.
struct Monomial {
  std::uint64_t key = 0;
  static Monomial Of(unsigned c, unsigned s, unsigned ch, unsigned sh) {
    return {std::uint64_t{c} << 48 | std::uint64_t{s} << 32 | std::uint64_t{ch} << 16 | sh};
  }
  unsigned Cos() const { return static_cast<unsigned>(key >> 48); }
  unsigned Sin() const { return static_cast<unsigned>(key >> 32 & 0xFFFF); }
  unsigned Ch() const { return static_cast<unsigned>(key >> 16 & 0xFFFF); }
  unsigned Sh() const { return static_cast<unsigned>(key & 0xFFFF); }
  // The product's exponents are the sums (none reaches 2^16 within kMaxMultiple).
  friend Monomial operator*(Monomial a, Monomial b) { return {a.key + b.key}; }
  friend auto operator<=>(const Monomial&, const Monomial&) = default;
};

struct PolynomialTerm {
  Monomial monomial;
  Integer coefficient;  // never 0
  friend bool operator==(const PolynomialTerm&, const PolynomialTerm&) = default;
};

class Polynomial {
 public:
  Polynomial() = default;  // 0
  explicit Polynomial(Integer constant);
  static Polynomial Of(Monomial monomial, Integer coefficient = 1);

  // Terms by rising monomial key, no two with one monomial.
  const std::vector<PolynomialTerm>& Terms() const { return terms_; }
  bool IsZero() const { return terms_.empty(); }
  bool IsConstant() const { return terms_.empty() || (terms_.size() == 1 && terms_[0].monomial.key == 0); }
  bool IsMonomial() const { return terms_.size() == 1; }
  // The limbs of all coefficients: what a multiplication by it costs per limb.
  std::size_t LimbCount() const;
  // The highest exponent of each variable among the terms.
  Monomial Degrees() const;

  Polynomial& operator+=(const Polynomial& other);
  Polynomial& operator-=(const Polynomial& other);
  friend Polynomial operator+(Polynomial a, const Polynomial& b) { return a += b; }
  friend Polynomial operator-(Polynomial a, const Polynomial& b) { return a -= b; }
  friend Polynomial operator*(const Polynomial& a, const Polynomial& b);
  Polynomial operator-() const;
  void MultiplyBy(const Integer& factor);
  void MultiplyBy(Monomial monomial);
  // Divides every exponent of the monomial out; needs every term to have it.
  void DivideBy(Monomial monomial);
  // The monomial dividing every term (the lowest exponent of each variable).
  Monomial CommonMonomial() const;
  // The gcd of the coefficients, with the sign of the first term.
  Integer Content() const;
  void DivideExactly(const Integer& divisor);

  // Replaces s^2 by 1 - c^2 and S^2 by C^2 - 1, by Horner's scheme over the
  // powers of s^2 (and S^2): one multiplication by (1 - c^2) per power, not
  // a binomial expansion per term.
  void Reduce();

  // From any list of terms, in any order, with repeats and zeros.
  static Polynomial FromTerms(std::vector<PolynomialTerm> terms);

  friend bool operator==(const Polynomial&, const Polynomial&) = default;

 private:
  std::vector<PolynomialTerm> terms_;
};

// cos(m y) and sin(m y) for m >= 0 in normal form: T_m(c) and s U_(m-1)(c),
// Chebyshev's polynomials; ch(m y) = T_m(C), sh(m y) = S U_(m-1)(C).
Polynomial CosOfMultiple(int m, bool hyperbolic);
Polynomial SinOfMultiple(int m, bool hyperbolic);

}  // namespace formulas
