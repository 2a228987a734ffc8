// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The two programs as a user runs them: kelvado-cli's identities against the
// window's copies and against exact arithmetic, its answers to bad command
// lines, and kelvado's --help and --version without a display.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "notation_reader.h"
#include "formulas/expansions.h"
#include "formulas/identity.h"

namespace {

using formulas::Function;
using testing_support::ExactValueAtThreeFourFive;
using testing_support::Power;
using testing_support::ThreePlusFourIToThe;

struct Finished {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs program with args, stdout and stderr into files (no pipe to fill up),
// stdout to `stdoutPath` when given. `environment` replaces the environment
// when not empty.
Finished RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& environment = {},
               const std::string& stdoutPath = {}) {
  char outTemplate[] = "/tmp/kelvado_out_XXXXXX";
  char errTemplate[] = "/tmp/kelvado_err_XXXXXX";
  const int outFd = stdoutPath.empty() ? mkstemp(outTemplate) : open(stdoutPath.c_str(), O_WRONLY);
  const int errFd = mkstemp(errTemplate);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    if (environment.empty()) {
      execv(program.c_str(), argv.data());
    } else {
      execve(program.c_str(), argv.data(), envp.data());
    }
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  close(outFd);
  close(errFd);
  Finished run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  if (stdoutPath.empty()) {
    run.out = ReadFile(outTemplate);
    unlink(outTemplate);
  }
  run.err = ReadFile(errTemplate);
  unlink(errTemplate);
  return run;
}

Finished Cli(const std::vector<std::string>& args) { return RunProgram(KELVADO_CLI, args); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// --- Every printed identity for n = 1..20 is the window's copy, byte for byte.

struct FormatCase {
  const char* format;
  formulas::Notation notation;
};

struct FunctionCase {
  const char* argument;
  Function function;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format; }
void PrintTo(const FunctionCase& c, std::ostream* os) { *os << c.argument; }

class WindowCopies : public ::testing::TestWithParam<std::tuple<FunctionCase, FormatCase>> {};

TEST_P(WindowCopies, OneToTwentyAreTheCopiedIdentities) {
  const auto& [function, format] = GetParam();
  const Finished run = Cli({function.argument, "1..20", "--format", format.format});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_TRUE(run.out.ends_with('\n'));
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 20u);
  for (int n = 1; n <= 20; ++n) {
    const auto [formula, denominator] = formulas::Expansion(function.function, n);
    EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)],
              formulas::IdentityIn(format.notation, function.function, n, formula, denominator))
        << "n = " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllFunctionsAndForms, WindowCopies,
    ::testing::Combine(::testing::Values(FunctionCase{"cos", Function::kCos},
                                         FunctionCase{"sin", Function::kSin},
                                         FunctionCase{"tn", Function::kTn},
                                         FunctionCase{"ctg", Function::kCtg},
                                         FunctionCase{"tan", Function::kTn},
                                         FunctionCase{"cot", Function::kCtg}),
                       ::testing::Values(FormatCase{"text", formulas::Notation::kText},
                                         FormatCase{"latex", formulas::Notation::kLatex},
                                         FormatCase{"mathml", formulas::Notation::kMathml})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).argument) + "_" + std::get<1>(info.param).format;
    });

