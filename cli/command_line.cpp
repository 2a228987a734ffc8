// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "cli/command_line.h"

#include "formulas/identities/derivation.h"
#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"
#include "formulas/printers/printer.h"
#include "formulas/identities/reduction.h"
#include "formulas/reader/request.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>


namespace cli {
namespace {

using formulas::Function;

// Turns an argument vector into a Request or finished output, and a request with one n into the
// text of an identity or its derivation. ParseCommandLine sets up CLI11 with validators that do
// the reading: they write into one shared Request during the parse and return a message, empty
// when all is well. CheckTogether then judges what depends on several arguments, so it needs a
// completed parse, while Explain puts a failed one into a single line. Identity and Steps rely on
// a request that has passed these checks, and take one n of its range at a time.
constexpr std::string_view kProgram = "kelvado-cli";
constexpr std::string_view kUsage =
    "usage: kelvado-cli FUNCTION N [--in FUNCTION] [--format text|latex|mathml|unicode|cas|spoken] "
    "[--width W] [--steps]";
constexpr std::string_view kFormats = "text, latex, mathml, unicode, cas or spoken";
constexpr std::string_view kPowerUsage =
    "usage: kelvado-cli POWER [--format FORMAT] [--width W], a POWER as cos^5, sin^2*cos^3 or "
    "cos^1..10";

// An argument inside a message: quoted, cut short if long, and with control
// characters escaped, so that the message stays one readable line.
std::string Quoted(std::string_view text) {
  // The limit counts bytes of the input, not of the result: 40 control characters, each written as
  // four, give 160 between the quotes.
  constexpr std::size_t kLongest = 40;
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    // A plain char may be signed, and a byte from 0x80 up would then be negative and pass for a
    // control character below. Unsigned, the bytes of UTF-8 text go through unchanged.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\x";
      // The high four bits come first, then the low four: a tab, 0x09, becomes \x09.
      quoted += kHex[c >> 4];
      quoted += kHex[c & 0xF];
    } else if (c == '"' || c == '\\') {
      // Escaping both keeps the closing quote unmistakable, and a typed backslash distinct from
      // the start of an escape made here.
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else {
      quoted += static_cast<char>(c);
    }
  }
  if (text.size() > kLongest) quoted += "...";
  return quoted + '"';
}

using formulas::ReadWholeNumber;

// A number inside a message, cut short if long.
std::string Shown(std::string_view number) {
  // Unlike Quoted, this neither quotes nor escapes, so it is for text already recognised as a
  // number, a range or a power.
  constexpr std::size_t kLongest = 40;
  return number.size() <= kLongest ? std::string(number)
                                   : std::string(number.substr(0, kLongest)) + "...";
}

constexpr int kNarrowest = formulas::kNarrowestWidth;
constexpr int kWidest = formulas::kWidestWidth;
// Built from the same two limits that the --width validator tests, so that the message and the
// test cannot drift apart.
const std::string kWidths = "a whole number from " + std::to_string(kNarrowest) + " to " + std::to_string(kWidest);

const std::string kAllowed = "the allowed 1 to " + std::to_string(formulas::kMaxN);

// What is wrong with N (or a power's range) as typed, in words.
std::string RangeWords(std::string_view text, formulas::RangeProblem problem) {
  using formulas::RangeProblem;
  // Only the cases for a range's first and last number use this, and there the text holds "..": in
  // 0..5 it is 1, so the ends are 0 and 5. For a lone number it is npos and is not used.
  const std::size_t dots = text.find("..");
  switch (problem) {
    case RangeProblem::kNotANumber:
      return Quoted(text) + " is not a whole number; N is a whole number from 1 to " +
             std::to_string(formulas::kMaxN) + ", or a range A..B";
    case RangeProblem::kOutside: return Shown(text) + " is outside " + kAllowed;
    case RangeProblem::kNotARange:
      return Quoted(text) + " is not a range; a range is A..B, whole numbers from 1 to " +
             std::to_string(formulas::kMaxN) + " with A <= B";
    case RangeProblem::kFirstOutside:
      return "the range starts at " + Shown(text.substr(0, dots)) + ", outside " + kAllowed;
    case RangeProblem::kLastOutside:
      return "the range ends at " + Shown(text.substr(dots + 2)) + ", outside " + kAllowed;
    case RangeProblem::kReversed:
      return "the range " + Shown(text) + " is reversed; a range A..B needs A <= B";
  }
  // An empty message means success to the caller, so a new RangeProblem needs a case of its own
  // above.
  return {};
}

// N as one number or a range A..B; the message says what is wrong, or is empty.
std::string ReadRange(std::string_view text, Request& request) {
  const auto read = formulas::ReadRange(text);
  if (const auto* problem = std::get_if<formulas::RangeProblem>(&read)) return RangeWords(text, *problem);
  // A lone N comes back as a Range too, so later code deals only with first and last. The request
  // stays untouched when there is a problem.
  request.first = std::get<formulas::Range>(read).first;
  request.last = std::get<formulas::Range>(read).last;
  return {};
}

// The names the library's table knows: "cos, sin, ... or cth (tan, cot, ...
// and coth also work)", so that a new function's row is offered here too.
std::string Listed(const std::vector<std::string_view>& names, std::string_view last) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The separator goes before each name but the first, and `last` before the final one: three
    // names with " or " read "cos, sin or tn", and a single name has no separator.
    if (i > 0) list += i + 1 == names.size() ? last : ", ";
    list += names[i];
  }
  return list;
}

