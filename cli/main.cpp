// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// kelvado-cli FUNCTION N [--format FORMAT] [--width W]: the identities on
// standard output, one a line (or broken to a width), or one line on standard error and status 2.
// Links the formula library alone: no Qt, no display.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/command_line.h"

namespace {

bool Write(const std::string& text, std::FILE* stream) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Outcome outcome = cli::ParseCommandLine(argc, argv);
  if (!outcome.request) {
    Write(outcome.out, stdout);
    Write(outcome.err, stderr);
    return std::fflush(stdout) == 0 ? outcome.exitStatus : cli::kExitWriteFailed;
  }
  const cli::Request& request = *outcome.request;
  bool written = true;
  for (int n = request.first; n <= request.last && written; ++n) {
    // The line end written apart: appending it would copy the whole identity.
    written = Write(cli::Identity(request, n), stdout) && std::fputc('\n', stdout) != EOF;
  }
  if (!written || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "kelvado-cli: cannot write the output: %s\n", std::strerror(errno));
    return cli::kExitWriteFailed;
  }
  return cli::kExitOk;
}
