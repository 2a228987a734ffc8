// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The functions the program writes: one row per function holds everything the
// library knows of it (its kind, the pair it is written in, its place in that
// pair, and what it is called in every notation). Every fact below is read
// from the row; the printers, the command line, the page and the window take
// names from it. A new function is a new enumerator and a new row; every switch
// over Function handles each enumerator (the project builds with
// -Werror=switch), so the compiler names each place that must learn it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace formulas {

// The trigonometric functions in the program's names (tn and ctg for tangent
// and cotangent), then their hyperbolic analogues in the Russian names.
enum class Function : std::uint8_t { kCos, kSin, kTn, kCtg, kCh, kSh, kTh, kCth };

enum class Kind : std::uint8_t { kTrigonometric, kHyperbolic };

// What a function is in terms of its pair (cos and sin, or ch and sh).
enum class Role : std::uint8_t {
  kCosine,     // the pair's cosine: cos, ch
  kSine,       // the pair's sine: sin, sh
  kTangent,    // sine / cosine: tn, th
  kCotangent,  // cosine / sine: ctg, cth
};

struct FunctionRow {
  Function function;
  Kind kind;
  Role role;
  Function cosine;  // the pair a mixed expansion is written in: cos and sin, or ch and sh
  Function sine;
  std::string_view plain;  // the program's notation, also the unicode one: "tn"
  std::string_view latex;  // "\\cos", "\\operatorname{tn}"
  std::string_view cas;    // what a computer algebra system reads: "tan"
  std::string_view words;  // Russian, for speech: "тангенс"
  // Other names a user may type for it, "" for none: the CAS name when it
  // differs from plain (spelt out, as GCC 12 cannot value-initialise it here).
  std::array<std::string_view, 1> aliases;
};

// Rows in the enum's order (checked below).
inline constexpr std::array<FunctionRow, 8> kFunctions{{
    {Function::kCos, Kind::kTrigonometric, Role::kCosine, Function::kCos, Function::kSin,
     "cos", "\\cos", "cos", "косинус", {""}},
    {Function::kSin, Kind::kTrigonometric, Role::kSine, Function::kCos, Function::kSin,
     "sin", "\\sin", "sin", "синус", {""}},
    {Function::kTn, Kind::kTrigonometric, Role::kTangent, Function::kCos, Function::kSin,
     "tn", "\\operatorname{tn}", "tan", "тангенс", {"tan"}},
    {Function::kCtg, Kind::kTrigonometric, Role::kCotangent, Function::kCos, Function::kSin,
     "ctg", "\\operatorname{ctg}", "cot", "котангенс", {"cot"}},
    {Function::kCh, Kind::kHyperbolic, Role::kCosine, Function::kCh, Function::kSh,
     "ch", "\\operatorname{ch}", "cosh", "гиперболический косинус", {"cosh"}},
    {Function::kSh, Kind::kHyperbolic, Role::kSine, Function::kCh, Function::kSh,
     "sh", "\\operatorname{sh}", "sinh", "гиперболический синус", {"sinh"}},
    {Function::kTh, Kind::kHyperbolic, Role::kTangent, Function::kCh, Function::kSh,
     "th", "\\operatorname{th}", "tanh", "гиперболический тангенс", {"tanh"}},
    {Function::kCth, Kind::kHyperbolic, Role::kCotangent, Function::kCh, Function::kSh,
     "cth", "\\operatorname{cth}", "coth", "гиперболический котангенс", {"coth"}},
}};

constexpr const FunctionRow& NamesOf(Function function) {
  return kFunctions[static_cast<std::size_t>(function)];
}

// Whether a user typing `name` means this row's function.
constexpr bool Answers(const FunctionRow& row, std::string_view name) {
  if (name.empty()) return false;
  if (name == row.plain || name == row.cas) return true;
  for (const std::string_view& alias : row.aliases)
    if (name == alias) return true;
  return false;
}

// The table is consistent: rows in the enum's order, each row's pair a cosine
// and a sine of its own kind, and no name given to two functions.
constexpr bool TableIsConsistent() {
  for (std::size_t i = 0; i < kFunctions.size(); ++i) {
    const FunctionRow& row = kFunctions[i];
    if (static_cast<std::size_t>(row.function) != i) return false;
    const std::size_t c = static_cast<std::size_t>(row.cosine);
    const std::size_t s = static_cast<std::size_t>(row.sine);
    if (c >= kFunctions.size() || s >= kFunctions.size()) return false;
    if (kFunctions[c].role != Role::kCosine || kFunctions[s].role != Role::kSine) return false;
    if (kFunctions[c].kind != row.kind || kFunctions[s].kind != row.kind) return false;
    if (kFunctions[c].sine != row.sine || kFunctions[s].cosine != row.cosine) return false;
    if ((row.role == Role::kCosine) != (row.cosine == row.function)) return false;
    if ((row.role == Role::kSine) != (row.sine == row.function)) return false;
  }
  for (const FunctionRow& a : kFunctions) {
    for (const FunctionRow& b : kFunctions) {
      if (a.function == b.function) continue;
      if (Answers(b, a.plain) || Answers(b, a.cas)) return false;
      for (const std::string_view& alias : a.aliases)
        if (!alias.empty() && Answers(b, alias)) return false;
    }
  }
  return true;
}
static_assert(TableIsConsistent());

// Other names people type for a function, beside the table's plain and CAS
// ones; the reader of typed formulas takes them, the command line does not.
struct OtherName {
  std::string_view name;
  Function function;
};
inline constexpr std::array<OtherName, 1> kOtherNames{{{"tg", Function::kTn}}};

// "cos", "sin", "tn", ...
constexpr std::string_view FunctionName(Function function) { return NamesOf(function).plain; }

// The function with this name in the program's notation, the CAS one ("tan"
// is tn) or one of its aliases, if there is one.
constexpr std::optional<Function> FunctionNamed(std::string_view name) {
  for (const FunctionRow& row : kFunctions)
    if (Answers(row, name)) return row.function;
  return std::nullopt;
}

constexpr Kind KindOf(Function function) { return NamesOf(function).kind; }
constexpr Role RoleOf(Function function) { return NamesOf(function).role; }

constexpr bool IsHyperbolic(Function function) { return KindOf(function) == Kind::kHyperbolic; }

// tn, ctg, th and cth are quotients of their pair, shown as a fraction; the
// others as one line.
constexpr bool IsFraction(Function function) {
  switch (RoleOf(function)) {
    case Role::kCosine:
    case Role::kSine: return false;
    case Role::kTangent:
    case Role::kCotangent: return true;
  }
  return false;
}

// ctg and cth: cosine over sine.
constexpr bool IsCotangent(Function function) { return RoleOf(function) == Role::kCotangent; }

// The pair a mixed expansion is written in: cos and sin for cos, sin, tn and
// ctg's numerator and denominator alike; ch and sh for the hyperbolic ones.
constexpr Function CosineOf(Function function) { return NamesOf(function).cosine; }
constexpr Function SineOf(Function function) { return NamesOf(function).sine; }

}  // namespace formulas
