// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/rewrite/laurent.h"

#include <bit>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace formulas::rewrite {

std::uint32_t RemainderOf(const Integer& a, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  const auto limbs = a.Limbs();
  for (std::size_t i = limbs.size(); i-- > 0;) remainder = (remainder * Integer::kBase + limbs[i]) % divisor;
  return static_cast<std::uint32_t>(remainder);
}

Natural MagnitudeOf(const Integer& a) { return Natural::FromLimbs(a.Limbs()); }

namespace {

std::uint64_t CheckedProduct(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) throw std::overflow_error("a denominator beyond 64 bits");
  return product;
}

void MultiplyBy(Gauss& g, const Integer& factor) {
  if (!g.re.IsZero()) g.re = g.re * factor;
  if (!g.im.IsZero()) g.im = g.im * factor;
}

void MultiplyBy(Gauss& g, std::uint64_t factor) {
  if (factor < (1u << 31)) {
    g.re.MultiplyBy(static_cast<std::int64_t>(factor));
    g.im.MultiplyBy(static_cast<std::int64_t>(factor));
  } else {
    MultiplyBy(g, Integer(static_cast<std::int64_t>(factor)));
  }
}

// g *= i.
void TimesUnit(Gauss& g) {
  std::swap(g.re, g.im);
  rewrite::Negate(g.re);
}

}  // namespace

Laurent Laurent::Constant(bool hyperbolic, Integer numerator, std::uint64_t denominator) {
  Laurent p(hyperbolic);
  if (numerator.IsZero()) return p;
  p.coefficients_.push_back({std::move(numerator), Integer()});
  p.twos_ = static_cast<unsigned>(std::countr_zero(denominator));
  p.odd_ = denominator >> p.twos_;
  return p;
}

Laurent Laurent::Cosine(bool hyperbolic, int k) {
  Laurent p = Constant(hyperbolic, Integer(1));
  p.MultiplyByCosine(k);
  return p;
}

Laurent Laurent::Sine(bool hyperbolic, int k) {
  Laurent p = Constant(hyperbolic, Integer(1));
  p.MultiplyBySine(k);
  return p;
}

Laurent Laurent::PowerProduct(bool hyperbolic, int k, unsigned a, unsigned b) {
  Laurent p = Constant(hyperbolic, Integer(1));
  const int n = static_cast<int>(a + b);
  if (n == 0) return p;
  // The coefficients q_j of w^j in (w + 1/w)^a (w - 1/w)^b, j = n, n - 2, ...:
  // q_n = 1, q_(j-2) = ((n + j + 2) q_(j+2) + 2(b - a) q_j) / (j - 2 - n).
  std::vector<Integer> q(static_cast<std::size_t>(n) + 1);  // q[(j + n)/2]
  q[static_cast<std::size_t>(n)] = Integer(1);
  for (int j = n; j > -n; j -= 2) {
    const auto at = static_cast<std::size_t>((j + n) / 2);
    Integer next = at + 1 <= static_cast<std::size_t>(n) ? q[at + 1] : Integer();
    next.MultiplyBy(n + j + 2);
    Integer middle = q[at];
    middle.MultiplyBy(2 * (static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a)));
    next += middle;
    const int divisor = j - 2 - n;  // < 0
    next.DivideBy(static_cast<std::uint32_t>(-divisor));
    next.MultiplyBy(-1);
    q[at - 1] = std::move(next);
  }
  // w = z^k; over 2^n, and i^b for the sines (1/i^b = (-i)^b).
  p.low_ = -k * n;
  p.coefficients_.assign(static_cast<std::size_t>(2 * k * n) + 1, Gauss{});
  const unsigned turn = hyperbolic ? 0 : b % 4;
  for (int i = 0; i <= n; ++i) {
    Gauss& g = p.coefficients_[static_cast<std::size_t>(2 * k * i)];
    Integer& value = q[static_cast<std::size_t>(i)];
    if (turn == 2 || turn == 1) value.MultiplyBy(-1);
    if (turn % 2 == 0) g.re = std::move(value);
    else g.im = std::move(value);
  }
  p.twos_ = static_cast<unsigned>(n);
  p.Trim();
  return p;
}

