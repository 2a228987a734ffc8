// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/rewrite/laurent.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace formulas::rewrite {

// Calculates exactly with sums of cosines and sines of multiples of one angle y, written as
// polynomials in z and 1/z, where z is e^(iy), or e^y for the hyperbolic ones. Coefficients are
// complex integers over one denominator, 2^twos_ times odd_. Constant, Cosine, Sine and
// PowerProduct build such sums, the operators and divisions combine them, and Real turns the
// result back into cosines and sines. Terms stay sorted by exponent and without zeros, which
// merging and dividing rely on. Common factors may stay in the fraction until Real brings it to
// lowest terms.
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
  // Used for the odd part of a denominator: it throws where a silent wrap would change the value.
  // Powers of two are kept as a count in twos_ and do not come through here.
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
  // i(re + i im) = -im + i re, so 3 + 4i becomes -4 + 3i.
  std::swap(g.re, g.im);
  rewrite::Negate(g.re);
}

}  // namespace

Laurent Laurent::Constant(bool hyperbolic, Integer numerator, std::uint64_t denominator) {
  Laurent p(hyperbolic);
  // Zero is the polynomial without terms; a term with a zero coefficient must not be stored.
  if (numerator.IsZero()) return p;
  p.terms_.push_back({0, Gauss{std::move(numerator), Integer()}});
  // Splits the denominator, which must not be 0, into its twos and an odd rest: 12 gives twos_ = 2
  // and odd_ = 3.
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

// cos^a(ky) sin^b(ky), or the hyperbolic pair, from a recurrence along the coefficients instead of
// a + b multiplications. k must be positive, or the terms would not come out in rising order.
Laurent Laurent::PowerProduct(bool hyperbolic, int k, unsigned a, unsigned b) {
  Laurent p = Constant(hyperbolic, Integer(1));
  const int n = static_cast<int>(a + b);
  if (n == 0) return p;
  if (n == 1) {
    // cos ky = (z^k + z^-k)/2, sin ky = (z^k - z^-k)/(2i): no recurrence.
    p.terms_.clear();
    if (b == 0 || hyperbolic) {
      p.terms_.push_back({-k, Gauss{Integer(b == 0 ? 1 : -1), Integer()}});
      p.terms_.push_back({k, Gauss{Integer(1), Integer()}});
    } else {
      // 1/(2i) = -i/2, so z^k gets -i and z^-k gets i; the 2 goes into twos_.
      p.terms_.push_back({-k, Gauss{Integer(), Integer(1)}});
      p.terms_.push_back({k, Gauss{Integer(), Integer(-1)}});
    }
    p.twos_ = 1;
    return p;
  }
  // The coefficients q_j of w^j in (w + 1/w)^a (w - 1/w)^b, j = n, n - 2, ...:
  // q_n = 1, q_(j-2) = ((n + j + 2) q_(j+2) + 2(b - a) q_j) / (j - 2 - n).
  std::vector<Integer> q(static_cast<std::size_t>(n) + 1);  // q[(j + n)/2]
  q[static_cast<std::size_t>(n)] = Integer(1);
  // For a = 2, b = 0 and n = 2: q_2 = 1; j = 2 gives -4 / -2 = 2 for q_0; j = 0 gives (4 * 1 - 4 *
  // 2) / -4 = 1 for q_-2, the 1, 2, 1 of (w + 1/w)^2.
  for (int j = n; j > -n; j -= 2) {
    const auto at = static_cast<std::size_t>((j + n) / 2);
    Integer next = at + 1 <= static_cast<std::size_t>(n) ? q[at + 1] : Integer();
    next.MultiplyBy(n + j + 2);
    Integer middle = q[at];
    middle.MultiplyBy(2 * (static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a)));
    next += middle;
    const int divisor = j - 2 - n;  // < 0
    // The division is exact, since the coefficients are whole. It takes a positive divisor, and
    // the sign follows in the next step.
    next.DivideBy(static_cast<std::uint32_t>(-divisor));
    next.MultiplyBy(-1);
    q[at - 1] = std::move(next);
  }
  // w = z^k; over 2^n, and i^b for the sines (1/i^b = (-i)^b).
  p.terms_.clear();
  // (-i)^b repeats after four: 1, -i, -1, i. An odd turn makes the coefficient imaginary, and
  // turns 1 and 2 make it negative.
  const unsigned turn = hyperbolic ? 0 : b % 4;
  for (int i = 0; i <= n; ++i) {
    Integer& value = q[static_cast<std::size_t>(i)];
    // Zeros do occur: (w + 1/w)(w - 1/w) has no middle term.
    if (value.IsZero()) continue;
    if (turn == 2 || turn == 1) value.MultiplyBy(-1);
    Gauss g;
    if (turn % 2 == 0) g.re = std::move(value);
    else g.im = std::move(value);
    p.terms_.push_back({k * (2 * i - n), std::move(g)});
  }
  // Each of the n factors brings a 1/2.
  p.twos_ = static_cast<unsigned>(n);
  return p;
}

