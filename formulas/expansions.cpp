// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "formulas/expansions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace formulas {
namespace {

__extension__ typedef unsigned __int128 Uint128;

// "00" "01" ... "99": two digits per look-up.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

[[gnu::always_inline]] inline void PutPair(char* out, std::uint32_t twoDigits) {
  std::memcpy(out, kDigitPairs + 2 * twoDigits, 2);
}

constexpr int DecimalDigits(std::uint64_t value) {
  int digits = 1;
  for (std::uint64_t bound = 10; value >= bound; bound *= 10) {
    ++digits;
    if (bound > UINT64_MAX / 10) break;
  }
  return digits;
}

// 1 to 4 digits of value < 10000, without leading zeros; returns the end.
char* WriteUpToFourDigits(char* out, std::uint32_t value) {
  if (value < 10) {
    out[0] = static_cast<char>('0' + value);
    return out + 1;
  }
  if (value < 100) {
    PutPair(out, value);
    return out + 2;
  }
  if (value < 1000) {
    out[0] = static_cast<char>('0' + value / 100);
    PutPair(out + 1, value % 100);
    return out + 3;
  }
  PutPair(out, value / 100);
  PutPair(out + 2, value % 100);
  return out + 4;
}

// Exactly eight digits of value < 10^8, from two independent halves.
[[gnu::always_inline]] inline void PutEightDigits(char* out, std::uint32_t value) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  PutPair(out, high / 100);
  PutPair(out + 2, high % 100);
  PutPair(out + 4, low / 100);
  PutPair(out + 6, low % 100);
}

// `value` in decimal at `out`, without leading zeros; returns the end. In
// groups of four and eight digits, whose pairs do not wait on one another.
inline char* WriteDecimal(char* out, std::uint64_t value) {
  if (value < 10000) return WriteUpToFourDigits(out, static_cast<std::uint32_t>(value));
  if (value < 100000000) {
    const auto low = static_cast<std::uint32_t>(value % 10000);
    out = WriteUpToFourDigits(out, static_cast<std::uint32_t>(value / 10000));
    PutPair(out, low / 100);
    PutPair(out + 2, low % 100);
    return out + 4;
  }
  constexpr std::uint64_t kTen8 = 100000000;
  if (value < kTen8 * kTen8) {
    out = WriteDecimal(out, value / kTen8);
    PutEightDigits(out, static_cast<std::uint32_t>(value % kTen8));
    return out + 8;
  }
  const std::uint64_t rest = value % (kTen8 * kTen8);
  out = WriteUpToFourDigits(out, static_cast<std::uint32_t>(value / (kTen8 * kTen8)));
  PutEightDigits(out, static_cast<std::uint32_t>(rest / kTen8));
  PutEightDigits(out + 8, static_cast<std::uint32_t>(rest % kTen8));
  return out + 16;
}

// The text being built, written through a pointer into a buffer of a length
// that no text of its n exceeds, given by the caller: the buffer is not
// reallocated while the text grows, and no check is made per character.
class TextWriter {
 public:
  explicit TextWriter(char* buffer) : begin_(buffer), out_(buffer) {}

  void Put(char c) { *out_++ = c; }
  void Put(std::string_view s) {
    std::memcpy(out_, s.data(), s.size());
    out_ += s.size();
  }
  void PutNumber(std::uint64_t value) { out_ = WriteDecimal(out_, value); }
  template <class Coefficients>
  void PutCoefficient(Coefficients& c) {
    out_ = c.Write(out_);
  }
  std::size_t Length() const { return static_cast<std::size_t>(out_ - begin_); }

  // A function name raised to a power >= 1, ending in "x": "cos x", "cos^3x".
  void PutPower(std::string_view name, int power) {
    Put(name);
    if (power == 1) {
      Put(" x");
    } else {
      Put('^');
      PutNumber(static_cast<std::uint64_t>(power));
      Put('x');
    }
  }

 private:
  char* begin_;
  char* out_;
};

// Digits of the largest coefficient of n, from C(n, k) < 2^n (log10 2 < 0.30103);
// 184756 = C(20, 10) for the window's range.
constexpr std::size_t CoefficientDigitsBound(int n) {
  return static_cast<std::size_t>(n) * 30103 / 100000 + 2;
}

