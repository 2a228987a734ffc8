// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/rewrite/rewrite.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "formulas/rewrite/laurent.h"
#include "formulas/rewrite/polynomial_in_one.h"

namespace formulas {

// The exact decision's verdict on input = result (rewrite_check.cpp): 1
// proved, 0 not, -1 outside what it takes.
int ProvedEqual(const Expression& expression, Expression::Id left, Expression::Id right);

namespace {

using rewrite::Integer;
using rewrite::Negate;
using rewrite::Laurent;
using rewrite::Polynomial;
using rewrite::RealTerm;
using rewrite::RealTerms;
using Id = Expression::Id;
using Item = Expression::Item;

// The largest multiple of y = x/D a rewrite takes: cos(10000x), or x/2 beside
// cos(5000x), stays a fraction of a second away.
constexpr int kMaxRewrittenMultiple = 20000;

// Limb operations a rewrite may spend: a quarter of a second's worth, a few
// seconds under the fuzzer's sanitizers.
constexpr double kWorkBudget = 5e7;

// ---- What the expression holds.

struct Shape {
  int lcm = 1;  // of the multiples' denominators
  bool trigonometric = false;
  bool hyperbolic = false;
};

void Scan(const Expression& e, Id id, Shape& shape) {
  const Node& node = e[id];
  switch (node.kind) {
    case Node::Kind::kNumber: return;
    case Node::Kind::kFunction:
      if (node.argument.perK != 0 || !node.power.IsConstant() || node.power.constant < 0 || node.multiple < 1)
        throw RewriteError("a function of a multiple in k or with a power in k is not rewritten");
      (IsHyperbolic(node.function) ? shape.hyperbolic : shape.trigonometric) = true;
      shape.lcm = std::lcm(shape.lcm, std::max(node.divisor, 1));
      if (shape.lcm > kMaxRewrittenMultiple) throw RewriteError("the multiples' denominators are too large");
      return;
    case Node::Kind::kPower:
      if (!node.power.IsConstant() || node.power.constant < 0) throw RewriteError("a power in k is not rewritten");
      [[fallthrough]];
    case Node::Kind::kSum:
    case Node::Kind::kProduct:
    case Node::Kind::kFraction:
      for (const Item& item : e.Children(node)) Scan(e, item.node, shape);
      return;
    case Node::Kind::kUnit:
    case Node::Kind::kExp:
    case Node::Kind::kBinomial:
    case Node::Kind::kRe:
    case Node::Kind::kIm:
    case Node::Kind::kSigma: throw RewriteError("i, e^(ix), C(n, k), Re, Im and sums over k are not rewritten");
  }
}

Id Copy(const Expression& from, Id id, Expression& to) {
  const Node& node = from[id];
  const auto children = from.Children(node);
  switch (node.kind) {
    case Node::Kind::kNumber: return to.Number(from.Value(node));
    case Node::Kind::kFunction: return to.FnOver(node.function, node.multiple, node.divisor, node.power);
    case Node::Kind::kPower: return to.Power(Copy(from, children[0].node, to), node.power);
    case Node::Kind::kSum: {
      std::vector<Item> items;
      for (const Item& item : children) items.push_back({Copy(from, item.node, to), item.negative});
      return to.SumOf(items);
    }
    case Node::Kind::kProduct: {
      std::vector<Id> factors;
      for (const Item& item : children) factors.push_back(Copy(from, item.node, to));
      return to.ProductOf(factors);
    }
    case Node::Kind::kFraction: {
      const Id top = Copy(from, children[0].node, to);
      return to.Fraction(top, Copy(from, children[1].node, to));
    }
    case Node::Kind::kUnit:
    case Node::Kind::kExp:
    case Node::Kind::kBinomial:
    case Node::Kind::kRe:
    case Node::Kind::kIm:
    case Node::Kind::kSigma: break;  // refused by Scan
  }
  throw RewriteError("not rewritten");
}

// ---- The expression as a quotient of Laurent polynomials in z = e^(iy).

struct Quotient {
  Laurent numerator;
  std::optional<Laurent> denominator;  // none: 1
};

class Evaluator {
 public:
  Evaluator(const Expression& e, int lcm, bool hyperbolic) : e_(e), lcm_(lcm), hyperbolic_(hyperbolic) {}

