// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The reader of typed formulas, judged by the tests' own exact arithmetic:
// the tree it builds is evaluated here with GMP, every function from its
// definition at a point where all values are rational, and compared with what
// the typed text means, written out in this file, or with the other side of an
// identity the library printed.
//
// The points: x = L·t, L a multiple of every divisor of x in the expression
// (so that f((m/d)x) = f((mL/d)t) has a whole multiple of t), with
//   trigonometric: cos t = 3/5, sin t = 4/5, so that cos(jt) + i·sin(jt) =
//                  (3 + 4i)^j / 5^j (and cos t = 5/13, sin t = 12/13 as a second);
//   hyperbolic:    e^t = 3 (and e^t = 2), so that ch(jt) = (3^j + 3^-j)/2.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"
#include "formulas/identities/reduction.h"
#include "formulas/model/function.h"
#include "formulas/printers/printer.h"
#include "formulas/reader/reader.h"

namespace {

using formulas::Expression;
using formulas::Function;
using formulas::Node;
using formulas::ReadError;
using formulas::ReadProblem;

// One point: the circle's (a + bi)/c, the hyperbola's e^t = p/q... kept whole.
struct Point {
  // A Pythagorean triple, a² + b² = c², since a/c and b/c must lie on the unit circle to be a
  // cosine and a sine: 9 + 16 = 25 and 25 + 144 = 169 for the two points in kPoints.
  long a, b, c;  // cos t = a/c, sin t = b/c
  // Must be at least 2. At 1, t would be 0 and sh(jt) = 0, so cth would divide by zero in
  // Values::At.
  long e;        // e^t = e
  // Has to be a multiple of each divisor of x in the expression evaluated, which Values::Of
  // checks. ExpectReadsBackTrue replaces it with the least scale that fits the identity at hand.
  long scale;    // x = scale * t
};

// Exact values of the eight functions at one point. Of turns a rational multiple of x into a whole
// multiple of t, At picks the function, and Circle or Hyperbola does the arithmetic. Results are
// kept by function and multiple, so an object serves one point and another point needs a new one.
class Values {
 public:
  // The point is copied, so its scale has to be set before the construction; a later change to the
  // caller's Point has no effect here.
  explicit Values(Point point) : point_(point) {}

  // f(j t) for a whole j >= 1.
  mpq_class At(Function f, long j) {
    // The scale is already part of j, so cos x at scale 6 and cos 6x at scale 1 would both have
    // the key (cos, 6).
    const auto key = std::pair{static_cast<int>(f), j};
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    mpq_class value;
    switch (f) {
      case Function::kCos: value = Circle(j).first; break;
      case Function::kSin: value = Circle(j).second; break;
      // The division is defined for every j at both points. Modulo 5, (3 + 4i)² = -7 + 24i is 3 +
      // 4i again, so neither part of a power is ever 0. Modulo 13, each further power of 5 + 12i
      // multiplies it by 10, which leaves both parts nonzero too. A new point needs the same
      // property.
      case Function::kTn: value = Circle(j).second / Circle(j).first; break;
      case Function::kCtg: value = Circle(j).first / Circle(j).second; break;
      case Function::kCh: value = Hyperbola(j).first; break;
      case Function::kSh: value = Hyperbola(j).second; break;
      case Function::kTh: value = Hyperbola(j).second / Hyperbola(j).first; break;
      case Function::kCth: value = Hyperbola(j).first / Hyperbola(j).second; break;
    }
    // Long expansions ask for the same few values over and over, and each costs a power of numbers
    // that may run to hundreds of digits.
    cache_[key] = value;
    return value;
  }

  // f((m/d) x) at x = scale * t.
  mpq_class Of(Function f, long m, long d) {
    // EXPECT and not ASSERT, because ASSERT leaves by a bare return, which a function with a
    // result cannot use. The multiple is tested together with the scale: at scale 6, (5/6)x gives
    // 30 % 6 = 0 and goes on as f(5t), while x/4 gives 6 % 4 = 2 and is reported.
    EXPECT_EQ(point_.scale * m % d, 0) << "the point's scale is no multiple of " << d;
    return At(f, point_.scale * m / d);
  }

 private:
  // Gives cos(jt) and sin(jt), in that order, as the real and imaginary parts of (a + bi)^j over
  // c^j. For j = 2 at 3/5, 4/5 they are -7/25 and 24/25.
  std::pair<mpq_class, mpq_class> Circle(long j) {
    mpz_class re = 1, im = 0;
    mpz_class baseRe = point_.a, baseIm = point_.b;
    // The base runs through the powers 1, 2, 4, 8 and so on, and the result takes those whose bit
    // is set in j. For j = 5, binary 101, it takes the first and the fourth power, so j = 1000
    // needs ten rounds instead of a thousand.
    for (long k = j; k > 0; k >>= 1) {  // (a + bi)^j by squaring
      if (k & 1) {
        // The new real part waits in r, because the imaginary part on the next line still needs
        // the old one.
        const mpz_class r = re * baseRe - im * baseIm;
        im = re * baseIm + im * baseRe;
        re = r;
      }
      // Squares the base, again with the new real part held back until the imaginary part has used
      // the old: 3 + 4i becomes -7 + 24i.
      const mpz_class r = baseRe * baseRe - baseIm * baseIm;
      baseIm = 2 * baseRe * baseIm;
      baseRe = r;
    }
    mpz_class denominator;
    // GMP's power function takes unsigned arguments, so c and j must not be negative; the cast
    // would turn a negative j into a huge exponent.
    mpz_ui_pow_ui(denominator.get_mpz_t(), static_cast<unsigned long>(point_.c), static_cast<unsigned long>(j));
    mpq_class c(re, denominator), s(im, denominator);
    // GMP does not reduce a fraction built from two integers, yet its rational arithmetic and
    // comparison require lowest terms with a positive denominator.
    c.canonicalize();
    s.canonicalize();
    return {c, s};
  }
  // Gives ch(jt) and sh(jt), in that order, from e^(jt) = e^j and its inverse. For e = 3 and j = 2
  // that is (9 + 1/9)/2 = 41/9 and (9 - 1/9)/2 = 40/9.
  std::pair<mpq_class, mpq_class> Hyperbola(long j) {
    mpz_class up;
    mpz_ui_pow_ui(up.get_mpz_t(), static_cast<unsigned long>(point_.e), static_cast<unsigned long>(j));
    mpq_class e(up), inverse(1, up);
    inverse.canonicalize();
    return {(e + inverse) / 2, (e - inverse) / 2};
  }