// No text has more than n / 2 + 1 terms, and none is longer than
// "-" coefficient "*cos^" power "x*sin^" power "x".
constexpr std::size_t LengthBound(int n) {
  const std::size_t powerDigits = static_cast<std::size_t>(DecimalDigits(static_cast<std::uint64_t>(n)));
  const std::size_t term = 13 + CoefficientDigitsBound(n) + 2 * powerDigits;
  return (static_cast<std::size_t>(n) / 2 + 1) * term;
}

// The factors of one step from C(n, k) to C(n, k + 2).
constexpr std::uint64_t StepMultiplier(int n, int k) {
  return static_cast<std::uint64_t>(n - k) * static_cast<std::uint64_t>(n - k - 1);
}
constexpr std::uint64_t StepDivisor(int k) {
  return static_cast<std::uint64_t>(k + 1) * static_cast<std::uint64_t>(k + 2);
}

// n up to here uses 64-bit coefficients: the window's whole range.
constexpr int kSmallMaxN = 20;

// Dividing by (k + 1)(k + 2) as multiplying by its reciprocal, scaled by 2^40
// and rounded up: exact for every dividend below 2^40 / 380 (380 = 19 * 20),
// far above the largest of the 64-bit path. A hardware division would be the
// slowest instruction of the loop, and the steps depend on one another.
constexpr int kReciprocalShift = 40;
struct StepReciprocals {
  std::uint64_t of[kSmallMaxN];  // by k
};
constexpr StepReciprocals MakeStepReciprocals() {
  StepReciprocals r{};
  for (int k = 0; k < kSmallMaxN; ++k) {
    r.of[k] = ((std::uint64_t{1} << kReciprocalShift) + StepDivisor(k) - 1) / StepDivisor(k);
  }
  return r;
}
constexpr StepReciprocals kStepReciprocals = MakeStepReciprocals();

constexpr std::uint64_t DivideByStepDivisor(std::uint64_t dividend, int k) {
  return dividend * kStepReciprocals.of[k] >> kReciprocalShift;
}

// Every intermediate C(n, k) * (n - k)(n - k - 1) of the 64-bit path is within
// the reciprocal's exact range, and every step by reciprocal equals the true
// quotient: checked here rather than trusted.
constexpr bool SmallPathIsExact() {
  for (int n = 0; n <= kSmallMaxN; ++n) {
    for (int first = 0; first <= 1; ++first) {
      std::uint64_t c = first == 0 ? 1 : static_cast<std::uint64_t>(n);
      for (int k = first; k + 2 <= n; k += 2) {
        const std::uint64_t dividend = c * StepMultiplier(n, k);
        if (dividend >= (std::uint64_t{1} << kReciprocalShift) / 380) return false;
        if (dividend % StepDivisor(k) != 0) return false;
        c = dividend / StepDivisor(k);
        if (DivideByStepDivisor(dividend, k) != c) return false;
      }
    }
  }
  return true;
}
static_assert(SmallPathIsExact());

// C(n, k) for k = first, first + 2, ... in one 64-bit integer.
class SmallCoefficients {
 public:
  SmallCoefficients(int n, int firstK)
      : n_(n), k_(firstK), value_(firstK == 0 ? 1 : static_cast<std::uint64_t>(n)) {}

  bool IsOne() const { return value_ == 1; }
  char* Write(char* out) const { return WriteDecimal(out, value_); }
  void Advance() {
    if (k_ + 2 <= n_) value_ = DivideByStepDivisor(value_ * StepMultiplier(n_, k_), k_);
    k_ += 2;
  }

 private:
  int n_;
  int k_;
  std::uint64_t value_;
};

// n from 21 up to here uses 128-bit coefficients: every C(n, k) * (n - k)(n - k - 1)
// stays below 2^128 (checked below), and C(n, k) below 10^36.
constexpr int kMediumMaxN = 119;

// Exact division by d = 2^t * o (o odd) without a division instruction: shift
// out 2^t, then multiply by the inverse of o modulo 2^128, which gives the exact
// quotient whenever o divides the number.
struct ExactDivisor {
  int shift = 0;
  Uint128 inverse = 1;
};

// Newton's iteration x <- x(2 - ox) doubles the correct low bits; o * o = 1
// (mod 8) starts with three.
constexpr Uint128 InverseOfOdd(Uint128 odd) {
  Uint128 x = odd;
  for (int i = 0; i < 6; ++i) x *= 2 - odd * x;
  return x;
}

