// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The engine's one exact integer type: a natural number of any size in base
// 10^9, least significant limb first. Its limbs are its decimal digits nine at
// a time, so writing it out needs no base conversion, which is what every
// printer of a coefficient does. Signs live beside it, in the terms.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace formulas {

class Natural {
 public:
  static constexpr std::uint32_t kBase = 1000000000;

  Natural() = default;  // 0, without an allocation
  explicit Natural(std::uint64_t value);
  // From limbs in base 10^9, least significant first (an Integer's magnitude).
  static Natural FromLimbs(std::span<const std::uint32_t> limbs) {
    Natural n;
    n.limbs_.assign(limbs.begin(), limbs.end());
    n.Trim();
    return n;
  }

  // Multiplies by (divides exactly by) a factor below 2^32; the product's limbs
  // stay below 2^62, so one 64-bit word holds every step.
  void MultiplyBy(std::uint32_t factor);
  void DivideExactlyBy(std::uint32_t divisor);
  // Divides by a divisor below 2^32 and returns the remainder.
  std::uint32_t DivideBy(std::uint32_t divisor);

  // Each numbers[i] becomes numbers[i] * multipliers[i] / divisors[i], every
  // division exact, all factors below 2^32. The numbers advance side by side,
  // limb by limb, so that the processor overlaps their carry and remainder
  // chains, which one number alone leaves it waiting on.
  template <std::size_t kCount>
  static void StepExactly(const std::array<Natural*, kCount>& numbers,
                          const std::array<std::uint32_t, kCount>& multipliers,
                          const std::array<std::uint32_t, kCount>& divisors);

  Natural& operator+=(const Natural& other);
  // Needs *this >= other.
  Natural& operator-=(const Natural& other);
  // *this = other - *this; needs other >= *this. Spares a copy where a signed
  // sum changes sign.
  void SubtractFrom(const Natural& other);

  // 2^exponent.
  static Natural PowerOfTwo(unsigned exponent);
  // The lowest limb decides: the base 10^9 is even.
  bool IsEven() const { return limbs_.empty() || limbs_[0] % 2 == 0; }
  friend bool operator==(const Natural&, const Natural&) = default;
  friend std::strong_ordering operator<=>(const Natural& a, const Natural& b);

  bool IsZero() const { return limbs_.empty(); }
  bool IsOne() const { return limbs_.size() == 1 && limbs_[0] == 1; }
  std::span<const std::uint32_t> Limbs() const { return limbs_; }

  std::string ToString() const;

 private:
  void Trim();
  std::vector<std::uint32_t> limbs_;  // no zero limb on top; 0 has none
};

namespace digits {

// "0000" "0001" ... "9999": four digits per look-up.
struct FourDigits {
  std::array<char, 4 * 10000> of;
};
constexpr FourDigits MakeFourDigits() {
  FourDigits table{};
  for (int i = 0; i < 10000; ++i) {
    table.of[4 * i + 0] = static_cast<char>('0' + i / 1000);
    table.of[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
    table.of[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
    table.of[4 * i + 3] = static_cast<char>('0' + i % 10);
  }
  return table;
}
inline constexpr FourDigits kFourDigits = MakeFourDigits();

inline void PutFour(char* out, std::uint32_t value) {
  std::memcpy(out, kFourDigits.of.data() + 4 * value, 4);
}

// 1 to 4 digits of value < 10000 without leading zeros (always 4 bytes written).
inline char* WriteUpToFour(char* out, std::uint32_t value) {
  const int count = 1 + (value >= 10) + (value >= 100) + (value >= 1000);
  std::memcpy(out, kFourDigits.of.data() + 4 * value + (4 - count), 4);
  return out + count;
}

// value < 10^9 without leading zeros.
inline char* WriteLimb(char* out, std::uint32_t value) {
  if (value < 10000) return WriteUpToFour(out, value);
  if (value < 100000000) {
    out = WriteUpToFour(out, value / 10000);
    PutFour(out, value % 10000);
    return out + 4;
  }
  *out++ = static_cast<char>('0' + value / 100000000);
  PutFour(out, value / 10000 % 10000);
  PutFour(out + 4, value % 10000);
  return out + 8;
}

}  // namespace digits

// The decimal digits of limbs (as a Natural keeps them) at out, without
// leading zeros ("0" for none); returns the end. At most 9 * limbs.size() + 1
// characters, and up to 3 more bytes past the end may be overwritten.
char* WriteDigits(char* out, std::span<const std::uint32_t> limbs);

// value < 2^64 in decimal at out; returns the end. At most 20 characters,
// and up to 3 more bytes past the end may be overwritten.
char* WriteDecimal(char* out, std::uint64_t value);

// The number of digits WriteDigits writes: the page layout measures a
// coefficient by it before it is written.
std::size_t DigitCount(std::span<const std::uint32_t> limbs);

}  // namespace formulas
