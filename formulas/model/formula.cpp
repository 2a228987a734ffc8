// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/model/formula.h"


namespace formulas {

Side FunctionOf(Function function, int multiple) {
  Side side;
  const Factor factor{function, multiple, 1};
  side.sum.Add(false, std::uint64_t{1}, std::span(&factor, 1));
  return side;
}

}  // namespace formulas
