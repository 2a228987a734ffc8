// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Identities broken to a width read back, by the tests' own readers, as the
// same terms as the identity on one line; and every row keeps to the width
// in the notations measured in characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"
#include "formulas/identities/reduction.h"
#include "formulas/printers/printer.h"
#include "mathml_reader.h"
#include "notation_reader.h"

namespace {

using formulas::Function;
using formulas::Notation;

// Prints expansions broken to a width, undoes the breaking and compares the result with the same
// identity printed on one line. JoinText and JoinLatex collect the rows into a Joined, which
// PlainOf turns into one plain identity; MathmlRowsToPlain rebuilds a single formula and leaves
// its reading to the MathML reader. ExpectSameTerms then parses both texts and compares them term
// by term, except for the Unicode notation, which is compared as text. The joiners also check
// labels and alignment on the way, mostly with non-fatal expectations, so one bad row can cause
// several failures. Separate tests hold literal layouts and the splitting of very long
// coefficients.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. The first
// row of the sin 5x layout below has 39 characters but 49 bytes, so a byte count would wrongly
// reject it at width 40.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement containing the searched text is
  // not replaced again. The searched text must not be empty, or the loop would never end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The rows of a broken identity put back together, by label: "" for the
// identity's own row, "N" and "D" for a fraction's parts.
struct Joined {
  std::string left;
  std::string right;      // the identity's row: the sum, or the fraction of N and D
  // Stays empty when no N row was seen; PlainOf and JoinLatex take that to mean that the right
  // side is complete in itself.
  std::string numerator;  // N's rows joined
  std::string denominator;
};

// Plain text: "LEFT = ..." rows; continued rows under the right side, or at
// the left margin when the left column and its " = " take more than a quarter
// of the width. A row that ends in `cut` ("..." or "…") goes on with the same
// number on the next row, indented by two blanks.
Joined JoinText(const std::string& text, std::size_t width, std::string_view cut = "...") {
  Joined joined;
  std::string* current = nullptr;
  const std::vector<std::string> lines = Lines(text);
  const std::size_t equals = CodePoints(lines.at(0).substr(0, lines.at(0).find(" = ")));
  const bool atMargin = 4 * (equals + 3) > width;
  bool numberGoesOn = false;
  for (const std::string& line : lines) {
    EXPECT_LE(CodePoints(line), width) << line;
    EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << "an empty row";
    const std::size_t at = line.find(" = ");
    const std::string head = line.substr(0, at);
    const std::size_t headStart = head.find_first_not_of(' ');
    const std::string label = headStart == std::string::npos ? "" : head.substr(headStart);
    const bool labelled = at != std::string::npos && CodePoints(head) == equals &&
                          (current == nullptr || label == "N" || label == "D");
    std::string rest;
    if (labelled) {
      EXPECT_FALSE(numberGoesOn) << line;
      if (current == nullptr) {
        joined.left = label;
        current = &joined.right;
      } else {
        current = label == "N" ? &joined.numerator : &joined.denominator;
      }
      rest = line.substr(at + 3);
    } else {
      const std::size_t indent = line.find_first_not_of(' ');
      const std::size_t column = (atMargin ? 0 : equals + 3) + (numberGoesOn ? 2 : 0);
      EXPECT_EQ(indent, column) << line;
      rest = line.substr(indent);
      if (numberGoesOn) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(rest.at(0)))) << line;
    }
    numberGoesOn = rest.ends_with(cut);
    if (numberGoesOn) rest.resize(rest.size() - cut.size());
    *current += rest;
  }
  EXPECT_FALSE(numberGoesOn) << "the last row ends in a cut number";
  return joined;
}

