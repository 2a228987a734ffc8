// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// The exact decision (formulas/decision/check.h), judged by the tests' own
// exact arithmetic: GMP's rationals, with cos(my) + i sin(my) = (c + i s)^m
// and ch(my) +- sh(my) = (C +- S)^m, nothing of the decision's ring.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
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
  // The four values belong to x/divisor, not to x, so a half-angle formula still needs only whole
  // multiples. Exact relies on cos^2 + sin^2 = 1 and ch^2 - sh^2 = 1: off those curves its powers
  // would no longer be the functions of a multiple.
  mpq_class cos, sin, ch, sh;
  int divisor = 1;
};

// A complex number with rational parts. Holding cos y + i sin y, its m-th power has cos(my) and
// sin(my) as its parts, with no rounding.
struct Gaussian {
  mpq_class re, im;
};
Gaussian Times(const Gaussian& a, const Gaussian& b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
// Squares the base once for each binary digit of m and multiplies in the powers whose digit is 1:
// m = 5 takes base and base^4. For m = 2, 3/5 + 4/5 i gives -7/25 + 24/25 i. An m of 0 or below
// gives 1, so callers pass the absolute value and handle the sign themselves.
Gaussian PowerOf(Gaussian base, long m) {
  Gaussian result{1, 0};
  for (; m > 0; m >>= 1) {
    if (m & 1) result = Times(result, base);
    base = Times(base, base);
  }
  return result;
}
// The same squaring for rationals. The result is 1 for m = 0, even with base 0, and also for a
// negative m, which is why Exact negates the power and inverts the result.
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
      // The point is at y = x / p.divisor, so the argument is rewritten as m*y: with p.divisor =
      // 2, cos x becomes cos 2y and cos(x/2) becomes cos y. The division is of integers, so the
      // node's divisor must divide the point's.
      const long m = static_cast<long>(node.multiple) * (p.divisor / node.divisor);
      const long am = m < 0 ? -m : m;
      mpq_class c, s;
      if (IsHyperbolic(node.function)) {
        // ch y + sh y is e^y and ch y - sh y is e^(-y), so half the sum and half the difference of
        // their powers are ch(my) and sh(my). From 5/3 and 4/3 the bases are 3 and 1/3, and m = 2
        // gives ch = (9 + 1/9)/2 = 41/9.
        const mpq_class plus = PowerOf(mpq_class(p.ch + p.sh), am);
        const mpq_class minus = PowerOf(mpq_class(p.ch - p.sh), am);
        c = (plus + minus) / 2;
        s = (plus - minus) / 2;
      } else {
        const Gaussian z = PowerOf(Gaussian{p.cos, p.sin}, am);
        c = z.re;
        s = z.im;
      }
      // The power was taken for |m|. Cosine and ch are even, sine and sh are odd, so a negative
      // multiple changes only the sign of s.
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
      // A negative power of 0 is a division by 0, which GMP answers with a trap and not with a
      // value, so it has to be caught before the inversion below.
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
        // An undefined factor makes the product undefined even when another factor is 0, so 0
        // times tn at its pole does not count as 0.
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
    // ADD_FAILURE marks the test as failed but does not stop it. Without it the nullopt would look
    // like an ordinary undefined point, which the check of proved rows skips.
    default: ADD_FAILURE() << "no oracle for this node"; return std::nullopt;
  }
}

// Decimal text is the bridge between the decision's integers and GMP's. This constructor of
// mpq_class does not reduce the fraction and GMP compares fractions in lowest terms, so the
// Rational must come reduced and with a positive denominator.
mpq_class Q(const Rational& r) {
  return mpq_class(mpz_class(r.numerator.ToString()), mpz_class(r.denominator.ToString()));
}

// A polynomial of the answer (in cos y, sin y, ch y, sh y) at the point.
mpq_class AtPoint(const Polynomial& p, const Point& at) {
  // Each term is its coefficient times four powers. A function missing from the monomial has
  // exponent 0 and contributes a factor 1, so purely circular and purely hyperbolic polynomials go
  // through the same sum.
  mpq_class sum = 0;
  for (const PolynomialTerm& t : p.Terms())
    sum += mpq_class(mpz_class(t.coefficient.ToString())) * PowerOf(at.cos, t.monomial.Cos()) *
           PowerOf(at.sin, t.monomial.Sin()) * PowerOf(at.ch, t.monomial.Ch()) * PowerOf(at.sh, t.monomial.Sh());
  return sum;
}

