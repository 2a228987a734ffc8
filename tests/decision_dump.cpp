// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// For decision_sympy_test.py: every false identity of decision_cases.txt,
// one a line, as "L<TAB>left<TAB>right<TAB>difference", then the friendly
// angle and its two decimal values when there is one: both sides written
// for SymPy by this file's own walk over what the reader read (x/L the
// variable of the decision), the difference as the decision prints it in the
// cas notation.

#include <fstream>
#include <iostream>
#include <string>
#include <variant>

#include "formulas/decision/check.h"
#include "formulas/reader/reader.h"

namespace {

using namespace formulas;

std::string Sympy(const Expression& e, Expression::Id id) {
  const Node& node = e[id];
  const auto children = e.Children(node);
  switch (node.kind) {
    case Node::Kind::kNumber: return e.Value(node).ToString();
    case Node::Kind::kFunction:
      return "(" + std::string(NamesOf(node.function).cas) + "(" + std::to_string(node.multiple) + "*x/" +
             std::to_string(node.divisor) + ")**(" + std::to_string(node.power.constant) + "))";
    case Node::Kind::kPower:
      return "((" + Sympy(e, children[0].node) + ")**(" + std::to_string(node.power.constant) + "))";
    case Node::Kind::kSum: {
      std::string out = "(0";
      for (const auto& item : children) out += (item.negative ? "-" : "+") + Sympy(e, item.node);
      return out + ")";
    }
    case Node::Kind::kProduct: {
      std::string out = "(1";
      for (const auto& item : children) out += "*" + Sympy(e, item.node);
      return out + ")";
    }
    case Node::Kind::kFraction:
      return "((" + Sympy(e, children[0].node) + ")/(" + Sympy(e, children[1].node) + "))";
    default: return "nan";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: decision_dump decision_cases.txt\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::string text;
  while (std::getline(in, text)) {
    if (text.rfind("refuted", 0) != 0) continue;
    const std::string formula = text.substr(text.find('|') + 2);
    auto read = ReadStatement(formula);
    if (!std::holds_alternative<Statement>(read)) {
      std::cerr << "unread: " << formula << "\n";
      return 1;
    }
    const Statement& statement = std::get<Statement>(read);
    std::vector<ChainLine> lines;
    for (const auto& members : statement.lines) lines.push_back({&statement.expression, members});
    const Answer answer = CheckLines(lines);
    if (answer.verdict != Verdict::kRefuted) {
      std::cerr << "not refuted: " << formula << "\n";
      return 1;
    }
    const auto& members = statement.lines[answer.line];
    std::cout << answer.divisor << '\t' << Sympy(statement.expression, members[answer.failed]) << '\t'
              << Sympy(statement.expression, members[answer.failed + 1]) << '\t'
              << PrintDifference(answer, Notation::kCas);
    // The friendly angle, if any: x = p*pi/q (or p/q), and the two decimals.
    if (answer.witness && answer.witness->angle) {
      const Witness::Angle& a = *answer.witness->angle;
      std::cout << '\t' << a.numerator << '/' << a.denominator << (a.ofPi ? "*pi" : "") << '\t' << a.left << '\t'
                << a.right;
    }
    std::cout << '\n';
  }
}
