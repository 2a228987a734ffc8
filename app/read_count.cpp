// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "app/read_count.h"

#include <cstdint>
#include <limits>

namespace app {
namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  return v < base ? v : -1;
}

}  // namespace

std::int32_t ReadCount(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }

  // Held wider than 32 bits so that the last digit cannot overflow; the result is
  // then saturated to the 32-bit range (a wrap would turn "2147483648" negative).
  // Digits are taken while the value is at most INT32_MAX / 10 in decimal, or
  // UINT32_MAX >> 4 in hex: as long as one more digit can still fit 32 bits.
  constexpr std::int64_t kDecimalTakeWhileAtMost = std::numeric_limits<std::int32_t>::max() / 10;
  constexpr std::int64_t kHexTakeWhileAtMost = std::numeric_limits<std::uint32_t>::max() >> 4;
  const std::int64_t takeWhileAtMost = base == 10 ? kDecimalTakeWhileAtMost : kHexTakeWhileAtMost;
  const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                      : std::int64_t{std::numeric_limits<std::int32_t>::max()};
  std::int64_t value = 0;
  for (; i < text.size() && value <= takeWhileAtMost; ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    value = value * base + digit;
    if (value > limit) value = limit;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::string_view> CorrectedCountText(std::string_view text) {
  const std::int32_t v = ReadCount(text);
  if (v < 1 && !text.empty()) return "1";
  if (v > 20) return "20";
  return std::nullopt;
}

}  // namespace app