// Points from t = p/q on the circle ((1 - t^2)/(1 + t^2), 2t/(1 + t^2)) and
// u = p/q on the hyperbola, other than the decision's first ones.
Point PointAt(long p, long q, int divisor) {
  // For t = 2/7 the point is cos = 45/53, sin = 28/53, ch = 53/45, sh = 28/45. The pair p, q must
  // be coprime with q positive, since mpq_class does not reduce it, and t may not be 1 or -1,
  // where 1 - t^2 is 0.
  const mpq_class t(p, q);
  Point point;
  point.cos = (1 - t * t) / (1 + t * t);
  point.sin = 2 * t / (1 + t * t);
  point.ch = (1 + t * t) / (1 - t * t);
  point.sh = 2 * t / (1 - t * t);
  point.divisor = divisor;
  return point;
}

// The values are matched by position, so the order here must follow the order of Point's fields; a
// swap would still compile.
Point WitnessPoint(const Witness& w) {
  return {Q(w.cos), Q(w.sin), Q(w.ch), Q(w.sh), w.divisor};
}

// What every refuted answer must satisfy: the witness's two values are the
// oracle's at that point, they differ, and the printed difference's value
// there is their difference.
void ExpectWitness(const Expression& e, Expression::Id left, Expression::Id right, const Answer& answer) {
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  ASSERT_TRUE(answer.witness.has_value());
  const Point point = WitnessPoint(*answer.witness);
  // The witness has to lie on both curves before its values mean anything to Exact.
  EXPECT_EQ(point.cos * point.cos + point.sin * point.sin, 1);
  EXPECT_EQ(point.ch * point.ch - point.sh * point.sh, 1);
  const auto l = Exact(e, left, point);
  const auto r = Exact(e, right, point);
  ASSERT_TRUE(l && r) << "a side is undefined at the witness";
  EXPECT_EQ(*l, Q(answer.witness->left));
  EXPECT_EQ(*r, Q(answer.witness->right));
  EXPECT_NE(*l, *r);
  // A zero denominator polynomial marks a difference that is itself a polynomial, and is read as
  // 1. With a real denominator, (-2 sin^3 x)/(cos x) at 3/5, 4/5 is -128/75, the same as 24/25 -
  // 8/3.
  const mpq_class below = answer.differenceDenominator.IsZero() ? mpq_class(1) : AtPoint(answer.differenceDenominator, point);
  ASSERT_NE(below, 0);
  EXPECT_EQ(AtPoint(answer.differenceNumerator, point) / below, *l - *r);
  if (!answer.differenceMultiples.empty()) {
    // The sum of multiples, by the oracle's own cos(ky) + i sin(ky) = (c + i s)^k.
    mpq_class sum = 0;
    for (const Answer::Multiple& m : answer.differenceMultiples) {
      const bool hyperbolic = IsHyperbolic(m.function);
      Expression one;
      // The function is built over the point's own divisor, so the ratio of divisors in Exact is 1
      // and m.multiple counts multiples of y directly.
      const Expression::Id f = one.FnOver(m.function, m.multiple, point.divisor, {1, 0});
      Point at = point;
      (void)hyperbolic;
      const auto value = Exact(one, f, at);
      ASSERT_TRUE(value.has_value());
      sum += mpq_class(mpz_class(m.coefficient.ToString())) * *value;
    }
    // The multiples share one divisor, applied after the sum: a difference of (cos 22x)/6 is
    // coefficient 1, multiple 22, divisor 6.
    EXPECT_EQ(sum / mpq_class(mpz_class(answer.differenceMultiplesDivisor.ToString())), *l - *r);
  }
}

// ---- The table of identities.
struct Case {
  int line;
  std::string verdict;
  std::string formula;
};

// A failing row names its formula, not its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.formula; }

