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

// Declared ahead because Walk and WalkBracketed call each other. S is a notation's set of static
// functions, so the tree is walked by one piece of code and each notation supplies only its
// tokens.
template <class S>
void Walk(Writer& w, const Expression& e, Id id);

// The caller decides on the brackets, since the need for them depends on where the node stands and
// not on the node alone.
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
    // Reading child 0 relies on a sum holding at least one item. A single negative term still
    // counts as a sum here, so that a factor -b is written in brackets and its sign does not run
    // into the "*" before it.
    return c.kind == Node::Kind::kSum && (c.childrenCount > 1 || e.Children(c)[0].negative);
  };
  switch (node.kind) {
    case Node::Kind::kNumber: return S::Number(w, node.number);
    case Node::Kind::kUnit: return S::Unit(w);
    case Node::Kind::kFunction:
      // An argument containing k is tested first and returns at once, so such a node's power is
      // not printed. A constant power then goes through the model's Factor, and only a power that
      // is not constant needs FunctionPower.
      if (node.argument.perK != 0) return S::FunctionOfLinear(w, node.function, node.argument);
      if (node.power.IsConstant()) {
        return S::FactorOf(w, Factor{node.function, node.multiple, node.power.constant}, Place::kRight);
      }
      return S::FunctionPower(w, node.function, node.multiple, node.power);
    case Node::Kind::kExp:
      // With k in the exponent the node's `negative` flag is not passed on; the sign has to be in
      // the linear argument itself.
      if (node.argument.perK != 0) return S::ExpLinear(w, node.imaginary, node.argument);
      return S::Exp(w, node.negative, node.imaginary, node.multiple);
    case Node::Kind::kBinomial: return S::Binomial(w, node.top, node.bottom);
    case Node::Kind::kPower: {
      const Node::Kind base = e[children[0].node].kind;
      // Only i and a plain number are raised without brackets, as in i^k or 2^n. PowerOpen and
      // PowerClose must get the same flag and power, or the opening and closing tokens would not
      // match.
      const bool bracket = base != Node::Kind::kUnit && base != Node::Kind::kNumber;
      S::PowerOpen(w, bracket, node.power);
      Walk<S>(w, e, children[0].node);
      S::PowerClose(w, bracket, node.power);
      return;
    }
    case Node::Kind::kSum: {
      bool first = true;
      for (const Item& item : children) {
        // A term's sign belongs to the item, not to the node it points to, so one node can be used
        // with either sign. `first` lets the notation write a leading sign differently from one
        // between terms.
        S::Sign(w, item.negative, first);
        first = false;
        WalkBracketed<S>(w, e, item.node, isSum(item.node));
      }
      return;
    }
    case Node::Kind::kProduct:
      for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) S::Times(w);
        // Only the node of each factor is read; an item's `negative` has no effect in a product. A
        // negative product needs its sign on the sum item that holds it.
        WalkBracketed<S>(w, e, children[i].node, isSum(children[i].node));
      }
      return;
    case Node::Kind::kFraction:
      // A numeric denominator takes the shorter "over" form, with the digits put directly; any
      // other denominator takes the full quotient form. In speech a blank keeps the digits apart
      // from the word before them.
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
      // Without brackets a sum under the sign would read as if only its first term were summed.
      WalkBracketed<S>(w, e, children[0].node, isSum(children[0].node));
      S::SigmaClose(w, node.from, node.to);
      return;
  }
}

// LaTeX aligns a step's equations at their first "=".
template <class S>
void Equals(Writer& w, bool first) {
  // Only the first "=" of a row gets the "&": a second one would open another column of align*
  // instead of continuing the chain.
  if constexpr (std::is_same_v<S, Latex>) {
    if (first) return w.Put(" &= ");
  }
  S::Equals(w);
}

template <class S>
void WalkEquation(Writer& w, const Derivation& d, const std::vector<Id>& chain, bool aligned) {
  // A chain of one expression prints with no "=". The alignment mark can only fall on the link
  // before the second expression, i == 1.
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (i > 0) Equals<S>(w, aligned && i == 1);
    Walk<S>(w, d.expression, chain[i]);
  }
}

