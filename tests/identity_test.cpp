// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "notation_reader.h"
#include "formulas/identities/expansions.h"
#include "formulas/identities/identity.h"
#include "latex_reader.h"

namespace {

using formulas::Function;
using testing_support::ReadSum;
using testing_support::Term;

// One row gives the function and n passed to IdentityIn and the exact string expected in each
// notation; a pair of empty strings expects no identity at all. The name becomes part of the gtest
// test name, so it must be unique and hold only letters, digits and underscores.
struct IdentityRow {
  const char* name;
  Function function;
  int n;
  const char* plain;
  const char* latex;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IdentityRow; without it a failing row would be printed as raw bytes.
void PrintTo(const IdentityRow& row, std::ostream* os) { *os << row.name; }

class Identities : public ::testing::TestWithParam<IdentityRow> {};

TEST_P(Identities, PlainAndLatexOfTheShownTexts) {
  const IdentityRow& row = GetParam();
  EXPECT_EQ(formulas::IdentityIn(formulas::Notation::kText, row.function, row.n), row.plain);
  EXPECT_EQ(formulas::IdentityIn(formulas::Notation::kLatex, row.function, row.n), row.latex);
}

// The expected coefficients are binomials of n with alternating signs. sin 5x takes C(5,1) = 5,
// C(5,3) = 10 and C(5,5) = 1, written 5, -10, +1; cos 3x takes C(3,0) = 1 and C(3,2) = 3, written
// 1, -3.
INSTANTIATE_TEST_SUITE_P(
    Table, Identities,
    ::testing::Values(
        // An empty n field: nothing is shown, or only the bare "1" of a fraction.
        IdentityRow{"cos_n0_has_none", Function::kCos, 0, "", ""},
        IdentityRow{"sin_n0_has_none", Function::kSin, 0, "", ""},
        IdentityRow{"tn_n0_has_none_though_the_denominator_is_1", Function::kTn, 0, "", ""},
        IdentityRow{"ctg_n0_has_none_though_the_numerator_is_1", Function::kCtg, 0, "", ""},
        // n = 1 is written with the argument x alone.
        IdentityRow{"cos_n1", Function::kCos, 1, "cos(x) = cos x", "\\cos x = \\cos x"},
        IdentityRow{"sin_n1", Function::kSin, 1, "sin(x) = sin x", "\\sin x = \\sin x"},
        IdentityRow{"tn_n1_keeps_the_shown_denominator_1", Function::kTn, 1,
                    "tn(x) = (tn x)/(1)",
                    "\\operatorname{tn} x = \\frac{\\operatorname{tn} x}{1}"},
        IdentityRow{"ctg_n1", Function::kCtg, 1, "ctg(x) = (ctg x)/(1)",
                    "\\operatorname{ctg} x = \\frac{\\operatorname{ctg} x}{1}"},
        IdentityRow{"sin_n2_two_factors", Function::kSin, 2, "sin(2x) = 2*cos x*sin x",
                    "\\sin 2x = 2\\cos x\\sin x"},
        IdentityRow{"cos_n3", Function::kCos, 3, "cos(3x) = cos^3x-3*cos x*sin^2x",
                    "\\cos 3x = \\cos^{3}x-3\\cos x\\sin^{2}x"},
        IdentityRow{"tn_n2_single_term_numerator_is_bracketed", Function::kTn, 2,
                    "tn(2x) = (2*tn x)/(1-tn^2x)",
                    "\\operatorname{tn} 2x = "
                    "\\frac{2\\operatorname{tn} x}{1-\\operatorname{tn}^{2}x}"},
        IdentityRow{"ctg_n4_numerator_ends_in_constant", Function::kCtg, 4,
                    "ctg(4x) = (ctg^4x-6*ctg^2x+1)/(4*ctg^3x-4*ctg x)",
                    "\\operatorname{ctg} 4x = "
                    "\\frac{\\operatorname{ctg}^{4}x-6\\operatorname{ctg}^{2}x+1}"
                    "{4\\operatorname{ctg}^{3}x-4\\operatorname{ctg} x}"},
        IdentityRow{"sin_n5", Function::kSin, 5,
                    "sin(5x) = 5*cos^4x*sin x-10*cos^2x*sin^3x+sin^5x",
                    "\\sin 5x = 5\\cos^{4}x\\sin x-10\\cos^{2}x\\sin^{3}x+\\sin^{5}x"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every copied LaTeX identity, read back by an independent reader, must hold
// exactly the terms of the texts the window shows, and name its function and n.
class EveryN : public ::testing::TestWithParam<int> {};

// Terms and factors are compared by position, so a reordered sum fails even when its value is the
// same. A failed ASSERT here returns from this helper only; the calling test goes on.
void ExpectSameTerms(const std::vector<Term>& actual, const std::vector<Term>& expected,
                     const std::string& what) {
  // Must come before the loop, which indexes both vectors by the length of the first.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].sign, expected[i].sign) << what << ", term " << i;
    EXPECT_EQ(actual[i].coefficient, expected[i].coefficient) << what << ", term " << i;
    // Guards the factor loop in the same way; a mismatch also leaves the later terms uncompared.
    ASSERT_EQ(actual[i].factors.size(), expected[i].factors.size()) << what << ", term " << i;
    for (std::size_t f = 0; f < actual[i].factors.size(); ++f) {
      EXPECT_EQ(actual[i].factors[f].name, expected[i].factors[f].name) << what;
      EXPECT_EQ(actual[i].factors[f].power, expected[i].factors[f].power) << what;
    }
  }
}

TEST_P(EveryN, LatexReadsBackAsTheShownTerms) {
  const int n = GetParam();
  const std::string argument = n == 1 ? "x" : std::to_string(n) + "x";
  // The trailing space belongs to the expected left side: "\\cos " and "3x" join to "\\cos 3x".
  const std::pair<Function, const char*> functions[] = {
      {Function::kCos, "\\cos "},
      {Function::kSin, "\\sin "},
      {Function::kTn, "\\operatorname{tn} "},
      {Function::kCtg, "\\operatorname{ctg} "},
  };
  for (const auto& [function, left] : functions) {
    const std::string what = std::string(formulas::FunctionName(function)) + " n = " +
                             std::to_string(n);
    const auto [formula, denominator] = formulas::Expansion(function, n);
    const auto identity = testing_support::ParseLatexIdentity(
        formulas::IdentityIn(formulas::Notation::kLatex, function, n));
    EXPECT_EQ(identity.left, left + argument) << what;
    ExpectSameTerms(identity.line, ReadSum(formula), what);
    // Past this check a denominator is present exactly when the function is a fraction, so the
    // comparison below can't silently skip one that was lost.
    ASSERT_EQ(identity.denominator.has_value(), formulas::IsFraction(function)) << what;
    if (identity.denominator) {
      ExpectSameTerms(*identity.denominator, ReadSum(denominator), what);
    }
  }
}

// The plain identity read with a reader of its own form, "name(arg) = right",
// its right side a line or "(numerator)/(denominator)", and checked as
// mathematics: both sides agree exactly at cos x = 3/5, sin x = 4/5.
TEST_P(EveryN, PlainTextHoldsAsAnIdentity) {
  const int n = GetParam();
  // The groups are the name, the digits of n and the right side: "tn(2x) = (2*tn x)/(1-tn^2x)"
  // gives "tn", "2" and "(2*tn x)/(1-tn^2x)". The digits may be missing, as they are for n = 1.
  const std::regex form(R"(^([a-z]+)\((\d*)x\) = (.+)$)");
  const std::regex fraction(R"(^\(([^()]+)\)/\(([^()]+)\)$)");
  for (const Function function : {Function::kCos, Function::kSin, Function::kTn, Function::kCtg}) {
    const std::string plain = formulas::IdentityIn(formulas::Notation::kText, function, n);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(plain, parts, form)) << plain;
    EXPECT_EQ(parts[1].str(), formulas::FunctionName(function)) << plain;
    EXPECT_EQ(parts[2].str(), n == 1 ? "" : std::to_string(n)) << plain;
    // A named copy, because std::regex_match doesn't accept a temporary string when it fills match
    // results.
    const std::string right = parts[3].str();
    std::smatch halves;
    // Fails both ways: for a fraction without its brackets and for a plain line that has them.
    ASSERT_EQ(std::regex_match(right, halves, fraction), formulas::IsFraction(function)) << plain;
    const auto sides = testing_support::ExactIdentity(plain);
    // The left side is checked against a value computed from the name and n, then the right side
    // against the left, so two equally wrong sides can't pass. For tn 2x, tn x = 4/3 gives
    // (8/3)/(1-16/9) = -24/7.
    EXPECT_EQ(sides.left, testing_support::ValueAt(parts[1].str(), n)) << plain;
    EXPECT_EQ(sides.right, sides.left) << plain;
  }
}

// The end of Range is exclusive, so n runs from 1 to 20. Zero has to stay out: its identity is
// empty, and the form above would not match.
INSTANTIATE_TEST_SUITE_P(OneToTwenty, EveryN, ::testing::Range(1, 21), [](const auto& info) {
  return std::string("n").append(std::to_string(info.param));
});

TEST(Twenty, TheLongestIdentitiesAreWhole) {
  const std::string cos20 = formulas::IdentityIn(formulas::Notation::kLatex, Function::kCos, 20);
  // C(20,2) = 190. The whole string is streamed because a failed EXPECT_TRUE would otherwise
  // report only "false".
  EXPECT_TRUE(cos20.starts_with("\\cos 20x = \\cos^{20}x-190\\cos^{18}x\\sin^{2}x+")) << cos20;
  // The middle term, C(20,10) = 184756, is the largest coefficient; it is the sixth term, so its
  // sign is minus.
  EXPECT_NE(cos20.find("-184756\\cos^{10}x\\sin^{10}x"), std::string::npos) << cos20;
  EXPECT_TRUE(cos20.ends_with("+\\sin^{20}x")) << cos20;

  const std::string tn20 = formulas::IdentityIn(formulas::Notation::kLatex, Function::kTn, 20);
  EXPECT_TRUE(tn20.starts_with("\\operatorname{tn} 20x = \\frac{20\\operatorname{tn} x-1140"))
      << tn20;
  // The last brace closes the denominator, so a text cut short anywhere fails here.
  EXPECT_TRUE(tn20.ends_with("+\\operatorname{tn}^{20}x}")) << tn20;
}

}  // namespace
