// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/decision/check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

#include "formulas/decision/evaluation.h"

namespace formulas {

std::string Rational::ToString() const {
  if (denominator.IsOne()) return numerator.ToString();
  return numerator.ToString() + "/" + denominator.ToString();
}

namespace decision {

namespace {

using Id = Expression::Id;

struct Failure {
  Verdict verdict;
  std::string reason;
};

int Lcm(int a, int b) { return a / std::gcd(a, b) * b; }

// The lcm of the denominators of the multiples of x, and whether the formula
// has trigonometric and hyperbolic functions.
void Survey(const Expression& e, Id id, int& lcm, bool& trigonometric, bool& hyperbolic) {
  const Node& node = e[id];
  if (node.kind == Node::Kind::kFunction) {
    if (node.divisor > 0 && node.divisor <= kMaxRingMultiple) lcm = std::min(Lcm(lcm, node.divisor), kMaxRingMultiple + 1);
    (IsHyperbolic(node.function) ? hyperbolic : trigonometric) = true;
  }
  for (const Expression::Item& item : e.Children(node)) Survey(e, item.node, lcm, trigonometric, hyperbolic);
}

}  // namespace

Evaluator::Evaluator(int divisor, double work)
    : divisor_(divisor), budget_(work), work_(kMaxRingWork - work) {}

int Evaluator::Intern(Polynomial factor) {
  for (std::size_t i = 0; i < factors_.size(); ++i)
    if (factors_[i] == factor) return static_cast<int>(i);
  factors_.push_back(std::move(factor));
  return static_cast<int>(factors_.size() - 1);
}

const Polynomial& Evaluator::CosOf(int m, bool hyperbolic) {
  auto& cache = hyperbolic ? chCache_ : cosCache_;
  auto found = cache.find(m);
  if (found == cache.end()) found = cache.emplace(m, CosOfMultiple(m, hyperbolic)).first;
  return found->second;
}

const Polynomial& Evaluator::SinOf(int m, bool hyperbolic) {
  auto& cache = hyperbolic ? shCache_ : sinCache_;
  auto found = cache.find(m);
  if (found == cache.end()) found = cache.emplace(m, SinOfMultiple(m, hyperbolic)).first;
  return found->second;
}

namespace {

// The largest degree in cos y or sin y that is rewritten with the two swapped
// (to find sin^2 y in 1 - cos^2 y, or the shorter form of a difference).
constexpr unsigned kSwapMaxDegree = 200;

Polynomial SwappedPair(const Polynomial& p) {
  std::vector<PolynomialTerm> terms;
  for (const PolynomialTerm& t : p.Terms())
    terms.push_back({Monomial::Of(t.monomial.Sin(), t.monomial.Cos(), t.monomial.Ch(), t.monomial.Sh()), t.coefficient});
  return Polynomial::FromTerms(std::move(terms));
}

// A value whose numerator may still hold s^2: reduced before it multiplies
// another many-term polynomial, and at the end.
void ReduceIfMany(Polynomial& p) {
  if (!p.IsMonomial()) p.Reduce();
}

}  // namespace

// a * b, refused beyond the degrees of the ring and, with `work` the limb
// products spent so far by this check, beyond the work one check may take.
Polynomial Product(const Polynomial& a, const Polynomial& b, double& work) {
  // Each pair of terms costs its limbs' products and about as much as 20 of
  // them again in allocation and sorting.
  work += static_cast<double>(a.LimbCount()) * static_cast<double>(b.LimbCount()) +
          20.0 * static_cast<double>(a.Terms().size()) * static_cast<double>(b.Terms().size());
  if (work > kMaxRingWork) throw Outside{"формула слишком велика"};
  const Monomial da = a.Degrees();
  const Monomial db = b.Degrees();
  if (da.Cos() + db.Cos() > kMaxRingDegree || da.Sin() + db.Sin() > kMaxRingDegree ||
      da.Ch() + db.Ch() > kMaxRingDegree || da.Sh() + db.Sh() > kMaxRingDegree)
    throw Outside{"степень больше " + std::to_string(kMaxRingDegree)};
  return a * b;
}

Value Evaluator::Add(Value a, Value b, bool subtract) {
  if (subtract) b.numerator = -b.numerator;
  if (a.numerator.IsZero() && a.factors.empty() && a.scale.IsOne()) return b;
  if (b.numerator.IsZero() && b.factors.empty() && b.scale.IsOne()) return a;
  // The lcm of the two denominators, factor by factor.
  const Integer g = Integer::Gcd(a.scale, b.scale);
  Integer ma = Integer::Quotient(b.scale, g);
  Integer mb = Integer::Quotient(a.scale, g);
  Value sum;
  sum.scale = a.scale * ma;
  Polynomial ca(Integer(1));
  Polynomial cb(Integer(1));
  std::map<int, int> exponents;
  for (const auto& [f, k] : a.factors) exponents[f] = std::max(exponents[f], k);
  for (const auto& [f, k] : b.factors) exponents[f] = std::max(exponents[f], k);
  auto cofactor = [this, &exponents](const std::vector<std::pair<int, int>>& own, Polynomial& into) {
    for (const auto& [f, top] : exponents) {
      int have = 0;
      for (const auto& [g, k] : own)
        if (g == f) have = k;
      for (int i = have; i < top; ++i) {
        ReduceIfMany(into);
        into = Product(into, factors_[static_cast<std::size_t>(f)], work_);
      }
    }
  };
  cofactor(a.factors, ca);
  cofactor(b.factors, cb);
  for (const auto& [f, k] : exponents) sum.factors.push_back({f, k});
  ca.MultiplyBy(ma);
  cb.MultiplyBy(mb);
  if (!ca.IsMonomial()) {
    a.numerator.Reduce();
    ca.Reduce();
  }
  if (!cb.IsMonomial()) {
    b.numerator.Reduce();
    cb.Reduce();
  }
  sum.numerator = Product(a.numerator, ca, work_);
  sum.numerator += Product(b.numerator, cb, work_);
  Cancel(sum);
  return sum;
}

Value Evaluator::Multiply(Value a, Value b) {
  if (!a.numerator.IsMonomial() && !b.numerator.IsMonomial()) {
    a.numerator.Reduce();
    b.numerator.Reduce();
  }
  Value product;
  product.numerator = Product(a.numerator, b.numerator, work_);
  product.scale = a.scale * b.scale;
  std::map<int, int> exponents;
  for (const auto& [f, k] : a.factors) exponents[f] += k;
  for (const auto& [f, k] : b.factors) exponents[f] += k;
  for (const auto& [f, k] : exponents) {
    // A denominator multiplied out stays within the ring's degrees too.
    const Monomial d = factors_[static_cast<std::size_t>(f)].Degrees();
    const unsigned top = std::max({d.Cos(), d.Sin(), d.Ch(), d.Sh(), 1u});
    if (static_cast<long long>(k) * top > kMaxRingDegree)
      throw Outside{"степень больше " + std::to_string(kMaxRingDegree)};
    product.factors.push_back({f, k});
  }
  Cancel(product);
  return product;
}

Value Evaluator::Divide(Value a, Value b) {
  b.numerator.Reduce();
  if (b.numerator.IsZero()) throw Undefined{};
  // b = N / (scale * factors): a / b = a * scale * factors / N, and N
  // becomes factors of its own: its variables, then what is left, primitive.
  Polynomial rest = b.numerator;
  // Swapping costs the square of the degree in additions, outside the work
  // counted by Product: tn(2444x) spent a second here. Past kSwapMaxDegree the
  // divisor stays as it is (still exact; only a cancelling is left undone).
  if (rest.Degrees().Ch() == 0 && rest.Degrees().Sh() == 0 && !rest.IsMonomial() &&
      std::max(rest.Degrees().Cos(), rest.Degrees().Sin()) <= kSwapMaxDegree) {
    // 1 - cos^2 y is sin^2 y: the circle is symmetric in c and s, so
    // reducing with the two swapped finds the monomial, whose variables are
    // factors that cancel (tn(x/2) = sin x/(1 + cos x)).
    Polynomial swapped = SwappedPair(rest);
    swapped.Reduce();
    swapped = SwappedPair(swapped);
    if (swapped.IsMonomial()) rest = std::move(swapped);
  }
  const Monomial common = rest.CommonMonomial();
  rest.DivideBy(common);
  Integer content = rest.Content();
  rest.DivideExactly(content);
  Value inverse;
  inverse.numerator = Polynomial(b.scale);
  if (content.IsNegative()) {
    inverse.numerator = -inverse.numerator;
    content = -content;
  }
  inverse.scale = content;
  for (const auto& [f, k] : b.factors)
    for (int i = 0; i < k; ++i) inverse.numerator = Product(inverse.numerator, factors_[static_cast<std::size_t>(f)], work_);
  std::map<int, int> exponents;
  const unsigned powers[4] = {common.Cos(), common.Sin(), common.Ch(), common.Sh()};
  for (int v = 0; v < 4; ++v) {
    if (powers[v] == 0) continue;
    const int f = Intern(Polynomial::Of(Monomial::Of(v == 0, v == 1, v == 2, v == 3)));
    exponents[f] += static_cast<int>(powers[v]);
  }
  if (!rest.IsConstant()) exponents[Intern(std::move(rest))] += 1;
  for (const auto& [f, k] : exponents) {
    inverse.factors.push_back({f, k});
    conditions_.insert(f);
  }
  return Multiply(std::move(a), std::move(inverse));
}

Value Evaluator::Power(Value base, int power) {
  if (power < 0) return Divide(Value{Polynomial(Integer(1)), Integer(1), {}}, Power(std::move(base), -power));
  Value result{Polynomial(Integer(1)), Integer(1), {}};
  while (power > 0) {
    if (power & 1) result = Multiply(std::move(result), base);
    power >>= 1;
    if (power > 0) base = Multiply(base, base);
  }
  return result;
}

void Evaluator::Cancel(Value& v) {
  // A factor that is one variable (cos y, sin y, ...) divides out of a
  // numerator whose every term holds it: tn x * cos x is sin x.
  if (v.numerator.IsZero()) {
    v.factors.clear();
    v.scale = 1;
    return;
  }
  for (auto& [f, k] : v.factors) {
    const Polynomial& factor = factors_[static_cast<std::size_t>(f)];
    if (!factor.IsMonomial() || !factor.Terms()[0].coefficient.IsOne()) continue;
    const Monomial m = factor.Terms()[0].monomial;
    while (k > 0) {
      const Monomial common = v.numerator.CommonMonomial();
      if (common.Cos() < m.Cos() || common.Sin() < m.Sin() || common.Ch() < m.Ch() || common.Sh() < m.Sh()) break;
      v.numerator.DivideBy(m);
      --k;
    }
  }
  std::erase_if(v.factors, [](const std::pair<int, int>& fk) { return fk.second == 0; });
  if (!v.scale.IsOne()) {
    Integer g = v.scale;
    for (const PolynomialTerm& t : v.numerator.Terms()) {
      g = Integer::Gcd(g, t.coefficient);
      if (g.IsOne()) return;
    }
    v.scale = Integer::Quotient(v.scale, g);
    v.numerator.DivideExactly(g);
  }
}

Value Evaluator::FunctionValue(Function function, int m, int power) {
  const bool hyperbolic = IsHyperbolic(function);
  if ((m == 1 || m == -1) && power > 0 && !IsFraction(function)) {
    // cos^k y, sin^k y: one monomial, where squarings would copy and
    // multiply k/2 times (a printed expansion is made of these).
    const bool sine = function == Function::kSin || function == Function::kSh;
    const auto k = static_cast<unsigned>(power);
    if (k > kMaxRingDegree) throw Outside{"степень больше " + std::to_string(kMaxRingDegree)};
    const Monomial monomial = hyperbolic ? Monomial::Of(0, 0, sine ? 0 : k, sine ? k : 0)
                                         : Monomial::Of(sine ? 0 : k, sine ? k : 0, 0, 0);
    return Value{Polynomial::Of(monomial, m < 0 && sine && k % 2 == 1 ? Integer(-1) : Integer(1)), Integer(1), {}};
  }
  const bool negative = m < 0;
  const int am = negative ? -m : m;
  auto cosine = [&] { return Value{CosOf(am, hyperbolic), Integer(1), {}}; };
  auto sine = [&] {
    Polynomial p = SinOf(am, hyperbolic);
    return Value{negative ? -p : p, Integer(1), {}};
  };
  Value base;
  switch (function) {
    case Function::kCos:
    case Function::kCh: base = cosine(); break;
    case Function::kSin:
    case Function::kSh: base = sine(); break;
    case Function::kTn:
    case Function::kTh: base = Divide(sine(), cosine()); break;
    case Function::kCtg:
    case Function::kCth: base = Divide(cosine(), sine()); break;
  }
  return Power(std::move(base), power);
}

Value Evaluator::Evaluate(const Expression& e, Id id) {
  const Node& node = e[id];
  const auto children = e.Children(node);
  switch (node.kind) {
    case Node::Kind::kNumber: return Value{Polynomial(Integer(e.Value(node))), Integer(1), {}};
    case Node::Kind::kFunction: {
      if (node.argument.perK != 0 || !node.power.IsConstant()) throw Outside{"сумма по k"};
      if (node.divisor <= 0 || divisor_ % node.divisor != 0) throw Outside{"кратное x слишком сложно"};
      const long long m = static_cast<long long>(node.multiple) * (divisor_ / node.divisor);
      if (m > kMaxRingMultiple || m < -kMaxRingMultiple)
        throw Outside{"кратное x больше " + std::to_string(kMaxRingMultiple)};
      if (static_cast<long long>(m < 0 ? -m : m) * (node.power.constant < 0 ? -node.power.constant : node.power.constant) >
          kMaxRingDegree)
        throw Outside{"степень больше " + std::to_string(kMaxRingDegree)};
      return FunctionValue(node.function, static_cast<int>(m), node.power.constant);
    }
    case Node::Kind::kPower:
      if (!node.power.IsConstant()) throw Outside{"степень с буквой k"};
      if (node.power.constant > 100000 || node.power.constant < -100000) throw Outside{"степень слишком велика"};
      return Power(Evaluate(e, children[0].node), node.power.constant);
    case Node::Kind::kSum: {
      Value sum{Polynomial(), Integer(1), {}};
      // Terms without a denominator are gathered first and added in one
      // sort: a printed expansion is hundreds of monomials.
      std::vector<PolynomialTerm> plain;
      bool anyPlain = false;
      for (const Expression::Item& item : children) {
        Value term = Evaluate(e, item.node);
        if (term.factors.empty() && term.scale.IsOne()) {
          for (const PolynomialTerm& t : term.numerator.Terms())
            plain.push_back({t.monomial, item.negative ? -t.coefficient : t.coefficient});
          anyPlain = true;
          continue;
        }
        sum = Add(std::move(sum), std::move(term), item.negative);
      }
      if (anyPlain) sum = Add(std::move(sum), Value{Polynomial::FromTerms(std::move(plain)), Integer(1), {}}, false);
      return sum;
    }
    case Node::Kind::kProduct: {
      if (children.empty()) return Value{Polynomial(Integer(1)), Integer(1), {}};
      Value product = Evaluate(e, children[0].node);
      for (std::size_t i = 1; i < children.size(); ++i)
        product = Multiply(std::move(product), Evaluate(e, children[i].node));
      return product;
    }
    case Node::Kind::kFraction:
      return Divide(Evaluate(e, children[0].node), Evaluate(e, children[1].node));
    case Node::Kind::kBinomial: {
      if (!node.top.IsConstant() || !node.bottom.IsConstant()) throw Outside{"C(n, k) с буквой k"};
      const int n = node.top.constant;
      const int k = node.bottom.constant;
      if (n < 0 || n > 100000) throw Outside{"C(n, k) вне 0 ≤ n ≤ 100000"};
      Integer c = k < 0 || k > n ? Integer(0) : Integer(1);
      const int kk = std::min(k, n - k);
      for (int i = 1; k >= 0 && k <= n && i <= kk; ++i) {
        c.MultiplyBy(n - kk + i);
        c.DivideBy(static_cast<std::uint32_t>(i));
      }
      return Value{Polynomial(c), Integer(1), {}};
    }
    case Node::Kind::kUnit: throw Outside{"мнимая единица i"};
    case Node::Kind::kExp: throw Outside{"показательная функция e^x"};
    case Node::Kind::kRe:
    case Node::Kind::kIm: throw Outside{"Re и Im"};
    case Node::Kind::kSigma: throw Outside{"сумма по k"};
  }
  throw Outside{"неизвестная часть формулы"};
}

std::vector<Polynomial> Evaluator::Conditions() const {
  std::vector<Polynomial> out;
  for (const int f : conditions_) out.push_back(factors_[static_cast<std::size_t>(f)]);
  return out;
}

int DivisorOf(const Expression& e, std::span<const Id> members, bool& trigonometric, bool& hyperbolic) {
  int lcm = 1;
  trigonometric = false;
  hyperbolic = false;
  for (const Id id : members) Survey(e, id, lcm, trigonometric, hyperbolic);
  return lcm;
}

}  // namespace decision
}  // namespace formulas

