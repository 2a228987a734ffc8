// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include <gtest/gtest.h>

#include <string>

#include "notation_reader.h"
#include "formulas/identities/expansions.h"

namespace {

using testing_support::ExactSum;
using testing_support::ReadSum;
using testing_support::ValueAt;

// Checks the six expansion builders and Binomial. Small n are compared with literal texts, at n =
// 18 and 20 chosen terms and text lengths are pinned, and for n = 1 to 20 the texts go through
// ReadSum and ExactSum and are compared with ValueAt. That last check is only as good as the
// reader's strictness, which the final test covers.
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

// The two edges and the recurrence together determine each value, so no table is needed: C(5, 2) =
// C(4, 1)+C(4, 2) = 4+6 = 10.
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
  // Signs alternate with each step of two in the sine power: counting from 0, sin^9x is step 4 of
  // sin(18x), hence plus, and sin^10x is step 5 of cos(20x), hence minus. The coefficients are
  // C(18, 9) = 48620 and C(20, 10) = 184756.
  EXPECT_NE(formulas::SinExpansion(18).find("+48620*cos^9x*sin^9x"), std::string::npos);
  const std::string cos20 = formulas::CosExpansion(20);
  EXPECT_NE(cos20.find("-184756*cos^10x*sin^10x"), std::string::npos);
  EXPECT_TRUE(cos20.ends_with("+sin^20x")) << cos20;
  EXPECT_NE(formulas::CtgNumerator(20).find("-184756*ctg^10x"), std::string::npos);
  EXPECT_TRUE(formulas::TnDenominator(20).ends_with("+tn^20x"));

  // The lengths catch a lost term or digit among the terms not searched for above.
  EXPECT_EQ(cos20.size(), 202u);
  EXPECT_EQ(formulas::SinExpansion(20).size(), 201u);
  EXPECT_EQ(formulas::TnNumerator(20).size(), 117u);
  EXPECT_EQ(formulas::TnDenominator(20).size(), 118u);
  EXPECT_EQ(formulas::CtgNumerator(20).size(), 128u);
  EXPECT_EQ(formulas::CtgDenominator(20).size(), 127u);
}

// The texts, read back by an independent reader of the notation, must be the
// functions they claim to be: exactly, at cos x = 3/5 and sin x = 4/5.
class Mathematics : public ::testing::TestWithParam<int> {};

TEST_P(Mathematics, CosAndSinExpansionsEqualCosAndSinOfNx) {
  const int n = GetParam();
  // For n = 2 both sides are 9/25-16/25 = -7/25.
  EXPECT_EQ(ExactSum(ReadSum(formulas::CosExpansion(n))), ValueAt("cos", n));
  EXPECT_EQ(ExactSum(ReadSum(formulas::SinExpansion(n))), ValueAt("sin", n));
}

TEST_P(Mathematics, FractionsEqualTnAndCtgOfNx) {
  const int n = GetParam();
  // The sums are exact, so their quotient is too: for n = 2, tn x = 4/3 gives (8/3)/(1-16/9) =
  // -24/7. No denominator is zero at this point, because the angle is not a rational multiple of
  // pi.
  EXPECT_EQ(ExactSum(ReadSum(formulas::TnNumerator(n))) / ExactSum(ReadSum(formulas::TnDenominator(n))),
            ValueAt("tn", n));
  EXPECT_EQ(ExactSum(ReadSum(formulas::CtgNumerator(n))) / ExactSum(ReadSum(formulas::CtgDenominator(n))),
            ValueAt("ctg", n));
}

// Range leaves out its end, so n runs from 1 to 20.
INSTANTIATE_TEST_SUITE_P(OneToTwenty, Mathematics, ::testing::Range(1, 21),
                         [](const auto& info) { return "n" + std::to_string(info.param); });

TEST(Reader, RejectsTextsOutsideTheNotation) {
  for (const char* bad : {"1*cos x", "*cos x", "cos x*", "cos^1x", "cos^2", "cosx", "03*cos x",
                          "cos x sin x", "5", "cos(1x)", "cos^0x", ""}) {
    EXPECT_THROW(ReadSum(bad), std::invalid_argument) << bad;
  }
  // Rules out a reader that simply refuses everything; a bare 1 is a valid term, while the 5 above
  // is not.
  EXPECT_NO_THROW(ReadSum("ctg^2x-1"));
}

}  // namespace
