// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The one place the rewrites meet the exact decision: every result is proved
// equal to its input (wherever both are defined) before anyone sees it.
#include "formulas/decision/check.h"
#include "formulas/model/expression.h"

namespace formulas {

bool ProvedEqual(const Expression& expression, Expression::Id left, Expression::Id right) {
  return Check(expression, left, right).verdict == Verdict::kProved;
}

}  // namespace formulas
