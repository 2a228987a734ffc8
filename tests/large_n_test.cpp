// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The builders beyond the window's range: every text, read by an independent
// exact reader, must equal the real or imaginary part of (3 + 4i)^n over the
// right power at cos x = 3/5, sin x = 4/5, on both sides of every seam of the
// engine (the 64-bit path up to 20, the exact path, the mirrored halves of
// even n, three chains side by side from 150 coefficients on: odd n from 299,
// even n from 596), and the range checks must hold.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "notation_reader.h"
#include "formulas/identities/expansions.h"

namespace {

using testing_support::ExactValueAtThreeFourFive;
using testing_support::Power;
using testing_support::ThreePlusFourIToThe;

class ExactAt : public ::testing::TestWithParam<int> {};

TEST_P(ExactAt, EveryBuilderEqualsItsPartOfThreePlusFourIToTheN) {
  const int n = GetParam();
  const auto z = ThreePlusFourIToThe(n);
  const mpq_class re(z.re), im(z.im);
  // cos nx and sin nx are the parts over 5^n; (1 + i tn x)^n gives tn's
  // denominator and numerator over 3^n, (ctg x + i)^n ctg's over 4^n.
  EXPECT_EQ(ExactValueAtThreeFourFive(formulas::CosExpansion(n)), re / Power(5, n));
  EXPECT_EQ(ExactValueAtThreeFourFive(formulas::SinExpansion(n)), im / Power(5, n));
  EXPECT_EQ(ExactValueAtThreeFourFive(formulas::TnNumerator(n)), im / Power(3, n));
  EXPECT_EQ(ExactValueAtThreeFourFive(formulas::TnDenominator(n)), re / Power(3, n));
  EXPECT_EQ(ExactValueAtThreeFourFive(formulas::CtgNumerator(n)), re / Power(4, n));
  EXPECT_EQ(ExactValueAtThreeFourFive(formulas::CtgDenominator(n)), im / Power(4, n));
}

std::vector<int> Seams() {
  std::vector<int> ns;
  for (int n = 1; n <= 300; ++n) ns.push_back(n);
  for (int n : {499, 500, 501, 594, 595, 596, 597, 598, 998, 999, 1000, 1001, 2000, 2001})
    ns.push_back(n);
  return ns;
}

INSTANTIATE_TEST_SUITE_P(Range, ExactAt, ::testing::ValuesIn(Seams()),
                         [](const auto& info) { return std::string("n").append(std::to_string(info.param)); });

// The oracle itself rejects what is not the notation, so that agreement is not
// agreement with a lenient reader.
TEST(Oracle, RejectsTextsOutsideTheNotation) {
  for (const char* bad : {"1*cos x", "cos^1x", "07*sin^2x", "cos x sin x", "tn^2", "5"}) {
    EXPECT_THROW(ExactValueAtThreeFourFive(bad), std::invalid_argument) << bad;
  }
  EXPECT_EQ(ExactValueAtThreeFourFive("2*cos x*sin x-1"), mpq_class(24, 25) - 1);
}

struct BinomialRow {
  const char* name;
  int n;
  int k;
  long long value;  // -1: out of range
};

void PrintTo(const BinomialRow& row, std::ostream* os) { *os << row.name; }

class BinomialRange : public ::testing::TestWithParam<BinomialRow> {};

TEST_P(BinomialRange, ExactInsideThrowsOutside) {
  const BinomialRow& row = GetParam();
  if (row.value < 0) {
    EXPECT_THROW(formulas::Binomial(row.n, row.k), std::out_of_range);
  } else {
    EXPECT_EQ(formulas::Binomial(row.n, row.k), row.value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BinomialRange,
    ::testing::Values(BinomialRow{"c_0_0", 0, 0, 1}, BinomialRow{"c_20_10", 20, 10, 184756},
                      // The largest n, whose product 16 * ... * 29 just fits 64 bits.
                      BinomialRow{"c_29_14", 29, 14, 77558760},
                      BinomialRow{"c_29_29", 29, 29, 1},
                      BinomialRow{"n_30_would_overflow", 30, 15, -1},
                      BinomialRow{"n_30_even_at_k_0", 30, 0, -1},
                      BinomialRow{"negative_k", 5, -1, -1}, BinomialRow{"k_above_n", 5, 6, -1},
                      BinomialRow{"negative_n", -1, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuilderRange, NegativeNIsEmptyAndBeyondTheLargestThrows) {
  using Builder = std::string (*)(int);
  for (Builder build : {formulas::CosExpansion, formulas::SinExpansion, formulas::TnNumerator,
                        formulas::TnDenominator, formulas::CtgNumerator, formulas::CtgDenominator}) {
    EXPECT_EQ(build(-1), "");
    EXPECT_THROW(build(formulas::kExactMaxN + 1), std::out_of_range);
  }
}

}  // namespace
