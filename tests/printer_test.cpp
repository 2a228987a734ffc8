// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// The printers: literal texts of small identities in every notation, and every
// function's printed identity read back by the tests' own reader and checked
// exactly, up to n = 1000.
#include <gtest/gtest.h>

#include <string>

#include "formulas/identities/expansions.h"
#include "formulas/printers/printer.h"
#include "notation_reader.h"

namespace {

using formulas::Function;
using formulas::Notation;

// One literal case: the identity of one function at one n, rendered in one notation, beside the
// full text it must give. The name also becomes the last part of the test's name, so it must be
// unique in the table and use only ASCII letters, digits and underscores, or GoogleTest rejects
// it.
struct Row {
  const char* name;
  Function function;
  int n;
  Notation notation;
  const char* printed;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Row. Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class Literal : public ::testing::TestWithParam<Row> {};

// ExpansionIdentity builds the identity as a model and Print turns it into text, so a mismatch can
// come from either step. Only the notation is set; the other print options, if any, keep their
// defaults.
TEST_P(Literal, PrintsExactly) {
  const Row& row = GetParam();
  EXPECT_EQ(formulas::Print(formulas::ExpansionIdentity(row.function, row.n), {.notation = row.notation}),
            row.printed);
}

// The coefficients are binomials: for cos 5x the even powers of sin, k = 0, 2, 4, give 1, 10 and 5
// with alternating signs, and ch 5x has the same numbers with every sign plus. Coefficients and
// exponents of 1 are left out, but a denominator of 1 is still printed, as in cth(x).
INSTANTIATE_TEST_SUITE_P(
    Table, Literal,
    ::testing::Values(
        Row{"unicode_cos5_superscripts_true_minus_and_middle_dot", Function::kCos, 5, Notation::kUnicode,
            "cos 5x = cos⁵x − 10·cos³x·sin²x + 5·cos x·sin⁴x"},
        Row{"unicode_cos1_argument_alone", Function::kCos, 1, Notation::kUnicode, "cos x = cos x"},
        Row{"unicode_tn2_fraction_in_brackets", Function::kTn, 2, Notation::kUnicode,
            "tn 2x = (2·tn x)/(1 − tn²x)"},
        Row{"unicode_cos12_two_digit_superscripts", Function::kCos, 12, Notation::kUnicode,
            "cos 12x = cos¹²x − 66·cos¹⁰x·sin²x + 495·cos⁸x·sin⁴x − 924·cos⁶x·sin⁶x + "
            "495·cos⁴x·sin⁸x − 66·cos²x·sin¹⁰x + sin¹²x"},
        Row{"cas_cos5_function_calls_and_carets", Function::kCos, 5, Notation::kCas,
            "cos(5*x) = cos(x)^5-10*cos(x)^3*sin(x)^2+5*cos(x)*sin(x)^4"},
        Row{"cas_tn3_is_tan", Function::kTn, 3, Notation::kCas,
            "tan(3*x) = (3*tan(x)-tan(x)^3)/(1-3*tan(x)^2)"},
        Row{"cas_ctg2_is_cot", Function::kCtg, 2, Notation::kCas,
            "cot(2*x) = (cot(x)^2-1)/(2*cot(x))"},
        Row{"cas_sh3_is_sinh", Function::kSh, 3, Notation::kCas,
            "sinh(3*x) = 3*cosh(x)^2*sinh(x)+sinh(x)^3"},
        Row{"cas_cth2_is_coth", Function::kCth, 2, Notation::kCas,
            "coth(2*x) = (coth(x)^2+1)/(2*coth(x))"},
        Row{"text_ch5_every_sign_plus", Function::kCh, 5, Notation::kText,
            "ch(5x) = ch^5x+10*ch^3x*sh^2x+5*ch x*sh^4x"},
        Row{"text_th3_fraction", Function::kTh, 3, Notation::kText,
            "th(3x) = (3*th x+th^3x)/(1+3*th^2x)"},
        Row{"text_cth1", Function::kCth, 1, Notation::kText, "cth(x) = (cth x)/(1)"},
        Row{"latex_ch2_operatorname", Function::kCh, 2, Notation::kLatex,
            "\\operatorname{ch} 2x = \\operatorname{ch}^{2}x+\\operatorname{sh}^{2}x"},
        Row{"mathml_sh1", Function::kSh, 1, Notation::kMathml,
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow><mi>sh</mi>"
            "<mo rspace=\"0.1667em\">&#x2061;</mo><mi>x</mi><mo>=</mo><mi>sh</mi>"
            "<mo rspace=\"0.1667em\">&#x2061;</mo><mi>x</mi></mrow></math>"},
        Row{"spoken_ch2_hyperbolic_words", Function::kCh, 2, Notation::kSpoken,
            "гиперболический косинус 2 икс равно гиперболический косинус в квадрате икс плюс "
            "гиперболический синус в квадрате икс"},
        Row{"spoken_th2_fraction", Function::kTh, 2, Notation::kSpoken,
            "гиперболический тангенс 2 икс равно дробь: числитель 2 умножить на гиперболический "
            "тангенс икс, знаменатель 1 плюс гиперболический тангенс в квадрате икс"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every function's identity, printed in the plain notation, read back and
// evaluated exactly: both sides equal, and the left side is the function of nx.
class Exact : public ::testing::TestWithParam<int> {};

// Goes through the printed text rather than the model, so a dropped sign or a wrong exponent in
// the printer shows up as unequal values.
TEST_P(Exact, EveryFunctionsIdentityHolds) {
  const int n = GetParam();
  for (const auto& names : formulas::kFunctions) {
    const std::string text = formulas::Print(formulas::ExpansionIdentity(names.function, n));
    const auto sides = testing_support::ExactIdentity(text);
    // Checked apart from the right side: an identity built for n = 4 when 5 was asked for has two
    // equal sides and would pass the next check alone.
    EXPECT_EQ(sides.left, testing_support::ValueAt(names.plain, n)) << names.plain << " n = " << n;
    EXPECT_EQ(sides.right, sides.left) << names.plain << " n = " << n;
  }
}

// The generator names each case after its n, such as n12, so a value listed twice would clash.
INSTANTIATE_TEST_SUITE_P(Ns, Exact,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 20, 21, 22,
                                           39, 40, 100, 119, 120, 500, 999, 1000),
                         [](const auto& info) { return "n" + std::to_string(info.param); });

// The window's texts are the printed sums of the model.
TEST(Sums, AreTheWindowsTexts) {
  // The flag picks the part of the fraction: false gives the numerator and true the denominator.
  // For n = 4 the binomials 1, 4, 6, 4, 1 are split between them, 1, 6, 1 above and 4, 4 below.
  EXPECT_EQ(formulas::Print(formulas::ExpansionSum(Function::kCtg, 4, false)), "ctg^4x-6*ctg^2x+1");
  EXPECT_EQ(formulas::Print(formulas::ExpansionSum(Function::kCtg, 4, true)), "4*ctg^3x-4*ctg x");
  EXPECT_EQ(formulas::Print(formulas::ExpansionSum(Function::kSh, 2)), "2*ch x*sh x");
}

TEST(Notations, NamesReadBack) {
  for (const char* name : {"text", "latex", "mathml", "unicode", "cas", "spoken"}) {
    const auto notation = formulas::NotationNamed(name);
    // Must be an ASSERT, since the next check dereferences the optional.
    ASSERT_TRUE(notation.has_value()) << name;
    EXPECT_EQ(formulas::NotationName(*notation), name);
  }
  // Names match by exact case, and an unknown name gives an empty optional, not a default
  // notation.
  EXPECT_FALSE(formulas::NotationNamed("TEXT").has_value());
  EXPECT_FALSE(formulas::NotationNamed("").has_value());
}

TEST(Range, OutsideOneToTheLargestThrows) {
  // Zero is the nearest value below the range; n = 1 is accepted, as the cases above show.
  EXPECT_THROW(formulas::ExpansionIdentity(Function::kCos, 0), std::out_of_range);
  EXPECT_THROW(formulas::ExpansionIdentity(Function::kCos, formulas::kExactMaxN + 1), std::out_of_range);
}

}  // namespace
