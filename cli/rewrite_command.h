// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// kelvado-cli rewrite EXPRESSION [--into TARGET] [--format FORMAT] [--steps]:
// what the user typed, read by the library's reader and rewritten
// (formulas/rewrite/rewrite.h) into a sum of multiples, a product, one
// function of x or the universal substitution, every result proved by the
// exact decision first. Nothing here prints; main() does.

#include <string>

namespace cli {

struct RewriteOutcome {
  int exitStatus = 0;
  std::string out;  // for standard output: the rewrite, or help
  std::string err;  // one line for standard error
};

// True when the command line asks for a rewrite: its first argument is "rewrite".
bool IsRewrite(int argc, const char* const* argv);

// argv[1] is "rewrite". Status 0 with the result on `out`; 2 for a bad command
// line, a formula that does not read, or a rewrite that does not exist, with
// one line on `err`.
RewriteOutcome RunRewrite(int argc, const char* const* argv);

}  // namespace cli
