// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "step_reader.h"

#include <cctype>
#include <optional>
#include <stdexcept>

namespace testing_support {
namespace {

// Evaluates formulas written as text, exactly and without rounding, as complex numbers with
// rational parts. Reading and computing are one pass with no syntax tree: Whole calls Expression,
// which descends through Term and Factor to Primary, and brackets lead back to Expression. All
// these steps share one position in the text and one current value of k, which Sum changes while
// it rereads its body. Functions of x are worked out from powers of two fixed points, and text
// that does not fit ends in an exception. EquationsOfLine evaluates nothing: it only cuts a line
// into pieces.
Gaussian Real(const mpq_class& value) { return {value, 0}; }
Gaussian operator+(const Gaussian& a, const Gaussian& b) { return {a.re + b.re, a.im + b.im}; }
Gaussian operator-(const Gaussian& a, const Gaussian& b) { return {a.re - b.re, a.im - b.im}; }
Gaussian operator*(const Gaussian& a, const Gaussian& b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
Gaussian operator/(const Gaussian& a, const Gaussian& b) {
  const mpq_class norm = b.re * b.re + b.im * b.im;
  // A sum of two rational squares is zero only when both parts are, so this rejects exactly the
  // zero divisor.
  if (norm == 0) throw std::invalid_argument("division by zero");
  const Gaussian conjugate{b.re / norm, -b.im / norm};
  return a * conjugate;
}
// Squares the base once per binary digit of the exponent: for 5 (101) it multiplies in base and
// base^4. A negative exponent inverts the base first, so zero to a negative power throws; an
// exponent of 0 gives 1.
Gaussian Power(Gaussian base, long exponent) {
  if (exponent < 0) return Power(Gaussian{1, 0} / base, -exponent);
  Gaussian result{1, 0};
  while (exponent > 0) {
    if (exponent & 1) result = result * base;
    base = base * base;
    exponent >>= 1;
  }
  return result;
}

long WholeOf(const Gaussian& value) {
  // GMP keeps results in lowest terms, so a whole number such as 6/3 has denominator 1 here.
  if (value.im != 0 || value.re.get_den() != 1 || !value.re.get_num().fits_slong_p())
    throw std::invalid_argument("an exponent or index that is not a whole number");
  return value.re.get_num().get_si();
}

// e^(ijx) at cos x = 3/5, sin x = 4/5.
Gaussian Circle(long j) { return Power(Gaussian{mpq_class(3, 5), mpq_class(4, 5)}, j); }
// e^(jx) at e^x = 3.
Gaussian Exponential(long j) { return Power(Gaussian{3, 0}, j); }

// For j = 2, Circle gives (-7 + 24i)/25, so cos is -7/25 and sin 24/25, while ch is (9 + 1/9)/2 =
// 41/9. At j = 0, ctg and cth divide by zero and throw.
Gaussian FunctionAt(std::string_view name, long j) {
  const Gaussian c = Real(Circle(j).re), s = Real(Circle(j).im);
  const Gaussian half{mpq_class(1, 2), 0};
  const Gaussian ch = (Exponential(j) + Exponential(-j)) * half;
  const Gaussian sh = (Exponential(j) - Exponential(-j)) * half;
  if (name == "cos") return c;
  if (name == "sin") return s;
  if (name == "tn") return s / c;
  if (name == "ctg") return c / s;
  if (name == "ch") return ch;
  if (name == "sh") return sh;
  if (name == "th") return sh / ch;
  if (name == "cth") return ch / sh;
  throw std::invalid_argument("unknown function " + std::string(name));
}

class Reader {
 public:
  explicit Reader(std::string_view text, std::optional<long> k = std::nullopt) : text_(text), k_(k) {}

  Gaussian Whole() {
    Gaussian value = Expression();
    if (pos_ != text_.size()) Fail("unread text");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::invalid_argument(what + " at " + std::to_string(pos_) + " in \"" + std::string(text_) + '"');
  }
  bool At(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
  // Moves past s only on a match; a miss leaves the position alone, so callers can try
  // alternatives in turn.
  bool Take(std::string_view s) {
    if (!At(s)) return false;
    pos_ += s.size();
    return true;
  }
  void Expect(std::string_view s) {
    if (!Take(s)) Fail("expected \"" + std::string(s) + '"');
  }
  // The '\0' at the end of the text is neither digit nor letter, which stops the scanning loops
  // there.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  Gaussian Expression() {
    Gaussian value{0, 0};
    // The leading minus covers the whole first term, so "-2^2" is -4.
    bool negative = Take("-");
    for (;;) {
      const Gaussian term = Term();
      value = negative ? value - term : value + term;
      if (Take("+")) negative = false;
      else if (Take("-")) negative = true;
      else return value;
    }
  }

  // Factors joined by "*", "/" or written side by side.
  Gaussian Term() {
    // All three ways of joining rank equally and run left to right: "1/2cos x" is (1/2)cos x, not
    // 1/(2cos x).
    Gaussian value = Factor();
    for (;;) {
      if (Take("*")) {
        value = value * Factor();
      } else if (Take("/")) {
        value = value / Factor();
      } else if (StartsFactor()) {
        value = value * Factor();
      } else {
        return value;
      }
    }
  }
  // A digit does not count, so a number can follow another factor only after "*" or "/".
  bool StartsFactor() const {
    const char c = Peek();
    return c == '(' || std::isalpha(static_cast<unsigned char>(c));
  }

  Gaussian Factor() {
    Gaussian base = Primary();
    if (Take("^")) base = Power(base, Exponent());
    return base;
  }

  // Without brackets only k or digits are taken: "^2k" is the power 2 followed by a factor k, and
  // a negative power needs "^(-1)".
  long Exponent() {
    if (Take("(")) {
      const Gaussian value = Expression();
      Expect(")");
      return WholeOf(value);
    }
    if (Take("k")) return Index();
    return Digits();
  }

  long Index() const {
    if (!k_) Fail("k outside a sum");
    return *k_;
  }

  long Digits() {
    const std::size_t start = pos_;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
    if (pos_ == start) Fail("expected a number");
    if (text_[start] == '0' && pos_ - start > 1) Fail("a leading zero");
    return std::stol(std::string(text_.substr(start, pos_ - start)));
  }

  Gaussian Primary() {
    if (std::isdigit(static_cast<unsigned char>(Peek()))) {
      const std::size_t start = pos_;
      while (std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
      // Goes through mpz_class, so a literal may be larger than a long.
      return Real(mpq_class(mpz_class(std::string(text_.substr(start, pos_ - start)))));
    }
    if (Take("(")) {
      const Gaussian value = Expression();
      Expect(")");
      return value;
    }
    if (Take("sum(k=")) return Sum();
    if (Take("C(")) {
      const long n = WholeOf(Expression());
      Expect(",");
      const long k = WholeOf(Expression());
      Expect(")");
      // Also rules out a negative n, so both casts to unsigned long below keep their values.
      if (k < 0 || k > n) Fail("C(n,k) outside 0 <= k <= n");
      mpz_class c;
      mpz_bin_uiui(c.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(k));
      return Real(mpq_class(c));
    }
    if (Take("Re(") || Take("Im(")) {
      // Both openings are three characters long, so the letter that tells them apart is three
      // back.
      const bool imaginary = text_[pos_ - 3] == 'I';
      const Gaussian value = Expression();
      Expect(")");
      return Real(imaginary ? value.im : value.re);
    }
    if (Take("e^")) return ExponentialPower();
    // None of these names begins another, so their order is free; a longer name sharing a
    // beginning would have to come first.
    for (const std::string_view name : {"cos", "sin", "ctg", "tn", "cth", "ch", "sh", "th"}) {
      if (!Take(name)) continue;
      long power = 1;
      if (Take("^")) power = Exponent();
      // The power is read before the argument but applied to the function's value: "cos^2 x" is
      // (3/5)^2 = 9/25.
      return Power(FunctionAt(name, Argument()), power);
    }
    if (Take("i")) return {0, 1};
    if (Take("k")) return Real(mpq_class(Index()));
    Fail("unexpected text");
  }

  // " x", "x", "(x)", "(jx)" or "((5-2k)x)": the multiple j.
  long Argument() {
    // "(x)" has to be tried before the bare "(", after which Multiple demands digits or another
    // bracket.
    if (Take(" x") || Take("x") || Take("(x)")) return 1;
    Expect("(");
    const long j = Multiple();
    Expect("x)");
    return j;
  }

  // A multiple before x: digits, or a bracketed expression in k.
  long Multiple() {
    if (Take("(")) {
      const long j = WholeOf(Expression());
      Expect(")");
      return j;
    }
    return Digits();
  }

  // After "e^": "x", "(-5ix)" or "((5-2k)ix)".
  Gaussian ExponentialPower() {
    if (Take("x")) return Exponential(1);
    Expect("(");
    const bool negative = Take("-");
    // With no number written the multiple is 1; "(-5ix)" gives 5 here, and the sign is applied
    // once the rest has been read.
    long j = Peek() == '(' || std::isdigit(static_cast<unsigned char>(Peek())) ? Multiple() : 1;
    const bool imaginary = Take("i");
    Expect("x)");
    if (negative) j = -j;
    return imaginary ? Circle(j) : Exponential(j);
  }

  // After "sum(k=": "a..b, body)", the body read again for each k.
  Gaussian Sum() {
    const long from = Digits();
    Expect("..");
    const long to = Digits();
    Expect(", ");
    const std::size_t body = pos_;
    // Kept so that a nested sum hands the outer k back to the text after it.
    const std::optional<long> outer = k_;
    Gaussian total{0, 0};
    std::size_t end = body;
    for (long k = from; k <= to; ++k) {
      k_ = k;
      // Each pass starts again at the body and adds its value at this k: "sum(k=0..2, k^2)" is 0 +
      // 1 + 4 = 5.
      pos_ = body;
      total = total + Expression();
      end = pos_;
    }
    // With no pass made the body was never read, so the place of its closing bracket is unknown.
    if (from > to) Fail("an empty sum");
    k_ = outer;
    pos_ = end;
    Expect(")");
    return total;
  }

  std::string_view text_;
  // Never passes the end of text_, since it advances only over characters already matched; At
  // relies on this for substr.
  std::size_t pos_ = 0;
  std::optional<long> k_;
};

}  // namespace

// Both parts are printed even when zero, and a negative one keeps its sign: "3/5 + -4/5i".
std::string ToString(const Gaussian& value) { return value.re.get_str() + " + " + value.im.get_str() + "i"; }

Gaussian StepValue(std::string_view expression) { return Reader(expression).Whole(); }

Gaussian StepValue(std::string_view expression, long k) { return Reader(expression, k).Whole(); }

// "a = b, c = d" gives {{a, b}, {c, d}}; an empty line gives one chain holding one empty text.
std::vector<std::vector<std::string>> EquationsOfLine(std::string_view line) {
  std::vector<std::vector<std::string>> equations(1);
  int depth = 0;
  std::size_t start = 0;
  auto cut = [&](std::size_t end) { equations.back().emplace_back(line.substr(start, end - start)); };
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '(') ++depth;
    if (line[i] == ')') --depth;
    // Skips the commas and "=" inside brackets, as in "C(n,k)" or "sum(k=0..2, ...)".
    if (depth != 0) continue;
    if (line.substr(i, 3) == " = ") {
      cut(i);
      start = i + 3;
      // Together with the loop's own ++i this steps over all three characters of the separator.
      i += 2;
    } else if (line.substr(i, 2) == ", ") {
      cut(i);
      equations.emplace_back();
      start = i + 2;
      i += 1;
    }
  }
  // The last member has no separator after it, so it is cut here.
  cut(line.size());
  return equations;
}

}  // namespace testing_support
