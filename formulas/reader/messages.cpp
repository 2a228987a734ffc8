// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/reader/messages.h"

namespace formulas {

// Turns a ReadError into one line of English or Russian text: the line number if severalLines is
// set, the column, the expected thing from ProblemInEnglish or ProblemInRussian, and the found
// text in quotation marks.
std::string ReadErrorInEnglish(const ReadError& error, bool severalLines) {
  std::string text;
  if (severalLines) text += "line " + std::to_string(error.line) + ", ";
  text += "column " + std::to_string(error.column) + ": expected ";
  text += ProblemInEnglish(error.problem);
  // An empty found, as at the end of the text, drops this clause.
  if (!error.found.empty()) text += ", found \"" + error.found + "\"";
  return text;
}

std::string ReadErrorInRussian(const ReadError& error, bool severalLines) {
  std::string text;
  if (severalLines) text += "строка " + std::to_string(error.line) + ", ";
  text += "столбец " + std::to_string(error.column) + ": ожидается ";
  text += ProblemInRussian(error.problem);
  if (!error.found.empty()) text += ", найдено «" + error.found + "»";
  return text;
}

}  // namespace formulas