TEST(Output, TextIsTheDefaultAndOneNIsOneLine) {
  const Finished run = Cli({"tn", "5"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tn(5x) = (5*tn x-10*tn^3x+tn^5x)/(1-10*tn^2x+5*tn^4x)\n");
  EXPECT_EQ(run.err, "");
}

// --- Exact for large n: the printed texts at cos x = 3/5, sin x = 4/5.

// "tn(5x) = (N)/(D)" -> N and D; "cos(5x) = F" -> F and "".
std::pair<std::string, std::string> RightSide(const std::string& line, const std::string& left) {
  EXPECT_TRUE(line.starts_with(left + " = ")) << line.substr(0, 40);
  std::string right = line.substr(left.size() + 3);
  if (!right.starts_with('(')) return {right, {}};
  const std::size_t middle = right.find(")/(");
  EXPECT_NE(middle, std::string::npos);
  EXPECT_TRUE(right.ends_with(')'));
  return {right.substr(1, middle - 1), right.substr(middle + 3, right.size() - middle - 4)};
}

class ExactlyPrinted : public ::testing::TestWithParam<int> {};

TEST_P(ExactlyPrinted, EveryFunctionEqualsItsPartOfThreePlusFourIToTheN) {
  const int n = GetParam();
  const auto z = ThreePlusFourIToThe(n);
  const mpq_class re(z.re), im(z.im);
  const std::string argument = n == 1 ? "x" : std::to_string(n) + "x";
  const std::string count = std::to_string(n);
  struct Expected {
    const char* name;
    mpq_class first, second;  // the line (or numerator), the denominator
  };
  // cos and sin over 5^n; tn from (1 + i tn x)^n over 3^n; ctg from
  // (ctg x + i)^n over 4^n.
  const Expected expected[] = {{"cos", re / Power(5, n), 0},
                               {"sin", im / Power(5, n), 0},
                               {"tn", im / Power(3, n), re / Power(3, n)},
                               {"ctg", re / Power(4, n), im / Power(4, n)}};
  for (const Expected& e : expected) {
    const Finished run = Cli({e.name, count});
    ASSERT_EQ(run.status, 0) << e.name << ": " << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << e.name;
    const auto [first, second] = RightSide(lines[0], std::string(e.name) + "(" + argument + ")");
    EXPECT_EQ(ExactValueAtThreeFourFive(first), e.first) << e.name << " n = " << n;
    if (std::string_view(e.name) == "tn" || std::string_view(e.name) == "ctg") {
      EXPECT_EQ(ExactValueAtThreeFourFive(second), e.second) << e.name << " n = " << n;
    }
  }
}

std::vector<int> ExactCounts() {
  std::vector<int> ns;
  for (int n = 1; n <= 20; ++n) ns.push_back(n);
  for (int n : {21, 100, 500, 999, 1000}) ns.push_back(n);
  return ns;
}

INSTANTIATE_TEST_SUITE_P(Counts, ExactlyPrinted, ::testing::ValuesIn(ExactCounts()),
                         [](const auto& info) {
                           return std::string("n").append(std::to_string(info.param));
                         });

// --- Bad command lines: status 2, nothing on stdout, one line on stderr.

struct BadLine {
  const char* name;
  std::vector<std::string> args;
  std::string message;  // without the line end
};

void PrintTo(const BadLine& row, std::ostream* os) { *os << row.name; }

class BadCommandLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLines, OneLineOnStandardErrorAndStatusTwo) {
  const BadLine& row = GetParam();
  const Finished run = Cli(row.args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, row.message + "\n");
}

const std::string kNotWhole = " is not a whole number; N is a whole number from 1 to 1000, or a range A..B";
const std::string kNotRange = " is not a range; a range is A..B, whole numbers from 1 to 1000 with A <= B";

INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLines,
    ::testing::Values(
        BadLine{"nothing", {}, "kelvado-cli: FUNCTION and N are missing; usage: kelvado-cli FUNCTION N [--in FUNCTION] [--format text|latex|mathml|unicode|cas|spoken] [--width W]"},
        BadLine{"no_n", {"cos"}, "kelvado-cli: N is missing; usage: kelvado-cli FUNCTION N [--in FUNCTION] [--format text|latex|mathml|unicode|cas|spoken] [--width W]"},
        BadLine{"unknown_function", {"foo", "3"},
                "kelvado-cli: FUNCTION: \"foo\" is not a function; it is one of cos, sin, tn, ctg, ch, sh, th or cth (tan, cot, cosh, sinh, tanh and coth also work)"},
        BadLine{"function_names_are_lower_case", {"COS", "3"},
                "kelvado-cli: FUNCTION: \"COS\" is not a function; it is one of cos, sin, tn, ctg, ch, sh, th or cth (tan, cot, cosh, sinh, tanh and coth also work)"},
        BadLine{"letters_for_n", {"cos", "abc"}, "kelvado-cli: N: \"abc\"" + kNotWhole},
        BadLine{"fraction_for_n", {"sin", "2.5"}, "kelvado-cli: N: \"2.5\"" + kNotWhole},
        BadLine{"empty_n", {"sin", ""}, "kelvado-cli: N: \"\"" + kNotWhole},
        BadLine{"zero", {"cos", "0"}, "kelvado-cli: N: 0 is outside the allowed 1 to 1000"},
        BadLine{"one_past_the_largest", {"cos", "1001"}, "kelvado-cli: N: 1001 is outside the allowed 1 to 1000"},
        BadLine{"negative", {"tn", "-5"}, "kelvado-cli: N: -5 is outside the allowed 1 to 1000"},
        BadLine{"beyond_64_bits", {"ctg", "99999999999999999999999"},
                "kelvado-cli: N: 99999999999999999999999 is outside the allowed 1 to 1000"},
        BadLine{"reversed_range", {"cos", "5..3"},
                "kelvado-cli: N: the range 5..3 is reversed; a range A..B needs A <= B"},
        BadLine{"range_without_end", {"cos", "3.."}, "kelvado-cli: N: \"3..\"" + kNotRange},
        BadLine{"range_without_start", {"cos", "..5"}, "kelvado-cli: N: \"..5\"" + kNotRange},
        BadLine{"three_dots", {"cos", "1...5"}, "kelvado-cli: N: \"1...5\"" + kNotRange},
        BadLine{"two_ranges", {"cos", "1..2..3"}, "kelvado-cli: N: \"1..2..3\"" + kNotRange},
        BadLine{"range_ends_outside", {"sin", "1..1001"},
                "kelvado-cli: N: the range ends at 1001, outside the allowed 1 to 1000"},
        BadLine{"range_starts_outside", {"sin", "0..5"},
                "kelvado-cli: N: the range starts at 0, outside the allowed 1 to 1000"},
        BadLine{"extra_argument", {"cos", "3", "4"},
                "kelvado-cli: unexpected argument \"4\"; usage: kelvado-cli FUNCTION N [--in FUNCTION] [--format text|latex|mathml|unicode|cas|spoken] [--width W]"},
        BadLine{"unknown_long_option", {"cos", "3", "--foo"},
                "kelvado-cli: unknown option \"--foo\"; the options are -h/--help, -v/--version, --in FUNCTION, --format text|latex|mathml|unicode|cas|spoken and --width W"},
        BadLine{"unknown_short_option", {"-x", "cos", "3"},
                "kelvado-cli: unknown option \"-x\"; the options are -h/--help, -v/--version, --in FUNCTION, --format text|latex|mathml|unicode|cas|spoken and --width W"},
        BadLine{"format_without_value", {"cos", "3", "--format"},
                "kelvado-cli: --format needs a value: text, latex, mathml, unicode, cas or spoken"},
        BadLine{"unknown_format", {"cos", "3", "--format", "xml"},
                "kelvado-cli: --format: \"xml\" is not a format; --format is text, latex, mathml, unicode, cas or spoken"},
        BadLine{"format_twice", {"cos", "3", "--format", "latex", "--format", "text"},
                "kelvado-cli: --format is given more than once; give it once: text, latex, mathml, unicode, cas or spoken"},
        BadLine{"width_without_value", {"cos", "3", "--width"},
                "kelvado-cli: --width needs a value: a whole number from 40 to 1000000"},
        BadLine{"width_not_a_number", {"cos", "3", "--width", "wide"},
                "kelvado-cli: --width: \"wide\" is not a width; --width is a whole number from 40 to 1000000"},
        BadLine{"width_too_narrow", {"cos", "3", "--width", "39"},
                "kelvado-cli: --width: \"39\" is not a width; --width is a whole number from 40 to 1000000"},
        BadLine{"width_twice", {"cos", "3", "--width", "80", "--width", "90"},
                "kelvado-cli: --width is given more than once; give it once: a whole number from 40 to 1000000"},
        BadLine{"control_characters_are_escaped", {"cos", "1\n2"},
                "kelvado-cli: N: \"1\\x0a2\" is not a whole number; N is a whole number from 1 to 1000, or a range A..B"},
        BadLine{"long_arguments_are_cut", {std::string(60, 'c'), "3"},
                ("kelvado-cli: FUNCTION: \"" + std::string(40, 'c') +
                 "...\" is not a function; it is one of cos, sin, tn, ctg, ch, sh, th or cth (tan, cot, cosh, sinh, tanh and coth also work)")
                    }),
    [](const auto& info) { return std::string(info.param.name); });

