// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// Lenient reading of the n field: never an error, always a number.

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// Skips leading blanks, takes an optional sign, then decimal digits or, after
// "$", "x", "X", "0x" or "0X", hexadecimal ones, and stops at the first other
// character. Empty text, or no digit at the front, gives 0. Digits are taken while
// the value so far is at most 214748364 (decimal) or 268435455 (hexadecimal); a
// digit that would carry the value past the 32-bit range saturates it there.
std::int32_t ReadCount(std::string_view text);

// The n field's correction, which its change handler applies: a text that is not
// empty and reads below 1 becomes "1", one that reads above 20 becomes "20"; any
// other text stays as it is (no value). Applying it again to its own result
// changes nothing.
std::optional<std::string_view> CorrectedCountText(std::string_view text);

}  // namespace app
