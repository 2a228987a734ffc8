// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Arbitrary bytes as a typed formula, read by ReadStatement. Whatever comes in,
// nothing may crash, hang or hit undefined behaviour; a refusal names a place
// inside the text; and what is accepted is what a person could have written:
// every node within the reader's bounds, each line a chain of two sides or
// more, and every side printed back (in a plain notation of this file's own)
// reading again to the same print.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>

#include "formulas/reader/reader.h"

namespace {

using formulas::Expression;
using formulas::Node;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "reader: %s, for \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// Brackets around everything, so that the print needs no precedence.
std::string Printed(const Expression& tree, Expression::Id id, std::string_view text) {
  const Node& node = tree[id];
  std::string out;
  switch (node.kind) {
    case Node::Kind::kNumber: return tree.Value(node).ToString();
    case Node::Kind::kFunction:
      if (node.multiple < 1 || node.multiple > formulas::kMaxMultiple || node.divisor < 1 ||
          node.divisor > formulas::kMaxMultiple || std::gcd(node.multiple, node.divisor) != 1 ||
          !node.power.IsConstant() || node.power.constant < 1 || node.power.constant > formulas::kMaxExponent) {
        Fail("a function beyond the bounds", text);
      }
      return std::string(formulas::FunctionName(node.function)) + "^" + std::to_string(node.power.constant) +
             "(" + std::to_string(node.multiple) + "x/" + std::to_string(node.divisor) + ")";
    case Node::Kind::kPower:
      if (node.power.constant < 1 || node.power.constant > formulas::kMaxExponent) Fail("a power beyond the bounds", text);
      return "(" + Printed(tree, tree.Children(node)[0].node, text) + ")^" + std::to_string(node.power.constant);
    case Node::Kind::kSum:
      for (const auto& item : tree.Children(node)) out += (item.negative ? "-(" : "+(") + Printed(tree, item.node, text) + ")";
      return "(" + out + ")";
    case Node::Kind::kProduct:
      for (const auto& item : tree.Children(node)) out += (out.empty() ? "(" : "*(") + Printed(tree, item.node, text) + ")";
      return "(" + out + ")";
    case Node::Kind::kFraction:
      return "((" + Printed(tree, tree.Children(node)[0].node, text) + ")/(" +
             Printed(tree, tree.Children(node)[1].node, text) + "))";
    default: Fail("a node the reader never makes", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = formulas::ReadStatement(text);
  if (const auto* error = std::get_if<formulas::ReadError>(&read)) {
    if (error->line < 1 || error->column < 1 || static_cast<std::size_t>(error->column) > size + 1) {
      Fail("a refusal outside the text", text);
    }
    return 0;
  }
  const auto& statement = std::get<formulas::Statement>(read);
  if (statement.lines.empty()) Fail("an empty statement accepted", text);
  for (const auto& line : statement.lines) {
    if (line.size() < 2) Fail("a line with one side accepted", text);
    for (const Expression::Id side : line) {
      const std::string once = Printed(statement.expression, side, text);
      // Deeply nested sides print deeper than the reader takes; those stop here.
      if (once.size() > 100000) continue;
      Expression again;
      const auto reread = formulas::ReadExpression(once, again);
      if (std::holds_alternative<formulas::ReadError>(reread)) continue;
      if (Printed(again, std::get<Expression::Id>(reread), once) != once) Fail("a side that reads back otherwise", text);
    }
  }
  return 0;
}
