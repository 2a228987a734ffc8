// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Identities broken to a width read back, by the tests' own readers, as the
// same terms as the identity on one line; and every row keeps to the width
// in the notations measured in characters.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/identities/expansions.h"
#include "formulas/printers/printer.h"
#include "mathml_reader.h"
#include "notation_reader.h"

namespace {

using formulas::Function;
using formulas::Notation;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The rows of a broken identity put back together, by label: "" for the
// identity's own row, "N" and "D" for a fraction's parts.
struct Joined {
  std::string left;
  std::string right;      // the identity's row: the sum, or the fraction of N and D
  std::string numerator;  // N's rows joined
  std::string denominator;
};

// Plain text: "LEFT = ..." rows, continued rows indented under the right side.
Joined JoinText(const std::string& text, std::size_t width) {
  Joined joined;
  std::string* current = nullptr;
  const std::vector<std::string> lines = Lines(text);
  const std::size_t equals = lines.at(0).find(" = ");
  for (const std::string& line : lines) {
    EXPECT_LE(CodePoints(line), width) << line;
    const std::string head = line.substr(0, equals);
    const std::string label = head.substr(head.find_first_not_of(' ') == std::string::npos
                                              ? head.size()
                                              : head.find_first_not_of(' '));
    if (!label.empty()) {
      EXPECT_EQ(line.substr(equals, 3), " = ") << line;
      if (current == nullptr) {
        joined.left = label;
        current = &joined.right;
      } else {
        current = label == "N" ? &joined.numerator : &joined.denominator;
        EXPECT_TRUE(label == "N" || label == "D") << line;
      }
    } else {
      // Under the right side: the row starts at the column after "= ".
      EXPECT_EQ(line.find_first_not_of(' ') >= equals + 3, true) << line;
    }
    const std::string rest = line.substr(equals + 3);
    *current += rest.substr(rest.find_first_not_of(' '));
  }
  return joined;
}

// The plain identity the joined rows say.
std::string PlainOf(const Joined& joined) {
  if (joined.numerator.empty()) return joined.left + " = " + joined.right;
  EXPECT_EQ(joined.right, "(N)/(D)");
  return joined.left + " = (" + joined.numerator + ")/(" + joined.denominator + ")";
}

// LaTeX rows to the plain notation: the layout commands dropped, "\cos^{3}x"
// read as cos^3x, a coefficient or factor before a name as a product.
std::string LatexToPlain(std::string latex) {
  for (const char* name : {"tn", "ctg", "ch", "sh", "th", "cth"})
    latex = Replace(latex, std::string("\\operatorname{") + name + "}", std::string("\\") + name);
  latex = std::regex_replace(latex, std::regex(R"(([0-9x])\\)"), "$1*\\");
  latex = std::regex_replace(latex, std::regex(R"(\^\{([0-9]+)\})"), "^$1");
  latex = Replace(latex, "\\", "");
  return latex;
}

Joined JoinLatex(const std::string& block) {
  std::string body = block;
  const std::size_t begin = body.find("\\begin{align*}\n");
  const std::size_t end = body.find("\n\\end{align*}");
  EXPECT_NE(begin, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  body = body.substr(begin + 15, end - begin - 15);
  body = Replace(body, "\n", "");
  body = Replace(body, "\\,", "");
  body = Replace(body, "\\quad ", "");
  Joined joined;
  std::string* current = nullptr;
  std::size_t at = 0;
  while (at <= body.size()) {
    std::size_t next = body.find("\\\\", at);
    if (next == std::string::npos) next = body.size();
    const std::string row = body.substr(at, next - at);
    at = next + 2;
    const std::size_t amp = row.find('&');
    EXPECT_NE(amp, std::string::npos) << row;
    const std::string label = row.substr(0, amp);
    std::string rest = row.substr(amp + 1);
    if (label.empty()) {
      EXPECT_TRUE(rest.starts_with("\\hphantom{{}={}}")) << row;
      rest = rest.substr(16);
    } else {
      EXPECT_TRUE(rest.starts_with("= ")) << row;
      rest = rest.substr(2);
      if (current == nullptr) {
        joined.left = label.substr(0, label.size() - 1);
        current = &joined.right;
      } else {
        current = label == "N " ? &joined.numerator : &joined.denominator;
      }
    }
    *current += rest;
  }
  joined.right = LatexToPlain(joined.right);
  if (!joined.numerator.empty()) {
    EXPECT_EQ(joined.right, "frac{N}{D},");
    joined.right = "(N)/(D)";
  } else if (joined.right.starts_with("frac{")) {
    joined.right = Replace(Replace(Replace(joined.right, "frac{", "("), "}{", ")/("), "}", ")");
  }
  // The left side "\cos 12x" is "cos(12x)" in the plain notation.
  joined.left = std::regex_replace(LatexToPlain(joined.left), std::regex(R"(^([a-z]+) ([0-9]*x)$)"), "$1($2)");
  joined.numerator = LatexToPlain(joined.numerator);
  joined.denominator = LatexToPlain(joined.denominator);
  return joined;
}

std::string Between(const std::string& text, const std::string& open, const std::string& close,
                    std::size_t& at) {
  const std::size_t begin = text.find(open, at);
  if (begin == std::string::npos) return {};
  const std::size_t end = text.find(close, begin + open.size());
  at = end + close.size();
  return text.substr(begin + open.size(), end - begin - open.size());
}

// MathML: the <mtable>'s rows put back into one <mrow> and read by the tests'
// MathML reader.
std::string MathmlRowsToPlain(const std::string& mathml) {
  testing_support::ParseXml(mathml);  // well-formed, or it throws
  std::string left;
  std::string right;
  std::string numerator;
  std::string denominator;
  std::string* current = nullptr;
  std::size_t at = 0;
  for (;;) {
    std::string row = Between(mathml, "<mtr>", "</mtr>", at);
    if (row.empty()) break;
    std::size_t in = 0;
    const std::string label = Between(row, "<mtd columnalign=\"right\" style=\"text-align: right; padding-left: 0; padding-right: 0\">", "</mtd>", in);
    std::string cell = Between(row, "<mtd columnalign=\"left\" style=\"text-align: left; padding-left: 0; padding-right: 0\"><mrow>", "</mrow></mtd>", in);
    if (label.empty()) {
      EXPECT_TRUE(cell.starts_with("<mphantom><mo>=</mo></mphantom>")) << cell;
      cell = cell.substr(31);
    } else {
      EXPECT_TRUE(cell.starts_with("<mo>=</mo>")) << cell;
      cell = cell.substr(10);
      if (current == nullptr) {
        left = label;
        current = &right;
      } else {
        current = label == "<mi>N</mi>" ? &numerator : &denominator;
      }
    }
    cell = Replace(cell, "<mspace width=\"1em\"/>", "");
    *current += cell;
  }
  right = Replace(right, "</mn><mn>", "");
  numerator = Replace(numerator, "</mn><mn>", "");
  denominator = Replace(denominator, "</mn><mn>", "");
  if (!numerator.empty()) {
    EXPECT_EQ(right, "<mfrac><mrow><mi>N</mi></mrow><mrow><mi>D</mi></mrow></mfrac><mo>,</mo>");
    right = "<mfrac><mrow>" + numerator + "</mrow><mrow>" + denominator + "</mrow></mfrac>";
  }
  EXPECT_TRUE(left.starts_with("<mrow>") && left.ends_with("</mrow>")) << left;
  left = left.substr(6, left.size() - 13);
  return testing_support::MathmlToPlain("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>" +
                                        left + "<mo>=</mo>" + right + "</mrow></math>");
}

struct Case {
  Function function;
  int n;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const auto& names : formulas::kFunctions) {
    for (int n = 1; n <= 40; ++n) cases.push_back({names.function, n});
    cases.push_back({names.function, 100});
    cases.push_back({names.function, 1000});
  }
  return cases;
}

class Broken : public ::testing::TestWithParam<Case> {};

// Both sides read by the notation reader, term by term.
void ExpectSameTerms(const std::string& broken, const std::string& line) {
  const std::size_t a = broken.find(" = ");
  const std::size_t b = line.find(" = ");
  ASSERT_NE(a, std::string::npos) << broken.substr(0, 200);
  EXPECT_EQ(broken.substr(0, a), line.substr(0, b));
  // The right sides as a sum, or each part of a fraction.
  auto parts = [](std::string right) {
    std::vector<std::string> parts;
    if (right.starts_with("(")) {
      const std::size_t bar = right.find(")/(");
      parts.push_back(right.substr(1, bar - 1));
      parts.push_back(right.substr(bar + 3, right.size() - bar - 4));
    } else {
      parts.push_back(right);
    }
    return parts;
  };
  const auto brokenParts = parts(broken.substr(a + 3));
  const auto lineParts = parts(line.substr(b + 3));
  ASSERT_EQ(brokenParts.size(), lineParts.size());
  for (std::size_t i = 0; i < lineParts.size(); ++i) {
    const auto got = testing_support::ReadSum(brokenParts[i]);
    const auto want = testing_support::ReadSum(lineParts[i]);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t t = 0; t < want.size(); ++t) {
      EXPECT_EQ(got[t].sign, want[t].sign);
      EXPECT_EQ(got[t].coefficient, want[t].coefficient);
      ASSERT_EQ(got[t].factors.size(), want[t].factors.size());
      for (std::size_t f = 0; f < want[t].factors.size(); ++f) {
        EXPECT_EQ(got[t].factors[f].name, want[t].factors[f].name);
        EXPECT_EQ(got[t].factors[f].power, want[t].factors[f].power);
        EXPECT_EQ(got[t].factors[f].multiple, want[t].factors[f].multiple);
      }
    }
  }
}