  Point point_;
  // Keyed by the function's number and the whole multiple j of t. Entries stay valid because
  // point_ is not changed after the constructor.
  std::map<std::pair<int, long>, mpq_class> cache_;
};

// Raises numerator and denominator apart. No canonicalize is needed: powers of coprime numbers are
// coprime, and the denominator stays positive. The power must not be negative, as it is cast to
// unsigned; 0 gives 1.
mpq_class Raise(const mpq_class& base, int power) {
  mpz_class n, d;
  mpz_pow_ui(n.get_mpz_t(), base.get_num_mpz_t(), static_cast<unsigned long>(power));
  mpz_pow_ui(d.get_mpz_t(), base.get_den_mpz_t(), static_cast<unsigned long>(power));
  return mpq_class(n, d);
}

// The value of a node, or nullopt where it is undefined (a zero denominator).
std::optional<mpq_class> Evaluate(const Expression& tree, Expression::Id id, Values& values) {
  // The value is built from the leaves up. An undefined part makes every node above it undefined,
  // so a zero denominator deep in the tree reaches the caller as nullopt and not as a number.
  const Node& node = tree[id];
  switch (node.kind) {
    // The number passes to GMP as decimal text, so from here on the library's own big number
    // arithmetic has no part in the result it is checked against.
    case Node::Kind::kNumber: return mpq_class(mpz_class(tree.Value(node).ToString()));
    case Node::Kind::kFunction:
      EXPECT_TRUE(node.power.IsConstant());
      // The reader has to reduce the argument itself: tn(6x/4) must arrive here as multiple 3 and
      // divisor 2. The value alone would not show the difference, since 6/4 and 3/2 give the same
      // point.
      EXPECT_EQ(std::gcd(node.multiple, node.divisor), 1) << "a multiple of x not in lowest terms";
      // The power belongs to the function's value and not to its argument: cos^2(3x) is cos(3x)
      // squared.
      return Raise(values.Of(node.function, node.multiple, node.divisor), node.power.constant);
    // A power of a whole subexpression, such as (sin x + cos x)^2, whose base is the first child.
    // Powers of a single function can also sit in the function node itself, handled above.
    case Node::Kind::kPower: {
      const auto base = Evaluate(tree, tree.Children(node)[0].node, values);
      if (!base) return std::nullopt;
      return Raise(*base, node.power.constant);
    }
    case Node::Kind::kSum: {
      mpq_class sum = 0;
      for (const auto& item : tree.Children(node)) {
        const auto term = Evaluate(tree, item.node, values);
        if (!term) return std::nullopt;
        // The negated term is wrapped in mpq_class because GMP's minus yields an expression object
        // of another type, and both branches of the conditional need a common one.
        sum += item.negative ? mpq_class(-*term) : *term;
      }
      return sum;
    }
    case Node::Kind::kProduct: {
      mpq_class product = 1;
      for (const auto& item : tree.Children(node)) {
        const auto factor = Evaluate(tree, item.node, values);
        if (!factor) return std::nullopt;
        product *= *factor;
      }
      return product;
    }
    case Node::Kind::kFraction: {
      const auto top = Evaluate(tree, tree.Children(node)[0].node, values);
      const auto bottom = Evaluate(tree, tree.Children(node)[1].node, values);
      // The zero test has to come before the division, as GMP treats division by zero as a fatal
      // arithmetic error.
      if (!top || !bottom || *bottom == 0) return std::nullopt;
      return *top / *bottom;
    }
    // Any other kind is a failure of the reader. The nullopt then makes the caller's own check
    // fail too, instead of comparing a made-up value.
    default:
      ADD_FAILURE() << "the reader made a node it never should";
      return std::nullopt;
  }
}

// The least common multiple of the divisors of x below `id`.
long Divisors(const Expression& tree, Expression::Id id) {
  // Goes through the whole subtree, since divisors may differ between terms: cos(x/3) + sh(5x/6)
  // gives lcm(3, 6) = 6. A node that is no function counts as 1, which leaves the multiple of the
  // others unchanged.
  const Node& node = tree[id];
  long l = node.kind == Node::Kind::kFunction ? node.divisor : 1;
  for (const auto& item : tree.Children(node)) l = std::lcm(l, Divisors(tree, item.node));
  return l;
}

// In the order a, b, c, e, scale. Two points make it unlikely that a wrong reading agrees by
// chance. Scale 6 suits the divisors 1, 2, 3 and 6 that occur in Spellings(); a row with x/4 would
// need a larger one.
constexpr Point kPoints[] = {{3, 4, 5, 3, 6}, {5, 12, 13, 2, 6}};

// ---- Spellings and what they mean.

using Meaning = std::function<mpq_class(Values&)>;
// One row of the table: a formula as typed and a function that works out its value without the
// reader.
struct Spelling {
  const char* text;
  // Takes the Values by reference, as asking for a value fills the cache. The rows spell out the
  // result type mpq_class because GMP's operators return expression objects that refer to their
  // operands, and temporaries among those are gone once the function returns.
  Meaning meaning;
};

// Reduces the fraction, which the two-argument constructor does not: Q(6, 4) would be 3/2. Without
// that, an equal value in lowest terms could compare as different. The denominator must not be 0.
mpq_class Q(long n, long d = 1) {
  mpq_class q(n, d);
  q.canonicalize();
  return q;
}

constexpr auto kCos = Function::kCos;
constexpr auto kSin = Function::kSin;
constexpr auto kTn = Function::kTn;
constexpr auto kCtg = Function::kCtg;
constexpr auto kCh = Function::kCh;
constexpr auto kSh = Function::kSh;
constexpr auto kTh = Function::kTh;
constexpr auto kCth = Function::kCth;

// The rows: what people type, in every notation, and the value it means.
const std::vector<Spelling>& Spellings() {
  // Built at the first call and kept, so it does not depend on the order in which globals are
  // initialised, and the size and rows seen by the suite below are the same at each call.
  static const std::vector<Spelling> rows = {
      {"cos3x", [](Values& v) -> mpq_class { return v.Of(kCos, 3, 1); }},
      {"cos 3x", [](Values& v) -> mpq_class { return v.Of(kCos, 3, 1); }},
      {"cos(3x)", [](Values& v) -> mpq_class { return v.Of(kCos, 3, 1); }},
      {"cos(3*x)", [](Values& v) -> mpq_class { return v.Of(kCos, 3, 1); }},
      {"cos x", [](Values& v) -> mpq_class { return v.Of(kCos, 1, 1); }},
      {"cosx", [](Values& v) -> mpq_class { return v.Of(kCos, 1, 1); }},
      {"cos^3x", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 3); }},
      {"cos^3(x)", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 3); }},
      {"cos(x)^3", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 3); }},
      {"(cos x)^3", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 3); }},
      {"cos³x", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 3); }},
      {"cos^2(3x)", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 3, 1), 2); }},
      {"cos(2x)^3", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 2, 1), 3); }},
      {"cos²(3x)^3", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 3, 1), 6); }},
      {"cos^(3) x", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 3); }},
      {"cos^12x", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 12); }},
      {"cos¹²x", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 12); }},
      {"4cos^3x", [](Values& v) -> mpq_class { return 4 * Raise(v.Of(kCos, 1, 1), 3); }},
      {"4 cos x sin x", [](Values& v) -> mpq_class { return 4 * v.Of(kCos, 1, 1) * v.Of(kSin, 1, 1); }},
      {"sinxcosx", [](Values& v) -> mpq_class { return v.Of(kCos, 1, 1) * v.Of(kSin, 1, 1); }},
      {"2·sin x·cos x", [](Values& v) -> mpq_class { return 2 * v.Of(kCos, 1, 1) * v.Of(kSin, 1, 1); }},
      {"2⋅sin x×cos x", [](Values& v) -> mpq_class { return 2 * v.Of(kCos, 1, 1) * v.Of(kSin, 1, 1); }},
      {"1/2", [](Values&) -> mpq_class { return Q(1, 2); }},
      {"½", [](Values&) -> mpq_class { return Q(1, 2); }},
      {"¾ + ⅓ − ⅞", [](Values&) -> mpq_class { return Q(3, 4) + Q(1, 3) - Q(7, 8); }},
      {"0.25", [](Values&) -> mpq_class { return Q(1, 4); }},
      {"½cos 18x + ½cos 22x",
       [](Values& v) -> mpq_class { return Q(1, 2) * v.Of(kCos, 18, 1) + Q(1, 2) * v.Of(kCos, 22, 1); }},
      {"1/2 cos x", [](Values& v) -> mpq_class { return Q(1, 2) * v.Of(kCos, 1, 1); }},
      {"−sin x", [](Values& v) -> mpq_class { return -v.Of(kSin, 1, 1); }},
      {"-sin x", [](Values& v) -> mpq_class { return -v.Of(kSin, 1, 1); }},
      {"1 – sin x", [](Values& v) -> mpq_class { return 1 - v.Of(kSin, 1, 1); }},
      {"3 sin x − 4 sin³x", [](Values& v) -> mpq_class { return 3 * v.Of(kSin, 1, 1) - 4 * Raise(v.Of(kSin, 1, 1), 3); }},
      {"tg x", [](Values& v) -> mpq_class { return v.Of(kTn, 1, 1); }},
      {"tn x", [](Values& v) -> mpq_class { return v.Of(kTn, 1, 1); }},
      {"tan x", [](Values& v) -> mpq_class { return v.Of(kTn, 1, 1); }},
      {"ctg x + cot 2x", [](Values& v) -> mpq_class { return v.Of(kCtg, 1, 1) + v.Of(kCtg, 2, 1); }},
      {"ch x + cosh 2x", [](Values& v) -> mpq_class { return v.Of(kCh, 1, 1) + v.Of(kCh, 2, 1); }},
      {"sh x + sinh 2x", [](Values& v) -> mpq_class { return v.Of(kSh, 1, 1) + v.Of(kSh, 2, 1); }},
      {"th x + tanh 2x", [](Values& v) -> mpq_class { return v.Of(kTh, 1, 1) + v.Of(kTh, 2, 1); }},
      {"cth x + coth 2x", [](Values& v) -> mpq_class { return v.Of(kCth, 1, 1) + v.Of(kCth, 2, 1); }},
      {"coshx - cosh(x)", [](Values&) -> mpq_class { return Q(0); }},
      {"cos x/2", [](Values& v) -> mpq_class { return v.Of(kCos, 1, 2); }},
      {"sin 3x/2", [](Values& v) -> mpq_class { return v.Of(kSin, 3, 2); }},
      {"sin (3/2)x", [](Values& v) -> mpq_class { return v.Of(kSin, 3, 2); }},
      {"sin((3/2)x)", [](Values& v) -> mpq_class { return v.Of(kSin, 3, 2); }},
      {"sin(3x/2)", [](Values& v) -> mpq_class { return v.Of(kSin, 3, 2); }},
      {"sin(3/2 x)", [](Values& v) -> mpq_class { return v.Of(kSin, 3, 2); }},
      {"tn(6x/4)", [](Values& v) -> mpq_class { return v.Of(kTn, 3, 2); }},
      {"cos(x/3) + sh(5x/6)", [](Values& v) -> mpq_class { return v.Of(kCos, 1, 3) + v.Of(kSh, 5, 6); }},
      {"sin x/cos x", [](Values& v) -> mpq_class { return v.Of(kSin, 1, 1) / v.Of(kCos, 1, 1); }},
      {"(1 - cos 2x)/2", [](Values& v) -> mpq_class { return (1 - v.Of(kCos, 2, 1)) / 2; }},
      {"[1 + cos 2x]/(2 sin x)", [](Values& v) -> mpq_class { return (1 + v.Of(kCos, 2, 1)) / (2 * v.Of(kSin, 1, 1)); }},
      {"2*tn x/(1 - tn^2x)", [](Values& v) -> mpq_class { return 2 * v.Of(kTn, 1, 1) / (1 - Raise(v.Of(kTn, 1, 1), 2)); }},
      {"1/2/cos x", [](Values& v) -> mpq_class { return Q(1, 2) / v.Of(kCos, 1, 1); }},
      {"(sin x + cos x)^2", [](Values& v) -> mpq_class { return Raise(v.Of(kSin, 1, 1) + v.Of(kCos, 1, 1), 2); }},
      {"(sin x + cos x)²", [](Values& v) -> mpq_class { return Raise(v.Of(kSin, 1, 1) + v.Of(kCos, 1, 1), 2); }},
      {"2^10 sin x", [](Values& v) -> mpq_class { return 1024 * v.Of(kSin, 1, 1); }},
      {"cos x*(-4*sin^2x+1)", [](Values& v) -> mpq_class { return v.Of(kCos, 1, 1) * (1 - 4 * Raise(v.Of(kSin, 1, 1), 2)); }},
      {"123456789012345678901234567890 cos x",
       [](Values& v) -> mpq_class { return mpq_class(mpz_class("123456789012345678901234567890")) * v.Of(kCos, 1, 1); }},
      // LaTeX.
      {"\\cos 3x", [](Values& v) -> mpq_class { return v.Of(kCos, 3, 1); }},
      {"\\cos^{3}x\\sin^{12}x", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 3) * Raise(v.Of(kSin, 1, 1), 12); }},
      {"\\operatorname{tn}^{12}x", [](Values& v) -> mpq_class { return Raise(v.Of(kTn, 1, 1), 12); }},
      {"\\operatorname{cth} 2x", [](Values& v) -> mpq_class { return v.Of(kCth, 2, 1); }},
      {"\\tan x + \\tg x", [](Values& v) -> mpq_class { return 2 * v.Of(kTn, 1, 1); }},
      {"\\frac{1}{2}\\cos x", [](Values& v) -> mpq_class { return Q(1, 2) * v.Of(kCos, 1, 1); }},
      {"\\dfrac{\\sin 2x}{1+\\cos 2x}", [](Values& v) -> mpq_class { return v.Of(kSin, 2, 1) / (1 + v.Of(kCos, 2, 1)); }},
      {"2\\cdot\\sin x\\cdot\\cos x", [](Values& v) -> mpq_class { return 2 * v.Of(kSin, 1, 1) * v.Of(kCos, 1, 1); }},
      {"\\sin x\\left(8\\cos^{3}x-4\\cos x\\right)",
       [](Values& v) -> mpq_class { return v.Of(kSin, 1, 1) * (8 * Raise(v.Of(kCos, 1, 1), 3) - 4 * v.Of(kCos, 1, 1)); }},
      {"\\left[ \\cos x \\right]^{2}", [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 2); }},
      {"\\cos\\frac{x}{2} + \\sin \\frac{3x}{2} + \\sin\\frac{3}{2}x",
       [](Values& v) -> mpq_class { return v.Of(kCos, 1, 2) + 2 * v.Of(kSin, 3, 2); }},
      {"\\cos{3x} \\, \\times \\; 2 \\quad", [](Values& v) -> mpq_class { return 2 * v.Of(kCos, 3, 1); }},
      {"1\\,953\\,840 \\cos x", [](Values& v) -> mpq_class { return 1953840 * v.Of(kCos, 1, 1); }},
      // The computer algebra systems' spelling.
      {"cos(x)^5-10*cos(x)^3*sin(x)^2",
       [](Values& v) -> mpq_class { return Raise(v.Of(kCos, 1, 1), 5) - 10 * Raise(v.Of(kCos, 1, 1), 3) * Raise(v.Of(kSin, 1, 1), 2); }},
      {"(3*tan(x)-tan(x)^3)/(1-3*tan(x)^2)",
       [](Values& v) -> mpq_class { return (3 * v.Of(kTn, 1, 1) - Raise(v.Of(kTn, 1, 1), 3)) / (1 - 3 * Raise(v.Of(kTn, 1, 1), 2)); }},
  };
  return rows;
}

