// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The two programs as a user runs them: command lines and exactly what comes
// back, from literal tables; kelvado-cli's identities against exact arithmetic
// for large n; and what the window program leaves to Qt.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "notation_reader.h"

namespace {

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

// Runs program with args, stdout and stderr into files (no pipe to fill up);
// stdout to `stdoutPath` instead when given, or closed when that is "-".
// `environment` replaces the environment when not empty.
Finished RunProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment = {},
                    const std::string& stdoutPath = {}) {
  char outTemplate[] = "/tmp/kelvado_out_XXXXXX";
  char errTemplate[] = "/tmp/kelvado_err_XXXXXX";
  const bool closed = stdoutPath == "-";
  const int outFd = stdoutPath.empty() ? mkstemp(outTemplate)
                    : closed           ? -1
                                       : open(stdoutPath.c_str(), O_WRONLY);
  const int errFd = mkstemp(errTemplate);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    if (closed) {
      close(STDOUT_FILENO);
    } else {
      dup2(outFd, STDOUT_FILENO);
    }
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
  if (!closed) close(outFd);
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

// --- The table of command lines: tests/cli_cases.txt and tests/cli_identities.txt.
//
// Each case is a command line as a user types it and exactly what comes back:
//   $ kelvado-cli ARG...     the command ("kelvado" runs the window program,
//                            without a display); an argument in double quotes may
//                            hold blanks and \" \\ \n \t \xHH; a last word >/dev/full
//                            or >&- sends standard output there or closes it
//   | TEXT                   a line of standard output ("|" alone: an empty line)
//   ! TEXT                   a line of standard error
//   ? N                      the exit status (0 when not given)
// Blank lines and lines starting with # between cases are skipped.

struct Case {
  std::string file;
  int line = 0;
  std::string command;  // as written after "$ "
  std::string program;
  std::vector<std::string> args;
  std::string stdoutTo;  // "", "/dev/full" or "-" (closed)
  std::string out, err;
  int status = 0;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.file << ":" << c.line << ": $ " << c.command;
}

// Splits the words of a command; throws on an unterminated quote or a bad escape.
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < command.size()) {
    if (command[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    bool quoted = false;
    for (; i < command.size() && (quoted || command[i] != ' '); ++i) {
      const char c = command[i];
      if (c == '"') {
        quoted = !quoted;
      } else if (c == '\\' && quoted) {
        if (++i == command.size()) throw std::runtime_error("an escape at the end: " + command);
        switch (command[i]) {
          case 'n': word += '\n'; break;
          case 't': word += '\t'; break;
          case '"': word += '"'; break;
          case '\\': word += '\\'; break;
          case 'x':
            if (i + 2 >= command.size()) throw std::runtime_error("a short \\x: " + command);
            word += static_cast<char>(std::stoi(command.substr(i + 1, 2), nullptr, 16));
            i += 2;
            break;
          default: throw std::runtime_error("an unknown escape: " + command);
        }
      } else {
        word += c;
      }
    }
    if (quoted) throw std::runtime_error("an unterminated quote: " + command);
    words.push_back(word);
  }
  return words;
}

std::vector<Case> ReadCases(const std::string& name) {
  std::ifstream in(std::string(KELVADO_TESTS_DIR) + "/" + name);
  if (!in) throw std::runtime_error("cannot read " + name);
  std::vector<Case> cases;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.starts_with("$ ")) {
      Case c;
      c.file = name;
      c.line = number;
      c.command = line.substr(2);
      std::vector<std::string> words = Words(c.command);
      if (words.empty()) throw std::runtime_error(name + ":" + std::to_string(number) + ": no program");
      if (words.back() == ">/dev/full" || words.back() == ">&-") {
        c.stdoutTo = words.back() == ">&-" ? "-" : "/dev/full";
        words.pop_back();
      }
      c.program = words.front();
      c.args.assign(words.begin() + 1, words.end());
      cases.push_back(std::move(c));
      continue;
    }
    if (line.empty() || line.starts_with('#')) continue;
    if (cases.empty()) throw std::runtime_error(name + ":" + std::to_string(number) + ": before any $");
    Case& c = cases.back();
    if (line == "|" || line.starts_with("| ")) {
      c.out += line.substr(std::min<std::size_t>(2, line.size())) + '\n';
    } else if (line == "!" || line.starts_with("! ")) {
      c.err += line.substr(std::min<std::size_t>(2, line.size())) + '\n';
    } else if (line.starts_with("? ")) {
      c.status = std::stoi(line.substr(2));
    } else {
      throw std::runtime_error(name + ":" + std::to_string(number) + ": not a case line: " + line);
    }
  }
  return cases;
}