struct StepExactDivisors {
  ExactDivisor of[kMediumMaxN];  // by k
};
constexpr StepExactDivisors MakeStepExactDivisors() {
  StepExactDivisors divisors{};
  for (int k = 0; k < kMediumMaxN; ++k) {
    std::uint64_t d = StepDivisor(k);
    int shift = 0;
    for (; d % 2 == 0; d /= 2) ++shift;
    divisors.of[k] = {shift, InverseOfOdd(d)};
  }
  return divisors;
}
constexpr StepExactDivisors kStepExactDivisors = MakeStepExactDivisors();

constexpr Uint128 StepExactly(Uint128 c, int n, int k) {
  const ExactDivisor& d = kStepExactDivisors.of[k];
  return ((c * StepMultiplier(n, k)) >> d.shift) * d.inverse;
}

constexpr bool MediumPathIsExact() {
  constexpr Uint128 kMax = ~Uint128{0};
  for (int n = kSmallMaxN + 1; n <= kMediumMaxN; ++n) {
    for (int first = 0; first <= 1; ++first) {
      Uint128 c = first == 0 ? 1 : static_cast<Uint128>(n);
      for (int k = first; k + 2 <= n; k += 2) {
        if (c > kMax / StepMultiplier(n, k)) return false;
        const Uint128 dividend = c * StepMultiplier(n, k);
        if (dividend % StepDivisor(k) != 0) return false;
        const Uint128 next = dividend / StepDivisor(k);
        if (StepExactly(c, n, k) != next) return false;
        c = next;
      }
      if (c >= Uint128{1000000000000000000} * Uint128{1000000000000000000}) return false;
    }
  }
  return true;
}
static_assert(MediumPathIsExact());

// A value below 10^36 in decimal: below 2^64 as one 64-bit number, else as
// q = value / 10^18 and the remainder's 18 digits. q is found by multiplying
// with m = floor(2^123 / 10^18) < 2^64, which errs by at most one below 2^123.
char* WriteDecimal128(char* out, Uint128 value) {
  if ((value >> 64) == 0) return WriteDecimal(out, static_cast<std::uint64_t>(value));
  constexpr std::uint64_t kTen8 = 100000000;
  constexpr std::uint64_t kTen18 = 1000000000000000000;
  constexpr auto kReciprocal = static_cast<std::uint64_t>((Uint128{1} << 123) / kTen18);
  const auto high = static_cast<std::uint64_t>(value >> 64);
  const auto low = static_cast<std::uint64_t>(value);
  const Uint128 scaled = Uint128{high} * kReciprocal + ((Uint128{low} * kReciprocal) >> 64);
  auto q = static_cast<std::uint64_t>(scaled >> 59);
  Uint128 r = value - Uint128{q} * kTen18;
  if (r >= kTen18) {
    ++q;
    r -= kTen18;
  }
  const auto rest = static_cast<std::uint64_t>(r);
  out = WriteDecimal(out, q);
  PutPair(out, static_cast<std::uint32_t>(rest / (kTen8 * kTen8)));
  PutEightDigits(out + 2, static_cast<std::uint32_t>(rest % (kTen8 * kTen8) / kTen8));
  PutEightDigits(out + 10, static_cast<std::uint32_t>(rest % kTen8));
  return out + 18;
}

// C(n, k) for k = first, first + 2, ... in one 128-bit integer.
class MediumCoefficients {
 public:
  MediumCoefficients(int n, int firstK)
      : n_(n), k_(firstK), value_(firstK == 0 ? 1 : static_cast<Uint128>(n)) {}

  bool IsOne() const { return value_ == 1; }
  char* Write(char* out) const { return WriteDecimal128(out, value_); }
  void Advance() {
    if (k_ + 2 <= n_) value_ = StepExactly(value_, n_, k_);
    k_ += 2;
  }

 private:
  int n_;
  int k_;
  Uint128 value_;
};

// An exact natural number in base 10^9, least significant limb first: the
// digits are the limbs themselves, so writing it needs no conversion.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint64_t kLimbBase = 1000000000;

