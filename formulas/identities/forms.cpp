// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/identities/forms.h"

#include <string>

namespace formulas {
namespace {

// "cos(4x)", "sin x": how a message names a function of a multiple of x.
std::string Named(Function function, int multiple) {
  const std::string name(FunctionName(function));
  return multiple == 1 ? name + " x" : name + "(" + std::to_string(multiple) + "x)";
}

// One of Chebyshev's polynomials in base x, highest power first:
//   T_n: coefficient of base^(n-2k) is n/(n-k) C(n-k, k) 2^(n-2k-1), k = 0..n/2
//   U_m: coefficient of base^(m-2k) is C(m-k, k) 2^(m-2k),           k = 0..m/2
// each from the one before by one multiplication and one exact division by
// numbers below 2^32. The sign of the term of k is that of `negativeFirst`,
// flipped every step when `alternate`.
struct Chebyshev {
  enum class Kind { kFirst, kSecond } kind;
  int degree;  // n for T_n, m for U_m
  Function base;
  bool negativeFirst;
  bool alternate;
};

Sum Build(const Chebyshev& p) {
  const int d = p.degree;
  Sum sum;
  const std::size_t terms = static_cast<std::size_t>(d / 2 + 1);
  // The first coefficient, 2^(d-1) or 2^d, is the largest, with d log10(2) + 1 digits.
  const std::size_t limbs = static_cast<std::size_t>(d) * 30103 / 100000 / 9 + 2;
  sum.reserve(terms, terms * limbs);
  const bool first = p.kind == Chebyshev::Kind::kFirst;
  Natural c = d == 0 ? Natural(1) : Natural::PowerOfTwo(static_cast<unsigned>(first ? d - 1 : d));
  for (int k = 0; 2 * k <= d; ++k) {
    const int power = d - 2 * k;
    const bool negative = p.negativeFirst != (p.alternate && k % 2 == 1);
    const Factor factor{p.base, 1, power};
    sum.Add(negative, c.Limbs(), std::span(&factor, power == 0 ? 0 : 1));
    if (2 * (k + 1) > d) break;
    // T: (d-2k)(d-2k-1) / (4(k+1)(d-k-1)); U: (d-2k)(d-2k-1) / (4(k+1)(d-k)).
    const std::uint64_t multiplier =
        static_cast<std::uint64_t>(power) * static_cast<std::uint64_t>(power - 1);
    const std::uint64_t divisor = 4 * static_cast<std::uint64_t>(k + 1) *
                                  static_cast<std::uint64_t>(first ? d - k - 1 : d - k);
    c.MultiplyBy(static_cast<std::uint32_t>(multiplier));
    c.DivideExactlyBy(static_cast<std::uint32_t>(divisor));
  }
  return sum;
}

// front * (sum), or the one product when the sum has one term: sin(2x) =
// 2*sin x*cos x rather than sin x*(2*cos x), and sin x alone for n = 1.
Side FactorTimes(Function front, Sum sum) {
  const Factor factor{front, 1, 1};
  Side side;
  if (sum.size() == 1) {
    const Term& term = sum[0];
    Factor factors[kMaxFactors] = {factor};
    std::size_t count = 1;
    for (const Factor& f : term.Factors()) factors[count++] = f;
    side.sum.Add(term.negative, sum.Coefficient(term), std::span(factors, count));
    return side;
  }
  side.shape = Side::Shape::kFactorTimesSum;
  side.factor = factor;
  side.sum = std::move(sum);
  return side;
}

bool IsCosine(Function function) { return function == CosineOf(function); }

// The left side's own function, if it is one of the pair the form is in.
bool InPair(Function function, Function in) {
  return !IsFraction(function) && !IsFraction(in) && IsHyperbolic(function) == IsHyperbolic(in);
}

bool Exists(Function function, int n, Function in) {
  if (IsFraction(function)) return in == function;
  if (!InPair(function, in)) return false;
  // Only sin(nx) and sh(nx) of even n have no form in their own function of x.
  return IsCosine(function) || IsCosine(in) || n % 2 == 1;
}

// "in cos x and sin x (the default)", "in cos x (sin x times a polynomial in cos x)".
std::string Described(Function function, int n, std::optional<Function> in) {
  if (!in) {
    if (IsFraction(function)) return "the quotient in " + Named(function, 1) + " (the default)";
    return "in " + Named(CosineOf(function), 1) + " and " + Named(SineOf(function), 1) +
           " (the default)";
  }
  const std::string named = "in " + Named(*in, 1);
  const bool product = IsCosine(function) ? !IsCosine(*in) && n % 2 == 1 : IsCosine(*in);
  if (!IsFraction(function) && product) {
    return named + " (" + Named(function, 1) + " times a polynomial in " + Named(*in, 1) + ")";
  }
  return named + " alone";
}

}  // namespace

std::vector<std::optional<Function>> FormsOf(Function function, int n) {
  std::vector<std::optional<Function>> forms{std::nullopt};
  if (IsFraction(function)) return forms;
  for (const Function in : {CosineOf(function), SineOf(function)})
    if (Exists(function, n, in)) forms.emplace_back(in);
  return forms;
}

Identity FormIdentity(Function function, int n, std::optional<Function> in) {
  if (!in || (IsFraction(function) && *in == function)) return ExpansionIdentity(function, n);
  if (n < 1 || n > kExactMaxN) {
    throw std::out_of_range("function(nx) is written for n from 1 to " +
                            std::to_string(kExactMaxN) + ", not " + std::to_string(n));
  }
  if (!Exists(function, n, *in)) {
    std::string message = Named(function, n) + " has no form in " + Named(*in, 1);
    if (IsFraction(function)) {
      message += ": it is a quotient in " + Named(function, 1) + " alone";
    } else if (!InPair(function, *in)) {
      message += ": it is written in " + Named(CosineOf(function), 1) + " and " +
                 Named(SineOf(function), 1);
    } else {
      message += " alone: for even n, " + std::string(FunctionName(function)) +
                 "(nx) is not a polynomial in " + Named(*in, 1);
    }
    message += "; its forms:";
    const auto forms = FormsOf(function, n);
    for (std::size_t i = 0; i < forms.size(); ++i) {
      message += i == 0 ? " " : i + 1 == forms.size() ? " and " : ", ";
      message += Described(function, n, forms[i]);
    }
    throw FormError(message);
  }
  const bool hyperbolic = IsHyperbolic(function);
  // In the sine every trigonometric sign flips with (-1)^floor(n/2); the
  // hyperbolic ones are all "+". In the cosine the signs alternate.
  const bool inSine = !IsCosine(*in);
  const bool alternate = !(inSine && hyperbolic);
  const bool negativeFirst = inSine && !hyperbolic && (n / 2) % 2 == 1;
  Identity identity;
  identity.left = FunctionOf(function, n);
  const bool cosine = IsCosine(function);
  // cos(nx) in cos x, cos(nx) of even n and sin(nx) of odd n in sin x: T_n.
  if (cosine ? !inSine || n % 2 == 0 : inSine) {
    identity.right.sum = Build({Chebyshev::Kind::kFirst, n, *in, negativeFirst, alternate});
    return identity;
  }
  // The left side's own function of x times U_(n-1) in the other.
  identity.right =
      FactorTimes(function, Build({Chebyshev::Kind::kSecond, n - 1, *in, negativeFirst, alternate}));
  return identity;
}

}  // namespace formulas