  Quotient Eval(Id id) {
    const Node& node = e_[id];
    const auto children = e_.Children(node);
    switch (node.kind) {
      case Node::Kind::kNumber:
        return {Laurent::Constant(hyperbolic_, Integer(e_.Value(node))), std::nullopt};
      case Node::Kind::kFunction: return OfFunction(node);
      case Node::Kind::kPower: {
        Quotient q = Eval(children[0].node);
        const auto power = static_cast<unsigned>(node.power.constant);
        q.numerator = Power(q.numerator, power);
        if (q.denominator) q.denominator = Power(*q.denominator, power);
        return q;
      }
      case Node::Kind::kSum: {
        Quotient sum{Laurent(hyperbolic_), std::nullopt};
        for (const Item& item : children) sum = Add(std::move(sum), Eval(item.node), item.negative);
        return sum;
      }
      case Node::Kind::kProduct: {
        // The powers of cos ky and sin ky of one k together, by PowerProduct:
        // cos^500 x*sin^500 x is one recurrence, not a thousand products.
        struct Powers {
          int k;
          unsigned cosines = 0, sines = 0;
        };
        std::vector<Powers> powers;
        Quotient product{Laurent::Constant(hyperbolic_, Integer(1)), std::nullopt};
        for (const Item& item : children) {
          const Node& f = e_[item.node];
          if (f.kind == Node::Kind::kFunction && !IsFraction(f.function) &&
              IsHyperbolic(f.function) == hyperbolic_) {
            const int k = MultipleOf(f);
            auto found = std::find_if(powers.begin(), powers.end(), [k](const Powers& p) { return p.k == k; });
            if (found == powers.end()) found = powers.insert(powers.end(), Powers{k});
            (f.function == CosineOf(f.function) ? found->cosines : found->sines) +=
                static_cast<unsigned>(f.power.constant);
            continue;
          }
          product = Multiply(std::move(product), Eval(item.node));
        }
        for (std::size_t i = 0; i < powers.size(); ++i) {
          Quotient factor{Laurent::PowerProduct(hyperbolic_, powers[i].k, powers[i].cosines, powers[i].sines),
                          std::nullopt};
          // The first factor of a product of functions alone is the product so far.
          if (i == 0 && powers.size() == children.size()) product = std::move(factor);
          else product = Multiply(std::move(product), std::move(factor));
        }
        return product;
      }
      case Node::Kind::kFraction: {
        Quotient top = Eval(children[0].node);
        Quotient bottom = Eval(children[1].node);
        if (bottom.numerator.IsZero()) throw RewriteError("division by zero");
        Quotient q;
        q.numerator = bottom.denominator ? Times(top.numerator, *bottom.denominator) : std::move(top.numerator);
        q.denominator = top.denominator ? Times(*top.denominator, bottom.numerator) : std::move(bottom.numerator);
        return Normal(std::move(q));
      }
      case Node::Kind::kUnit:
      case Node::Kind::kExp:
      case Node::Kind::kBinomial:
      case Node::Kind::kRe:
      case Node::Kind::kIm:
      case Node::Kind::kSigma: break;
    }
    throw RewriteError("not rewritten");
  }

  // a * b, within the rewrite's budget: the span of multiples the decision
  // could check, and a number of limb products that keeps a rewrite within
  // about a second, so that (1 + cos x)^5000 is refused, not computed for minutes.
  Laurent Times(const Laurent& a, const Laurent& b) {
    if (a.IsZero() || b.IsZero()) return Laurent(hyperbolic_);
    const long long span = static_cast<long long>(a.High() - a.Low()) + (b.High() - b.Low());
    if (span > 2LL * kMaxRewrittenMultiple) throw RewriteError("too large: a multiple of x beyond the rewrites' range");
    spent_ += static_cast<double>(a.TermCount()) * static_cast<double>(b.TermCount()) *
              static_cast<double>(std::max<std::size_t>(a.MaxLimbs(), 1)) *
              static_cast<double>(std::max<std::size_t>(b.MaxLimbs(), 1));
    if (spent_ > kWorkBudget) throw RewriteError("too large: beyond the work a rewrite does in about a second");
    return a * b;
  }

  Laurent Power(const Laurent& base, unsigned exponent) {
    Laurent result = Laurent::Constant(hyperbolic_, Integer(1));
    Laurent square = base;
    while (exponent != 0) {
      if (exponent & 1) result = Times(result, square);
      exponent >>= 1;
      if (exponent != 0) square = Times(square, square);
    }
    return result;
  }

  // The multiple of y = x/lcm of a function's argument.
  int MultipleOf(const Node& node) const {
    const long long k = static_cast<long long>(node.multiple) * (lcm_ / std::max(node.divisor, 1));
    if (k > kMaxRewrittenMultiple) throw RewriteError("a multiple of x beyond the rewrites' range");
    return static_cast<int>(k);
  }

 private:
  Quotient OfFunction(const Node& node) {
    const int k = MultipleOf(node);
    const auto power = static_cast<unsigned>(node.power.constant);
    const bool hyperbolic = IsHyperbolic(node.function);
    if (hyperbolic != hyperbolic_) throw RewriteError("trigonometric and hyperbolic functions in one expression");
    auto power_of = [&](bool sine) {
      return Laurent::PowerProduct(hyperbolic_, k, sine ? 0 : power, sine ? power : 0);
    };
    const Function f = node.function;
    if (f == CosineOf(f)) return {power_of(false), std::nullopt};
    if (f == SineOf(f)) return {power_of(true), std::nullopt};
    const bool tangent = f == Function::kTn || f == Function::kTh;
    Quotient q{power_of(tangent), power_of(!tangent)};
    if (q.denominator->IsZero()) throw RewriteError("division by zero");
    return q;
  }

  Quotient Normal(Quotient q) const {
    // (cos x + 1)/(cos x + 1), tn x*ctg x: a number.
    Laurent top(hyperbolic_), bottom(hyperbolic_);
    if (q.denominator && !q.denominator->IsConstant() && q.numerator.ProportionalTo(*q.denominator, top, bottom)) {
      q.numerator = std::move(top);
      q.denominator = std::move(bottom);
    }
    if (q.denominator && q.denominator->IsConstant()) {
      try {
        q.numerator.DivideByConstant(*q.denominator);
      } catch (const std::overflow_error&) {
        throw RewriteError("a number divided by is beyond 64 bits");
      }
      q.denominator.reset();
    }
    return q;
  }

  Quotient Add(Quotient a, Quotient b, bool subtract) {
    if (!a.denominator && !b.denominator) {
      if (subtract) a.numerator -= b.numerator;
      else a.numerator += b.numerator;
      return a;
    }
    if (a.denominator && b.denominator && *a.denominator == *b.denominator) {
      if (subtract) a.numerator -= b.numerator;
      else a.numerator += b.numerator;
      return a;
    }
    Quotient q;
    Laurent left = b.denominator ? Times(a.numerator, *b.denominator) : a.numerator;
    const Laurent right = a.denominator ? Times(b.numerator, *a.denominator) : b.numerator;
    if (subtract) left -= right;
    else left += right;
    q.numerator = std::move(left);
    if (a.denominator && b.denominator) q.denominator = Times(*a.denominator, *b.denominator);
    else q.denominator = a.denominator ? std::move(a.denominator) : std::move(b.denominator);
    return Normal(std::move(q));
  }

