// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// A signed integer of any size, for the exact decision: a sign and a magnitude
// in base 10^9 like Natural's (least significant limb first), so that a
// coefficient passes to the formula model and the printers limb for limb.

#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formulas/model/natural.h"

namespace formulas {

class Integer {
 public:
  static constexpr std::uint32_t kBase = Natural::kBase;

  Integer() = default;  // 0
  Integer(std::int64_t value);  // NOLINT(google-explicit-constructor): numbers mix freely
  explicit Integer(const Natural& value);
  // Limbs as a Natural or a Sum's coefficient keeps them.
  static Integer FromLimbs(std::span<const std::uint32_t> limbs);

  bool IsZero() const { return limbs_.empty(); }
  bool IsNegative() const { return negative_; }
  bool IsOne() const { return !negative_ && limbs_.size() == 1 && limbs_[0] == 1; }
  int Sign() const { return limbs_.empty() ? 0 : negative_ ? -1 : 1; }
  std::span<const std::uint32_t> Limbs() const { return limbs_; }

  Integer operator-() const;
  Integer Abs() const;
  Integer& operator+=(const Integer& other);
  Integer& operator-=(const Integer& other);
  Integer& operator*=(const Integer& other);
  friend Integer operator+(Integer a, const Integer& b) { return a += b; }
  friend Integer operator-(Integer a, const Integer& b) { return a -= b; }
  friend Integer operator*(const Integer& a, const Integer& b);

  // *this * factor, |factor| < 2^31, in place.
  void MultiplyBy(std::int64_t factor);
  // Divides by 0 < divisor < 2^32, truncating towards 0; returns |remainder|.
  std::uint32_t DivideBy(std::uint32_t divisor);
  // Exact quotient and truncated division by another integer (divisor != 0).
  static Integer Quotient(const Integer& a, const Integer& b);
  // a mod b with the sign of a (b != 0).
  static Integer Remainder(const Integer& a, const Integer& b);
  static Integer Gcd(Integer a, Integer b);  // >= 0

  friend bool operator==(const Integer&, const Integer&) = default;
  friend std::strong_ordering operator<=>(const Integer& a, const Integer& b);
  // Magnitudes only.
  static std::strong_ordering CompareMagnitude(const Integer& a, const Integer& b);

  std::string ToString() const;
  double ToDouble() const;  // for showing a number only, never for deciding

 private:
  static void AddMagnitude(std::vector<std::uint32_t>& a, std::span<const std::uint32_t> b);
  // a -= b, needs |a| >= |b|.
  static void SubtractMagnitude(std::vector<std::uint32_t>& a, std::span<const std::uint32_t> b);
  static void DivideMagnitude(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                              std::vector<std::uint32_t>& quotient, std::vector<std::uint32_t>& remainder);
  void Trim();

  bool negative_ = false;
  std::vector<std::uint32_t> limbs_;  // no zero limb on top; 0 has none
};

}  // namespace formulas
