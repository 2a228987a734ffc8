// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// kelvado-cli's command line: FUNCTION N [--in FUNCTION] [--format FORMAT]
// [--width W], or POWER [--format FORMAT] [--width W] (cos^5, sin^2*cos^3,
// cos^1..10), read by
// CLI11, into what to print (a request for identities) or what to say and the
// exit status (help, version, or one line naming what is wrong and what is
// allowed, with status 2). Nothing here prints; main() does.

#include <optional>
#include <string>
#include <vector>

#include "formulas/model/function.h"
#include "formulas/printers/printer.h"

namespace cli {

// Exit statuses: success, a bad command line, output that could not be
// written. 1 is left to a refuted check (check_command.h), as cmp and diff use it.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitWriteFailed = 3;

// The forms --format names: those of the copied identities.
using Format = formulas::Notation;

// The identities of `function` for n = first, first + 1, ..., last; or, when
// `powers` is not empty, the reductions of their product with the last
// factor's power running from first to last.
struct Request {
  formulas::Function function = formulas::Function::kCos;
  int first = 1;
  int last = 1;
  Format format = Format::kText;
  bool steps = false;  // --steps: the derivation of each identity, not the identity alone
  int width = 0;  // --width: 0 for one line an identity
  // --in: the function of x to write function(nx) in alone; none: the mixed form.
  std::optional<formulas::Function> in;
  std::vector<formulas::Factor> powers;
};

struct Outcome {
  std::optional<Request> request;  // set: print these identities, exit 0
  int exitStatus = kExitOk;        // otherwise: print out and err, exit with this
  std::string out;                 // for standard output (help, version)
  std::string err;                 // one line for standard error
};

Outcome ParseCommandLine(int argc, const char* const* argv);

// The request's identity for n (its function's n, or its last power): the
// asked form or the reduction, in the asked notation.
std::string Identity(const Request& request, int n);

// The derivation of that identity (the mixed one, or a power cos^n, ch^n
// reduced), step by step, ending with a line end.
std::string Steps(const Request& request, int n);

}  // namespace cli