  Quotient Multiply(Quotient a, Quotient b) {
    Quotient q;
    q.numerator = Times(a.numerator, b.numerator);
    if (a.denominator && b.denominator) q.denominator = Times(*a.denominator, *b.denominator);
    else if (a.denominator) q.denominator = std::move(a.denominator);
    else q.denominator = std::move(b.denominator);
    return Normal(std::move(q));
  }

  const Expression& e_;
  int lcm_;
  bool hyperbolic_;
  double spent_ = 0;
};

// ---- Building the results.

Id FunctionOf(Expression& out, Function f, int k, int lcm, int power = 1) {
  const int g = std::gcd(k, lcm);
  return out.FnOver(f, k / g, lcm / g, {power, 0});
}

// A coefficient times a factor (none: the coefficient alone), as a term.
Item Term(Expression& out, const Integer& coefficient, std::optional<Id> factor) {
  const Natural magnitude = rewrite::MagnitudeOf(coefficient);
  if (!factor) return {out.Number(magnitude), coefficient.IsNegative()};
  if (magnitude.IsOne()) return {*factor, coefficient.IsNegative()};
  return {out.ProductOf({out.Number(magnitude), *factor}), coefficient.IsNegative()};
}

Id Over(Expression& out, Id sum, const Integer& denominator) {
  if (denominator == Integer(1)) return sum;
  return out.Fraction(sum, out.Number(rewrite::MagnitudeOf(denominator)));
}

// The terms' sum without its denominator: the constant first, then cos jy,
// sin jy by rising j.
Id SumOfTerms(Expression& out, const RealTerms& t, int lcm, bool hyperbolic) {
  const Function cosine = hyperbolic ? Function::kCh : Function::kCos;
  const Function sine = hyperbolic ? Function::kSh : Function::kSin;
  std::vector<Item> items;
  for (const RealTerm& term : t.terms) {
    items.push_back(Term(out, term.coefficient,
                         term.k == 0 ? std::nullopt
                                     : std::optional(FunctionOf(out, term.sine ? sine : cosine, term.k, lcm))));
  }
  if (items.empty()) return out.Number(0);
  return out.SumOf(items);
}

// Divides every number by their greatest common divisor.
Integer Gcd(const std::vector<Integer*>& numbers) {
  Integer g;
  for (const Integer* n : numbers) {
    if (n->IsZero()) continue;
    g = Integer::Gcd(g, *n);
    if (g.IsOne()) break;
  }
  return g;
}
// A common factor of more than one limb is divided out only while that stays
// cheap (a long division a coefficient); beyond, the result stays exact, only
// not in lowest terms.
void Reduce(const std::vector<Integer*>& numbers) {
  const Integer g = Gcd(numbers);
  if (g.IsZero() || g.IsOne()) return;
  const auto limbs = g.Limbs();
  if (limbs.size() == 1) {
    for (Integer* n : numbers) n->DivideBy(limbs[0]);
    return;
  }
  double cost = 0;
  for (const Integer* n : numbers) cost += static_cast<double>(n->Limbs().size()) * static_cast<double>(limbs.size());
  if (cost > 1e6) return;
  for (Integer* n : numbers) *n = Integer::Quotient(*n, g);
}

int TermCount(const RealTerms& t) { return static_cast<int>(t.terms.size()); }

// The number alone, if the terms are one constant.
bool IsConstantTerm(const RealTerms& t) { return t.terms.size() == 1 && t.terms[0].k == 0; }

// numerator / denominator, each a sum of multiples over its own denominator,
// as one fraction of two sums with whole coefficients in lowest terms.
Id QuotientOfTerms(Expression& out, RealTerms n, RealTerms d, int lcm, bool hyperbolic) {
  for (RealTerm& a : n.terms) a.coefficient = a.coefficient * d.denominator;
  for (RealTerm& a : d.terms) a.coefficient = a.coefficient * n.denominator;
  std::vector<Integer*> all;
  for (auto* t : {&n, &d})
    for (RealTerm& a : t->terms) all.push_back(&a.coefficient);
  Reduce(all);
  // The denominator's first term positive.
  const bool negative = !d.terms.empty() && d.terms[0].coefficient.IsNegative();
  if (negative)
    for (Integer* a : all) Negate(*a);
  if (IsConstantTerm(d)) {
    // A number below: a sum over it.
    n.denominator = d.terms[0].coefficient;
    if (n.denominator.IsNegative()) {
      Negate(n.denominator);
      for (RealTerm& a : n.terms) Negate(a.coefficient);
    }
    return Over(out, SumOfTerms(out, n, lcm, hyperbolic), n.denominator);
  }
  return out.Fraction(SumOfTerms(out, n, lcm, hyperbolic), SumOfTerms(out, d, lcm, hyperbolic));
}

// ---- The steps' captions.

// Words alone, as the derivation's captions are: every notation writes them as
// they stand, LaTeX in \intertext, so the formulas go into the equations.
constexpr std::string_view kProductsToSums =
    "Произведения в суммы: произведение двух косинусов, двух синусов или синуса и косинуса — полусумма "
    "функций разности и суммы углов";
constexpr std::string_view kHyperbolicProductsToSums =
    "Произведения в суммы: произведение двух гиперболических функций — полусумма функций суммы и разности "
    "аргументов";
constexpr std::string_view kSumsOfFractions = "Числитель и знаменатель — суммы кратных углов";
constexpr std::string_view kHalfMadeWhole =
    "Числитель и знаменатель умножены на одно и то же, чтобы половинные углы стали целыми";
constexpr std::string_view kSumsToProducts =
    "Суммы в произведения: сумма или разность двух косинусов или синусов — удвоенное произведение функций "
    "полусуммы и полуразности углов; множители выносятся по одному";
constexpr std::string_view kHyperbolicSumsToProducts =
    "Суммы в произведения: сумма или разность двух гиперболических функций — удвоенное произведение функций "
    "полусуммы и полуразности аргументов; множители выносятся по одному";
constexpr std::string_view kInCos =
    "Косинусы и синусы кратных углов через косинус и синус x, квадрат синуса через квадрат косинуса";
constexpr std::string_view kInSin =
    "Косинусы и синусы кратных углов через косинус и синус x, квадрат косинуса через квадрат синуса";
constexpr std::string_view kInCh =
    "Гиперболические функции кратных аргументов через ch x и sh x, квадрат sh x через квадрат ch x";
constexpr std::string_view kInSh =
    "Гиперболические функции кратных аргументов через ch x и sh x, квадрат ch x через квадрат sh x";
constexpr std::string_view kInTn = "Косинусы и синусы кратных углов через тангенс x";
constexpr std::string_view kInTh = "Гиперболические функции кратных аргументов через th x";
constexpr std::string_view kHalf = "Универсальная подстановка: синус и косинус x через t = tn(x/2)";
constexpr std::string_view kHalfHyperbolic = "Подстановка: sh x и ch x через t = th(x/2)";
constexpr std::string_view kHalfApplied = "Подставляем";

// ---- The rewrites.

class Rewriter {
 public:
  Rewriter(const Expression& from, Id root, RewriteTarget target, bool steps)
      : from_(from), root_(root), steps_(steps) {
    r_.target = target;
    Scan(from, root, shape_);
    if (shape_.trigonometric && shape_.hyperbolic)
      throw RewriteError("trigonometric and hyperbolic functions in one expression are not rewritten");
    r_.input = Copy(from, root, r_.expression);
  }