TEST_P(Broken, ReadsBackAsTheOneLineIdentity) {
  const auto [function, n] = GetParam();
  const formulas::Identity identity = formulas::ExpansionIdentity(function, n);
  const std::string line = formulas::Print(identity);
  for (const int width : {40, 80}) {
    SCOPED_TRACE("text " + std::to_string(width));
    ExpectSameTerms(PlainOf(JoinText(formulas::Print(identity, {.notation = Notation::kText, .width = width}),
                                     static_cast<std::size_t>(width))),
                    line);
  }
  {
    SCOPED_TRACE("latex");
    const std::string block = formulas::Print(identity, {.notation = Notation::kLatex, .width = 345});
    for (const std::string& source : Lines(block)) EXPECT_LE(source.size(), 200u);
    ExpectSameTerms(PlainOf(JoinLatex(block)), line);
  }
  // The MathML reader knows the trigonometric names only.
  if (!formulas::IsHyperbolic(function)) {
    SCOPED_TRACE("mathml");
    const std::string mathml = formulas::Print(identity, {.notation = Notation::kMathml, .width = 1000});
    ExpectSameTerms(MathmlRowsToPlain(mathml), line);
    // Its alternative text is the plain identity on one line.
    EXPECT_EQ(testing_support::ParseXml(mathml).attributes.at("alttext"), line);
  }
  {
    SCOPED_TRACE("unicode");
    // The rows put together say the one line, blanks aside.
    const std::string broken = formulas::Print(identity, {.notation = Notation::kUnicode, .width = 60});
    auto unblanked = [](std::string text) {
      std::erase(text, ' ');
      return text;
    };
    EXPECT_EQ(unblanked(PlainOf(JoinText(broken, 60))),
              unblanked(formulas::Print(identity, {.notation = Notation::kUnicode})));
  }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(formulas::FunctionName(info.param.function)) + "_" + std::to_string(info.param.n);
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, Broken, ::testing::ValuesIn(Cases()), CaseName);