std::size_t Laurent::MaxLimbs() const {
  std::size_t most = 0;
  for (const auto& [e, g] : terms_) most = std::max({most, g.re.Limbs().size(), g.im.Limbs().size()});
  return most;
}

void Laurent::Trim() {
  // Drops terms that have cancelled; the denominator stays as it is.
  std::erase_if(terms_, [](const std::pair<int, Gauss>& t) { return t.second.IsZero(); });
}

// One entry for each exponent from Low() to High(), gaps as zeros: the exponents -2, 0 and 2 give
// five entries. Zero has no lowest exponent and gives an empty vector.
std::vector<Gauss> Laurent::Dense() const {
  std::vector<Gauss> dense;
  if (IsZero()) return dense;
  dense.resize(static_cast<std::size_t>(High() - Low()) + 1);
  for (const auto& [e, g] : terms_) dense[static_cast<std::size_t>(e - Low())] = g;
  return dense;
}

// The inverse of Dense: entry t becomes the exponent low + t. Going upwards and skipping zeros
// leaves the terms sorted and trimmed.
void Laurent::FromDense(int low, std::vector<Gauss> dense) {
  terms_.clear();
  for (std::size_t t = 0; t < dense.size(); ++t)
    if (!dense[t].IsZero()) terms_.push_back({low + static_cast<int>(t), std::move(dense[t])});
}

// Changes both polynomials without changing their values, so that their coefficients can be added
// directly.
void Laurent::CommonDenominator(Laurent& other) {
  Laurent* lower = twos_ < other.twos_ ? this : &other;
  const unsigned raise = std::max(twos_, other.twos_) - lower->twos_;
  for (auto& [e, g] : lower->terms_) {
    for (unsigned left = raise; left > 0;) {
      // In steps of at most 2^30, since the difference in twos may be far larger than one factor
      // can hold.
      const unsigned step = std::min(left, 30u);
      g.re.MultiplyBy(std::int64_t{1} << step);
      g.im.MultiplyBy(std::int64_t{1} << step);
      left -= step;
    }
  }
  lower->twos_ += raise;
  // The odd parts go to their least common multiple: 9 and 15 have the gcd 3, so these terms are
  // multiplied by 5, the other's by 3, and both end over 45.
  const std::uint64_t gcd = std::gcd(odd_, other.odd_);
  const std::uint64_t mine = other.odd_ / gcd, theirs = odd_ / gcd;
  if (mine != 1)
    for (auto& [e, g] : terms_) MultiplyBy(g, mine);
  if (theirs != 1)
    for (auto& [e, g] : other.terms_) MultiplyBy(g, theirs);
  odd_ = other.odd_ = CheckedProduct(odd_, mine);
}

Laurent& Laurent::Add(const Laurent& given, bool subtract) {
  if (given.IsZero()) return *this;
  // CommonDenominator changes both sides, so the given one is copied; this also lets a polynomial
  // be added to itself.
  Laurent other = given;
  if (IsZero()) {
    *this = std::move(other);
    if (subtract) Negate();
    return *this;
  }
  CommonDenominator(other);
  std::vector<std::pair<int, Gauss>> merged;
  merged.reserve(terms_.size() + other.terms_.size());
  std::size_t i = 0, j = 0;
  while (i < terms_.size() || j < other.terms_.size()) {
    // Merges two sorted lists: this side's term goes first while its exponent is lower or the
    // other side is used up.
    if (j == other.terms_.size() || (i < terms_.size() && terms_[i].first < other.terms_[j].first)) {
      merged.push_back(std::move(terms_[i++]));
      continue;
    }
    auto& theirs = other.terms_[j++];
    // Negated before the exponents are compared, so a term that is added to one of ours and a term
    // that stands alone both carry the right sign.
    if (subtract) {
      rewrite::Negate(theirs.second.re);
      rewrite::Negate(theirs.second.im);
    }
    if (i < terms_.size() && terms_[i].first == theirs.first) {
      auto mine = std::move(terms_[i++]);
      mine.second.re += theirs.second.re;
      mine.second.im += theirs.second.im;
      // A sum that cancels is left out, so no zero term gets in.
      if (!mine.second.IsZero()) merged.push_back(std::move(mine));
      continue;
    }
    merged.push_back(std::move(theirs));
  }
  terms_ = std::move(merged);
  return *this;
}

