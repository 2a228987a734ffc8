// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/decision/polynomial.h"

#include <algorithm>
#include <utility>

namespace formulas {

namespace {

// Arithmetic on polynomials kept as vectors of terms sorted by packed exponent key, without
// repeated keys or zero coefficients, so that a linear merge adds two of them and comparing the
// vectors compares the polynomials. Products may leave powers of s and S above one; Reduce
// rewrites those, one pair of variables at a time, through a dense table or through merges. The
// builders of cos(my), sin(my) and their hyperbolic twins emit normal forms directly. Exponents
// share one 64-bit key, so each must stay below 2^16 or it carries into its neighbour.
constexpr std::uint64_t kSinField = 0xFFFFull << 32;
constexpr std::uint64_t kShField = 0xFFFFull;

// a + sign * b, both sorted.
std::vector<PolynomialTerm> Merge(const std::vector<PolynomialTerm>& a, const std::vector<PolynomialTerm>& b,
                                  bool subtract) {
  // The result is built apart from the inputs, so p -= p works although both arguments are then
  // the same vector.
  std::vector<PolynomialTerm> out;
  out.reserve(a.size() + b.size());
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].monomial < b[j].monomial)) {
      out.push_back(a[i++]);
    } else if (i == a.size() || b[j].monomial < a[i].monomial) {
      out.push_back({b[j].monomial, subtract ? -b[j].coefficient : b[j].coefficient});
      ++j;
    } else {
      Integer sum = a[i].coefficient;
      if (subtract) sum -= b[j].coefficient;
      else sum += b[j].coefficient;
      // Dropping a cancelled term here keeps zero coefficients out, which IsZero and equality rely
      // on.
      if (!sum.IsZero()) out.push_back({a[i].monomial, std::move(sum)});
      ++i;
      ++j;
    }
  }
  return out;
}

}  // namespace

Polynomial::Polynomial(Integer constant) {
  // Zero is stored as no terms, not as a term with coefficient 0.
  if (!constant.IsZero()) terms_.push_back({Monomial{}, std::move(constant)});
}

Polynomial Polynomial::Of(Monomial monomial, Integer coefficient) {
  Polynomial p;
  if (!coefficient.IsZero()) p.terms_.push_back({monomial, std::move(coefficient)});
  return p;
}

std::size_t Polynomial::LimbCount() const {
  std::size_t count = 0;
  for (const PolynomialTerm& t : terms_) count += t.coefficient.Limbs().size();
  return count;
}

Monomial Polynomial::Degrees() const {
  // Maxima are taken per variable, so the result need not be a term of the polynomial: c^3 + s
  // gives c^3 s. Zero gives the monomial 1.
  unsigned c = 0, s = 0, ch = 0, sh = 0;
  for (const PolynomialTerm& t : terms_) {
    c = std::max(c, t.monomial.Cos());
    s = std::max(s, t.monomial.Sin());
    ch = std::max(ch, t.monomial.Ch());
    sh = std::max(sh, t.monomial.Sh());
  }
  return Monomial::Of(c, s, ch, sh);
}

Monomial Polynomial::CommonMonomial() const {
  // Without this return the starting 0xFFFF exponents would come back for the zero polynomial.
  if (terms_.empty()) return {};
  unsigned c = 0xFFFF, s = 0xFFFF, ch = 0xFFFF, sh = 0xFFFF;
  for (const PolynomialTerm& t : terms_) {
    c = std::min(c, t.monomial.Cos());
    s = std::min(s, t.monomial.Sin());
    ch = std::min(ch, t.monomial.Ch());
    sh = std::min(sh, t.monomial.Sh());
  }
  return Monomial::Of(c, s, ch, sh);
}

Polynomial& Polynomial::operator+=(const Polynomial& other) {
  terms_ = Merge(terms_, other.terms_, false);
  return *this;
}

Polynomial& Polynomial::operator-=(const Polynomial& other) {
  terms_ = Merge(terms_, other.terms_, true);
  return *this;
}

Polynomial Polynomial::operator-() const {
  Polynomial p = *this;
  for (PolynomialTerm& t : p.terms_) t.coefficient = -t.coefficient;
  return p;
}

