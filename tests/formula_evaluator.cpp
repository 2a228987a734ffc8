// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "formula_evaluator.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace testing_support {
namespace {

// Reads formula text strictly into signed terms and evaluates them in floating point. ParseFormula
// hands the text to a Parser, whose Terms loop calls ReadTerm, which calls ReadFactor; they all
// advance one shared index, and whatever one step leaves unread is judged by the next. The result
// is plain data that Evaluate and AbsoluteSum add up through TermValue.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::vector<Term> Terms() {
    std::vector<Term> terms;
    while (pos_ < text_.size()) {
      Term term{+1, 1, {}};
      // The first term takes no sign, so a text starting with + or - fails in ReadFactor.
      if (!terms.empty()) {
        if (Peek() == '+') term.sign = +1;
        else if (Peek() == '-') term.sign = -1;
        else Fail("a later term must start with + or -");
        ++pos_;
      }
      ReadTerm(term);
      terms.push_back(term);
    }
    return terms;
  }

 private:
  // Gives '\0' past the end, which equals none of the characters the callers look for, so they
  // need no length check.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::invalid_argument(why + " at index " + std::to_string(pos_) + " of \"" +
                                std::string(text_) + "\"");
  }

  int ReadNumber() {
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail("a number was expected");
    if (Peek() == '0') Fail("no leading zero");
    std::int64_t v = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) v = v * 10 + (text_[pos_++] - '0');
    return static_cast<int>(v);
  }

  // Takes at most two factors: a third * is left unread and then refused by Terms.
  void ReadTerm(Term& term) {
    if (std::isdigit(static_cast<unsigned char>(Peek()))) {
      term.coefficient = ReadNumber();
      if (Peek() == '*') {
        if (term.coefficient == 1) Fail("coefficient 1 is never written");
        ++pos_;
      } else {
        if (term.coefficient != 1) Fail("a coefficient must be followed by a factor");
        return;  // the bare constant "1"
      }
    }
    term.factors.push_back(ReadFactor());
    if (Peek() == '*') {
      ++pos_;
      term.factors.push_back(ReadFactor());
    }
  }

  Factor ReadFactor() {
    // No name is a prefix of another, so the order of trying does not matter.
    for (const char* name : {"cos", "sin", "ctg", "tn"}) {
      const std::string_view n(name);
      if (text_.substr(pos_, n.size()) == n) {
        pos_ += n.size();
        if (Peek() == ' ') {
          ++pos_;
          if (Peek() != 'x') Fail("a blank must be followed by x");
          ++pos_;
          return {std::string(n), 1};
        }
        if (Peek() != '^') Fail("a power must start with ^ or a blank");
        ++pos_;
        const int power = ReadNumber();
        if (power < 2) Fail("power 1 is written with a blank");
        if (Peek() != 'x') Fail("an exponent must end in x");
        ++pos_;
        return {std::string(n), power};
      }
    }
    Fail("a function name was expected");
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

double FunctionValue(const std::string& name, double x) {
  if (name == "cos") return std::cos(x);
  if (name == "sin") return std::sin(x);
  if (name == "tn") return std::tan(x);
  // ctg, the only other name ReadFactor lets through.
  return 1.0 / std::tan(x);
}

// Leaves out the sign, which Evaluate applies and AbsoluteSum has no use for.
double TermValue(const Term& term, double x) {
  double v = static_cast<double>(term.coefficient);
  for (const Factor& f : term.factors) v *= std::pow(FunctionValue(f.name, x), f.power);
  return v;
}

}  // namespace

std::vector<Term> ParseFormula(std::string_view text) { return Parser(text).Terms(); }

double Evaluate(const std::vector<Term>& terms, double x) {
  double sum = 0;
  for (const Term& t : terms) sum += t.sign * TermValue(t, x);
  return sum;
}

// Shows how much cancels: for cos^2x-sin^2x at x = pi/4 Evaluate gives about 0, while this gives
// about 0.5+0.5 = 1.
double AbsoluteSum(const std::vector<Term>& terms, double x) {
  double sum = 0;
  for (const Term& t : terms) sum += std::fabs(TermValue(t, x));
  return sum;
}

}  // namespace testing_support