  Rewritten Run(bool prove) && {
    switch (r_.target) {
      case RewriteTarget::kSum: IntoSum(); break;
      case RewriteTarget::kProduct: IntoProduct(); break;
      case RewriteTarget::kCos: InOne(false, false, 1); break;
      case RewriteTarget::kSin: InOne(true, false, 1); break;
      case RewriteTarget::kTn: InOne(false, true, 1); break;
      case RewriteTarget::kHalf: InOne(false, true, 2); break;
    }
    if (prove) {
      const int proved = ProvedEqual(r_.expression, r_.input, r_.result);
      if (proved < 0) {
        throw RewriteError("too large for the exact decision to check in about a second, so no rewrite is given");
      }
      if (proved == 0) throw RewriteError("the rewrite was not proved equal to its input, so it is not given");
    }
    return std::move(r_);
  }

 private:
  bool Hyperbolic() const { return shape_.hyperbolic; }
  Expression& Out() { return r_.expression; }

  void Step(std::string_view caption, std::vector<Id> chain) {
    r_.steps.push_back({caption, {std::move(chain)}});
  }

  void IntoSum() {
    const int lcm = shape_.lcm;
    Evaluator evaluator(from_, lcm, Hyperbolic());
    Quotient q = evaluator.Eval(root_);
    const std::string_view caption = Hyperbolic() ? kHyperbolicProductsToSums : kProductsToSums;
    if (!q.denominator) {
      const RealTerms terms = q.numerator.Real();
      r_.result = Over(Out(), SumOfTerms(Out(), terms, lcm, Hyperbolic()), terms.denominator);
      std::vector<Id> chain{r_.input};
      if (steps_) ProductSteps(evaluator, chain, lcm);
      chain.push_back(r_.result);
      Step(caption, std::move(chain));
      return;
    }
    RealTerms n = q.numerator.Real();
    RealTerms d = q.denominator->Real();
    const Id plain = QuotientOfTerms(Out(), n, d, lcm, Hyperbolic());
    r_.result = plain;
    // A denominator of one term of a half angle (cos(x/2), sin(3x/2)) is made
    // whole by the same function: cos^2(x/2) = (1 + cos x)/2.
    if (TermCount(d) == 1 && Denominators(n, lcm) * Denominators(d, lcm) > 1) {
      std::optional<bool> sine;
      const int k = d.terms[0].k;
      if (k > 0) sine = d.terms[0].sine;
      if (sine) {
        Laurent top = q.numerator, bottom = *q.denominator;
        if (*sine) {
          top.MultiplyBySine(k);
          bottom.MultiplyBySine(k);
        } else {
          top.MultiplyByCosine(k);
          bottom.MultiplyByCosine(k);
        }
        const RealTerms n2 = top.Real(), d2 = bottom.Real();
        if (Denominators(n2, lcm) * Denominators(d2, lcm) < Denominators(n, lcm) * Denominators(d, lcm)) {
          r_.result = QuotientOfTerms(Out(), n2, d2, lcm, Hyperbolic());
          if (steps_) Step(kSumsOfFractions, {r_.input, plain});
          Step(kHalfMadeWhole, {r_.input, r_.result});
          return;
        }
      }
    }
    Step(kSumsOfFractions, {r_.input, r_.result});
  }

  // The largest denominator of a multiple of x among the terms.
  static int Denominators(const RealTerms& t, int lcm) {
    int largest = 1;
    for (const RealTerm& term : t.terms)
      if (term.k > 0) largest = std::max(largest, lcm / std::gcd(term.k, lcm));
    return largest;
  }