std::vector<Case> AllCases() {
  std::vector<Case> all = ReadCases("cli_cases.txt");
  for (Case& c : ReadCases("cli_identities.txt")) all.push_back(std::move(c));
  return all;
}

// No display to reach, and the X11 platform asked for: a QApplication made by
// the window program would end it, so whatever answers must come first.
const std::vector<std::string> kNoDisplay{"QT_QPA_PLATFORM=xcb", "PATH=/usr/bin:/bin"};

class Table : public ::testing::TestWithParam<Case> {};

TEST_P(Table, ExactlyWhatTheTableSays) {
  const Case& c = GetParam();
  ASSERT_TRUE(c.program == "kelvado-cli" || c.program == "kelvado") << c.program;
  const bool window = c.program == "kelvado";
  const Finished run = RunProgram(window ? KELVADO_WINDOW : KELVADO_CLI, c.args,
                                  window ? kNoDisplay : std::vector<std::string>{}, c.stdoutTo);
  EXPECT_EQ(run.status, c.status);
  if (c.stdoutTo.empty()) {
    EXPECT_EQ(run.out, c.out);
  }
  EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, Table, ::testing::ValuesIn(AllCases()), [](const auto& info) {
  std::string name = info.param.file.substr(0, info.param.file.find('.')) + "_line" +
                     std::to_string(info.param.line);
  return name;
});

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

// As the README and the manual page show it: "kelvado-cli cos 1000 | wc -c"
// is 117502, all 501 terms, the middle one C(1000, 500) with its 300 digits.
TEST(LargeN, CosOfOneThousandXIsOneLineOf501Terms) {
  const Finished run = Cli({"cos", "1000"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.size(), 117502u);
  ASSERT_EQ(Lines(run.out).size(), 1u);
  std::size_t terms = 1;
  for (const char c : run.out) terms += c == '+' || c == '-' ? 1 : 0;
  EXPECT_EQ(terms, 501u);
  mpz_class middle;
  mpz_bin_uiui(middle.get_mpz_t(), 1000, 500);
  const std::string digits = middle.get_str();
  EXPECT_EQ(digits.size(), 300u);
  EXPECT_NE(run.out.find("+" + digits + "*cos^500x*sin^500x"), std::string::npos);
}

// --- The window program answers --help and --version without a display.

// Its --help and --version are in the table. Anything else, even what only
// begins like them or follows "--", is Qt's to read: without a display it
// ends the program with nothing on standard output.
class ReachesQt : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ReachesQt, AndQtFindsNoDisplay) {
  const Finished start = RunProgram(KELVADO_WINDOW, GetParam(), kNoDisplay);
  EXPECT_NE(start.status, 0);
  EXPECT_EQ(start.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReachesQt,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"-visual", "default"},
                      std::vector<std::string>{"-vx"}, std::vector<std::string>{"--versions"},
                      std::vector<std::string>{"-help"}, std::vector<std::string>{"--helpme"},
                      std::vector<std::string>{"-hv"}, std::vector<std::string>{"--", "-v"},
                      std::vector<std::string>{"--", "--help"}),
    [](const auto& info) {
      std::string name = "args";
      for (const std::string& a : info.param)
        for (const char c : a) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name + "_" + std::to_string(info.index);
    });

}  // namespace
