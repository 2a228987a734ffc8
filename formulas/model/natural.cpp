// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/model/natural.h"

#include <algorithm>
#include <utility>

namespace formulas {
namespace {

using digits::WriteLimb;

// Always eight digits, zeros included: 12345 is written as 00012345. The value must be below 10^8,
// or the first table index runs past 9999.
inline void PutEight(char* out, std::uint32_t value) {
  digits::PutFour(out, value / 10000);
  digits::PutFour(out + 4, value % 10000);
}

// Division of a 64-bit dividend below 2^62 by an invariant divisor below 2^32
// as one multiplication: with 2^s < d <= 2^(s+1) and m = ceil(2^(64+s) / d),
// the quotient is (x * m) >> (64 + s). A chain of hardware divisions, each
// waiting on the remainder of the last, was the long division's whole cost.
struct Reciprocal {
  // The shift is the index of the highest set bit of d - 1: for d = 10 that is 3, as 8 < 10 <= 16.
  // Taking d - 1 puts a power of two at the upper end of its range. d = 1 is set apart because
  // __builtin_clzll(0) is undefined.
  explicit Reciprocal(std::uint64_t d) : divisor(d), shift(d == 1 ? 0 : 63 - __builtin_clzll(d - 1)) {
    // ceil(2^(64+s) / d) from 64-bit divisions: 2^64 = q * d + r.
    std::uint64_t q = UINT64_MAX / d;
    // 2^64 does not fit a word, so the division is of 2^64 - 1 and the 1 is added to the
    // remainder. If d divides 2^64, r comes out equal to d and is moved into q.
    std::uint64_t r = UINT64_MAX - q * d + 1;
    if (r == d) {
      ++q;
      r = 0;
    }
    const std::uint64_t low = r << shift;
    // For d = 10, q is 1844674407370955161 and r is 6. Shifted by 3 they give 14757395258967641288
    // and 48; 48 / 10 adds 4 and the round-up 1, ending in ...293.
    multiplier = (q << shift) + low / d + (low % d != 0 ? 1 : 0);
  }
  std::uint64_t Quotient(std::uint64_t x) const {
    // The multiplier for 1 would be 2^64, which does not fit, so this case returns early.
    if (divisor == 1) return x;
    __extension__ typedef unsigned __int128 Uint128;
    return static_cast<std::uint64_t>((Uint128{x} * multiplier) >> 64) >> shift;
  }
  std::uint64_t divisor;
  int shift;
  std::uint64_t multiplier = 0;
};

}  // namespace

Natural::Natural(std::uint64_t value) {
  for (; value != 0; value /= kBase) limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
}

void Natural::MultiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    carry = product / kBase;
    limb = static_cast<std::uint32_t>(product - carry * kBase);
  }
  // With a factor near 2^32 the last carry can pass 10^9 and fill two limbs. A factor of 0 leaves
  // only zero limbs, which Trim removes.
  for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  Trim();
}

