// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// The rewrites (formulas/rewrite/rewrite.h), judged by oracles of the tests'
// own:
//   - the table tests/rewrite_cases.txt: each printed text as written there,
//     each input and result evaluated exactly with GMP by this file's own walk
//     at rational points of the circle (y = x/L for the multiples'
//     denominators L: cos y = 3/5, sin y = 4/5 and 5/13, 12/13; so for x/2,
//     tg(x/2) = 4/3 and 12/5) or of the hyperbola (e^y = 2, 3), and the
//     printed text, where the tests' reader reads it, evaluated by that reader;
//   - products of up to four factors of multiples up to 100 into a sum: the
//     whole sum exactly, against this file's own product-to-sum formulas;
//   - cos^a x sin^b x up to a + b = 1000: against the binomial theorem in GMP;
//   - the command line's rewrite as a user runs it.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "formulas/reader/reader.h"
#include "formulas/rewrite/rewrite.h"
#include "notation_reader.h"

namespace {

using formulas::Expression;
using formulas::Function;
using formulas::Node;
using Id = Expression::Id;

// ---- Exact values at a point, by this file's own walk over the tree.

struct Point {
  // Chooses the fields that FunctionAt reads: e when set, cos and sin when not. The unused ones
  // are left at 0.
  bool hyperbolic = false;
  // Must satisfy cos^2 + sin^2 = 1 exactly, as 3/5 and 4/5 do, or true identities would fail.
  mpq_class cos, sin;  // of y
  // Must not be zero, since e^-y is taken as its reciprocal.
  mpq_class e;         // e^y, hyperbolic
};

struct Complex {
  mpq_class re, im;
};
// Multiplying cos a + i sin a by cos b + i sin b adds the angles, so repeated use gives multiple
// angles without rounding: (3/5 + 4i/5)^2 = -7/25 + 24i/25, which is cos 2y + i sin 2y.
Complex Times(const Complex& a, const Complex& b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Exact power by repeated multiplication. Exponent 0 gives 1 for any base; a negative one inverts
// the base first, so the base must then be nonzero.
mpq_class PowerOf(mpq_class base, long n) {
  mpq_class result = 1;
  if (n < 0) {
    base = 1 / base;
    n = -n;
  }
  for (long i = 0; i < n; ++i) result *= base;
  return result;
}

// A type of its own, so that ExpectEqualAtPoints can skip a point where a side has no value while
// the logic errors thrown by Evaluator still fail the test.
struct Undefined : std::runtime_error {
  Undefined() : std::runtime_error("a zero denominator") {}
};

// Computes a tree's value bottom up in rationals. All angles are whole multiples of y = x/lcm, so
// each function value follows from the point by multiplication and division alone, and equality
// can be tested exactly.
class Evaluator {
 public:
  // The expression is held by reference and must outlive the evaluator; lcm must be a multiple of
  // every function's divisor in the tree.
  Evaluator(const Expression& e, int lcm, Point point) : e_(e), lcm_(lcm), point_(std::move(point)) {}

  mpq_class At(Id id) {
    const Node& node = e_[id];
    const auto children = e_.Children(node);
    switch (node.kind) {
      // Goes through decimal digits, which carries a number of any length into GMP without loss.
      case Node::Kind::kNumber: return mpq_class(mpz_class(e_.Value(node).ToString()));
      case Node::Kind::kFunction: {
        if (lcm_ % node.divisor != 0) throw std::logic_error("a divisor beyond the lcm");
        // With x = lcm*y, the argument multiple*x/divisor becomes j*y. For lcm 4, cos(7x/4) gives
        // j = 7 and cos(x/2) gives j = 2.
        const long j = static_cast<long>(node.multiple) * (lcm_ / node.divisor);
        return PowerOf(FunctionAt(node.function, j), node.power.constant);
      }
      case Node::Kind::kPower: return PowerOf(At(children[0].node), node.power.constant);
      case Node::Kind::kSum: {
        mpq_class sum = 0;
        // The sign belongs to the item, not to its node, so it has to be applied here and not in
        // the recursive call.
        for (const Expression::Item& item : children) sum += item.negative ? -At(item.node) : At(item.node);
        return sum;
      }
      case Node::Kind::kProduct: {
        mpq_class product = 1;
        for (const Expression::Item& item : children) product *= At(item.node);
        return product;
      }
      case Node::Kind::kFraction: {
        const mpq_class top = At(children[0].node), bottom = At(children[1].node);
        // Checked before dividing because GMP does not report a zero divisor as a C++ exception
        // that the caller could catch.
        if (bottom == 0) throw Undefined();
        return top / bottom;
      }
      // A kind not handled above stops the test instead of quietly getting a value.
      default: throw std::logic_error("a node a rewrite does not write");
    }
  }

 private:
  // Finds the cosine and sine of j*y, or their hyperbolic counterparts, and derives the quotients
  // from them, so the six other functions need no formula of their own.
  mpq_class FunctionAt(Function f, long j) {
    mpq_class c, s;
    if (point_.hyperbolic) {
      c = (PowerOf(point_.e, j) + PowerOf(point_.e, -j)) / 2;
      s = (PowerOf(point_.e, j) - PowerOf(point_.e, -j)) / 2;
    } else {
      // Starts from angle 0, that is cos 0 = 1 and sin 0 = 0, and turns by y at each pass. The
      // loop counts upwards, so j must not be negative on the circle.
      Complex z{1, 0};
      for (long i = 0; i < j; ++i) z = Times(z, {point_.cos, point_.sin});
      c = z.re;
      s = z.im;
    }
    switch (f) {
      case Function::kCos:
      case Function::kCh: return c;
      case Function::kSin:
      case Function::kSh: return s;
      case Function::kTn:
      case Function::kTh:
        if (c == 0) throw Undefined();
        return s / c;
      case Function::kCtg:
      case Function::kCth:
        if (s == 0) throw Undefined();
        return c / s;
    }
    // Reached only if f holds none of the enumerators above, since each case returns or throws.
    return 0;
  }

  const Expression& e_;
  int lcm_;
  Point point_;
};

// The least common multiple of all function divisors below a node; other nodes count as 1. For
// cos(x/2)+cos 3x it is lcm(2, 1) = 2.
int Lcm(const Expression& e, Id id) {
  const Node& node = e[id];
  int lcm = node.kind == Node::Kind::kFunction ? node.divisor : 1;
  for (const Expression::Item& item : e.Children(node)) lcm = std::lcm(lcm, Lcm(e, item.node));
  return lcm;
}

// True as soon as one hyperbolic function is found; a tree without functions counts as circular.
bool Hyperbolic(const Expression& e, Id id) {
  const Node& node = e[id];
  if (node.kind == Node::Kind::kFunction) return formulas::IsHyperbolic(node.function);
  for (const Expression::Item& item : e.Children(node))
    if (Hyperbolic(e, item.node)) return true;
  return false;
}

// Both sides at two points of the circle or the hyperbola; at least one must
// be a point where both are defined.
void ExpectEqualAtPoints(const formulas::Rewritten& r, const std::string& what) {
  // Both sides need one common lcm, or the same y would stand for a different x on each. An input
  // in x/2 whose result is in x/4 is evaluated with 4 on both sides.
  const int lcm = std::lcm(Lcm(r.expression, r.input), Lcm(r.expression, r.result));
  const bool hyperbolic = Hyperbolic(r.expression, r.input);
  const std::array<Point, 2> points =
      hyperbolic ? std::array<Point, 2>{Point{true, 0, 0, 2}, Point{true, 0, 0, 3}}
                 : std::array<Point, 2>{Point{false, mpq_class(3, 5), mpq_class(4, 5), 0},
                                        Point{false, mpq_class(5, 13), mpq_class(12, 13), 0}};
  int defined = 0;
  for (const Point& point : points) {
    Evaluator evaluate(r.expression, lcm, point);
    try {
      const mpq_class left = evaluate.At(r.input);
      const mpq_class right = evaluate.At(r.result);
      // Counted only after both sides have a value, so a point where just one is defined does not
      // count as a comparison.
      ++defined;
      EXPECT_EQ(left, right) << what << " at cos y = " << point.cos << ", e^y = " << point.e;
    } catch (const Undefined&) {
    }
  }
  // Without this check a rewrite undefined at both points would pass with nothing compared.
  EXPECT_GT(defined, 0) << what << ": defined at neither point";
}

// ---- The table.

struct Case {
  std::string target;
  std::string input;
  std::string expected;
  // Goes into the test's name, which leads from a failure back to its row.
  int line = 0;
};
// Found by GoogleTest through the argument's type; failures then show the row as a command line.
void PrintTo(const Case& c, std::ostream* os) { *os << c.input << " --into " << c.target; }

// Reads rows of three tab-separated fields: target, input and the expected text, which takes the
// rest of the line.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  std::ifstream file(KELVADO_TESTS_DIR "/rewrite_cases.txt");
  std::string line;
  // Blank and comment lines are skipped but still counted, so the number matches the line an
  // editor shows.
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    Case c;
    std::getline(row, c.target, '\t');
    std::getline(row, c.input, '\t');
    std::getline(row, c.expected);
    c.line = number;
    cases.push_back(c);
  }
  return cases;
}

