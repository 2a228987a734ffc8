// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// kelvado-cli check [FORMULA | -] [--format FORMAT]: is a typed identity true?
// The formula (or the lines of standard input: a derivation one step a line)
// is read by the library's reader and decided exactly
// (formulas/decision/check.h). The exit status answers as cmp and diff do:
// 0 proved, 1 refuted, 2 for a formula that cannot be read or checked (a side
// that divides by zero for every x included), or a bad command line.
// Nothing here prints or reads; main() does.

#include <optional>
#include <string>

#include "formulas/printers/printer.h"

namespace cli {

inline constexpr int kExitProved = 0;
inline constexpr int kExitRefuted = 1;
inline constexpr int kExitUnreadable = 2;

// What the command line asks: the formula itself, or to read it from standard input.
struct CheckRequest {
  std::optional<std::string> formula;  // none: standard input
  formulas::Notation format = formulas::Notation::kText;
};

struct CheckOutcome {
  std::optional<CheckRequest> request;  // set: check it
  int exitStatus = 0;                   // otherwise: print out and err, exit with this
  std::string out;
  std::string err;
};

// True when the command line asks for a check: its first argument is "check".
bool IsCheck(int argc, const char* const* argv);

// argv[1] is "check".
CheckOutcome ParseCheck(int argc, const char* const* argv);

// The answer to `formula` in the asked notation (on `out`, status 0 or 1), or
// one line naming where it does not read (on `err`, status 2).
CheckOutcome RunCheck(const std::string& formula, formulas::Notation format);

}  // namespace cli