std::uint32_t Natural::DivideBy(std::uint32_t divisor) {
  // Set up once and used for every limb. The divisor must not be 0, since the constructor divides
  // by it.
  const Reciprocal d(divisor);
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    // The remainder is below the divisor, so this is below divisor * 10^9 and hence below 2^62, as
    // Reciprocal requires; it also keeps each quotient limb below 10^9.
    const std::uint64_t partial = remainder * kBase + limbs_[i];
    const std::uint64_t q = d.Quotient(partial);
    remainder = partial - q * divisor;
    limbs_[i] = static_cast<std::uint32_t>(q);
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

// The remainder is dropped unchecked, so the caller must know that the division is exact.
void Natural::DivideExactlyBy(std::uint32_t divisor) { DivideBy(divisor); }

template <std::size_t kCount>
void Natural::StepExactly(const std::array<Natural*, kCount>& numbers,
                          const std::array<std::uint32_t, kCount>& multipliers,
                          const std::array<std::uint32_t, kCount>& divisors) {
  std::size_t longest = 0;
  for (const Natural* number : numbers) longest = std::max(longest, number->limbs_.size());
  // All at one length, the shorter ones with zeros on top, so that the inner
  // loops have no branch; a product by a factor below 2^32 gains at most two limbs.
  const std::size_t size = longest + 2;
  std::array<std::uint32_t*, kCount> limbs;
  for (std::size_t s = 0; s < kCount; ++s) {
    // Resizing can move the storage, so the pointer is taken only afterwards.
    numbers[s]->limbs_.resize(size, 0);
    limbs[s] = numbers[s]->limbs_.data();
  }
  std::array<std::uint64_t, kCount> carries{};
  // The whole multiplication runs first, lowest limb up, because the division needs the finished
  // product from its top limb down. The two padding limbs take the last carries, so nothing is
  // left over after this loop.
  for (std::size_t i = 0; i < size; ++i) {
    for (std::size_t s = 0; s < kCount; ++s) {
      const std::uint64_t product = std::uint64_t{limbs[s][i]} * multipliers[s] + carries[s];
      carries[s] = product / kBase;
      limbs[s][i] = static_cast<std::uint32_t>(product - carries[s] * kBase);
    }
  }
  // Reciprocal has no default constructor, so the array is filled in one initializer by expanding
  // the indices 0 to kCount - 1.
  const std::array<Reciprocal, kCount> reciprocals = [&]<std::size_t... s>(std::index_sequence<s...>) {
    return std::array<Reciprocal, kCount>{Reciprocal(divisors[s])...};
  }(std::make_index_sequence<kCount>());
  std::array<std::uint64_t, kCount> remainders{};
  for (std::size_t i = size; i-- > 0;) {
    for (std::size_t s = 0; s < kCount; ++s) {
      const std::uint64_t partial = remainders[s] * kBase + limbs[s][i];
      const std::uint64_t q = reciprocals[s].Quotient(partial);
      remainders[s] = partial - q * divisors[s];
      limbs[s][i] = static_cast<std::uint32_t>(q);
    }
  }
  // Removes the padding that the product and quotient did not use, without which comparisons by
  // length would be wrong.
  for (Natural* number : numbers) number->Trim();
}

// The template's body is in this source file, so other files can link only to the sizes
// instantiated here. Another count needs its own line.
template void Natural::StepExactly<3>(const std::array<Natural*, 3>&, const std::array<std::uint32_t, 3>&,
                                      const std::array<std::uint32_t, 3>&);

Natural& Natural::operator+=(const Natural& other) {
  if (other.limbs_.size() > limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint32_t sum = limbs_[i] + carry + (i < other.limbs_.size() ? other.limbs_[i] : 0);
    carry = sum >= kBase ? 1 : 0;
    limbs_[i] = sum - carry * kBase;
    // Beyond the other's limbs, a zero carry means the rest stay as they are. No Trim is needed:
    // adding never makes the top limb zero.
    if (carry == 0 && i >= other.limbs_.size()) break;
  }
  if (carry != 0) limbs_.push_back(carry);
  return *this;
}

Natural& Natural::operator-=(const Natural& other) {
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint32_t subtrahend = (i < other.limbs_.size() ? other.limbs_[i] : 0) + borrow;
    borrow = limbs_[i] < subtrahend ? 1 : 0;
    // The base is added before subtracting, so the unsigned value does not wrap. If other were
    // larger, the last borrow would be lost and the result wrong.
    limbs_[i] = limbs_[i] + borrow * kBase - subtrahend;
    if (borrow == 0 && i >= other.limbs_.size()) break;
  }
  Trim();
  return *this;
}

void Natural::SubtractFrom(const Natural& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint32_t borrow = 0;
  // Unlike operator-=, this cannot stop early, as every limb has to be replaced by one of the
  // difference. With 7 here and 1000000000 as other, the limbs become 999999993 and 0, and Trim
  // drops the 0.
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint32_t minuend = i < other.limbs_.size() ? other.limbs_[i] : 0;
    const std::uint32_t subtrahend = limbs_[i] + borrow;
    borrow = minuend < subtrahend ? 1 : 0;
    limbs_[i] = minuend + borrow * kBase - subtrahend;
  }
  Trim();
}

Natural Natural::PowerOfTwo(unsigned exponent) {
  Natural power(1);
  // 2^29 = 536870912 is the largest power of two below 10^9. For exponent 30 this multiplies by
  // 2^29 once, then by 2^1.
  for (; exponent >= 29; exponent -= 29) power.MultiplyBy(1u << 29);
  power.MultiplyBy(1u << exponent);
  return power;
}

std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
  // Length decides first, which is valid only because both are trimmed.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;)
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  return std::strong_ordering::equal;
}

void Natural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

std::string Natural::ToString() const {
  std::string text(9 * limbs_.size() + 4, '\0');
  text.resize(static_cast<std::size_t>(WriteDigits(text.data(), limbs_) - text.data()));
  return text;
}

char* WriteDigits(char* out, std::span<const std::uint32_t> limbs) {
  if (limbs.empty()) {
    *out = '0';
    return out + 1;
  }
  // The top limb goes without leading zeros. Bytes it spills past its end are overwritten by the
  // next limb, so writing has to run forwards.
  out = WriteLimb(out, limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    // Lower limbs always take nine digits, one here and eight from PutEight. Limbs 7 and 12 give
    // 12000000007; without the padding it would read 127.
    const std::uint32_t limb = limbs[i];
    *out++ = static_cast<char>('0' + limb / 100000000);
    PutEight(out, limb % 100000000);
    out += 8;
  }
  return out;
}

char* WriteDecimal(char* out, std::uint64_t value) {
  if (value < Natural::kBase) return WriteLimb(out, static_cast<std::uint32_t>(value));
  // Three limbs are enough: 2^64 - 1 splits into 709551615, 446744073 and 18. A zero third limb is
  // left out below, since WriteDigits would print it as a leading 0.
  const std::uint32_t limbs[3] = {static_cast<std::uint32_t>(value % Natural::kBase),
                                  static_cast<std::uint32_t>(value / Natural::kBase % Natural::kBase),
                                  static_cast<std::uint32_t>(value / Natural::kBase / Natural::kBase)};
  return WriteDigits(out, std::span(limbs, limbs[2] != 0 ? 3 : 2));
}

}  // namespace formulas