  // For a product of a few functions (cos(2x)*sin(3x)*cos(5x)): the first two
  // into a sum, then that sum times the next, each a member of the chain.
  void ProductSteps(Evaluator& evaluator, std::vector<Id>& chain, int lcm) {
    const Node& root = from_[root_];
    std::vector<const Node*> factors;
    auto add = [&factors](const Node* n) {
      for (int i = 0; i < n->power.constant; ++i) factors.push_back(n);
    };
    if (root.kind == Node::Kind::kFunction) {
      add(&root);
    } else if (root.kind == Node::Kind::kProduct) {
      for (const Item& item : from_.Children(root)) {
        const Node& f = from_[item.node];
        if (f.kind != Node::Kind::kFunction || IsFraction(f.function)) return;
        add(&f);
      }
    } else {
      return;
    }
    constexpr std::size_t kMostFactorsShown = 6;
    if (factors.size() < 3 || factors.size() > kMostFactorsShown) return;
    Laurent partial = Laurent::Constant(Hyperbolic(), Integer(1));
    for (std::size_t i = 0; i + 1 < factors.size(); ++i) {
      const Node& f = *factors[i];
      const int k = evaluator.MultipleOf(f);
      if (f.function == CosineOf(f.function)) partial.MultiplyByCosine(k);
      else partial.MultiplyBySine(k);
      if (i == 0) continue;
      const RealTerms terms = partial.Real();
      std::vector<Id> rest{Over(Out(), SumOfTerms(Out(), terms, lcm, Hyperbolic()), terms.denominator)};
      for (std::size_t j = i + 1; j < factors.size(); ++j)
        rest.push_back(Out().FnOver(factors[j]->function, factors[j]->multiple, factors[j]->divisor, {1, 0}));
      chain.push_back(Out().ProductOf(rest));
    }
  }

  void IntoProduct() {
    // Half sums and differences of the multiples must stay multiples of y.
    const int lcm = 2 * shape_.lcm;
    Evaluator evaluator(from_, lcm, Hyperbolic());
    Quotient q = evaluator.Eval(root_);
    if (q.denominator) throw RewriteError("a fraction is not put into a product; rewrite it into a sum first");
    Laurent p = std::move(q.numerator);
    if (p.IsConstant()) throw RewriteError("a number has no product form");
    const Function cosine = Hyperbolic() ? Function::kCh : Function::kCos;
    const Function sine = Hyperbolic() ? Function::kSh : Function::kSin;
    // Each factor divides at most once per multiple tried, from the largest
    // down: a divisor of what is left divides what there was.
    struct Found {
      Function function;
      int c;
      int power;
      RealTerms rest;
    };
    std::vector<Found> found;
    const int span = p.High() - p.Low();
    // Each test costs a pass over the terms: within about a second.
    double spent = 0;
    for (int c = span / 2; c >= 1; --c) {
      for (const bool s : {false, true}) {
        while (true) {
          spent += static_cast<double>(p.TermCount()) * static_cast<double>(std::max<std::size_t>(p.MaxLimbs(), 1));
          if (spent > kWorkBudget) throw RewriteError("too large: beyond the work a rewrite does in about a second");
          if (!p.Divisible(c, !s) || !(s ? p.DivideBySine(c) : p.DivideByCosine(c))) break;
          const Function f = s ? sine : cosine;
          if (!found.empty() && found.back().function == f && found.back().c == c) ++found.back().power;
          else found.push_back({f, c, 1, {}});
          found.back().rest = p.Real();
        }
      }
    }
    if (found.empty()) {
      throw RewriteError("no product form: no factor " + std::string(NamesOf(cosine).plain) + " cx or " +
                         std::string(NamesOf(sine).plain) + " cx divides " +
                         PrintRewriteExpression(Out(), r_.input, Notation::kText));
    }
    std::vector<Id> chain{r_.input};
    for (std::size_t i = steps_ ? 0 : found.size() - 1; i < found.size(); ++i) {
      const Id next = ProductOf(found, i + 1, lcm);
      // 2*cos(4x)*cos x twice, when the last factor leaves a number.
      if (chain.size() > 1 && PrintRewriteExpression(Out(), next, Notation::kText) ==
                                  PrintRewriteExpression(Out(), chain.back(), Notation::kText)) {
        chain.back() = next;
        continue;
      }
      chain.push_back(next);
    }
    r_.result = chain.back();
    Step(Hyperbolic() ? kHyperbolicSumsToProducts : kSumsToProducts, std::move(chain));
  }

  // The first `count` factors found times what was left after them.
  template <class Found>
  Id ProductOf(const std::vector<Found>& found, std::size_t count, int lcm) {
    RealTerms rest = found[count - 1].rest;
    std::vector<Integer*> coefficients;
    for (RealTerm& a : rest.terms) coefficients.push_back(&a.coefficient);
    // The cofactor's common factor in front: 2*cos(4x)*cos x, not cos(4x)*(2*cos x).
    Integer content(1);
    {
      Integer g = Gcd(coefficients);
      // The sign of the cofactor's first term goes in front too.
      const bool negative = !rest.terms.empty() && rest.terms[0].coefficient.IsNegative();
      if (negative) Negate(g);
      if (!g.IsOne()) {
        for (Integer* a : coefficients) *a = Integer::Quotient(*a, g);
        content = g;
      }
    }
    std::vector<Id> factors;
    const Natural magnitude = rewrite::MagnitudeOf(content);
    const bool restIsOne = IsConstantTerm(rest) && rest.terms[0].coefficient == Integer(1);
    if (!magnitude.IsOne()) factors.push_back(Out().Number(magnitude));
    for (std::size_t i = 0; i < count; ++i) factors.push_back(FunctionOf(Out(), found[i].function, found[i].c, lcm, found[i].power));
    if (!restIsOne) {
      rest.denominator = Integer(1);
      factors.push_back(SumOfTerms(Out(), rest, lcm, Hyperbolic()));
    }
    Id product = factors.size() == 1 ? factors[0] : Out().ProductOf(factors);
    if (content.IsNegative()) product = Out().SumOf({{product, true}});
    return Over(Out(), product, found[count - 1].rest.denominator);
  }