// The parameter is a row's index in Spellings(), counted from 0, so the number at the end of a
// test's name leads to its row.
class SpellingTest : public testing::TestWithParam<std::size_t> {};

// Reads the text once and evaluates the one tree at both points. ReadExpression takes a lone
// expression, without the equals sign that ReadStatement asks for.
TEST_P(SpellingTest, MeansWhatWasTyped) {
  const Spelling& row = Spellings()[GetParam()];
  // Has to outlive the id that ReadExpression returns, since the id means something only together
  // with this tree.
  Expression tree;
  const auto read = formulas::ReadExpression(row.text, tree);
  // FAIL leaves the test, so the std::get of the id below is reached only when the reading
  // succeeded.
  if (const auto* error = std::get_if<ReadError>(&read)) {
    FAIL() << row.text << ": refused at column " << error->column << ", found \"" << error->found << '"';
  }
  for (const Point& point : kPoints) {
    // A fresh object for each point, as cached values of one point would be wrong at the other.
    Values values(point);
    const auto got = Evaluate(tree, std::get<Expression::Id>(read), values);
    // ASSERT, because the next line dereferences the value, which is absent where a denominator is
    // zero.
    ASSERT_TRUE(got) << row.text;
    EXPECT_EQ(*got, row.meaning(values)) << row.text;
  }
}

