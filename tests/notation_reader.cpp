// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "notation_reader.h"

#include <array>
#include <cctype>
#include <map>
#include <stdexcept>
#include <utility>

namespace testing_support {
namespace {

// Turns a formula's text into exact rational numbers with one cursor that moves forward over the
// string. ReadSum gives a list of terms for ExactSum to evaluate, while ExactSide computes the
// value as it parses: sums call products, products call atoms, and an atom calls back for a
// bracket. Both ways read a factor in ReadFactor and take its value from ValueAt, so they share
// one set of names and one point. A reader serves a single parse, since its position is never set
// back, and a syntax error leaves through this function as an exception.
[[noreturn]] void Fail(std::string_view text, std::size_t pos, const std::string& why) {
  throw std::invalid_argument(why + " at index " + std::to_string(pos) + " of \"" +
                              std::string(text.substr(0, 80)) +
                              (text.size() > 80 ? "...\"" : "\""));
}

// No name here is a prefix of another, so at most one matches at a position; ReadFactor's length
// test would pick the longest if that changed.
constexpr std::array<std::string_view, 8> kNames{"cos", "sin", "tn", "ctg", "ch", "sh", "th", "cth"};

// Raises the two parts separately: 3/5 to the power 2 gives 9/25. The power must not be negative,
// as the cast would turn it into a huge exponent.
mpq_class Raise(const mpq_class& value, int power) {
  mpz_class num, den;
  mpz_pow_ui(num.get_mpz_t(), value.get_num_mpz_t(), static_cast<unsigned long>(power));
  mpz_pow_ui(den.get_mpz_t(), value.get_den_mpz_t(), static_cast<unsigned long>(power));
  mpq_class result(num, den);
  // GMP's rational arithmetic expects lowest terms, and the constructor from two integers does not
  // reduce.
  result.canonicalize();
  return result;
}

// (3 + 4i)^j, remembered: identities of large n ask for every j up to n.
const std::pair<mpz_class, mpz_class>& ThreePlusFourI(int j) {
  // Entry i holds the i-th power, so the table starts with 1 and grows by (3, 4), then (-7, 24). j
  // must be 0 or more.
  static std::vector<std::pair<mpz_class, mpz_class>> powers{{1, 0}};
  while (static_cast<int>(powers.size()) <= j) {
    const auto& [re, im] = powers.back();
    // (a + bi)(3 + 4i) = (3a - 4b) + (4a + 3b)i
    powers.emplace_back(3 * re - 4 * im, 4 * re + 3 * im);
  }
  // The reference holds until a call with a larger j lets the vector reallocate.
  return powers[static_cast<std::size_t>(j)];
}

class Reader {
 public:
  // Keeps a view, so the characters must outlive the reader.
  explicit Reader(std::string_view text) : text_(text) {}

  std::vector<Term> PlainSum() {
    std::vector<Term> terms;
    while (pos_ < text_.size()) {
      Term term;
      // The first term keeps sign +1; a leading minus is not taken here and ends in ReadFactor's
      // exception.
      if (!terms.empty()) {
        if (Peek() != '+' && Peek() != '-') Fail(text_, pos_, "a later term must start with + or -");
        term.sign = Peek() == '-' ? -1 : +1;
        ++pos_;
      }
      if (AtDigit()) {
        term.coefficient = mpz_class(Digits());
        if (Peek() != '*') {
          // Of the bare numbers only 1 may stand as a term, as in "1-10*tn^2x"; a lone 5 throws.
          if (term.coefficient != 1) Fail(text_, pos_, "a coefficient must be followed by a factor");
          terms.push_back(std::move(term));  // the bare constant 1
          continue;
        }
        if (term.coefficient == 1) Fail(text_, pos_, "coefficient 1 is never written");
        ++pos_;
      }
      term.factors.push_back(ReadFactor());
      while (Peek() == '*') {
        ++pos_;
        term.factors.push_back(ReadFactor());
      }
      terms.push_back(std::move(term));
    }
    if (terms.empty()) Fail(text_, pos_, "an empty sum");
    return terms;
  }

  mpq_class Expression() {
    mpq_class value = 0;
    bool first = true;
    while (true) {
      int sign = +1;
      if (Peek() == '+' || Peek() == '-') {
        if (first && Peek() == '+') Fail(text_, pos_, "a first term has no +");
        sign = Peek() == '-' ? -1 : +1;
        ++pos_;
      } else if (!first) {
        // Stops at whatever follows a finished product without judging it: Atom then asks for the
        // closing bracket, WholeSide for the end of the text.
        return value;
      }
      first = false;
      // The sign covers the whole product: 1-2*3 adds -1 times 6 and gives -5.
      value += sign * Product();
    }
  }

  mpq_class WholeSide() {
    const mpq_class value = Expression();
    if (pos_ != text_.size()) Fail(text_, pos_, "unexpected text");
    return value;
  }

  std::size_t pos() const { return pos_; }

 private:
  // The null character at the end equals none of the characters tested for, so callers need no
  // bounds check of their own.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool AtDigit() const { return std::isdigit(static_cast<unsigned char>(Peek())) != 0; }

  std::string Digits() {
    if (!AtDigit()) Fail(text_, pos_, "a number was expected");
    if (Peek() == '0' && pos_ + 1 < text_.size() &&
        std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))
      Fail(text_, pos_, "no leading zero");
    const std::size_t start = pos_;
    while (AtDigit()) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  int SmallNumber(const char* what) {
    const std::string digits = Digits();
    // At most six digits keep std::stoi within the range of int.
    if (digits.size() > 6) Fail(text_, pos_, std::string(what) + " too large");
    return std::stoi(digits);
  }