// The product is not reduced: s times s stays s^2 until Reduce is called. When one side is a
// single term, shifting keys and scaling coefficients keeps the order, so the sort in FromTerms is
// avoided.
Polynomial operator*(const Polynomial& a, const Polynomial& b) {
  if (a.IsZero() || b.IsZero()) return {};
  if (a.IsMonomial() || b.IsMonomial()) {
    const bool aSingle = a.IsMonomial();
    Polynomial p = aSingle ? b : a;
    const PolynomialTerm& single = aSingle ? a.terms_[0] : b.terms_[0];
    p.MultiplyBy(single.monomial);
    p.MultiplyBy(single.coefficient);
    return p;
  }
  std::vector<PolynomialTerm> terms;
  terms.reserve(a.terms_.size() * b.terms_.size());
  for (const PolynomialTerm& x : a.terms_)
    for (const PolynomialTerm& y : b.terms_) terms.push_back({x.monomial * y.monomial, x.coefficient * y.coefficient});
  return Polynomial::FromTerms(std::move(terms));
}

void Polynomial::MultiplyBy(const Integer& factor) {
  if (factor.IsZero()) {
    terms_.clear();
    return;
  }
  if (factor.IsOne()) return;
  for (PolynomialTerm& t : terms_) t.coefficient *= factor;
}

void Polynomial::MultiplyBy(Monomial monomial) {
  // Adding one monomial's key to all keys keeps their order.
  for (PolynomialTerm& t : terms_) t.monomial = t.monomial * monomial;
}

void Polynomial::DivideBy(Monomial monomial) {
  // The packed subtraction is right only if every term has at least these exponents; otherwise a
  // field borrows from the one above it. Order is kept, since all keys drop by the same amount.
  for (PolynomialTerm& t : terms_) t.monomial.key -= monomial.key;
}

Integer Polynomial::Content() const {
  Integer g;
  for (const PolynomialTerm& t : terms_) {
    g = Integer::Gcd(g, t.coefficient);
    if (g.IsOne()) break;
  }
  // The sign comes from the term with the highest key, so dividing by the content leaves that
  // coefficient positive: 6C - 4c has content -2 and becomes -3C + 2c. The early break above is
  // harmless, as the sign is read separately.
  if (!terms_.empty() && terms_.back().coefficient.IsNegative()) g = -g;
  return g;
}

void Polynomial::DivideExactly(const Integer& divisor) {
  if (divisor.IsOne()) return;
  // The divisor must divide every coefficient, as Content does. A zero polynomial has content 0,
  // but then there is no term to divide.
  for (PolynomialTerm& t : terms_) t.coefficient = Integer::Quotient(t.coefficient, divisor);
}

Polynomial Polynomial::FromTerms(std::vector<PolynomialTerm> terms) {
  std::sort(terms.begin(), terms.end(),
            [](const PolynomialTerm& a, const PolynomialTerm& b) { return a.monomial < b.monomial; });
  Polynomial p;
  for (PolynomialTerm& t : terms) {
    if (!p.terms_.empty() && p.terms_.back().monomial == t.monomial) {
      p.terms_.back().coefficient += t.coefficient;
      // Popping exposes a smaller monomial, so a further repeat starts a new term: 2, -2, 5 on one
      // monomial ends as 5.
      if (p.terms_.back().coefficient.IsZero()) p.terms_.pop_back();
    } else if (!t.coefficient.IsZero()) {
      p.terms_.push_back(std::move(t));
    }
  }
  return p;
}

