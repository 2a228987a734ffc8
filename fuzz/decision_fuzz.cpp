// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Arbitrary bytes as a typed identity, read by ReadStatement and decided by
// CheckLines, its answer printed in every notation. Whatever comes in, nothing
// may crash, hang or hit undefined behaviour, and every answer holds together:
// a refuted one has a witness whose two values differ, a difference that is
// not 0, and the failed equality inside its chain; the others have none.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formulas/decision/check.h"
#include "formulas/reader/reader.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "decision: %s, for \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long inputs only grow the reader's work, not new paths through the check.
  if (size > 400) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto read = formulas::ReadStatement(text);
  if (!std::holds_alternative<formulas::Statement>(read)) return 0;
  const auto& statement = std::get<formulas::Statement>(read);
  std::vector<formulas::ChainLine> lines;
  for (const auto& members : statement.lines) lines.push_back({&statement.expression, members});
  const formulas::Answer answer = formulas::CheckLines(lines);
  if (answer.line >= statement.lines.size() || answer.failed + 1 >= statement.lines[answer.line].size())
    Fail("the failed equality is outside the statement", text);
  if (answer.verdict == formulas::Verdict::kRefuted) {
    if (answer.differenceNumerator.IsZero()) Fail("refuted with a difference of 0", text);
    if (answer.witness && answer.witness->left.numerator == answer.witness->right.numerator &&
        answer.witness->left.denominator == answer.witness->right.denominator)
      Fail("a witness whose sides agree", text);
  } else if (answer.witness || !answer.terms.empty()) {
    Fail("a witness or terms without a refutation", text);
  }
  for (const auto notation : {formulas::Notation::kText, formulas::Notation::kLatex, formulas::Notation::kMathml,
                              formulas::Notation::kUnicode, formulas::Notation::kCas, formulas::Notation::kSpoken})
    if (formulas::PrintAnswer(answer, notation).empty()) Fail("an empty answer", text);
  return 0;
}