// Division by an invariant divisor as one multiplication: with 2^s < d <= 2^(s+1)
// and m = ceil(2^(64+s) / d) < 2^64, the quotient of any x < 2^63 is
// (x * m) >> (64 + s).
struct Reciprocal {
  Reciprocal() = default;
  explicit Reciprocal(std::uint64_t d)
      : divisor(d),
        shift(63 - __builtin_clzll(d - 1)),
        multiplier(CeilingOfTwoToThe64PlusShiftOver(d, shift)) {}
  std::uint64_t Quotient(std::uint64_t x) const {
    return static_cast<std::uint64_t>((Uint128{x} * multiplier) >> 64) >> shift;
  }
  std::uint64_t divisor = 1;
  int shift = 0;
  std::uint64_t multiplier = 0;

 private:
  // ceil(2^(64+s) / d) for d < 2^32 in 64-bit divisions (a 128-bit one is a
  // library call): 2^64 = q * d + r, so 2^(64+s) = (q * 2^s) * d + r * 2^s,
  // and r * 2^s < d * 2^s < 2^63.
  static std::uint64_t CeilingOfTwoToThe64PlusShiftOver(std::uint64_t d, int s) {
    std::uint64_t q = UINT64_MAX / d;
    std::uint64_t r = UINT64_MAX - q * d + 1;
    if (r == d) {
      ++q;
      r = 0;
    }
    const std::uint64_t low = r << s;
    return (q << s) + low / d + (low % d != 0 ? 1 : 0);
  }
};

// N numbers walked in one loop, the shorter ones padded with zero limbs: their
// carry (or remainder) chains are independent, and the processor runs them side
// by side, where one alone would leave it waiting on each limb.
template <std::size_t N>
std::size_t PadToLongest(const std::array<Limbs*, N>& x) {
  std::size_t size = 0;
  for (const Limbs* limbs : x) size = std::max(size, limbs->size());
  for (Limbs* limbs : x) limbs->resize(size, 0);
  return size;
}

// x[c] *= factor[c], from the lowest limb. Factors are below 2^32, so
// limb * factor + carry < 2^62.
template <std::size_t N>
void MultiplyEach(const std::array<Limbs*, N>& x, const std::array<std::uint64_t, N>& factor) {
  const std::size_t size = PadToLongest(x);
  std::array<std::uint32_t*, N> limbs;
  for (std::size_t c = 0; c < N; ++c) limbs[c] = x[c]->data();
  std::array<std::uint64_t, N> carry{};
  for (std::size_t i = 0; i < size; ++i) {
    for (std::size_t c = 0; c < N; ++c) {
      const std::uint64_t product = limbs[c][i] * factor[c] + carry[c];
      carry[c] = product / kLimbBase;
      limbs[c][i] = static_cast<std::uint32_t>(product - carry[c] * kLimbBase);
    }
  }
  for (std::size_t c = 0; c < N; ++c) {
    for (; carry[c] != 0; carry[c] /= kLimbBase) {
      x[c]->push_back(static_cast<std::uint32_t>(carry[c] % kLimbBase));
    }
  }
}

// x[c] /= divisor[c], long division from the highest limb; every division is
// exact. Each partial dividend remainder * 10^9 + limb is below d * 10^9 < 2^62.
template <std::size_t N>
void DivideEachExactly(const std::array<Limbs*, N>& x, const std::array<Reciprocal, N>& divisor) {
  const std::size_t size = PadToLongest(x);
  std::array<std::uint32_t*, N> limbs;
  for (std::size_t c = 0; c < N; ++c) limbs[c] = x[c]->data();
  std::array<std::uint64_t, N> remainder{};
  for (std::size_t i = size; i-- > 0;) {
    for (std::size_t c = 0; c < N; ++c) {
      const std::uint64_t partial = remainder[c] * kLimbBase + limbs[c][i];
      const std::uint64_t q = divisor[c].Quotient(partial);
      remainder[c] = partial - q * divisor[c].divisor;
      limbs[c][i] = static_cast<std::uint32_t>(q);
    }
  }
  for (Limbs* number : x) {
    while (number->size() > 1 && number->back() == 0) number->pop_back();
  }
}

