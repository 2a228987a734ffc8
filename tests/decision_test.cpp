// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// The exact decision (formulas/decision/check.h), judged by the tests' own
// exact arithmetic: GMP's rationals, with cos(my) + i sin(my) = (c + i s)^m
// and ch(my) +- sh(my) = (C +- S)^m, nothing of the decision's ring.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "formulas/decision/check.h"
#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"
#include "formulas/reader/reader.h"

namespace formulas {
namespace {

// ---- The oracle: an expression's exact value at a point of the circle and
// of the hyperbola, y = x / divisor.
struct Point {
  mpq_class cos, sin, ch, sh;
  int divisor = 1;
};

struct Gaussian {
  mpq_class re, im;
};
Gaussian Times(const Gaussian& a, const Gaussian& b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
Gaussian PowerOf(Gaussian base, long m) {
  Gaussian result{1, 0};
  for (; m > 0; m >>= 1) {
    if (m & 1) result = Times(result, base);
    base = Times(base, base);
  }
  return result;
}
mpq_class PowerOf(mpq_class base, long m) {
  mpq_class result = 1;
  for (; m > 0; m >>= 1) {
    if (m & 1) result *= base;
    base *= base;
  }
  return result;
}

// nullopt where a division by 0 happens.
std::optional<mpq_class> Exact(const Expression& e, Expression::Id id, const Point& p) {
  const Node& node = e[id];
  const auto children = e.Children(node);
  switch (node.kind) {
    case Node::Kind::kNumber: return mpq_class(mpz_class(e.Value(node).ToString()));
    case Node::Kind::kFunction: {
      const long m = static_cast<long>(node.multiple) * (p.divisor / node.divisor);
      const long am = m < 0 ? -m : m;
      mpq_class c, s;
      if (IsHyperbolic(node.function)) {
        const mpq_class plus = PowerOf(mpq_class(p.ch + p.sh), am);
        const mpq_class minus = PowerOf(mpq_class(p.ch - p.sh), am);
        c = (plus + minus) / 2;
        s = (plus - minus) / 2;
      } else {
        const Gaussian z = PowerOf(Gaussian{p.cos, p.sin}, am);
        c = z.re;
        s = z.im;
      }
      if (m < 0) s = -s;
      mpq_class value;
      switch (node.function) {
        case Function::kCos:
        case Function::kCh: value = c; break;
        case Function::kSin:
        case Function::kSh: value = s; break;
        case Function::kTn:
        case Function::kTh:
          if (c == 0) return std::nullopt;
          value = s / c;
          break;
        case Function::kCtg:
        case Function::kCth:
          if (s == 0) return std::nullopt;
          value = c / s;
          break;
      }
      const int power = node.power.constant;
      if (power < 0 && value == 0) return std::nullopt;
      return power >= 0 ? PowerOf(value, power) : 1 / PowerOf(value, -power);
    }
    case Node::Kind::kPower: {
      auto base = Exact(e, children[0].node, p);
      if (!base) return std::nullopt;
      const int power = node.power.constant;
      if (power < 0 && *base == 0) return std::nullopt;
      return power >= 0 ? PowerOf(*base, power) : 1 / PowerOf(*base, -power);
    }
    case Node::Kind::kSum: {
      mpq_class sum = 0;
      for (const auto& item : children) {
        auto term = Exact(e, item.node, p);
        if (!term) return std::nullopt;
        sum += item.negative ? -*term : *term;
      }
      return sum;
    }
    case Node::Kind::kProduct: {
      mpq_class product = 1;
      for (const auto& item : children) {
        auto factor = Exact(e, item.node, p);
        if (!factor) return std::nullopt;
        product *= *factor;
      }
      return product;
    }
    case Node::Kind::kFraction: {
      auto a = Exact(e, children[0].node, p);
      auto b = Exact(e, children[1].node, p);
      if (!a || !b || *b == 0) return std::nullopt;
      return *a / *b;
    }
    default: ADD_FAILURE() << "no oracle for this node"; return std::nullopt;
  }
}

mpq_class Q(const Rational& r) {
  return mpq_class(mpz_class(r.numerator.ToString()), mpz_class(r.denominator.ToString()));
}

// A polynomial of the answer (in cos y, sin y, ch y, sh y) at the point.
mpq_class AtPoint(const Polynomial& p, const Point& at) {
  mpq_class sum = 0;
  for (const PolynomialTerm& t : p.Terms())
    sum += mpq_class(mpz_class(t.coefficient.ToString())) * PowerOf(at.cos, t.monomial.Cos()) *
           PowerOf(at.sin, t.monomial.Sin()) * PowerOf(at.ch, t.monomial.Ch()) * PowerOf(at.sh, t.monomial.Sh());
  return sum;
}

// Points from t = p/q on the circle ((1 - t^2)/(1 + t^2), 2t/(1 + t^2)) and
// u = p/q on the hyperbola, other than the decision's first ones.
Point PointAt(long p, long q, int divisor) {
  const mpq_class t(p, q);
  Point point;
  point.cos = (1 - t * t) / (1 + t * t);
  point.sin = 2 * t / (1 + t * t);
  point.ch = (1 + t * t) / (1 - t * t);
  point.sh = 2 * t / (1 - t * t);
  point.divisor = divisor;
  return point;
}

Point WitnessPoint(const Witness& w) {
  return {Q(w.cos), Q(w.sin), Q(w.ch), Q(w.sh), w.divisor};
}

// What every refuted answer must satisfy: the witness's two values are the
// oracle's at that point, they differ, and the printed difference's value
// there is their difference.
void ExpectWitness(const Expression& e, Expression::Id left, Expression::Id right, const Answer& answer) {
  ASSERT_TRUE(answer.witness.has_value());
  const Point point = WitnessPoint(*answer.witness);
  EXPECT_EQ(point.cos * point.cos + point.sin * point.sin, 1);
  EXPECT_EQ(point.ch * point.ch - point.sh * point.sh, 1);
  const auto l = Exact(e, left, point);
  const auto r = Exact(e, right, point);
  ASSERT_TRUE(l && r) << "a side is undefined at the witness";
  EXPECT_EQ(*l, Q(answer.witness->left));
  EXPECT_EQ(*r, Q(answer.witness->right));
  EXPECT_NE(*l, *r);
  const mpq_class below = answer.differenceDenominator.IsZero() ? mpq_class(1) : AtPoint(answer.differenceDenominator, point);
  ASSERT_NE(below, 0);
  EXPECT_EQ(AtPoint(answer.differenceNumerator, point) / below, *l - *r);
}

// ---- The table of identities.
struct Case {
  int line;
  std::string verdict;
  std::string formula;
};

std::vector<Case> Cases() {
  std::ifstream in(KELVADO_TESTS_DIR "/decision_cases.txt");
  std::vector<Case> cases;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    const auto bar = text.find('|');
    std::string verdict = text.substr(0, bar);
    while (!verdict.empty() && verdict.back() == ' ') verdict.pop_back();
    cases.push_back({line, verdict, text.substr(bar + 2)});
  }
  return cases;
}

std::string VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kProved: return "proved";
    case Verdict::kRefuted: return "refuted";
    case Verdict::kUndefined: return "undefined";
    case Verdict::kOutside: return "outside";
  }
  return "?";
}