// A file that cannot be opened gives an empty table and no error here, since the first getline
// already fails.
std::vector<Case> Cases() {
  std::ifstream in(KELVADO_TESTS_DIR "/decision_cases.txt");
  std::vector<Case> cases;
  std::string text;
  // The counter advances for skipped lines too, because it stands in the loop header, so the
  // number in a test's name is the row's line in the file.
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    const auto bar = text.find('|');
    std::string verdict = text.substr(0, bar);
    while (!verdict.empty() && verdict.back() == ' ') verdict.pop_back();
    // The formula starts two characters after the first bar, past the bar and one space: "refuted
    // | sin x = cos x" gives "refuted" and "sin x = cos x". Every row needs that bar and that
    // space.
    cases.push_back({line, verdict, text.substr(bar + 2)});
  }
  return cases;
}

// These words are the ones in the table's first column and also end up in test names, so a new
// verdict needs its word here and in the rows that expect it.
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
  // Each ChainLine points at the expression inside read, so read has to live until CheckLines has
  // returned.
  for (const auto& members : statement.lines) lines.push_back({&statement.expression, members});
  const Answer answer = CheckLines(lines);
  ASSERT_EQ(VerdictName(answer.verdict), c.verdict) << c.formula << "\n" << PrintAnswer(answer, Notation::kText);
  // answer.line picks the line of the statement, and answer.failed is the left member of the
  // equality that broke; its right member is the next one.
  const auto& members = statement.lines[answer.line];
  if (answer.verdict == Verdict::kRefuted) {
    ExpectWitness(statement.expression, members[answer.failed], members[answer.failed + 1], answer);
  }
  if (answer.verdict == Verdict::kProved) {
    // The table's own truth, at points the decision never looks at.
    int compared = 0;
    // The points are built with the answer's divisor, so every argument in the formula is a whole
    // multiple of y. Comparing neighbours is enough for a chain, as equality carries over from
    // member to member.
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
    // Points where a side is undefined are skipped above; this keeps a row from passing when that
    // happened at all four.
    EXPECT_GT(compared, 0) << c.formula;
  }
}

INSTANTIATE_TEST_SUITE_P(Textbook, DecisionTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name and requires it to be unique; the line number makes
                           // it so.
                           return "line" + std::to_string(info.param.line) + "_" + info.param.verdict;
                         });

// ---- The answer in words, whole, as a person reads it. The numbers were
// worked by hand: at cos x = 3/5, sin x = 4/5, sin 5x = 16*1024/3125 -
// 20*64/125 + 4 = -3116/3125; at x = pi/6, sin 5x = 1/2 and 16/32 + 20/8 +
// 5/2 = 5.5.
struct Wording;
void PrintTo(const Wording& w, std::ostream* out);

// The name becomes part of the test's name, so it must be unique and free of spaces. The answer is
// the entire output, final newline included.
struct Wording {
  const char* name;
  const char* formula;
  Notation notation;
  const char* answer;
};