// GoogleTest accepts only letters, digits and underscores in names. Replacing the rest can make
// two inputs alike, as with "x+1" and "x-1"; the line number keeps the names distinct. The target
// is inserted unchanged and must already fit.
std::string RowName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = "line" + std::to_string(info.param.line) + "_" + info.param.target + "_";
  // The cast matters for bytes of non-ASCII characters: a negative char passed to isalnum is
  // undefined behaviour.
  for (const char ch : info.param.input) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

// Reads and rewrites in one go. An unreadable text throws invalid_argument, not RewriteError, so a
// slip in a test's input is not taken for an expected refusal. With proved false the rewrite is
// done through RewriteUnproved.
formulas::Rewritten RewriteText(const std::string& text, formulas::RewriteTarget target, bool proved = true) {
  Expression e;
  const auto read = formulas::ReadExpression(text, e);
  if (!std::holds_alternative<Id>(read)) throw std::invalid_argument("unread: " + text);
  const Id root = std::get<Id>(read);
  return proved ? formulas::Rewrite(e, root, target) : formulas::RewriteUnproved(e, root, target);
}

class Table : public ::testing::TestWithParam<Case> {};

// A row expects either a refusal, whose message must match word for word, or a text. The text is
// compared literally, then the trees behind it are compared by value, so a result that is well
// printed but wrong still fails.
TEST_P(Table, PrintsAsWrittenAndEqualsItsInputExactly) {
  const Case& c = GetParam();
  const auto target = formulas::RewriteTargetNamed(c.target);
  ASSERT_TRUE(target) << c.target;
  constexpr std::string_view kError = "error: ";
  if (c.expected.starts_with(kError)) {
    try {
      // A refusal is asked of Rewrite itself, the default. Reaching the next line means that
      // nothing was thrown.
      RewriteText(c.input, *target);
      ADD_FAILURE() << c.input << " was rewritten, not refused";
    } catch (const formulas::RewriteError& error) {
      EXPECT_EQ(error.what(), c.expected.substr(kError.size()));
    }
    return;
  }
  // Judged without the library's decision, so that a fault in the rewrite is
  // caught even if the decision were to pass it.
  const formulas::Rewritten r = RewriteText(c.input, *target, false);
  const std::string printed = formulas::PrintRewrite(r, formulas::Notation::kText);
  EXPECT_EQ(printed, c.expected);
  ExpectEqualAtPoints(r, c.input);
  // The tests' own reader, where it reads the text (whole multiples only):
  // cos x = 3/5 or e^x = 3 there.
  try {
    const auto sides = testing_support::ExactIdentity(printed);
    EXPECT_EQ(sides.left, sides.right) << printed;
  } catch (const std::invalid_argument&) {
  }
  // Every notation prints it, the steps end with the result.
  ASSERT_FALSE(r.steps.empty());
  // Node ids are compared, not texts: the last equation of the last step has to run from the input
  // to the result, whatever intermediate forms stand between, as in a = b = c.
  EXPECT_EQ(r.steps.back().equations.back().back(), r.result);
  EXPECT_EQ(r.steps.back().equations.back().front(), r.input);
}

