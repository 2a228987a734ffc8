// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Arbitrary bytes as a target (the first byte) and a typed expression (the
// rest), read by ReadExpression and rewritten, the result and its steps
// printed in every notation.
// Whatever comes in, nothing may crash, hang or hit undefined behaviour; a
// rewrite either is refused with a RewriteError or its plain text reads back.
// The rewrites without the decision's proof (RewriteUnproved): the decision
// has its own target, and six proofs an input under the sanitizers outlast
// libFuzzer's timeout.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>

#include "formulas/reader/reader.h"
#include "formulas/rewrite/rewrite.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "rewrite: %s, for \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long inputs only grow the reader's work, not new paths through the rewrites.
  if (size < 1 || size > 200) return 0;
  const formulas::RewriteTargetName& row =
      formulas::kRewriteTargets[data[0] % std::size(formulas::kRewriteTargets)];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  formulas::Expression e;
  const auto read = formulas::ReadExpression(text, e);
  if (!std::holds_alternative<formulas::Expression::Id>(read)) return 0;
  const auto root = std::get<formulas::Expression::Id>(read);
  {
    try {
      const formulas::Rewritten r = formulas::RewriteUnproved(e, root, row.target);
      if (r.steps.empty()) Fail("a rewrite without steps", text);
      for (const auto notation : {formulas::Notation::kText, formulas::Notation::kLatex, formulas::Notation::kMathml,
                                  formulas::Notation::kUnicode, formulas::Notation::kCas, formulas::Notation::kSpoken}) {
        if (formulas::PrintRewrite(r, notation).empty()) Fail("an empty rewrite", text);
        if (formulas::PrintRewriteSteps(r, notation).empty()) Fail("empty steps", text);
      }
      const std::string plain = formulas::PrintRewriteExpression(r.expression, r.result, formulas::Notation::kText);
      formulas::Expression again;
      const auto back = formulas::ReadExpression(plain, again);
      // A coefficient may outgrow the reader's bound on a number's digits.
      if (const auto* error = std::get_if<formulas::ReadError>(&back);
          error && error->problem != formulas::ReadProblem::kTooLarge)
        Fail("a result that does not read back", plain);
    } catch (const formulas::RewriteError&) {
    }
  }
  return 0;
}