namespace {

// Reduces one pair (s against c, or S against C) in a polynomial of any
// variables: the terms grouped by the power of s, Horner's scheme over s^2.
void ReducePair(std::vector<PolynomialTerm>& terms, bool hyperbolic) {
  const std::uint64_t field = hyperbolic ? kShField : kSinField;
  const int shift = hyperbolic ? 0 : 32;
  const int partnerShift = hyperbolic ? 16 : 48;
  unsigned top = 0;
  bool others = false;  // a variable of the other pair
  const std::uint64_t otherFields = hyperbolic ? (0xFFFFull << 48 | kSinField) : (0xFFFFull << 16 | kShField);
  unsigned partnerTop = 0;
  for (const PolynomialTerm& t : terms) {
    top = std::max(top, static_cast<unsigned>((t.monomial.key & field) >> shift));
    partnerTop = std::max(partnerTop, static_cast<unsigned>(t.monomial.key >> partnerShift & 0xFFFF));
    others = others || (t.monomial.key & otherFields) != 0;
  }
  // With s at most to the first power throughout, the pair is already in normal form.
  if (top < 2) return;
  if (!others) {
    // Dense: parts[r][i][k] = coefficient of partner^k square^i s^r.
    std::vector<std::vector<Integer>> parts[2];
    parts[0].resize(top / 2 + 1);
    parts[1].resize(top / 2 + 1);
    for (PolynomialTerm& t : terms) {
      const unsigned b = static_cast<unsigned>((t.monomial.key & field) >> shift);
      const unsigned k = static_cast<unsigned>(t.monomial.key >> partnerShift & 0xFFFF);
      std::vector<Integer>& part = parts[b % 2][b / 2];
      if (part.size() <= k) part.resize(partnerTop + 1);
      // A plain move suffices because the terms hold no repeated monomial, so each (power of s,
      // power of partner) slot is filled at most once.
      part[k] = std::move(t.coefficient);
    }
    std::vector<PolynomialTerm> out;
    for (unsigned r = 0; r < 2; ++r) {
      std::vector<Integer> acc;
      for (std::size_t i = parts[r].size(); i-- > 0;) {
        if (!acc.empty()) {
          // Room for two more partner powers. Going down from the top, acc[k - 2] still holds its
          // old value when read. For s^4 acc goes 1, then 1 - c^2, then 1 - 2c^2 + c^4.
          acc.resize(acc.size() + 2);
          // acc * (1 - partner^2) or acc * (partner^2 - 1), from the top.
          for (std::size_t k = acc.size(); k-- > 0;) {
            if (k >= 2) {
              if (hyperbolic) {
                // new[k] = old[k-2] - old[k]
                acc[k] = -acc[k];
                acc[k] += acc[k - 2];
              } else {
                acc[k] -= acc[k - 2];
              }
            } else if (hyperbolic) {
              acc[k] = -acc[k];
            }
          }
        }
        std::vector<Integer>& part = parts[r][i];
        if (acc.size() < part.size()) acc.resize(part.size());
        for (std::size_t k = 0; k < part.size(); ++k)
          if (!part[k].IsZero()) acc[k] += part[k];
      }
      for (std::size_t k = 0; k < acc.size(); ++k) {
        if (acc[k].IsZero()) continue;
        const std::uint64_t key = std::uint64_t{k} << partnerShift | std::uint64_t{r} << shift;
        out.push_back({Monomial{key}, std::move(acc[k])});
      }
    }
    // Even and odd powers of s were emitted one after the other, but their keys interleave (c^2,
    // c^2 s, c^3).
    std::sort(out.begin(), out.end(),
              [](const PolynomialTerm& a, const PolynomialTerm& b) { return a.monomial < b.monomial; });
    terms = std::move(out);
    return;
  }
  // Sparse: parts by the power of s, the s field cleared.
  std::vector<std::vector<PolynomialTerm>> byPower(top + 1);
  for (PolynomialTerm& t : terms) {
    const unsigned b = static_cast<unsigned>((t.monomial.key & field) >> shift);
    byPower[b].push_back({Monomial{t.monomial.key & ~field}, std::move(t.coefficient)});
  }
  const Monomial partnerSquare{std::uint64_t{2} << partnerShift};
  std::vector<PolynomialTerm> out;
  for (unsigned r = 0; r < 2; ++r) {
    std::vector<PolynomialTerm> acc;
    // b starts one above the highest power of parity r and is decremented first, so the unsigned
    // counter never wraps. With top = 5 and r = 0 it handles 4, 2, 0 and skips 3 and 1.
    for (unsigned b = (top - r) / 2 * 2 + r + 1; b >= r + 1;) {
      b -= 1;
      if (b % 2 != r) continue;
      // The multiplication happens even if byPower[b] is empty: a missing power of s still counts
      // as one Horner step.
      if (!acc.empty()) {
        std::vector<PolynomialTerm> shifted = acc;
        for (PolynomialTerm& t : shifted) t.monomial = t.monomial * partnerSquare;
        // C^2 acc - acc for the hyperbolic pair, acc - c^2 acc for the other. Shifting all keys
        // equally left both inputs sorted, as Merge requires.
        acc = hyperbolic ? Merge(shifted, acc, true) : Merge(acc, shifted, true);
      }
      std::sort(byPower[b].begin(), byPower[b].end(),
                [](const PolynomialTerm& x, const PolynomialTerm& y) { return x.monomial < y.monomial; });
      acc = Merge(acc, byPower[b], false);
      if (b < 2) break;
    }
    // The s field was cleared while grouping, so OR can put the remaining power r back.
    for (PolynomialTerm& t : acc) out.push_back({Monomial{t.monomial.key | std::uint64_t{r} << shift}, std::move(t.coefficient)});
  }
  std::sort(out.begin(), out.end(),
            [](const PolynomialTerm& a, const PolynomialTerm& b) { return a.monomial < b.monomial; });
  terms = std::move(out);
}

}  // namespace