// --- What is not an error.

TEST(GoodCommandLines, HelpVersionAndTheirPrecedence) {
  const Finished help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: kelvado-cli [OPTIONS] FUNCTION N"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--format FORMAT"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--width W"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("so that it fits a page"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(Cli({"-h"}).out, help.out);
  // Help is answered whatever else is wrong on the line.
  EXPECT_EQ(Cli({"foo", "0", "-h"}).out, help.out);

  const Finished version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("kelvado-cli ") + KELVADO_VERSION + "\n");
  EXPECT_EQ(Cli({"-v"}).out, version.out);
}

TEST(GoodCommandLines, OptionsAnywhereAndSignsAndTheEndOfOptions) {
  const std::string latex2 = "\\cos 2x = \\cos^{2}x-\\sin^{2}x\n";
  EXPECT_EQ(Cli({"--format", "latex", "cos", "2"}).out, latex2);
  EXPECT_EQ(Cli({"cos", "--format=latex", "2"}).out, latex2);
  EXPECT_EQ(Cli({"cos", "+2"}).out, "cos(2x) = cos^2x-sin^2x\n");
  EXPECT_EQ(Cli({"--", "cos", "2"}).out, "cos(2x) = cos^2x-sin^2x\n");
  EXPECT_EQ(Cli({"sin", "1000..1000"}).out, Cli({"sin", "1000"}).out);
}

