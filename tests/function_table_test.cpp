// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The one table of functions (formulas/model/function.h) judged by
// mathematics and by the places that repeat its names: each row's kind, role
// and pair against <cmath> at a few points (through the row's CAS name), every
// name read back to its row, and the bash completion's and the page's lists of
// functions against the table, so that a new row cannot be left out of them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formulas/model/function.h"

namespace {

using formulas::Function;
using formulas::FunctionRow;
using formulas::kFunctions;

// The functions as <cmath> computes them, by the names a computer algebra
// system gives them. A new function's CAS name must be added here.
const std::map<std::string, std::function<double(double)>>& Reference() {
  static const std::map<std::string, std::function<double(double)>> functions{
      {"cos", [](double x) { return std::cos(x); }},
      {"sin", [](double x) { return std::sin(x); }},
      {"tan", [](double x) { return std::tan(x); }},
      {"cot", [](double x) { return 1 / std::tan(x); }},
      {"cosh", [](double x) { return std::cosh(x); }},
      {"sinh", [](double x) { return std::sinh(x); }},
      {"tanh", [](double x) { return std::tanh(x); }},
      {"coth", [](double x) { return 1 / std::tanh(x); }},
  };
  return functions;
}

double Value(Function function, double x) {
  const std::string cas(formulas::NamesOf(function).cas);
  const auto found = Reference().find(cas);
  if (found == Reference().end()) throw std::runtime_error("no reference for " + cas);
  return found->second(x);
}

class RowTest : public ::testing::TestWithParam<FunctionRow> {};

// The role says what the function is in its pair: the pair's cosine or sine
// itself, or their quotient; and the kind says which Pythagorean identity the
// pair keeps (cos² + sin² = 1, ch² - sh² = 1).
TEST_P(RowTest, RoleKindAndPairAgreeWithTheFunctionsValues) {
  const FunctionRow& row = GetParam();
  for (const double x : {0.3, 0.7, 1.1, -0.9}) {
    const double c = Value(row.cosine, x);
    const double s = Value(row.sine, x);
    double expected = 0;
    switch (row.role) {
      case formulas::Role::kCosine: expected = c; break;
      case formulas::Role::kSine: expected = s; break;
      case formulas::Role::kTangent: expected = s / c; break;
      case formulas::Role::kCotangent: expected = c / s; break;
    }
    EXPECT_NEAR(Value(row.function, x), expected, 1e-12) << row.plain << " at " << x;
    const double pythagoras = formulas::IsHyperbolic(row.function) ? c * c - s * s : c * c + s * s;
    EXPECT_NEAR(pythagoras, 1.0, 1e-12) << row.plain << "'s pair at " << x;
  }
}

TEST_P(RowTest, EveryNameItAnswersToReadsBackToIt) {
  const FunctionRow& row = GetParam();
  std::vector<std::string_view> names{row.plain, row.cas};
  for (const std::string_view alias : row.aliases)
    if (!alias.empty()) names.push_back(alias);
  for (const std::string_view name : names) {
    EXPECT_EQ(formulas::FunctionNamed(name), row.function) << name;
    EXPECT_EQ(formulas::FunctionNamed(std::string(name) + "x"), std::nullopt) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, RowTest, ::testing::ValuesIn(kFunctions),
                         [](const auto& info) { return std::string(info.param.plain); });

TEST(FunctionNamed, ReadsNoOtherName) {
  for (const char* name : {"", "c", "co", "Cos", "COS", "cos ", " sin", "tg", "sec", "cs", "x"})
    EXPECT_EQ(formulas::FunctionNamed(name), std::nullopt) << '"' << name << '"';
}

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(KELVADO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + relative);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The words of a shell variable assigned a quoted list: NAME="a b c".
std::vector<std::string> ShellWords(const std::string& script, const std::string& variable) {
  std::smatch match;
  if (!std::regex_search(script, match, std::regex("\n" + variable + "=\"([^\"]*)\"")))
    throw std::runtime_error(variable + " is not set in the script");
  std::istringstream words(match[1].str());
  return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

std::vector<std::string> AllMatches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

std::set<std::string> AsSet(const std::vector<std::string>& words) { return {words.begin(), words.end()}; }

TEST(Completion, OffersEveryNameOfTheTableAndNoOther) {
  const std::string script = ReadSource("cli/kelvado-cli.bash");
  std::set<std::string> names;
  std::set<std::string> pairs;  // the functions of x a form is written in: --in's values
  for (const FunctionRow& row : kFunctions) {
    names.insert(std::string(row.plain));
    names.insert(std::string(row.cas));
    for (const std::string_view alias : row.aliases)
      if (!alias.empty()) names.insert(std::string(alias));
    if (!formulas::IsFraction(row.function)) pairs.insert(std::string(row.plain));
  }
  const std::vector<std::string> offered = ShellWords(script, "_kelvado_cli_functions");
  EXPECT_EQ(AsSet(offered), names);
  EXPECT_EQ(offered.size(), names.size()) << "a name is offered twice";
  EXPECT_EQ(AsSet(ShellWords(script, "_kelvado_cli_in")), pairs);
}

TEST(Page, HasOneButtonPerRowInTheTablesOrder) {
  const std::string page = ReadSource("web/page.html");
  std::vector<std::string> plain;
  for (const FunctionRow& row : kFunctions) plain.emplace_back(row.plain);
  EXPECT_EQ(AllMatches(page, std::regex(R"(data-function="([^"]*)\")")), plain);
  // Each button shows its function's name.
  EXPECT_EQ(AllMatches(page, std::regex(R"(data-function="[^"]*">([^<]*)</button>)")), plain);
}

TEST(Page, KnowsTheHyperbolicFunctionsAsTheTableDoes) {
  const std::string script = ReadSource("web/page.js");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(script, match, std::regex(R"(const HYPERBOLIC = new Set\(\[([^\]]*)\]\))")));
  const std::string list = match[1].str();
  std::set<std::string> hyperbolic;
  for (const FunctionRow& row : kFunctions)
    if (formulas::IsHyperbolic(row.function)) hyperbolic.insert(std::string(row.plain));
  EXPECT_EQ(AsSet(AllMatches(list, std::regex(R"('([^']*)')"))), hyperbolic);
}

}  // namespace
