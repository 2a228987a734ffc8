// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/identities/reduction.h"

#include <string>
#include <vector>

namespace formulas {
namespace {

// A signed exact integer, for the recurrence's terms only.
struct Signed {
  bool negative = false;
  Natural magnitude;

  // Adds by comparing signs: equal signs add magnitudes, opposite ones subtract the smaller from
  // the larger and keep the larger's sign. A zero takes the other operand's sign first, so a stale
  // sign on it does no harm.
  void Add(bool otherNegative, const Natural& other) {
    if (otherNegative == negative || magnitude.IsZero()) {
      if (magnitude.IsZero()) negative = otherNegative;
      magnitude += other;
    } else if (magnitude >= other) {
      magnitude -= other;
    } else {
      magnitude.SubtractFrom(other);
      negative = otherNegative;
    }
    // Opposite equal values cancel to zero, which is kept non-negative.
    if (magnitude.IsZero()) negative = false;
  }
};

std::string PowerText(const Factor& factor) {
  const std::string name(FunctionName(factor.function));
  return factor.power == 1 ? name : name + "^" + std::to_string(factor.power);
}

}  // namespace

void CheckPowers(std::span<const Factor> powers) {
  if (powers.empty() || powers.size() > kMaxFactors) {
    throw FormError("a power or a product of two powers is reduced, not " +
                    std::to_string(powers.size()) + " factors");
  }
  long total = 0;
  for (const Factor& factor : powers) {
    if (IsFraction(factor.function)) {
      throw FormError(PowerText(factor) + " is not reduced: powers of cos, sin, ch and sh are");
    }
    if (factor.multiple != 1) throw FormError("powers of functions of x alone are reduced");
    if (factor.power < 1) {
      throw FormError("the power " + std::to_string(factor.power) + " of " +
                      std::string(FunctionName(factor.function)) + " is not a whole number from 1");
    }
    total += factor.power;
  }
  // Fractions are already refused, so two different functions of one family can only be its cosine
  // and its sine.
  if (powers.size() == 2) {
    if (powers[0].function == powers[1].function) {
      throw FormError(std::string(FunctionName(powers[0].function)) +
                      " is given twice; a product is of the cosine and the sine once each");
    }
    if (IsHyperbolic(powers[0].function) != IsHyperbolic(powers[1].function)) {
      throw FormError(PowerText(powers[0]) + "*" + PowerText(powers[1]) +
                      " mixes trigonometric and hyperbolic functions; a product is of cos and "
                      "sin or of ch and sh");
    }
  }
  // This bound keeps the recurrence's 32-bit multipliers in range: n + j + 2 is at most 2n where
  // it is used.
  if (total > kExactMaxN) {
    throw FormError("the powers add up to " + std::to_string(total) + ", beyond the largest, " +
                    std::to_string(kExactMaxN));
  }
}

Identity ReductionIdentity(std::span<const Factor> powers) {
  CheckPowers(powers);
  // A power left at 0 means that function is absent, which selects the binomial branch below.
  int m = 0;  // the sine's power
  int k = 0;  // the cosine's
  bool hyperbolic = false;
  for (const Factor& factor : powers) {
    hyperbolic = IsHyperbolic(factor.function);
    (factor.function == CosineOf(factor.function) ? k : m) = factor.power;
  }
  const int n = m + k;

  // p[i] is p_(n-2i), for n - 2i >= 0.
  const int count = n / 2 + 1;
  // These are coefficients of z^j in (z - 1/z)^m (z + 1/z)^k. The half with j >= 0 is enough,
  // since p_(-j) = (-1)^m p_j.
  std::vector<Signed> p(static_cast<std::size_t>(count));
  p[0].magnitude = Natural(1);
  if (m == 0 || k == 0) {
    // The binomial coefficients, signed (-1)^i for the sine.
    for (int i = 1; i < count; ++i) {
      // Multiplying before dividing keeps each step exact: for n = 4 the values run 1, 1*4/1 = 4,
      // 4*3/2 = 6.
      p[i].magnitude = p[i - 1].magnitude;
      p[i].magnitude.MultiplyBy(static_cast<std::uint32_t>(n - i + 1));
      p[i].magnitude.DivideExactlyBy(static_cast<std::uint32_t>(i));
      p[i].negative = m != 0 && i % 2 == 1;
    }
  } else {
    const bool moreSine = m > k;
    const auto difference = static_cast<std::uint32_t>(2 * (moreSine ? m - k : k - m));
    for (int i = 1; i < count; ++i) {
      // p_(j-2) with j = n - 2(i - 1): ((n + j + 2) p_(j+2) + 2(m - k) p_j) / (j - 2 - n),
      // where j - 2 - n = -2i.
      const int j = n - 2 * (i - 1);
      Signed next;
      // For i = 1 the term p_(n+2) lies above the highest power and counts as zero.
      if (i >= 2) {
        next.magnitude = p[i - 2].magnitude;
        next.magnitude.MultiplyBy(static_cast<std::uint32_t>(n + j + 2));
        next.negative = !p[i - 2].negative;  // divided by a negative number
      }
      Natural term = p[i - 1].magnitude;
      term.MultiplyBy(difference);
      // 2(m - k) p_j / (-2i): negative for m > k and p_j > 0.
      next.Add(p[i - 1].negative != moreSine, term);
      // Only the combined sum is sure to divide by 2i. For sin x*cos^4 x at i = 2 it is -10 + 18 =
      // 8, giving 2, though neither 10 nor 18 is divisible by 4.
      next.magnitude.DivideExactlyBy(static_cast<std::uint32_t>(2 * i));
      if (next.magnitude.IsZero()) next.negative = false;
      p[i] = std::move(next);
    }
  }

  // Numerators 2 p_j (j > 0) and p_0 over 2^n; halved when all are even.
  const bool constant = n % 2 == 0;
  // The constant stands alone while z^j and z^(-j) pair up, so only the constant can lack the
  // common factor 2; odd n has no constant.
  const bool halve = !constant || p[count - 1].magnitude.IsEven();
  // The pairing's sign: i^m in the denominator gives (-1)^floor(m/2).
  const bool flip = !hyperbolic && (m / 2) % 2 == 1;
  const Function cosine = CosineOf(powers[0].function);
  const Function sine = SineOf(powers[0].function);
  // For even m the paired coefficients are equal and add to a cosine; for odd m they are opposite
  // and leave a sine.
  const Function paired = m % 2 == 0 ? cosine : sine;

  Identity identity;
  identity.left.sum.Add(false, std::uint64_t{1}, powers);
  Sum& sum = identity.right.sum;
  const std::size_t limbs = p[count / 2].magnitude.Limbs().size() + 1;
  sum.reserve(static_cast<std::size_t>(count), static_cast<std::size_t>(count) * limbs);
  // Runs backwards so that multiples of x rise, constant first. For sin^2 x*cos^2 x, p is 1, 0,
  // -2: the constant becomes 1 after halving and the flip, the zero is skipped, and -cos(4x)
  // follows, all over 8.
  for (int i = count - 1; i >= 0; --i) {
    const int j = n - 2 * i;
    Signed& c = p[i];
    if (c.magnitude.IsZero()) continue;
    if (j == 0) {
      if (halve) c.magnitude.DivideExactlyBy(2);
      sum.Add(c.negative != flip, c.magnitude.Limbs(), {});
      continue;
    }
    if (!halve) c.magnitude.MultiplyBy(2);
    const Factor factor{paired, j, 1};
    sum.Add(c.negative != flip, c.magnitude.Limbs(), std::span(&factor, 1));
  }
  // Halved numerators need one power of two less below. For n = 1 that leaves 1, and the side
  // stays a plain sum.
  Natural divisor = Natural::PowerOfTwo(static_cast<unsigned>(halve ? n - 1 : n));
  if (!divisor.IsOne()) {
    identity.right.shape = Side::Shape::kOverInteger;
    identity.right.divisor = std::move(divisor);
  }
  return identity;
}

}  // namespace formulas
