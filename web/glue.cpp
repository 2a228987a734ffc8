// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The page's one door into the formula library: a request in (a function's
// name, the n field's text, a notation's name, the width in CSS pixels the
// formula may take), texts out. Every call into formulas/ is here, so that the
// page's script knows nothing of C++ and a change of the library changes this
// file alone. A bad request never throws: it gets a Russian message for the page.

#include <emscripten/bind.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "formulas/expansions.h"
#include "formulas/identity.h"
#include "formulas/spoken.h"

namespace {

using formulas::Function;
using formulas::Notation;

// The largest n the page offers, as kelvado-cli.
constexpr int kMaxN = 1000;

constexpr std::array<std::pair<std::string_view, Function>, 4> kFunctions{{
    {"cos", Function::kCos},
    {"sin", Function::kSin},
    {"tn", Function::kTn},
    {"ctg", Function::kCtg},
}};

constexpr std::array<std::pair<std::string_view, Notation>, 3> kNotations{{
    {"text", Notation::kText},
    {"latex", Notation::kLatex},
    {"mathml", Notation::kMathml},
}};

// What the page gets back: `text` when `error` is empty, else only `error`.
struct Answer {
  std::string text;
  std::string error;
};

Answer Failed(std::string error) { return {{}, std::move(error)}; }

std::optional<Function> FunctionNamed(std::string_view name) {
  for (const auto& [known, function] : kFunctions) {
    if (name == known) return function;
  }
  return std::nullopt;
}

std::optional<Notation> NotationNamed(std::string_view name) {
  for (const auto& [known, notation] : kNotations) {
    if (name == known) return notation;
  }
  return std::nullopt;
}

// The n field's text, blanks around it allowed; the message says what is wrong.
struct Count {
  int n = 0;
  std::string error;
};

Count ReadCount(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const std::string allowed = "n — целое число от 1 до " + std::to_string(kMaxN) + ".";
  if (text.empty()) return {0, "Введите n: " + allowed};
  std::string_view digits = text;
  if (digits.front() == '+') digits.remove_prefix(1);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  long long value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return {0, "«n» должно быть целым числом без других знаков: " + allowed};
    value = std::min(value * 10 + (c - '0'), 1LL << 40);  // saturates: out of range either way
  }
  if (digits.empty()) return {0, "«n» должно быть целым числом без других знаков: " + allowed};
  if (negative || value < 1) return {0, "n слишком мало: " + allowed};
  if (value > kMaxN) return {0, "n слишком велико: " + allowed};
  return {static_cast<int>(value), {}};
}

struct Request {
  Function function = Function::kCos;
  int n = 0;
  std::string error;
};

Request Read(const std::string& functionName, const std::string& count) {
  const auto function = FunctionNamed(functionName);
  if (!function) return {Function::kCos, 0, "Неизвестная функция: выберите cos, sin, tn или ctg."};
  Count read = ReadCount(count);
  return {*function, read.n, std::move(read.error)};
}

// The expansion of the last request: a command asks for its spoken form and
// its MathML, a copy for one more notation, all of the same expansion.
const formulas::ExpansionTexts& ExpansionOf(const Request& request) {
  static Function function = Function::kCos;
  static int n = 0;
  static formulas::ExpansionTexts texts;
  if (request.function != function || request.n != n) {
    texts = formulas::Expansion(request.function, request.n);
    function = request.function;
    n = request.n;
  }
  return texts;
}

// The identity in one notation. `width` is the room in CSS pixels; the
// library does not break lines yet, so it is not passed on.
Answer Identity(const std::string& functionName, const std::string& count,
                const std::string& notationName, double width) {
  static_cast<void>(width);
  const Request request = Read(functionName, count);
  if (!request.error.empty()) return Failed(request.error);
  const auto notation = NotationNamed(notationName);
  if (!notation) return Failed("Неизвестная запись: text, latex или mathml.");
  const formulas::ExpansionTexts& texts = ExpansionOf(request);
  return {formulas::IdentityIn(*notation, request.function, request.n, texts.formula,
                               texts.denominator),
          {}};
}

// The identity in Russian words, for the live region and the formula's label.
Answer Spoken(const std::string& functionName, const std::string& count) {
  const Request request = Read(functionName, count);
  if (!request.error.empty()) return Failed(request.error);
  const formulas::ExpansionTexts& texts = ExpansionOf(request);
  return {formulas::SpokenIdentity(request.function, request.n, texts.formula, texts.denominator),
          {}};
}

// For the benchmark: CosExpansion(n) `times` times over inside the WebAssembly,
// as the native benchmark loops, so that no crossing into JavaScript is timed.
// The summed lengths keep the work from being optimised away.
double RepeatCosExpansion(int n, int times) {
  double length = 0;
  if (n < 1 || n > kMaxN) return length;
  for (int i = 0; i < times; ++i) length += static_cast<double>(formulas::CosExpansion(n).size());
  return length;
}

}  // namespace

// What the page's script sees, as properties of the module createKelvado() gives:
//   identity(functionName, nText, notation, widthPx) -> {text, error}
//     functionName "cos", "sin", "tn" or "ctg"; nText the n field as typed;
//     notation "text", "latex" or "mathml"; widthPx the room for the MathML
//     (0 for a copy, which is never broken).
//   spoken(functionName, nText) -> {text, error}   the Russian words
//   repeatCosExpansion(n, times) -> number         for the benchmark
// `error` is empty or a Russian message for the page, and then `text` is empty.
EMSCRIPTEN_BINDINGS(kelvado) {
  emscripten::value_object<Answer>("Answer")
      .field("text", &Answer::text)
      .field("error", &Answer::error);
  emscripten::function("identity", &Identity);
  emscripten::function("spoken", &Spoken);
  emscripten::function("repeatCosExpansion", &RepeatCosExpansion);
}