// The end of the range is exclusive, so the indices run to size - 1, and a row added to the table
// is tested with no change here.
INSTANTIATE_TEST_SUITE_P(Table, SpellingTest, testing::Range<std::size_t>(0, Spellings().size()));

// ---- What cannot be read, and where.

struct Refusal {
  const char* text;
  int line;
  // Counts from 1 within the line. At the end of the text it is one past the last character: "cos
  // x" lacks its equals sign at column 6.
  int column;
  ReadProblem problem;
  // What stands at that place: a single character, a whole number, or a whole argument such as
  // "x+1". It is empty at the end of the text, and a byte that is no character is spelled out, as
  // in "\\xff".
  const char* found;
};

// The rows before the inner comment are broken, too large or divide by zero; those after it are
// sound notation beyond what the reader supports. Bounds are probed just past the edge where
// possible: 10001 is refused as a multiple and as a divisor, one more than the 10000 that the
// message in kWordings allows.
const Refusal kRefusals[] = {
    {"", 1, 1, ReadProblem::kNothing, ""},
    {"cos x =", 1, 8, ReadProblem::kNothing, ""},
    {"cos x == 1", 1, 8, ReadProblem::kNothing, "="},
    {"cos x", 1, 6, ReadProblem::kEquals, ""},
    {"cos^2* = 1", 1, 6, ReadProblem::kArgument, "*"},
    {"*cos^2 = 1", 1, 1, ReadProblem::kOperand, "*"},
    {"cos**2 = 1", 1, 4, ReadProblem::kArgument, "*"},
    {"cos x + = 1", 1, 9, ReadProblem::kOperand, "="},
    {"cos(3x = 1", 1, 8, ReadProblem::kClosingBracket, "="},
    {"(cos x = 1", 1, 8, ReadProblem::kClosingBracket, "="},
    {"(cos x] = 1", 1, 7, ReadProblem::kClosingBracket, "]"},
    {"cos x) = 1", 1, 6, ReadProblem::kOperator, ")"},
    {"2 3 = 1", 1, 3, ReadProblem::kOperator, "3"},
    {"cos^ = 1", 1, 6, ReadProblem::kExponent, "="},
    {"cos^+ x = 1", 1, 5, ReadProblem::kExponent, "+"},
    {"\\frac 1 2 = 1", 1, 7, ReadProblem::kOpeningBrace, "1"},
    {"\\operatorname tn x = 1", 1, 15, ReadProblem::kOpeningBrace, "t"},
    {"cos x # 2 = 1", 1, 7, ReadProblem::kCharacter, "#"},
    {"cos x = 1 €", 1, 11, ReadProblem::kCharacter, "€"},
    {"cos x = \xff", 1, 9, ReadProblem::kCharacter, "\\xff"},
    {"2^3^4 = 1", 1, 4, ReadProblem::kOperator, "^"},
    {"12\\,34 = 1", 1, 5, ReadProblem::kOperator, "34"},  // thin spaces group three digits
    {"sin 3x = 1\ncos 2x", 2, 7, ReadProblem::kEquals, ""},
    {"= sin x\nsin x = 1", 1, 1, ReadProblem::kOperand, "="},
    {"sin x = 1\n\n  = cos x +", 3, 12, ReadProblem::kOperand, ""},
    {"cos^100000x = 1", 1, 5, ReadProblem::kTooLarge, "100000"},
    {"cos 10001x = 1", 1, 5, ReadProblem::kTooLarge, "10001"},
    {"cos(x/10001) = 1", 1, 7, ReadProblem::kTooLarge, "10001"},
    {"cos x/0 = 1", 1, 5, ReadProblem::kZeroDivisor, "x"},
    // Outside what can be checked.
    {"sec x = 1", 1, 1, ReadProblem::kUnknownFunction, "sec"},
    {"cosec x = 1", 1, 1, ReadProblem::kUnknownFunction, "cosec"},
    {"\\sec x = 1", 1, 1, ReadProblem::kUnknownFunction, "\\sec"},
    {"\\operatorname{sec} x = 1", 1, 1, ReadProblem::kUnknownFunction, "\\operatorname{sec}"},
    {"1 = log x", 1, 5, ReadProblem::kUnknownFunction, "log"},
    {"cos(x+1) = 1", 1, 5, ReadProblem::kUnknownArgument, "x+1"},
    {"cos(y) = 1", 1, 5, ReadProblem::kUnknownArgument, "y"},
    {"cos(-x) = 1", 1, 5, ReadProblem::kUnknownArgument, "-x"},
    {"cos 2 = 1", 1, 5, ReadProblem::kUnknownArgument, "2"},
    {"cos 0x = 1", 1, 6, ReadProblem::kUnknownArgument, "x"},
    {"cos0\\,000 = 1", 1, 4, ReadProblem::kUnknownArgument, "0\\,000"},
    {"cos^{0\\,000}x = 1", 1, 6, ReadProblem::kUnknownOperation, "0\\,000"},
    {"cos(x^2) = 1", 1, 5, ReadProblem::kUnknownArgument, "x^2"},
    {"x^2 = 1", 1, 1, ReadProblem::kUnknownOperation, "x"},
    {"2x = 1", 1, 2, ReadProblem::kUnknownOperation, "x"},
    {"cos x^2 = 1", 1, 6, ReadProblem::kUnknownOperation, "^"},
    {"cos^{-1}x = 1", 1, 6, ReadProblem::kUnknownOperation, "-"},
    {"cos⁻¹x = 1", 1, 4, ReadProblem::kUnknownOperation, "⁻"},
    {"cos^0 x = 1", 1, 5, ReadProblem::kUnknownOperation, "0"},
    {"(cos x)^{1/2} = 1", 1, 10, ReadProblem::kUnknownOperation, "1"},
    {"(cos x)^0.5 = 1", 1, 9, ReadProblem::kUnknownOperation, "0.5"},
};