  // ---- In one function of x/divisor: cos (sine false, tangent false), sin,
  // tn; tn(x/2) for divisor 2.

  struct Split {
    Polynomial a, b;  // a(u) + v*b(u)
  };

  void InOne(bool sine, bool tangent, int divisor) {
    if (divisor % shape_.lcm != 0) {
      throw RewriteError("a multiple of x/" + std::to_string(shape_.lcm) + " is not a rational function of " +
                         (divisor == 1 ? "x" : "x/" + std::to_string(divisor)));
    }
    const bool h = Hyperbolic();
    Evaluator evaluator(from_, divisor, h);
    Quotient q = evaluator.Eval(root_);
    const RealTerms n = q.numerator.Real();
    const RealTerms d = q.denominator ? q.denominator->Real() : Laurent::Constant(h, Integer(1)).Real();
    // Every multiple up to the largest is stepped through: as far as --in goes.
    constexpr int kMostInOne = 1000;
    if (std::max(n.Top(), d.Top()) > kMostInOne) {
      throw RewriteError("too large: in one function of x, multiples up to " + std::to_string(kMostInOne) +
                         (divisor == 1 ? "" : " of x/" + std::to_string(divisor)));
    }
    Function u = tangent ? (h ? Function::kTh : Function::kTn)
                         : (sine ? (h ? Function::kSh : Function::kSin) : (h ? Function::kCh : Function::kCos));
    Polynomial top, bottom;
    // Cosine may leave the other function as a factor: sin(5x) = sin x*(...).
    bool timesOther = false;
    if (tangent) Tangent(n, d, top, bottom, divisor);
    else Cosine(n, d, sine, top, bottom, timesOther);
    // Each over the other's denominator, then in lowest terms.
    top = top.Times(d.denominator);
    bottom = bottom.Times(n.denominator);
    CancelCommon(top, bottom, Polynomial::Constant(1).TimesU());
    CancelCommon(top, bottom, Polynomial::Quadratic(1, h ? -1 : 1));
    CancelCommon(top, bottom, Polynomial::Quadratic(1, h ? 1 : -1));
    CancelCommon(top, bottom, Polynomial::Quadratic(-1, 1));
    std::vector<Integer*> all;
    for (Integer& a : top.c) all.push_back(&a);
    for (Integer& a : bottom.c) all.push_back(&a);
    Reduce(all);
    // tn and tn(x/2) from the constant up, as tn(2x) = 2*tn x/(1-tn^2x) is
    // written; cos and sin from the highest power down, as the forms are.
    const bool rising = tangent;
    const Integer& lead = rising ? *std::find_if(bottom.c.begin(), bottom.c.end(),
                                                 [](const Integer& a) { return !a.IsZero(); })
                                 : bottom.c.back();
    if (lead.IsNegative())
      for (Integer* a : all) Negate(*a);
    Id numerator = PolynomialOf(top, u, divisor, rising);
    if (timesOther) {
      const Function v = sine ? CosineOf(u) : SineOf(u);
      const Id other = Out().Fn(v);
      int terms = 0;
      int power = 0;
      for (std::size_t i = 0; i < top.c.size(); ++i)
        if (!top.c[i].IsZero()) ++terms, power = static_cast<int>(i);
      if (terms == 1) {
        const Integer& c = top.c[static_cast<std::size_t>(power)];
        const Id both = power == 0 ? other : Out().ProductOf({other, Out().FnOver(u, 1, divisor, {power, 0})});
        numerator = Out().SumOf({Term(Out(), c, both)});
      } else {
        numerator = Out().ProductOf({other, numerator});
      }
    }
    if (bottom.Degree() == 0) r_.result = Over(Out(), numerator, bottom.c[0]);
    else r_.result = Out().Fraction(numerator, PolynomialOf(bottom, u, divisor, rising));
    std::string_view caption;
    if (divisor == 2) caption = h ? kHalfHyperbolic : kHalf;
    else if (tangent) caption = h ? kInTh : kInTn;
    else if (sine) caption = h ? kInSh : kInSin;
    else caption = h ? kInCh : kInCos;
    if (divisor == 2 && steps_) {
      // sin x = 2t/(1 + t^2), cos x = (1 - t^2)/(1 + t^2) (sh x = 2t/(1 - t^2),
      // ch x = (1 + t^2)/(1 - t^2)), t = tn(x/2).
      auto t = [&](int power) { return Out().FnOver(u, 1, 2, {power, 0}); };
      const Id one = Out().Number(1);
      const Id below = Out().SumOf({{one, false}, {t(2), h}});
      const Id sineOf = Out().Fraction(Out().ProductOf({Out().Number(2), t(1)}), below);
      const Id cosineOf = Out().Fraction(Out().SumOf({{Out().Number(1), false}, {t(2), !h}}),
                                         Out().SumOf({{Out().Number(1), false}, {t(2), h}}));
      r_.steps.push_back({caption,
                          {{Out().Fn(h ? Function::kSh : Function::kSin), sineOf},
                           {Out().Fn(h ? Function::kCh : Function::kCos), cosineOf}}});
      caption = kHalfApplied;
    }
    Step(caption, {r_.input, r_.result});
  }

  // p divided by `by` (its top coefficient 1 or -1), if it divides.
  static std::optional<Polynomial> Divided(const Polynomial& p, const Polynomial& by) {
    if (p.IsZero() || p.Degree() < by.Degree()) return std::nullopt;
    Polynomial rest = p, quotient;
    quotient.c.resize(static_cast<std::size_t>(p.Degree() - by.Degree() + 1));
    const bool negativeTop = by.c.back().IsNegative();
    for (int i = p.Degree(); i >= by.Degree(); --i) {
      Integer q = rest.c[static_cast<std::size_t>(i)];
      if (q.IsZero()) continue;
      if (negativeTop) Negate(q);
      for (int j = 0; j <= by.Degree(); ++j)
        rest.c[static_cast<std::size_t>(i - by.Degree() + j)] -= q * by.c[static_cast<std::size_t>(j)];
      quotient.c[static_cast<std::size_t>(i - by.Degree())] = std::move(q);
    }
    rest.Trim();
    if (!rest.IsZero()) return std::nullopt;
    quotient.Trim();
    return quotient;
  }

