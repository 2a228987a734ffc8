// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The one request grammar of the command line and the page, as values: what a
// POWER, an N and a form request mean, and where and why one is refused (the
// front ends' words for these are judged by cli_cases.txt and web_test.py).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formulas/reader/request.h"

namespace {

using formulas::Function;
using formulas::PowerProblem;

// One row of the POWER table. The rows are aggregates, so an accepted one stops after its range
// and a refused one goes on to problem, column and found. Empty factors alone mark a refusal, so a
// row meant to be read must list at least one factor.
struct PowerRow {
  const char* text;
  std::vector<formulas::Factor> factors;  // empty: refused
  // The range is that of the last factor's exponent: "sh^1..10" gives 1 and 10, a single exponent
  // n gives n and n, and a bare "cos" counts as exponent 1.
  int first = 0;
  int last = 0;
  PowerProblem problem = PowerProblem::kNothing;
  // Counted from 1, and one past the end when the text stops too early: "cos^2*" has six
  // characters and is refused at column 7.
  int column = 0;
  // The piece of text the refusal points at, empty where the input ends before the expected part,
  // as in "cos^".
  const char* found = "";
};

// A range reads on the last factor only: "sin^2*cos^1..2" is accepted, with the range's end kept
// as the factor's exponent, while "cos^1..3*sin" is refused at the range.
const PowerRow kPowers[] = {
    {"cos^5", {{Function::kCos, 1, 5}}, 5, 5},
    {"sin^2*cos^3", {{Function::kSin, 1, 2}, {Function::kCos, 1, 3}}, 3, 3},
    {" sin^2 cos^3 ", {{Function::kSin, 1, 2}, {Function::kCos, 1, 3}}, 3, 3},
    {"sin^2 · cos", {{Function::kSin, 1, 2}, {Function::kCos, 1, 1}}, 1, 1},
    {"sin*cos^2", {{Function::kSin, 1, 1}, {Function::kCos, 1, 2}}, 2, 2},
    {"sh^1..10", {{Function::kSh, 1, 10}}, 1, 10},
    {"sin^2*cos^1..2", {{Function::kSin, 1, 2}, {Function::kCos, 1, 2}}, 1, 2},
    {"tan^+3", {{Function::kTn, 1, 3}}, 3, 3},  // read; CheckReduction refuses it
    {"", {}, 0, 0, PowerProblem::kNothing, 1, ""},
    {"cos^2*", {}, 0, 0, PowerProblem::kName, 7, ""},
    {"*cos^2", {}, 0, 0, PowerProblem::kName, 1, "*"},
    {"cos**2", {}, 0, 0, PowerProblem::kName, 5, "*"},
    {"cos^2**sin", {}, 0, 0, PowerProblem::kName, 7, "*"},
    {"sin·cos·", {}, 0, 0, PowerProblem::kName, 9, ""},  // columns in characters, not bytes
    {"sin*cos*sin", {}, 0, 0, PowerProblem::kTooMany, 9, "sin"},
    {"exp^2", {}, 0, 0, PowerProblem::kNotAFunction, 1, "exp"},
    {"sin^2*x^2", {}, 0, 0, PowerProblem::kNotAFunction, 7, "x"},
    {"cos^x", {}, 0, 0, PowerProblem::kExponent, 5, "x"},
    {"cos^", {}, 0, 0, PowerProblem::kExponent, 5, ""},
    {"cos^1..3*sin", {}, 0, 0, PowerProblem::kExponent, 5, "1..3"},
    {"cos^0", {}, 0, 0, PowerProblem::kExponentOutside, 5, "0"},
    {"sin^1001", {}, 0, 0, PowerProblem::kExponentOutside, 5, "1001"},
    {"cos^5..3", {}, 0, 0, PowerProblem::kRange, 5, "5..3"},
};

class PowerTest : public testing::TestWithParam<PowerRow> {};

// The row, not the result, picks the branch, so a text read by mistake fails just as one refused
// by mistake does.
TEST_P(PowerTest, ReadsOrSaysWhere) {
  const PowerRow& row = GetParam();
  const auto read = formulas::ReadPowers(row.text);
  if (!row.factors.empty()) {
    ASSERT_TRUE(std::holds_alternative<formulas::Powers>(read)) << row.text;
    const auto& powers = std::get<formulas::Powers>(read);
    EXPECT_EQ(powers.factors, row.factors) << row.text;
    EXPECT_EQ(powers.range.first, row.first) << row.text;
    EXPECT_EQ(powers.range.last, row.last) << row.text;
    return;
  }
  // Must stop the test here: std::get on the other alternative would throw and hide which row
  // failed.
  ASSERT_TRUE(std::holds_alternative<formulas::PowerError>(read)) << row.text;
  const auto& error = std::get<formulas::PowerError>(read);
  EXPECT_EQ(error.problem, row.problem) << row.text;
  EXPECT_EQ(error.column, row.column) << row.text;
  EXPECT_EQ(error.found, row.found) << row.text;
}

// Without a name generator the tests are numbered by position, so a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, PowerTest, testing::ValuesIn(kPowers));

// A text that ReadPowers accepts, with the problem CheckReduction must then find, or nullopt where
// it must find none.
struct CheckRow {
  const char* text;
  std::optional<PowerProblem> problem;
  // The sum of exponents to be reported; 0 means that the row does not judge it.
  long total = 0;
};

// The limit on the sum is met from both sides: 500+500 = 1000 passes, 500+501 does not. For a
// range its end counts, so 2+999 = 1001 is refused too.
const CheckRow kChecks[] = {
    {"sin^2*cos^3", std::nullopt},
    {"sin^500*cos^500", std::nullopt},
    {"ch^1000", std::nullopt},
    {"sin^500*cos^501", PowerProblem::kSumOutside, 1001},
    {"sin^2*cos^1..999", PowerProblem::kSumOutside, 1001},
    {"tn^3", PowerProblem::kNotReduced},
    {"sin*cth", PowerProblem::kNotReduced},
    {"sin^2*sin^3", PowerProblem::kTwice},
    {"sh^2*cos", PowerProblem::kMixed},
};

class CheckTest : public testing::TestWithParam<CheckRow> {};

TEST_P(CheckTest, RefusesWhatIsNotReduced) {
  const CheckRow& row = GetParam();
  const auto read = formulas::ReadPowers(row.text);
  ASSERT_TRUE(std::holds_alternative<formulas::Powers>(read)) << row.text;
  const auto problem = formulas::CheckReduction(std::get<formulas::Powers>(read));
  // Past this line both optionals are filled or both are empty, so row.problem has a value
  // wherever it is dereferenced below.
  ASSERT_EQ(problem.has_value(), row.problem.has_value()) << row.text;
  if (!problem) return;
  EXPECT_EQ(problem->problem, *row.problem) << row.text;
  if (row.total != 0) EXPECT_EQ(problem->total, row.total) << row.text;
}

INSTANTIATE_TEST_SUITE_P(Table, CheckTest, testing::ValuesIn(kChecks));

// Zero can mark a refusal because no accepted range starts there: "0" and "0..5" are themselves
// refused.
struct RangeRow {
  const char* text;
  int first;  // 0: refused with `problem`
  int last;
  formulas::RangeProblem problem = formulas::RangeProblem::kNotANumber;
};

// A number too long for any machine integer is still a number: it must be reported as outside, not
// as unreadable. "5..3" has both ends within bounds, so only their order is wrong.
const RangeRow kRanges[] = {
    {"7", 7, 7},
    {"+7", 7, 7},
    {"1..1000", 1, 1000},
    {"1000", 1000, 1000},
    {"abc", 0, 0, formulas::RangeProblem::kNotANumber},
    {"", 0, 0, formulas::RangeProblem::kNotANumber},
    {"0", 0, 0, formulas::RangeProblem::kOutside},
    {"-3", 0, 0, formulas::RangeProblem::kOutside},
    {"99999999999999999999999", 0, 0, formulas::RangeProblem::kOutside},
    {"1..", 0, 0, formulas::RangeProblem::kNotARange},
    {"0..5", 0, 0, formulas::RangeProblem::kFirstOutside},
    {"5..1001", 0, 0, formulas::RangeProblem::kLastOutside},
    {"5..3", 0, 0, formulas::RangeProblem::kReversed},
};

class RangeTest : public testing::TestWithParam<RangeRow> {};

TEST_P(RangeTest, ReadsOrNamesTheProblem) {
  const RangeRow& row = GetParam();
  const auto read = formulas::ReadRange(row.text);
  if (row.first != 0) {
    ASSERT_TRUE(std::holds_alternative<formulas::Range>(read)) << row.text;
    EXPECT_EQ(std::get<formulas::Range>(read).first, row.first);
    EXPECT_EQ(std::get<formulas::Range>(read).last, row.last);
  } else {
    ASSERT_TRUE(std::holds_alternative<formulas::RangeProblem>(read)) << row.text;
    EXPECT_EQ(std::get<formulas::RangeProblem>(read), row.problem) << row.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RangeTest, testing::ValuesIn(kRanges));

// Asks for a form of `function` with number n written in `in`; kNone means that the form exists.
struct FormRow {
  Function function;
  int n;
  Function in;
  formulas::MissingForm why;
};

// Parity matters only for some pairs: sine in sine exists for 5 but not for 4.
const FormRow kForms[] = {
    {Function::kCos, 5, Function::kCos, formulas::MissingForm::kNone},
    {Function::kCos, 5, Function::kSin, formulas::MissingForm::kNone},
    {Function::kSin, 5, Function::kSin, formulas::MissingForm::kNone},
    {Function::kSin, 4, Function::kSin, formulas::MissingForm::kEvenN},
    {Function::kSh, 2, Function::kSh, formulas::MissingForm::kEvenN},
    {Function::kTn, 3, Function::kTn, formulas::MissingForm::kNone},
    {Function::kTn, 3, Function::kCos, formulas::MissingForm::kQuotient},
    {Function::kCth, 3, Function::kCh, formulas::MissingForm::kQuotient},
    {Function::kCos, 3, Function::kCh, formulas::MissingForm::kOtherPair},
    {Function::kCh, 3, Function::kSin, formulas::MissingForm::kOtherPair},
};

class FormTest : public testing::TestWithParam<FormRow> {};

// The streamed names are evaluated only on failure, and spell out the request that the bare enum
// values would not.
TEST_P(FormTest, SaysWhyAFormIsMissing) {
  const FormRow& row = GetParam();
  EXPECT_EQ(formulas::WhyNoForm(row.function, row.n, row.in), row.why)
      << formulas::FunctionName(row.function) << ' ' << row.n << " in " << formulas::FunctionName(row.in);
}

INSTANTIATE_TEST_SUITE_P(Table, FormTest, testing::ValuesIn(kForms));

}  // namespace
