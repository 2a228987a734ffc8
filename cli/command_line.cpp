// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <array>
#include <string_view>
#include <utility>


namespace cli {
namespace {

using formulas::Function;

constexpr std::string_view kProgram = "kelvado-cli";
constexpr std::string_view kUsage = "usage: kelvado-cli FUNCTION N [--format text|latex|mathml]";

constexpr std::array<std::pair<std::string_view, Function>, 6> kFunctionNames{{
    {"cos", Function::kCos},
    {"sin", Function::kSin},
    {"tn", Function::kTn},
    {"ctg", Function::kCtg},
    {"tan", Function::kTn},
    {"cot", Function::kCtg},
}};

constexpr std::array<std::pair<std::string_view, Format>, 3> kFormatNames{{
    {"text", Format::kText},
    {"latex", Format::kLatex},
    {"mathml", Format::kMathml},
}};

// An argument inside a message: quoted, cut short if long, and with control
// characters escaped, so that the message stays one readable line.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\x";
      quoted += kHex[c >> 4];
      quoted += kHex[c & 0xF];
    } else if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else {
      quoted += static_cast<char>(c);
    }
  }
  if (text.size() > kLongest) quoted += "...";
  return quoted + '"';
}

// A whole number, with an optional sign; values beyond int saturate, since
// they are out of range either way.
std::optional<long long> WholeNumber(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min<long long>(value * 10 + (c - '0'), 1LL << 40);
  }
  return negative ? -value : value;
}

bool InRange(long long n) { return n >= 1 && n <= kMaxN; }

// A number inside a message, cut short if long.
std::string Shown(std::string_view number) {
  constexpr std::size_t kLongest = 40;
  return number.size() <= kLongest ? std::string(number)
                                   : std::string(number.substr(0, kLongest)) + "...";
}

const std::string kAllowed = "the allowed 1 to " + std::to_string(kMaxN);

// N as one number or a range A..B; the message says what is wrong, or is empty.
std::string ReadCount(std::string_view text, Request& request) {
  const std::size_t dots = text.find("..");
  if (dots == std::string_view::npos) {
    const auto n = WholeNumber(text);
    if (!n) {
      return Quoted(text) + " is not a whole number; N is a whole number from 1 to " +
             std::to_string(kMaxN) + ", or a range A..B";
    }
    if (!InRange(*n)) return Shown(text) + " is outside " + kAllowed;
    request.first = request.last = static_cast<int>(*n);
    return {};
  }
  const std::string_view firstText = text.substr(0, dots);
  const std::string_view lastText = text.substr(dots + 2);
  const auto first = WholeNumber(firstText);
  const auto last = WholeNumber(lastText);
  if (!first || !last) {
    return Quoted(text) + " is not a range; a range is A..B, whole numbers from 1 to " +
           std::to_string(kMaxN) + " with A <= B";
  }
  if (!InRange(*first)) return "the range starts at " + Shown(firstText) + ", outside " + kAllowed;
  if (!InRange(*last)) return "the range ends at " + Shown(lastText) + ", outside " + kAllowed;
  if (*first > *last) {
    return "the range " + Shown(text) + " is reversed; a range A..B needs A <= B";
  }
  request.first = static_cast<int>(*first);
  request.last = static_cast<int>(*last);
  return {};
}

std::string FunctionList() { return "cos, sin, tn or ctg (tan and cot also work)"; }

std::string Failure(const std::string& what) { return std::string(kProgram) + ": " + what; }

// The one line for a failed parse; CLI11's own message is used only for what
// no case here foresees, cut to its first line.
std::string Explain(const CLI::ParseError& error, const CLI::App& app) {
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
    bool afterEndOfOptions = false;
    for (const std::string& argument : app.remaining()) {
      if (argument == "--" && !afterEndOfOptions) {
        afterEndOfOptions = true;
        continue;
      }
      extra = argument;
      break;
    }
    if (!afterEndOfOptions && extra.size() > 1 && extra[0] == '-') {
      return Failure("unknown option " + Quoted(extra) +
                     "; the options are -h/--help, -v/--version and --format text|latex|mathml");
    }
    return Failure("unexpected argument " + Quoted(extra) + "; " + std::string(kUsage));
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr &&
      app.get_option("--format")->count() == 0) {
    return Failure("--format needs a value: text, latex or mathml");
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    return Failure("--format is given more than once; give it once: text, latex or mathml");
  }
  std::string what = error.what();
  what = what.substr(0, what.find('\n'));
  return Failure(what + "; see kelvado-cli --help");
}

}  // namespace

Outcome ParseCommandLine(int argc, const char* const* argv) {
  Request request;
  CLI::App app(
      "Prints the multiple-angle expansion of cos(nx), sin(nx), tn(nx) or ctg(nx) as an "
      "identity, one line for each n, exact for every n.",
      std::string(kProgram));
  app.set_help_flag();
  // Help and version go first, whatever else the line holds: as flag callbacks
  // declared before the other options, they run before those are checked.
  app.add_flag_callback("-h,--help", [] { throw CLI::CallForHelp(); }, "Print this help and exit");
  app.set_version_flag("-v,--version", std::string(kProgram) + " " + KELVADO_VERSION,
                       "Print the version and exit");

  app.add_option("FUNCTION", "cos, sin, tn or ctg (tan and cot also work)")
      ->required()
      ->type_name("")
      ->check(CLI::Validator(
          [&request](std::string& name) -> std::string {
            for (const auto& [known, function] : kFunctionNames) {
              if (name == known) {
                request.function = function;
                return {};
              }
            }
            return Quoted(name) + " is not a function; it is one of " + FunctionList();
          },
          ""));
  app.add_option("N")
      ->description("a whole number from 1 to " + std::to_string(kMaxN) +
                    ", or a range A..B (one identity a line, A to B)")
      ->required()
      ->type_name("")
      ->check(CLI::Validator(
          [&request](std::string& text) -> std::string { return ReadCount(text, request); }, ""));
  app.add_option("--format", "text (the default, the window's copied text), latex or mathml")
      ->type_name("FORMAT")
      ->check(CLI::Validator(
          [&request](std::string& name) -> std::string {
            for (const auto& [known, format] : kFormatNames) {
              if (name == known) {
                request.format = format;
                return {};
              }
            }
            return Quoted(name) + " is not a format; --format is text, latex or mathml";
          },
          ""));
  app.footer(
      "Examples:\n"
      "  kelvado-cli cos 3                 cos(3x) = cos^3x-3*cos x*sin^2x\n"
      "  kelvado-cli tn 2 --format latex   \\operatorname{tn} 2x = \\frac{2\\operatorname{tn} "
      "x}{1-\\operatorname{tn}^{2}x}\n"
      "  kelvado-cli sin 1..20             sin(x) to sin(20x), one a line\n"
      "\n"
      "Exit status: 0 printed, 1 could not write, 2 bad command line (one line on standard error).\n"
      "See kelvado(1).");

  Outcome outcome;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    outcome.out = app.help();
    return outcome;
  } catch (const CLI::CallForVersion& version) {
    outcome.out = std::string(version.what()) + '\n';
    return outcome;
  } catch (const CLI::ParseError& error) {
    outcome.exitStatus = kExitUsage;
    outcome.err = Explain(error, app) + '\n';
    return outcome;
  }
  outcome.request = request;
  return outcome;
}

std::string Identity(Function function, int n, Format format) {
  const auto [formula, denominator] = formulas::Expansion(function, n);
  return formulas::IdentityIn(format, function, n, formula, denominator);
}

}  // namespace cli