class RefusalTest : public testing::TestWithParam<Refusal> {};

// Line, column, problem and found text must all match, so a change to where the reader notices an
// error shows up here even if the kind of error stays the same.
TEST_P(RefusalTest, NamesThePlaceAndWhatWasExpected) {
  const Refusal& row = GetParam();
  const auto read = formulas::ReadStatement(row.text);
  ASSERT_TRUE(std::holds_alternative<ReadError>(read)) << row.text;
  const ReadError& error = std::get<ReadError>(read);
  // The extra parentheses keep the macro from taking the commas inside the braces as separators of
  // its own arguments.
  EXPECT_EQ(error, (ReadError{row.line, row.column, row.problem, row.found}))
      << row.text << ": got " << error.line << ':' << error.column << " problem "
      << static_cast<int>(error.problem) << " found \"" << error.found << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, RefusalTest, testing::ValuesIn(kRefusals));

// The three kUnknown problems, and no others in the table, must count as outside. Only problems
// that have a row in kRefusals are asked about, so a new kind needs a row there to be covered,
// also for its two texts.
TEST(Reader, TellsOutsideFromWrong) {
  for (const Refusal& row : kRefusals) {
    const bool outside = row.problem == ReadProblem::kUnknownFunction ||
                         row.problem == ReadProblem::kUnknownArgument ||
                         row.problem == ReadProblem::kUnknownOperation;
    EXPECT_EQ(formulas::IsOutside(row.problem), outside) << row.text;
    EXPECT_FALSE(formulas::ProblemInEnglish(row.problem).empty());
    EXPECT_FALSE(formulas::ProblemInRussian(row.problem).empty());
  }
}

