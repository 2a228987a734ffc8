#include "formulas/identity.h"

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
    bool named = false;
    for (const auto& [name, command] : kLatexNames) {
      if (formula.substr(i).starts_with(name)) {
        latex += command;
        i += name.size();
        named = true;
        break;
      }
    }
    if (named) continue;
    latex += c;
    ++i;
  }
  return latex;
}

std::string PlainIdentity(Function function, int n, std::string_view formula,
                          std::string_view denominator) {
  if (!HasIdentity(function, n, formula, denominator)) return {};
  std::string text(FunctionName(function));
  text += '(' + Argument(n) + ") = ";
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

}  // namespace formulas