// x[c] = C(n, j[c]) becomes C(n, j[c] + 2): multiplied by (n - j)(n - j - 1),
// then divided by (j + 1)(j + 2).
template <std::size_t N>
void StepEach(int n, const std::array<Limbs*, N>& x, const std::array<int, N>& j) {
  std::array<std::uint64_t, N> factor;
  std::array<Reciprocal, N> divisor;
  for (std::size_t c = 0; c < N; ++c) {
    factor[c] = StepMultiplier(n, j[c]);
    divisor[c] = Reciprocal(StepDivisor(j[c]));
  }
  MultiplyEach(x, factor);
  DivideEachExactly(x, divisor);
}

// C(n, j) from its prime factors, by Legendre's formula: the exponent of p is
// the sum over its powers q <= n of n / q - j / q - (n - j) / q. Factors are
// gathered below 2^32 before each pass over the number.
Limbs BinomialFromPrimes(int n, int j, const std::vector<int>& primes) {
  Limbs x{1};
  std::uint64_t factor = 1;
  for (const int p : primes) {
    int exponent = 0;
    for (std::int64_t q = p; q <= n; q *= p) {
      exponent += static_cast<int>(n / q - j / q - (n - j) / q);
    }
    for (; exponent > 0; --exponent) {
      if (factor * static_cast<std::uint64_t>(p) >= (std::uint64_t{1} << 32)) {
        MultiplyEach<1>({&x}, {factor});
        factor = 1;
      }
      factor *= static_cast<std::uint64_t>(p);
    }
  }
  MultiplyEach<1>({&x}, {factor});
  return x;
}

std::vector<int> PrimesUpTo(int n) {
  std::vector<bool> composite(static_cast<std::size_t>(n) + 1, false);
  std::vector<int> primes;
  for (int p = 2; p <= n; ++p) {
    if (composite[static_cast<std::size_t>(p)]) continue;
    primes.push_back(p);
    for (std::int64_t m = std::int64_t{p} * p; m <= n; m += p) composite[static_cast<std::size_t>(m)] = true;
  }
  return primes;
}

// C(n, k) for k = first, first + 2, ... exactly, all computed before the text
// is laid out. Each comes from the one before it, and that chain of steps waits
// on every limb; so the range of k is cut into kChains pieces, each piece's
// first coefficient is found from its prime factors, and the pieces' chains
// advance side by side in one loop, which the processor overlaps.
//
// For even n, C(n, k) = C(n, n - k) with k and n - k of one parity: only k up
// to n / 2 are computed, and the second half of the terms copies the first
// half's digits from where they were written, in the same text buffer, which
// stays in place until the text is finished.
class BigCoefficients {
 public:
  BigCoefficients(int n, int firstK)
      : n_(n), first_(firstK), k_(firstK), mirrored_(n % 2 == 0), last_(mirrored_ ? n / 2 : n) {
    const int count = last_ >= first_ ? (last_ - first_) / 2 + 1 : 0;
    stride_ = CoefficientDigitsBound(n) / 9 + 3;
    limbs_.resize(static_cast<std::size_t>(count) * stride_);
    sizes_.resize(static_cast<std::size_t>(count));
    if (count >= kChainsFromCount) {
      Compute<kChains>(count);
    } else if (count > 0) {
      Compute<1>(count);
    }
    if (mirrored_) written_.resize(static_cast<std::size_t>(count));
  }

  bool IsOne() const {
    if (InSecondHalf()) return k_ == n_;  // C(n, n); every other one is larger
    const std::size_t i = Index(k_);
    return sizes_[i] == 1 && limbs_[i * stride_] == 1;
  }

  char* Write(char* out) {
    if (InSecondHalf()) {
      // The first half's term for n - k, which has the same parity.
      const auto [begin, end] = written_[Index(n_ - k_)];
      std::memcpy(out, begin, static_cast<std::size_t>(end - begin));
      return out + (end - begin);
    }
    const std::size_t i = Index(k_);
    const std::uint32_t* c = limbs_.data() + i * stride_;
    char* const begin = out;
    out = WriteDecimal(out, c[sizes_[i] - 1]);
    for (std::size_t l = sizes_[i] - 1; l-- > 0;) out = WriteNineDigits(out, c[l]);
    if (mirrored_) written_[i] = {begin, out};
    return out;
  }

  void Advance() { k_ += 2; }

 private:
  // Three chains fit the processor's registers (four spill and gain nothing);
  // below 64 coefficients finding the pieces' starts costs more than it saves.
  static constexpr std::size_t kChains = 3;
  static constexpr int kChainsFromCount = 64;