// The errors in words, as the front ends show them.
struct Wording {
  const char* text;
  bool oneLine;
  const char* english;
  const char* russian;
};

// Besides plain cases the rows cover an error at the end of the text, worded as "the end" without
// quotes, a control character spelled as \x01, and a long find cut short with three dots.
const Wording kWordings[] = {
    {"cos(3x = 1", true, "column 8: expected the closing bracket, found \"=\"",
     "столбец 8: ожидается закрывающая скобка, а не «=»"},
    {"sin 3x = 1\ncos 2x", false, "line 2, column 7: expected = and the other side, found the end",
     "строка 2, столбец 7: ожидается = и другая часть равенства, а здесь конец"},
    {"sec x = 1", true,
     "column 1: expected cos, sin, tn, ctg, ch, sh, th or cth; other functions are outside what can be checked, "
     "found \"sec\"",
     "столбец 1: ожидается cos, sin, tn, ctg, ch, sh, th или cth; другие функции проверить нельзя, а не «sec»"},
    {"cos x = 1\x01", true, "column 10: expected a character of a formula, found \"\\x01\"",
     "столбец 10: ожидается знак формулы, а не «\\x01»"},
    {"cos(x+1111111111111111111111111111111111111111111) = 1", true,
     "column 5: expected a rational multiple of x as the argument; other arguments are outside what can be "
     "checked, found \"x+11111111111111111111111111111111111111...\"",
     "столбец 5: ожидается рациональное кратное x в аргументе; другие аргументы проверить нельзя, а не "
     "«x+11111111111111111111111111111111111111...»"},
    {"cos^20000x = 1", true,
     "column 5: expected a power and a multiple of x up to 10000, a number of up to 10000 digits, found "
     "\"20000\"",
     "столбец 5: ожидается показатель степени и кратность x не больше 10000, число не длиннее 10000 цифр, а не "
     "«20000»"},
};