// A step's equations; `lineEnd` between those not on one line.
template <class S>
void WalkStep(Writer& w, const Derivation& d, const DerivationStep& step, std::string_view lineEnd) {
  // An identity step prints from the model's two sides and ignores `equations`. Its own `stated`
  // identity wins over the derivation's, which lets one derivation list several identities.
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

// ---- A step broken to a width of characters (text and unicode).

template <class S>
constexpr Notation NotationOf() {
  // Anything but Unicode maps to text, which is enough because PrintAll breaks lines for these two
  // notations only.
  return std::is_same_v<S, Unicode> ? Notation::kUnicode : Notation::kText;
}

// A printed piece of an equation; a line may end before it.
struct Segment {
  std::string text;
  bool link = false;  // it starts with a chain's " = "
};

// Writes one piece into a buffer of its own, so that its width can be measured before it is placed
// on a line.
template <class S, class Put>
std::string Piece(Put put) {
  Writer w(64);
  put(w);
  return std::move(w).Finish();
}

// The same test as isSum in Walk. The two must agree, otherwise a broken line would have brackets
// that the unbroken one lacks, or the reverse.
bool IsBracketedSum(const Expression& e, Id id) {
  const Node& c = e[id];
  return c.kind == Node::Kind::kSum && (c.childrenCount > 1 || e.Children(c)[0].negative);
}

// The walk's text of id in segments, a new one before each sign of a sum, in
// brackets too (exponents, fractions, sums over k and parts stay whole):
// joined, they are exactly what Walk writes.
template <class S>
void Segments(const Expression& e, Id id, std::vector<Segment>& out) {
  // `out` must not be empty on entry, since text is appended to its last segment; PutBrokenChain
  // pushes the "=" first. For a*(b - c) + d the segments start at a, at the minus and at the plus,
  // and the closing bracket stays with c.
  const Node& node = e[id];
  const auto children = e.Children(node);
  auto factor = [&](Id child) {
    if (IsBracketedSum(e, child)) {
      out.back().text += Piece<S>([](Writer& w) { S::BracketOpen(w); });
      Segments<S>(e, child, out);
      out.back().text += Piece<S>([](Writer& w) { S::BracketClose(w); });
    } else if (e[child].kind == Node::Kind::kProduct) {
      // A product inside a product is written without brackets, as in Walk, but is still entered
      // so that bracketed sums within it can be broken too.
      Segments<S>(e, child, out);
    } else {
      out.back().text += Piece<S>([&](Writer& w) { Walk<S>(w, e, child); });
    }
  };
  if (node.kind == Node::Kind::kSum) {
    bool first = true;
    for (const Item& item : children) {
      // No segment starts before the first term, so it stays on the line of its "=" or opening
      // bracket.
      if (!first) out.push_back({});
      out.back().text += Piece<S>([&](Writer& w) { S::Sign(w, item.negative, first); });
      first = false;
      factor(item.node);
    }
  } else if (node.kind == Node::Kind::kProduct) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (i > 0) out.back().text += Piece<S>([](Writer& w) { S::Times(w); });
      factor(children[i].node);
    }
  } else {
    out.back().text += Piece<S>([&](Writer& w) { Walk<S>(w, e, id); });
  }
}

