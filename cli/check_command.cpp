// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "cli/check_command.h"

#include <CLI/CLI.hpp>

#include <string_view>
#include <variant>
#include <vector>

#include "formulas/decision/check.h"
#include "formulas/reader/reader.h"

namespace cli {

namespace {

// Turns the arguments of `check` into a request or a finished outcome, and a formula into its
// printed verdict with an exit status. A caller tests IsCheck, gives the same arguments to
// ParseCheck and, when the outcome carries a request, passes the formula's text to RunCheck. Both
// return a CheckOutcome and touch no stream. Failed words the errors of both, so each starts with
// the prefix below and ends in a newline.
constexpr std::string_view kPrefix = "kelvado-cli check: ";

CheckOutcome Failed(int status, const std::string& what) {
  return {std::nullopt, status, {}, std::string(kPrefix) + what + '\n'};
}

int StatusOf(formulas::Verdict verdict) {
  switch (verdict) {
    case formulas::Verdict::kProved:
      return kExitProved;
    case formulas::Verdict::kRefuted:
      return kExitRefuted;
    // Neither proved nor refuted: no point where both sides are defined, or
    // beyond what the decision takes.
    case formulas::Verdict::kUndefined:
    // A formula undefined for every x shares its status with one that cannot be read, so a script
    // sees 2 for both.
    case formulas::Verdict::kOutside:
      return kExitUnreadable;
  }
  // Reached by a value that no case names; with no default above, a compiler can warn of a verdict
  // left out.
  return kExitUnreadable;
}

}  // namespace

bool IsCheck(int argc, const char* const* argv) {
  return argc >= 2 && std::string_view(argv[1]) == "check";
}

CheckOutcome ParseCheck(int argc, const char* const* argv) {
  std::string formula;
  std::string format = "text";
  CLI::App app(
      "Checks an identity as typed (sin 3x = 3sin x - 4sin^3x), exactly: proved true wherever both "
      "sides are defined, or refuted with a point where the sides differ and their difference. "
      "A chain a = b = c, or several lines from standard input (a derivation, one step a line, a "
      "line may start with \"=\"), is checked equality by equality. Without FORMULA, or with -, "
      "the formula is read from standard input.",
      "kelvado-cli check");
  app.add_option("FORMULA", formula,
                 "an equation in cos, sin, tn, ctg, ch, sh, th, cth of rational multiples of x "
                 "(cos 3x, cos(3x), cos^3x, cos(x)^3, 3x/2), numbers, + - * / and brackets")
      ->type_name("");
  app.add_option("--format", format,
                 "text (the default), latex, mathml, unicode, cas (the difference pastes into "
                 "SymPy) or spoken")
      ->type_name("FORMAT");
  app.footer(
      "Exit status: 0 proved, 1 refuted, 2 a formula that cannot be read or checked (or a bad "
      "command line), 3 could not write.\n"
      "Examples:\n"
      "  kelvado-cli check 'sin 3x = 3sin x - 4sin^3x'\n"
      "  kelvado-cli check 'tn 2x = 2tn x/(1 - tn^2x)'\n"
      "  printf '%s\\n' 'cos 2x = cos^2x - sin^2x' '= 2cos^2x - 1' | kelvado-cli check");
  try {
    // The word "check" is the command's name, not an argument.
    app.parse(argc - 1, argv + 1);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so its handler must stand first, or asking for help
    // would end with status 2.
    return {std::nullopt, 0, app.help(), {}};
  } catch (const CLI::ParseError& error) {
    std::string what = error.what();
    // CLI11's message may run over several lines; the cut keeps err to one.
    if (const auto end = what.find('\n'); end != std::string::npos) what.resize(end);
    return Failed(kExitUnreadable, what);
  }
  const auto notation = formulas::NotationNamed(format);
  if (!notation) {
    return Failed(kExitUnreadable, "\"" + format +
                                       "\" is not a format; --format is text, latex, mathml, "
                                       "unicode, cas or spoken");
  }
  CheckRequest request;
  request.format = *notation;
  // An empty FORMULA and "-" both leave request.formula unset, which stands for standard input.
  if (!formula.empty() && formula != "-") request.formula = formula;
  return {request, 0, {}, {}};
}

CheckOutcome RunCheck(const std::string& formula, formulas::Notation format) {
  auto read = formulas::ReadStatement(formula);
  if (const auto* error = std::get_if<formulas::ReadError>(&read)) {
    // The flag is true when the formula is a single line and false for a derivation of several
    // lines.
    const std::string what =
        formulas::ReadErrorInEnglish(*error, formula.find('\n') == std::string::npos);
    return Failed(kExitUnreadable, what);
  }
  const formulas::Statement& statement = std::get<formulas::Statement>(read);
  const formulas::Answer answer = formulas::CheckStatement(statement);
  // The text for a verdict goes to out even when the status is 2; err is for a formula that does
  // not read.
  return {std::nullopt, StatusOf(answer.verdict), formulas::PrintAnswer(answer, format), {}};
}

}  // namespace cli