const Wording kWordings[] = {
    {"TrueWithoutConditions", "sin 3x = 3sin x - 4sin^3x", Notation::kUnicode, "верно\n"},
    {"TrueWhereTheTangentsAreDefined", "tn 2x = 2tn x/(1 - tn^2x)", Notation::kUnicode,
     "верно при cos 2x ≠ 0, cos x ≠ 0\n"},
    {"TrueWhereTheTangentsAreDefinedInLatex", "tn 2x = 2tn x/(1 - tn^2x)", Notation::kLatex,
     "верно при $\\cos 2x \\neq 0$, $\\cos x \\neq 0$\n"},
    {"TrueWhereTheCotangentIs", "ctg 20x = ctg 20x", Notation::kCas, "верно при sin(20*x) != 0\n"},
    {"SignOfSinCubedWrong", "sin 5x = 16sin^5x + 20sin^3x + 5sin x", Notation::kUnicode,
     "неверно\n"
     "при cos x = 3/5, sin x = 4/5: левая часть = −3116/3125, правая = 60884/3125\n"
     "при x = π/6: левая часть ≈ 0.5, правая ≈ 5.5\n"
     "левая часть − правая = −40·sin³x\n"
     "у члена sin³x коэффициент 20, а должен быть −20\n"},
    {"SignOfSinCubedWrongInCas", "sin 5x = 16sin^5x + 20sin^3x + 5sin x", Notation::kCas,
     "неверно\n"
     "при cos(x) = 3/5, sin(x) = 4/5: левая часть = -3116/3125, правая = 60884/3125\n"
     "при x = pi/6: левая часть ≈ 0.5, правая ≈ 5.5\n"
     "левая часть − правая = -40*sin(x)^3\n"
     "у члена sin(x)^3 коэффициент 20, а должен быть -20\n"},
    {"SignOfSinCubedWrongSpoken", "sin 5x = 16sin^5x + 20sin^3x + 5sin x", Notation::kSpoken,
     "неверно\n"
     "при косинус икс равно 3 на 5, синус икс равно 4 на 5: левая часть равна минус 3116 на 3125, правая равна "
     "60884 на 3125\n"
     "при икс равно пи на 6: левая часть примерно 0.5, правая примерно 5.5\n"
     "левая часть минус правая равна минус 40 умножить на синус в кубе икс\n"
     "у члена синус в кубе икс коэффициент 20, а должен быть минус 20\n"},
    {"ThirdLineOfADerivationWrong", "sin 2x = 2sin x cos x\n= 2tn x cos^2x\n= 2tn x\n= 2sin x", Notation::kUnicode,
     "строка 3: неверно\n"
     "при cos x = 3/5, sin x = 4/5: левая часть = 24/25, правая = 8/3\n"
     "при x = π/6: левая часть ≈ 0.866025, правая ≈ 1.1547\n"
     "левая часть − правая = (−2·sin³x)/(cos x)\n"},
    {"SecondEqualityOfAChainWrong", "sin 2x = 2sin x cos x = 2sin x", Notation::kText,
     "равенство 2: неверно\n"
     "при cos x = 3/5, sin x = 4/5: левая часть = 24/25, правая = 8/5\n"
     "при x = pi/6: левая часть ≈ 0.866025, правая ≈ 1\n"
     "левая часть − правая = sin(2x)-2*sin x\n"},
    {"HyperbolicAtTheHyperbolasPoint", "ch 2x = 2sh^2x - 1", Notation::kUnicode,
     "неверно\n"
     "при ch x = 5/3, sh x = 4/3: левая часть = 41/9, правая = 23/9\n"
     "при x = 1/2: левая часть ≈ 1.54308, правая ≈ -0.456919\n"
     "левая часть − правая = 2\n"
     "у свободного члена коэффициент −1, а должен быть 1\n"},
    {"HalfAngle", "cos^2(x/2) = (1 - cos x)/2", Notation::kUnicode,
     "неверно\n"
     "при cos(x/2) = 3/5, sin(x/2) = 4/5: левая часть = 9/25, правая = 16/25\n"
     "при x = π/6: левая часть ≈ 0.933013, правая ≈ 0.0669873\n"
     "левая часть − правая = cos x\n"},
    {"DifferenceAsAMultiple", "cos 2x cos 20x = ½cos 18x + ⅓cos 22x", Notation::kUnicode,
     "неверно\n"
     "при cos x = 3/5, sin x = 4/5: левая часть = −637031277176791/2384185791015625, правая = "
     "−3869528407311539/14305114746093750\n"
     "при x = π/6: левая часть ≈ -0.25, правая ≈ -0.333333\n"
     "левая часть − правая = (cos 22x)/6\n"},
    {"DivisionByZeroEverywhere", "tn x = sin x/(cos^2x + sin^2x - 1)", Notation::kUnicode,
     "не определено: деление на выражение, равное 0 при всех x\n"},
};

void PrintTo(const Wording& w, std::ostream* out) { *out << w.formula; }

class AnswerWording : public ::testing::TestWithParam<Wording> {};

TEST_P(AnswerWording, Whole) {
  const Wording& w = GetParam();
  auto read = ReadStatement(w.formula);
  ASSERT_TRUE(std::holds_alternative<Statement>(read)) << w.formula;
  const Statement& statement = std::get<Statement>(read);
  EXPECT_EQ(PrintAnswer(CheckStatement(statement), w.notation), w.answer);
}

INSTANTIATE_TEST_SUITE_P(Literal, AnswerWording, ::testing::ValuesIn(kWordings),
                         [](const ::testing::TestParamInfo<Wording>& info) { return std::string(info.param.name); });

