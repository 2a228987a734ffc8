// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "formulas/identity.h"

#include "formulas/expansions.h"

#include <array>
#include <cctype>
#include <utility>

namespace formulas {
namespace {

// The function names of the notation and their LaTeX. Every name of the
// notation is here; none is a prefix of another.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kLatexNames{{
    {"cos", "\\cos"},
    {"sin", "\\sin"},
    {"tn", "\\operatorname{tn}"},
    {"ctg", "\\operatorname{ctg}"},
}};
// The table is indexed by Function: its rows must follow the enum's order.
static_assert(kLatexNames[static_cast<std::size_t>(Function::kCos)].first == "cos" &&
              kLatexNames[static_cast<std::size_t>(Function::kSin)].first == "sin" &&
              kLatexNames[static_cast<std::size_t>(Function::kTn)].first == "tn" &&
              kLatexNames[static_cast<std::size_t>(Function::kCtg)].first == "ctg");

std::string_view LatexName(Function function) {
  return kLatexNames[static_cast<std::size_t>(function)].second;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

constexpr std::string_view kMathOpen =
    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>";
constexpr std::string_view kMathClose = "</mrow></math>";
// Function application, set with a thin space after the name (as LaTeX sets
// "\cos x"): browsers give U+2061 no width of its own.
constexpr std::string_view kMathApply = "<mo rspace=\"0.1667em\">&#x2061;</mo>";
constexpr std::string_view kMathInvisibleTimes = "<mo>&#x2062;</mo>";
// Before a function name the product gets the same thin space ("3\cos x\sin x"
// in LaTeX); without it "x" and "sin" would touch.
constexpr std::string_view kMathTimesBeforeName = "<mo rspace=\"0.1667em\">&#x2062;</mo>";
constexpr std::string_view kMathDot = "<mo>&#x22C5;</mo>";

// A character outside the notation, kept as text; XML's own characters escaped.
void AppendMathText(std::string& mathml, char c) {
  mathml += "<mtext>";
  switch (c) {
    case '<': mathml += "&lt;"; break;
    case '>': mathml += "&gt;"; break;
    case '&': mathml += "&amp;"; break;
    default:
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
        // Not a character XML 1.0 allows, or not ASCII: shown as a replacement.
        mathml += "&#xFFFD;";
      } else {
        mathml += c;
      }
  }
  mathml += "</mtext>";
}

// One formula text as the content of a MathML row.
void AppendMathml(std::string& mathml, std::string_view formula) {
  std::size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    if (IsDigit(c)) {
      std::size_t end = i;
      while (end < formula.size() && IsDigit(formula[end])) ++end;
      mathml += "<mn>";
      mathml += formula.substr(i, end - i);
      mathml += "</mn>";
      i = end;
      continue;
    }
    if (c == '*') {
      const bool digitsMeet = i > 0 && IsDigit(formula[i - 1]) && i + 1 < formula.size() &&
                              IsDigit(formula[i + 1]);
      const bool nameFollows = FunctionNamedAt(formula, i + 1).has_value();
      mathml += digitsMeet ? kMathDot : nameFollows ? kMathTimesBeforeName : kMathInvisibleTimes;
      ++i;
      continue;
    }
    if (c == '+') {
      mathml += "<mo>+</mo>";
      ++i;
      continue;
    }
    if (c == '-') {
      mathml += "<mo>&#x2212;</mo>";
      ++i;
      continue;
    }
    if (const auto function = FunctionNamedAt(formula, i)) {
      const std::string_view name = FunctionName(*function);
      i += name.size();
      std::size_t end = i + 1;
      while (end < formula.size() && IsDigit(formula[end])) ++end;
      const bool power = i < formula.size() && formula[i] == '^' && end > i + 1;
      if (power) mathml += "<msup>";
      mathml += "<mi>";
      mathml += name;
      mathml += "</mi>";
      if (power) {
        mathml += "<mn>";
        mathml += formula.substr(i + 1, end - i - 1);
        mathml += "</mn></msup>";
        i = end;
      }
      // The argument: "x" after an exponent, " x" after a bare name.
      const std::size_t x = (!power && formula.substr(i).starts_with(' ')) ? i + 1 : i;
      if (x < formula.size() && formula[x] == 'x') {
        mathml += kMathApply;
        mathml += "<mi>x</mi>";
        i = x + 1;
      }
      continue;
    }
    if (c == 'x') {
      mathml += "<mi>x</mi>";
    } else {
      AppendMathText(mathml, c);
    }
    ++i;
  }
}

// "3x", or "x" for n = 1.
std::string Argument(int n) { return n == 1 ? std::string("x") : std::to_string(n) + "x"; }

