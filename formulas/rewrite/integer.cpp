// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/rewrite/integer.h"

#include <algorithm>

namespace formulas::rewrite {

namespace {

// |a| <=> |b|.
int CompareMagnitudes(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // More limbs mean a larger magnitude, which holds because no number keeps a zero limb on top.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // From the top limb down, the first difference decides.
  for (std::size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

}  // namespace

Integer::Integer(std::int64_t value) {
  negative_ = value < 0;
  // Negating as unsigned also works for the smallest value, -2^63, whose magnitude does not fit a
  // signed 64-bit integer.
  std::uint64_t m = negative_ ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  while (m != 0) {
    magnitude_.push_back(static_cast<std::uint32_t>(m));
    m >>= 32;
  }
}

Integer Integer::FromNatural(const Natural& value) {
  Integer result;
  const auto limbs = value.Limbs();
  // Horner's rule from the most significant limb: what is read so far times the base, plus the
  // next limb.
  for (std::size_t i = limbs.size(); i-- > 0;) {
    result.MultiplyBy(Natural::kBase);
    result += Integer(static_cast<std::int64_t>(limbs[i]));
  }
  return result;
}

// Restores what IsZero, CompareMagnitudes and the memberwise operator== rely on: no zero limb on
// top, and a zero that has no limbs and is not negative.
void Integer::Trim() {
  while (!magnitude_.empty() && magnitude_.back() == 0) magnitude_.pop_back();
  if (magnitude_.empty()) negative_ = false;
}

void Integer::Add(const Integer& other, bool subtract) {
  // Without this return, subtracting zero from zero would leave an empty magnitude marked
  // negative.
  if (other.IsZero()) return;
  const bool otherNegative = other.negative_ != subtract;
  if (IsZero()) {
    magnitude_ = other.magnitude_;
    negative_ = otherNegative;
    return;
  }
  if (negative_ == otherNegative) {
    // After this the loop reaches every limb of the longer number.
    if (magnitude_.size() < other.magnitude_.size()) magnitude_.resize(other.magnitude_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < magnitude_.size(); ++i) {
      carry += magnitude_[i];
      // Past the other number's limbs, a sum that fits 32 bits carries nothing further, so the
      // limbs above stay as they are.
      if (i < other.magnitude_.size()) carry += other.magnitude_[i];
      else if (carry <= 0xFFFFFFFFu) {
        magnitude_[i] = static_cast<std::uint32_t>(carry);
        carry = 0;
        break;
      }
      magnitude_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // 0xFFFFFFFF + 1 leaves the limb 0 and a carry of 1, which becomes a new top limb.
    if (carry != 0) magnitude_.push_back(static_cast<std::uint32_t>(carry));
    return;
  }
  // Opposite signs: the smaller magnitude from the larger.
  const int order = CompareMagnitudes(magnitude_, other.magnitude_);
  if (order == 0) {
    magnitude_.clear();
    negative_ = false;
    return;
  }
  const std::vector<std::uint32_t>* large = &magnitude_;
  const std::vector<std::uint32_t>* small = &other.magnitude_;
  std::vector<std::uint32_t> copy;
  if (order < 0) {
    // The other number is const, so its copy takes the difference, and the result gets the sign of
    // the larger side.
    copy = other.magnitude_;
    small = &magnitude_;
    large = &copy;
    negative_ = otherNegative;
    // copy - magnitude_ into copy, then take it.
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < copy.size(); ++i) {
      std::int64_t d = static_cast<std::int64_t>(copy[i]) - borrow -
                       (i < small->size() ? static_cast<std::int64_t>((*small)[i]) : 0);
      borrow = d < 0;
      // A negative d borrows 2^32 from the next limb: [0, 1] - [1] gives d = -1, the limb
      // 0xFFFFFFFF and a borrow of 1, then 1 - 1 = 0 on top, which Trim removes.
      copy[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    magnitude_ = std::move(copy);
    Trim();
    return;
  }
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < large->size(); ++i) {
    // The smaller number is used up and nothing is borrowed, so the remaining limbs are already
    // right.
    if (i >= small->size() && borrow == 0) break;
    std::int64_t d = static_cast<std::int64_t>(magnitude_[i]) - borrow -
                     (i < small->size() ? static_cast<std::int64_t>((*small)[i]) : 0);
    borrow = d < 0;
    magnitude_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
  }
  Trim();
}

Integer operator*(const Integer& a, const Integer& b) {
  Integer result;
  if (a.IsZero() || b.IsZero()) return result;
  result.magnitude_.assign(a.magnitude_.size() + b.magnitude_.size(), 0);
  for (std::size_t i = 0; i < a.magnitude_.size(); ++i) {
    std::uint64_t carry = 0;
    const std::uint64_t ai = a.magnitude_[i];
    for (std::size_t j = 0; j < b.magnitude_.size(); ++j) {
      // Cannot overflow: (2^32 - 1)^2 plus twice 2^32 - 1 is exactly 2^64 - 1.
      carry += ai * b.magnitude_[j] + result.magnitude_[i + j];
      result.magnitude_[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // Earlier rows end one place lower, so this limb is still 0 and can be assigned.
    result.magnitude_[i + b.magnitude_.size()] = static_cast<std::uint32_t>(carry);
  }
  result.negative_ = a.negative_ != b.negative_;
  result.Trim();
  return result;
}

void Integer::MultiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : magnitude_) {
    carry += std::uint64_t{limb} * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0) magnitude_.push_back(static_cast<std::uint32_t>(carry));
  // A factor of 0 leaves zero limbs behind, which must go.
  Trim();
}

void Integer::DivideExactlyBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  // Long division from the top. The remainder stays below the divisor, so every quotient limb fits
  // 32 bits; the divisor must not be 0.
  for (std::size_t i = magnitude_.size(); i-- > 0;) {
    const std::uint64_t current = remainder << 32 | magnitude_[i];
    magnitude_[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
}

// The remainder of the magnitude; the sign plays no part, so -7 by 3 gives 1.
std::uint32_t Integer::Remainder(std::uint32_t divisor) const {
  std::uint64_t remainder = 0;
  for (std::size_t i = magnitude_.size(); i-- > 0;) remainder = (remainder << 32 | magnitude_[i]) % divisor;
  return static_cast<std::uint32_t>(remainder);
}

Natural Integer::Magnitude() const {
  Natural result;
  for (std::size_t i = magnitude_.size(); i-- > 0;) {
    // 2^32 does not fit a 32-bit factor, so the shift by one limb is made in two steps of 2^16.
    result.MultiplyBy(1u << 16);
    result.MultiplyBy(1u << 16);
    result += Natural(magnitude_[i]);
  }
  return result;
}

bool Integer::FitsInt64() const {
  // Allows magnitudes up to 2^63 - 1, with the top bit of the second limb clear, so that ToInt64
  // can negate them.
  return magnitude_.size() < 2 || (magnitude_.size() == 2 && magnitude_[1] < 0x80000000u);
}

// Ask FitsInt64 first: with more than two limbs the upper ones are shifted out.
std::int64_t Integer::ToInt64() const {
  std::uint64_t m = 0;
  for (std::size_t i = magnitude_.size(); i-- > 0;) m = m << 32 | magnitude_[i];
  return negative_ ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
}

}  // namespace formulas::rewrite