// What the decision does not know is said, not guessed: e^(ix), i, a sum
// over k (the derivation's steps, built with the model's builders).
TEST(DecisionOutside, TheDerivationsPiecesAreNamed) {
  // make builds the right side inside the expression it is given, because Check takes two ids of
  // one and the same expression.
  struct Row {
    const char* reason;
    Expression::Id (*make)(Expression&);
  };
  const Row rows[] = {
      {"показательная функция e^x", [](Expression& e) { return e.Exp(false, true, 1); }},
      {"мнимая единица i", [](Expression& e) { return e.Unit(); }},
      {"сумма по k", [](Expression& e) { return e.Sigma(0, 3, e.Fn(Function::kCos)); }},
      {"Re и Im", [](Expression& e) { return e.Re(e.Fn(Function::kCos)); }},
  };
  for (const Row& row : rows) {
    Expression e;
    const Expression::Id left = e.Fn(Function::kCos);
    const Expression::Id right = row.make(e);
    const Answer answer = Check(e, left, right);
    EXPECT_EQ(answer.verdict, Verdict::kOutside) << row.reason;
    EXPECT_EQ(PrintAnswer(answer, Notation::kText), std::string("не проверяется: ") + row.reason + "\n");
  }
}

// Beyond the ring's degree or size a formula is refused, not computed for
// minutes (or with its exponents overflowing): a power, a denominator's power,
// a product of two large polynomials.
TEST(DecisionOutside, BeyondTheRing) {
  // One above the limit is tested on a power built directly, without the reader, so the bound
  // itself is checked and not only degrees far beyond it.
  const int over = static_cast<int>(kMaxRingDegree) + 1;
  // The total degrees are 30000 for the first two, and 9999 + 9998 + 9997 = 29994 for the product
  // of cosines.
  const std::string texts[] = {
      "(cos^10000x)^3 = 1",
      "tn^10000x tn^10000x tn^10000x = 1",
      "cos 9999x cos 9998x cos 9997x = 1",
  };
  for (const std::string& text : texts) {
    auto read = ReadStatement(text);
    ASSERT_TRUE(std::holds_alternative<Statement>(read)) << text;
    const Statement& statement = std::get<Statement>(read);
    const Answer answer = CheckChain(statement.expression, statement.lines[0]);
    EXPECT_EQ(answer.verdict, Verdict::kOutside) << text;
  }
  Expression e;
  const Expression::Id left = e.Fn(Function::kCos, 1, {over, 0});
  EXPECT_EQ(Check(e, left, e.Number(1)).verdict, Verdict::kOutside);
}

// ---- Every identity Kelvado prints, read back in every notation the reader
// reads, is proved; with one coefficient raised by 1, refuted, and the one
// term named with both coefficients.
struct Printed {
  // An empty form means the mixed expansion; otherwise it names the function the right side is
  // written in.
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

void PrintTo(const Printed& p, std::ostream* out) {
  *out << FunctionName(p.function) << "(" << p.n << "x) in " << (p.form ? FunctionName(*p.form) : "mixed");
}

Identity IdentityOf(const Printed& p) {
  return p.form ? FormIdentity(p.function, p.n, p.form) : ExpansionIdentity(p.function, p.n);
}

// The same sum with the coefficient of its middle term raised by 1.
Sum Raised(const Sum& sum) {
  // The sum is rebuilt term by term, in the same order, with the sign kept apart from the
  // coefficient. Raising therefore grows the magnitude: 16, -20, 5 becomes 16, -21, 5. A sum of
  // one term has its only term changed, since 1/2 rounds down to 0.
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
  // Only this sum changes; the left side and the rest of the right side stay as copied.
  changed.right.sum = Raised(identity.right.sum);
  const bool large = p.n > 100;
  for (const Notation notation : {Notation::kText, Notation::kUnicode, Notation::kCas, Notation::kLatex}) {
    // For n = 1000 only the text and cas notations are read back; up to n = 100 all four are.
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
      // One coefficient was changed, so exactly one term may be blamed.
      ASSERT_EQ(answer.terms.size(), 1u) << text.substr(0, 200) << "\n" << PrintAnswer(answer, Notation::kText);
      // The step is signed while Raised changes the magnitude: -20 turned into -21 gives -1, and 5
      // turned into 6 gives 1.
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