  mpq_class Product() {
    mpq_class value = Atom();
    // Works from left to right, so 8/2*3 is 12.
    while (Peek() == '*' || Peek() == '/') {
      const bool divide = Peek() == '/';
      ++pos_;
      if (divide) {
        // A function needs brackets as a divisor: 1/(cos x) is read, 1/cos x throws.
        if (Peek() != '(' && !AtDigit()) Fail(text_, pos_, "a division by a number or a bracket");
        const mpq_class divisor = Atom();
        if (divisor == 0) Fail(text_, pos_, "a division by zero");
        value /= divisor;
      } else {
        value *= Atom();
      }
    }
    return value;
  }

  mpq_class Atom() {
    if (AtDigit()) return mpq_class(mpz_class(Digits()));
    if (Peek() == '(') {
      ++pos_;
      const mpq_class value = Expression();
      if (Peek() != ')') Fail(text_, pos_, "a bracket is not closed");
      ++pos_;
      return value;
    }
    const Factor f = ReadFactor();
    // The power applies to the value at the multiple angle: cos^2(3x) is (-117/125)^2 =
    // 13689/15625.
    return Raise(ValueAt(f.name, f.multiple), f.power);
  }

  Factor ReadFactor() {
    Factor f;
    for (const std::string_view name : kNames) {
      // substr throws std::out_of_range for a start beyond the end; pos_ moves only over
      // characters already matched, so it never gets there.
      if (text_.substr(pos_, name.size()) == name &&
          (f.name.empty() || name.size() > f.name.size()))
        f.name = name;
    }
    if (f.name.empty()) Fail(text_, pos_, "a function name was expected");
    pos_ += f.name.size();
    if (Peek() == '^') {
      ++pos_;
      f.power = SmallNumber("an exponent");
      if (f.power < 2) Fail(text_, pos_, "power 1 or 0 is never written");
      // After a power the x follows without a blank; anything else must be the bracket form.
      if (Peek() == 'x') {
        ++pos_;
        return f;
      }
    } else if (Peek() == ' ') {
      ++pos_;
      if (Peek() != 'x') Fail(text_, pos_, "x after the blank");
      ++pos_;
      return f;
    }
    if (Peek() != '(') Fail(text_, pos_, "an argument: \" x\", \"x\" after a power, or \"(jx)\"");
    ++pos_;
    // "(x)" has no number and leaves the multiple at 1.
    if (AtDigit()) {
      f.multiple = SmallNumber("a multiple");
      if (f.multiple < 2) Fail(text_, pos_, "a multiple below 2 is never written");
    }
    if (text_.substr(pos_, 2) != "x)") Fail(text_, pos_, "an argument ends in x)");
    pos_ += 2;
    return f;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<Term> ReadSum(std::string_view text) { return Reader(text).PlainSum(); }

mpq_class ExactSum(const std::vector<Term>& terms) {
  mpq_class sum = 0;
  for (const Term& term : terms) {
    // A term without factors counts as its coefficient, and an empty list sums to 0.
    mpq_class value = term.coefficient;
    for (const Factor& f : term.factors) value *= Raise(ValueAt(f.name, f.multiple), f.power);
    sum += term.sign * value;
  }
  return sum;
}

mpq_class ExactSide(std::string_view text) { return Reader(text).WholeSide(); }

ExactSides ExactIdentity(std::string_view text) {
  const std::size_t equals = text.find(" = ");
  // The second search starts one character on, so even a second sign sharing a blank with the
  // first, as in " = = ", is found.
  if (equals == std::string_view::npos || text.find(" = ", equals + 1) != std::string_view::npos)
    throw std::invalid_argument("an identity has one \" = \": \"" + std::string(text.substr(0, 80)) + "\"");
  return {ExactSide(text.substr(0, equals)), ExactSide(text.substr(equals + 3))};
}

mpq_class ValueAt(std::string_view name, int multiple) {
  if (name == "cos" || name == "sin" || name == "tn" || name == "ctg") {
    const auto& [re, im] = ThreePlusFourI(multiple);
    const mpq_class five = Power(5, multiple);
    // The length of (3 + 4i)^j is 5^j, so dividing by it gives a point on the unit circle: for 2,
    // -7/25 and 24/25. A multiple of 0 would make s zero and ctg a division by zero; ReadFactor
    // never yields one.
    const mpq_class c = re / five, s = im / five;
    if (name == "cos") return c;
    if (name == "sin") return s;
    return name == "tn" ? mpq_class(s / c) : mpq_class(c / s);
  }
  // For multiple 1 these are 3 and 1/3, hence ch = 5/3, sh = 4/3 and th = 4/5.
  const mpq_class up = Power(3, multiple), down = 1 / up;
  const mpq_class ch = (up + down) / 2, sh = (up - down) / 2;
  if (name == "ch") return ch;
  if (name == "sh") return sh;
  if (name == "th") return sh / ch;
  if (name == "cth") return ch / sh;
  throw std::invalid_argument("no function " + std::string(name));
}

GaussianInteger ThreePlusFourIToThe(int n) {
  const auto& [re, im] = ThreePlusFourI(n);
  return {re, im};
}

mpq_class ExactValueAtThreeFourFive(std::string_view text) { return ExactSum(ReadSum(text)); }

// Both arguments must be 0 or more, because GMP takes them unsigned.
mpq_class Power(long base, int n) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), static_cast<unsigned long>(base), static_cast<unsigned long>(n));
  return mpq_class(result);
}

}  // namespace testing_support