// ---- The verdict, the witness and the difference.

namespace formulas {

namespace {

using Id = Expression::Id;
using decision::Evaluator;
using decision::Value;

// About a second of exact evaluation: cos(1000x)'s expansion takes 5 * 10^5.
constexpr double kMaxWitnessWork = 4e6;

Rational Normalised(Integer numerator, Integer denominator) {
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

// A rational point of the circle and of the hyperbola: cos y = (q^2 - p^2) /
// (q^2 + p^2), sin y = 2pq / (q^2 + p^2) (3/5, 4/5 first), ch y = (q^2 + p^2) /
// (q^2 - p^2), sh y = 2pq / (q^2 - p^2) (5/3, 4/3 first).
struct Point {
  Integer cos, sin, circle;    // numerators over circle
  Integer ch, sh, hyperbola;   // numerators over hyperbola
};

std::vector<std::pair<int, int>> Parameters(std::size_t count) {
  std::vector<std::pair<int, int>> out;
  for (int q = 2; out.size() < count; ++q)
    for (int p = 1; p < q && out.size() < count; ++p)
      if (std::gcd(p, q) == 1) out.push_back({p, q});
  return out;
}

Point PointOf(int p, int q) {
  const std::int64_t pp = std::int64_t{p} * p;
  const std::int64_t qq = std::int64_t{q} * q;
  return {Integer(qq - pp), Integer(2 * std::int64_t{p} * q), Integer(qq + pp),
          Integer(qq + pp), Integer(2 * std::int64_t{p} * q), Integer(qq - pp)};
}

// The exact value of a polynomial at a point, as numerator / denominator.
class PointValues {
 public:
  explicit PointValues(const Point& point) : point_(point) {}

  std::pair<Integer, Integer> Of(const Polynomial& p) {
    const Monomial degrees = p.Degrees();
    unsigned circle = 0, hyperbola = 0;
    for (const PolynomialTerm& t : p.Terms()) {
      circle = std::max(circle, t.monomial.Cos() + t.monomial.Sin());
      hyperbola = std::max(hyperbola, t.monomial.Ch() + t.monomial.Sh());
    }
    (void)degrees;
    Integer sum;
    for (const PolynomialTerm& t : p.Terms()) {
      const Monomial m = t.monomial;
      Integer term = t.coefficient;
      term *= Power(0, m.Cos());
      term *= Power(1, m.Sin());
      term *= Power(2, circle - m.Cos() - m.Sin());
      term *= Power(3, m.Ch());
      term *= Power(4, m.Sh());
      term *= Power(5, hyperbola - m.Ch() - m.Sh());
      sum += term;
    }
    return {std::move(sum), Power(2, circle) * Power(5, hyperbola)};
  }

 private:
  const Integer& Power(int variable, unsigned k) {
    std::vector<Integer>& table = powers_[variable];
    if (table.empty()) table.push_back(Integer(1));
    const Integer* base[6] = {&point_.cos, &point_.sin, &point_.circle, &point_.ch, &point_.sh, &point_.hyperbola};
    while (table.size() <= k) table.push_back(table.back() * *base[variable]);
    return table[k];
  }

  Point point_;
  std::vector<Integer> powers_[6];
};

// A side's value at a point (its denominator nonzero there).
Rational ValueAt(const Value& v, const Evaluator& ev, PointValues& values) {
  auto [num, den] = values.Of(v.numerator);
  Integer numerator = num;
  Integer denominator = den * v.scale;
  for (const auto& [f, k] : v.factors) {
    auto [fn, fd] = values.Of(ev.Factor(f));
    for (int i = 0; i < k; ++i) {
      numerator *= fd;
      denominator *= fn;
    }
  }
  return Normalised(std::move(numerator), std::move(denominator));
}

// ---- Floating point, only to show a friendly angle's decimal values: each
// value comes with a bound on the magnitudes that went into it, so that an
// angle whose values cancellation has eaten is not shown.
struct Approximate {
  double value = 0;
  double magnitude = 0;
  bool defined = true;
};

Approximate Approximately(const Expression& e, Id id, double x) {
  const Node& node = e[id];
  const auto children = e.Children(node);
  switch (node.kind) {
    case Node::Kind::kNumber: {
      const double v = Integer(e.Value(node)).ToDouble();
      return {v, v, true};
    }
    case Node::Kind::kFunction: {
      const double a = x * node.multiple / node.divisor;
      double num = 0, den = 1;
      switch (node.function) {
        case Function::kCos: num = std::cos(a); break;
        case Function::kSin: num = std::sin(a); break;
        case Function::kTn: num = std::sin(a); den = std::cos(a); break;
        case Function::kCtg: num = std::cos(a); den = std::sin(a); break;
        case Function::kCh: num = std::cosh(a); break;
        case Function::kSh: num = std::sinh(a); break;
        case Function::kTh: num = std::sinh(a); den = std::cosh(a); break;
        case Function::kCth: num = std::cosh(a); den = std::sinh(a); break;
      }
      if (std::abs(den) < 1e-6) return {0, 0, false};
      const double v = std::pow(num / den, node.power.constant);
      if (!std::isfinite(v) || (node.power.constant < 0 && std::abs(num) < 1e-6)) return {0, 0, false};
      return {v, std::abs(v), true};
    }
    case Node::Kind::kPower: {
      const Approximate base = Approximately(e, children[0].node, x);
      const int p = node.power.constant;
      if (!base.defined || (p < 0 && std::abs(base.value) < 1e-6)) return {0, 0, false};
      const double v = std::pow(base.value, p);
      return {v, std::pow(base.magnitude, std::abs(p)) * (p < 0 ? 1 / std::pow(std::abs(base.value), 2 * -p) : 1),
              std::isfinite(v)};
    }
    case Node::Kind::kSum: {
      Approximate sum;
      for (const Expression::Item& item : children) {
        const Approximate t = Approximately(e, item.node, x);
        if (!t.defined) return t;
        sum.value += item.negative ? -t.value : t.value;
        sum.magnitude += t.magnitude;
      }
      return sum;
    }
    case Node::Kind::kProduct: {
      Approximate product{1, 1, true};
      for (const Expression::Item& item : children) {
        const Approximate t = Approximately(e, item.node, x);
        if (!t.defined) return t;
        product.value *= t.value;
        product.magnitude *= t.magnitude;
      }
      return product;
    }
    case Node::Kind::kFraction: {
      const Approximate a = Approximately(e, children[0].node, x);
      const Approximate b = Approximately(e, children[1].node, x);
      if (!a.defined || !b.defined || std::abs(b.value) < 1e-6 || std::abs(b.value) < 1e-9 * b.magnitude)
        return {0, 0, false};
      return {a.value / b.value, a.magnitude / std::abs(b.value) + std::abs(a.value) * b.magnitude / (b.value * b.value),
              true};
    }
    case Node::Kind::kBinomial: {
      double c = 1;
      for (int i = 1; i <= node.bottom.constant; ++i) c = c * (node.top.constant - node.bottom.constant + i) / i;
      return {c, c, true};
    }
    default: return {0, 0, false};
  }
}

std::optional<Witness::Angle> FriendlyAngle(const Expression& e, Id left, Id right, bool trigonometric) {
  static constexpr std::pair<int, int> kOfPi[] = {{1, 6}, {1, 5}, {1, 4}, {1, 3}, {2, 5}, {1, 7},  {2, 7},
                                                  {3, 7}, {1, 8}, {3, 8}, {1, 9}, {2, 9}, {1, 10}, {3, 10},
                                                  {1, 12}, {5, 12}, {2, 3}, {3, 4}, {5, 6}};
  static constexpr std::pair<int, int> kPlain[] = {{1, 2}, {1, 1}, {1, 3}, {2, 1}, {3, 2}, {1, 4}};
  const double pi = std::acos(-1.0);
  const std::span<const std::pair<int, int>> angles =
      trigonometric ? std::span<const std::pair<int, int>>(kOfPi) : std::span<const std::pair<int, int>>(kPlain);
  for (const auto& [p, q] : angles) {
    const double x = (trigonometric ? pi : 1.0) * p / q;
    const Approximate l = Approximately(e, left, x);
    const Approximate r = Approximately(e, right, x);
    if (!l.defined || !r.defined) continue;
    const double scale = std::max({1.0, std::abs(l.value), std::abs(r.value)});
    const double error = 1e-13 * (l.magnitude + r.magnitude + 1);
    if (error > 1e-9 * scale) continue;                           // cancellation ate the digits
    if (std::abs(l.value - r.value) < 1e-6 * scale) continue;     // too close to tell apart in decimals
    return Witness::Angle{p, q, trigonometric, l.value, r.value};
  }
  return std::nullopt;
}

// c <-> s: the circle's equation is symmetric, so reducing with the two
// swapped writes a polynomial in sin y with cos y at most linear.
Polynomial Swapped(const Polynomial& p) {
  std::vector<PolynomialTerm> terms;
  for (const PolynomialTerm& t : p.Terms())
    terms.push_back({Monomial::Of(t.monomial.Sin(), t.monomial.Cos(), t.monomial.Ch(), t.monomial.Sh()), t.coefficient});
  return Polynomial::FromTerms(std::move(terms));
}

Polynomial Shortest(const Polynomial& normal) {
  if (normal.Degrees().Ch() != 0 || normal.Degrees().Sh() != 0) return normal;
  if (std::max(normal.Degrees().Cos(), normal.Degrees().Sin()) > decision::kSwapMaxDegree) return normal;
  Polynomial inSin = Swapped(normal);
  inSin.Reduce();
  inSin = Swapped(inSin);
  return inSin.Terms().size() < normal.Terms().size() ? inSin : normal;
}

// P(c) + s Q(c) (or in C, S) as a sum of cos(ky) and sin(ky): the highest
// power at a time, minus its multiple of T_k (of s U_(k-1)). Scaled by 2^d
// first, every step stays in the integers (T_k's coefficient of c^j is 2^(j-1)
// times a whole number, U_k's 2^j times one).
std::vector<Answer::Multiple> Multiples(const Polynomial& p, bool hyperbolic, Integer& divisor) {
  std::vector<Answer::Multiple> out;
  const Monomial degrees = p.Degrees();
  const unsigned degree = hyperbolic ? degrees.Ch() : degrees.Cos();
  std::vector<Integer> even(degree + 1), odd(degree + 1);
  for (const PolynomialTerm& t : p.Terms()) {
    const unsigned k = hyperbolic ? t.monomial.Ch() : t.monomial.Cos();
    const bool sine = hyperbolic ? t.monomial.Sh() != 0 : t.monomial.Sin() != 0;
    (sine ? odd : even)[k] = t.coefficient;
  }
  Integer scale = 1;
  for (unsigned i = 0; i < degree; ++i) scale.MultiplyBy(2);
  for (Integer& c : even) c *= scale;
  for (Integer& c : odd) c *= scale;
  for (int sine = 1; sine >= 0; --sine) {
    std::vector<Integer>& part = sine ? odd : even;
    for (int k = static_cast<int>(degree); k >= 0; --k) {
      if (part[static_cast<std::size_t>(k)].IsZero()) continue;
      // c^k leads T_k with 2^(k-1) (k >= 1), s c^k leads sin((k+1)y) with 2^k.
      const int m = sine ? k + 1 : k;
      const Polynomial base = sine ? SinOfMultiple(m, hyperbolic) : CosOfMultiple(m, hyperbolic);
      Integer lead;
      for (const PolynomialTerm& t : base.Terms())
        if ((hyperbolic ? t.monomial.Ch() : t.monomial.Cos()) == static_cast<unsigned>(k)) lead = t.coefficient;
      const Integer a = Integer::Quotient(part[static_cast<std::size_t>(k)], lead);
      for (const PolynomialTerm& t : base.Terms()) {
        const unsigned j = hyperbolic ? t.monomial.Ch() : t.monomial.Cos();
        part[j] -= a * t.coefficient;
      }
      const Function f = hyperbolic ? (sine ? Function::kSh : Function::kCh) : (sine ? Function::kSin : Function::kCos);
      out.push_back({f, m, a});
    }
  }
  // Lowest terms, highest multiple first.
  Integer g = scale;
  for (const Answer::Multiple& term : out) g = Integer::Gcd(g, term.coefficient);
  for (Answer::Multiple& term : out) term.coefficient = Integer::Quotient(term.coefficient, g);
  divisor = Integer::Quotient(scale, g);
  std::stable_sort(out.begin(), out.end(),
                   [](const Answer::Multiple& a, const Answer::Multiple& b) { return a.multiple > b.multiple; });
  return out;
}

}  // namespace

std::optional<std::vector<TermDifference>> CompareTerms(const Expression& e, Id left, Id right);

Answer Check(const Expression& e, Id left, Id right, double work) {
  Answer answer;
  const Id members[] = {left, right};
  bool trigonometric = false;
  bool hyperbolic = false;
  const int divisor = decision::DivisorOf(e, members, trigonometric, hyperbolic);
  answer.divisor = divisor;
  if (divisor > kMaxRingMultiple) {
    answer.verdict = Verdict::kOutside;
    answer.reason = "знаменатели кратных x слишком велики";
    return answer;
  }
  Evaluator ev(divisor, work);
  Value l, r, difference;
  try {
    // The sides are moved into their difference; a refuted answer, the
    // rarer one, evaluates them again for the witness's values.
    // Left first: the conditions are listed in the order they are met.
    Value leftValue = ev.Evaluate(e, left);
    Value rightValue = ev.Evaluate(e, right);
    difference = ev.Add(std::move(leftValue), std::move(rightValue), true);
  } catch (const decision::Outside& outside) {
    answer.verdict = Verdict::kOutside;
    answer.reason = outside.reason;
    return answer;
  } catch (const decision::Undefined&) {
    answer.verdict = Verdict::kUndefined;
    answer.reason = "деление на выражение, равное 0 при всех x";
    answer.conditions = ev.Conditions();
    return answer;
  }
  answer.conditions = ev.Conditions();
  difference.numerator.Reduce();
  if (difference.numerator.IsZero()) {
    answer.verdict = Verdict::kProved;
    return answer;
  }
  answer.verdict = Verdict::kRefuted;
  // The same evaluations again, with a budget of their own: they took it once.
  ev.ResetWork();
  l = ev.Evaluate(e, left);
  r = ev.Evaluate(e, right);
  // The difference: its numerator and its denominator multiplied out, each
  // in the shorter of its two normal forms.
  Polynomial denominator(difference.scale);
  double spent = 0;
  try {
    for (const auto& [f, k] : difference.factors)
      for (int i = 0; i < k; ++i) {
        denominator = decision::Product(denominator, ev.Factor(f), spent);
        denominator.Reduce();
      }
  } catch (const decision::Outside&) {
    // Refuted all the same; a denominator too large to write is not shown.
    answer.differenceNumerator = Shortest(difference.numerator);
    return answer;
  }
  // What both hold divides out (a polynomial identity, so exact in the
  // ring), and the denominator's last term is made positive.
  const Monomial topCommon = difference.numerator.CommonMonomial();
  const Monomial bottomCommon = denominator.CommonMonomial();
  const Monomial common = Monomial::Of(std::min(topCommon.Cos(), bottomCommon.Cos()), std::min(topCommon.Sin(), bottomCommon.Sin()),
                                       std::min(topCommon.Ch(), bottomCommon.Ch()), std::min(topCommon.Sh(), bottomCommon.Sh()));
  Polynomial numerator = difference.numerator;
  numerator.DivideBy(common);
  denominator.DivideBy(common);
  if (!denominator.IsZero() && denominator.Terms().back().coefficient.IsNegative()) {
    numerator = -numerator;
    denominator = -denominator;
  }
  answer.differenceNumerator = Shortest(numerator);
  answer.differenceDenominator = Shortest(denominator);
  // A sum of multiples where that is shorter, for a numerator in one pair
  // of functions of degree that stays cheap.
  const Monomial degrees = numerator.Degrees();
  const bool onlyTrigonometric = degrees.Ch() == 0 && degrees.Sh() == 0;
  const bool onlyHyperbolic = degrees.Cos() == 0 && degrees.Sin() == 0;
  if (denominator.IsConstant() && (onlyTrigonometric || onlyHyperbolic) &&
      std::max(degrees.Cos(), degrees.Ch()) <= 200) {
    Integer over;
    auto multiples = Multiples(numerator, !onlyTrigonometric, over);
    const std::size_t terms = answer.differenceNumerator.Terms().size();
    if (multiples.size() <= terms) {
      // Fewer terms win; of as many, the shorter text (2*sh 2x over 4*ch x*sh x).
      Answer other = answer;
      other.differenceMultiples = std::move(multiples);
      other.differenceMultiplesDivisor = over * denominator.Terms()[0].coefficient;
      if (other.differenceMultiples.size() < terms ||
          PrintDifference(other, Notation::kUnicode).size() < PrintDifference(answer, Notation::kUnicode).size()) {
        answer.differenceMultiples = std::move(other.differenceMultiples);
        answer.differenceMultiplesDivisor = std::move(other.differenceMultiplesDivisor);
      }
    }
  }
  // The first rational point where every denominator is nonzero and the
  // difference's numerator is not. Its exact values cost about a big
  // multiplication per term and degree: beyond kMaxWitnessWork the answer
  // stays refuted without a point.
  const Monomial d = difference.numerator.Degrees();
  const double witnessWork = static_cast<double>(difference.numerator.Terms().size()) *
                             (std::max({d.Cos() + d.Sin(), d.Ch() + d.Sh()}) + 1.0);
  for (const auto& [p, q] : Parameters(witnessWork > kMaxWitnessWork ? 0 : 200)) {
    PointValues values(PointOf(p, q));
    bool defined = true;
    for (const Polynomial& c : answer.conditions)
      if (values.Of(c).first.IsZero()) defined = false;
    if (!defined || values.Of(difference.numerator).first.IsZero()) continue;
    Witness w;
    const Point point = PointOf(p, q);
    w.divisor = divisor;
    w.trigonometric = trigonometric;
    w.hyperbolic = hyperbolic;
    w.cos = Normalised(point.cos, point.circle);
    w.sin = Normalised(point.sin, point.circle);
    w.ch = Normalised(point.ch, point.hyperbola);
    w.sh = Normalised(point.sh, point.hyperbola);
    w.left = ValueAt(l, ev, values);
    w.right = ValueAt(r, ev, values);
    w.angle = FriendlyAngle(e, left, right, trigonometric);
    answer.witness = std::move(w);
    break;
  }
  if (auto terms = CompareTerms(e, left, right)) answer.terms = std::move(*terms);
  return answer;
}

Answer CheckChain(const Expression& e, std::span<const Id> members) {
  Answer proved;
  proved.verdict = Verdict::kProved;
  if (members.size() < 2) {
    proved.verdict = Verdict::kOutside;
    proved.reason = "нет знака =";
    return proved;
  }
  for (std::size_t i = 0; i + 1 < members.size(); ++i) {
    Answer answer = Check(e, members[i], members[i + 1]);
    answer.failed = i;
    if (answer.verdict != Verdict::kProved) return answer;
    for (Polynomial& c : answer.conditions)
      if (std::find(proved.conditions.begin(), proved.conditions.end(), c) == proved.conditions.end() &&
          (proved.conditions.empty() || answer.divisor == proved.divisor))
        proved.conditions.push_back(std::move(c));
    proved.divisor = answer.divisor;
  }
  return proved;
}

Answer CheckStatement(const Statement& statement) {
  std::vector<ChainLine> lines;
  for (const auto& members : statement.lines) lines.push_back({&statement.expression, members});
  return CheckLines(lines);
}

Answer CheckLines(std::span<const ChainLine> lines) {
  Answer proved;
  proved.verdict = Verdict::kProved;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Answer answer = CheckChain(*lines[i].expression, lines[i].members);
    answer.line = i;
    if (answer.verdict != Verdict::kProved) return answer;
    for (Polynomial& c : answer.conditions)
      if (std::find(proved.conditions.begin(), proved.conditions.end(), c) == proved.conditions.end() &&
          (proved.conditions.empty() || answer.divisor == proved.divisor))
        proved.conditions.push_back(std::move(c));
    proved.divisor = answer.divisor;
  }
  return proved;
}

}  // namespace formulas