// The plain identity the joined rows say: N and D put back into the right
// side's row, "(N)/(D)" or "sin x*(N)"; a sum over a whole number is "(N)/D".
std::string PlainOf(const Joined& joined, bool overInteger = false) {
  if (joined.numerator.empty()) return joined.left + " = " + joined.right;
  std::string right = joined.right;
  if (right.ends_with(",")) right.pop_back();
  const bool digits = overInteger;
  if (digits) EXPECT_EQ(joined.denominator.find_first_not_of("0123456789"), std::string::npos);
  if (right == "(N)/(D)") {
    return joined.left + " = (" + joined.numerator + ")/" +
           (digits ? joined.denominator : "(" + joined.denominator + ")");
  }
  EXPECT_TRUE(right.ends_with("(N)")) << right;
  EXPECT_TRUE(joined.denominator.empty());
  return joined.left + " = " + Replace(right, "(N)", "(" + joined.numerator + ")");
}

// LaTeX rows to the plain notation: the layout commands dropped, "\cos^{3}x"
// read as cos^3x, a coefficient or factor before a name as a product.
std::string LatexToPlain(std::string latex) {
  for (const char* name : {"tn", "ctg", "ch", "sh", "th", "cth"})
    latex = Replace(latex, std::string("\\operatorname{") + name + "}", std::string("\\") + name);
  latex = Replace(Replace(latex, "\\left(", "("), "\\right)", ")");
  latex = std::regex_replace(latex, std::regex(R"(([0-9x])\\)"), "$1*\\");
  latex = std::regex_replace(latex, std::regex(R"(\^\{([0-9]+)\})"), "^$1");
  latex = Replace(latex, "\\", "");
  latex = Replace(latex, "x(", "x*(");
  // "cos 2x" and "cos^2 3x" are cos(2x) and cos^2(3x) in the plain notation.
  latex = std::regex_replace(latex, std::regex(R"(\b(cos|sin|tn|ctg|ch|sh|th|cth) ([0-9]+)x)"), "$1($2x)");
  return latex;
}

// An align* block: rows "LABEL &= ..." and "&\hphantom{{}={}}..." aligned at
// the "=", or all at the left margin, "&LABEL = ..." and "&{}...". A row that
// ends in \dots goes on with the same number on the next row, after a \quad,
// and is ended by "\\*" so that no page breaks inside the number.
Joined JoinLatex(const std::string& block, bool overInteger = false) {
  std::string body = block;
  const std::size_t begin = body.find("\\begin{align*}\n");
  const std::size_t end = body.find("\n\\end{align*}");
  EXPECT_NE(begin, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  body = body.substr(begin + 15, end - begin - 15);
  body = Replace(body, "\n", "");
  body = Replace(body, "\\,", "");
  const bool atMargin = body.starts_with("&");
  Joined joined;
  std::string* current = nullptr;
  bool numberGoesOn = false;
  std::size_t at = 0;
  while (at <= body.size()) {
    std::size_t next = body.find("\\\\", at);
    if (next == std::string::npos) next = body.size();
    std::string row = body.substr(at, next - at);
    at = next + 2;
    if (numberGoesOn) {
      EXPECT_TRUE(row.starts_with("*")) << "a page may break inside a number: " << row;
      row.erase(0, 1);
    }
    const std::size_t amp = row.find('&');
    EXPECT_NE(amp, std::string::npos) << row;
    std::string label;
    std::string rest;
    if (atMargin) {
      EXPECT_EQ(amp, 0u) << row;
      rest = row.substr(1);
      const std::size_t equals = rest.find(" = ");
      if (equals != std::string::npos) {
        label = rest.substr(0, equals) + " ";
        rest = rest.substr(equals + 3);
      } else {
        EXPECT_TRUE(rest.starts_with("{}")) << row;
        rest = rest.substr(2);
      }
    } else {
      label = row.substr(0, amp);
      rest = row.substr(amp + 1);
      if (label.empty()) {
        EXPECT_TRUE(rest.starts_with("\\hphantom{{}={}}")) << row;
        rest = rest.substr(16);
      } else {
        EXPECT_TRUE(rest.starts_with("= ")) << row;
        rest = rest.substr(2);
      }
    }
    if (!label.empty()) {
      EXPECT_FALSE(numberGoesOn) << row;
      if (current == nullptr) {
        joined.left = label.substr(0, label.size() - 1);
        current = &joined.right;
      } else {
        current = label == "N " ? &joined.numerator : &joined.denominator;
      }
    }
    if (numberGoesOn) {
      EXPECT_TRUE(rest.starts_with("\\quad ")) << row;
      rest = rest.substr(6);
      EXPECT_TRUE(!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]))) << row;
    }
    EXPECT_FALSE(rest.empty()) << "an empty row";
    numberGoesOn = rest.ends_with("\\dots");
    if (numberGoesOn) rest.resize(rest.size() - 5);
    *current += rest;
  }
  EXPECT_FALSE(numberGoesOn);
  joined.right = LatexToPlain(joined.right);
  if (joined.right.ends_with(",")) joined.right.pop_back();
  joined.right = Replace(Replace(Replace(joined.right, "frac{", "("), "}{", ")/("), "}", ")");
  if (overInteger) joined.right = std::regex_replace(joined.right, std::regex(R"(\)/\(([0-9]+)\)$)"), ")/$1");
  // The left side "\cos 12x" is "cos(12x)" in the plain notation.
  joined.left = std::regex_replace(LatexToPlain(joined.left), std::regex(R"(^([a-z]+) ([0-9]*x)$)"), "$1($2)");
  joined.numerator = LatexToPlain(joined.numerator);
  joined.denominator = LatexToPlain(joined.denominator);
  return joined;
}