TEST(GoodCommandLines, OutputThatCannotBeWrittenIsStatusOne) {
  const Finished run = RunProgram(KELVADO_CLI, {"cos", "5"}, {}, "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kelvado-cli: cannot write the output: No space left on device\n");
}

// --- The window program answers --help and --version without a display.

TEST(WindowProgram, HelpAndVersionNeedNoDisplay) {
  // No display to reach, and the X11 platform asked for: a QApplication made
  // here would abort the program.
  const std::vector<std::string> noDisplay{"QT_QPA_PLATFORM=xcb", "PATH=/usr/bin:/bin"};
  const Finished version = RunProgram(KELVADO_WINDOW, {"--version"}, noDisplay);
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("kelvado ") + KELVADO_VERSION + "\n");
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(RunProgram(KELVADO_WINDOW, {"-v"}, noDisplay).out, version.out);

  const Finished help = RunProgram(KELVADO_WINDOW, {"--help"}, noDisplay);
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_TRUE(help.out.starts_with("Usage: kelvado [-h|--help] [-v|--version] [Qt options]\n"))
      << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(RunProgram(KELVADO_WINDOW, {"-h"}, noDisplay).out, help.out);

  // Without them, the same environment does reach Qt, which finds no display.
  const Finished start = RunProgram(KELVADO_WINDOW, {}, noDisplay);
  EXPECT_NE(start.status, 0);
  EXPECT_EQ(start.out, "");
}

}  // namespace