Laurent operator*(const Laurent& a, const Laurent& b) {
  Laurent p(a.hyperbolic_);
  if (a.IsZero() || b.IsZero()) return p;
  p.twos_ = a.twos_ + b.twos_;
  p.odd_ = CheckedProduct(a.odd_, b.odd_);
  // Dense where the product fills its span (powers of one angle), sorted
  // pairs where it is a few terms far apart (cosines of large multiples).
  const long long span = static_cast<long long>(a.High() - a.Low()) + (b.High() - b.Low()) + 1;
  const long long pairs = static_cast<long long>(a.terms_.size()) * static_cast<long long>(b.terms_.size());
  auto multiplyInto = [](Gauss& out, const Gauss& x, const Gauss& y) {
    // A product of cosines multiplies by 1 again and again.
    if (y.im.IsZero() && y.re.IsOne()) {
      out.re += x.re;
      out.im += x.im;
      return;
    }
    // The four parts of a complex product; skipping zero parts saves work where a coefficient is
    // purely real or imaginary.
    if (!x.re.IsZero() && !y.re.IsZero()) out.re += x.re * y.re;
    if (!x.im.IsZero() && !y.im.IsZero()) out.re -= x.im * y.im;
    if (!x.re.IsZero() && !y.im.IsZero()) out.im += x.re * y.im;
    if (!x.im.IsZero() && !y.re.IsZero()) out.im += x.im * y.re;
  };
  if (span <= 4 * pairs) {
    const int low = a.Low() + b.Low();
    std::vector<Gauss> dense(static_cast<std::size_t>(span));
    for (const auto& [ea, x] : a.terms_)
      for (const auto& [eb, y] : b.terms_) multiplyInto(dense[static_cast<std::size_t>(ea + eb - low)], x, y);
    p.FromDense(low, std::move(dense));
    return p;
  }
  std::vector<std::pair<int, Gauss>> products;
  products.reserve(static_cast<std::size_t>(pairs));
  for (const auto& [ea, x] : a.terms_)
    for (const auto& [eb, y] : b.terms_) {
      products.push_back({ea + eb, Gauss{}});
      multiplyInto(products.back().second, x, y);
    }
  // Brings equal exponents side by side, so that the next loop can add them in one pass.
  std::sort(products.begin(), products.end(),
                   [](const auto& l, const auto& r) { return l.first < r.first; });
  for (auto& term : products) {
    if (!p.terms_.empty() && p.terms_.back().first == term.first) {
      p.terms_.back().second.re += term.second.re;
      p.terms_.back().second.im += term.second.im;
    } else {
      p.terms_.push_back(std::move(term));
    }
  }
  // Zeros go after the last addition, because a sum may pass through zero and grow again.
  p.Trim();
  return p;
}

void Laurent::MultiplyByBinomial(int k, bool plus) {
  // z^k P + (+-1) z^-k P: two shifted copies merged.
  Laurent up(hyperbolic_), down(hyperbolic_);
  up.terms_ = terms_;
  for (auto& term : up.terms_) term.first += k;
  down.terms_ = std::move(terms_);
  for (auto& term : down.terms_) term.first -= k;
  up.twos_ = down.twos_ = twos_;
  up.odd_ = down.odd_ = odd_;
  // Both copies have the same denominator, so Add leaves it alone and the terms can be taken back
  // without it. The 1/2 of the cosine or sine is left to the callers.
  down.Add(up, !plus);
  if (!plus) down.Negate();  // the shifted-down copy carries the minus
  terms_ = std::move(down.terms_);
}

