// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The reader of typed formulas: what people type and what Kelvado prints, in
// its text, unicode, cas and LaTeX notations, into the model's expression tree
// (expression.h). It reads
//
//   numbers (any size), ½ and the other vulgar fractions, + - − (a leading
//   sign too), * · × ⋅ \cdot \times, a product without a sign (4 cos x sin x),
//   / ÷ and \frac{a}{b}, brackets ( ) [ ] { } \left( \right), powers ^3 ^{3}
//   ^(3) and ³ of a bracket, a number or a function (cos^3x, cos³x, cos(x)^3);
//   the functions by their names in the one function table, with \name and
//   \operatorname{name} in LaTeX; arguments x, 3x, 3*x, (3x), x/2, 3x/2,
//   (3/2)x, \frac{3x}{2}, \frac{3}{2}x; blanks, \, \; \: \! \quad anywhere;
//   digits in groups of three with \, (1\,953\,840) as one number.
//
// A statement is one or more lines, each a chain of sides joined by "=": "a =
// b", "a = b = c"; a line that starts with "=" continues the line before from
// its last side (a derivation written one step a line), and a line that starts
// with "+", "-" or "*" continues the last side itself (an identity broken to
// a width), and so does an indented line that starts with a number right after
// one (a number broken between rows). In a LaTeX align* block (\begin{align*}
// ... \end{align*}, in {\allowdisplaybreaks ...} or not) only "\\" ends a row,
// & and \hphantom{...} are blanks, and a row that does not start with "="
// goes on from the row before. Blank lines are skipped.
//
// Errors are values: what was expected or what is not known, where (line and
// column, 1-based, in characters), and what was found there. A function or an
// operation outside the program's class (sec x, cos(x+1), x^2, cos^{-1}x) is
// told apart from a syntax error by IsOutside.
//
// Bounds against hostile input: brackets nest at most kMaxDepth deep; a power
// is a whole number from 1 to kMaxExponent; a multiple of x and its divisor are
// at most kMaxMultiple; a number has at most kMaxDigits digits. Reading is one
// pass over the text, linear in its length.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formulas/model/expression.h"

namespace formulas {

inline constexpr int kMaxDepth = 200;
inline constexpr int kMaxExponent = 10000;
inline constexpr int kMaxMultiple = 10000;
inline constexpr int kMaxDigits = 10000;

enum class ReadProblem {
  // What was expected and is not there.
  kNothing,          // an empty text, or an empty side of "="
  kOperand,          // a number, a function or a bracket (found: what is there)
  kOperator,         // + - * / = or the end (found: what is there instead)
  kArgument,         // a function's argument: x, 3x, (3x), x/2
  kExponent,         // a whole number after ^
  kClosingBracket,   // the ) ] } or \right) that closes a bracket
  kOpeningBrace,     // the { after \frac, \operatorname or ^
  kEquals,           // a line with one side and no "="
  kCharacter,        // a character no formula has (found: it); also bad UTF-8
  // Beyond the bounds above.
  kTooDeep,          // brackets nested deeper than kMaxDepth
  kTooLarge,         // a power, multiple or number beyond its bound
  kZeroDivisor,      // x/0
  // Outside what can be checked: readable, but not in the program's class.
  kUnknownFunction,  // sec, log, sqrt, arcsin, a letter other than x
  kUnknownArgument,  // cos(x+1), cos 2, cos(y), cos(-x)
  kUnknownOperation, // x^2, x alone, cos^{-1}x, cos^0x, a power that is not whole
};

// sec x, cos(x+1), x^2: read, but not what the program can check.
constexpr bool IsOutside(ReadProblem problem) {
  return problem == ReadProblem::kUnknownFunction || problem == ReadProblem::kUnknownArgument ||
         problem == ReadProblem::kUnknownOperation;
}

struct ReadError {
  int line = 1;    // 1-based
  int column = 1;  // 1-based, in characters (not bytes), where `found` starts
  ReadProblem problem = ReadProblem::kNothing;
  std::string found;  // the text found there (a token, a name), empty at the end
  friend bool operator==(const ReadError&, const ReadError&) = default;
};

struct Statement {
  Expression expression;
  // Each line a chain of sides joined by "="; a continuation line "= c"
  // repeats the last side of the line before as its first side.
  std::vector<std::vector<Expression::Id>> lines;
};

std::variant<Statement, ReadError> ReadStatement(std::string_view text);

// One expression (no "="), on one line, into `into`.
std::variant<Expression::Id, ReadError> ReadExpression(std::string_view text, Expression& into);

// What was expected, in English, for the command line's messages:
// "a number, a function or a bracket".
std::string ProblemInEnglish(ReadProblem problem);
// The same in Russian, for the page and the window.
std::string ProblemInRussian(ReadProblem problem);

// The whole error on one line: "line 2, column 7: expected the closing
// bracket, found \"=\"" (no line for a one-line text); what was found is
// quoted with control characters escaped and cut short after 40 characters.
std::string ReadErrorInEnglish(const ReadError& error, bool oneLine);
// "строка 2, столбец 7: ожидалась закрывающая скобка, а не «=»".
std::string ReadErrorInRussian(const ReadError& error, bool oneLine);

}  // namespace formulas