void Polynomial::Reduce() {
  // The two passes are independent: each changes only the exponents of its own pair.
  ReducePair(terms_, false);
  ReducePair(terms_, true);
}

namespace {

// The coefficients of c^(m - 2k) in T_m (chebyshevT) or of c^(m - 1 - 2k) in
// U_(m-1), each from the one before by a ratio of small whole numbers.
Polynomial Chebyshev(int m, bool second, bool hyperbolic) {
  const int degree = second ? m - 1 : m;
  const int partnerShift = hyperbolic ? 16 : 48;
  Integer coefficient = 1;
  // Both kinds start from the leading coefficient 2^(m-1) for m >= 1. For T_4 the ratios then give
  // 8, -8, 1, that is 8c^4 - 8c^2 + 1.
  for (int i = 0; i < (degree > 0 ? degree - (second ? 0 : 1) : 0); ++i) coefficient.MultiplyBy(2);
  if (!second && m == 0) coefficient = 1;
  std::vector<PolynomialTerm> terms;
  for (int k = 0; 2 * k <= degree; ++k) {
    if (k > 0) {
      // T: -(m - 2k + 2)(m - 2k + 1) / (4 k (m - k));
      // U: -(m - 2k + 1)(m - 2k) / (4 k (m - k)).
      const std::int64_t j = k - 1;
      const std::int64_t a = second ? (m - 1 - 2 * j) : (m - 2 * j);
      // Both multiplications must come before the division, since the ratio alone need not be
      // whole: for T_4 the first step is 8 * -4 * 3 / 12 = -8.
      coefficient.MultiplyBy(-a);
      coefficient.MultiplyBy(a - 1);
      const std::int64_t under = 4 * (j + 1) * (second ? (m - 1 - j) : (m - j - 1));
      // Exact by the closed forms of both coefficients; under < 2^32.
      coefficient.DivideBy(static_cast<std::uint32_t>(under));
    }
    const unsigned power = static_cast<unsigned>(degree - 2 * k);
    terms.push_back({Monomial{std::uint64_t{power} << partnerShift}, coefficient});
  }
  return Polynomial::FromTerms(std::move(terms));
}

}  // namespace

Polynomial CosOfMultiple(int m, bool hyperbolic) {
  if (m == 0) return Polynomial(Integer(1));
  return Chebyshev(m, false, hyperbolic);
}

Polynomial SinOfMultiple(int m, bool hyperbolic) {
  if (m == 0) return {};
  Polynomial p = Chebyshev(m, true, hyperbolic);
  // U holds only the partner variable, so this factor brings s or S to exactly the first power and
  // no Reduce is needed: sin 2y = 2cs.
  p.MultiplyBy(hyperbolic ? Monomial::Of(0, 0, 0, 1) : Monomial::Of(0, 1, 0, 0));
  return p;
}

}  // namespace formulas