void Laurent::MultiplyByCosine(int k) {
  // cos 0 = 1 changes nothing, and no 1/2 may be counted for it.
  if (k == 0 || IsZero()) return;
  MultiplyByBinomial(k, true);
  ++twos_;
}

void Laurent::MultiplyBySine(int k) {
  // sin 0 and sh 0 are 0, so the product is the zero polynomial.
  if (k == 0) {
    terms_.clear();
    return;
  }
  if (IsZero()) return;
  MultiplyByBinomial(k, false);
  ++twos_;
  // 1/i = -i.
  if (!hyperbolic_)
    for (auto& [e, g] : terms_) {
      TimesUnit(g);
      rewrite::Negate(g.re);
      rewrite::Negate(g.im);
    }
}

// By repeated squaring: for 5, binary 101, the result takes base and then base^4. An exponent of 0
// gives 1.
Laurent Laurent::Power(unsigned exponent) const {
  Laurent result = Constant(hyperbolic_, Integer(1));
  Laurent base = *this;
  while (exponent != 0) {
    if (exponent & 1) result = result * base;
    exponent >>= 1;
    // No squaring after the last bit, as that largest product would go unused.
    if (exponent != 0) base = base * base;
  }
  return result;
}

void Laurent::Negate() {
  for (auto& [e, g] : terms_) {
    rewrite::Negate(g.re);
    rewrite::Negate(g.im);
  }
}

void Laurent::Scale(std::int64_t numerator, std::uint64_t denominator) {
  if (numerator == 0) {
    terms_.clear();
    return;
  }
  // Negated as unsigned, so that the smallest 64-bit value has a magnitude too.
  const std::uint64_t magnitude =
      numerator < 0 ? 0 - static_cast<std::uint64_t>(numerator) : static_cast<std::uint64_t>(numerator);
  if (magnitude != 1)
    for (auto& [e, g] : terms_) MultiplyBy(g, magnitude);
  if (numerator < 0) Negate();
  const unsigned twos = static_cast<unsigned>(std::countr_zero(denominator));
  // The denominator, which must not be 0, joins the present one without cancelling: Scale(-3, 12)
  // multiplies the terms by -3, adds 2 to twos_ and multiplies odd_ by 3.
  twos_ += twos;
  odd_ = CheckedProduct(odd_, denominator >> twos);
}

void Laurent::DivideByConstant(const Laurent& constant) {
  // The divisor must be a single term of exponent 0; for the zero polynomial, at() throws.
  const Gauss& value = constant.terms_.at(0).second;
  if (!value.im.IsZero() || value.re.Limbs().size() > 2) throw std::overflow_error("a divisor beyond 64 bits");
  // Times the divisor's own denominator, then over its numerator.
  if (twos_ >= constant.twos_) {
    twos_ -= constant.twos_;
  } else {
    for (auto& [e, g] : terms_)
      for (unsigned left = constant.twos_ - twos_; left > 0;) {
        const unsigned step = std::min(left, 30u);
        g.re.MultiplyBy(std::int64_t{1} << step);
        g.im.MultiplyBy(std::int64_t{1} << step);
        left -= step;
      }
    twos_ = 0;
  }
  // The divisor's odd part cancels where it divides ours, and otherwise goes into the
  // coefficients.
  if (odd_ % constant.odd_ == 0) {
    odd_ /= constant.odd_;
  } else {
    for (auto& [e, g] : terms_) MultiplyBy(g, constant.odd_);
  }
  const auto limbs = value.re.Limbs();
  const std::uint64_t magnitude = limbs[0] + (limbs.size() == 2 ? std::uint64_t{limbs[1]} * Integer::kBase : 0);
  // Scale takes an unsigned denominator, so the divisor's sign moves to the numerator.
  Scale(value.re.IsNegative() ? -1 : 1, magnitude);
}