std::size_t Columns(std::string_view text) {
  std::size_t n = 0;
  // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "cos³x" has six bytes but
  // five columns. Counting bytes would break Unicode lines too early.
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string_view Trimmed(std::string_view text) {
  // For a text of blanks only, the search gives npos and the minimum turns it into an empty view.
  // The result points into the argument, which must outlive it.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// One chain a = b = c broken to `width` columns: a link "= c" on a line of its
// own under the first "=", a term's sign under the first term after it.
template <class S>
void PutBrokenChain(Writer& w, const Derivation& d, const std::vector<Id>& chain, int width) {
  // The chain must have at least one expression. The first side is printed whole and is never
  // broken.
  const std::string first = Piece<S>([&](Writer& p) { Walk<S>(p, d.expression, chain[0]); });
  const std::string equals = Piece<S>([](Writer& p) { S::Equals(p); });
  std::vector<Segment> segments;
  for (std::size_t i = 1; i < chain.size(); ++i) {
    segments.push_back({equals, true});
    Segments<S>(d.expression, chain[i], segments);
  }
  // The leading blank of the "=" piece is counted into the link's column, so later "=" signs stand
  // exactly under the first. With " = " and a first side of 7 columns, links start at column 8 and
  // terms at 10.
  std::size_t linkColumn = Columns(first) + (Columns(equals) - Columns(Trimmed(equals)));
  std::size_t termColumn = Columns(first) + Columns(equals);
  // A first side past half the width would leave the later lines no room.
  if (2 * termColumn > static_cast<std::size_t>(width)) {
    linkColumn = 2;
    termColumn = 4;
  }
  w.Put(first);
  std::size_t column = Columns(first);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& s = segments[i];
    const bool startsLine = i == 0;
    // A segment moves to a new line only if it would pass the width and the line already reaches
    // beyond the indent. The second condition avoids breaks that gain no room, so a segment too
    // long for any line overflows instead. The first link always stays beside the first side.
    if (!startsLine && column + Columns(s.text) > static_cast<std::size_t>(width) &&
        column > (s.link ? linkColumn : termColumn)) {
      const std::size_t indent = s.link ? linkColumn : termColumn;
      w.Put('\n');
      w.Put(std::string(indent, ' '));
      w.Put(Trimmed(s.text));
      column = indent + Columns(Trimmed(s.text));
    } else {
      w.Put(s.text);
      column += Columns(s.text);
    }
  }
}

// A step's equations broken to `width` columns: each chain broken on its own
// lines, a list's equations as many to a line as fit, the identity as the
// printers break it.
template <class S>
void WalkBrokenStep(Writer& w, const Derivation& d, const DerivationStep& step, int width) {
  if (step.isIdentity) {
    w.Put(Print(step.stated ? *step.stated : d.identity, {.notation = NotationOf<S>(), .width = width}));
    return;
  }
  if (step.listed) {
    const std::string separator = Piece<S>([](Writer& p) { S::Separator(p); });
    std::size_t column = 0;
    for (std::size_t i = 0; i < step.equations.size(); ++i) {
      // Each equation is measured whole and never broken inside, so one wider than `width` takes a
      // line of its own and runs past it.
      const std::string one = Piece<S>([&](Writer& p) { WalkEquation<S>(p, d, step.equations[i], false); });
      if (i > 0 && column + Columns(separator) + Columns(one) > static_cast<std::size_t>(width)) {
        // At a line's end the separator loses its trailing blanks, and the next equation starts at
        // column 0.
        w.Put(std::string_view(separator).substr(0, separator.find_last_not_of(' ') + 1));
        w.Put('\n');
        column = 0;
      } else if (i > 0) {
        w.Put(separator);
        column += Columns(separator);
      }
      w.Put(one);
      column += Columns(one);
    }
    return;
  }
  for (std::size_t i = 0; i < step.equations.size(); ++i) {
    if (i > 0) w.Put('\n');
    PutBrokenChain<S>(w, d, step.equations[i], width);
  }
}

// Declared here because PutCaption calls it before its definition, and the call does not depend on
// S, so the name must be known when the template is read.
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
    // With no hole left `hole` is npos, and substr then takes all the remaining words.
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
    // The loop ends after the last words, or at a hole with no mathematics left. Entries beyond
    // the number of holes are ignored.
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
    // The lead byte gives the sequence's length, and the shifted mask keeps its payload bits:
    // 0x1F, 0x0F or 0x07 for two, three or four bytes. "К" is D0 9A: 0x10 shifted by 6, with 0x1A
    // added, is 0x41A, written "&#x41A;". The text must be valid UTF-8; the bound on i + j only
    // keeps a cut-off sequence from being read past its end.
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    std::uint32_t code = c & (0x3F >> (length - 1));
    for (int j = 1; j < length && i + j < text.size(); ++j)
      code = code << 6 | (static_cast<unsigned char>(text[i + j]) & 0x3F);
    i += static_cast<std::size_t>(length);
    constexpr char kHex[] = "0123456789ABCDEF";
    w.Put("&#x");
    bool started = false;
    // Six hex digits cover the largest code point, 10FFFF. Leading zeros are skipped, and shift ==
    // 0 makes sure at least one digit is written.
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
std::string PrintAll(const Derivation& d, int width) {
  Writer w(4096);
  if constexpr (std::is_same_v<S, Latex>) {
    w.Put("\\begin{align*}\n");
    for (std::size_t i = 0; i < d.steps.size(); ++i) {
      w.Put("\\intertext{");
      PutCaption<S>(w, d, d.steps[i]);
      w.Put(":}\n");
      WalkStep<S>(w, d, d.steps[i], "\\\\\n");
      // The row break goes between steps only: after the last one it would add an empty row, and a
      // caption alone has no row to end.
      if (!Empty(d.steps[i])) w.Put(i + 1 < d.steps.size() ? "\\\\\n" : "\n");
    }
    w.Put("\\end{align*}\n");
  } else if constexpr (std::is_same_v<S, Mathml>) {
    for (const DerivationStep& step : d.steps) {
      w.Put("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">"
            "<mtable columnalign=\"left\"><mtr><mtd><mrow>");
      PutCaption<S>(w, d, step);
      w.Put("</mrow></mtd></mtr><mtr><mtd><mrow>");
      // The line end closes one table row and opens the next, matching the tags written just
      // before and after this call.
      WalkStep<S>(w, d, step, "</mrow></mtd></mtr><mtr><mtd><mrow>");
      w.Put("</mrow></mtd></mtr></mtable></math>\n");
    }
  } else {
    for (std::size_t i = 0; i < d.steps.size(); ++i) {
      // CAS output marks each caption as a comment line and has no blank lines between steps; the
      // other plain notations put one before every step but the first.
      if constexpr (std::is_same_v<S, Cas>) {
        w.Put("# ");
      } else if (i > 0) {
        w.Put('\n');
      }
      PutCaption<S>(w, d, d.steps[i]);
      w.Put('\n');
      if constexpr (std::is_same_v<S, Text> || std::is_same_v<S, Unicode>) {
        // Only a positive width reaches the breaking code, which converts it to std::size_t; a
        // negative one would become huge there.
        if (width > 0) WalkBrokenStep<S>(w, d, d.steps[i], width);
        else WalkStep<S>(w, d, d.steps[i], "\n");
      } else {
        WalkStep<S>(w, d, d.steps[i], "\n");
      }
      if (!Empty(d.steps[i])) w.Put('\n');  // a caption alone is one line
    }
  }
  return std::move(w).Finish();
}

template <class S>
std::string PrintOne(const Derivation& d, std::size_t step) {
  Writer w(1024);
  // at() throws std::out_of_range for a step that does not exist. The caption is not printed here,
  // and no width applies.
  WalkStep<S>(w, d, d.steps.at(step), "\n");
  return std::move(w).Finish();
}

}  // namespace