INSTANTIATE_TEST_SUITE_P(Rewrites, Table, ::testing::ValuesIn(Cases()), RowName);

// ---- Sums of multiples read from a printed text: "(a+b)/d" or "a+b".

using Sums = std::map<std::pair<std::string, int>, mpq_class>;  // (cos|sin, j) -> coefficient

// Turns printed text back into coefficients, with the key {"1", 0} for the constant.
// "(cos(18x)+cos(22x))/2" gives 1/2 under {cos, 18} and 1/2 under {cos, 22}.
Sums ReadSumOfMultiples(std::string text) {
  mpz_class denominator = 1;
  if (text.starts_with("(")) {
    // Searched from the right because arguments close with a bracket too; the last ")/" is the one
    // before the common denominator.
    const auto bar = text.rfind(")/");
    denominator = mpz_class(text.substr(bar + 2));
    text = text.substr(1, bar - 1);
  }
  // Terms: [sign] digits | [sign] [digits*] name( x|(jx)), nothing else.
  static const std::regex kTerm(R"(([+-]?)(?:(?:(\d+)\*)?(cos|sin|ch|sh)(?: x|\((\d+)x\))|(\d+)(?![\d*])))");
  Sums sums;
  std::size_t at = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), kTerm), end; it != end; ++it) {
    const std::smatch& m = *it;
    // The iterator skips over text that does not match, so each term must begin exactly where the
    // previous one ended; otherwise stray characters would go unnoticed.
    EXPECT_EQ(static_cast<std::size_t>(m.position()), at) << "not a sum of multiples: " << text;
    EXPECT_TRUE(at == 0 || m[1].length() > 0) << "a term without a sign in " << text;
    at = static_cast<std::size_t>(m.position() + m.length());
    const int sign = m[1] == "-" ? -1 : 1;
    std::pair<std::string, int> key{"1", 0};
    mpz_class coefficient = 1;
    // Group 5 is a bare number. The pattern forbids a digit or "*" after it, so the 10 of
    // 10*sin(2x) is read as a coefficient and not as a constant.
    if (m[5].matched) {
      coefficient = mpz_class(m[5].str());
    } else {
      if (m[2].matched) coefficient = mpz_class(m[2].str());
      // Without group 4 the term was written with " x", which is multiple 1.
      key = {m[3].str(), m[4].matched ? std::stoi(m[4].str()) : 1};
    }
    // Like terms must be collected in the output; the addition below would otherwise hide that
    // they were not.
    EXPECT_EQ(sums.count(key), 0u) << "a multiple twice in " << text;
    sums[key] += mpq_class(sign * coefficient, denominator);
  }
  // Catches unread text after the last term, which the check inside the loop cannot see.
  EXPECT_EQ(at, text.size()) << "not a sum of multiples: " << text;
  // GMP compares rationals correctly only in lowest terms: 10/512 has to become 5/256 before the
  // maps are compared.
  for (auto& entry : sums) entry.second.canonicalize();
  return sums;
}

