// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/spoken.h"

#include <array>
#include <cctype>

namespace formulas {
namespace {

// The functions' words, in the order of Function: cos, sin, tn, ctg.
constexpr std::array<std::string_view, 4> kWords{"косинус", "синус", "тангенс", "котангенс"};
static_assert(static_cast<std::size_t>(Function::kCtg) + 1 == kWords.size());

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

void AppendWord(std::string& text, std::string_view word) {
  if (!text.empty()) text += ' ';
  text += word;
}

std::string_view PowerWords(std::string_view exponent) {
  if (exponent == "2") return "в квадрате";
  if (exponent == "3") return "в кубе";
  return {};
}

}  // namespace

std::string SpokenFormula(std::string_view formula) {
  std::string spoken;
  spoken.reserve(formula.size() * 6);
  std::size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    if (IsDigit(c) || c == '^') {
      // A coefficient, or after "^" an exponent; either runs over its digits.
      const std::size_t first = c == '^' ? i + 1 : i;
      std::size_t end = first;
      while (end < formula.size() && IsDigit(formula[end])) ++end;
      const std::string_view digits = formula.substr(first, end - first);
      if (c != '^') {
        AppendWord(spoken, digits);
      } else if (const std::string_view words = PowerWords(digits); !words.empty()) {
        AppendWord(spoken, words);
      } else {
        AppendWord(spoken, "в степени");
        if (!digits.empty()) AppendWord(spoken, digits);
      }
      i = end;
      continue;
    }
    if (const auto function = FunctionNamedAt(formula, i)) {
      AppendWord(spoken, kWords[static_cast<std::size_t>(*function)]);
      i += FunctionName(*function).size();
      continue;
    }
    switch (c) {
      case 'x': AppendWord(spoken, "икс"); break;
      case '+': AppendWord(spoken, "плюс"); break;
      case '-': AppendWord(spoken, "минус"); break;
      case '*': AppendWord(spoken, "умножить на"); break;
      case ' ': break;  // only ever separates a name from its "x"
      default: AppendWord(spoken, std::string_view(&formula[i], 1)); break;
    }
    ++i;
  }
  return spoken;
}

std::string SpokenIdentity(Function function, int n, std::string_view formula,
                           std::string_view denominator) {
  // Spoken exactly when copied: the same rule, not a second copy of it.
  if (PlainIdentity(function, n, formula, denominator).empty()) return {};
  std::string spoken(kWords[static_cast<std::size_t>(function)]);
  if (n != 1) spoken += ' ' + std::to_string(n);
  spoken += " икс равно ";
  if (IsFraction(function)) {
    spoken += "дробь: числитель " + SpokenFormula(formula) + ", знаменатель " +
              SpokenFormula(denominator);
  } else {
    spoken += SpokenFormula(formula);
  }
  return spoken;
}

}  // namespace formulas
