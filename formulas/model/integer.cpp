// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/model/integer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace formulas {

// Splits the magnitude into base 10^9 limbs, lowest first. INT64_MIN becomes 9223372036854775808,
// stored as 854775808, 223372036, 9. Zero runs no loop pass, so it has no limbs and no sign.
Integer::Integer(std::int64_t value) {
  negative_ = value < 0;
  // -(value + 1) + 1 keeps INT64_MIN in range.
  std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
  for (; magnitude != 0; magnitude /= kBase) limbs_.push_back(static_cast<std::uint32_t>(magnitude % kBase));
}

// Copies limb for limb. No Trim is needed, since a Natural keeps no zero limb on top either.
Integer::Integer(const Natural& value) : limbs_(value.Limbs().data(), value.Limbs().data() + value.Limbs().size()) {}

// The result is never negative; a caller that has a sign must apply it afterwards. Zero limbs on
// top of the input are allowed, because Trim drops them.
Integer Integer::FromLimbs(std::span<const std::uint32_t> limbs) {
  Integer result;
  result.limbs_.assign(limbs.data(), limbs.data() + limbs.size());
  result.Trim();
  return result;
}

// Restores the one form each value may have. The defaulted operator== compares sign and limbs as
// stored, and CompareMagnitude goes by length first, so a leftover top zero or a negative zero
// would make equal numbers differ.
void Integer::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  if (limbs_.empty()) negative_ = false;
}

Integer Integer::operator-() const {
  Integer result = *this;
  // Zero is left alone: flipping its sign would give a second zero, unequal to the first.
  if (!result.IsZero()) result.negative_ = !negative_;
  return result;
}

Integer Integer::Abs() const {
  Integer result = *this;
  result.negative_ = false;
  return result;
}

// With no zero limbs on top, the longer number is the larger. At equal length the highest
// differing limb decides, hence the walk down from the top.
std::strong_ordering Integer::CompareMagnitude(const Integer& a, const Integer& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;)
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  return std::strong_ordering::equal;
}

std::strong_ordering operator<=>(const Integer& a, const Integer& b) {
  if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
  const auto magnitude = Integer::CompareMagnitude(a, b);
  // Comparing 0 with the ordering reverses it. For -5 and -3 the magnitudes compare as greater, so
  // the result is less.
  return a.negative_ ? 0 <=> magnitude : magnitude;
}

void Integer::AddMagnitude(formulas::Limbs& a, std::span<const std::uint32_t> b) {
  if (a.size() < b.size()) a.resize(b.size(), 0);
  std::uint32_t carry = 0;
  std::size_t i = 0;
  for (; i < b.size(); ++i) {
    // At most 999999999 + 999999999 + 1, which fits 32 bits. Both limbs are read before a[i] is
    // written, so x += x works although a and b are then the same storage.
    std::uint32_t sum = a[i] + b[i] + carry;
    carry = sum >= kBase;
    a[i] = carry ? sum - kBase : sum;
  }
  // Past the end of b only the carry is left, and the loop stops at the first limb that absorbs
  // it. If none does, as in 999999999 + 1, a new top limb of 1 is pushed.
  for (; carry && i < a.size(); ++i) {
    std::uint32_t sum = a[i] + 1;
    carry = sum >= kBase;
    a[i] = carry ? 0 : sum;
  }
  if (carry) a.push_back(1);
}

void Integer::SubtractMagnitude(formulas::Limbs& a, std::span<const std::uint32_t> b) {
  std::uint32_t borrow = 0;
  std::size_t i = 0;
  for (; i < b.size(); ++i) {
    // May reach 10^9 itself when b[i] is 999999999 and a borrow is pending. Then a[i] is smaller,
    // keeps its value, and the borrow passes on.
    const std::uint32_t take = b[i] + borrow;
    borrow = a[i] < take;
    a[i] = borrow ? a[i] + kBase - take : a[i] - take;
  }
  // A borrow turns each zero limb into 999999999 until a nonzero limb pays for it. The top may be
  // left zero, so callers must Trim.
  for (; borrow && i < a.size(); ++i) {
    borrow = a[i] == 0;
    a[i] = borrow ? kBase - 1 : a[i] - 1;
  }
}

Integer& Integer::operator+=(const Integer& other) {
  if (other.IsZero()) return *this;
  // With equal signs the magnitudes add. A zero left side is never negative, so it takes the
  // other's sign here, which makes 0 + (-5) come out as -5.
  if (negative_ == other.negative_ || IsZero()) {
    negative_ = other.negative_;
    AddMagnitude(limbs_, other.limbs_);
    return *this;
  }
  // Signs differ, so the smaller magnitude is taken from the larger, whose sign wins. Equal
  // magnitudes also come this way: all limbs become zero and the Trim below clears the sign.
  if (CompareMagnitude(*this, other) != std::strong_ordering::less) {
    SubtractMagnitude(limbs_, other.limbs_);
  } else {
    formulas::Limbs result(other.limbs_);
    SubtractMagnitude(result, limbs_);
    limbs_ = std::move(result);
    negative_ = other.negative_;
  }
  Trim();
  return *this;
}

