// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// The derivation printed: a walk over its expression tree with the printers'
// pieces (formulas/printers/syntax.h) in every notation, and the window's markup.
#include <algorithm>
#include <string>
#include <type_traits>

#include "formulas/identities/derivation.h"
#include "formulas/printers/syntax.h"

namespace formulas {

namespace {

using Id = Expression::Id;
using Item = Expression::Item;

using namespace syntax;  // NOLINT: the notations are this walk's vocabulary

template <class S>
void Walk(Writer& w, const Expression& e, Id id);

template <class S>
void WalkBracketed(Writer& w, const Expression& e, Id id, bool bracket) {
  if (bracket) S::BracketOpen(w);
  Walk<S>(w, e, id);
  if (bracket) S::BracketClose(w);
}

template <class S>
void Walk(Writer& w, const Expression& e, Id id) {
  const Node& node = e[id];
  const auto children = e.Children(node);
  // A sum of one positive term needs no brackets: "i*(sin x)" is "i*sin x".
  auto isSum = [&e](Id child) {
    const Node& c = e[child];
    return c.kind == Node::Kind::kSum && (c.childrenCount > 1 || e.Children(c)[0].negative);
  };
  switch (node.kind) {
    case Node::Kind::kNumber: return S::Number(w, node.number);
    case Node::Kind::kUnit: return S::Unit(w);
    case Node::Kind::kFunction:
      if (node.argument.perK != 0) return S::FunctionOfLinear(w, node.function, node.argument);
      if (node.power.IsConstant()) {
        return S::FactorOf(w, Factor{node.function, node.multiple, node.power.constant}, Place::kRight);
      }
      return S::FunctionPower(w, node.function, node.multiple, node.power);
    case Node::Kind::kExp:
      if (node.argument.perK != 0) return S::ExpLinear(w, node.imaginary, node.argument);
      return S::Exp(w, node.negative, node.imaginary, node.multiple);
    case Node::Kind::kBinomial: return S::Binomial(w, node.top, node.bottom);
    case Node::Kind::kPower: {
      const Node::Kind base = e[children[0].node].kind;
      const bool bracket = base != Node::Kind::kUnit && base != Node::Kind::kNumber;
      S::PowerOpen(w, bracket, node.power);
      Walk<S>(w, e, children[0].node);
      S::PowerClose(w, bracket, node.power);
      return;
    }
    case Node::Kind::kSum: {
      bool first = true;
      for (const Item& item : children) {
        S::Sign(w, item.negative, first);
        first = false;
        WalkBracketed<S>(w, e, item.node, isSum(item.node));
      }
      return;
    }
    case Node::Kind::kProduct:
      for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) S::Times(w);
        WalkBracketed<S>(w, e, children[i].node, isSum(children[i].node));
      }
      return;
    case Node::Kind::kFraction:
      if (e[children[1].node].kind == Node::Kind::kNumber) {
        S::OverOpen(w);
        Walk<S>(w, e, children[0].node);
        S::OverBar(w);
        if constexpr (std::is_same_v<S, Spoken>) w.Put(' ');
        w.PutNumber(e[children[1].node].number);
        S::OverClose(w);
        return;
      }
      S::QuotientOpen(w);
      Walk<S>(w, e, children[0].node);
      S::QuotientBar(w);
      Walk<S>(w, e, children[1].node);
      S::QuotientClose(w);
      return;
    case Node::Kind::kRe:
    case Node::Kind::kIm:
      S::PartOpen(w, node.kind == Node::Kind::kIm);
      Walk<S>(w, e, children[0].node);
      S::PartClose(w);
      return;
    case Node::Kind::kSigma:
      S::SigmaOpen(w, node.from, node.to);
      WalkBracketed<S>(w, e, children[0].node, isSum(children[0].node));
      S::SigmaClose(w, node.from, node.to);
      return;
  }
}

