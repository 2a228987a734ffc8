// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula_evaluator.h"
#include "formulas/expansions.h"

namespace {

using testing_support::AbsoluteSum;
using testing_support::Evaluate;
using testing_support::ParseFormula;

struct SmallN {
  int n;
  const char* cos;
  const char* sin;
  const char* tnNumerator;
  const char* tnDenominator;
  const char* ctgNumerator;
  const char* ctgDenominator;
};

void PrintTo(const SmallN& row, std::ostream* os) { *os << "n = " << row.n; }

class SmallNTexts : public ::testing::TestWithParam<SmallN> {};

TEST_P(SmallNTexts, EveryBuilderGivesTheTabledText) {
  const SmallN& row = GetParam();
  EXPECT_EQ(formulas::CosExpansion(row.n), row.cos);
  EXPECT_EQ(formulas::SinExpansion(row.n), row.sin);
  EXPECT_EQ(formulas::TnNumerator(row.n), row.tnNumerator);
  EXPECT_EQ(formulas::TnDenominator(row.n), row.tnDenominator);
  EXPECT_EQ(formulas::CtgNumerator(row.n), row.ctgNumerator);
  EXPECT_EQ(formulas::CtgDenominator(row.n), row.ctgDenominator);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmallNTexts,
    ::testing::Values(
        // An empty n field reads as 0.
        SmallN{0, "", "", "", "1", "1", ""},
        SmallN{1, "cos x", "sin x", "tn x", "1", "ctg x", "1"},
        SmallN{2, "cos^2x-sin^2x", "2*cos x*sin x", "2*tn x", "1-tn^2x", "ctg^2x-1", "2*ctg x"},
        SmallN{3, "cos^3x-3*cos x*sin^2x", "3*cos^2x*sin x-sin^3x", "3*tn x-tn^3x", "1-3*tn^2x",
               "ctg^3x-3*ctg x", "3*ctg^2x-1"},
        SmallN{4, "cos^4x-6*cos^2x*sin^2x+sin^4x", "4*cos^3x*sin x-4*cos x*sin^3x",
               "4*tn x-4*tn^3x", "1-6*tn^2x+tn^4x", "ctg^4x-6*ctg^2x+1", "4*ctg^3x-4*ctg x"},
        SmallN{5, "cos^5x-10*cos^3x*sin^2x+5*cos x*sin^4x",
               "5*cos^4x*sin x-10*cos^2x*sin^3x+sin^5x", "5*tn x-10*tn^3x+tn^5x",
               "1-10*tn^2x+5*tn^4x", "ctg^5x-10*ctg^3x+5*ctg x", "5*ctg^4x-10*ctg^2x+1"}),
    [](const auto& info) { return "n" + std::to_string(info.param.n); });

TEST(Binomial, EdgesArePascalsTriangleUpToTwenty) {
  for (int n = 0; n <= 20; ++n) {
    EXPECT_EQ(formulas::Binomial(n, 0), 1) << "n = " << n;
    EXPECT_EQ(formulas::Binomial(n, n), 1) << "n = " << n;
    for (int k = 1; k < n; ++k) {
      EXPECT_EQ(formulas::Binomial(n, k),
                formulas::Binomial(n - 1, k - 1) + formulas::Binomial(n - 1, k))
          << "C(" << n << ", " << k << ")";
    }
  }
  // The largest, whose intermediate product 11 * ... * 20 needs more than 32 bits.
  EXPECT_EQ(formulas::Binomial(20, 10), 184756);
}

TEST(LargeN, TermsAndLengthsAtEighteenAndTwenty) {
  EXPECT_NE(formulas::SinExpansion(18).find("+48620*cos^9x*sin^9x"), std::string::npos);
  const std::string cos20 = formulas::CosExpansion(20);
  EXPECT_NE(cos20.find("-184756*cos^10x*sin^10x"), std::string::npos);
  EXPECT_TRUE(cos20.ends_with("+sin^20x")) << cos20;
  EXPECT_NE(formulas::CtgNumerator(20).find("-184756*ctg^10x"), std::string::npos);
  EXPECT_TRUE(formulas::TnDenominator(20).ends_with("+tn^20x"));

  EXPECT_EQ(cos20.size(), 202u);
  EXPECT_EQ(formulas::SinExpansion(20).size(), 201u);
  EXPECT_EQ(formulas::TnNumerator(20).size(), 117u);
  EXPECT_EQ(formulas::TnDenominator(20).size(), 118u);
  EXPECT_EQ(formulas::CtgNumerator(20).size(), 128u);
  EXPECT_EQ(formulas::CtgDenominator(20).size(), 127u);
}

// The texts, read back by an independent parser of the notation, must be the
// functions they claim to be, at every n and at several x.
class Mathematics : public ::testing::TestWithParam<int> {};

constexpr double kXs[] = {0.13, 0.41, 0.77, 1.09, 2.3, -0.6};
constexpr double kTolerance = 1e-11;

TEST_P(Mathematics, CosAndSinExpansionsEqualCosAndSinOfNx) {
  const int n = GetParam();
  const auto cosTerms = ParseFormula(formulas::CosExpansion(n));
  const auto sinTerms = ParseFormula(formulas::SinExpansion(n));
  for (double x : kXs) {
    EXPECT_NEAR(Evaluate(cosTerms, x), std::cos(n * x),
                kTolerance * std::max(1.0, AbsoluteSum(cosTerms, x)))
        << "x = " << x;
    EXPECT_NEAR(Evaluate(sinTerms, x), std::sin(n * x),
                kTolerance * std::max(1.0, AbsoluteSum(sinTerms, x)))
        << "x = " << x;
  }
}

TEST_P(Mathematics, FractionsEqualTanAndCotOfNx) {
  const int n = GetParam();
  struct Fraction {
    const char* name;
    std::string numerator, denominator;
    // The identity checked without dividing: N * weightN(nx) == D * weightD(nx).
    double (*weightN)(double);
    double (*weightD)(double);
  };
  const Fraction fractions[] = {
      {"tn", formulas::TnNumerator(n), formulas::TnDenominator(n),
       [](double a) { return std::cos(a); }, [](double a) { return std::sin(a); }},
      {"ctg", formulas::CtgNumerator(n), formulas::CtgDenominator(n),
       [](double a) { return std::sin(a); }, [](double a) { return std::cos(a); }},
  };
  for (const Fraction& f : fractions) {
    const auto num = ParseFormula(f.numerator);
    const auto den = ParseFormula(f.denominator);
    ASSERT_FALSE(num.empty()) << f.name;
    ASSERT_FALSE(den.empty()) << f.name;
    for (double x : kXs) {
      const double a = n * x;
      const double residue = Evaluate(num, x) * f.weightN(a) - Evaluate(den, x) * f.weightD(a);
      const double scale = AbsoluteSum(num, x) * std::fabs(f.weightN(a)) +
                           AbsoluteSum(den, x) * std::fabs(f.weightD(a));
      EXPECT_LE(std::fabs(residue), kTolerance * scale) << f.name << " at x = " << x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OneToTwenty, Mathematics, ::testing::Range(1, 21),
                         [](const auto& info) { return "n" + std::to_string(info.param); });

TEST(Evaluator, RejectsTextsOutsideTheNotation) {
  for (const char* bad : {"1*cos x", "*cos x", "cos x*", "cos^1x", "cos^2", "cosx", "03*cos x",
                          "cos x sin x", "5"}) {
    EXPECT_THROW(ParseFormula(bad), std::invalid_argument) << bad;
  }
  EXPECT_NO_THROW(ParseFormula("ctg^2x-1"));
}

}  // namespace