  // Cancels the powers of `by` that divide both.
  static void CancelCommon(Polynomial& top, Polynomial& bottom, const Polynomial& by) {
    while (true) {
      auto t = Divided(top, by);
      if (!t) return;
      auto b = Divided(bottom, by);
      if (!b) return;
      top = std::move(*t);
      bottom = std::move(*b);
    }
  }

  // The highest power first, as the forms in one function are printed, or
  // rising from the constant.
  Id PolynomialOf(const Polynomial& p, Function u, int divisor, bool rising) {
    std::vector<Item> items;
    for (int i = p.Degree(); i >= 0; --i) {
      const int power = rising ? p.Degree() - i : i;
      const Integer& c = p.c[static_cast<std::size_t>(power)];
      if (c.IsZero()) continue;
      items.push_back(Term(Out(), c, power == 0 ? std::nullopt : std::optional(Out().FnOver(u, 1, divisor, {power, 0}))));
    }
    if (items.empty()) return Out().Number(0);
    return Out().SumOf(items);
  }

  // cos kx and sin kx as a(u) + v b(u), u the function written in and v the
  // other one, v^2 = square(u).
  void Cosine(const RealTerms& n, const RealTerms& d, bool sine, Polynomial& top, Polynomial& bottom,
              bool& timesOther) {
    const bool h = Hyperbolic();
    // v^2: sin^2 = 1 - cos^2 and back; sh^2 = ch^2 - 1; ch^2 = 1 + sh^2.
    const Polynomial square = !h ? Polynomial::Quadratic(1, -1) : (sine ? Polynomial::Quadratic(1, 1)
                                                                        : Polynomial::Quadratic(-1, 1));
    const Polynomial u = Polynomial::Constant(1).TimesU();
    const Polynomial one = Polynomial::Constant(1);
    // cos x and sin x themselves.
    const Split c1 = sine ? Split{{}, one} : Split{u, {}};
    const Split s1 = sine ? Split{u, {}} : Split{{}, one};
    // Times u (the function written in) and times v (the other one), each a
    // shift or a product by the short square: a row's work a step.
    auto timesU = [](const Split& x) { return Split{x.a.TimesU(), x.b.TimesU()}; };
    // v^2 = a + b u^2 with a, b = +-1: a shift and an add, no products.
    auto timesV = [&square](const Split& x) {
      Polynomial vv = x.b.TimesU().TimesU();
      if (square.c[2].IsNegative()) vv = Polynomial() -= vv;
      if (square.c[0].IsNegative()) vv -= x.b;
      else vv += x.b;
      return Split{std::move(vv), x.a};
    };
    // c1 and s1 are u and v in some order.
    auto times = [&](const Split& x, const Split& y) { return y.b.IsZero() ? timesU(x) : timesV(x); };
    double spent = 0;
    const int top_k = std::max(n.Top(), d.Top()) + 1;
    Split ck{one, {}}, sk{{}, {}};
    Split nn, dd;
    std::size_t ni = 0, di = 0;
    for (int k = 0; k < top_k; ++k) {
      auto accumulate = [&](const RealTerms& t, std::size_t& i, Split& into) {
        for (; i < t.terms.size() && t.terms[i].k == k; ++i) {
          const Split& base = t.terms[i].sine ? sk : ck;
          into.a += base.a.Times(t.terms[i].coefficient);
          into.b += base.b.Times(t.terms[i].coefficient);
        }
      };
      accumulate(n, ni, nn);
      accumulate(d, di, dd);
      spent += static_cast<double>(ck.a.c.size() + ck.b.c.size() + 2) *
               static_cast<double>(std::max<std::size_t>(ck.a.c.empty() ? 1 : ck.a.c.back().Limbs().size(), 1));
      if (spent > kWorkBudget) throw RewriteError("too large: beyond the work a rewrite does in about a second");
      // cos(k+1)x = cos kx cos x - sin kx sin x (ch: +), sin(k+1)x = sin kx cos x + cos kx sin x.
      Split next_c = times(ck, c1);
      Split cross = times(sk, s1);
      if (h) {
        next_c.a += cross.a;
        next_c.b += cross.b;
      } else {
        next_c.a -= cross.a;
        next_c.b -= cross.b;
      }
      Split next_s = times(sk, c1);
      const Split other = times(ck, s1);
      next_s.a += other.a;
      next_s.b += other.b;
      ck = std::move(next_c);
      sk = std::move(next_s);
    }
    const std::string_view name = NamesOf(sine ? (h ? Function::kSh : Function::kSin) : (h ? Function::kCh : Function::kCos)).plain;
    const std::string_view other = NamesOf(sine ? (h ? Function::kCh : Function::kCos) : (h ? Function::kSh : Function::kSin)).plain;
    if (nn.b.IsZero() && dd.b.IsZero()) {
      top = std::move(nn.a);
      bottom = std::move(dd.a);
    } else if (nn.a.IsZero() && dd.a.IsZero()) {
      top = std::move(nn.b);
      bottom = std::move(dd.b);
    } else if (nn.a.IsZero() && dd.b.IsZero()) {
      top = std::move(nn.b);
      bottom = std::move(dd.a);
      timesOther = true;
    } else if (nn.b.IsZero() && dd.a.IsZero()) {
      // a/(v b) = v a/(v^2 b).
      top = std::move(nn.a);
      bottom = square * dd.b;
      timesOther = true;
    } else {
      throw RewriteError("no form in " + std::string(name) + " x alone: an odd power of " + std::string(other) +
                         " x stays");
    }
  }

