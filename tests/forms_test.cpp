// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// The forms of an identity in one function of x and the reduction of powers:
// literal texts of small cases as tables print them, every form and every
// reduction read back by the tests' own reader and checked exactly at the
// reader's point up to n = 1000, the reductions in lowest terms, and the forms
// that do not exist refused with what there is instead.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "formulas/identities/forms.h"
#include "formulas/printers/printer.h"
#include "formulas/identities/reduction.h"
#include "notation_reader.h"

namespace {

using formulas::Factor;
using formulas::Function;
using formulas::Notation;

// Builds identities with FormIdentity and ReductionIdentity and judges mostly the printed text:
// Form and Reduced each build one, print it and return the string. One table compares such strings
// literally, two more walk many powers and have ExactIdentity evaluate both sides of the text, and
// two call the builders directly and expect a FormError with an exact message. The rows of each
// table carry a name that serves both as the test's name and in failure output. The tables lean on
// the same rule: sin(nx) in sin x is refused for even n, so the truth table walks it with odd n
// only.
std::string Form(Function function, int n, std::optional<Function> in,
                 Notation notation = Notation::kText) {
  return formulas::Print(formulas::FormIdentity(function, n, in), {.notation = notation});
}

// Each factor is written as function, 1, power, so {{kSin, 1, 2}, {kCos, 1, 3}} asks for
// sin^2x*cos^3x. The left side of the result keeps the order given here.
std::string Reduced(std::vector<Factor> powers, Notation notation = Notation::kText) {
  return formulas::Print(formulas::ReductionIdentity(powers), {.notation = notation});
}

// ---- Literal texts, from tables of multiple-angle and power-reduction formulas.

struct Literal {
  // Becomes the suffix of the test's name, so gtest needs it unique within the table and made of
  // letters, digits and underscores only.
  const char* name;
  // Filled by Form or Reduced while the table is being set up, so an exception from a builder
  // would surface there and not inside a test body.
  std::string printed;
  const char* expected;
};
// gtest finds this overload by argument-dependent lookup; without it a failing row would be shown
// as raw bytes.
void PrintTo(const Literal& row, std::ostream* os) { *os << row.name; }

class Literals : public ::testing::TestWithParam<Literal> {};
TEST_P(Literals, PrintExactly) { EXPECT_EQ(GetParam().printed, GetParam().expected); }

constexpr Function kCos = Function::kCos, kSin = Function::kSin, kCh = Function::kCh,
                   kSh = Function::kSh, kTn = Function::kTn;

INSTANTIATE_TEST_SUITE_P(
    Table, Literals,
    ::testing::Values(
        Literal{"cos5_in_cos_highest_power_first", Form(kCos, 5, kCos),
                "cos(5x) = 16*cos^5x-20*cos^3x+5*cos x"},
        Literal{"cos4_in_cos_ends_in_a_constant", Form(kCos, 4, kCos),
                "cos(4x) = 8*cos^4x-8*cos^2x+1"},
        Literal{"sin5_in_cos_is_sin_x_times", Form(kSin, 5, kCos),
                "sin(5x) = sin x*(16*cos^4x-12*cos^2x+1)"},
        Literal{"sin4_in_cos", Form(kSin, 4, kCos), "sin(4x) = sin x*(8*cos^3x-4*cos x)"},
        Literal{"sin2_in_cos_one_product", Form(kSin, 2, kCos), "sin(2x) = 2*sin x*cos x"},
        Literal{"sin1_in_cos_itself", Form(kSin, 1, kCos), "sin(x) = sin x"},
        Literal{"cos2_in_sin", Form(kCos, 2, kSin), "cos(2x) = 1-2*sin^2x"},
        Literal{"cos4_in_sin", Form(kCos, 4, kSin), "cos(4x) = 1-8*sin^2x+8*sin^4x"},
        Literal{"cos3_in_sin_is_cos_x_times", Form(kCos, 3, kSin),
                "cos(3x) = cos x*(1-4*sin^2x)"},
        Literal{"sin3_in_sin", Form(kSin, 3, kSin), "sin(3x) = 3*sin x-4*sin^3x"},
        Literal{"sin5_in_sin", Form(kSin, 5, kSin), "sin(5x) = 5*sin x-20*sin^3x+16*sin^5x"},
        Literal{"ch3_in_ch_signs_of_cos", Form(kCh, 3, kCh), "ch(3x) = 4*ch^3x-3*ch x"},
        Literal{"ch2_in_sh_every_sign_plus", Form(kCh, 2, kSh), "ch(2x) = 2*sh^2x+1"},
        Literal{"ch3_in_sh", Form(kCh, 3, kSh), "ch(3x) = ch x*(4*sh^2x+1)"},
        Literal{"sh3_in_sh", Form(kSh, 3, kSh), "sh(3x) = 4*sh^3x+3*sh x"},
        Literal{"sh3_in_ch", Form(kSh, 3, kCh), "sh(3x) = sh x*(4*ch^2x-1)"},
        Literal{"mixed_by_default", Form(kCos, 3, std::nullopt), "cos(3x) = cos^3x-3*cos x*sin^2x"},
        Literal{"tn_in_tn_is_its_quotient", Form(kTn, 2, kTn), "tn(2x) = (2*tn x)/(1-tn^2x)"},
        Literal{"cos2_reduced_constant_first", Reduced({{kCos, 1, 2}}), "cos^2x = (1+cos(2x))/2"},
        Literal{"sin2_reduced", Reduced({{kSin, 1, 2}}), "sin^2x = (1-cos(2x))/2"},
        Literal{"sin3_reduced_to_sines", Reduced({{kSin, 1, 3}}), "sin^3x = (3*sin x-sin(3x))/4"},
        Literal{"cos4_reduced", Reduced({{kCos, 1, 4}}), "cos^4x = (3+4*cos(2x)+cos(4x))/8"},
        Literal{"sin4_reduced", Reduced({{kSin, 1, 4}}), "sin^4x = (3-4*cos(2x)+cos(4x))/8"},
        Literal{"cos5_reduced", Reduced({{kCos, 1, 5}}), "cos^5x = (10*cos x+5*cos(3x)+cos(5x))/16"},
        Literal{"cos1_reduced_no_divisor", Reduced({{kCos, 1, 1}}), "cos(x) = cos x"},
        Literal{"sin2cos3_in_the_order_asked", Reduced({{kSin, 1, 2}, {kCos, 1, 3}}),
                "sin^2x*cos^3x = (2*cos x-cos(3x)-cos(5x))/16"},
        Literal{"sin_cos_a_zero_constant_left_out", Reduced({{kSin, 1, 1}, {kCos, 1, 1}}),
                "sin x*cos x = (sin(2x))/2"},
        Literal{"sin2cos2_zero_terms_left_out", Reduced({{kSin, 1, 2}, {kCos, 1, 2}}),
                "sin^2x*cos^2x = (1-cos(4x))/8"},
        Literal{"sin3cos2_odd_sine_power_gives_sines", Reduced({{kSin, 1, 3}, {kCos, 1, 2}}),
                "sin^3x*cos^2x = (2*sin x+sin(3x)-sin(5x))/16"},
        Literal{"ch4_reduced_every_sign_plus", Reduced({{kCh, 1, 4}}), "ch^4x = (3+4*ch(2x)+ch(4x))/8"},
        Literal{"sh2_reduced", Reduced({{kSh, 1, 2}}), "sh^2x = (ch(2x)-1)/2"},  // no leading minus
        Literal{"sh3_reduced", Reduced({{kSh, 1, 3}}), "sh^3x = (sh(3x)-3*sh x)/4"},
        Literal{"sh2ch3_reduced_opens_with_a_plus", Reduced({{kSh, 1, 2}, {kCh, 1, 3}}),
                "sh^2x*ch^3x = (ch(3x)-2*ch x+ch(5x))/16"},
        // Each notation walks the new shapes: a factor times a bracket, a sum over a number.
        Literal{"latex_factor_times_bracket", Form(kSin, 3, kCos, Notation::kLatex),
                "\\sin 3x = \\sin x\\left(4\\cos^{2}x-1\\right)"},
        Literal{"latex_over_a_number", Reduced({{kCos, 1, 3}}, Notation::kLatex),
                "\\cos^{3}x = \\frac{3\\cos x+\\cos 3x}{4}"},
        Literal{"unicode_factor_times_bracket", Form(kSin, 3, kCos, Notation::kUnicode),
                "sin 3x = sin x·(4·cos²x − 1)"},
        Literal{"unicode_over_a_number", Reduced({{kSin, 1, 2}}, Notation::kUnicode),
                "sin²x = (1 − cos 2x)/2"},
        Literal{"cas_factor_times_bracket", Form(kSh, 3, kCh, Notation::kCas),
                "sinh(3*x) = sinh(x)*(4*cosh(x)^2-1)"},
        Literal{"cas_over_a_number", Reduced({{kSin, 1, 2}, {kCos, 1, 1}}, Notation::kCas),
                "sin(x)^2*cos(x) = (cos(x)-cos(3*x))/4"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Exactly true at the reader's point, for n = 1..40, 100, 500 and 1000.

std::vector<int> Ns(bool oddOnly) {
  // With oddOnly the list is 1, 3, ..., 39 and then 101, 501 and 999, 23 values in all; otherwise
  // it has 43.
  std::vector<int> ns;
  for (int n = 1; n <= 40; ++n)
    if (!oddOnly || n % 2 == 1) ns.push_back(n);
  // Both branches spell out std::vector<int> because a braced list alone has no type for the
  // conditional operator; the temporary lives until the loop ends.
  for (const int n : oddOnly ? std::vector<int>{101, 501, 999} : std::vector<int>{100, 500, 1000})
    ns.push_back(n);
  return ns;
}

void ExpectTrue(const std::string& identity) {
  // The trace is cut to 120 characters, since at n = 1000 the whole identity would swamp the
  // failure message.
  SCOPED_TRACE(identity.substr(0, 120));
  const testing_support::ExactSides sides = testing_support::ExactIdentity(identity);
  // Compared without a tolerance, because both sides are exact values; even a tiny difference in
  // one coefficient is not lost to rounding.
  EXPECT_EQ(sides.left, sides.right);
}

struct FormCase {
  const char* name;
  Function function;
  Function in;
  // True for sin in sin x and sh in sh x, where an even n makes FormIdentity throw FormError,
  // which would end the walk over n.
  bool oddOnly;
};
void PrintTo(const FormCase& row, std::ostream* os) { *os << row.name; }

class FormsAreTrue : public ::testing::TestWithParam<FormCase> {};
TEST_P(FormsAreTrue, AtTheRationalPoint) {
  const FormCase& row = GetParam();
  // EXPECT_EQ does not stop the loop, so a single test reports each failing n of its row, told
  // apart by the trace.
  for (const int n : Ns(row.oddOnly)) {
    SCOPED_TRACE("n = " + std::to_string(n));
    ExpectTrue(Form(row.function, n, row.in));
  }
}

// The hyperbolic rows repeat the four trigonometric pairings because the signs differ: cos(2x) =
// -2*sin^2x+1, but ch(2x) = 2*sh^2x+1.
INSTANTIATE_TEST_SUITE_P(Table, FormsAreTrue,
                         ::testing::Values(FormCase{"cos_in_cos", kCos, kCos, false},
                                           FormCase{"cos_in_sin", kCos, kSin, false},
                                           FormCase{"sin_in_cos", kSin, kCos, false},
                                           FormCase{"sin_in_sin", kSin, kSin, true},
                                           FormCase{"ch_in_ch", kCh, kCh, false},
                                           FormCase{"ch_in_sh", kCh, kSh, false},
                                           FormCase{"sh_in_ch", kSh, kCh, false},
                                           FormCase{"sh_in_sh", kSh, kSh, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReductionCase {
  const char* name;
  // Must come from the same family as cosine below: ReductionIdentity refuses a mix such as
  // sh^2*cos.
  Function sine;
  Function cosine;
  // The product's sine power for a total power N; -1: the sine alone, -2: the cosine alone.
  int (*sinePower)(int total);
};
void PrintTo(const ReductionCase& row, std::ostream* os) { *os << row.name; }

// The reduction's powers for total N: one factor, or sin^m*cos^(N-m) with 0 < m < N.
std::vector<Factor> Powers(const ReductionCase& row, int total) {
  // The caller must skip totals for which sinePower gives 0, since a factor of power 0 is refused
  // by ReductionIdentity. With Thirds and total 7, m is 2 and the product is sin^2*cos^5.
  const int m = row.sinePower(total);
  if (m == -1) return {{row.sine, 1, total}};
  if (m == -2) return {{row.cosine, 1, total}};
  return {{row.sine, 1, m}, {row.cosine, 1, total - m}};
}

// Reads "left = (sum)/divisor" or "left = sum": the divisor (1 when none) and
// the coefficients of the sum.
struct Over {
  mpz_class divisor = 1;
  // Magnitudes only: the signs are skipped, as they make no difference to a greatest common
  // divisor.
  std::vector<mpz_class> coefficients;
};
// For "cos^4x = (3+4*cos(2x)+cos(4x))/8" this gives the divisor 8 and the coefficients 3, 4 and 1.
// It relies on the plain text notation, which is the default of Reduced.
Over ReadOver(const std::string& identity) {
  std::string right = identity.substr(identity.find(" = ") + 3);
  Over over;
  const std::size_t bar = right.rfind(")/");
  if (right.starts_with("(") && bar != std::string::npos) {
    // The divisor is taken first because bar is an index into the string that the next line
    // replaces by the part between the outer brackets. It needs mpz_class for its size: cos^1000x
    // has the divisor 2^999.
    over.divisor = mpz_class(right.substr(bar + 2));
    right = right.substr(1, bar - 1);
  }
  // Each term is a sign, digits (none for 1) and factors whose only brackets
  // are arguments "(jx)".
  std::size_t i = 0;
  while (i < right.size()) {
    if (right[i] == '+' || right[i] == '-') ++i;
    std::size_t digits = i;
    while (digits < right.size() && std::isdigit(static_cast<unsigned char>(right[digits]))) ++digits;
    over.coefficients.emplace_back(digits == i ? mpz_class(1) : mpz_class(right.substr(i, digits - i)));
    // Jumps over the factors to the sign that opens the next term, so the 3 inside sin(3x) is not
    // taken for a coefficient. In "3*sin x-sin(3x)" the passes give 3, then 1, and then no further
    // sign ends the loop.
    i = right.find_first_of("+-", digits);
    if (i == std::string::npos) break;
  }
  return over;
}

class ReductionsAreTrue : public ::testing::TestWithParam<ReductionCase> {};
TEST_P(ReductionsAreTrue, AtTheRationalPointAndInLowestTerms) {
  const ReductionCase& row = GetParam();
  for (const int total : Ns(false)) {
    if (row.sinePower(total) == 0) continue;  // no product of two powers for this total
    SCOPED_TRACE("total power " + std::to_string(total));
    const std::string identity = Reduced(Powers(row, total));
    // Being true is not enough: (6*cos x+2*cos(3x))/8 also equals cos^3x and would pass here, but
    // its common factor 2 fails the check below.
    ExpectTrue(identity);
    // Lowest terms: no common factor of the divisor and every numerator.
    const Over over = ReadOver(identity);
    // Starts from the divisor, so an identity without one gives 1 whatever its coefficients are.
    mpz_class common = over.divisor;
    for (const mpz_class& c : over.coefficients) common = gcd(common, c);
    EXPECT_EQ(common, 1) << identity.substr(0, 120);
  }
}

int SineAlone(int) { return -1; }
int CosineAlone(int) { return -2; }
// Total 1 gives 0 because sin^1 would leave cos^0 as the other factor.
int SineOne(int n) { return n >= 2 ? 1 : 0; }
int CosineOne(int n) { return n >= 2 ? n - 1 : 0; }
// Integer division leaves the odd unit to the cosine: total 7 gives sin^3*cos^4.
int Halves(int n) { return n >= 2 ? n / 2 : 0; }
int Thirds(int n) { return n >= 3 ? n / 3 : 0; }
// The guard matters at totals 1 and 2, where n / 3 is 0 and the sine would take the whole power.
// Total 7 gives 7-2 = 5, so sin^5*cos^2.
int TwoThirds(int n) { return n >= 3 ? n - n / 3 : 0; }

// An odd sine power gives a sum of sines and an even one a sum of cosines. SineOne keeps the power
// odd, while Halves and TwoThirds meet both parities as the total grows.
INSTANTIATE_TEST_SUITE_P(
    Table, ReductionsAreTrue,
    ::testing::Values(ReductionCase{"cos_n", kSin, kCos, CosineAlone},
                      ReductionCase{"sin_n", kSin, kCos, SineAlone},
                      ReductionCase{"sin_cos_n_minus_1", kSin, kCos, SineOne},
                      ReductionCase{"sin_n_minus_1_cos", kSin, kCos, CosineOne},
                      ReductionCase{"sin_cos_halves", kSin, kCos, Halves},
                      ReductionCase{"sin_third_cos_two_thirds", kSin, kCos, Thirds},
                      ReductionCase{"sin_two_thirds_cos_third", kSin, kCos, TwoThirds},
                      ReductionCase{"ch_n", kSh, kCh, CosineAlone},
                      ReductionCase{"sh_n", kSh, kCh, SineAlone},
                      ReductionCase{"sh_ch_n_minus_1", kSh, kCh, SineOne},
                      ReductionCase{"sh_halves", kSh, kCh, Halves},
                      ReductionCase{"sh_two_thirds_ch_third", kSh, kCh, TwoThirds}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- What does not exist is refused, saying what there is.

struct Refused {
  const char* name;
  Function function;
  int n;
  Function in;
  const char* message;
};
void PrintTo(const Refused& row, std::ostream* os) { *os << row.name; }

class Refusals : public ::testing::TestWithParam<Refused> {};
TEST_P(Refusals, SayWhatExists) {
  const Refused& row = GetParam();
  try {
    formulas::FormIdentity(row.function, row.n, row.in);
    // Reached only when nothing was thrown. An exception of another type is not caught here, and
    // gtest reports it as a failure by itself.
    ADD_FAILURE() << "no error";
  } catch (const formulas::FormError& error) {
    // Compares the characters; EXPECT_EQ on two const char* would compare addresses.
    EXPECT_STREQ(error.what(), row.message);
  }
}

// The forms offered depend on the parity of n: for cos(3x) the one in sin x is cos x times a
// polynomial, for cos(2x) it is in sin x alone. The rows cover an even sine in itself, a function
// of the other family, and tn on either side.
INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        Refused{"sin4_in_sin", kSin, 4, kSin,
                "sin(4x) has no form in sin x alone: for even n, sin(nx) is not a polynomial in "
                "sin x; its forms: in cos x and sin x (the default) and in cos x (sin x times a "
                "polynomial in cos x)"},
        Refused{"sh2_in_sh", kSh, 2, kSh,
                "sh(2x) has no form in sh x alone: for even n, sh(nx) is not a polynomial in sh x; "
                "its forms: in ch x and sh x (the default) and in ch x (sh x times a polynomial in "
                "ch x)"},
        Refused{"cos_in_ch", kCos, 3, kCh,
                "cos(3x) has no form in ch x: it is written in cos x and sin x; its forms: in cos x "
                "and sin x (the default), in cos x alone and in sin x (cos x times a polynomial in "
                "sin x)"},
        Refused{"tn_in_cos", kTn, 3, kCos,
                "tn(3x) has no form in cos x: it is a quotient in tn x alone; its forms: the "
                "quotient in tn x (the default)"},
        Refused{"cos_in_tn", kCos, 2, kTn,
                "cos(2x) has no form in tn x: it is written in cos x and sin x; its forms: in cos x "
                "and sin x (the default), in cos x alone and in sin x alone"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadPowers {
  const char* name;
  // A vector, so that the number of factors can itself be wrong, as in the row that passes none.
  std::vector<Factor> powers;
  const char* message;
};
void PrintTo(const BadPowers& row, std::ostream* os) { *os << row.name; }

class PowerRefusals : public ::testing::TestWithParam<BadPowers> {};
TEST_P(PowerRefusals, SayWhy) {
  const BadPowers& row = GetParam();
  try {
    formulas::ReductionIdentity(row.powers);
    ADD_FAILURE() << "no error";
  } catch (const formulas::FormError& error) {
    EXPECT_STREQ(error.what(), row.message);
  }
}

// In too_large each power alone is below 65535 and only the sum 40000+30000 goes over, so the
// limit is on the total. In twice the repeated sine is refused, not merged into sin^5.
INSTANTIATE_TEST_SUITE_P(
    Table, PowerRefusals,
    ::testing::Values(
        BadPowers{"power_zero", {{kCos, 1, 0}}, "the power 0 of cos is not a whole number from 1"},
        BadPowers{"tangent", {{kTn, 1, 3}}, "tn^3 is not reduced: powers of cos, sin, ch and sh are"},
        BadPowers{"twice", {{kSin, 1, 2}, {kSin, 1, 3}},
                  "sin is given twice; a product is of the cosine and the sine once each"},
        BadPowers{"mixed_kinds", {{kSh, 1, 2}, {kCos, 1, 1}},
                  "sh^2*cos mixes trigonometric and hyperbolic functions; a product is of cos and "
                  "sin or of ch and sh"},
        BadPowers{"too_large", {{kSin, 1, 40000}, {kCos, 1, 30000}},
                  "the powers add up to 70000, beyond the largest, 65535"},
        BadPowers{"none", {}, "a power or a product of two powers is reduced, not 0 factors"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormsOf, ListsTheFormsThatExist) {
  using Forms = std::vector<std::optional<Function>>;
  // Vector equality checks the order too: the default form, nullopt, comes first. The parentheses
  // around Forms{...} keep the macro from splitting the list at its commas. For n = 4 kSin is
  // absent, in line with the refusal of sin(4x) in sin x above.
  EXPECT_EQ(formulas::FormsOf(kSin, 4), (Forms{std::nullopt, kCos}));
  EXPECT_EQ(formulas::FormsOf(kSin, 5), (Forms{std::nullopt, kCos, kSin}));
  EXPECT_EQ(formulas::FormsOf(kCos, 4), (Forms{std::nullopt, kCos, kSin}));
  EXPECT_EQ(formulas::FormsOf(kSh, 6), (Forms{std::nullopt, kCh}));
  EXPECT_EQ(formulas::FormsOf(kTn, 3), (Forms{std::nullopt}));
}

}  // namespace
