// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The page's one door into the formula library: a request in (a function's
// name, the n field's text, a notation's name, the width in CSS pixels the
// formula may take), texts out. Every call into formulas/ is here, so that the
// page's script knows nothing of C++ and a change of the library changes this
// file alone. A bad request never throws: it gets a Russian message for the page.

#include <emscripten/bind.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "formulas/expansions.h"
#include "formulas/formula.h"
#include "formulas/function.h"
#include "formulas/printer.h"

namespace {

using formulas::Function;
using formulas::Notation;

// The largest n the page offers, as kelvado-cli.
constexpr int kMaxN = formulas::kMaxN;

// What the page gets back: `text` when `error` is empty, else only `error`.
struct Answer {
  std::string text;
  std::string error;
};

Answer Failed(std::string error) { return {{}, std::move(error)}; }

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

// Any function of the library by its name ("cos", "ch"; "tan" as kelvado-cli takes it).
Request Read(const std::string& functionName, const std::string& count) {
  const auto function = formulas::FunctionNamed(functionName);
  if (!function) return {Function::kCos, 0, "Неизвестная функция: выберите cos, sin, tn или ctg."};
  Count read = ReadCount(count);
  return {*function, read.n, std::move(read.error)};
}

// The model of the last request's identity: a command prints it as words and
// as MathML, a copy in one more notation.
const formulas::Identity& IdentityOf(const Request& request) {
  static Function function = Function::kCos;
  static int n = 0;
  static formulas::Identity identity;
  if (request.function != function || request.n != n) {
    identity = formulas::ExpansionIdentity(request.function, request.n);
    function = request.function;
    n = request.n;
  }
  return identity;
}

// The identity in one notation, by the name kelvado-cli's --format takes.
// `width` is the room in CSS pixels; the library does not break lines yet, so
// it is not passed on.
Answer Identity(const std::string& functionName, const std::string& count,
                const std::string& notationName, double width) {
  static_cast<void>(width);
  const Request request = Read(functionName, count);
  if (!request.error.empty()) return Failed(request.error);
  const auto notation = formulas::NotationNamed(notationName);
  if (!notation) return Failed("Неизвестная запись: " + notationName + ".");
  return {formulas::Print(IdentityOf(request), {.notation = *notation}), {}};
}

// The identity in Russian words, for the live region and the formula's label.
Answer Spoken(const std::string& functionName, const std::string& count) {
  return Identity(functionName, count, "spoken", 0);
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
//     functionName "cos", "sin", "tn", "ctg" or a hyperbolic one ("ch");
//     nText the n field as typed; notation a name of --format ("text",
//     "latex", "mathml", "unicode", "cas", "spoken"); widthPx the room for
//     the MathML (0 for a copy, which is never broken).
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
