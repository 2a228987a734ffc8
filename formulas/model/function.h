// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The functions the program writes, and what each is called in every notation:
// the one table the printers, the command line and the window read names from.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace formulas {

// The trigonometric functions in the program's names (tn and ctg for tangent
// and cotangent), then their hyperbolic analogues in the Russian names.
enum class Function : std::uint8_t { kCos, kSin, kTn, kCtg, kCh, kSh, kTh, kCth };

struct FunctionNames {
  Function function;
  std::string_view plain;  // the program's notation, also the unicode one: "tn"
  std::string_view latex;  // "\\cos", "\\operatorname{tn}"
  std::string_view cas;    // what a computer algebra system reads: "tan"
  std::string_view words;  // Russian, for speech: "тангенс"
};

// Rows in the enum's order.
inline constexpr std::array<FunctionNames, 8> kFunctions{{
    {Function::kCos, "cos", "\\cos", "cos", "косинус"},
    {Function::kSin, "sin", "\\sin", "sin", "синус"},
    {Function::kTn, "tn", "\\operatorname{tn}", "tan", "тангенс"},
    {Function::kCtg, "ctg", "\\operatorname{ctg}", "cot", "котангенс"},
    {Function::kCh, "ch", "\\operatorname{ch}", "cosh", "гиперболический косинус"},
    {Function::kSh, "sh", "\\operatorname{sh}", "sinh", "гиперболический синус"},
    {Function::kTh, "th", "\\operatorname{th}", "tanh", "гиперболический тангенс"},
    {Function::kCth, "cth", "\\operatorname{cth}", "coth", "гиперболический котангенс"},
}};

constexpr const FunctionNames& NamesOf(Function function) {
  return kFunctions[static_cast<std::size_t>(function)];
}

constexpr bool TableFollowsEnum() {
  for (std::size_t i = 0; i < kFunctions.size(); ++i)
    if (static_cast<std::size_t>(kFunctions[i].function) != i) return false;
  return true;
}
static_assert(TableFollowsEnum());

// Other names people type for a function, beside the table's plain and CAS
// ones; the reader of typed formulas takes them, the command line does not.
struct OtherName {
  std::string_view name;
  Function function;
};
inline constexpr std::array<OtherName, 1> kOtherNames{{{"tg", Function::kTn}}};

// "cos", "sin", "tn", ...
constexpr std::string_view FunctionName(Function function) { return NamesOf(function).plain; }

// The function with this name in the program's notation or the CAS one ("tan"
// is tn), if there is one.
constexpr std::optional<Function> FunctionNamed(std::string_view name) {
  for (const FunctionNames& names : kFunctions)
    if (name == names.plain || name == names.cas) return names.function;
  return std::nullopt;
}

// tn, ctg, th and cth are shown as a fraction, the others as one line.
constexpr bool IsFraction(Function function) {
  return function == Function::kTn || function == Function::kCtg || function == Function::kTh ||
         function == Function::kCth;
}

constexpr bool IsHyperbolic(Function function) {
  return static_cast<int>(function) >= static_cast<int>(Function::kCh);
}

// The pair a mixed expansion is written in: cos and sin for cos, sin, tn and
// ctg's numerator and denominator alike; ch and sh for the hyperbolic ones.
constexpr Function CosineOf(Function function) {
  return IsHyperbolic(function) ? Function::kCh : Function::kCos;
}
constexpr Function SineOf(Function function) {
  return IsHyperbolic(function) ? Function::kSh : Function::kSin;
}

}  // namespace formulas
