// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// kelvado-cli's command line: FUNCTION N [--format FORMAT], read by
// CLI11, into what to print (a request for identities) or what to say and the
// exit status (help, version, or one line naming what is wrong and what is
// allowed, with status 2). Nothing here prints; main() does.

#include <optional>
#include <string>

#include "formulas/function.h"
#include "formulas/printer.h"

namespace cli {

// Exit statuses: success, output that could not be written, a bad command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitUsage = 2;

// The forms --format names: those of the copied identities.
using Format = formulas::Notation;

// The identities of `function` for n = first, first + 1, ..., last.
struct Request {
  formulas::Function function = formulas::Function::kCos;
  int first = 1;
  int last = 1;
  Format format = Format::kText;
};

struct Outcome {
  std::optional<Request> request;  // set: print these identities, exit 0
  int exitStatus = kExitOk;        // otherwise: print out and err, exit with this
  std::string out;                 // for standard output (help, version)
  std::string err;                 // one line for standard error
};

Outcome ParseCommandLine(int argc, const char* const* argv);

// One identity in the asked form, without a line end: the window's copied
// text or LaTeX for n up to 20, the same form beyond.
std::string Identity(formulas::Function function, int n, Format format);

}  // namespace cli
