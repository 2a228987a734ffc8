// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "cli/rewrite_command.h"

#include <CLI/CLI.hpp>

#include <string_view>
#include <variant>

#include "cli/command_line.h"
#include "formulas/model/expression.h"
#include "formulas/printers/printer.h"
#include "formulas/reader/reader.h"
#include "formulas/reader/request.h"
#include "formulas/rewrite/rewrite.h"

namespace cli {

namespace {

// Opens each error line that Failed builds. As a string_view it has to be turned into a
// std::string there before the message can be added with +.
constexpr std::string_view kPrefix = "kelvado-cli rewrite: ";

// Joins the names in kRewriteTargets for the message about an unknown --into, so a row added to
// that table shows up in the message with no change here.
std::string Targets() {
  std::string list;
  for (const formulas::RewriteTargetName& row : formulas::kRewriteTargets) {
    // The separator goes before each name but the first, so the list has no trailing comma.
    if (!list.empty()) list += ", ";
    list += row.name;
  }
  return list;
}

// The fields are filled in RewriteOutcome's order: status, out, err. The line end is added here,
// so callers pass `what` without one.
RewriteOutcome Failed(const std::string& what) { return {kExitUsage, {}, std::string(kPrefix) + what + '\n'}; }

}  // namespace

// argc is tested first, so argv[1] is read only when there is one. The match is exact: "Rewrite"
// goes on to ParseCommandLine in main().
bool IsRewrite(int argc, const char* const* argv) { return argc >= 2 && std::string_view(argv[1]) == "rewrite"; }

// Works in stages: options, target, width, format, then the formula itself. The first stage to
// fail returns, so a command line with several mistakes reports just one, and the formula is not
// read until the options are known to be good.
RewriteOutcome RunRewrite(int argc, const char* const* argv) {
  // CLI11 keeps references to these variables and writes to them during the parse; an option that
  // is not given leaves its default here.
  std::string text;
  std::string into = "sum";
  std::string format = "text";
  bool steps = false;
  int width = 0;
  CLI::App app("Rewrites EXPRESSION, as typed (cos 3x + cos 5x, sin^2(x/2), tg x): into a sum of "
               "multiples of x, into a product of factors, in one function of x (cos, sin, tn), or in "
               "t = tn(x/2); every result is proved equal to the expression by exact arithmetic "
               "before it is printed, as EXPRESSION = RESULT.",
               "kelvado-cli rewrite");
  app.add_option("EXPRESSION", text, "a formula in cos, sin, tn, ctg or in ch, sh, th, cth of multiples of x")
      ->required()
      ->type_name("");
  app.add_option("--into", into,
                 "sum (the default: products and powers as sums of cos jx, sin jx), product (sums as "
                 "products), cos, sin or tn (one function of x; ch, sh, th for the hyperbolic ones), "
                 "half (t = tn(x/2))")
      ->type_name("TARGET");
  app.add_option("--format", format, "text (the default), latex, mathml, unicode, cas or spoken")
      ->type_name("FORMAT");
  app.add_flag("--steps", steps, "print how the result is reached, each step a caption and its equations");
  app.add_option("--width", width,
                 "break the result to this width as the identities are (--width of FUNCTION N), where both "
                 "sides are sums of whole multiples of x with at most two functions a term")
      ->type_name("W");
  app.footer(
      "Examples:\n"
      "  kelvado-cli rewrite 'cos 2x*cos 20x'\n"
      "      cos(2x)*cos(20x) = (cos(18x)+cos(22x))/2\n"
      "  kelvado-cli rewrite 'cos 3x + cos 5x' --into product\n"
      "      cos(3x)+cos(5x) = 2*cos(4x)*cos x\n"
      "  kelvado-cli rewrite 'cos^2(x/2)'\n"
      "      cos^2(x/2) = (1+cos x)/2\n"
      "  kelvado-cli rewrite 'sin x' --into half\n"
      "      sin x = (2*tn(x/2))/(1+tn^2(x/2))");
  // CLI11 takes the first element for the program's name and skips it, hence the shift by one:
  // "rewrite" fills that place and EXPRESSION is the first argument read.
  try {
    // The word "rewrite" is the command's name, not an argument.
    app.parse(argc - 1, argv + 1);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler must stay first, or --help would end
    // with status 2.
    return {kExitOk, app.help(), {}};
  } catch (const CLI::ParseError& error) {
    std::string what = error.what();
    // Only the first line of CLI11's message is kept, as `err` is to be a single line.
    if (const auto end = what.find('\n'); end != std::string::npos) what.resize(end);
    return Failed(what);
  }
  auto target = formulas::RewriteTargetNamed(into);
  if (!target) return Failed("\"" + into + "\" is not a target; --into is one of " + Targets());
  // 0 means unbroken and skips the range test, whether it is the default or typed as --width 0.
  if (width != 0 && (width < formulas::kNarrowestWidth || width > formulas::kWidestWidth)) {
    return Failed("\"" + std::to_string(width) + "\" is not a width; --width is a whole number from " +
                  std::to_string(formulas::kNarrowestWidth) + " to " + std::to_string(formulas::kWidestWidth));
  }
  const auto notation = formulas::NotationNamed(format);
  if (!notation) return Failed("\"" + format + "\" is not a format; --format is text, latex, mathml, unicode, cas or spoken");
  formulas::Expression expression;
  // The result holds either a ReadError or the Id of the formula within `expression`, so the two
  // are passed on together. The error branch returns, which is why the later std::get finds an Id.
  const auto read = formulas::ReadExpression(text, expression);
  if (const auto* error = std::get_if<formulas::ReadError>(&read)) {
    std::string what = "column " + std::to_string(error->column) + ": expected " +
                       std::string(formulas::ProblemInEnglish(error->problem));
    if (!error->found.empty()) what += ", found \"" + error->found + "\"";
    return Failed(what);
  }
  try {
    const formulas::Rewritten rewritten = formulas::Rewrite(expression, std::get<formulas::Expression::Id>(read), *target, steps);
    // The width reaches PrintRewrite alone; a derivation is returned as its printer made it.
    if (steps) return {kExitOk, formulas::PrintRewriteSteps(rewritten, *notation), {}};
    std::string printed = formulas::PrintRewrite(rewritten, {.notation = *notation, .width = width});
    // A block broken to a width ends with its line end already.
    if (printed.empty() || printed.back() != '\n') printed += '\n';
    return {kExitOk, std::move(printed), {}};
  } catch (const formulas::RewriteError& error) {
    // A rewrite that does not exist ends like a bad command line, with status 2 and nothing on
    // `out`.
    return Failed(error.what());
  }
}

}  // namespace cli