std::string Between(const std::string& text, const std::string& open, const std::string& close,
                    std::size_t& at) {
  // Searches from the position passed in and moves it behind the closing text, so repeated calls
  // walk through the matches. The closing text is taken to be there.
  const std::size_t begin = text.find(open, at);
  // Not found gives an empty string and leaves the position alone; empty content gives the same
  // result but moves it on.
  if (begin == std::string::npos) return {};
  const std::size_t end = text.find(close, begin + open.size());
  at = end + close.size();
  return text.substr(begin + open.size(), end - begin - open.size());
}

// MathML: the <mtable>'s rows put back into one <mrow> and read by the tests'
// MathML reader.
// A number cut into a block of chunks, "<mtable columnalign="left">" of one
// <mn> a row, each but the last ending in "…": put back into one <mn>.
std::string JoinNumberBlocks(std::string mathml) {
  const std::string open = "<mtable columnalign=\"left\">";
  for (std::size_t at = mathml.find(open); at != std::string::npos; at = mathml.find(open, at)) {
    const std::size_t end = mathml.find("</mtable>", at);
    std::string block = mathml.substr(at + open.size(), end - at - open.size());
    EXPECT_TRUE(block.ends_with("</mn></mtd></mtr>")) << block.substr(block.size() - 80);
    block = std::regex_replace(block, std::regex("<mtr><mtd( style=\"text-align:left\")?><mn>"), "");
    block = Replace(block, "&#x2026;</mn></mtd></mtr>", "|");
    block = Replace(block, "</mn></mtd></mtr>", "");
    EXPECT_EQ(block.find_first_not_of("0123456789|"), std::string::npos) << block.substr(0, 80);
    std::erase(block, '|');
    mathml.replace(at, end + 9 - at, "<mn>" + block + "</mn>");
  }
  return mathml;
}