// This file's own product-to-sum: cos a cos b = (cos(a-b) + cos(a+b))/2, ...
class ProductToSum {
 public:
  // The empty product is 1, stored as cos 0.
  ProductToSum() { cos_[0] = 1; }
  // Multiplies the sum held so far by sin mx or cos mx. New maps are filled because every old
  // coefficient feeds two new ones and must be read unchanged. From 1, cos 2x gives 1/2 at -2 and
  // at 2, folded to cos 2x; then cos 20x gives 1/2 each at 18 and 22.
  void Times(bool sine, int m) {
    std::map<int, mpq_class> cos, sin;
    // Cosine is even, so a negative multiple joins its positive twin.
    auto addCos = [&cos](int j, const mpq_class& v) { cos[j < 0 ? -j : j] += v; };
    // Sine is odd, so a negative multiple changes sign, and multiple 0 is dropped because sin 0 =
    // 0.
    auto addSin = [&sin](int j, const mpq_class& v) {
      if (j < 0) sin[-j] -= v;
      else if (j > 0) sin[j] += v;
    };
    for (const auto& [j, a] : cos_) {
      if (sine) {  // cos j sin m = (sin(m+j) + sin(m-j))/2
        addSin(m + j, a / 2);
        addSin(m - j, a / 2);
      } else {  // cos j cos m = (cos(j-m) + cos(j+m))/2
        addCos(j - m, a / 2);
        addCos(j + m, a / 2);
      }
    }
    for (const auto& [j, b] : sin_) {
      if (sine) {  // sin j sin m = (cos(j-m) - cos(j+m))/2
        addCos(j - m, b / 2);
        addCos(j + m, -b / 2);
      } else {  // sin j cos m = (sin(j+m) + sin(j-m))/2
        addSin(j + m, b / 2);
        addSin(j - m, b / 2);
      }
    }
    // Replaced only after both loops, since each of them reads the old state.
    cos_ = std::move(cos);
    sin_ = std::move(sin);
  }
  // Uses the same keys as ReadSumOfMultiples and leaves out terms that cancelled, so the two maps
  // can be compared directly.
  Sums Result() const {
    Sums sums;
    for (const auto& [j, a] : cos_)
      if (a != 0) sums[j == 0 ? std::pair<std::string, int>{"1", 0} : std::pair<std::string, int>{"cos", j}] = a;
    for (const auto& [j, b] : sin_)
      if (b != 0) sums[{"sin", j}] = b;
    return sums;
  }