bool HasIdentity(Function function, int n, std::string_view formula,
                 std::string_view denominator) {
  if (n < 1 || formula.empty()) return false;
  return !IsFraction(function) || !denominator.empty();
}

}  // namespace

std::string_view FunctionName(Function function) {
  return kLatexNames[static_cast<std::size_t>(function)].first;
}

std::optional<Function> FunctionNamedAt(std::string_view formula, std::size_t at) {
  if (at >= formula.size()) return std::nullopt;
  const std::string_view rest = formula.substr(at);
  // No name is a prefix of another, so the first that matches is the one.
  for (std::size_t f = 0; f < kLatexNames.size(); ++f)
    if (rest.starts_with(kLatexNames[f].first)) return static_cast<Function>(f);
  return std::nullopt;
}

ExpansionTexts Expansion(Function function, int n) {
  switch (function) {
    case Function::kCos: return {CosExpansion(n), {}};
    case Function::kSin: return {SinExpansion(n), {}};
    case Function::kTn: return {TnNumerator(n), TnDenominator(n)};
    case Function::kCtg: return {CtgNumerator(n), CtgDenominator(n)};
  }
  return {};
}

bool IsFraction(Function function) {
  return function == Function::kTn || function == Function::kCtg;
}

std::string ToLatex(std::string_view formula) {
  std::string latex;
  latex.reserve(formula.size() * 2);
  std::size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    if (c == '*') {
      const bool digitsMeet = !latex.empty() && IsDigit(latex.back()) &&
                              i + 1 < formula.size() && IsDigit(formula[i + 1]);
      if (digitsMeet) latex += "\\cdot ";
      ++i;
      continue;
    }
    if (c == '^') {
      // The exponent's digits run to the "x" that closes them.
      std::size_t end = i + 1;
      while (end < formula.size() && IsDigit(formula[end])) ++end;
      latex += "^{";
      latex += formula.substr(i + 1, end - i - 1);
      latex += '}';
      i = end;
      continue;
    }
    if (const auto function = FunctionNamedAt(formula, i)) {
      latex += LatexName(*function);
      i += FunctionName(*function).size();
      continue;
    }
    latex += c;
    ++i;
  }
  return latex;
}

std::string PlainIdentity(Function function, int n, std::string_view formula,
                          std::string_view denominator) {
  if (!HasIdentity(function, n, formula, denominator)) return {};
  std::string text;
  // One allocation: the parts of a large n run to hundreds of kilobytes.
  text.reserve(24 + formula.size() + denominator.size());
  text += FunctionName(function);
  text += '(';
  text += Argument(n);
  text += ") = ";
  if (IsFraction(function)) {
    text += '(';
    text += formula;
    text += ")/(";
    text += denominator;
    text += ')';
  } else {
    text += formula;
  }
  return text;
}

std::string LatexIdentity(Function function, int n, std::string_view formula,
                          std::string_view denominator) {
  if (!HasIdentity(function, n, formula, denominator)) return {};
  std::string text(LatexName(function));
  text += ' ' + Argument(n) + " = ";
  if (IsFraction(function)) {
    text += "\\frac{" + ToLatex(formula) + "}{" + ToLatex(denominator) + '}';
  } else {
    text += ToLatex(formula);
  }
  return text;
}

std::string MathmlIdentity(Function function, int n, std::string_view formula,
                           std::string_view denominator) {
  if (!HasIdentity(function, n, formula, denominator)) return {};
  std::string mathml(kMathOpen);
  mathml += "<mi>";
  mathml += FunctionName(function);
  mathml += "</mi>";
  mathml += kMathApply;
  if (n == 1) {
    mathml += "<mi>x</mi>";
  } else {
    mathml += "<mrow><mn>" + std::to_string(n) + "</mn>";
    mathml += kMathInvisibleTimes;
    mathml += "<mi>x</mi></mrow>";
  }
  mathml += "<mo>=</mo>";
  if (IsFraction(function)) {
    mathml += "<mfrac><mrow>";
    AppendMathml(mathml, formula);
    mathml += "</mrow><mrow>";
    AppendMathml(mathml, denominator);
    mathml += "</mrow></mfrac>";
  } else {
    AppendMathml(mathml, formula);
  }
  mathml += kMathClose;
  return mathml;
}

std::string NotationLeftSide(Function function, int n) {
  if (n < 1) return {};
  return std::string(FunctionName(function)) + ' ' + Argument(n);
}

std::string IdentityIn(Notation notation, Function function, int n, std::string_view formula,
                       std::string_view denominator) {
  switch (notation) {
    case Notation::kText: return PlainIdentity(function, n, formula, denominator);
    case Notation::kLatex: return LatexIdentity(function, n, formula, denominator);
    case Notation::kMathml: return MathmlIdentity(function, n, formula, denominator);
  }
  return {};
}

}  // namespace formulas