void Laurent::Trim() {
  std::size_t begin = 0;
  while (begin < coefficients_.size() && coefficients_[begin].IsZero()) ++begin;
  if (begin == coefficients_.size()) {
    coefficients_.clear();
    low_ = 0;
    return;
  }
  std::size_t end = coefficients_.size();
  while (coefficients_[end - 1].IsZero()) --end;
  coefficients_.erase(coefficients_.begin() + static_cast<std::ptrdiff_t>(end), coefficients_.end());
  coefficients_.erase(coefficients_.begin(), coefficients_.begin() + static_cast<std::ptrdiff_t>(begin));
  low_ += static_cast<int>(begin);
}

void Laurent::CommonDenominator(Laurent& other) {
  Laurent* lower = twos_ < other.twos_ ? this : &other;
  const unsigned raise = std::max(twos_, other.twos_) - lower->twos_;
  for (Gauss& g : lower->coefficients_) {
    for (unsigned left = raise; left > 0;) {
      const unsigned step = std::min(left, 30u);
      g.re.MultiplyBy(std::int64_t{1} << step);
      g.im.MultiplyBy(std::int64_t{1} << step);
      left -= step;
    }
  }
  lower->twos_ += raise;
  const std::uint64_t gcd = std::gcd(odd_, other.odd_);
  const std::uint64_t mine = other.odd_ / gcd, theirs = odd_ / gcd;
  if (mine != 1)
    for (Gauss& g : coefficients_) MultiplyBy(g, mine);
  if (theirs != 1)
    for (Gauss& g : other.coefficients_) MultiplyBy(g, theirs);
  odd_ = other.odd_ = CheckedProduct(odd_, mine);
}

Laurent& Laurent::Add(const Laurent& given, bool subtract) {
  if (given.IsZero()) return *this;
  Laurent other = given;
  if (IsZero()) {
    *this = std::move(other);
    if (subtract) Negate();
    return *this;
  }
  CommonDenominator(other);
  const int low = std::min(low_, other.low_), high = std::max(High(), other.High());
  if (low < low_) {
    coefficients_.insert(coefficients_.begin(), static_cast<std::size_t>(low_ - low), Gauss{});
    low_ = low;
  }
  coefficients_.resize(static_cast<std::size_t>(high - low_ + 1));
  for (std::size_t t = 0; t < other.coefficients_.size(); ++t) {
    Gauss& g = coefficients_[t + static_cast<std::size_t>(other.low_ - low_)];
    AddTo(g.re, other.coefficients_[t].re, subtract);
    AddTo(g.im, other.coefficients_[t].im, subtract);
  }
  Trim();
  return *this;
}

Laurent operator*(const Laurent& a, const Laurent& b) {
  Laurent p(a.hyperbolic_);
  if (a.IsZero() || b.IsZero()) return p;
  p.low_ = a.low_ + b.low_;
  p.twos_ = a.twos_ + b.twos_;
  p.odd_ = CheckedProduct(a.odd_, b.odd_);
  p.coefficients_.resize(a.coefficients_.size() + b.coefficients_.size() - 1);
  // Powers of cos ky fill every k-th place: the loops visit the others never.
  std::vector<std::size_t> nonzero;
  for (std::size_t j = 0; j < b.coefficients_.size(); ++j)
    if (!b.coefficients_[j].IsZero()) nonzero.push_back(j);
  for (std::size_t i = 0; i < a.coefficients_.size(); ++i) {
    const Gauss& x = a.coefficients_[i];
    if (x.IsZero()) continue;
    for (const std::size_t j : nonzero) {
      const Gauss& y = b.coefficients_[j];
      Gauss& out = p.coefficients_[i + j];
      if (!x.re.IsZero() && !y.re.IsZero()) out.re += x.re * y.re;
      if (!x.im.IsZero() && !y.im.IsZero()) out.re -= x.im * y.im;
      if (!x.re.IsZero() && !y.im.IsZero()) out.im += x.re * y.im;
      if (!x.im.IsZero() && !y.re.IsZero()) out.im += x.im * y.re;
    }
  }
  p.Trim();
  return p;
}

