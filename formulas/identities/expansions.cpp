// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "formulas/identities/expansions.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>
#include <stdexcept>

#include "formulas/printers/printer.h"

namespace formulas {
namespace {

// n up to here keeps its coefficients in 64 bits: the window's whole range.
constexpr int kSmallMaxN = 20;

// C(n, k) for n <= kSmallMaxN, made by the compiler with Pascal's rule, so
// that the small path has no chain of 64-bit divisions in it: CosModel/20
// 202 ns with the divisions, 135 ns from the table; CosText/kelvado/20 417 ns
// and 239 ns (identity_bench, medians of 9 rounds in turn on a loaded machine).
// Again on 2027-01-04: CosIdentity/text/20 179 ns from the table, 251 ns
// without, against GMP's 257 to 281 ns in the same runs.
struct SmallBinomials {
  std::uint64_t of[kSmallMaxN + 1][kSmallMaxN + 1];
};
constexpr SmallBinomials MakeSmallBinomials() {
  SmallBinomials table{};
  for (int n = 0; n <= kSmallMaxN; ++n) {
    table.of[n][0] = table.of[n][n] = 1;
    for (int k = 1; k < n; ++k) table.of[n][k] = table.of[n - 1][k - 1] + table.of[n - 1][k];
  }
  return table;
}
inline constexpr SmallBinomials kSmallBinomials = MakeSmallBinomials();
static_assert(kSmallBinomials.of[20][10] == 184756);

constexpr std::uint64_t StepMultiplier(int n, int k) {
  return static_cast<std::uint64_t>(n - k) * static_cast<std::uint64_t>(n - k - 1);
}
constexpr std::uint64_t StepDivisor(int k) {
  return static_cast<std::uint64_t>(k + 1) * static_cast<std::uint64_t>(k + 2);
}

// The shape of one sum: which k it runs over and what each term is made of.
struct Layout {
  Function function;  // the whole expansion's, for its sign rule
  int firstK;         // 0: even k, 1: odd k
  enum class Powers { kCosineSine, kTangentRising, kCotangentFalling } powers;
  Function base;  // tn or ctg (th or cth) for the fractions' powers
  Function cosine, sine;  // cos and sin, or ch and sh
  bool alternating;       // trigonometric: the signs alternate
};

// cos(nx) is the real part of (cos x + i sin x)^n (ch(nx) the even half of
// (ch x + sh x)^n): the terms of even k; sin(nx) those of odd k; tn(nx) has
// sin(nx)'s terms over cos(nx)'s, each divided by cos^n x, and ctg(nx) the
// other way round, divided by sin^n x.
Layout LayoutOf(Function function, bool denominator) {
  const Function cosine = CosineOf(function);
  const Function sine = SineOf(function);
  const bool alternating = !IsHyperbolic(function);
  switch (RoleOf(function)) {
    case Role::kCosine: return {function, 0, Layout::Powers::kCosineSine, cosine, cosine, sine, alternating};
    case Role::kSine: return {function, 1, Layout::Powers::kCosineSine, cosine, cosine, sine, alternating};
    case Role::kTangent:
      return {function, denominator ? 0 : 1, Layout::Powers::kTangentRising, function, cosine, sine, alternating};
    case Role::kCotangent:
      return {function, denominator ? 1 : 0, Layout::Powers::kCotangentFalling, function, cosine, sine,
              alternating};
  }
  throw std::logic_error("a function of no role");
}

using Powers = Layout::Powers;

// The factors of the term of k, written into it; none for a constant.
template <Powers kPowers>
void SetFactors(const Layout& layout, int n, int k, Term& term) {
  std::uint8_t count = 0;
  auto put = [&term, &count](Function function, int power) {
    Factor& factor = term.factors[count++];
    factor.function = function;
    factor.multiple = 1;
    factor.power = power;
  };
  if constexpr (kPowers == Powers::kCosineSine) {
    if (k < n) put(layout.cosine, n - k);
    if (k > 0) put(layout.sine, k);
  } else if constexpr (kPowers == Powers::kTangentRising) {
    if (k != 0) put(layout.base, k);
  } else {
    if (k != n) put(layout.base, n - k);
  }
  term.factorCount = count;
}

// Trigonometric signs alternate with every step of k by 2 (k - first is even,
// so its bit 1 says whether the step count is odd); hyperbolic ones do not.
bool NegativeAt(const Layout& layout, int k) {
  return layout.alternating && ((k - layout.firstK) & 2) != 0;
}

// The primes up to n, by Eratosthenes.
std::vector<std::uint32_t> PrimesUpTo(int n) {
  std::vector<std::uint32_t> primes;
  std::vector<std::uint8_t> composite(static_cast<std::size_t>(n) + 1, 0);
  for (std::uint32_t p = 2; p <= static_cast<std::uint32_t>(n); ++p) {
    if (composite[p] != 0) continue;
    primes.push_back(p);
    for (std::uint32_t m = p * p; m <= static_cast<std::uint32_t>(n); m += p) composite[m] = 1;
  }
  return primes;
}

// C(n, k) from its prime factors. By Legendre, the exponent of p is the sum
// over the powers q of p of n/q - k/q - (n - k)/q; the primes are multiplied
// in packed into words below 2^32.
Natural BinomialFromPrimes(std::span<const std::uint32_t> primes, int n, int k) {
  const auto whole = static_cast<std::uint32_t>(n), part = static_cast<std::uint32_t>(k),
             rest = whole - part;
  Natural c(1);
  std::uint64_t word = 1;
  for (const std::uint32_t p : primes) {
    std::uint32_t exponent = 0;
    for (std::uint32_t q = p; q <= whole; q *= p) {
      exponent += whole / q - part / q - rest / q;
      if (q > whole / p) break;
    }
    for (; exponent > 0; --exponent) {
      if (word * p > UINT32_MAX) {
        c.MultiplyBy(static_cast<std::uint32_t>(word));
        word = 1;
      }
      word *= p;
    }
  }
  c.MultiplyBy(static_cast<std::uint32_t>(word));
  return c;
}

// From this many coefficients on they come from three chains side by side,
// each started from its prime factors: one chain's long division waits on
// every limb's remainder, three keep the processor busy. CosModel, one chain
// against three (identity_bench, medians of 7 rounds in turn on a loaded
// machine): n = 500 (126 coefficients) 14.0 and 14.3 us, no gain, hence the
// threshold; 750: 29.1 and 25.8 us; 1000: 49.6 and 41.2 us; 2000: 188 and
// 159 us; 5000: 1108 and 741 us. Four chains measured no better than three.
// Measured again without them (2027-01-04, side by side in turn, loaded
// machine): CosIdentity/text at n = 1000 64.7 us with the chains, 72.8 us
// without, 5000: 0.90 and 1.11 ms; `kelvado-cli cos 1..1000` 33.7 against
// 38.8 ms (spoken) and 32.7 against 36.7 ms (unicode), which keeps that command
// well inside its 40 ms in every notation.
constexpr int kChainMinCoefficients = 150;
constexpr std::size_t kChains = 3;

// The coefficients C(n, first), C(n, first + 2), ... (count of them) into
// sum's storage; stored[i] is where the i-th one lies.
void StoreCoefficients(Sum& sum, int n, int first, int count,
                       std::vector<std::pair<std::uint32_t, std::uint32_t>>& stored) {
  stored.resize(static_cast<std::size_t>(count));
  auto store = [&](int index, const Natural& c) {
    stored[static_cast<std::size_t>(index)] = {sum.StoreCoefficient(c.Limbs()),
                                               static_cast<std::uint32_t>(c.Limbs().size())};
  };
  auto step = [&](int index, Natural& c) {
    const int k = first + 2 * index;
    c.MultiplyBy(static_cast<std::uint32_t>(StepMultiplier(n, k)));
    c.DivideExactlyBy(static_cast<std::uint32_t>(StepDivisor(k)));
  };
  std::array<int, kChains + 1> starts;
  for (std::size_t s = 0; s <= kChains; ++s) starts[s] = static_cast<int>(s) * count / static_cast<int>(kChains);
  std::array<Natural, kChains> c;
  c[0] = Natural(first == 0 ? 1 : static_cast<std::uint64_t>(n));
  const std::vector<std::uint32_t> primes = PrimesUpTo(n);
  for (std::size_t s = 1; s < kChains; ++s) c[s] = BinomialFromPrimes(primes, n, first + 2 * starts[s]);
  std::array<Natural*, kChains> chains;
  for (std::size_t s = 0; s < kChains; ++s) chains[s] = &c[s];
  for (int j = 0;; ++j) {
    bool all = true, any = false;
    for (std::size_t s = 0; s < kChains; ++s) {
      const int index = starts[s] + j;
      if (index >= starts[s + 1]) continue;
      store(index, c[s]);
      any = any || index + 1 < starts[s + 1];
      all = all && index + 1 < starts[s + 1];
    }
    if (!any) return;
    if (all) {
      std::array<std::uint32_t, kChains> multipliers, divisors;
      for (std::size_t s = 0; s < kChains; ++s) {
        const int k = first + 2 * (starts[s] + j);
        multipliers[s] = static_cast<std::uint32_t>(StepMultiplier(n, k));
        divisors[s] = static_cast<std::uint32_t>(StepDivisor(k));
      }
      Natural::StepExactly(chains, multipliers, divisors);
      continue;
    }
    for (std::size_t s = 0; s < kChains; ++s)
      if (starts[s] + j + 1 < starts[s + 1]) step(starts[s] + j, c[s]);
  }
}

// One loop per shape of term, so that the loop has no switch in it.
template <Powers kPowers>
void BuildWith(const Layout& layout, int n, Sum& sum) {
  const int first = layout.firstK;
  if (n <= kSmallMaxN) {
    const std::uint64_t* row = kSmallBinomials.of[n];
    for (int k = first; k <= n; k += 2) {
      sum.Add(NegativeAt(layout, k), row[k], {});
      SetFactors<kPowers>(layout, n, k, sum.LastTerm());
    }
    return;
  }
  const std::size_t terms = static_cast<std::size_t>((n - first) / 2 + 1);
  // C(n, k) < 2^n has fewer than n * log10(2) + 1 digits.
  const std::size_t limbs = static_cast<std::size_t>(n) * 30103 / 100000 / 9 + 2;
  // For even n the terms of k and n - k share a coefficient; only the first
  // half is computed (CosIdentity/text at n = 1000: 68.2 us shared, 99.8 us
  // each computed; 5000: 0.92 and 1.36 ms).
  const bool mirrored = n % 2 == 0;
  const int last = mirrored ? n / 2 : n;
  sum.reserve(terms, (mirrored ? terms / 2 + 1 : terms) * limbs);
  const int count = (last - first) / 2 + 1;  // coefficients to compute
  if (count >= kChainMinCoefficients) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stored;
    StoreCoefficients(sum, n, first, count, stored);
    for (int k = first; k <= n; k += 2) {
      if (k > last) {
        sum.AddSharing(NegativeAt(layout, k), static_cast<std::size_t>(n - k - first) / 2, {});
      } else {
        const auto [begin, size] = stored[static_cast<std::size_t>(k - first) / 2];
        sum.AddStored(NegativeAt(layout, k), begin, size, {});
      }
      SetFactors<kPowers>(layout, n, k, sum.LastTerm());
    }
    return;
  }
  Natural c(first == 0 ? 1 : static_cast<std::uint64_t>(n));
  for (int k = first; k <= n; k += 2) {
    if (k > last) {
      sum.AddSharing(NegativeAt(layout, k), static_cast<std::size_t>(n - k - first) / 2, {});
      SetFactors<kPowers>(layout, n, k, sum.LastTerm());
      continue;
    }
    sum.Add(NegativeAt(layout, k), c.Limbs(), {});
    SetFactors<kPowers>(layout, n, k, sum.LastTerm());
    if (k + 2 <= last) {
      c.MultiplyBy(static_cast<std::uint32_t>(StepMultiplier(n, k)));
      c.DivideExactlyBy(static_cast<std::uint32_t>(StepDivisor(k)));
    }
  }
}

// Builds into an empty sum where it is to stay: a Sum keeps its first terms
// in place, so moving one copies them (with the Sum not zeroed first, see its
// constructor: 4120 instructions per Print(ExpansionIdentity(kCos, 20)) by
// callgrind before, 3910 after).
void Build(const Layout& layout, int n, Sum& sum) {
  if (n < 0) return;
  if (n > kExactMaxN) {
    throw std::out_of_range("n = " + std::to_string(n) + " is beyond the largest, " +
                            std::to_string(kExactMaxN));
  }
  switch (layout.powers) {
    case Powers::kCosineSine:
      // cos(0x) = 1 is shown as nothing: the window's rule for an empty n field.
      if (n == 0) return;
      BuildWith<Powers::kCosineSine>(layout, n, sum);
      return;
    case Powers::kTangentRising: BuildWith<Powers::kTangentRising>(layout, n, sum); return;
    case Powers::kCotangentFalling: BuildWith<Powers::kCotangentFalling>(layout, n, sum); return;
  }
}

std::string Text(Function function, int n, bool denominator) {
  Sum sum;
  Build(LayoutOf(function, denominator), n, sum);
  return Print(sum);
}

}  // namespace