class DecisionTable : public ::testing::TestWithParam<Case> {};

TEST_P(DecisionTable, VerdictAndItsEvidence) {
  const Case& c = GetParam();
  auto read = ReadStatement(c.formula);
  ASSERT_TRUE(std::holds_alternative<Statement>(read)) << c.formula;
  const Statement& statement = std::get<Statement>(read);
  std::vector<ChainLine> lines;
  for (const auto& members : statement.lines) lines.push_back({&statement.expression, members});
  const Answer answer = CheckLines(lines);
  ASSERT_EQ(VerdictName(answer.verdict), c.verdict) << c.formula << "\n" << PrintAnswer(answer, Notation::kText);
  const auto& members = statement.lines[answer.line];
  if (answer.verdict == Verdict::kRefuted) {
    ExpectWitness(statement.expression, members[answer.failed], members[answer.failed + 1], answer);
  }
  if (answer.verdict == Verdict::kProved) {
    // The table's own truth, at points the decision never looks at.
    int compared = 0;
    for (const auto& [p, q] : {std::pair{2L, 7L}, {3L, 11L}, {5L, 13L}, {-4L, 9L}}) {
      const Point point = PointAt(p, q, answer.divisor);
      for (std::size_t i = 0; i + 1 < members.size(); ++i) {
        const auto l = Exact(statement.expression, members[i], point);
        const auto r = Exact(statement.expression, members[i + 1], point);
        if (!l || !r) continue;
        EXPECT_EQ(*l, *r) << c.formula << " at t = " << p << "/" << q;
        ++compared;
      }
    }
    EXPECT_GT(compared, 0) << c.formula;
  }
}