void Laurent::MultiplyByBinomial(int k, bool plus) {
  // z^k P + (+-1) z^-k P, from the top down so that each old coefficient is
  // read before it is overwritten.
  const std::size_t n = coefficients_.size(), shift = 2 * static_cast<std::size_t>(k);
  coefficients_.resize(n + shift);
  for (std::size_t t = n + shift; t-- > 0;) {
    Gauss& g = coefficients_[t];
    if (!plus) {
      rewrite::Negate(g.re);
      rewrite::Negate(g.im);
    }
    if (t >= shift) {
      const Gauss& from = coefficients_[t - shift];
      g.re += from.re;
      g.im += from.im;
    }
  }
  low_ -= k;
  Trim();
}

void Laurent::MultiplyByCosine(int k) {
  if (k == 0 || IsZero()) return;
  MultiplyByBinomial(k, true);
  ++twos_;
}

void Laurent::MultiplyBySine(int k) {
  if (k == 0) {
    coefficients_.clear();
    low_ = 0;
    return;
  }
  if (IsZero()) return;
  MultiplyByBinomial(k, false);
  ++twos_;
  // 1/i = -i.
  if (!hyperbolic_)
    for (Gauss& g : coefficients_) {
      TimesUnit(g);
      rewrite::Negate(g.re);
      rewrite::Negate(g.im);
    }
}

Laurent Laurent::Power(unsigned exponent) const {
  Laurent result = Constant(hyperbolic_, Integer(1));
  Laurent base = *this;
  while (exponent != 0) {
    if (exponent & 1) result = result * base;
    exponent >>= 1;
    if (exponent != 0) base = base * base;
  }
  return result;
}

void Laurent::Negate() {
  for (Gauss& g : coefficients_) {
    rewrite::Negate(g.re);
    rewrite::Negate(g.im);
  }
}

void Laurent::Scale(std::int64_t numerator, std::uint64_t denominator) {
  if (numerator == 0) {
    coefficients_.clear();
    low_ = 0;
    return;
  }
  const std::uint64_t magnitude =
      numerator < 0 ? 0 - static_cast<std::uint64_t>(numerator) : static_cast<std::uint64_t>(numerator);
  if (magnitude != 1)
    for (Gauss& g : coefficients_) MultiplyBy(g, magnitude);
  if (numerator < 0) Negate();
  const unsigned twos = static_cast<unsigned>(std::countr_zero(denominator));
  twos_ += twos;
  odd_ = CheckedProduct(odd_, denominator >> twos);
}

void Laurent::DivideByConstant(const Laurent& constant) {
  const Gauss& value = constant.coefficients_.at(0);
  if (!value.im.IsZero() || value.re.Limbs().size() > 2) throw std::overflow_error("a divisor beyond 64 bits");
  // Times the divisor's own denominator, then over its numerator.
  if (twos_ >= constant.twos_) {
    twos_ -= constant.twos_;
  } else {
    for (Gauss& g : coefficients_)
      for (unsigned left = constant.twos_ - twos_; left > 0;) {
        const unsigned step = std::min(left, 30u);
        g.re.MultiplyBy(std::int64_t{1} << step);
        g.im.MultiplyBy(std::int64_t{1} << step);
        left -= step;
      }
    twos_ = 0;
  }
  if (odd_ % constant.odd_ == 0) {
    odd_ /= constant.odd_;
  } else {
    for (Gauss& g : coefficients_) MultiplyBy(g, constant.odd_);
  }
  const auto limbs = value.re.Limbs();
  const std::uint64_t magnitude = limbs[0] + (limbs.size() == 2 ? std::uint64_t{limbs[1]} * Integer::kBase : 0);
  Scale(value.re.IsNegative() ? -1 : 1, magnitude);
}