 private:
  // Coefficients by multiple j: zero or more for the cosines, strictly positive for the sines.
  std::map<int, mpq_class> cos_, sin_;
};

// The right side of the printed identity. Unlike the table's test it goes through Rewrite, so the
// library's own decision takes part.
std::string Printed(const std::string& text, formulas::RewriteTarget target = formulas::RewriteTarget::kSum) {
  const formulas::Rewritten r = RewriteText(text, target);
  const std::string line = formulas::PrintRewrite(r, formulas::Notation::kText);
  return line.substr(line.find(" = ") + 3);
}

TEST(ProductsIntoSums, UpToFourFactorsOfMultiplesUpToOneHundredExactly) {
  // A fixed seed makes failures repeatable with the same standard library; the distributions'
  // results may differ between libraries.
  std::mt19937 random(20260104);
  std::uniform_int_distribution<int> multiple(1, 100), count(1, 4), which(0, 1);
  for (int round = 0; round < 60; ++round) {
    ProductToSum oracle;
    std::string text;
    // The first eight rounds go through 1, 2, 3 and 4 factors twice, so each length is covered
    // whatever the generator yields.
    const int factors = round < 8 ? 1 + round % 4 : count(random);
    for (int i = 0; i < factors; ++i) {
      const bool sine = which(random) == 1;
      const int m = multiple(random);
      // The oracle and the text get the same factor in the same pass, which keeps them describing
      // one product.
      oracle.Times(sine, m);
      text += (i > 0 ? "*" : "") + std::string(sine ? "sin" : "cos") + "(" + std::to_string(m) + "x)";
    }
    const std::string right = Printed(text);
    EXPECT_EQ(ReadSumOfMultiples(right), oracle.Result()) << text << " = " << right;
  }
}