// The notation chosen at run time picks a template instance here. `width` is passed to each, but
// only text and Unicode use it. The switch has no default, so a compiler can warn about a notation
// without a case; the return after it serves values outside the enumeration.
std::string PrintDerivation(const Derivation& d, Notation notation, int width) {
  switch (notation) {
    case Notation::kText: return PrintAll<Text>(d, width);
    case Notation::kLatex: return PrintAll<Latex>(d, width);
    case Notation::kMathml: return PrintAll<Mathml>(d, width);
    case Notation::kUnicode: return PrintAll<Unicode>(d, width);
    case Notation::kCas: return PrintAll<Cas>(d, width);
    case Notation::kSpoken: return PrintAll<Spoken>(d, width);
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
  // The step is looked up before the switch, so a wrong index throws whatever the notation is.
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

// Drawn is a set of tokens like the others but is not selected through Notation, so it is named
// here directly.
std::string DrawnStep(const Derivation& d, std::size_t step) { return PrintOne<Drawn>(d, step); }

// Writes the same sequence as the identity branch of WalkStep, but needs no Derivation. A change
// to how an identity is put together there has to be made here too, or the window's rows would
// differ from its steps.
std::string DrawnIdentity(const Identity& identity) {
  Writer w(1024);
  WalkSide<Drawn>(w, identity.left, true);
  Drawn::Equals(w);
  WalkSide<Drawn>(w, identity.right, false);
  return std::move(w).Finish();
}

}  // namespace formulas
