// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/printers/printer.h"

#include <array>
#include <string_view>

#include "formulas/printers/syntax.h"

namespace formulas {
namespace {

using namespace syntax;  // NOLINT: the notations are this file's vocabulary


// A guess at the printed length, so that the string is sized once: the
// notation's bytes for each term and factor, and the digits.
template <class Syntax>
std::size_t Estimate(const Sum& sum) {
  // Limbs are the 32-bit pieces a coefficient is stored in; a term may have several, so they are
  // counted apart from the terms.
  std::size_t factors = 0, limbs = 0;
  for (const Term& term : sum) {
    factors += term.factorCount;
    limbs += term.limbsCount;
  }
  // Two terms with three factors in all and one limb each come to 2*2 + 3*10 + 9*2 = 52 bytes in
  // Text. A guess that is too low costs a Grow in the Writer, not a wrong text.
  return sum.size() * Syntax::kTermBytes + factors * Syntax::kFactorBytes + 9 * limbs;
}
// Adds up both sums and the divisor without looking at the side's shape, and allows two more
// factors for brackets, a bar or a factor before the sum.
template <class Syntax>
std::size_t Estimate(const Side& side) {
  return Estimate<Syntax>(side.sum) + Estimate<Syntax>(side.denominator) +
         9 * side.divisor.Limbs().size() + 2 * Syntax::kFactorBytes;
}

template <class Syntax>
std::string PrintIdentity(const Identity& identity) {
  // The 128 spare bytes cover what Open, Equals and Close write; MathML's strings are the longest,
  // 71 + 10 + 14 = 95 bytes.
  Writer w(Estimate<Syntax>(identity.left) + Estimate<Syntax>(identity.right) + 128);
  Syntax::Open(w);
  WalkSide<Syntax>(w, identity.left, true);
  Syntax::Equals(w);
  WalkSide<Syntax>(w, identity.right, false);
  Syntax::Close(w);
  // Finish needs an rvalue because it may move the string out; the Writer is spent afterwards.
  return std::move(w).Finish();
}

template <class Syntax>
std::string PrintSum(const Sum& sum) {
  Writer w(Estimate<Syntax>(sum));
  WalkSum<Syntax>(w, sum);
  return std::move(w).Finish();
}

// Searched both ways, by value in NotationName and by name in NotationNamed. A notation without a
// row here gets an empty name and cannot be asked for by name.
constexpr std::array<std::pair<Notation, std::string_view>, 6> kNotationNames{{
    {Notation::kText, "text"},
    {Notation::kLatex, "latex"},
    {Notation::kMathml, "mathml"},
    {Notation::kUnicode, "unicode"},
    {Notation::kCas, "cas"},
    {Notation::kSpoken, "spoken"},
}};

}  // namespace

std::string Print(const Identity& identity, const PrintOptions& options) {
  // A positive width hands over the whole job; zero and negative widths go on to the one-line
  // walk.
  if (options.width > 0) return PrintToWidth(identity, options.notation, options.width);
  switch (options.notation) {
    case Notation::kText: return PrintIdentity<Text>(identity);
    case Notation::kLatex: return PrintIdentity<Latex>(identity);
    case Notation::kMathml: return PrintIdentity<Mathml>(identity);
    case Notation::kUnicode: return PrintIdentity<Unicode>(identity);
    case Notation::kCas: return PrintIdentity<Cas>(identity);
    case Notation::kSpoken: return PrintIdentity<Spoken>(identity);
  }
  // Reached by a value outside the enumeration. With no default label, compilers can warn when a
  // new notation lacks a case.
  return {};
}

std::string Print(const Sum& sum, Notation notation) {
  switch (notation) {
    case Notation::kText: return PrintSum<Text>(sum);
    case Notation::kLatex: return PrintSum<Latex>(sum);
    case Notation::kMathml: return PrintSum<Mathml>(sum);
    case Notation::kUnicode: return PrintSum<Unicode>(sum);
    case Notation::kCas: return PrintSum<Cas>(sum);
    case Notation::kSpoken: return PrintSum<Spoken>(sum);
  }
  return {};
}

std::string_view NotationName(Notation notation) {
  for (const auto& [known, name] : kNotationNames)
    if (known == notation) return name;
  return {};
}

std::optional<Notation> NotationNamed(std::string_view name) {
  for (const auto& [notation, known] : kNotationNames)
    if (known == name) return notation;
  return std::nullopt;
}

}  // namespace formulas
