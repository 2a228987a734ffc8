// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// A formula that does not read, said in one line: where (the line, when the
// text has several, and the column) and what was expected, with what was found
// there. In English for the command line, in Russian for the window and the page.

#include <string>

#include "formulas/reader/reader.h"

namespace formulas {

// "line 2, column 5: expected a number, a function or a bracket, found \"=\"".
std::string ReadErrorInEnglish(const ReadError& error, bool severalLines);
// "строка 2, столбец 5: ожидается число, функция или скобка, найдено «=»".
std::string ReadErrorInRussian(const ReadError& error, bool severalLines);

}  // namespace formulas
