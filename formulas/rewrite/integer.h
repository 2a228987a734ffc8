// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The rewrites' signed integer of any size, in base 2^32. The model's Natural
// (base 10^9, made for printing) has no product of two large numbers and no
// sign; the rewrites multiply trigonometric polynomials, whose coefficients
// grow as binomial coefficients do (cos^500 x sin^500 x), so they keep their
// own, and turn it into a Natural only to build the printed expression.
// Internal to formulas/rewrite/.

#include <cstdint>
#include <vector>

#include "formulas/model/natural.h"

namespace formulas::rewrite {

class Integer {
 public:
  Integer() = default;
  explicit Integer(std::int64_t value);
  static Integer FromNatural(const Natural& value);

  bool IsZero() const { return magnitude_.empty(); }
  bool IsNegative() const { return negative_; }
  void Negate() {
    if (!IsZero()) negative_ = !negative_;
  }

  // *this += sign * other; in place, reusing this number's storage.
  void Add(const Integer& other, bool subtract = false);
  Integer& operator+=(const Integer& other) {
    Add(other);
    return *this;
  }
  Integer& operator-=(const Integer& other) {
    Add(other, true);
    return *this;
  }
  friend Integer operator*(const Integer& a, const Integer& b);
  void MultiplyBy(std::uint32_t factor);
  // Needs an exact division.
  void DivideExactlyBy(std::uint32_t divisor);
  std::uint32_t Remainder(std::uint32_t divisor) const;

  friend bool operator==(const Integer&, const Integer&) = default;

  // The magnitude as the model's natural number.
  Natural Magnitude() const;
  // The value if it fits 64 bits signed.
  bool FitsInt64() const;
  std::int64_t ToInt64() const;

 private:
  void Trim();
  bool negative_ = false;
  std::vector<std::uint32_t> magnitude_;  // least significant first, no zero on top
};

}  // namespace formulas::rewrite