std::string FunctionList() {
  std::vector<std::string_view> names;
  std::vector<std::string_view> aliases;
  for (const formulas::FunctionRow& row : formulas::kFunctions) {
    names.push_back(row.plain);
    // Empty alias slots are skipped, since each would leave a stray comma in the list.
    for (const std::string_view alias : row.aliases)
      if (!alias.empty()) aliases.push_back(alias);
  }
  std::string list = Listed(names, " or ");
  if (!aliases.empty()) list += " (" + Listed(aliases, " and ") + " also work)";
  return list;
}

// A power to reduce, NAME^P or NAME^P*NAME^Q (a bare NAME in a product is its
// first power), the last power also a range A..B; the message says what is
// wrong, or is empty.
std::string ReadPower(std::string_view text, Request& request) {
  using formulas::PowerProblem;
  const std::string shape =
      "; a POWER is NAME^P or NAME^P*NAME^Q, as cos^5 or sin^2*cos^3, P from 1 to " +
      std::to_string(formulas::kMaxN);
  const auto read = formulas::ReadPowers(text);
  if (const auto* error = std::get_if<formulas::PowerError>(&read)) {
    const std::string column = "column " + std::to_string(error->column) + " of " + Quoted(text);
    switch (error->problem) {
      case PowerProblem::kNothing:
      case PowerProblem::kName:
        // An empty `found` is worded as the end of the text, as there is nothing to quote.
        return column + ": a function's name is expected, " +
               (error->found.empty() ? std::string("not the end") : "not " + Quoted(error->found)) + shape;
      case PowerProblem::kNotAFunction:
        return Quoted(error->found) + " is not a function; it is one of " + FunctionList();
      case PowerProblem::kExponent: return Quoted(text) + " is not a power" + shape;
      case PowerProblem::kExponentOutside: return "the power " + Shown(error->found) + " is outside " + kAllowed;
      case PowerProblem::kRange:
        // The exponent's own text goes to RangeWords, so a bad range in a power is described in
        // the same words as a bad N.
        return "the power of " + std::string(formulas::FunctionName(error->function)) + ": " +
               RangeWords(error->found, error->range);
      case PowerProblem::kTooMany: return Quoted(text) + " has more than two powers" + shape;
      default: break;
    }
    // A problem without words of its own ends here with the general message. It must not return an
    // empty string, which would count as success.
    return Quoted(text) + " is not a power" + shape;
  }
  const formulas::Powers& powers = std::get<formulas::Powers>(read);
  // The request is filled before the product is checked. A message returned below fails the parse,
  // and ParseCommandLine then returns without this request.
  request.powers = powers.factors;
  request.first = powers.range.first;
  request.last = powers.range.last;
  if (const auto problem = formulas::CheckReduction(powers)) {
    if (problem->problem == PowerProblem::kSumOutside) {
      return "the powers of " + Shown(text) + " add up to " + std::to_string(problem->total) +
             ", outside " + kAllowed;
    }
    // The library's own words for a product it does not reduce.
    try {
      formulas::CheckPowers(request.powers);
    } catch (const formulas::FormError& error) {
      return error.what();
    }
  }
  // The first factor stands for the whole product: for sin^2*cos^3 it is sin. CheckTogether uses
  // it to name the cosine and sine of the same family in its message about --in.
  request.function = request.powers.front().function;
  return {};
}

