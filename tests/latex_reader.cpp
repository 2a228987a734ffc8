// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "latex_reader.h"

#include <cctype>
#include <stdexcept>

namespace testing_support {
namespace {

// Turns LaTeX back into terms in one strict left-to-right pass, so a text is either read whole or
// rejected with std::invalid_argument naming the index. ParseLatexIdentity cuts at the first " =
// ", keeps the left side as text and hands the right side, or each group of a \frac, to
// ParseLatexFormula. That builds a Reader, whose Terms, ReadTerm and ReadFactor share the position
// pos_ and only move it forward.
[[noreturn]] void Fail(std::string_view text, std::size_t pos, const std::string& why) {
  throw std::invalid_argument(why + " at index " + std::to_string(pos) + " of \"" +
                              std::string(text) + "\"");
}

// Holds a view, so the text must outlive the reader. For example 3\cos^{2}x-\cos x gives a term
// with coefficient 3 and one cos of power 2, then one with sign -1, coefficient 1 and a cos of
// power 1.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::vector<Term> Terms() {
    std::vector<Term> terms;
    while (pos_ < text_.size()) {
      Term term{+1, 1, {}};
      // Only later terms carry a sign; a leading - stays unread here and then fails in ReadFactor.
      // An empty text never enters the loop and gives no terms.
      if (!terms.empty()) {
        if (Peek() == '+') term.sign = +1;
        else if (Peek() == '-') term.sign = -1;
        else Fail(text_, pos_, "a later term must start with + or -");
        ++pos_;
      }
      ReadTerm(term);
      terms.push_back(term);
    }
    return terms;
  }

 private:
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool AtDigit() const { return std::isdigit(static_cast<unsigned char>(Peek())) != 0; }

  std::int64_t ReadNumber() {
    if (!AtDigit()) Fail(text_, pos_, "a number was expected");
    if (Peek() == '0') Fail(text_, pos_, "no leading zero");
    std::int64_t v = 0;
    while (AtDigit()) v = v * 10 + (text_[pos_++] - '0');
    return v;
  }

  void ReadTerm(Term& term) {
    if (AtDigit()) {
      term.coefficient = ReadNumber();
      // No backslash after the number means that no factor follows, which is allowed for 1 alone:
      // 12 on its own is rejected, and so is 1\cos x just below.
      if (Peek() != '\\') {
        if (term.coefficient != 1) Fail(text_, pos_, "a coefficient must be followed by a factor");
        return;  // the constant "1"
      }
      if (term.coefficient == 1) Fail(text_, pos_, "coefficient 1 is never written");
    }
    do {
      term.factors.push_back(ReadFactor());
    } while (Peek() == '\\');
  }

  Factor ReadFactor() {
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"\\cos", "cos"},
        {"\\sin", "sin"},
        {"\\operatorname{tn}", "tn"},
        {"\\operatorname{ctg}", "ctg"},
    };
    for (const auto& [command, name] : kNames) {
      if (text_.substr(pos_, command.size()) != command) continue;
      pos_ += command.size();
      if (Peek() == ' ') {
        ++pos_;
        if (Peek() != 'x') Fail(text_, pos_, "a blank must be followed by x");
        ++pos_;
        return {name, 1, 1};
      }
      if (text_.substr(pos_, 2) != "^{") Fail(text_, pos_, "a power must start with ^{ or a blank");
      pos_ += 2;
      const auto power = ReadNumber();
      if (power < 2) Fail(text_, pos_, "power 1 is written with a blank");
      if (text_.substr(pos_, 2) != "}x") Fail(text_, pos_, "an exponent must end in }x");
      pos_ += 2;
      return {name, 1, static_cast<int>(power)};
    }
    Fail(text_, pos_, "a function was expected");
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// The group that starts at text[open] == '{', without its braces; `next` is set
// to the index after the closing brace.
std::string_view Group(std::string_view text, std::size_t open, std::size_t& next) {
  if (open >= text.size() || text[open] != '{') Fail(text, open, "{ was expected");
  // Depth counts nested braces, as in \operatorname{tn}, so the group ends only at the brace that
  // brings it back to 0.
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) {
      next = i + 1;
      return text.substr(open + 1, i - open - 1);
    }
  }
  Fail(text, open, "unbalanced braces");
}

}  // namespace

std::vector<Term> ParseLatexFormula(std::string_view latex) { return Reader(latex).Terms(); }

LatexIdentity ParseLatexIdentity(std::string_view latex) {
  const std::size_t equals = latex.find(" = ");
  if (equals == std::string_view::npos) Fail(latex, 0, "\" = \" was expected");
  LatexIdentity identity;
  identity.left = std::string(latex.substr(0, equals));
  const std::string_view right = latex.substr(equals + 3);
  constexpr std::string_view kFrac = "\\frac";
  if (!right.starts_with(kFrac)) {
    identity.line = ParseLatexFormula(right);
    return identity;
  }
  std::size_t next = 0;
  const std::string_view numerator = Group(right, kFrac.size(), next);
  // The second group must open exactly where the first ended. The start is passed by value and the
  // result by reference, so one variable can serve as both.
  const std::string_view denominator = Group(right, next, next);
  if (next != right.size()) Fail(right, next, "nothing may follow the fraction");
  identity.line = ParseLatexFormula(numerator);
  identity.denominator = ParseLatexFormula(denominator);
  return identity;
}

}  // namespace testing_support
