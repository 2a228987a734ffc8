// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Arbitrary bytes as kelvado-cli's command line: split at NUL bytes into at
// most 16 arguments after the program's name, and read by ParseCommandLine as
// main() does. Whatever comes in, nothing may crash or hit undefined behaviour,
// the exit status must be 0 or 2, and what would be printed must keep the
// program's promises: a request within 1..1000 (a POWER's powers adding up to
// at most 1000, a form that exists for every n asked) with nothing said; help or
// version on standard output alone; or one line on standard error alone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "formulas/identities/expansions.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& args) {
  std::fprintf(stderr, "command line: %s, for", what);
  for (const std::string& a : args) std::fprintf(stderr, " \"%s\"", a.c_str());
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"kelvado-cli"};
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty() && args.size() <= 16) {
    const std::size_t end = rest.find('\0');
    args.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  const cli::Outcome outcome = cli::ParseCommandLine(static_cast<int>(args.size()), argv.data());
  if (outcome.exitStatus != cli::kExitOk && outcome.exitStatus != cli::kExitUsage) {
    Fail("an exit status other than 0 or 2", args);
  }
  if (outcome.request) {
    const cli::Request& r = *outcome.request;
    if (outcome.exitStatus != cli::kExitOk || !outcome.out.empty() || !outcome.err.empty()) {
      Fail("a request with something to say", args);
    }
    if (r.first < 1 || r.first > r.last || r.last > formulas::kMaxN) Fail("a request out of range", args);
    if (!r.powers.empty()) {
      // A power to reduce: no --in, and the powers' sum within range at the range's end.
      int total = r.last;
      for (std::size_t i = 0; i + 1 < r.powers.size(); ++i) total += r.powers[i].power;
      if (r.in || total > formulas::kMaxN) Fail("a power request beyond its promise", args);
    }
    // The first and the last identity asked for, in the asked form, end the
    // path as main() does: neither may throw or be empty.
    if (cli::Identity(r, r.first).empty() || cli::Identity(r, r.last).empty()) {
      Fail("an empty identity", args);
    }
    return 0;
  }
  if (outcome.exitStatus == cli::kExitOk) {
    if (outcome.out.empty() || !outcome.err.empty()) Fail("help or version misplaced", args);
    return 0;
  }
  const std::string& err = outcome.err;
  if (!outcome.out.empty()) Fail("an error with something on standard output", args);
  if (!err.starts_with("kelvado-cli: ") || err.find('\n') != err.size() - 1) {
    Fail("an error that is not one line", args);
  }
  return 0;
}
