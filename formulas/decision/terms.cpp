// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// Which terms of a typed right side differ from Kelvado's own form of the
// same identity: both sides written as coefficients of monomials in the
// functions of x, compared monomial by monomial.

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "formulas/decision/check.h"
#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"

namespace formulas {

namespace {

using Id = Expression::Id;
using Powers = std::array<int, 8>;  // the power of each function of x, by Function
using Coefficients = std::map<Powers, Rational>;

// Brings a fraction to one normal form: denominator positive, common factor divided out, so 6/-4
// becomes -3/2. Differences compares numerators and denominators field by field, which is only
// right because equal values always end up with equal fields.
Rational Make(Integer numerator, Integer denominator) {
  if (denominator.IsNegative()) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const Integer g = Integer::Gcd(numerator, denominator);
  if (!g.IsOne() && !g.IsZero()) {
    numerator = Integer::Quotient(numerator, g);
    denominator = Integer::Quotient(denominator, g);
  }
  return {std::move(numerator), std::move(denominator)};
}

Rational Plus(const Rational& a, const Rational& b) {
  return Make(a.numerator * b.denominator + b.numerator * a.denominator, a.denominator * b.denominator);
}
Rational Times(const Rational& a, const Rational& b) {
  return Make(a.numerator * b.numerator, a.denominator * b.denominator);
}

// Adds c to the coefficient of m and removes the entry when the sum is zero, so that cos x - cos x
// leaves an empty map. CompareTerms relies on this when it takes size() as the number of monomials
// present.
void AddTo(Coefficients& p, const Powers& m, const Rational& c) {
  auto [it, fresh] = p.emplace(m, c);
  if (!fresh) it->second = Plus(it->second, c);
  if (it->second.numerator.IsZero()) p.erase(it);
}

// Multiplies every term by every term. Multiplying monomials adds their exponents, and different
// pairs can give the same monomial, which is why results are accumulated through AddTo instead of
// assigned.
Coefficients Product(const Coefficients& a, const Coefficients& b) {
  Coefficients out;
  for (const auto& [ma, ca] : a)
    for (const auto& [mb, cb] : b) {
      Powers m{};
      for (std::size_t i = 0; i < m.size(); ++i) m[i] = ma[i] + mb[i];
      AddTo(out, m, Times(ca, cb));
    }
  return out;
}

// A polynomial in functions of x itself (multiple 1), or nothing.
std::optional<Coefficients> Read(const Expression& e, Id id) {
  const Node& node = e[id];
  const auto children = e.Children(node);
  switch (node.kind) {
    case Node::Kind::kNumber: return Coefficients{{Powers{}, Rational{Integer(e.Value(node)), Integer(1)}}};
    case Node::Kind::kFunction: {
      // Refuses f(2x), f(x/2), symbolic exponents and exponents below 1, since Powers has room
      // only for a whole exponent of each function of x itself.
      if (node.multiple != 1 || node.divisor != 1 || node.argument.perK != 0 || !node.power.IsConstant() ||
          node.power.constant < 1)
        return std::nullopt;
      Powers m{};
      m[static_cast<std::size_t>(node.function)] = node.power.constant;
      return Coefficients{{m, Rational{Integer(1), Integer(1)}}};
    }
    case Node::Kind::kPower: {
      // The upper limit bounds the repeated multiplication below. An exponent of 0 skips that loop
      // and leaves the constant 1, provided the base itself can be read.
      if (!node.power.IsConstant() || node.power.constant < 0 || node.power.constant > 64) return std::nullopt;
      auto base = Read(e, children[0].node);
      if (!base) return std::nullopt;
      Coefficients out{{Powers{}, Rational{Integer(1), Integer(1)}}};
      for (int i = 0; i < node.power.constant; ++i) out = Product(out, *base);
      return out;
    }
    case Node::Kind::kSum: {
      Coefficients out;
      for (const Expression::Item& item : children) {
        auto term = Read(e, item.node);
        if (!term) return std::nullopt;
        // The minus sign goes on the numerator, keeping the denominator positive as Make leaves
        // it.
        for (auto& [m, c] : *term) AddTo(out, m, item.negative ? Rational{-c.numerator, c.denominator} : c);
      }
      return out;
    }
    case Node::Kind::kProduct: {
      Coefficients out{{Powers{}, Rational{Integer(1), Integer(1)}}};
      for (const Expression::Item& item : children) {
        auto factor = Read(e, item.node);
        if (!factor) return std::nullopt;
        out = Product(out, *factor);
      }
      return out;
    }
    case Node::Kind::kFraction: {
      // Only a number below the bar: 3/2 * cos x, (cos x)/2.
      const Node& under = e[children[1].node];
      if (under.kind != Node::Kind::kNumber) return std::nullopt;
      auto over = Read(e, children[0].node);
      const Integer d(e.Value(under));
      if (!over || d.IsZero()) return std::nullopt;
      // Make reduces again, since the new divisor may share a factor with the numerator: (2*cos
      // x)/4 is stored with 1/2.
      for (auto& [m, c] : *over) c = Make(c.numerator, c.denominator * d);
      return over;
    }
    default: return std::nullopt;
  }
}

// Turns a stored sum into the same map that Read produces. A front factor is multiplied in by
// adding its power to every term, so sin x times a term in cos^2x becomes the monomial cos^2x*sin
// x; null means there is no such factor.
Coefficients FromSum(const Sum& sum, const Factor* front) {
  Coefficients out;
  for (const Term& term : sum) {
    Powers m{};
    for (const Factor& f : term.Factors()) m[static_cast<std::size_t>(f.function)] += f.power;
    if (front) m[static_cast<std::size_t>(front->function)] += front->power;
    const auto limbs = sum.Coefficient(term);
    Integer c = Integer::FromLimbs(limbs);
    // The limbs hold only the magnitude; the sign is kept separately in the term.
    if (term.negative) c = -c;
    AddTo(out, m, Rational{c, Integer(1)});
  }
  return out;
}

// The monomial as the printers write one term: coefficient 1.
std::optional<Sum> MonomialOf(const Powers& m) {
  std::vector<Factor> factors;
  for (std::size_t i = 0; i < m.size(); ++i)
    if (m[i] > 0) factors.push_back(Factor{static_cast<Function>(i), 1, m[i]});
  // A monomial with more factors than a term can hold cannot be shown, and Differences then gives
  // up on the whole comparison.
  if (factors.size() > kMaxFactors) return std::nullopt;
  Sum sum;  // empty for the constant term
  if (!factors.empty()) sum.Add(false, 1, factors);
  return sum;
}

// Counts shared monomials whatever their coefficients, so a term with a mistyped coefficient still
// counts towards recognising the form.
std::size_t Overlap(const Coefficients& given, const Coefficients& form) {
  std::size_t count = 0;
  for (const auto& [m, c] : given) count += form.count(m);
  return count;
}

// An empty list means that both sides agree, while nullopt means that some difference could not be
// written as a term. Given 4cos^3x - 2cos x against 4cos^3x - 3cos x, the list has one entry, for
// cos x, with -2 and -3.
std::optional<std::vector<TermDifference>> Differences(const Coefficients& given, const Coefficients& expected) {
  std::vector<TermDifference> out;
  // Returns false only when the monomial cannot be written; equal coefficients count as success
  // and add nothing.
  auto add = [&out](const Powers& m, const Rational& g, const Rational& x) {
    if (g.numerator == x.numerator && g.denominator == x.denominator) return true;
    auto monomial = MonomialOf(m);
    if (!monomial) return false;
    out.push_back({std::move(*monomial), g, x});
    return true;
  };
  const Rational zero{Integer(0), Integer(1)};
  for (const auto& [m, x] : expected) {
    auto found = given.find(m);
    if (!add(m, found == given.end() ? zero : found->second, x)) return std::nullopt;
  }
  // Shared monomials were compared in the first pass, so only the extra ones remain, each with an
  // expected coefficient of zero.
  for (const auto& [m, g] : given)
    if (!expected.count(m) && !add(m, g, zero)) return std::nullopt;
  return out;
}

}  // namespace

// The terms that differ, when the left side is f(nx) and the right side is a
// polynomial (or for tn, ctg, th, cth a quotient of two) in the monomials of
// one of Kelvado's forms of it; the form sharing the most monomials is the
// one compared against.
std::optional<std::vector<TermDifference>> CompareTerms(const Expression& e, Id left, Id right) {
  const Node& l = e[left];
  if (l.kind != Node::Kind::kFunction || l.divisor != 1 || l.argument.perK != 0 || l.power != Linear{1, 0} ||
      l.multiple < 1 || l.multiple > kMaxN)
    return std::nullopt;
  const Node& r = e[right];
  const bool quotient = IsFraction(l.function);
  std::optional<Coefficients> over, under;
  if (quotient) {
    if (r.kind != Node::Kind::kFraction) return std::nullopt;
    over = Read(e, e.Children(r)[0].node);
    under = Read(e, e.Children(r)[1].node);
    if (!under) return std::nullopt;
  } else {
    over = Read(e, right);
  }
  if (!over) return std::nullopt;
  std::optional<std::vector<TermDifference>> best;
  std::size_t bestOverlap = 0;
  for (const auto& form : FormsOf(l.function, l.multiple)) {
    const Identity identity = form ? FormIdentity(l.function, l.multiple, form) : ExpansionIdentity(l.function, l.multiple);
    const Side& side = identity.right;
    std::size_t overlap = 0;
    std::optional<std::vector<TermDifference>> differences;
    if (quotient) {
      if (side.shape != Side::Shape::kQuotient) continue;
      const Coefficients top = FromSum(side.sum, nullptr);
      const Coefficients bottom = FromSum(side.denominator, nullptr);
      overlap = Overlap(*over, top) + Overlap(*under, bottom);
      // At least half of the typed monomials must occur in the form. With three typed, one shared
      // is too few (2 < 3) and two are enough (4 >= 3).
      if (2 * overlap < over->size() + under->size()) continue;
      auto a = Differences(*over, top);
      auto b = Differences(*under, bottom);
      if (!a || !b) continue;
      // Numerator differences come first, followed by those of the denominator, in one list.
      a->insert(a->end(), b->begin(), b->end());
      differences = std::move(a);
    } else {
      if (side.shape != Side::Shape::kSum && side.shape != Side::Shape::kFactorTimesSum) continue;
      const Coefficients expected =
          FromSum(side.sum, side.shape == Side::Shape::kFactorTimesSum ? &side.factor : nullptr);
      overlap = Overlap(*over, expected);
      if (2 * overlap < over->size()) continue;
      differences = Differences(*over, expected);
    }
    // The strict comparison keeps the earlier form on a tie, and starting from zero it rejects a
    // form that shares no monomial at all.
    if (differences && overlap > bestOverlap) {
      bestOverlap = overlap;
      best = std::move(differences);
    }
  }
  if (best && best->empty()) return std::nullopt;
  return best;
}

}  // namespace formulas