// Whether this is r times the other with a real r, given as the two constants r = numerator /
// denominator. These mean something only when the result is true: a complex r is refused after
// they have been written.
bool Laurent::ProportionalTo(const Laurent& other, Laurent& numerator, Laurent& denominator) const {
  if (terms_.size() != other.terms_.size() || other.IsZero()) return false;
  auto times = [](const Gauss& a, const Gauss& b) {
    Gauss p{a.re * b.re, a.re * b.im};
    p.re -= a.im * b.im;
    p.im += a.im * b.re;
    return p;
  };
  const Gauss& p0 = terms_[0].second;
  const Gauss& q0 = other.terms_[0].second;
  for (std::size_t i = 0; i < terms_.size(); ++i) {
    if (terms_[i].first != other.terms_[i].first) return false;
    // p_i q_0 = q_i p_0 compares the ratios without dividing. The denominators scale all terms of
    // one side alike and can be left out.
    if (!(times(terms_[i].second, q0) == times(other.terms_[i].second, p0))) return false;
  }
  // r = p0 / q0 = p0 conj(q0) / |q0|^2, over this one's and the other's denominators.
  Gauss conjugate = q0;
  rewrite::Negate(conjugate.im);
  Gauss top = times(p0, conjugate);
  // |q0|^2 is positive, since no stored term is zero. The ratio is not reduced: p0 = 2 and q0 = 3
  // give 6 / 9.
  Integer bottom = q0.re * q0.re;
  bottom += q0.im * q0.im;
  numerator = Laurent(hyperbolic_);
  numerator.terms_.push_back({0, Gauss{std::move(top.re), Integer()}});
  numerator.twos_ = twos_;
  numerator.odd_ = odd_;
  denominator = Laurent(hyperbolic_);
  denominator.terms_.push_back({0, Gauss{std::move(bottom), Integer()}});
  denominator.twos_ = other.twos_;
  denominator.odd_ = other.odd_;
  return top.im.IsZero();
}

bool Laurent::DivideByBinomial(int c, bool plus) {
  const std::size_t shift = 2 * static_cast<std::size_t>(c);
  // A polynomial with a smaller span than the divisor cannot be a multiple of it, and zero is
  // refused as well.
  if (c < 1 || IsZero() || static_cast<std::size_t>(High() - Low()) < shift) return false;
  const int low = Low();
  // Works on a copy, so a division that fails leaves the polynomial as it was.
  std::vector<Gauss> p = Dense();
  // Division by z^(2c) + 1 or z^(2c) - 1 from the top: each coefficient reached is one of the
  // quotient, and its share is taken off 2c places lower. For c = 1 and plus, 1 0 2 0 1 becomes 0
  // 0 1 0 1: no remainder, and the quotient 1 0 1.
  for (std::size_t t = p.size(); t-- > shift;) {
    const Gauss& q = p[t];
    Gauss& below = p[t - shift];
    AddTo(below.re, q.re, plus);
    AddTo(below.im, q.im, plus);
  }
  // The lowest 2c places hold the remainder.
  for (std::size_t t = 0; t < shift; ++t)
    if (!p[t].IsZero()) return false;
  p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(shift));
  FromDense(low + c, std::move(p));
  // cos cy = z^-c (z^2c + 1)/2: the quotient is 2 z^c times the polynomial's.
  if (twos_ > 0) --twos_;
  else
    for (auto& [e, g] : terms_) MultiplyBy(g, 2);
  return true;
}