// cos^a x sin^b x = (w + 1/w)^a (w - 1/w)^b / (2^(a+b) i^b), w = e^(ix): the
// coefficients P_j by the binomial theorem, each pair j, -j a cos jx (b even)
// or a sin jx (b odd).
Sums PowersByBinomials(int a, int b) {
  // Term i of the first power contributes w^(a-2i) and term k of the second w^(b-2k), with sign
  // (-1)^k; products with equal exponents are added up.
  std::map<int, mpz_class> p;  // of w^j
  for (int i = 0; i <= a; ++i) {
    mpz_class ci;
    mpz_bin_uiui(ci.get_mpz_t(), static_cast<unsigned long>(a), static_cast<unsigned long>(i));
    for (int k = 0; k <= b; ++k) {
      mpz_class ck;
      mpz_bin_uiui(ck.get_mpz_t(), static_cast<unsigned long>(b), static_cast<unsigned long>(k));
      p[(a - 2 * i) + (b - 2 * k)] += (k % 2 ? -1 : 1) * ci * ck;
    }
  }
  mpz_class two = 1;
  two <<= a + b;
  Sums sums;
  // What remains of 1/i^b. For even b it is (-1)^(b/2); for odd b a pair gives 2i sin jx, whose i
  // cancels one factor and leaves (-1)^((b-1)/2). For sin^3 x, P_3 = 1 becomes -2/8 = -1/4, the
  // coefficient of sin 3x.
  const int sign = (b % 2 == 0 ? (b / 2) % 2 : ((b - 1) / 2) % 2) ? -1 : 1;
  for (const auto& [j, c] : p) {
    // Negative exponents are covered by the factor 2 on their positive partners.
    if (j < 0 || c == 0) continue;
    if (j == 0) {
      // Exponent 0 has no partner, hence no factor 2. For odd b its coefficient cancels to zero
      // and was skipped above.
      sums[{"1", 0}] = mpq_class(sign * c, two);
    } else {
      sums[{b % 2 == 0 ? "cos" : "sin", j}] = mpq_class(2 * sign * c, two);
    }
  }
  for (auto& entry : sums) entry.second.canonicalize();
  return sums;
}

TEST(PowersIntoSums, AgainstTheBinomialTheorem) {
  // Covers a cosine alone, a sine alone, both parities of the sine's power, and the largest sum,
  // 500+500 = 1000.
  for (const auto [a, b] : std::vector<std::pair<int, int>>{{7, 0}, {0, 9}, {2, 3}, {3, 250}, {500, 500}, {1, 998}}) {
    std::string text;
    if (a > 0) text += "cos^" + std::to_string(a) + " x";
    if (b > 0) text += (a > 0 ? "*" : "") + std::string("sin^") + std::to_string(b) + " x";
    EXPECT_EQ(ReadSumOfMultiples(Printed(text)), PowersByBinomials(a, b)) << text;
  }
}

// ---- Every notation of one rewrite, literally.

TEST(Notations, OfTheSumOfTwoCosinesIntoAProduct) {
  Expression e;
  // Half the sum and half the difference of 3 and 1/2 are 7/4 and 5/4, so each notation has to
  // show a whole multiple, a plain x/2 and fractions with a multiple on top.
  const Id root = std::get<Id>(formulas::ReadExpression("cos(x/2) + cos 3x", e));
  const formulas::Rewritten r = formulas::Rewrite(e, root, formulas::RewriteTarget::kProduct);
  EXPECT_EQ(formulas::PrintRewrite(r, formulas::Notation::kText),
            "cos(x/2)+cos(3x) = 2*cos(7x/4)*cos(5x/4)");
  EXPECT_EQ(formulas::PrintRewrite(r, formulas::Notation::kUnicode),
            "cos(x/2) + cos 3x = 2·cos(7x/4)·cos(5x/4)");
  EXPECT_EQ(formulas::PrintRewrite(r, formulas::Notation::kCas),
            "cos(x/2)+cos(3*x) = 2*cos(7*x/4)*cos(5*x/4)");
  EXPECT_EQ(formulas::PrintRewrite(r, formulas::Notation::kLatex),
            "\\cos\\frac{x}{2}+\\cos 3x = 2\\cos\\frac{7x}{4}\\cos\\frac{5x}{4}");
  EXPECT_EQ(formulas::PrintRewrite(r, formulas::Notation::kSpoken),
            "косинус икс на 2 плюс косинус 3 икс равно 2 умножить на косинус 7 икс на 4 умножить на косинус 5 "
            "икс на 4");
  // Invisible multiplication and function application with a thin space after them; the product
  // inside an argument, as in 3x, uses the sign without that space.
  const std::string times = "<mo rspace=\"0.1667em\">&#x2062;</mo>";
  const std::string apply = "<mo rspace=\"0.1667em\">&#x2061;</mo>";
  EXPECT_EQ(formulas::PrintRewrite(r, formulas::Notation::kMathml),
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow><mi>cos</mi>" + apply +
                "<mfrac><mi>x</mi><mn>2</mn></mfrac><mo>+</mo><mi>cos</mi>" + apply +
                "<mrow><mn>3</mn><mo>&#x2062;</mo><mi>x</mi></mrow><mo>=</mo><mn>2</mn>" + times + "<mi>cos</mi>" +
                apply + "<mfrac><mrow><mn>7</mn><mo>&#x2062;</mo><mi>x</mi></mrow><mn>4</mn></mfrac>" + times +
                "<mi>cos</mi>" + apply +
                "<mfrac><mrow><mn>5</mn><mo>&#x2062;</mo><mi>x</mi></mrow><mn>4</mn></mfrac></mrow></math>");
}

