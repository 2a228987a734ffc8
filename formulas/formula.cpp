// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/formula.h"

#include <stdexcept>

namespace formulas {

void Sum::Push(bool negative, std::uint32_t limbsBegin, std::uint32_t limbsCount,
               std::span<const Factor> factors) {
  if (factors.size() > kMaxFactors) throw std::length_error("a term has at most two factors");
  Term term;
  term.negative = negative;
  term.factorCount = static_cast<std::uint8_t>(factors.size());
  for (std::size_t i = 0; i < factors.size(); ++i) term.factors[i] = factors[i];
  term.limbsBegin = limbsBegin;
  term.limbsCount = limbsCount;
  terms_.push_back(term);
}

void Sum::Add(bool negative, std::uint64_t coefficient, std::span<const Factor> factors) {
  const auto begin = static_cast<std::uint32_t>(limbs_.size());
  do {
    limbs_.push_back(static_cast<std::uint32_t>(coefficient % Natural::kBase));
    coefficient /= Natural::kBase;
  } while (coefficient != 0);
  Push(negative, begin, static_cast<std::uint32_t>(limbs_.size()) - begin, factors);
}

void Sum::Add(bool negative, std::span<const std::uint32_t> coefficient,
              std::span<const Factor> factors) {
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