  // cos kx = cos^k x Re (1 + it)^k, sin kx = cos^k x Im (1 + it)^k, t = tn x
  // (ch kx, sh kx: the even and odd parts of ch^k x (1 + t)^k, t = th x);
  // terms of one parity k, made one degree K by cos^2 x = 1/(1 + t^2)
  // (ch^2 x = 1/(1 - t^2)): cos^K x times a polynomial in t.
  void Tangent(const RealTerms& n, const RealTerms& d, Polynomial& top, Polynomial& bottom, int divisor) {
    const bool h = Hyperbolic();
    const std::string of = divisor == 1 ? " x" : "(x/" + std::to_string(divisor) + ")";
    const std::string name = std::string(h ? "th" : "tn") + of;
    const Polynomial inverseSquare = Polynomial::Quadratic(1, h ? -1 : 1);  // 1/cos^2 x
    auto degree = [&](const RealTerms& t, const char* what) {
      int parity = -1, highest = 0;
      for (const RealTerm& term : t.terms) {
        const int k = term.k;
        const int p = k % 2;
        if (parity >= 0 && p != parity) {
          throw RewriteError("no form in " + name + " alone: the " + what + " has terms in both odd and even multiples of " +
                             (divisor == 1 ? "x" : "x/" + std::to_string(divisor)));
        }
        parity = p;
        highest = k;
      }
      return highest;
    };
    const int kn = degree(n, "numerator"), kd = degree(d, "denominator");
    if ((kn - kd) % 2 != 0) {
      throw RewriteError("no form in " + name + " alone: an odd power of " + (h ? "ch" : "cos") + of + " stays");
    }
    double spent = 0;
    auto charge = [&spent](const Polynomial& p) {
      spent += static_cast<double>(p.c.size() + 1) *
               static_cast<double>(p.c.empty() ? 1 : std::max<std::size_t>(p.c.back().Limbs().size(), 1));
      if (spent > kWorkBudget) throw RewriteError("too large: beyond the work a rewrite does in about a second");
    };
    // Sum of g^((K - k)/2) T_k, g = 1/cos^2 x, by Horner's rule from the lowest
    // k up: each step multiplies by the short g, never by a power of it.
    auto polynomial = [&](const RealTerms& t, int highest) {
      Polynomial result;
      // (1 + it)^k split into its real and imaginary parts (for th: even, odd).
      Polynomial re = Polynomial::Constant(1), im;
      std::size_t i = 0;
      int previous = -1;
      for (int k = 0; k <= highest; ++k) {
        if (i < t.terms.size() && t.terms[i].k == k) {
          Polynomial term;
          for (; i < t.terms.size() && t.terms[i].k == k; ++i)
            term += (t.terms[i].sine ? im : re).Times(t.terms[i].coefficient);
          for (int j = previous < 0 ? 0 : (k - previous) / 2; j > 0; --j) {
            result = result * inverseSquare;
            charge(result);
          }
          result += term;
          previous = k;
        }
        // times (1 + it): re' = re - t im, im' = im + t re (th: re' = re + t im).
        Polynomial nextRe = re;
        if (h) nextRe += im.TimesU();
        else nextRe -= im.TimesU();
        Polynomial nextIm = im;
        nextIm += re.TimesU();
        re = std::move(nextRe);
        im = std::move(nextIm);
        charge(re);
      }
      return result;
    };
    top = polynomial(n, kn);
    bottom = polynomial(d, kd);
    for (int j = 0; j < (kn - kd) / 2; ++j) {
      bottom = bottom * inverseSquare;
      charge(bottom);
    }
    for (int j = 0; j < (kd - kn) / 2; ++j) {
      top = top * inverseSquare;
      charge(top);
    }
  }

  const Expression& from_;
  Id root_;
  bool steps_;  // the steps before the last one too
  Shape shape_;
  Rewritten r_;
};

}  // namespace

std::optional<RewriteTarget> RewriteTargetNamed(std::string_view name) {
  for (const RewriteTargetName& row : kRewriteTargets)
    if (row.name == name) return row.target;
  // Any name of the functions, as --in takes them: tan, tg, ch, sinh ...
  if (const auto function = FunctionNamed(name)) {
    switch (*function) {
      case Function::kCos:
      case Function::kCh: return RewriteTarget::kCos;
      case Function::kSin:
      case Function::kSh: return RewriteTarget::kSin;
      case Function::kTn:
      case Function::kTh: return RewriteTarget::kTn;
      case Function::kCtg:
      case Function::kCth: return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string_view RewriteTargetWord(RewriteTarget target) {
  for (const RewriteTargetName& row : kRewriteTargets)
    if (row.target == target) return row.name;
  return {};
}

// A number past what the rewrite's exact arithmetic keeps in 64 bits (a
// denominator such as 10^82 from 4.1^82) is a rewrite not given, never a crash.
Rewritten Rewrite(const Expression& expression, Expression::Id root, RewriteTarget target, bool steps) {
  try {
    return Rewriter(expression, root, target, steps).Run(true);
  } catch (const std::overflow_error& error) {
    throw RewriteError(std::string("too large to rewrite: ") + error.what());
  }
}

Rewritten RewriteUnproved(const Expression& expression, Expression::Id root, RewriteTarget target, bool steps) {
  try {
    return Rewriter(expression, root, target, steps).Run(false);
  } catch (const std::overflow_error& error) {
    throw RewriteError(std::string("too large to rewrite: ") + error.what());
  }
}

}  // namespace formulas
