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

#include "cli/check_command.h"
#include "cli/command_line.h"
#include "cli/rewrite_command.h"

namespace {

bool Write(const std::string& text, std::FILE* stream) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

// Standard output is written and flushed; a full disk, a closed or a broken
// output is said on standard error, as GNU tools say it, and is status 3.
int Finish(bool written, int status) {
  if (written && std::fflush(stdout) == 0) return status;
  const int error = errno;
  std::fprintf(stderr, "kelvado-cli: write error: %s\n", std::strerror(error));
  return cli::kExitWriteFailed;
}

// All of standard input, for a check of several lines.
bool ReadAll(std::FILE* stream, std::string& text) {
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, got);
  return !std::ferror(stream);
}

int Check(int argc, char** argv) {
  cli::CheckOutcome outcome = cli::ParseCheck(argc, argv);
  if (outcome.request) {
    std::string formula;
    if (outcome.request->formula) {
      formula = *outcome.request->formula;
    } else if (!ReadAll(stdin, formula)) {
      std::fprintf(stderr, "kelvado-cli check: read error: %s\n", std::strerror(errno));
      return cli::kExitUnreadable;
    }
    outcome = cli::RunCheck(formula, outcome.request->format);
  }
  const bool written = Write(outcome.out, stdout);
  Write(outcome.err, stderr);
  return Finish(written, outcome.exitStatus);
}

}  // namespace

int main(int argc, char** argv) {
  if (cli::IsCheck(argc, argv)) return Check(argc, argv);
  if (cli::IsRewrite(argc, argv)) {
    const cli::RewriteOutcome rewrite = cli::RunRewrite(argc, argv);
    const bool written = Write(rewrite.out, stdout);
    Write(rewrite.err, stderr);
    return Finish(written, rewrite.exitStatus);
  }
  const cli::Outcome outcome = cli::ParseCommandLine(argc, argv);
  if (!outcome.request) {
    const bool written = Write(outcome.out, stdout);
    Write(outcome.err, stderr);
    return Finish(written, outcome.exitStatus);
  }
  const cli::Request& request = *outcome.request;
  bool written = true;
  for (int n = request.first; n <= request.last && written; ++n) {
    if (request.steps) {
      // A range's derivations one after another, a blank line between them.
      written = (n == request.first || std::fputc('\n', stdout) != EOF) &&
                Write(cli::Steps(request, n), stdout);
      continue;
    }
    // The line end written apart: appending it would copy the whole identity.
    written = Write(cli::Identity(request, n), stdout) && std::fputc('\n', stdout) != EOF;
  }
  return Finish(written, cli::kExitOk);
}
