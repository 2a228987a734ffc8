// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The one request grammar of the command line and the page: N as a whole
// number or a range A..B, a POWER to reduce (cos^5, sin^2*cos^3, sh^1..10),
// the width's bounds and why a form does not exist. Errors are values; each
// front end words them in its own language.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formulas/model/formula.h"
#include "formulas/model/function.h"

namespace formulas {

// --width's range (and the page's narrowest box): narrower than a short left
// side and one factor is no use.
inline constexpr int kNarrowestWidth = 40;
inline constexpr int kWidestWidth = 1000000;

// A whole number with an optional sign; values beyond 2^40 saturate there,
// since they are out of range either way. nullopt for anything else.
std::optional<long long> ReadWholeNumber(std::string_view text);

// N from 1 to kMaxN, or a range A..B of such with A <= B.
struct Range {
  int first = 1;
  int last = 1;
};
enum class RangeProblem {
  kNotANumber,    // no ".." and no whole number
  kNotARange,     // A..B with A or B no whole number
  kOutside,       // one number outside 1..kMaxN
  kFirstOutside,  // A outside
  kLastOutside,   // B outside
  kReversed,      // A > B
};
std::variant<Range, RangeProblem> ReadRange(std::string_view text);

// A POWER: NAME^P, or two such joined by "*", "·" or blanks (a bare NAME is
// its first power), the last P also a range A..B.
struct Powers {
  std::vector<Factor> factors;  // the last one's power is range.last
  Range range;                  // the last factor's powers
};
enum class PowerProblem {
  kNothing,        // an empty text
  kName,           // a function's name expected at the column (found: what is there)
  kNotAFunction,   // found: a name that is no function
  kExponent,       // no whole number after ^ (a range only in the last power)
  kExponentOutside,  // found: the power, outside 1..kMaxN
  kRange,          // the last power's range is wrong: `range`
  kTooMany,        // more than two factors
  kNotReduced,     // found: the name of a function whose powers are not reduced (tn)
  kTwice,          // found: the name given twice
  kMixed,          // trigonometric and hyperbolic together
  kSumOutside,     // the powers add up to `total`, beyond kMaxN
};
struct PowerError {
  PowerProblem problem = PowerProblem::kNothing;
  int column = 1;  // 1-based, in characters
  std::string found;
  RangeProblem range = RangeProblem::kNotANumber;  // kRange: what is wrong with it
  long total = 0;                                   // kSumOutside
  Function function = Function::kCos;               // kExponent..kRange: whose power it is
};
std::variant<Powers, PowerError> ReadPowers(std::string_view text);

// What a read POWER means together: reduced functions (not tn), each once, of
// one kind, the powers' sum (with the range's last) at most kMaxN; the first
// problem, or nullopt.
std::optional<PowerError> CheckReduction(const Powers& powers);

// Why function(nx) has no form in `in` x: none (it has), a quotient (tn, ctg,
// th and cth have only theirs), the other pair of functions (cos in ch), or an
// even n (sin(nx) of even n is no polynomial in sin x).
enum class MissingForm { kNone, kQuotient, kOtherPair, kEvenN };
MissingForm WhyNoForm(Function function, int n, Function in);

}  // namespace formulas