class WordingTest : public testing::TestWithParam<Wording> {};

TEST_P(WordingTest, SaysWhereAndWhatInBothLanguages) {
  const Wording& row = GetParam();
  const auto read = formulas::ReadStatement(row.text);
  ASSERT_TRUE(std::holds_alternative<ReadError>(read)) << row.text;
  EXPECT_EQ(formulas::ReadErrorInEnglish(std::get<ReadError>(read), row.oneLine), row.english);
  EXPECT_EQ(formulas::ReadErrorInRussian(std::get<ReadError>(read), row.oneLine), row.russian);
}

INSTANTIATE_TEST_SUITE_P(Table, WordingTest, testing::ValuesIn(kWordings));

// Brackets nest up to the bound, and one deeper is refused, not a crash.
TEST(Reader, NestsBracketsToItsBound) {
  // For depth 2 this is "((cos x)) = cos x". The right side stays bare, so the left side alone
  // decides the depth.
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "cos x" +
           std::string(static_cast<std::size_t>(depth), ')') + " = cos x";
  };
  EXPECT_TRUE(std::holds_alternative<formulas::Statement>(formulas::ReadStatement(nested(formulas::kMaxDepth))));
  // Far deeper than the bound, so that a reader descending through all the brackets before
  // checking would be likely to run out of stack.
  const auto deep = formulas::ReadStatement(nested(100000));
  ASSERT_TRUE(std::holds_alternative<ReadError>(deep));
  EXPECT_EQ(std::get<ReadError>(deep).problem, ReadProblem::kTooDeep);
  // The brackets start at column 1, so bracket number k is at column k, and the first one too many
  // is at kMaxDepth + 1.
  EXPECT_EQ(std::get<ReadError>(deep).column, formulas::kMaxDepth + 1);
}

// A number that goes on row after row stops at its bound (each row one
// digit: joining them anew each time would take memory by the square).
TEST(Reader, BoundsANumberBrokenIntoRows) {
  std::string text = "cos x = 1";
  // Each row adds one more digit to the number begun in the first row. Three times the bound makes
  // sure that it is passed well before the text ends.
  for (int row = 0; row < 3 * formulas::kMaxDigits; ++row) text += "\n 1";
  const auto read = formulas::ReadStatement(text);
  ASSERT_TRUE(std::holds_alternative<ReadError>(read));
  EXPECT_EQ(std::get<ReadError>(read).problem, ReadProblem::kTooLarge);
  EXPECT_EQ(std::get<ReadError>(read).line, 1);
  EXPECT_EQ(std::get<ReadError>(read).column, 9);
}

// ---- Statements: chains and lines, and which sides they share.

TEST(Reader, ChainsAndLines) {
  // Five rows of text make three lines. The row that starts with an equals sign opens a second
  // line, despite the blank row before it; the row that starts with a minus belongs to the side
  // above it.
  const auto read = formulas::ReadStatement(
      "sin 2x = 2 sin x cos x = 2tn x cos^2x\n"
      "\n"
      "   = 2·tn x/(1 + tn²x)\n"
      "cos 2x = cos^2x - sin^2x\n"
      "         - 0\n");
  ASSERT_TRUE(std::holds_alternative<formulas::Statement>(read));
  const auto& statement = std::get<formulas::Statement>(read);
  ASSERT_EQ(statement.lines.size(), 3u);
  ASSERT_EQ(statement.lines[0].size(), 3u);
  ASSERT_EQ(statement.lines[1].size(), 2u);
  ASSERT_EQ(statement.lines[2].size(), 2u);
  // The ids are compared, not the values: the side must be the same node, shared by both lines and
  // not read a second time.
  EXPECT_EQ(statement.lines[1][0], statement.lines[0][2]);  // "= c" goes on from the last side
  Values values(kPoints[0]);
  const auto value = [&](Expression::Id id) { return *Evaluate(statement.expression, id, values); };
  for (const auto& line : statement.lines)
    for (const Expression::Id side : line) EXPECT_EQ(value(side), value(line[0]));
  // Sides that agree with each other could all be misread alike, so one side of the chain is also
  // compared with a value computed apart from the reader.
  EXPECT_EQ(value(statement.lines[0][0]), values.Of(kSin, 2, 1));
  EXPECT_EQ(value(statement.lines[2][1]), values.Of(kCos, 2, 1));  // "- 0" went on the side before
}

// ---- Everything the library prints reads back as an identity.

std::vector<int> Multiples() {
  // Every n from 1 to 40, then 100 and 1000 for large numbers and long sums: 42 values, each run
  // in every notation by PrintedTest.
  std::vector<int> ns;
  for (int n = 1; n <= 40; ++n) ns.push_back(n);
  ns.push_back(100);
  ns.push_back(1000);
  return ns;
}

// A notation added here is run through both PrintedTest cases and so must be one that the reader
// accepts.
constexpr formulas::Notation kReadNotations[] = {formulas::Notation::kText, formulas::Notation::kUnicode,
                                                 formulas::Notation::kCas, formulas::Notation::kLatex};