// The --in names of the forms of function(nx): "cos or sin", or empty.
std::string InNames(Function function, int n) {
  // A fraction function has one form, in itself, so its own name is the answer without asking
  // FormsOf.
  if (formulas::IsFraction(function)) return std::string(formulas::FunctionName(function));
  std::string names;
  for (const auto& form : formulas::FormsOf(function, n)) {
    // An empty entry has no function to name: the mixed form is had by leaving --in out.
    if (!form) continue;
    if (!names.empty()) names += " or ";
    names += formulas::FunctionName(*form);
  }
  return names;
}

// After a parse: what the arguments mean together (N with a power, --in with
// a form that does not exist); the message, or empty.
std::string CheckTogether(const CLI::App& app, Request& request) {
  // The counts tell what was typed; the request's fields alone could not tell a typed value from a
  // default.
  const bool hasN = app.get_option("N")->count() > 0;
  // A repeated --steps is caught here, while repeats of --in, --format and --width reach Explain
  // as an ArgumentMismatch.
  if (app.get_option("--steps")->count() > 1) return "--steps is given more than once; give it once";
  // A width of 0 stands for no --width at all.
  if (request.width != 0 && (request.format == Format::kCas || request.format == Format::kSpoken)) {
    return "--width breaks text, unicode, latex and mathml; --format " +
           std::string(formulas::NotationName(request.format)) + " is one line an identity";
  }
  // Steps hands DeriveReduction one function and one n, so a product would lose its other factor;
  // it has to be refused here.
  if (request.steps && !request.powers.empty() &&
      (request.powers.size() != 1 || formulas::IsFraction(request.powers[0].function))) {
    return "--steps derives the powers cos^N, sin^N, ch^N and sh^N; not this POWER";
  }
  if (!request.powers.empty()) {
    // The exponent already gives the numbers to print, so a separate N would be a second,
    // competing range.
    if (hasN) return "a POWER takes no N; " + std::string(kPowerUsage);
    if (request.in) {
      return "--in is for FUNCTION N; a POWER is written in " +
             std::string(formulas::FunctionName(formulas::CosineOf(request.function))) + "(jx) and " +
             std::string(formulas::FunctionName(formulas::SineOf(request.function))) + "(jx)";
    }
    return {};
  }
  // CLI11 is not told that N is required, because only after FUNCTION is read is it known whether
  // a power was given.
  if (!hasN) return "N is missing; " + std::string(kUsage);
  if (!request.in) return {};
  // tn(nx) in tn x is its one form, the default.
  if (formulas::IsFraction(request.function) && *request.in == request.function) request.in.reset();
  if (!request.in) return {};
  // Each n is tested before anything is printed, because the forms depend on n: `sin 1..4 --in
  // sin` is turned down at n = 2, since sin(nx) of even n has no form in sin alone.
  for (int n = request.first; n <= request.last; ++n) {
    const auto forms = formulas::FormsOf(request.function, n);
    // request.in holds a function by now, so an empty entry in the list, the mixed form, cannot
    // match it.
    if (std::find(forms.begin(), forms.end(), request.in) != forms.end()) continue;
    try {
      // Called for the FormError it throws, whose words open the message. The search above spares
      // building an identity for each n that has the form.
      formulas::FormIdentity(request.function, n, request.in);
    } catch (const formulas::FormError& error) {
      const std::string names = InNames(request.function, n);
      return std::string(error.what()) +
             "; --in takes " + names + " here";
    }
  }
  return {};
}

