// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The one place the rewrites meet the exact decision: every result is proved
// equal to its input (wherever both are defined) before anyone sees it.
#include <algorithm>
#include <numeric>

#include "formulas/decision/check.h"
#include "formulas/model/expression.h"

namespace formulas {

namespace {

void Multiples(const Expression& e, Expression::Id id, int& lcm, long long& largest) {
  const Node& node = e[id];
  if (node.kind == Node::Kind::kFunction) {
    lcm = std::lcm(lcm, std::max(node.divisor, 1));
    largest = std::max(largest, static_cast<long long>(node.multiple));
  }
  for (const Expression::Item& item : e.Children(node)) Multiples(e, item.node, lcm, largest);
}

}  // namespace

// 1 proved, 0 refuted or undefined, -1 outside what the decision takes: a
// multiple beyond its ring, or beyond its budget of work (it answers within
// about a second, or says it cannot).
int ProvedEqual(const Expression& expression, Expression::Id left, Expression::Id right) {
  int lcm = 1;
  long long largest = 0;
  Multiples(expression, left, lcm, largest);
  Multiples(expression, right, lcm, largest);
  if (largest * lcm > kMaxRingMultiple) return -1;
  // A rewrite's proof may take a third of a second: cos^500 x sin^500 x as a
  // sum of multiples needs about 4 * 10^7 limb products, past one check's
  // usual tenth (the fuzzer's typed identities keep that one).
  constexpr double kRewriteProofWork = 1e8;
  switch (Check(expression, left, right, kRewriteProofWork).verdict) {
    case Verdict::kProved: return 1;
    case Verdict::kRefuted:
    case Verdict::kUndefined: return 0;
    case Verdict::kOutside: return -1;
  }
  return 0;
}

}  // namespace formulas
