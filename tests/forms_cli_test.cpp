// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// kelvado-cli's forms and powers as a user runs them (the built binary): the
// README's and the manual page's examples with their literal output, the
// largest n and power read back exactly, and a table of bad requests, each
// with its one line on standard error, nothing on standard output, status 2.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "notation_reader.h"

// Runs the built program as a child process for each request and checks its exit status and both
// output streams. RunCli starts the child, waits for it, reads back what it wrote and returns a
// Finished for the test to inspect. Two tables of Line rows drive the parameterized suites, one
// for requests that succeed and one for those refused. Results too long to spell out go through
// ExactIdentity, which yields both sides of an identity for comparison. The environment declared
// here is handed to the child, which therefore inherits that of the test.
extern char** environ;

namespace {

struct Finished {
  // Stays -1 when the program could not be started, and is also -1 when a signal ended it. No exit
  // status is negative, so neither case can pass for a real result.
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const char* path) {
  // Binary mode keeps every byte as written, so the comparisons see the exact line ends. A file
  // that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// kelvado-cli with args, its standard output and error into files.
Finished RunCli(const std::vector<std::string>& args) {
  // These must be writable arrays, not pointers to literals, because mkstemp replaces the six X
  // characters in place with the name it chose. The same arrays later serve to read and remove the
  // files.
  char outPath[] = "/tmp/kelvado_forms_out_XXXXXX";
  char errPath[] = "/tmp/kelvado_forms_err_XXXXXX";
  // Files rather than pipes let the parent wait first and read afterwards. With a pipe, output of
  // 155103 bytes could fill the buffer and leave the child blocked while the parent waits for it.
  const int outFd = mkstemp(outPath);
  const int errFd = mkstemp(errPath);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions take effect in the child only, so the test's own output streams stay as they
  // are.
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  // The first entry is the program's own name by convention, so the arguments proper start at
  // index 1. The vector holds bare pointers into args, which must outlive the spawn.
  std::vector<char*> argv{const_cast<char*>(KELVADO_CLI)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The list has to end with a null pointer, as the child finds the end of its arguments by it.
  argv.push_back(nullptr);
  pid_t pid = 0;
  Finished run;
  // No shell is involved, so "*" and "^" in a request such as sin^2*cos^3 reach the program
  // untouched. A nonzero return means that no child exists, and the wait is skipped.
  if (posix_spawn(&pid, KELVADO_CLI, &actions, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    // Waiting must come before the files are read, otherwise the output could be incomplete.
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(outFd);
  close(errFd);
  // Opening by path starts at the beginning of the file. The descriptors from mkstemp share their
  // offset with the child's, which its writing has moved to the end.
  run.out = Slurp(outPath);
  run.err = Slurp(errPath);
  unlink(outPath);
  unlink(errPath);
  return run;
}

struct Line {
  const char* name;
  std::vector<std::string> args;
  // Rows for successful requests include the final line break, while rows for bad requests leave
  // it out and the test adds it.
  const char* expected;  // standard output, or for a bad request standard error
};
// Prints the name alone, since the full messages would swamp a failure report.
void PrintTo(const Line& line, std::ostream* os) { *os << line.name; }

class Examples : public ::testing::TestWithParam<Line> {};
// A new row for a power can be checked by hand at x = 0: for cos^5x the right side is (10 + 5 + 1)
// / 16 = 1, which is 1 to the fifth power.
TEST_P(Examples, PrintTheirIdentities) {
  const Finished run = RunCli(GetParam().args);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, GetParam().expected);
}

// The examples of --help, the README and kelvado(1), as they promise them.
INSTANTIATE_TEST_SUITE_P(
    Table, Examples,
    ::testing::Values(
        Line{"cos5_in_cos", {"cos", "5", "--in", "cos"}, "cos(5x) = 16*cos^5x-20*cos^3x+5*cos x\n"},
        Line{"sin5_in_cos", {"sin", "5", "--in", "cos"}, "sin(5x) = sin x*(16*cos^4x-12*cos^2x+1)\n"},
        Line{"sin5_in_sin", {"sin", "5", "--in", "sin"}, "sin(5x) = 16*sin^5x-20*sin^3x+5*sin x\n"},
        Line{"cos3_in_sin", {"cos", "3", "--in", "sin"}, "cos(3x) = cos x*(-4*sin^2x+1)\n"},
        Line{"ch5_mixed", {"ch", "5"}, "ch(5x) = ch^5x+10*ch^3x*sh^2x+5*ch x*sh^4x\n"},
        Line{"ch5_in_ch", {"ch", "5", "--in", "ch"}, "ch(5x) = 16*ch^5x-20*ch^3x+5*ch x\n"},
        Line{"ch4_in_sh", {"ch", "4", "--in", "sh"}, "ch(4x) = 8*sh^4x+8*sh^2x+1\n"},
        Line{"cas_name_for_in", {"cosh", "2", "--in", "sinh"}, "ch(2x) = 2*sh^2x+1\n"},
        Line{"tn_in_tn_is_the_default", {"tn", "2", "--in", "tn"}, "tn(2x) = (2*tn x)/(1-tn^2x)\n"},
        Line{"range_in_cos", {"cos", "1..3", "--in", "cos"},
             "cos(x) = cos x\ncos(2x) = 2*cos^2x-1\ncos(3x) = 4*cos^3x-3*cos x\n"},
        Line{"cos_power_5", {"cos^5"}, "cos^5x = (10*cos x+5*cos(3x)+cos(5x))/16\n"},
        Line{"sin2_cos3", {"sin^2*cos^3"}, "sin^2x*cos^3x = (2*cos x-cos(3x)-cos(5x))/16\n"},
        Line{"bare_name_in_a_product", {"sin*cos^2"}, "sin x*cos^2x = (sin x+sin(3x))/4\n"},
        Line{"ch_power_4", {"ch^4"}, "ch^4x = (3+4*ch(2x)+ch(4x))/8\n"},
        Line{"power_range", {"sin^1..3"},
             "sin(x) = sin x\nsin^2x = (1-cos(2x))/2\nsin^3x = (3*sin x-sin(3x))/4\n"},
        Line{"range_in_the_last_power", {"sin^2*cos^1..2"},
             "sin^2x*cos x = (cos x-cos(3x))/4\nsin^2x*cos^2x = (1-cos(4x))/8\n"},
        Line{"power_in_latex", {"cos^2", "--format", "latex"}, "\\cos^{2}x = \\frac{1+\\cos 2x}{2}\n"},
        Line{"form_in_cas", {"sin", "3", "--in", "cos", "--format", "cas"},
             "sin(3*x) = sin(x)*(4*cos(x)^2-1)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the same row type as the successful requests, but here expected is matched against standard
// error.
class BadRequests : public ::testing::TestWithParam<Line> {};
TEST_P(BadRequests, SayWhatIsWrongOnOneLine) {
  const Finished run = RunCli(GetParam().args);
  EXPECT_EQ(run.status, 2);
  // This matters most for ranges. In sh 1..3 --in sh only n = 2 has no such form, yet the line for
  // n = 1 must not appear either, so the whole range has to be accepted before anything is
  // printed.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, std::string(GetParam().expected) + "\n");
}

// The messages are compared in full, so any change of wording in the program needs the same change
// here. The limit of 1000 holds for a single power and for the sum of two: 600 and 401 are each
// allowed, but together they make 1001. A range may stand only in the last power, so
// sin^2*cos^1..2 is accepted while cos^1..3*sin is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BadRequests,
    ::testing::Values(
        Line{"sin4_in_sin_does_not_exist", {"sin", "4", "--in", "sin"},
             "kelvado-cli: sin(4x) has no form in sin x alone: for even n, sin(nx) is not a "
             "polynomial in sin x; its forms: in cos x and sin x (the default) and in cos x (sin x "
             "times a polynomial in cos x); --in takes cos here"},
        Line{"a_range_meets_one_that_does_not", {"sh", "1..3", "--in", "sh"},
             "kelvado-cli: sh(2x) has no form in sh x alone: for even n, sh(nx) is not a "
             "polynomial in sh x; its forms: in ch x and sh x (the default) and in ch x (sh x "
             "times a polynomial in ch x); --in takes ch here"},
        Line{"cos_in_a_hyperbolic_function", {"cos", "3", "--in", "ch"},
             "kelvado-cli: cos(3x) has no form in ch x: it is written in cos x and sin x; its "
             "forms: in cos x and sin x (the default), in cos x alone and in sin x (cos x times a "
             "polynomial in sin x); --in takes cos or sin here"},
        Line{"tn_stays_a_quotient", {"tn", "3", "--in", "cos"},
             "kelvado-cli: tn(3x) has no form in cos x: it is a quotient in tn x alone; its "
             "forms: the quotient in tn x (the default); --in takes tn here"},
        Line{"in_an_unknown_function", {"cos", "3", "--in", "exp"},
             "kelvado-cli: --in: \"exp\" is not a function; it is one of cos, sin, tn, ctg, ch, "
             "sh, th or cth (tan, cot, cosh, sinh, tanh and coth also work)"},
        Line{"power_zero", {"cos^0"}, "kelvado-cli: FUNCTION: the power 0 is outside the allowed 1 to 1000"},
        Line{"power_beyond", {"sin^1001"},
             "kelvado-cli: FUNCTION: the power 1001 is outside the allowed 1 to 1000"},
        Line{"powers_add_up_beyond", {"sin^600*cos^401"},
             "kelvado-cli: FUNCTION: the powers of sin^600*cos^401 add up to 1001, outside the "
             "allowed 1 to 1000"},
        Line{"power_of_an_unknown_function", {"exp^2"},
             "kelvado-cli: FUNCTION: \"exp\" is not a function; it is one of cos, sin, tn, ctg, ch, "
             "sh, th or cth (tan, cot, cosh, sinh, tanh and coth also work)"},
        Line{"power_of_a_quotient", {"tn^3"},
             "kelvado-cli: FUNCTION: tn^3 is not reduced: powers of cos, sin, ch and sh are"},
        Line{"power_not_a_number", {"cos^x"},
             "kelvado-cli: FUNCTION: \"cos^x\" is not a power; a POWER is NAME^P or NAME^P*NAME^Q, "
             "as cos^5 or sin^2*cos^3, P from 1 to 1000"},
        Line{"power_missing", {"cos^"},
             "kelvado-cli: FUNCTION: \"cos^\" is not a power; a POWER is NAME^P or NAME^P*NAME^Q, "
             "as cos^5 or sin^2*cos^3, P from 1 to 1000"},
        Line{"three_powers", {"sin*cos*sin"},
             "kelvado-cli: FUNCTION: \"sin*cos*sin\" has more than two powers; a POWER is NAME^P or "
             "NAME^P*NAME^Q, as cos^5 or sin^2*cos^3, P from 1 to 1000"},
        Line{"one_function_twice", {"sin^2*sin^3"},
             "kelvado-cli: FUNCTION: sin is given twice; a product is of the cosine and the sine "
             "once each"},
        Line{"trigonometric_and_hyperbolic", {"sh^2*cos"},
             "kelvado-cli: FUNCTION: sh^2*cos mixes trigonometric and hyperbolic functions; a "
             "product is of cos and sin or of ch and sh"},
        Line{"range_not_last", {"cos^1..3*sin"},
             "kelvado-cli: FUNCTION: \"cos^1..3*sin\" is not a power; a POWER is NAME^P or "
             "NAME^P*NAME^Q, as cos^5 or sin^2*cos^3, P from 1 to 1000"},
        Line{"reversed_power_range", {"cos^5..3"},
             "kelvado-cli: FUNCTION: the power of cos: the range 5..3 is reversed; a range A..B "
             "needs A <= B"},
        Line{"power_with_n", {"cos^5", "3"},
             "kelvado-cli: a POWER takes no N; usage: kelvado-cli POWER [--format FORMAT] "
             "[--width W], a POWER as cos^5, sin^2*cos^3 or cos^1..10"},
        Line{"power_with_in", {"cos^5", "--in", "cos"},
             "kelvado-cli: --in is for FUNCTION N; a POWER is written in cos(jx) and sin(jx)"},
        Line{"in_without_a_value", {"cos", "5", "--in"},
             "kelvado-cli: --in needs a value, a function of x: cos or sin, ch or sh"},
        Line{"in_twice", {"cos", "5", "--in", "cos", "--in", "sin"},
             "kelvado-cli: --in is given more than once; give it once, a function of x: cos or sin, "
             "ch or sh"},
        Line{"format_without_a_value_after_in", {"cos", "5", "--in", "cos", "--format"},
             "kelvado-cli: --format needs a value: text, latex, mathml, unicode, cas or spoken"},
        Line{"in_without_n", {"cos", "--in", "sin"},
             "kelvado-cli: N is missing; usage: kelvado-cli FUNCTION N [--in FUNCTION] [--format "
             "text|latex|mathml|unicode|cas|spoken] [--width W] [--steps]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Help, ShowsBothFormsOfTheCommandAndTheNewOption) {
  const Finished help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  // Only these fragments are fixed, so the rest of the help text may change freely. Within them,
  // spaces and line breaks count, including the column where the example's result begins.
  EXPECT_NE(help.out.find("Usage: kelvado-cli [OPTIONS] FUNCTION N\n       kelvado-cli [OPTIONS] POWER\n"),
            std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--in FUNCTION"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("kelvado-cli cos^5                 cos^5x = (10*cos x+5*cos(3x)+cos(5x))/16\n"),
            std::string::npos) << help.out;
}

// --help's example of a range of powers: one reduction a line, each exactly true.
TEST(PowerRange, OneTrueReductionALine) {
  const Finished run = RunCli({"sh^1..10"});
  ASSERT_EQ(run.status, 0);
  std::size_t begin = 0;
  int lines = 0;
  // Each pass takes the text up to the next line break and then moves begin just beyond it. The
  // loop ends when no line break is left.
  for (std::size_t end; (end = run.out.find('\n', begin)) != std::string::npos; begin = end + 1) {
    const std::string line = run.out.substr(begin, end - begin);
    ++lines;
    // The line number is also the power, as the range starts at 1. The first power is written as
    // sh(x), without an exponent, so it needs its own prefix.
    const std::string left = lines == 1 ? "sh(x) = " : "sh^" + std::to_string(lines) + "x = ";
    EXPECT_TRUE(line.starts_with(left)) << line;
    const auto sides = testing_support::ExactIdentity(line);
    EXPECT_EQ(sides.left, sides.right) << line;
  }
  EXPECT_EQ(lines, 10);
  // After the last line break begin equals the size, which proves that no unfinished line follows.
  EXPECT_EQ(begin, run.out.size());
}

// The largest n and power, read back exactly; cos 1000 --in cos is the
// length the README gives.
TEST(Largest, ReadBackExactly) {
  // The first list names its type so that the compiler can deduce the element type for the others.
  // The sinh row uses 999 because an even n has no form in sh x alone, and the product row reaches
  // the limit as 500 + 500 = 1000.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"cos", "1000", "--in", "cos"}, {"sin", "1000", "--in", "cos"},
        {"sh", "999", "--in", "sh"}, {"cos^1000"}, {"sin^500*cos^500"}, {"sh^1000"}}) {
    const Finished run = RunCli(args);
    ASSERT_EQ(run.status, 0) << args[0];
    // Must stop the test on failure: with empty output, size() - 1 below would wrap around to a
    // huge length. The line break is cut off because ExactIdentity is given a bare identity.
    ASSERT_TRUE(run.out.ends_with("\n"));
    const auto sides = testing_support::ExactIdentity(run.out.substr(0, run.out.size() - 1));
    EXPECT_EQ(sides.left, sides.right) << args[0];
  }
  // The count includes the final line break, so the identity itself has 155102 characters.
  EXPECT_EQ(RunCli({"cos", "1000", "--in", "cos"}).out.size(), 155103u);
}

}  // namespace
