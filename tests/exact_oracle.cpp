// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "exact_oracle.h"

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace testing_support {
namespace {

// Evaluates a formula text exactly, by recursive descent with one position that only moves
// forward: a sum reads terms, a term reads an optional coefficient and one or two factors, and a
// factor takes its value from the table and raises it to its power. A departure from the notation
// throws. Powers of 3 + 4i are built separately by multiplication, which gives a second route to
// the same values: 2*cos^2x-1 reads as 18/25 - 1 = -7/25, and (3 + 4i)^2 is -7 + 24i.
[[noreturn]] void Fail(std::string_view text, std::size_t pos, const std::string& why) {
  throw std::invalid_argument(why + " at index " + std::to_string(pos) + " of a text of " +
                              std::to_string(text.size()) + " characters");
}

// Each function's value at the point, as numerator and denominator.
const std::map<std::string, std::pair<long, long>, std::less<>> kValues{
    {"cos", {3, 5}}, {"sin", {4, 5}}, {"tn", {4, 3}}, {"ctg", {3, 4}}};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // An empty text is 0. The first term takes no sign, so a leading minus reaches Factor and fails
  // there.
  mpq_class Sum() {
    mpq_class sum = 0;
    bool first = true;
    while (pos_ < text_.size()) {
      int sign = +1;
      if (!first) {
        if (Peek() == '-') sign = -1;
        else if (Peek() != '+') Fail(text_, pos_, "a later term must start with + or -");
        ++pos_;
      }
      first = false;
      sum += sign * Term();
    }
    return sum;
  }

 private:
  // The zero byte past the end matches nothing in the notation, so callers need no length check.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool AtDigit() const { return std::isdigit(static_cast<unsigned char>(Peek())) != 0; }

  std::string Digits() {
    if (!AtDigit()) Fail(text_, pos_, "a number was expected");
    if (Peek() == '0') Fail(text_, pos_, "no leading zero");
    const std::size_t start = pos_;
    while (AtDigit()) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  mpq_class Term() {
    mpq_class value = 1;
    if (AtDigit()) {
      const std::string digits = Digits();
      if (Peek() != '*') {
        if (digits != "1") Fail(text_, pos_, "a coefficient must be followed by a factor");
        return 1;  // the bare constant
      }
      if (digits == "1") Fail(text_, pos_, "coefficient 1 is never written");
      ++pos_;
      value = mpz_class(digits);
    }
    value *= Factor();
    // A third factor is not read here: its "*" is left to Sum, which rejects it.
    if (Peek() == '*') {
      ++pos_;
      value *= Factor();
    }
    return value;
  }

  mpq_class Factor() {
    for (const auto& [name, fraction] : kValues) {
      if (text_.substr(pos_, name.size()) != name) continue;
      pos_ += name.size();
      int power = 1;
      if (Peek() == ' ') {
        ++pos_;
      } else {
        if (Peek() != '^') Fail(text_, pos_, "a power must start with ^ or a blank");
        ++pos_;
        const std::string digits = Digits();
        // Six digits at most keep stoi within the range of int.
        if (digits.size() > 6) Fail(text_, pos_, "an exponent too large");
        power = std::stoi(digits);
        if (power < 2) Fail(text_, pos_, "power 1 is written with a blank");
      }
      if (Peek() != 'x') Fail(text_, pos_, "a factor must end in x");
      ++pos_;
      return Power(fraction.first, power) / Power(fraction.second, power);
    }
    Fail(text_, pos_, "a function name was expected");
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

mpq_class ExactValueAtThreeFourFive(std::string_view formula) { return Reader(formula).Sum(); }

GaussianInteger ThreePlusFourIToThe(int n) {
  GaussianInteger z{1, 0};
  for (int i = 0; i < n; ++i) {
    // (a + bi)(3 + 4i) = (3a - 4b) + (4a + 3b)i
    mpz_class re = 3 * z.re - 4 * z.im;
    // Needs the old z.re, so z is replaced only after both parts are computed.
    mpz_class im = 4 * z.re + 3 * z.im;
    z = {std::move(re), std::move(im)};
  }
  return z;
}

// Both arguments are passed to GMP as unsigned, so neither may be negative.
mpq_class Power(long base, int n) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), static_cast<unsigned long>(base), static_cast<unsigned long>(n));
  return mpq_class(result);
}

}  // namespace testing_support