INSTANTIATE_TEST_SUITE_P(Textbook, DecisionTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "line" + std::to_string(info.param.line) + "_" + info.param.verdict;
                         });

// ---- Every identity Kelvado prints, read back in every notation the reader
// reads, is proved; with one coefficient raised by 1, refuted, and the one
// term named with both coefficients.
struct Printed {
  Function function;
  int n;
  std::optional<Function> form;
};

std::vector<Printed> EveryPrinted() {
  std::vector<Printed> out;
  std::vector<int> ns;
  for (int n = 1; n <= 40; ++n) ns.push_back(n);
  ns.push_back(100);
  ns.push_back(1000);
  for (const auto& names : kFunctions)
    for (const int n : ns)
      for (const auto& form : FormsOf(names.function, n)) out.push_back({names.function, n, form});
  return out;
}

Identity IdentityOf(const Printed& p) {
  return p.form ? FormIdentity(p.function, p.n, p.form) : ExpansionIdentity(p.function, p.n);
}

// The same sum with the coefficient of its middle term raised by 1.
Sum Raised(const Sum& sum) {
  Sum out;
  const std::size_t middle = sum.size() / 2;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    Integer c = Integer::FromLimbs(sum.Coefficient(sum[i]));
    if (i == middle) c += 1;
    out.Add(sum[i].negative, c.Limbs(), sum[i].Factors());
  }
  return out;
}

class EveryIdentity : public ::testing::TestWithParam<Printed> {};

TEST_P(EveryIdentity, ProvedAndWithOneCoefficientChangedRefuted) {
  const Printed& p = GetParam();
  const Identity identity = IdentityOf(p);
  Identity changed = identity;
  changed.right.sum = Raised(identity.right.sum);
  const bool large = p.n > 100;
  for (const Notation notation : {Notation::kText, Notation::kUnicode, Notation::kCas, Notation::kLatex}) {
    if (large && (notation == Notation::kUnicode || notation == Notation::kLatex)) continue;
    for (const bool wrong : {false, true}) {
      const std::string text = Print(wrong ? changed : identity, {notation, 0});
      auto read = ReadStatement(text);
      ASSERT_TRUE(std::holds_alternative<Statement>(read)) << text.substr(0, 200);
      const Statement& statement = std::get<Statement>(read);
      ASSERT_EQ(statement.lines.size(), 1u);
      const auto& members = statement.lines[0];
      const Answer answer = CheckChain(statement.expression, members);
      ASSERT_EQ(VerdictName(answer.verdict), wrong ? "refuted" : "proved")
          << NotationName(notation) << ": " << text.substr(0, 200);
      if (!wrong) continue;
      ExpectWitness(statement.expression, members[0], members[1], answer);
      ASSERT_EQ(answer.terms.size(), 1u) << text.substr(0, 200) << "\n" << PrintAnswer(answer, Notation::kText);
      const mpq_class step = Q(answer.terms[0].given) - Q(answer.terms[0].expected);
      EXPECT_TRUE(step == 1 || step == -1) << PrintAnswer(answer, Notation::kText);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kelvado, EveryIdentity, ::testing::ValuesIn(EveryPrinted()),
                         [](const ::testing::TestParamInfo<Printed>& info) {
                           return std::string(FunctionName(info.param.function)) + std::to_string(info.param.n) +
                                  "_in_" + (info.param.form ? std::string(FunctionName(*info.param.form)) : "mixed");
                         });

}  // namespace
}  // namespace formulas