// Adds no newline; ParseCommandLine ends the line, both for Explain's text and for
// CheckTogether's.
std::string Failure(const std::string& what) { return std::string(kProgram) + ": " + what; }

// The one line for a failed parse; CLI11's own message is used only for what
// no case here foresees, cut to its first line.
std::string Explain(const CLI::ParseError& error, const CLI::App& app) {
  // The error arrives as a reference to the base class, so its kind has to be asked for. Casting a
  // pointer gives null for another kind, where casting a reference would throw.
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    return Failure(error.what());  // "N: ...", "--format: ...": the validators' words
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    const bool hasFunction = app.get_option("FUNCTION")->count() > 0;
    return Failure(std::string(hasFunction ? "N is missing; " : "FUNCTION and N are missing; ") +
                   std::string(kUsage));
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // The first surplus argument; after "--" everything is an argument, and
    // the "--" itself is no option of ours to complain of.
    std::string extra;
    // Only the first "--" is skipped. With "--" and "-x" left over, "-x" is reported as a surplus
    // argument and not as an unknown option; a second "--" would itself be reported.
    bool afterEndOfOptions = false;
    for (const std::string& argument : app.remaining()) {
      if (argument == "--" && !afterEndOfOptions) {
        afterEndOfOptions = true;
        continue;
      }
      extra = argument;
      break;
    }
    // The length test lets a lone "-" count as an argument, not as an option.
    if (!afterEndOfOptions && extra.size() > 1 && extra[0] == '-') {
      return Failure("unknown option " + Quoted(extra) +
                     "; the options are -h/--help, -v/--version, --in FUNCTION, --format "
                     "text|latex|mathml|unicode|cas|spoken, --width W and --steps");
    }
    return Failure("unexpected argument " + Quoted(extra) + "; " + std::string(kUsage));
  }
  if (const auto* mismatch = dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    const std::string_view what = mismatch->what();
    // The option concerned is recognised by its name inside CLI11's message; if neither --in nor
    // --width is found there, --format is assumed.
    if (what.find("--in") != std::string_view::npos) {
      const std::string values = "a function of x: cos or sin, ch or sh";
      // One kind of error covers both a missing value and a repeated option. A count of 0 means
      // that no value was taken, anything else that there were too many.
      return Failure(app.get_option("--in")->count() == 0
                         ? "--in needs a value, " + values
                         : "--in is given more than once; give it once, " + values);
    }
    const bool width = what.find("--width") != std::string_view::npos;
    const std::string option = width ? "--width" : "--format";
    const std::string values = width ? kWidths : std::string(kFormats);
    if (app.get_option(option)->count() == 0) return Failure(option + " needs a value: " + values);
    return Failure(option + " is given more than once; give it once: " + values);
  }
  std::string what = error.what();
  // Without a newline, find gives npos and substr keeps the whole message.
  what = what.substr(0, what.find('\n'));
  return Failure(what + "; see kelvado-cli --help");
}

// N is optional to CLI11, since a POWER takes none; the usage line shows the
// two forms of the command instead of "FUNCTION [N]".
class TwoForms : public CLI::Formatter {
 public:
  // Only the usage lines are replaced; the rest of the help page is laid out by the base
  // Formatter.
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: kelvado-cli [OPTIONS] FUNCTION N\n       kelvado-cli [OPTIONS] POWER\n";
  }
};

}  // namespace

