// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/reader/request.h"

#include <algorithm>

#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"

namespace formulas {
namespace {

// Turns typed text into checked values and says why a text or a form is refused. ReadRange builds
// on ReadWholeNumber, and ReadPowers on both: it walks the text with one byte offset, takes a
// name, an optional ^P and a separator, and returns at the first problem. ReadPowers checks the
// factors one by one; whether they fit together is left to CheckReduction, which takes its result.
// Failures come back as values, and offsets stay in bytes until ColumnOf turns them into a column
// for the message.
bool InRange(long long n) { return n >= 1 && n <= kMaxN; }

// Characters (not bytes) before `at`, plus one.
int ColumnOf(std::string_view text, std::size_t at) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so in "·x" the x at byte
  // 2 is in column 2.
  int column = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  return column;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr std::string_view kMiddleDot = "\xC2\xB7";  // ·

// A separator of factors at `at`: its length in bytes, or 0.
std::size_t TimesAt(std::string_view text, std::size_t at) {
  if (at < text.size() && text[at] == '*') return 1;
  // `at` may be text.size(), where substr gives an empty view and the result is 0; a larger one
  // would make substr throw.
  if (text.substr(at, kMiddleDot.size()) == kMiddleDot) return kMiddleDot.size();
  return 0;
}

// The run up to a blank, a separator or `stop`.
std::size_t RunEnd(std::string_view text, std::size_t at, char stop) {
  while (at < text.size() && !IsBlank(text[at]) && text[at] != stop && TimesAt(text, at) == 0) ++at;
  return at;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

// What stands at `at`, for a message: one character, or nothing at the end.
std::string CharacterAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  // Takes the continuation bytes along, so that a message does not show half a character.
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return std::string(text.substr(at, end - at));
}

}  // namespace

std::optional<long long> ReadWholeNumber(std::string_view text) {
  bool negative = false;
  // One sign at most is taken off: "+-5" fails at its second sign, and a lone "-" leaves nothing
  // to read.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capping at every digit keeps value * 10 + 9 inside a long long however long the text is, and
    // the loop still runs on to refuse a later character that is no digit.
    value = std::min<long long>(value * 10 + (c - '0'), 1LL << 40);
  }
  return negative ? -value : value;
}

std::variant<Range, RangeProblem> ReadRange(std::string_view text) {
  // The first ".." splits the text: "3..7" gives "3" and "7", while "..7" has an empty first part
  // and becomes kNotARange.
  const std::size_t dots = text.find("..");
  if (dots == std::string_view::npos) {
    const auto n = ReadWholeNumber(text);
    if (!n) return RangeProblem::kNotANumber;
    if (!InRange(*n)) return RangeProblem::kOutside;
    return Range{static_cast<int>(*n), static_cast<int>(*n)};
  }
  const auto first = ReadWholeNumber(text.substr(0, dots));
  const auto last = ReadWholeNumber(text.substr(dots + 2));
  if (!first || !last) return RangeProblem::kNotARange;
  if (!InRange(*first)) return RangeProblem::kFirstOutside;
  if (!InRange(*last)) return RangeProblem::kLastOutside;
  if (*first > *last) return RangeProblem::kReversed;
  return Range{static_cast<int>(*first), static_cast<int>(*last)};
}