// LaTeX aligns a step's equations at their first "=".
template <class S>
void Equals(Writer& w, bool first) {
  if constexpr (std::is_same_v<S, Latex>) {
    if (first) return w.Put(" &= ");
  }
  S::Equals(w);
}

template <class S>
void WalkEquation(Writer& w, const Derivation& d, const std::vector<Id>& chain, bool aligned) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (i > 0) Equals<S>(w, aligned && i == 1);
    Walk<S>(w, d.expression, chain[i]);
  }
}

// A step's equations; `lineEnd` between those not on one line.
template <class S>
void WalkStep(Writer& w, const Derivation& d, const DerivationStep& step, std::string_view lineEnd) {
  if (step.isIdentity) {
    const Identity& identity = step.stated ? *step.stated : d.identity;
    WalkSide<S>(w, identity.left, true);
    Equals<S>(w, true);
    WalkSide<S>(w, identity.right, false);
    return;
  }
  for (std::size_t i = 0; i < step.equations.size(); ++i) {
    if (i > 0) {
      if (step.listed) S::Separator(w);
      else w.Put(lineEnd);
    }
    // A list's equations share one line, aligned at the first one's "=".
    WalkEquation<S>(w, d, step.equations[i], !step.listed || i == 0);
  }
}

void PutReferences(Writer& w, std::string_view text);

// A caption's words, and each "{}" in them the next of its mathematics.
template <class S>
void PutCaption(Writer& w, const Derivation& d, const DerivationStep& step) {
  constexpr bool latex = std::is_same_v<S, Latex>;
  constexpr bool mathml = std::is_same_v<S, Mathml>;
  std::string_view words = step.caption;
  std::size_t next = 0;
  while (true) {
    const std::size_t hole = words.find("{}");
    const std::string_view part = words.substr(0, hole);
    if constexpr (mathml) {
      if (!part.empty()) {
        w.Put("<mtext>");
        PutReferences(w, part);
        w.Put("</mtext>");
      }
    } else {
      w.Put(part);
    }
    if (hole == std::string_view::npos || next >= step.math.size()) break;
    // Written apart first: a notation's leading blank would double the caption's.
    Writer math(64);
    if (const auto* id = std::get_if<Id>(&step.math[next])) Walk<S>(math, d.expression, *id);
    else WriteLinear<S>(math, std::get<Linear>(step.math[next]));
    const std::string written = std::move(math).Finish();
    if constexpr (latex) w.Put('$');
    if constexpr (mathml) w.Put("<mrow>");
    w.Put(std::string_view(written).substr(std::min(written.find_first_not_of(' '), written.size())));
    if constexpr (latex) w.Put('$');
    if constexpr (mathml) w.Put("</mrow>");
    ++next;
    words.remove_prefix(hole + 2);
  }
}

// Captions in MathML: ASCII, everything else as a character reference.
void PutReferences(Writer& w, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      w.Put(static_cast<char>(c));
      ++i;
      continue;
    }
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    std::uint32_t code = c & (0x3F >> (length - 1));
    for (int j = 1; j < length && i + j < text.size(); ++j)
      code = code << 6 | (static_cast<unsigned char>(text[i + j]) & 0x3F);
    i += static_cast<std::size_t>(length);
    constexpr char kHex[] = "0123456789ABCDEF";
    w.Put("&#x");
    bool started = false;
    for (int shift = 20; shift >= 0; shift -= 4) {
      const std::uint32_t digit = (code >> shift) & 0xF;
      if (digit != 0 || started || shift == 0) {
        w.Put(kHex[digit]);
        started = true;
      }
    }
    w.Put(';');
  }
}

// A step with a caption and nothing under it (a heading, a form that does not exist).
bool Empty(const DerivationStep& step) { return !step.isIdentity && step.equations.empty(); }