// The request is set in the outcome only at the very end, so its presence tells the caller to go
// on; every earlier return carries text in out or err instead.
Outcome ParseCommandLine(int argc, const char* const* argv) {
  // Declared before the parser because the validators hold a reference to it and fill it while the
  // line is parsed.
  Request request;
  CLI::App app(
      "Prints the multiple-angle expansion of cos(nx), sin(nx), tn(nx) or ctg(nx), or of "
      "ch(nx), sh(nx), th(nx) or cth(nx), as an identity, one line for each n, exact for every n: "
      "mixed, or with --in in one function of x alone. Given a POWER, such as cos^5 or "
      "sin^2*cos^3, prints it reduced to a sum of cos(jx) and sin(jx) (ch(jx), sh(jx)) over a "
      "whole number.",
      std::string(kProgram));
  // Called without a name, this removes CLI11's built-in help flag, which would otherwise clash
  // with the -h,--help added below.
  app.set_help_flag();
  app.formatter(std::make_shared<TwoForms>());
  // Help and version go first, whatever else the line holds: as flag callbacks
  // declared before the other options, they run before those are checked.
  app.add_flag_callback("-h,--help", [] { throw CLI::CallForHelp(); }, "Print this help and exit");
  app.set_version_flag("-v,--version", std::string(kProgram) + " " + KELVADO_VERSION,
                       "Print the version and exit");

  // Bound to no variable: the validator converts the text and stores the result in the request. A
  // non-empty string from it becomes the ValidationError whose words Explain passes on.
  app.add_option("FUNCTION")
      ->description(FunctionList() +
                    "; or a POWER to reduce: NAME^P or NAME^P*NAME^Q of cos and sin or of ch and "
                    "sh, P from 1 to " + std::to_string(formulas::kMaxN) +
                    " (their sum too), the last P also a range A..B")
      ->required()
      ->type_name("")
      ->check(CLI::Validator(
          [&request](std::string& name) -> std::string {
            // Either sign marks a POWER: cos^5 goes to ReadPower, while a bare cos is looked up as
            // a function's name.
            if (name.find_first_of("^*") != std::string::npos) return ReadPower(name, request);
            if (const auto function = formulas::FunctionNamed(name)) {
              request.function = *function;
              return {};
            }
            return Quoted(name) + " is not a function; it is one of " + FunctionList();
          },
          ""));
  // After a POWER, this validator could overwrite the range that ReadPower stored; CheckTogether
  // refuses that pairing before the request is used.
  app.add_option("N")
      ->description("a whole number from 1 to " + std::to_string(formulas::kMaxN) +
                    ", or a range A..B (one identity a line, A to B); not with a POWER")
      ->type_name("")
      ->check(CLI::Validator(
          [&request](std::string& text) -> std::string { return ReadRange(text, request); }, ""));
  app.add_option("--in",
                 "the function of x to write FUNCTION(nx) in alone: cos or sin for cos and sin, ch "
                 "or sh for ch and sh (sin(nx) = sin x*(...) in cos, cos(nx) of odd n = cos x*(...) "
                 "in sin; sin(nx) of even n has none in sin); without it, the mixed form")
      ->type_name("FUNCTION")
      ->check(CLI::Validator(
          [&request](std::string& name) -> std::string {
            // Only the name is checked here. Whether the form exists depends on FUNCTION and N,
            // which may stand later on the line, so CheckTogether decides that.
            if (const auto function = formulas::FunctionNamed(name)) {
              request.in = *function;
              return {};
            }
            return Quoted(name) + " is not a function; it is one of " + FunctionList();
          },
          ""));
  app.add_option("--format",
                 "text (the default, the window's copied text), latex, mathml, unicode (for a chat or "
                 "an e-mail), cas (read by SymPy, Maxima and giac) or spoken (Russian words)")
      ->type_name("FORMAT")
      ->check(CLI::Validator(
          [&request](std::string& name) -> std::string {
            if (const auto format = formulas::NotationNamed(name)) {
              request.format = *format;
              return {};
            }
            return Quoted(name) + " is not a format; --format is " + std::string(kFormats);
          },
          ""));
  // The one option bound straight to a field of the request; CLI11 sets it without a validator.
  app.add_flag("--steps", request.steps,
               "print the derivation of each identity step by step, each step a caption and its "
               "equations, in the asked format");
  app.add_option("--width",
                 "break each identity into lines that fit this width, before a + or a -: for latex in "
                 "TeX points, so that it fits a page (345 for an A4 article at 10 pt; a complete align* "
                 "block), for mathml in CSS pixels (an <mtable>), for text and unicode in characters; "
                 "without it an identity is one line")
      ->type_name("W")
      ->check(CLI::Validator(
          [&request](std::string& text) -> std::string {
            const auto width = ReadWholeNumber(text);
            // The test for an empty result must come first, as the comparisons read the value.
            // Once they have passed, the value lies between two ints and the cast below cannot
            // change it.
            if (!width || *width < kNarrowest || *width > kWidest) {
              return Quoted(text) + " is not a width; --width is " + kWidths;
            }
            request.width = static_cast<int>(*width);
            return {};
          },
          ""));
  app.footer(
      "Examples:\n"
      "  kelvado-cli cos 3                 cos(3x) = cos^3x-3*cos x*sin^2x\n"
      "  kelvado-cli tn 2 --format latex   \\operatorname{tn} 2x = \\frac{2\\operatorname{tn} "
      "x}{1-\\operatorname{tn}^{2}x}\n"
      "  kelvado-cli sin 1..20             sin(x) to sin(20x), one a line\n"
      "  kelvado-cli cos 100 --format latex --width 345\n"
      "                                    cos(100x) as LaTeX that fits an A4 page\n"
      "  kelvado-cli cos 5 --in cos        cos(5x) = 16*cos^5x-20*cos^3x+5*cos x\n"
      "  kelvado-cli sin 5 --in cos        sin(5x) = sin x*(16*cos^4x-12*cos^2x+1)\n"
      "  kelvado-cli ch 4 --in sh          ch(4x) = 8*sh^4x+8*sh^2x+1\n"
      "  kelvado-cli cos^5                 cos^5x = (10*cos x+5*cos(3x)+cos(5x))/16\n"
      "  kelvado-cli 'sin^2*cos^3'         sin^2x*cos^3x = (2*cos x-cos(3x)-cos(5x))/16\n"
      "  kelvado-cli sh^1..10              sh x to sh^10x reduced, one a line\n"
      "\n"
      "Exit status: 0 printed, 2 bad command line (one line on standard error), 3 could not write.\n"
      "See kelvado(1).");

  Outcome outcome;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Help and version requests derive from ParseError, so their handlers must precede the general
    // one, or both would be reported as bad command lines.
    outcome.out = app.help();
    return outcome;
  } catch (const CLI::CallForVersion& version) {
    // The exception's text is the string given to set_version_flag, the program's name and its
    // version.
    outcome.out = std::string(version.what()) + '\n';
    return outcome;
  } catch (const CLI::ParseError& error) {
    outcome.exitStatus = kExitUsage;
    outcome.err = Explain(error, app) + '\n';
    return outcome;
  }
  // Runs only after a parse that threw nothing, since it relies on the fields the validators
  // filled.
  if (const std::string wrong = CheckTogether(app, request); !wrong.empty()) {
    outcome.exitStatus = kExitUsage;
    outcome.err = Failure(wrong) + '\n';
    return outcome;
  }
  outcome.request = request;
  return outcome;
}

