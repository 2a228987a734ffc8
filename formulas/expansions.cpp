#include "formulas/expansions.h"

#include <algorithm>
#include <charconv>

namespace formulas {
namespace {

// The longest text of any builder, cos(20x), has 202 characters: reserving this
// once saves the string's repeated growth (and copying) while terms are appended.
constexpr std::size_t kTextCapacity = 208;

std::string EmptyText() {
  std::string text;
  text.reserve(kTextCapacity);
  return text;
}

// Decimal digits straight into the text, without a temporary string.
void AppendNumber(std::string& text, std::int64_t value) {
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

// A coefficient followed by a factor: "15*", or nothing for 1.
void AppendFactorCoefficient(std::string& text, std::int64_t c) {
  if (c == 1) return;
  AppendNumber(text, c);
  text += '*';
}

// Sign of the tn and ctg terms: none for the first one, then "+" for k = 0 or 1
// (mod 4) and "-" for k = 2 or 3 (mod 4).
void AppendFractionSign(std::string& text, int k, int firstK) {
  if (k == firstK) return;
  text += (k % 4 == 0 || k % 4 == 1) ? '+' : '-';
}

// A function name raised to a power >= 1, ending in "x": "cos x", "cos^3x".
void AppendPower(std::string& text, const char* name, int power) {
  text += name;
  if (power == 1) {
    text += " x";
  } else {
    text += '^';
    AppendNumber(text, power);
    text += 'x';
  }
}

}  // namespace

std::int64_t Binomial(int n, int k) {
  const int m = std::max(k, n - k);
  // The product m+1 .. n exceeds 32 bits from n = 20 on (670442572800 for k = 10);
  // 64 bits keep it exact. Dividing by 2, 3, ... in turn is exact at every step,
  // because a product of j consecutive integers is divisible by j!.
  std::int64_t r = 1;
  for (int f = m + 1; f <= n; ++f) r *= f;
  for (int d = 2; d <= n - m; ++d) r /= d;
  return r;
}

std::string CosExpansion(int n) {
  std::string text = EmptyText();
  for (int k = 0; k <= n; k += 2) {
    if (k > 0) text += (k % 4 == 0) ? '+' : '-';
    const std::int64_t c = Binomial(n, k);
    if (c != 1) AppendNumber(text, c);
    if (k < n) {
      if (c != 1) text += '*';
      AppendPower(text, "cos", n - k);
    }
    if (k >= 2) {
      if (k < n) text += '*';
      text += "sin^";
      AppendNumber(text, k);
      text += 'x';
    }
  }
  return text;
}

std::string SinExpansion(int n) {
  std::string text = EmptyText();
  for (int k = 1; k <= n; k += 2) {
    if (k > 1) text += (k % 4 == 1) ? '+' : '-';
    const std::int64_t c = Binomial(n, k);
    if (k < n) {
      AppendFactorCoefficient(text, c);
      AppendPower(text, "cos", n - k);
    }
    if (k < n) text += '*';
    AppendPower(text, "sin", k);
  }
  return text;
}

std::string TnNumerator(int n) {
  std::string text = EmptyText();
  for (int k = 1; k <= n; k += 2) {
    AppendFractionSign(text, k, 1);
    const std::int64_t c = Binomial(n, k);
    AppendFactorCoefficient(text, c);
    AppendPower(text, "tn", k);
  }
  return text;
}

std::string TnDenominator(int n) {
  std::string text = EmptyText();
  for (int k = 0; k <= n; k += 2) {
    AppendFractionSign(text, k, 0);
    const std::int64_t c = Binomial(n, k);
    if (k == 0) {
      AppendNumber(text, c);
    } else {
      AppendFactorCoefficient(text, c);
      text += "tn^";
      AppendNumber(text, k);
      text += 'x';
    }
  }
  return text;
}

std::string CtgNumerator(int n) {
  std::string text = EmptyText();
  for (int k = 0; k <= n; k += 2) {
    AppendFractionSign(text, k, 0);
    const std::int64_t c = Binomial(n, k);
    if (c != 1) AppendNumber(text, c);
    if (k < n) {
      if (c != 1) text += '*';
      AppendPower(text, "ctg", n - k);
    } else {
      text += '1';  // the constant term of an even n; its coefficient 1 was not written
    }
  }
  return text;
}

std::string CtgDenominator(int n) {
  std::string text = EmptyText();
  for (int k = 1; k <= n; k += 2) {
    AppendFractionSign(text, k, 1);
    if (k < n) {
      const std::int64_t c = Binomial(n, k);
      AppendFactorCoefficient(text, c);
      AppendPower(text, "ctg", n - k);
    } else {
      text += '1';  // the constant term of an odd n
    }
  }
  return text;
}

}  // namespace formulas
