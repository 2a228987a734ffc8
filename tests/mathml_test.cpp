// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The identity as presentation MathML: read back by an independent XML walk it
// must say exactly what the plain identity says, for every function and n the
// window shows, and stay well-formed for texts outside the notation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "formulas/identities/expansions.h"
#include "formulas/identities/identity.h"
#include "mathml_reader.h"

namespace {

using formulas::Function;
using testing_support::MathmlToPlain;
using testing_support::ParseXml;

// Checks the MathML identity from three sides. EveryIdentity builds it for each function and n
// from 1 to 20 and compares MathmlToPlain's reading with the plain identity made from the same two
// texts. Literal compares the whole markup byte for byte, which also covers attributes the reader
// ignores. Reader feeds that reader broken markup, so that its agreement carries weight. The
// constants here are fragments from which expected markup is put together, and kOpen is also the
// prefix each generated identity must have.
constexpr const char* kOpen =
    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>";
constexpr const char* kApply = "<mo rspace=\"0.1667em\">&#x2061;</mo>";
// The multiplication sign before a function name, with space to its right; between n and x in the
// argument the expected markup has no rspace.
constexpr const char* kTimesName = "<mo rspace=\"0.1667em\">&#x2062;</mo>";

struct FunctionAndN {
  Function function;
  int n;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FunctionAndN; a failure then shows the function and n rather than raw bytes.
void PrintTo(const FunctionAndN& p, std::ostream* os) {
  *os << formulas::FunctionName(p.function) << " n = " << p.n;
}

std::string MathmlIdentity(Function function, int n) {
  return formulas::IdentityIn(formulas::Notation::kMathml, function, n);
}

class EveryIdentity : public ::testing::TestWithParam<FunctionAndN> {};

TEST_P(EveryIdentity, ReadsBackAsThePlainIdentityOnOneAsciiLine) {
  const auto [function, n] = GetParam();
  const std::string mathml = MathmlIdentity(function, n);
  ASSERT_TRUE(mathml.starts_with(kOpen)) << mathml;
  EXPECT_TRUE(mathml.ends_with("</mrow></math>")) << mathml;
  for (char c : mathml) {
    ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "not one line of ASCII: " << mathml;
  }
  EXPECT_EQ(MathmlToPlain(mathml), formulas::IdentityIn(formulas::Notation::kText, function, n));
}

std::vector<FunctionAndN> AllEighty() {
  std::vector<FunctionAndN> all;
  for (Function f : {Function::kCos, Function::kSin, Function::kTn, Function::kCtg}) {
    for (int n = 1; n <= 20; ++n) all.push_back({f, n});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(OneToTwenty, EveryIdentity, ::testing::ValuesIn(AllEighty()),
                         [](const auto& info) {
                           return std::string(formulas::FunctionName(info.param.function)) +
                                  "_n" + std::to_string(info.param.n);
                         });

struct LiteralRow {
  const char* name;
  Function function;
  int n;
  std::string mathml;  // empty: no identity
};

void PrintTo(const LiteralRow& row, std::ostream* os) { *os << row.name; }

class Literal : public ::testing::TestWithParam<LiteralRow> {};

TEST_P(Literal, ExactMarkup) {
  const LiteralRow& row = GetParam();
  EXPECT_EQ(MathmlIdentity(row.function, row.n), row.mathml);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Literal,
    ::testing::Values(
        LiteralRow{"cos_n1_argument_x_alone", Function::kCos, 1,
                   std::string(kOpen) + "<mi>cos</mi>" + kApply + "<mi>x</mi><mo>=</mo>" +
                       "<mi>cos</mi>" + kApply + "<mi>x</mi></mrow></math>"},
        LiteralRow{"sin_n3_powers_in_msup_minus_sign", Function::kSin, 3,
                   std::string(kOpen) + "<mi>sin</mi>" + kApply +
                       "<mrow><mn>3</mn><mo>&#x2062;</mo><mi>x</mi></mrow><mo>=</mo>" +
                       "<mn>3</mn>" + kTimesName + "<msup><mi>cos</mi><mn>2</mn></msup>" + kApply +
                       "<mi>x</mi>" + kTimesName + "<mi>sin</mi>" + kApply +
                       "<mi>x</mi><mo>&#x2212;</mo><msup><mi>sin</mi><mn>3</mn></msup>" + kApply +
                       "<mi>x</mi></mrow></math>"},
        LiteralRow{"tn_n2_fraction_of_two_rows", Function::kTn, 2,
                   std::string(kOpen) + "<mi>tn</mi>" + kApply +
                       "<mrow><mn>2</mn><mo>&#x2062;</mo><mi>x</mi></mrow><mo>=</mo>" +
                       "<mfrac><mrow><mn>2</mn>" + kTimesName + "<mi>tn</mi>" + kApply +
                       "<mi>x</mi></mrow><mrow><mn>1</mn><mo>&#x2212;</mo>" +
                       "<msup><mi>tn</mi><mn>2</mn></msup>" + kApply +
                       "<mi>x</mi></mrow></mfrac></mrow></math>"},
        // The same semantics as the plain and LaTeX identities.
        LiteralRow{"n0_has_none", Function::kCos, 0, ""},
        LiteralRow{"negative_n_has_none", Function::kSin, -3, ""},
        LiteralRow{"tn_n0_has_none_though_the_denominator_is_1", Function::kTn, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader is strict, so that a passing read-back means the markup is right.
TEST(Reader, RejectsMarkupOutsideTheForm) {
  const std::string open = kOpen;
  // A correct left side with its equals sign, so in the cases that use the proper opening only the
  // right side or the ending can be what is refused.
  const std::string left = "<mi>cos</mi>" + std::string(kApply) + "<mi>x</mi><mo>=</mo>";
  // All entries must be std::string for the braced list to have one type, so the first literal is
  // wrapped explicitly. The last case is refused by the XML parser, the others by the checks made
  // on the finished tree.
  for (const std::string& bad : {
           // Two children of <math>.
           std::string("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">") +
               "<mrow>" + left + "</mrow><mi>x</mi></math>",
           // No namespace.
           "<math display=\"block\"><mrow>" + left + "<mi>cos</mi>" + kApply +
               "<mi>x</mi></mrow></math>",
           // A name set against its argument without function application.
           open + left + "<mi>cos</mi><mi>x</mi></mrow></math>",
           // A power written into the name instead of <msup>.
           open + left + "<mi>cos</mi><mn>2</mn>" + kApply + "<mi>x</mi></mrow></math>",
           // A hyphen instead of the minus sign.
           open + left + "<mn>1</mn><mo>-</mo><mn>1</mn></mrow></math>",
           // Not closed.
           open + left + "<mn>1</mn></mrow>",
       }) {
    EXPECT_THROW(MathmlToPlain(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