std::string Identity(const Request& request, int n) {
  if (request.powers.empty()) {
    // The n comes separately because the request holds a whole range. An empty request.in asks for
    // the default form, the mixed one for cos and sin.
    return formulas::Print(formulas::FormIdentity(request.function, n, request.in),
                           {.notation = request.format, .width = request.width});
  }
  std::vector<formulas::Factor> powers = request.powers;
  // The range belongs to the last power, and the others stay as typed: sin^2*cos^1..10 with n = 4
  // reduces sin^2*cos^4. The change is made on a copy, so the request serves the next n unaltered.
  powers.back().power = n;
  return formulas::Print(formulas::ReductionIdentity(powers),
                         {.notation = request.format, .width = request.width});
}

std::string Steps(const Request& request, int n) {
  if (!request.powers.empty()) {
    // CheckTogether lets --steps through only for a single power, so the last factor is the only
    // one and n is its exponent.
    return formulas::PrintDerivation(formulas::DeriveReduction(request.powers.back().function, n),
                                     request.format, request.width);
  }
  // The same function, n and request.in that Identity uses, so the derivation is of the form that
  // would be printed without --steps.
  return formulas::PrintDerivation(formulas::DeriveForm(request.function, n, request.in), request.format,
                                   request.width);
}

}  // namespace cli