std::string MathmlRowsToPlain(std::string mathml) {
  testing_support::ParseXml(mathml);  // well-formed, or it throws
  mathml = JoinNumberBlocks(mathml);
  std::string left;
  std::string right;
  std::string numerator;
  std::string denominator;
  std::string* current = nullptr;
  std::size_t at = 0;
  bool numberGoesOn = false;
  for (;;) {
    std::string row = Between(mathml, "<mtr>", "</mtr>", at);
    if (row.empty()) break;
    std::size_t in = 0;
    std::string label;
    std::string cell;
    // At the margin every row is one cell: "LABEL<mo>=</mo>..." or a continued one.
    const std::string margin = "<mtd style=\"text-align:left;padding:.5ex 0\">";
    if (row.starts_with(margin)) {
      cell = Between(row, margin, "</mtd>", in);
      for (const std::string known : {std::string("<mi>N</mi>"), std::string("<mi>D</mi>")}) {
        if (current != nullptr && cell.starts_with(known + "<mo>=</mo>")) {
          label = known;
          cell = cell.substr(known.size());
        }
      }
      if (current == nullptr) {
        EXPECT_TRUE(cell.starts_with("<mrow>")) << cell.substr(0, 80);
        const std::size_t close = cell.find("</mrow><mo>=</mo>");
        label = cell.substr(0, close + 7);
        cell = cell.substr(close + 7);
      }
    } else {
      label = Between(row, "<mtd columnalign=\"right\" style=\"text-align:right;padding:.5ex 0\">", "</mtd>", in);
      cell = Between(row, "<mtd columnalign=\"left\" style=\"text-align:left;padding:.5ex 0\"><mrow>", "</mrow></mtd>", in);
      if (label.empty()) {
        EXPECT_TRUE(cell.starts_with("<mphantom><mo>=</mo></mphantom>")) << cell;
        cell = cell.substr(31);
      }
    }
    if (!label.empty()) {
      EXPECT_FALSE(numberGoesOn);
      EXPECT_TRUE(cell.starts_with("<mo>=</mo>")) << cell;
      cell = cell.substr(10);
      if (current == nullptr) {
        left = label;
        current = &right;
      } else {
        current = label == "<mi>N</mi>" ? &numerator : &denominator;
      }
    }
    if (numberGoesOn) {
      EXPECT_TRUE(cell.starts_with("<mspace width=\"1em\"/><mn>")) << cell;
      cell = cell.substr(21);
    }
    EXPECT_FALSE(cell.empty()) << "an empty row";
    numberGoesOn = cell.ends_with("<mo>&#x2026;</mo>");
    if (numberGoesOn) cell.resize(cell.size() - 17);
    *current += cell;
  }
  EXPECT_FALSE(numberGoesOn);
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
    // Every n from 1 to 40 covers both short lines that fit and sums of many rows; 1000 adds
    // coefficients longer than a whole row.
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
  // A failed ASSERT leaves only this helper; the calling test goes on with its next notation, and
  // its SCOPED_TRACE names the one that failed.
  ASSERT_NE(a, std::string::npos) << broken.substr(0, 200);
  EXPECT_EQ(broken.substr(0, a), line.substr(0, b));
  // The right sides as a sum, or each part of a fraction.
  auto parts = [](std::string right) {
    std::vector<std::string> parts;
    if (right.starts_with("(")) {
      // For (N)/(D) the bar is found at 2, which gives one character from 1 and one from 5. A
      // right side that does not begin with a bracket counts as a single sum.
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
    // ReadSum throws on anything outside the plain notation, so a piece of layout left behind by a
    // joiner fails the test as well.
    const auto got = testing_support::ReadSum(brokenParts[i]);
    const auto want = testing_support::ReadSum(lineParts[i]);
    // Must be fatal, because the loop below indexes both lists by the length of one.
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
    for (const int width : {360, 1000, 1280}) {
      SCOPED_TRACE(width);
      const std::string mathml = formulas::Print(identity, {.notation = Notation::kMathml, .width = width});
      ExpectSameTerms(MathmlRowsToPlain(mathml), line);
      // Its alternative text is the plain identity on one line.
      EXPECT_EQ(testing_support::ParseXml(mathml).attributes.at("alttext"), line);
    }
  }
  {
    SCOPED_TRACE("unicode");
    // The rows put together say the one line, blanks aside.
    const std::string broken = formulas::Print(identity, {.notation = Notation::kUnicode, .width = 60});
    auto unblanked = [](std::string text) {
      std::erase(text, ' ');
      return text;
    };
    EXPECT_EQ(unblanked(PlainOf(JoinText(broken, 60, "…"))),
              unblanked(formulas::Print(identity, {.notation = Notation::kUnicode})));
  }
}

// GoogleTest needs unique names; n occurs once per function in Cases(), so the pair is enough.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(formulas::FunctionName(info.param.function)) + "_" + std::to_string(info.param.n);
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, Broken, ::testing::ValuesIn(Cases()), CaseName);