  bool InSecondHalf() const { return mirrored_ && k_ > last_; }
  std::size_t Index(int k) const { return static_cast<std::size_t>(k - first_) / 2; }

  void Store(std::size_t index, const Limbs& x) {
    std::memcpy(limbs_.data() + index * stride_, x.data(), x.size() * sizeof x[0]);
    sizes_[index] = x.size();
  }

  // Piece c holds the coefficients from index start[c] on; the first piece
  // also takes the count's remainder, one by one, before the others join.
  template <std::size_t N>
  void Compute(int count) {
    const int length = count / static_cast<int>(N);
    const int extra = count - length * static_cast<int>(N);
    std::array<Limbs, N> x;
    std::array<int, N> index;
    const std::vector<int> primes = N > 1 ? PrimesUpTo(n_) : std::vector<int>{};
    for (std::size_t c = 0; c < N; ++c) {
      index[c] = extra + static_cast<int>(c) * length;
      x[c].reserve(stride_);
      if (c > 0) x[c] = BinomialFromPrimes(n_, first_ + 2 * index[c], primes);
    }
    x[0].assign(1, 1);
    if (first_ == 1) {
      x[0].clear();
      for (std::uint64_t v = static_cast<std::uint64_t>(n_); v != 0; v /= kLimbBase) {
        x[0].push_back(static_cast<std::uint32_t>(v % kLimbBase));
      }
    }
    for (int i = 0; i < extra; ++i) {
      Store(static_cast<std::size_t>(i), x[0]);
      StepEach<1>(n_, {&x[0]}, {first_ + 2 * i});
    }
    std::array<Limbs*, N> chains;
    for (std::size_t c = 0; c < N; ++c) chains[c] = &x[c];
    for (int step = 0; step < length; ++step) {
      std::array<int, N> k;
      for (std::size_t c = 0; c < N; ++c) {
        Store(static_cast<std::size_t>(index[c] + step), x[c]);
        k[c] = first_ + 2 * (index[c] + step);
      }
      if (step + 1 < length) StepEach<N>(n_, chains, k);
    }
  }

  static char* WriteNineDigits(char* out, std::uint32_t limb) {
    out[0] = static_cast<char>('0' + limb / 100000000);
    PutEightDigits(out + 1, limb % 100000000);
    return out + 9;
  }

  int n_;
  int first_;
  int k_;
  bool mirrored_;
  int last_;  // the largest k computed: n / 2 when the second half is copied
  std::size_t stride_;  // limbs per coefficient in limbs_, enough for the largest
  std::vector<std::uint32_t> limbs_;  // C(n, first + 2i) at limbs_[i * stride_], lowest first
  std::vector<std::size_t> sizes_;    // its number of limbs
  // Where the digits of the first half's terms were written, by index.
  std::vector<std::pair<const char*, const char*>> written_;
};

// Sign of the tn and ctg terms: none for the first one, then "+" for k = 0 or 1
// (mod 4) and "-" for k = 2 or 3 (mod 4).
void PutFractionSign(TextWriter& text, int k, int firstK) {
  if (k == firstK) return;
  text.Put((k % 4 == 0 || k % 4 == 1) ? '+' : '-');
}

// A coefficient followed by a factor: "15*", or nothing for 1.
template <class Coefficients>
void PutFactorCoefficient(TextWriter& text, Coefficients& c) {
  if (c.IsOne()) return;
  text.PutCoefficient(c);
  text.Put('*');
}

// One layout per text, for either kind of coefficient.
template <class Coefficients>
void Cos(int n, TextWriter& text) {
  Coefficients c(n, 0);
  for (int k = 0; k <= n; k += 2, c.Advance()) {
    if (k > 0) text.Put((k % 4 == 0) ? '+' : '-');
    const bool one = c.IsOne();
    if (!one) text.PutCoefficient(c);
    if (k < n) {
      if (!one) text.Put('*');
      text.PutPower("cos", n - k);
    }
    if (k >= 2) {
      if (k < n) text.Put('*');
      text.Put("sin^");
      text.PutNumber(static_cast<std::uint64_t>(k));
      text.Put('x');
    }
  }
}