bool Laurent::DivideByBinomial(int c, bool plus) {
  const std::size_t shift = 2 * static_cast<std::size_t>(c);
  if (c < 1 || coefficients_.size() <= shift) return false;
  std::vector<Gauss> p = coefficients_;
  for (std::size_t t = p.size(); t-- > shift;) {
    const Gauss& q = p[t];
    Gauss& below = p[t - shift];
    AddTo(below.re, q.re, plus);
    AddTo(below.im, q.im, plus);
  }
  for (std::size_t t = 0; t < shift; ++t)
    if (!p[t].IsZero()) return false;
  p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(shift));
  coefficients_ = std::move(p);
  low_ += c;
  // cos cy = z^-c (z^2c + 1)/2: the quotient is 2 z^c times the polynomial's.
  if (twos_ > 0) --twos_;
  else
    for (Gauss& g : coefficients_) MultiplyBy(g, 2);
  return true;
}

bool Laurent::DivideByCosine(int c) { return DivideByBinomial(c, true); }

bool Laurent::DivideBySine(int c) {
  if (!DivideByBinomial(c, false)) return false;
  // sin cy = z^-c (z^2c - 1)/(2i): one more factor i.
  if (!hyperbolic_)
    for (Gauss& g : coefficients_) TimesUnit(g);
  return true;
}

RealTerms Laurent::Real() const {
  RealTerms terms;
  if (IsZero()) return terms;
  const int top = std::max(-low_, High());
  terms.cosine.resize(static_cast<std::size_t>(top) + 1);
  terms.sine.resize(static_cast<std::size_t>(top) + 1);
  auto at = [this](int exponent) -> const Gauss* {
    if (exponent < low_ || exponent > High()) return nullptr;
    return &coefficients_[static_cast<std::size_t>(exponent - low_)];
  };
  if (const Gauss* c0 = at(0)) terms.cosine[0] = c0->re;
  for (int k = 1; k <= top; ++k) {
    const Gauss* plus = at(k);
    const Gauss* minus = at(-k);
    Integer& a = terms.cosine[static_cast<std::size_t>(k)];
    Integer& b = terms.sine[static_cast<std::size_t>(k)];
    // Trigonometric: c_k = (a - ib)/2, c_-k = (a + ib)/2.
    // Hyperbolic: c_k = (a + b)/2, c_-k = (a - b)/2.
    if (plus) a += plus->re;
    if (minus) a += minus->re;
    if (hyperbolic_) {
      if (plus) b += plus->re;
      if (minus) b -= minus->re;
    } else {
      if (minus) b += minus->im;
      if (plus) b -= plus->im;
    }
  }
  // Lowest terms: the denominator's factors that divide every coefficient.
  unsigned twos = twos_;
  std::uint64_t odd = odd_;
  auto divides = [&terms](std::uint32_t p) {
    for (const Integer& a : terms.cosine)
      if (RemainderOf(a, p) != 0) return false;
    for (const Integer& b : terms.sine)
      if (RemainderOf(b, p) != 0) return false;
    return true;
  };
  auto divide = [&terms](std::uint32_t p) {
    for (Integer& a : terms.cosine) a.DivideBy(p);
    for (Integer& b : terms.sine) b.DivideBy(p);
  };
  while (twos > 0 && divides(2)) {
    divide(2);
    --twos;
  }
  auto reduce = [&](std::uint64_t p) {
    if (p > 0xFFFFFFFFu) return;
    while (odd % p == 0 && divides(static_cast<std::uint32_t>(p))) {
      divide(static_cast<std::uint32_t>(p));
      odd /= p;
    }
  };
  std::uint64_t rest = odd;
  for (std::uint64_t p = 3; p <= rest / p; p += 2) {
    if (rest % p != 0) continue;
    while (rest % p == 0) rest /= p;
    reduce(p);
  }
  if (rest > 1) reduce(rest);
  Integer denominator(1);
  for (unsigned left = twos; left > 0;) {
    const unsigned step = std::min(left, 30u);
    denominator.MultiplyBy(std::int64_t{1} << step);
    left -= step;
  }
  if (odd != 1) denominator = denominator * Integer(static_cast<std::int64_t>(odd));
  terms.denominator = std::move(denominator);
  return terms;
}

}  // namespace formulas::rewrite