// Every kind of identity, the forms in one function of x and the reductions
// of powers and products too, at every width the issue of long identities
// named: the rows keep to the width, none is empty, and put back together
// they say the one line exactly.
struct Kind {
  std::string name;
  formulas::Identity identity;
};

std::vector<Kind> Kinds(int n) {
  std::vector<Kind> kinds;
  for (const auto& names : formulas::kFunctions) {
    for (const std::optional<Function> in : formulas::FormsOf(names.function, n)) {
      if (!in) continue;  // the mixed form is the suite above's
      kinds.push_back({std::string(names.plain) + "_in_" + std::string(formulas::FunctionName(*in)),
                       formulas::FormIdentity(names.function, n, in)});
    }
  }
  using formulas::Factor;
  for (const auto [even, odd] : {std::pair{Function::kCos, Function::kSin}, std::pair{Function::kCh, Function::kSh}}) {
    for (const Function f : {even, odd}) {
      const Factor power{f, 1, n};
      kinds.push_back({std::string(formulas::FunctionName(f)) + "_power", formulas::ReductionIdentity({&power, 1})});
    }
    if (n >= 2) {
      const std::array<Factor, 2> product{Factor{even, 1, n - n / 2}, Factor{odd, 1, n / 2}};
      kinds.push_back({std::string(formulas::FunctionName(even)) + "_product", formulas::ReductionIdentity(product)});
    }
  }
  return kinds;
}

class EveryKind : public ::testing::TestWithParam<int> {};

TEST_P(EveryKind, FitsHasNoEmptyRowAndReadsBack) {
  const int n = GetParam();
  for (const Kind& kind : Kinds(n)) {
    SCOPED_TRACE(kind.name);
    const std::string line = formulas::Print(kind.identity);
    const bool over = kind.identity.right.shape == formulas::Side::Shape::kOverInteger;
    for (const int width : {40, 60, 80}) {
      SCOPED_TRACE("text " + std::to_string(width));
      EXPECT_EQ(PlainOf(JoinText(formulas::Print(kind.identity, {.notation = Notation::kText, .width = width}),
                                 static_cast<std::size_t>(width)), over),
                line);
    }
    for (const int width : {40, 60, 80}) {
      SCOPED_TRACE("unicode " + std::to_string(width));
      auto unblanked = [](std::string text) {
        std::erase(text, ' ');
        return text;
      };
      EXPECT_EQ(unblanked(PlainOf(JoinText(
                    formulas::Print(kind.identity, {.notation = Notation::kUnicode, .width = width}),
                    static_cast<std::size_t>(width), "…"), over)),
                unblanked(formulas::Print(kind.identity, {.notation = Notation::kUnicode})));
    }
    {
      SCOPED_TRACE("latex 345");
      const std::string block = formulas::Print(kind.identity, {.notation = Notation::kLatex, .width = 345});
      for (const std::string& source : Lines(block)) EXPECT_LE(source.size(), 200u);
      EXPECT_EQ(PlainOf(JoinLatex(block, over), over), line);
    }
    // MathML at the page's widths and far narrower: well-formed, no empty
    // row, and three times the size of the one line at most on a wide page.
    // In a phone's box (the page asks for some 250 px) a coefficient of a
    // hundred digits and more is cut into rows of some 20 each, and each row's
    // alignment (said twice, for Firefox and for Chromium) comes to more than
    // a byte a digit: with the plain identity as the alternative text a
    // reduction of 300-digit coefficients comes to 4.8 times (it was 56).
    const std::size_t unbroken = formulas::Print(kind.identity, {.notation = Notation::kMathml}).size();
    for (const int width : {40, 100, 360, 1280}) {
      SCOPED_TRACE("mathml " + std::to_string(width));
      const std::string mathml = formulas::Print(kind.identity, {.notation = Notation::kMathml, .width = width});
      EXPECT_NO_THROW(testing_support::ParseXml(mathml));
      EXPECT_EQ(mathml.find("<mphantom><mo>=</mo></mphantom></mrow>"), std::string::npos) << "an empty row";
      EXPECT_EQ(mathml.find("<mrow></mrow></mtd>"), std::string::npos) << "an empty row";
      EXPECT_EQ(mathml.find("<mtd style=\"text-align:left;padding:.5ex 0\"></mtd>"), std::string::npos) << "an empty row";
      EXPECT_LE(10 * mathml.size(), (width >= 1280 ? 30 : 50) * unbroken);
    }
  }
}