// ---- The command line.

struct CliRun {
  int status;
  std::string out, err;
};

// Runs the program through the shell, which is why the rows quote their formulas. popen captures
// standard output only, so the error stream goes to a temporary file.
CliRun RunCli(const std::string& arguments) {
  const std::string err = testing::TempDir() + "rewrite_err.txt";
  const std::string command = std::string(KELVADO_CLI) + " " + arguments + " 2>" + err;
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  // Appends by length and reads to the end, so the output is taken whole before the pipe is
  // closed.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // Waits for the program to exit, so the error file is complete when it is opened below.
  const int status = pclose(pipe);
  std::ifstream file(err);
  std::stringstream errText;
  errText << file.rdbuf();
  return {WEXITSTATUS(status), out, errText.str()};
}

// One invocation with its exact exit status, output and error text. The name becomes the test's
// name, so it must be unique and made of letters, digits and underscores.
struct CliRow {
  const char* name;
  const char* arguments;
  int status;
  const char* out;
  const char* err;
};
void PrintTo(const CliRow& row, std::ostream* os) { *os << row.name; }

class CommandLine : public ::testing::TestWithParam<CliRow> {};

// Both streams are compared in full, final newline included, so a stray message on either one
// fails the row.
TEST_P(CommandLine, PrintsAndExitsAsExpected) {
  const CliRow& row = GetParam();
  const CliRun run = RunCli(row.arguments);
  EXPECT_EQ(run.status, row.status);
  EXPECT_EQ(run.out, row.out);
  EXPECT_EQ(run.err, row.err);
}

