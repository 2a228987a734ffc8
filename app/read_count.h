#pragma once
// Lenient reading of the n field: never an error, always a number.

#include <cstdint>
#include <string_view>

namespace app {

// Skips leading blanks, takes an optional sign, then decimal digits or, after
// "$", "x", "X", "0x" or "0X", hexadecimal ones, and stops at the first other
// character. Empty text, or no digit at the front, gives 0. Digits are taken while
// the value so far is at most 214748364 (decimal) or 268435455 (hexadecimal); a
// digit that would carry the value past the 32-bit range saturates it there.
std::int32_t ReadCount(std::string_view text);

}  // namespace app