Integer& Integer::operator-=(const Integer& other) {
  if (&other == this) {
    *this = Integer();
    return *this;
  }
  if (other.IsZero()) return *this;
  // a - b = a + (-b), without copying b: flip, add, flip back is not possible
  // on a const, so the sign logic is written out.
  const bool otherNegative = !other.negative_;
  // The same cases as in operator+=, with the other's sign reversed: 3 - (-5) adds magnitudes,
  // while 3 - 5 subtracts 3 from a copy of 5 and turns negative.
  if (negative_ == otherNegative || IsZero()) {
    negative_ = otherNegative;
    AddMagnitude(limbs_, other.limbs_);
    return *this;
  }
  if (CompareMagnitude(*this, other) != std::strong_ordering::less) {
    SubtractMagnitude(limbs_, other.limbs_);
  } else {
    formulas::Limbs result(other.limbs_);
    SubtractMagnitude(result, limbs_);
    limbs_ = std::move(result);
    negative_ = otherNegative;
  }
  Trim();
  return *this;
}

Integer operator*(const Integer& a, const Integer& b) {
  Integer result;
  if (a.IsZero() || b.IsZero()) return result;
  result.negative_ = a.negative_ != b.negative_;
  if (a.limbs_.size() == 1 && b.limbs_.size() == 1) {
    // Below 10^18, so two limbs always hold it. 500000000 * 4 gives the limbs 0 and 2; a product
    // below 10^9 pushes no second limb, and so needs no Trim.
    const std::uint64_t t = std::uint64_t{a.limbs_[0]} * b.limbs_[0];
    result.limbs_.push_back(static_cast<std::uint32_t>(t % Integer::kBase));
    if (t >= Integer::kBase) result.limbs_.push_back(static_cast<std::uint32_t>(t / Integer::kBase));
    return result;
  }
  // Products of few limbs on the stack: most of the decision's are.
  std::uint64_t stack[16];
  std::vector<std::uint64_t> heap;
  // A product has at most as many limbs as both factors together; the extra one is spare and goes
  // in Trim. The stack array therefore serves up to 15 limbs in total.
  const std::size_t size = a.limbs_.size() + b.limbs_.size() + 1;
  std::uint64_t* wide = stack;
  if (size > 16) {
    heap.resize(size);
    wide = heap.data();
  }
  for (std::size_t i = 0; i < size; ++i) wide[i] = 0;
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    const std::uint64_t ai = a.limbs_[i];
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // < 10^18 + 10^9 + 10^9: within 64 bits.
      const std::uint64_t t = wide[i + j] + ai * b.limbs_[j] + carry;
      wide[i + j] = t % Integer::kBase;
      carry = t / Integer::kBase;
    }
    // The limb at i + b's length is still zero in this pass and the carry is below 10^9, so it is
    // stored in one step.
    for (std::size_t k = i + b.limbs_.size(); carry != 0; ++k) {
      const std::uint64_t t = wide[k] + carry;
      wide[k] = t % Integer::kBase;
      carry = t / Integer::kBase;
    }
  }
  result.limbs_.resize(size);
  for (std::size_t i = 0; i < size; ++i) result.limbs_[i] = static_cast<std::uint32_t>(wide[i]);
  result.negative_ = a.negative_ != b.negative_;
  result.Trim();
  return result;
}

// The product is built in a separate object before the assignment, so squaring with x *= x is
// fine.
Integer& Integer::operator*=(const Integer& other) { return *this = *this * other; }

// A negative factor flips the sign first, even on zero or with a result of zero; the final Trim
// puts that right.
void Integer::MultiplyBy(std::int64_t factor) {
  if (factor < 0) {
    negative_ = !negative_;
    factor = -factor;
  }
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint64_t t = std::uint64_t{limb} * static_cast<std::uint64_t>(factor) + carry;
    limb = static_cast<std::uint32_t>(t % kBase);
    carry = t / kBase;
  }
  // The carry can exceed one limb, as the factor may be above 10^9: 999999999 * 2000000000 leaves
  // 1999999998, pushed as 999999998 and then 1.
  for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  Trim();
}

// Long division from the top limb down. 1000000007 / 2 has limbs 7 and 1: the 1 gives quotient 0
// and remainder 1, then 1000000007 gives 500000003 and remainder 1. The sign stays unless the
// quotient is zero, so -7 / 2 leaves -3 and returns 1.
std::uint32_t Integer::DivideBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    const std::uint64_t t = remainder * kBase + limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(t / divisor);
    remainder = t % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