// Reads `printed` as one "left = right" line and checks both sides agree
// exactly at the points.
void ExpectReadsBackTrue(const std::string& printed) {
  // Rows of a broken identity have to join while reading, as the checks below demand exactly one
  // line of two sides whatever the layout. Messages quote the first 200 characters, because
  // identities for large n are very long.
  const auto read = formulas::ReadStatement(printed);
  if (const auto* error = std::get_if<ReadError>(&read)) {
    ADD_FAILURE() << printed.substr(0, 200) << ": refused at column " << error->column << ", found \""
                  << error->found << '"';
    // ADD_FAILURE does not leave the function, and std::get below would throw on an error. This
    // return, like the ASSERTs, ends only the helper, so the caller's loop goes on with the next
    // identity.
    return;
  }
  const auto& statement = std::get<formulas::Statement>(read);
  ASSERT_EQ(statement.lines.size(), 1u) << printed.substr(0, 200);
  ASSERT_EQ(statement.lines[0].size(), 2u) << printed.substr(0, 200);
  const auto& tree = statement.expression;
  // A copy, since the scale is changed for each identity while kPoints is constant.
  for (Point point : kPoints) {
    // The least scale that suits both sides. With x/2 on one side and no divisor on the other it
    // is 2, so x/2 becomes t. Without divisors it is 1, which keeps cos(1000x) at the 1000th power
    // instead of the 6000th that scale 6 would need.
    point.scale = std::lcm(Divisors(tree, statement.lines[0][0]), Divisors(tree, statement.lines[0][1]));
    Values values(point);
    const auto left = Evaluate(tree, statement.lines[0][0], values);
    const auto right = Evaluate(tree, statement.lines[0][1], values);
    // Both sides must be defined at the point; two undefined sides do not pass as equal.
    ASSERT_TRUE(left && right) << printed.substr(0, 200);
    EXPECT_EQ(*left, *right) << printed.substr(0, 200);
  }
}

constexpr Function kAll[] = {kCos, kSin, kTn, kCtg, kCh, kSh, kTh, kCth};

class PrintedTest : public testing::TestWithParam<formulas::Notation> {};

// Each function is taken in each form that FormsOf lists for this n. An entry may be nullopt, and
// it is handed to FormIdentity as it stands.
TEST_P(PrintedTest, EveryFormReadsBackTrue) {
  for (const int n : Multiples()) {
    for (const Function f : kAll) {
      std::vector<std::optional<Function>> forms = formulas::FormsOf(f, n);
      for (const auto& in : forms) {
        ExpectReadsBackTrue(formulas::Print(formulas::FormIdentity(f, n, in), {.notation = GetParam()}));
      }
    }
  }
}

TEST_P(PrintedTest, EveryReductionReadsBackTrue) {
  for (const int n : Multiples()) {
    for (const Function f : {kCos, kSin, kCh, kSh}) {
      // A single factor handed over as a span of length one. The span does not own it, so the
      // variable has to live until ReductionIdentity returns.
      const formulas::Factor power{f, 1, n};
      ExpectReadsBackTrue(formulas::Print(formulas::ReductionIdentity(std::span(&power, 1)), {.notation = GetParam()}));
    }
    // True for 1 to 39 and for 100; at 40 and 1000 only the single powers above are read back.
    if (n < 40 || n == 100) {
      // Products of the two, split unevenly.
      for (const auto& pair : {std::pair{kSin, kCos}, std::pair{kCh, kSh}}) {
        // The division is whole and the 1 keeps the second number above 0: n = 2 gives 1, n = 10
        // gives 4 and n = 100 gives 34. The two are equal only at n = 1.
        const formulas::Factor powers[] = {{pair.first, 1, n}, {pair.second, 1, n / 3 + 1}};
        ExpectReadsBackTrue(formulas::Print(formulas::ReductionIdentity(powers), {.notation = GetParam()}));
      }
    }
  }
}

// Runs both tests above once for each of the four notations, eight in all.
INSTANTIATE_TEST_SUITE_P(Notations, PrintedTest, testing::ValuesIn(kReadNotations));

// An identity broken to a width reads back the same, its rows going on from
// the line before.
TEST(Reader, ReadsIdentitiesBrokenToAWidth) {
  // Only expansions are used here, at sizes that do not fit the given width, so the rows really
  // have to be joined again.
  for (const Function f : {kCos, kSin, kCh, kSh}) {
    for (const auto notation : {formulas::Notation::kText, formulas::Notation::kUnicode}) {
      // At n = 1000 some numbers are wider than a row and go on in the next.
      for (const int n : {30, 1000}) {
        const std::string printed = formulas::Print(formulas::ExpansionIdentity(f, n), {.notation = notation, .width = 40});
        // Makes sure that the identity was in fact broken; if it fitted on one row, reading it
        // back would prove nothing about joining rows.
        ASSERT_NE(printed.find('\n'), std::string::npos);
        ExpectReadsBackTrue(printed);
      }
    }
    // LaTeX's align* block, its rows aligned with \hphantom, its long
    // numbers in groups of three digits.
    for (const int n : {30, 1000}) {
      const std::string printed =
          formulas::Print(formulas::ExpansionIdentity(f, n), {.notation = formulas::Notation::kLatex, .width = 345});
      // As with the line break above, the block must really be there, or the test would pass
      // without the reader having met align* at all.
      ASSERT_NE(printed.find("\\begin{align*}"), std::string::npos);
      ExpectReadsBackTrue(printed);
    }
  }
}

}  // namespace