template <class Coefficients>
void Sin(int n, TextWriter& text) {
  Coefficients c(n, 1);
  for (int k = 1; k <= n; k += 2, c.Advance()) {
    if (k > 1) text.Put((k % 4 == 1) ? '+' : '-');
    if (k < n) {
      PutFactorCoefficient(text, c);
      text.PutPower("cos", n - k);
      text.Put('*');
    }
    text.PutPower("sin", k);
  }
}

template <class Coefficients>
void TnNumerator(int n, TextWriter& text) {
  Coefficients c(n, 1);
  for (int k = 1; k <= n; k += 2, c.Advance()) {
    PutFractionSign(text, k, 1);
    PutFactorCoefficient(text, c);
    text.PutPower("tn", k);
  }
}

template <class Coefficients>
void TnDenominator(int n, TextWriter& text) {
  Coefficients c(n, 0);
  for (int k = 0; k <= n; k += 2, c.Advance()) {
    PutFractionSign(text, k, 0);
    if (k == 0) {
      text.PutCoefficient(c);  // always "1"
    } else {
      PutFactorCoefficient(text, c);
      text.Put("tn^");
      text.PutNumber(static_cast<std::uint64_t>(k));
      text.Put('x');
    }
  }
}

template <class Coefficients>
void CtgNumerator(int n, TextWriter& text) {
  Coefficients c(n, 0);
  for (int k = 0; k <= n; k += 2, c.Advance()) {
    PutFractionSign(text, k, 0);
    const bool one = c.IsOne();
    if (!one) text.PutCoefficient(c);
    if (k < n) {
      if (!one) text.Put('*');
      text.PutPower("ctg", n - k);
    } else {
      text.Put('1');  // the constant term of an even n; its coefficient 1 was not written
    }
  }
}

template <class Coefficients>
void CtgDenominator(int n, TextWriter& text) {
  Coefficients c(n, 1);
  for (int k = 1; k <= n; k += 2, c.Advance()) {
    PutFractionSign(text, k, 1);
    if (k < n) {
      PutFactorCoefficient(text, c);
      text.PutPower("ctg", n - k);
    } else {
      text.Put('1');  // the constant term of an odd n
    }
  }
}

// The kind of coefficient and the buffer for n; the empty text for n < 0.
// Up to n = 119 the text is built on the stack and copied once into a string of
// its length; beyond, in the string itself, cut to length at the end.
template <void (*Small)(int, TextWriter&), void (*Medium)(int, TextWriter&),
          void (*Big)(int, TextWriter&)>
std::string Build(int n) {
  if (n < 0) return {};
  if (n > kMaxN) {
    throw std::out_of_range("n = " + std::to_string(n) + " is beyond the builders' largest, " +
                            std::to_string(kMaxN));
  }
  if (n <= kMediumMaxN) {
    char buffer[LengthBound(kMediumMaxN)];  // the bound grows with n
    TextWriter text(buffer);
    if (n <= kSmallMaxN) {
      Small(n, text);
    } else {
      Medium(n, text);
    }
    return std::string(buffer, text.Length());
  }
  std::string result(LengthBound(n), '\0');
  TextWriter text(result.data());
  Big(n, text);
  result.resize(text.Length());
  return result;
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

std::string CosExpansion(int n) {
  return Build<Cos<SmallCoefficients>, Cos<MediumCoefficients>, Cos<BigCoefficients>>(n);
}
std::string SinExpansion(int n) {
  return Build<Sin<SmallCoefficients>, Sin<MediumCoefficients>, Sin<BigCoefficients>>(n);
}
std::string TnNumerator(int n) {
  return Build<TnNumerator<SmallCoefficients>, TnNumerator<MediumCoefficients>, TnNumerator<BigCoefficients>>(n);
}
std::string TnDenominator(int n) {
  return Build<TnDenominator<SmallCoefficients>, TnDenominator<MediumCoefficients>, TnDenominator<BigCoefficients>>(n);
}
std::string CtgNumerator(int n) {
  return Build<CtgNumerator<SmallCoefficients>, CtgNumerator<MediumCoefficients>, CtgNumerator<BigCoefficients>>(n);
}
std::string CtgDenominator(int n) {
  return Build<CtgDenominator<SmallCoefficients>, CtgDenominator<MediumCoefficients>, CtgDenominator<BigCoefficients>>(n);
}

}  // namespace formulas