std::int64_t Binomial(int n, int k) {
  if (k < 0 || k > n || n > kBinomialMaxN) {
    throw std::out_of_range("Binomial(" + std::to_string(n) + ", " + std::to_string(k) +
                            ") is outside 0 <= k <= n <= " + std::to_string(kBinomialMaxN));
  }
  const int m = std::max(k, n - k);
  // Dividing by 2, 3, ... in turn is exact at every step, because a product of
  // j consecutive integers is divisible by j!.
  std::int64_t r = 1;
  for (int f = m + 1; f <= n; ++f) r *= f;
  for (int d = 2; d <= n - m; ++d) r /= d;
  return r;
}

Sum ExpansionSum(Function function, int n, bool denominator) {
  Sum sum;
  Build(LayoutOf(function, denominator), n, sum);
  return sum;
}

Identity ExpansionIdentity(Function function, int n) {
  if (n < 1 || n > kExactMaxN) {
    throw std::out_of_range("function(nx) is expanded for n from 1 to " +
                            std::to_string(kExactMaxN) + ", not " + std::to_string(n));
  }
  Identity identity{.left = FunctionOf(function, n), .right = {}};
  Build(LayoutOf(function, false), n, identity.right.sum);
  if (IsFraction(function)) {
    identity.right.shape = Side::Shape::kQuotient;
    Build(LayoutOf(function, true), n, identity.right.denominator);
  }
  return identity;
}

std::string CosExpansion(int n) { return Text(Function::kCos, n, false); }
std::string SinExpansion(int n) { return Text(Function::kSin, n, false); }
std::string TnNumerator(int n) { return Text(Function::kTn, n, false); }
std::string TnDenominator(int n) { return Text(Function::kTn, n, true); }
std::string CtgNumerator(int n) { return Text(Function::kCtg, n, false); }
std::string CtgDenominator(int n) { return Text(Function::kCtg, n, true); }

}  // namespace formulas