template <class S>
std::string PrintAll(const Derivation& d) {
  Writer w(4096);
  if constexpr (std::is_same_v<S, Latex>) {
    w.Put("\\begin{align*}\n");
    for (std::size_t i = 0; i < d.steps.size(); ++i) {
      w.Put("\\intertext{");
      PutCaption<S>(w, d, d.steps[i]);
      w.Put(":}\n");
      WalkStep<S>(w, d, d.steps[i], "\\\\\n");
      if (!Empty(d.steps[i])) w.Put(i + 1 < d.steps.size() ? "\\\\\n" : "\n");
    }
    w.Put("\\end{align*}\n");
  } else if constexpr (std::is_same_v<S, Mathml>) {
    for (const DerivationStep& step : d.steps) {
      w.Put("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">"
            "<mtable columnalign=\"left\"><mtr><mtd><mrow>");
      PutCaption<S>(w, d, step);
      w.Put("</mrow></mtd></mtr><mtr><mtd><mrow>");
      WalkStep<S>(w, d, step, "</mrow></mtd></mtr><mtr><mtd><mrow>");
      w.Put("</mrow></mtd></mtr></mtable></math>\n");
    }
  } else {
    for (std::size_t i = 0; i < d.steps.size(); ++i) {
      if constexpr (std::is_same_v<S, Cas>) {
        w.Put("# ");
      } else if (i > 0) {
        w.Put('\n');
      }
      PutCaption<S>(w, d, d.steps[i]);
      w.Put('\n');
      WalkStep<S>(w, d, d.steps[i], "\n");
      if (!Empty(d.steps[i])) w.Put('\n');  // a caption alone is one line
    }
  }
  return std::move(w).Finish();
}

template <class S>
std::string PrintOne(const Derivation& d, std::size_t step) {
  Writer w(1024);
  WalkStep<S>(w, d, d.steps.at(step), "\n");
  return std::move(w).Finish();
}

}  // namespace

std::string PrintDerivation(const Derivation& d, Notation notation) {
  switch (notation) {
    case Notation::kText: return PrintAll<Text>(d);
    case Notation::kLatex: return PrintAll<Latex>(d);
    case Notation::kMathml: return PrintAll<Mathml>(d);
    case Notation::kUnicode: return PrintAll<Unicode>(d);
    case Notation::kCas: return PrintAll<Cas>(d);
    case Notation::kSpoken: return PrintAll<Spoken>(d);
  }
  return {};
}

std::string PrintStep(const Derivation& d, std::size_t step, Notation notation) {
  switch (notation) {
    case Notation::kText: return PrintOne<Text>(d, step);
    case Notation::kLatex: return PrintOne<Latex>(d, step);
    case Notation::kMathml: return PrintOne<Mathml>(d, step);
    case Notation::kUnicode: return PrintOne<Unicode>(d, step);
    case Notation::kCas: return PrintOne<Cas>(d, step);
    case Notation::kSpoken: return PrintOne<Spoken>(d, step);
  }
  return {};
}

std::string PrintCaption(const Derivation& d, std::size_t step, Notation notation) {
  Writer w(256);
  const DerivationStep& s = d.steps.at(step);
  switch (notation) {
    case Notation::kText: PutCaption<Text>(w, d, s); break;
    case Notation::kLatex: PutCaption<Latex>(w, d, s); break;
    case Notation::kMathml: PutCaption<Mathml>(w, d, s); break;
    case Notation::kUnicode: PutCaption<Unicode>(w, d, s); break;
    case Notation::kCas: PutCaption<Cas>(w, d, s); break;
    case Notation::kSpoken: PutCaption<Spoken>(w, d, s); break;
  }
  return std::move(w).Finish();
}

std::string DrawnStep(const Derivation& d, std::size_t step) { return PrintOne<Drawn>(d, step); }

std::string DrawnIdentity(const Identity& identity) {
  Writer w(1024);
  WalkSide<Drawn>(w, identity.left, true);
  Drawn::Equals(w);
  WalkSide<Drawn>(w, identity.right, false);
  return std::move(w).Finish();
}

}  // namespace formulas