std::vector<int> Orders() {
  std::vector<int> orders;
  for (int n = 1; n <= 40; ++n) orders.push_back(n);
  for (const int n : {100, 200, 1000}) orders.push_back(n);
  return orders;
}

INSTANTIATE_TEST_SUITE_P(FormsAndReductions, EveryKind, ::testing::ValuesIn(Orders()),
                         [](const auto& info) { return "n_" + std::to_string(info.param); });

// The mixed identities' MathML at narrow widths: 5 times the one line's size
// at most, however narrow the box (tn 1000x at 40 px was 56 times), and three
// times at 1280 px.
TEST(NarrowMathml, WithinThreeTimesTheOneLine) {
  for (const auto& names : formulas::kFunctions) {
    for (const int n : {20, 200, 1000}) {
      const formulas::Identity identity = formulas::ExpansionIdentity(names.function, n);
      const std::size_t unbroken = formulas::Print(identity, {.notation = Notation::kMathml}).size();
      for (const int width : {40, 100, 200, 360, 1280}) {
        EXPECT_LE(10 * formulas::Print(identity, {.notation = Notation::kMathml, .width = width}).size(),
                  (width >= 1280 ? 30 : 50) * unbroken)
            << names.plain << " " << n << " at " << width;
      }
      // A box narrower than 240 px is laid out as 240 px.
      EXPECT_EQ(formulas::Print(identity, {.notation = Notation::kMathml, .width = 40}),
                formulas::Print(identity, {.notation = Notation::kMathml, .width = 240}));
    }
  }
}

// Literal layouts: where a row breaks, what it starts with, and a line that
// fits kept as it is.
struct Layout {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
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
  // Compares the whole string, including the absence of a line break at the end.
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
        Layout{"latex_sum", Function::kCos, 4, Notation::kLatex, 170,
               "\\begin{align*}\n"
               "\\cos 4x &= \\cos^{4}x-6\\cos^{2}x\\sin^{2}x\\\\\n"
               "&\\hphantom{{}={}}+\\sin^{4}x\n"
               "\\end{align*}"},
        // "\cos 4x = " takes more than a quarter of 150 pt: the rows start at the margin.
        Layout{"latex_sum_at_the_margin", Function::kCos, 4, Notation::kLatex, 150,
               "\\begin{align*}\n"
               "&\\cos 4x = \\cos^{4}x-6\\cos^{2}x\\sin^{2}x\\\\\n"
               "&{}+\\sin^{4}x\n"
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
  // A row that goes on with a cut number and does not cut it again holds the
  // factors its last group multiplies.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!lines[i - 1].ends_with("...") || lines[i].ends_with("...")) continue;
    EXPECT_NE(lines[i].find("*cos^"), std::string::npos) << lines[i];
  }
  const std::string latex = Replace(
      formulas::Print(formulas::ExpansionIdentity(Function::kCos, 1000), {.notation = Notation::kLatex, .width = 345}), "\n", "");
  EXPECT_NE(latex.find("270\\,288\\,240\\,945\\,436\\,569\\,515\\,614\\,693\\,625\\,975\\,275\\,496"),
            std::string::npos);
  EXPECT_NE(latex.find("&\\hphantom{{}={}}\\quad "), std::string::npos);
}

}  // namespace