std::variant<Powers, PowerError> ReadPowers(std::string_view text) {
  Powers powers;
  std::size_t at = SkipBlanks(text, 0);
  if (at == text.size()) return PowerError{PowerProblem::kNothing, ColumnOf(text, at), {}};
  while (true) {
    // NAME
    const std::size_t nameEnd = RunEnd(text, at, '^');
    const std::string_view name = text.substr(at, nameEnd - at);
    // Empty at a "^" or a separator, and also at the end of the text after a trailing "*";
    // CharacterAt then finds nothing to show.
    if (name.empty()) return PowerError{PowerProblem::kName, ColumnOf(text, at), CharacterAt(text, at)};
    // Tested before the name is looked up, so a third factor counts as one too many even when its
    // name is unknown.
    if (powers.factors.size() == 2) return PowerError{PowerProblem::kTooMany, ColumnOf(text, at), std::string(name)};
    const auto function = FunctionNamed(name);
    if (!function) return PowerError{PowerProblem::kNotAFunction, ColumnOf(text, at), std::string(name)};
    Factor factor{*function, 1, 1};
    Range range{1, 1};
    at = nameEnd;
    // ^P
    if (at < text.size() && text[at] == '^') {
      const std::size_t start = at + 1;
      // "^" does not end the run here: "cos^2^3" has the exponent "2^3", which is refused as no
      // whole number.
      const std::size_t end = RunEnd(text, start, '\0');
      const std::string_view exponent = text.substr(start, end - start);
      // A range is read as one only if nothing but blanks follows it. In "sin^1..3*cos" the text
      // "1..3" goes to ReadWholeNumber instead and ends as kExponent.
      const bool last = SkipBlanks(text, end) == text.size();
      if (exponent.find("..") != std::string_view::npos && last) {
        const auto read = ReadRange(exponent);
        if (const auto* problem = std::get_if<RangeProblem>(&read)) {
          PowerError error{PowerProblem::kRange, ColumnOf(text, start), std::string(exponent)};
          error.range = *problem;
          error.function = factor.function;
          error.found = std::string(exponent);
          return error;
        }
        range = std::get<Range>(read);
      } else {
        const auto power = ReadWholeNumber(exponent);
        if (!power || !InRange(*power)) {
          PowerError error{power ? PowerProblem::kExponentOutside : PowerProblem::kExponent, ColumnOf(text, start),
                           std::string(exponent)};
          error.function = factor.function;
          return error;
        }
        range = {static_cast<int>(*power), static_cast<int>(*power)};
      }
      at = end;
    }
    // The factor carries the highest power and powers.range is overwritten by each factor, so the
    // last one's stays. "sin^2*cos^1..4" gives the powers 2 and 4 and the range 1..4.
    factor.power = range.last;
    powers.factors.push_back(factor);
    powers.range = range;
    // * · or blanks, then the next factor; or the end.
    const std::size_t afterBlanks = SkipBlanks(text, at);
    if (afterBlanks == text.size()) break;
    if (const std::size_t times = TimesAt(text, afterBlanks)) {
      at = SkipBlanks(text, afterBlanks + times);
    } else if (afterBlanks > at) {
      at = afterBlanks;
    } else {
      // cos^2(x): what follows a power is no separator.
      return PowerError{PowerProblem::kName, ColumnOf(text, at), CharacterAt(text, at)};
    }
    if (powers.range.first != powers.range.last) {
      // A range only in the last power.
      return PowerError{PowerProblem::kExponent, ColumnOf(text, at), CharacterAt(text, at)};
    }
  }
  return powers;
}

std::optional<PowerError> CheckReduction(const Powers& powers) {
  // factor.power is the top of a range, so one sum within the limit covers the smaller powers of
  // that range too.
  long total = 0;
  for (std::size_t i = 0; i < powers.factors.size(); ++i) {
    const Factor& factor = powers.factors[i];
    const std::string name(FunctionName(factor.function));
    // Passes a function that is itself the cosine or the sine of its pair.
    if (factor.function != CosineOf(factor.function) && factor.function != SineOf(factor.function)) {
      return PowerError{PowerProblem::kNotReduced, 1, name};
    }
    // Compares with the earlier factors, so each pair is seen once; the same function twice is
    // reported before a mix of kinds.
    for (std::size_t j = 0; j < i; ++j) {
      if (powers.factors[j].function == factor.function) return PowerError{PowerProblem::kTwice, 1, name};
      if (IsHyperbolic(powers.factors[j].function) != IsHyperbolic(factor.function)) {
        return PowerError{PowerProblem::kMixed, 1, name};
      }
    }
    total += factor.power;
  }
  if (total > kMaxN) {
    PowerError error{PowerProblem::kSumOutside, 1, {}};
    error.total = total;
    return error;
  }
  return std::nullopt;
}

MissingForm WhyNoForm(Function function, int n, Function in) {
  // A fraction in itself is settled before the forms are asked for.
  if (IsFraction(function) && in == function) return MissingForm::kNone;
  const auto forms = FormsOf(function, n);
  if (std::find(forms.begin(), forms.end(), std::optional(in)) != forms.end()) return MissingForm::kNone;
  if (IsFraction(function)) return MissingForm::kQuotient;
  // From here on the function is no fraction and `in` is not among its forms. If `in` belongs to
  // the function's own pair, an even n is the reason left.
  if (in != CosineOf(function) && in != SineOf(function)) return MissingForm::kOtherPair;
  return MissingForm::kEvenN;
}

}  // namespace formulas
