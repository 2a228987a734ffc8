// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/formula.h"


namespace formulas {

// Appends signed terms to a sum whose coefficients lie in one shared limb array, each term keeping
// a begin and a count. AddSharing points a term at limbs already stored, and FunctionOf builds a
// one-term side.
void Sum::Add(bool negative, std::span<const std::uint32_t> coefficient,
              std::span<const Factor> factors) {
  // Read before the append, so it marks the first new limb.
  const auto begin = static_cast<std::uint32_t>(limbs_.size());
  limbs_.Append(coefficient.data(), coefficient.size());
  Push(negative, begin, static_cast<std::uint32_t>(coefficient.size()), factors);
}

void Sum::AddSharing(bool negative, std::size_t index, std::span<const Factor> factors) {
  const Term& shared = terms_[index];
  Push(negative, shared.limbsBegin, shared.limbsCount, factors);
}

Side FunctionOf(Function function, int multiple) {
  Side side;
  const Factor factor{function, multiple, 1};
  side.sum.Add(false, std::uint64_t{1}, std::span(&factor, 1));
  return side;
}

}  // namespace formulas