// Answers what the division would find without carrying it out: it goes over the terms alone, so
// wide gaps between exponents cost nothing.
bool Laurent::Divisible(int c, bool plus) const {
  const int period = 2 * c;
  if (c < 1 || IsZero() || High() - Low() < period) return false;
  // z^(2c) = -1 (plus) or 1 modulo the divisor.
  std::vector<std::pair<int, Gauss>> residues;
  residues.reserve(terms_.size());
  for (const auto& [e, g] : terms_) {
    const int shifted = e - Low();
    Gauss value = g;
    // Each full period taken off the exponent changes the sign when z^(2c) = -1. For c = 1, z^-2 +
    // 2 + z^2 gives 1 - 2 + 1 = 0, so it is divisible.
    if (plus && (shifted / period) % 2 == 1) {
      rewrite::Negate(value.re);
      rewrite::Negate(value.im);
    }
    residues.push_back({shifted % period, std::move(value)});
  }
  std::sort(residues.begin(), residues.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  for (std::size_t i = 0; i < residues.size();) {
    Gauss sum;
    std::size_t j = i;
    for (; j < residues.size() && residues[j].first == residues[i].first; ++j) {
      sum.re += residues[j].second.re;
      sum.im += residues[j].second.im;
    }
    // The divisor fits only if every residue class adds up to zero.
    if (!sum.IsZero()) return false;
    i = j;
  }
  return true;
}

bool Laurent::DivideByCosine(int c) { return DivideByBinomial(c, true); }

bool Laurent::DivideBySine(int c) {
  // On false nothing has changed, and the factor i must not be applied.
  if (!DivideByBinomial(c, false)) return false;
  // sin cy = z^-c (z^2c - 1)/(2i): one more factor i.
  if (!hyperbolic_)
    for (auto& [e, g] : terms_) TimesUnit(g);
  return true;
}

RealTerms Laurent::Real() const {
  RealTerms terms;
  if (IsZero()) return terms;
  // Trigonometric: c_k = (a - ib)/2, c_-k = (a + ib)/2.
  // Hyperbolic: c_k = (a + b)/2, c_-k = (a - b)/2.
  std::vector<RealTerm> parts;
  parts.reserve(2 * terms_.size());
  for (const auto& [e, g] : terms_) {
    // The terms of z^k and z^-k both count towards cos ky and sin ky, each with its half.
    const int k = e < 0 ? -e : e;
    if (e == 0) {
      // Exponent 0 has no partner and no sine, so it gives one part, with k = 0.
      parts.push_back({0, false, g.re});
      continue;
    }
    if (!g.re.IsZero()) parts.push_back({k, false, g.re});
    Integer b = hyperbolic_ ? g.re : g.im;
    // The signs follow from the formulas above: sin y has -i at z and i at 1/z, both over 2. Each
    // gives a part of 1, which makes 2 over 2.
    if (hyperbolic_ ? e < 0 : e > 0) rewrite::Negate(b);
    if (!b.IsZero()) parts.push_back({k, true, std::move(b)});
  }
  // Puts the two parts of the same cosine or sine next to each other, with the cosine before the
  // sine for each k.
  std::sort(parts.begin(), parts.end(), [](const RealTerm& l, const RealTerm& r) {
    return l.k != r.k ? l.k < r.k : l.sine < r.sine;
  });
  for (RealTerm& part : parts) {
    if (!terms.terms.empty() && terms.terms.back().k == part.k && terms.terms.back().sine == part.sine) {
      terms.terms.back().coefficient += part.coefficient;
      // At most two parts share a k and a kind, so a sum of zero is final and can go.
      if (terms.terms.back().coefficient.IsZero()) terms.terms.pop_back();
    } else {
      terms.terms.push_back(std::move(part));
    }
  }
  // Lowest terms: the denominator's factors that divide every coefficient.
  unsigned twos = twos_;
  std::uint64_t odd = odd_;
  // Pointers into terms.terms, which must not grow or shrink from here on.
  std::vector<Integer*> present;
  for (RealTerm& term : terms.terms) present.push_back(&term.coefficient);
  auto divides = [&present](std::uint32_t p) {
    for (const Integer* a : present)
      if (RemainderOf(*a, p) != 0) return false;
    return true;
  };
  auto divide = [&present](std::uint32_t p) {
    for (Integer* a : present) a->DivideBy(p);
  };
  // A two leaves the denominator only if it divides all coefficients, as often as that holds.
  while (twos > 0 && divides(2)) {
    divide(2);
    --twos;
  }
  auto reduce = [&](std::uint64_t p) {
    // The division helpers take 32-bit divisors, so a larger prime stays in the denominator.
    if (p > 0xFFFFFFFFu) return;
    while (odd % p == 0 && divides(static_cast<std::uint32_t>(p))) {
      divide(static_cast<std::uint32_t>(p));
      odd /= p;
    }
  };
  std::uint64_t rest = odd;
  // Trial division from 3, as odd_ has no factor 2. p <= rest / p means p * p <= rest without
  // overflow, and a p that divides is prime, since smaller factors are gone. For 45, 3 leaves a
  // rest of 5, where the loop ends.
  for (std::uint64_t p = 3; p <= rest / p; p += 2) {
    if (rest % p != 0) continue;
    while (rest % p == 0) rest /= p;
    reduce(p);
  }
  // A rest above 1 has no factor up to its root and is itself prime.
  if (rest > 1) reduce(rest);
  // Built as an Integer, because the power of two can be far beyond 64 bits.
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