void Integer::DivideMagnitude(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                              formulas::Limbs& quotient, formulas::Limbs& remainder) {
  // Schoolbook division a limb at a time; each quotient limb found by
  // bisection, which is slow per limb but plainly right, and the decision
  // divides only to show a witness in lowest terms.
  quotient.clear();
  quotient.resize(a.size(), 0);
  Integer rest;
  Integer divisor;
  divisor.limbs_.assign(b.data(), b.data() + b.size());
  for (std::size_t i = a.size(); i-- > 0;) {
    // Brings down the next limb: rest becomes rest * 10^9 + a[i]. As rest was below the divisor,
    // the quotient limb is below 10^9. Trim matters when a zero limb is pushed onto an empty rest.
    rest.limbs_.PushFront(a[i]);
    rest.Trim();
    if (CompareMagnitude(rest, divisor) == std::strong_ordering::less) continue;
    std::uint32_t low = 1;
    std::uint32_t high = kBase - 1;
    while (low < high) {
      // Rounds up, so that low = middle always makes progress. With low 1 and high 2, rounding
      // down would give 1 again and never end. Throughout, divisor * low <= rest, which
      // SubtractMagnitude relies on afterwards.
      const std::uint32_t middle = low + (high - low + 1) / 2;
      Integer product = divisor;
      product.MultiplyBy(middle);
      if (CompareMagnitude(product, rest) != std::strong_ordering::greater) low = middle;
      else high = middle - 1;
    }
    Integer product = divisor;
    product.MultiplyBy(low);
    SubtractMagnitude(rest.limbs_, product.limbs_);
    rest.Trim();
    quotient[i] = low;
  }
  remainder = rest.limbs_;
  while (!quotient.empty() && quotient.back() == 0) quotient.pop_back();
}

Integer Integer::Quotient(const Integer& a, const Integer& b) {
  Integer q;
  if (b.limbs_.size() == 1) {
    q = a;
    q.DivideBy(b.limbs_[0]);
  } else {
    formulas::Limbs r;
    DivideMagnitude(a.limbs_, b.limbs_, q.limbs_, r);
  }
  // Overwrites whatever sign the division left. Trim must follow, as -1 / 2 is a zero marked
  // negative until then.
  q.negative_ = a.negative_ != b.negative_;
  q.Trim();
  return q;
}

Integer Integer::Remainder(const Integer& a, const Integer& b) {
  Integer r;
  if (b.limbs_.size() == 1) {
    Integer q = a;
    // DivideBy returns a magnitude, so the sign of a is put on below: -7 by 2 gives -1, matching
    // Quotient's -3, since -3 * 2 - 1 = -7.
    r = Integer(static_cast<std::int64_t>(q.DivideBy(b.limbs_[0])));
  } else {
    formulas::Limbs q;
    DivideMagnitude(a.limbs_, b.limbs_, q, r.limbs_);
  }
  r.negative_ = a.negative_;
  r.Trim();
  return r;
}

// Binary: halvings and subtractions, each a pass over the limbs, where
// Euclid's remainders would need a long division each.
Integer Integer::Gcd(Integer a, Integer b) {
  a.negative_ = false;
  b.negative_ = false;
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  if (a.limbs_.size() == 1 || b.limbs_.size() == 1) {
    // One small side: one remainder brings both below 2^32.
    Integer& big = a.limbs_.size() == 1 ? b : a;
    const std::uint64_t small = a.limbs_.size() == 1 ? a.limbs_[0] : b.limbs_[0];
    std::uint64_t x = small;
    // Replaces the larger side by its remainder. For 12 and 1000000002 this is 6, and Euclid's
    // loop on plain words then ends with 6.
    std::uint64_t y = big.DivideBy(static_cast<std::uint32_t>(small));
    while (y != 0) {
      const std::uint64_t r = x % y;
      x = y;
      y = r;
    }
    return Integer(static_cast<std::int64_t>(x));
  }
  auto even = [](const Integer& v) { return !v.IsZero() && v.limbs_[0] % 2 == 0; };
  std::int64_t twos = 0;
  // Shared factors of two are counted and multiplied back at the end. Those left in only one
  // number are not common and are simply dropped.
  while (even(a) && even(b)) {
    a.DivideBy(2);
    b.DivideBy(2);
    ++twos;
  }
  while (even(a)) a.DivideBy(2);
  while (!b.IsZero()) {
    while (even(b)) b.DivideBy(2);
    // Both are odd here. Keeping the smaller in a meets SubtractMagnitude's condition and keeps a
    // odd and nonzero; the difference of two odd numbers is even, so the next round halves b at
    // least once, or ends at zero.
    if (CompareMagnitude(a, b) == std::strong_ordering::greater) std::swap(a, b);
    SubtractMagnitude(b.limbs_, a.limbs_);
    b.Trim();
  }
  for (; twos > 0; --twos) a.MultiplyBy(2);
  return a;
}

std::string Integer::ToString() const {
  // WriteDigits needs nine characters per limb, or one for zero, plus three bytes it may overwrite
  // past the end; the string is then cut to the real length.
  std::string digits(9 * limbs_.size() + 4, '\0');
  char* end = WriteDigits(digits.data(), std::span<const std::uint32_t>(limbs_));
  digits.resize(static_cast<std::size_t>(end - digits.data()));
  return negative_ ? "-" + digits : digits;
}

double Integer::ToDouble() const {
  double value = 0;
  // Horner's rule from the top limb: limbs 7 and 1 give 1 * 10^9 + 7. Long numbers are rounded on
  // the way.
  for (std::size_t i = limbs_.size(); i-- > 0;) value = value * kBase + limbs_[i];
  return negative_ ? -value : value;
}

}  // namespace formulas