// In these rows a refusal exits with 2 and prints nothing to standard output. The width's lower
// bound is met from both sides, 39 refused and 40 accepted. In the overflow row 4.1 is 41/10, so
// the power needs the denominator 10^82, while 64 bits end near 1.8*10^19.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLine,
    ::testing::Values(
        CliRow{"into_a_sum_is_the_default", "rewrite 'cos 2x*cos 20x'", 0,
               "cos(2x)*cos(20x) = (cos(18x)+cos(22x))/2\n", ""},
        CliRow{"into_a_product", "rewrite 'cos 3x + cos 5x' --into product", 0,
               "cos(3x)+cos(5x) = 2*cos(4x)*cos x\n", ""},
        CliRow{"the_universal_substitution_in_latex", "rewrite 'cos x' --into half --format latex", 0,
               "\\cos x = \\frac{1-\\operatorname{tn}^{2}\\frac{x}{2}}{1+\\operatorname{tn}^{2}\\frac{x}{2}}\n", ""},
        CliRow{"tg_read_as_tn_and_tan_as_a_target", "rewrite 'sin 2x' --into tan", 0,
               "sin(2x) = (2*tn x)/(1+tn^2x)\n", ""},
        CliRow{"the_steps_of_a_product", "rewrite 'sin x + sin 2x + sin 3x' --into product --steps", 0,
               "Суммы в произведения: сумма или разность двух косинусов или синусов — удвоенное произведение "
               "функций полусуммы и полуразности углов; множители выносятся по одному\n"
               "sin x+sin(2x)+sin(3x) = sin(2x)*(1+2*cos x)\n",
               ""},
        CliRow{"the_steps_of_a_product_into_a_sum", "rewrite 'cos x*cos 2x*cos 4x' --steps", 0,
               "Произведения в суммы: произведение двух косинусов, двух синусов или синуса и косинуса — "
               "полусумма функций разности и суммы углов\n"
               "cos x*cos(2x)*cos(4x) = ((cos x+cos(3x))/2)*cos(4x) = (cos x+cos(3x)+cos(5x)+cos(7x))/4\n",
               ""},
        CliRow{"the_steps_of_a_half_angle_made_whole", "rewrite 'tg(x/2)' --steps --format cas", 0,
               "# Числитель и знаменатель — суммы кратных углов\n"
               "tan(x/2) = (sin(x/2))/(cos(x/2))\n"
               "# Числитель и знаменатель умножены на одно и то же, чтобы половинные углы стали целыми\n"
               "tan(x/2) = (sin(x))/(1+cos(x))\n",
               ""},
        CliRow{"the_steps_of_the_substitution", "rewrite 'sin x' --into half --steps", 0,
               "Универсальная подстановка: синус и косинус x через t = tn(x/2)\n"
               "sin x = (2*tn(x/2))/(1+tn^2(x/2))\n"
               "cos x = (1-tn^2(x/2))/(1+tn^2(x/2))\n"
               "\n"
               "Подставляем\n"
               "sin x = (2*tn(x/2))/(1+tn^2(x/2))\n",
               ""},
        CliRow{"broken_to_a_width_as_the_identities_are", "rewrite 'cos^5 x*sin^5 x' --width 40", 0,
               // As the identities break: the denominator a part of its own, and a
               // row that goes on at the margin, as a narrow column's displays do.
               "cos^5x*sin^5x = (N)/(D)\n"
               "            N = 10*sin(2x)-5*sin(6x)\n"
               "+sin(10x)\n"
               "            D = 512\n",
               ""},
        // Found by the fuzzer: it aborted on an uncaught overflow.
        CliRow{"a_denominator_past_64_bits_is_refused_not_a_crash", "rewrite '4.1^82' --into cos", 2, "",
               "kelvado-cli rewrite: too large to rewrite: a denominator beyond 64 bits\n"},
        CliRow{"a_width_too_narrow", "rewrite 'cos x' --width 39", 2, "",
               "kelvado-cli rewrite: \"39\" is not a width; --width is a whole number from 40 to 1000000\n"},
        CliRow{"a_width_where_the_sides_are_no_identity_s_stays_one_line",
               "rewrite 'cos x*cos 2x*cos 4x' --width 40", 0,
               "cos x*cos(2x)*cos(4x) = (cos x+cos(3x)+cos(5x)+cos(7x))/4\n", ""},
        CliRow{"a_hyperbolic_name_as_the_target", "rewrite 'ch 2x' --into sh", 0, "ch(2x) = 2*sh^2x+1\n", ""},
        CliRow{"no_product_form_is_said_not_guessed", "rewrite '1 + cos x + cos 3x' --into product", 2, "",
               "kelvado-cli rewrite: no product form: no factor cos cx or sin cx divides "
               "1+cos x+cos(3x)\n"},
        CliRow{"no_form_in_tn", "rewrite 'cos x' --into tn", 2, "",
               "kelvado-cli rewrite: no form in tn x alone: an odd power of cos x stays\n"},
        CliRow{"an_unknown_target", "rewrite 'cos x' --into products", 2, "",
               "kelvado-cli rewrite: \"products\" is not a target; --into is one of sum, product, cos, sin, tn, "
               "half\n"},
        CliRow{"an_unreadable_formula", "rewrite 'cos 2x +'", 2, "",
               "kelvado-cli rewrite: column 9: expected a number, a function or a bracket\n"},
        CliRow{"no_expression", "rewrite", 2, "", "kelvado-cli rewrite: EXPRESSION is required\n"}),
    [](const ::testing::TestParamInfo<CliRow>& info) { return std::string(info.param.name); });

}  // namespace