// Literal layouts: where a row breaks, what it starts with, and a line that
// fits kept as it is.
struct Layout {
  const char* name;
  Function function;
  int n;
  Notation notation;
  int width;
  const char* expected;
};

class Layouts : public ::testing::TestWithParam<Layout> {};

TEST_P(Layouts, AsWritten) {
  const Layout& row = GetParam();
  EXPECT_EQ(formulas::Print(formulas::ExpansionIdentity(row.function, row.n),
                            {.notation = row.notation, .width = row.width}),
            row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Literal, Layouts,
    ::testing::Values(
        Layout{"text_that_fits", Function::kCos, 3, Notation::kText, 40, "cos(3x) = cos^3x-3*cos x*sin^2x"},
        Layout{"text_sum", Function::kCos, 6, Notation::kText, 40,
               "cos(6x) = cos^6x-15*cos^4x*sin^2x\n"
               "          +15*cos^2x*sin^4x-sin^6x"},
        Layout{"text_fraction", Function::kTn, 5, Notation::kText, 30,
               "tn(5x) = (N)/(D)\n"
               "     N = 5*tn x-10*tn^3x+tn^5x\n"
               "     D = 1-10*tn^2x+5*tn^4x"},
        Layout{"unicode_sign_starts_the_row", Function::kSin, 5, Notation::kUnicode, 40,
               "sin 5x = 5·cos⁴x·sin x − 10·cos²x·sin³x\n"
               "         + sin⁵x"},
        Layout{"latex_sum", Function::kCos, 4, Notation::kLatex, 150,
               "\\begin{align*}\n"
               "\\cos 4x &= \\cos^{4}x-6\\cos^{2}x\\sin^{2}x\\\\\n"
               "&\\hphantom{{}={}}+\\sin^{4}x\n"
               "\\end{align*}"},
        Layout{"latex_fraction_that_fits", Function::kTn, 2, Notation::kLatex, 345,
               "\\begin{align*}\n"
               "\\operatorname{tn} 2x &= \\frac{2\\operatorname{tn} x}{1-\\operatorname{tn}^{2}x}\n"
               "\\end{align*}"}),
    [](const auto& info) { return std::string(info.param.name); });

// A coefficient wider than a row goes on in the next rows, between groups of
// three digits, indented under the right side.
TEST(LongCoefficient, BreaksBetweenGroupsOfThree) {
  const std::string text =
      formulas::Print(formulas::ExpansionIdentity(Function::kCos, 1000), {.notation = Notation::kText, .width = 60});
  const std::vector<std::string> lines = Lines(text);
  // C(1000, 500) begins 2702882409454365695156146936259752754961... and has 300 digits.
  std::size_t digitRows = 0;
  for (const std::string& line : lines)
    if (line.find_first_not_of(' ') == 15 && std::isdigit(static_cast<unsigned char>(line[15]))) ++digitRows;
  EXPECT_GT(digitRows, 0u);
  const std::string latex = Replace(
      formulas::Print(formulas::ExpansionIdentity(Function::kCos, 1000), {.notation = Notation::kLatex, .width = 345}), "\n", "");
  EXPECT_NE(latex.find("270\\,288\\,240\\,945\\,436\\,569\\,515\\,614\\,693\\,625\\,975\\,275\\,496"),
            std::string::npos);
  EXPECT_NE(latex.find("&\\hphantom{{}={}}\\quad "), std::string::npos);
}

}  // namespace
