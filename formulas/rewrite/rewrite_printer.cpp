// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The rewrites printed: a walk over the expression tree with the printers'
// pieces (syntax.h), as the derivation's steps are printed, plus what a
// rewrite has and a derivation has not: numbers beyond 64 bits (the
// coefficients of cos^500 x sin^500 x) and multiples with a denominator
// (cos(3x/2)), written by FunctionOver in each notation.
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "formulas/printers/syntax.h"
#include "formulas/rewrite/rewrite.h"

namespace formulas {

namespace {

using namespace syntax;  // NOLINT: the notations are this walk's vocabulary
using Id = Expression::Id;

// An exponent of 1 is left out. The cast to unsigned needs a power that is not negative, since a
// negative one would print as a huge number.
void PutPlainPower(Writer& w, int power, char mark) {
  if (power == 1) return;
  w.Put(mark);
  w.PutNumber(static_cast<std::uint64_t>(power));
}

// function^power((multiple/divisor) x), divisor > 1.
template <class S>
void FunctionOver(Writer& w, Function f, int multiple, int divisor, int power) {
  const auto m = static_cast<std::uint64_t>(multiple);
  const auto d = static_cast<std::uint64_t>(divisor);
  if constexpr (std::is_same_v<S, Text>) {
    w.Put(NamesOf(f).plain);
    PutPlainPower(w, power, '^');
    w.Put('(');
    if (multiple != 1) w.PutNumber(m);
    w.Put("x/");
    w.PutNumber(d);
    w.Put(')');
  } else if constexpr (std::is_same_v<S, Unicode>) {
    w.Put(NamesOf(f).plain);
    // The exponent goes through the same writer that handles exponents depending on k, here with
    // the k part zero.
    if (power != 1) Unicode::Exponent(w, Linear{power, 0});
    w.Put('(');
    if (multiple != 1) w.PutNumber(m);
    w.Put("x/");
    w.PutNumber(d);
    w.Put(')');
  } else if constexpr (std::is_same_v<S, Cas>) {
    w.Put(NamesOf(f).cas);
    w.Put('(');
    if (multiple != 1) {
      w.PutNumber(m);
      w.Put('*');
    }
    w.Put("x/");
    w.PutNumber(d);
    w.Put(')');
    // This notation raises the finished call, cos(3*x/2)^2, where plain text puts the exponent on
    // the name, cos^2(3x/2).
    PutPlainPower(w, power, '^');
  } else if constexpr (std::is_same_v<S, Latex>) {
    w.Put(NamesOf(f).latex);
    if (power != 1) {
      w.Put("^{");
      w.PutNumber(static_cast<std::uint64_t>(power));
      w.Put('}');
    }
    // No blank is needed after the function's name, because the backslash of \frac already ends
    // the command before it. FactorOf has to write one before "x".
    w.Put("\\frac{");
    if (multiple != 1) w.PutNumber(m);
    w.Put("x}{");
    w.PutNumber(d);
    w.Put('}');
  } else if constexpr (std::is_same_v<S, Mathml>) {
    // msup takes the base and the exponent as its two children, so it opens before the name and
    // closes after the number. Both tests on power must stay the same or the tags no longer match.
    if (power != 1) w.Put("<msup>");
    w.Put("<mi>");
    w.Put(NamesOf(f).plain);
    w.Put("</mi>");
    if (power != 1) {
      w.Put("<mn>");
      w.PutNumber(static_cast<std::uint64_t>(power));
      w.Put("</mn></msup>");
    }
    w.Put("<mo rspace=\"0.1667em\">&#x2061;</mo><mfrac>");
    if (multiple == 1) {
      w.Put("<mi>x</mi>");
    } else {
      // mfrac accepts exactly two children, so the number, the invisible times and x are grouped
      // into one mrow to form the numerator. A lone x needs no group.
      w.Put("<mrow><mn>");
      w.PutNumber(m);
      w.Put("</mn><mo>&#x2062;</mo><mi>x</mi></mrow>");
    }
    w.Put("<mn>");
    w.PutNumber(d);
    w.Put("</mn></mfrac>");
  } else if constexpr (std::is_same_v<S, Drawn>) {
    // The window's markup: the exponent small and raised, the argument as typed.
    w.Put(NamesOf(f).plain);
    if (power != 1) {
      w.Put("^{");
      w.PutNumber(static_cast<std::uint64_t>(power));
      w.Put('}');
    }
    w.Put('(');
    if (multiple != 1) w.PutNumber(m);
    w.Put("x/");
    w.PutNumber(d);
    w.Put(')');
  } else {
    // The last branch is reserved for speech, so a notation added without its own branch fails to
    // compile instead of being printed as words.
    static_assert(std::is_same_v<S, Spoken>);
    // As FactorOf says a whole multiple, then "на" and the denominator.
    S::FactorOf(w, Factor{f, multiple, power}, Place::kRight);
    // Word puts the blank before itself and PutNumber puts none, hence the separate blank that
    // follows. cos(3x/2) is read as "косинус 3 икс на 2".
    Spoken::Word(w, "на");
    w.Put(' ');
    w.PutNumber(d);
  }
}

// Declared ahead because WalkBracketed and Walk call each other.
template <class S>
void Walk(Writer& w, const Expression& e, Id id);

// The caller decides about the bracket, since the need for it depends on where the child stands
// and not on the child alone.
template <class S>
void WalkBracketed(Writer& w, const Expression& e, Id id, bool bracket) {
  if (bracket) S::BracketOpen(w);
  Walk<S>(w, e, id);
  if (bracket) S::BracketClose(w);
}

// A nonzero big marks a number kept outside the node, which is fetched as limbs and written like a
// coefficient. Other numbers are read straight from the node.
template <class S>
void PutNumber(Writer& w, const Expression& e, const Node& node) {
  if (node.big == 0) return S::Number(w, node.number);
  const Natural value = e.Value(node);
  S::Coefficient(w, value.Limbs());
}

// Writes one subtree by recursion, in reading order, and adds nothing around it: whoever starts
// the walk writes the notation's Open and Close where they are wanted. Each level of the tree
// costs one level of the call stack.
template <class S>
void Walk(Writer& w, const Expression& e, Id id) {
  const Node& node = e[id];
  const auto children = e.Children(node);
  // A sum with a single child serves to carry a sign. With a minus it prints as "-cos x" and needs
  // a bracket inside a product or another sum; with a plus it prints just like its child and needs
  // none.
  auto isSum = [&e](Id child) {
    const Node& c = e[child];
    return c.kind == Node::Kind::kSum && (c.childrenCount > 1 || e.Children(c)[0].negative);
  };
  // A product's factor that is a fraction or a power of a sum is bracketed too.
  auto needsBracket = [&e, &isSum](Id child) {
    // A kPower factor is not matched here, because its own case below brackets its base.
    return isSum(child) || e[child].kind == Node::Kind::kFraction;
  };
  switch (node.kind) {
    case Node::Kind::kNumber: return PutNumber<S>(w, e, node);
    case Node::Kind::kUnit: return S::Unit(w);
    case Node::Kind::kFunction:
      // The order of these tests matters. An argument that depends on k goes first, then a power
      // that does; only past both is power.constant the whole exponent, as the last two returns
      // take it to be. A divisor above 1 must be caught before FactorOf, whose Factor has no place
      // for a denominator and would print cos(3x/2) as cos(3x).
      if (node.argument.perK != 0) return S::FunctionOfLinear(w, node.function, node.argument);
      if (!node.power.IsConstant()) return S::FunctionPower(w, node.function, node.multiple, node.power);
      if (node.divisor > 1) {
        return FunctionOver<S>(w, node.function, node.multiple, node.divisor, node.power.constant);
      }
      return S::FactorOf(w, Factor{node.function, node.multiple, node.power.constant}, Place::kRight);
    case Node::Kind::kExp:
      if (node.argument.perK != 0) return S::ExpLinear(w, node.imaginary, node.argument);
      return S::Exp(w, node.negative, node.imaginary, node.multiple);
    case Node::Kind::kBinomial: return S::Binomial(w, node.top, node.bottom);
    case Node::Kind::kPower: {
      // Only a unit or a number may be raised bare; any other base gets a bracket. PowerOpen and
      // PowerClose must receive the same flag.
      const Node::Kind base = e[children[0].node].kind;
      const bool bracket = base != Node::Kind::kUnit && base != Node::Kind::kNumber;
      S::PowerOpen(w, bracket, node.power);
      Walk<S>(w, e, children[0].node);
      S::PowerClose(w, bracket, node.power);
      return;
    }
    case Node::Kind::kSum: {
      bool first = true;
      for (const Expression::Item& item : children) {
        // The sign comes before the bracket, so a negative nested sum prints as -(a+b) and the
        // minus covers all of it. The first flag drops the plus in front of the leading term.
        S::Sign(w, item.negative, first);
        first = false;
        WalkBracketed<S>(w, e, item.node, isSum(item.node));
      }
      return;
    }
    case Node::Kind::kProduct:
      for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) S::Times(w);
        WalkBracketed<S>(w, e, children[i].node, needsBracket(children[i].node));
      }
      return;
    case Node::Kind::kFraction: {
      const Node& denominator = e[children[1].node];
      // An integer denominator has a shorter form, such as (...)/2 in plain text, while any other
      // one is walked as an expression and enclosed as (...)/(...).
      if (denominator.kind == Node::Kind::kNumber) {
        S::OverOpen(w);
        Walk<S>(w, e, children[0].node);
        S::OverBar(w);
        // The spoken bar ends in a word, and the digits written next bring no blank of their own.
        if constexpr (std::is_same_v<S, Spoken>) w.Put(' ');
        // Bare digits rather than PutNumber: in MathML the bar has already opened the mn element
        // that OverClose ends, and a coefficient would nest a second one in it.
        w.PutDigits(e.Value(denominator).Limbs());
        S::OverClose(w);
        return;
      }
      S::QuotientOpen(w);
      Walk<S>(w, e, children[0].node);
      S::QuotientBar(w);
      Walk<S>(w, e, children[1].node);
      S::QuotientClose(w);
      return;
    }
    case Node::Kind::kRe:
    case Node::Kind::kIm:
      S::PartOpen(w, node.kind == Node::Kind::kIm);
      Walk<S>(w, e, children[0].node);
      S::PartClose(w);
      return;
    case Node::Kind::kSigma:
      S::SigmaOpen(w, node.from, node.to);
      // A summand of several terms is bracketed, or the sigma would seem to cover only the first
      // of them.
      WalkBracketed<S>(w, e, children[0].node, isSum(children[0].node));
      S::SigmaClose(w, node.from, node.to);
      return;
  }
}

// LaTeX aligns the rows of a step at the ampersand, so just the first equals sign of a chain
// carries one: a = b = c becomes "a &= b = c". A second ampersand would start another column.
template <class S>
void Equals(Writer& w, bool first) {
  if constexpr (std::is_same_v<S, Latex>) {
    if (first) return w.Put(" &= ");
  }
  S::Equals(w);
}

// Joins the chain's expressions with equals signs; index 1 is where the first sign falls. A chain
// of one expression prints without a sign, and an empty one prints nothing.
template <class S>
void WalkChain(Writer& w, const Expression& e, const std::vector<Id>& chain, bool aligned) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (i > 0) {
      if (aligned) Equals<S>(w, i == 1);
      else S::Equals(w);
    }
    Walk<S>(w, e, chain[i]);
  }
}

// The whole rewrite as "input = result", enclosed in what the notation needs to stand on its own,
// such as MathML's math element.
template <class S>
std::string One(const Rewritten& r) {
  Writer w(512);  // within the writer's stack buffer: no heap for a short line
  S::Open(w);
  WalkChain<S>(w, r.expression, {r.input, r.result}, false);
  S::Close(w);
  return std::move(w).Finish();
}

// Unlike One, this leaves out Open and Close, so the result is a bare piece to be placed inside
// something larger.
template <class S>
std::string Alone(const Expression& e, Id id) {
  Writer w(512);  // within the writer's stack buffer: no heap for a short line
  Walk<S>(w, e, id);
  return std::move(w).Finish();
}

// Captions in MathML: ASCII, everything else as a character reference.
void PutReferences(Writer& w, std::string_view text) {
  // The loop has no increment because each pass advances by a whole UTF-8 character, one to four
  // bytes.
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      // These two characters would otherwise be read as the start of a tag or of a reference.
      if (c == '<') w.Put("&lt;");
      else if (c == '&') w.Put("&amp;");
      else w.Put(static_cast<char>(c));
      ++i;
      continue;
    }
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // The lead byte keeps 5, 4 or 3 payload bits for lengths 2, 3 and 4, and each following byte
    // adds 6. For "п", bytes D0 BF, this gives 0x10, then 0x10 << 6 | 0x3F = 0x43F, written as
    // &#x43F;. The bound in the loop below keeps a sequence cut off at the end of the text from
    // being read past it.
    std::uint32_t code = c & (0x3F >> (length - 1));
    for (int j = 1; j < length && i + j < text.size(); ++j)
      code = code << 6 | (static_cast<unsigned char>(text[i + j]) & 0x3F);
    i += static_cast<std::size_t>(length);
    constexpr char kHex[] = "0123456789ABCDEF";
    w.Put("&#x");
    bool started = false;
    // Six hex digits reach the highest code point, 10FFFF. Leading zeros are skipped, and the test
    // for shift 0 makes sure at least one digit is written.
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

// lineEnd goes between equations only; what follows the last one is left to the caller, as it
// differs by notation.
template <class S>
void WalkStep(Writer& w, const Expression& e, const RewriteStep& step, std::string_view lineEnd) {
  for (std::size_t i = 0; i < step.equations.size(); ++i) {
    if (i > 0) w.Put(lineEnd);
    WalkChain<S>(w, e, step.equations[i], true);
  }
}

template <class S>
std::string Steps(const Rewritten& r) {
  Writer w(4096);
  const Expression& e = r.expression;
  if constexpr (std::is_same_v<S, Latex>) {
    // One environment holds all the steps, and intertext sets the captions between rows without
    // leaving it, so the equals signs line up across steps.
    w.Put("\\begin{align*}\n");
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
      w.Put("\\intertext{");
      w.Put(r.steps[i].caption);
      w.Put(":}\n");
      WalkStep<S>(w, e, r.steps[i], "\\\\\n");
      // The last step gets no row break, which would add an empty row before the end of the
      // environment.
      w.Put(i + 1 < r.steps.size() ? "\\\\\n" : "\n");
    }
    w.Put("\\end{align*}\n");
  } else if constexpr (std::is_same_v<S, Mathml>) {
    for (const RewriteStep& step : r.steps) {
      w.Put("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">"
            "<mtable columnalign=\"left\"><mtr><mtd><mtext>");
      PutReferences(w, step.caption);
      w.Put("</mtext></mtd></mtr><mtr><mtd><mrow>");
      // The separator closes one table row and opens the next, matching the tags written just
      // before and after this call. Each step is a math element of its own, with the caption as
      // its first row.
      WalkStep<S>(w, e, step, "</mrow></mtd></mtr><mtr><mtd><mrow>");
      w.Put("</mrow></mtd></mtr></mtable></math>\n");
    }
  } else {
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
      // For a computer algebra system the caption becomes a comment line, so the output can be fed
      // in as it is. The other notations set the steps apart by an empty line instead.
      if constexpr (std::is_same_v<S, Cas>) {
        w.Put("# ");
      } else if (i > 0) {
        w.Put('\n');
      }
      w.Put(r.steps[i].caption);
      w.Put('\n');
      WalkStep<S>(w, e, r.steps[i], "\n");
      w.Put('\n');
    }
  }
  return std::move(w).Finish();
}

// ---- The identity's model of a rewrite, for the breaking to a width.

// A term of whole multiples, at most kMaxFactors functions and a number.
bool AddTerm(const Expression& e, Id id, bool negative, Sum& sum) {
  // Nothing is added to sum until every check has passed, so a refused term leaves it as it was.
  const Node& node = e[id];
  Natural coefficient(1);
  std::vector<Factor> factors;
  auto factor = [&](const Node& f) {
    // Factor holds just a function, a whole multiple and a constant power, so anything beyond that
    // makes the term impossible to model.
    if (f.kind != Node::Kind::kFunction || f.divisor != 1 || f.argument.perK != 0 || !f.power.IsConstant())
      return false;
    factors.push_back({f.function, f.multiple, f.power.constant});
    return true;
  };
  if (node.kind == Node::Kind::kNumber) {
    coefficient = e.Value(node);
  } else if (node.kind == Node::Kind::kProduct) {
    for (const Expression::Item& item : e.Children(node)) {
      const Node& f = e[item.node];
      // A number counts as the coefficient only ahead of the functions: 3*cos x*sin x gives 3 and
      // two factors. In cos x*3 the number falls through to factor(), which refuses it.
      if (f.kind == Node::Kind::kNumber && factors.empty() && coefficient.IsOne()) coefficient = e.Value(f);
      else if (!factor(f)) return false;
    }
  } else if (!factor(node)) {
    return false;
  }
  if (factors.size() > kMaxFactors) return false;
  sum.Add(negative, coefficient.Limbs(), factors);
  return true;
}

// An expression that is not a sum is taken as one positive term. After a false return, sum may
// already hold the earlier terms and must be thrown away, as SideOf does.
bool SumOf(const Expression& e, Id id, Sum& sum) {
  const Node& node = e[id];
  if (node.kind != Node::Kind::kSum) return AddTerm(e, id, false, sum);
  for (const Expression::Item& item : e.Children(node)) {
    if (e[item.node].kind == Node::Kind::kSum || !AddTerm(e, item.node, item.negative, sum)) return false;
  }
  return true;
}

// Fits one side of the rewrite into the identity's model, or returns nullopt when some part has no
// place there.
std::optional<Side> SideOf(const Expression& e, Id id) {
  const Node& node = e[id];
  const auto children = e.Children(node);
  Side side;
  if (node.kind == Node::Kind::kFraction) {
    const Node& bottom = e[children[1].node];
    if (bottom.kind == Node::Kind::kNumber) {
      side.shape = Side::Shape::kOverInteger;
      side.divisor = e.Value(bottom);
    } else {
      side.shape = Side::Shape::kQuotient;
      if (!SumOf(e, children[1].node, side.denominator)) return std::nullopt;
    }
    if (!SumOf(e, children[0].node, side.sum)) return std::nullopt;
    return side;
  }
  // This has to come before the plain attempt at the end, which would refuse any product that
  // contains a sum.
  if (node.kind == Node::Kind::kProduct && children.size() == 2 && e[children[1].node].kind == Node::Kind::kSum) {
    Sum one;
    // The outer factor must be a single function with coefficient 1. cos^2 x*(...) passes, while
    // 2*(...) yields a term without functions and is refused.
    if (!AddTerm(e, children[0].node, false, one) || one.size() != 1 || one[0].factorCount != 1 ||
        !one.CoefficientIsOne(one[0]))
      return std::nullopt;
    side.shape = Side::Shape::kFactorTimesSum;
    side.factor = one[0].factors[0];
    if (!SumOf(e, children[1].node, side.sum)) return std::nullopt;
    return side;
  }
  if (!SumOf(e, id, side.sum)) return std::nullopt;
  return side;
}

}  // namespace

// Breaking to a width is done by the identity printer, so both sides must fit its model. If either
// does not, the rewrite is printed on one line and the width is ignored. A width of zero or less
// asks for one line from the start.
std::string PrintRewrite(const Rewritten& r, const PrintOptions& options) {
  if (options.width > 0) {
    auto left = SideOf(r.expression, r.input);
    auto right = SideOf(r.expression, r.result);
    if (left && right) return Print(Identity{std::move(*left), std::move(*right)}, options);
  }
  return PrintRewrite(r, options.notation);
}

std::string PrintRewrite(const Rewritten& r, Notation notation) {
  switch (notation) {
    case Notation::kText: return One<Text>(r);
    case Notation::kLatex: return One<Latex>(r);
    case Notation::kMathml: return One<Mathml>(r);
    case Notation::kUnicode: return One<Unicode>(r);
    case Notation::kCas: return One<Cas>(r);
    case Notation::kSpoken: return One<Spoken>(r);
  }
  // Reached only by a value outside the enumeration; the result is then empty.
  return {};
}

std::string PrintRewriteSteps(const Rewritten& r, Notation notation) {
  switch (notation) {
    case Notation::kText: return Steps<Text>(r);
    case Notation::kLatex: return Steps<Latex>(r);
    case Notation::kMathml: return Steps<Mathml>(r);
    case Notation::kUnicode: return Steps<Unicode>(r);
    case Notation::kCas: return Steps<Cas>(r);
    case Notation::kSpoken: return Steps<Spoken>(r);
  }
  return {};
}

namespace {

// Like WalkChain without alignment, but over a span and without Open and Close. An empty chain
// gives an empty string.
template <class S>
std::string Chain(const Expression& e, std::span<const Id> chain) {
  Writer w(512);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (i > 0) S::Equals(w);
    Walk<S>(w, e, chain[i]);
  }
  return std::move(w).Finish();
}

}  // namespace

std::string PrintChain(const Expression& e, std::span<const Id> chain, Notation notation) {
  switch (notation) {
    case Notation::kText: return Chain<Text>(e, chain);
    case Notation::kLatex: return Chain<Latex>(e, chain);
    case Notation::kMathml: return Chain<Mathml>(e, chain);
    case Notation::kUnicode: return Chain<Unicode>(e, chain);
    case Notation::kCas: return Chain<Cas>(e, chain);
    case Notation::kSpoken: return Chain<Spoken>(e, chain);
  }
  return {};
}

// Drawn is not among the notations a caller can select in the switches here, so it has an entry
// point of its own.
std::string DrawnChain(const Expression& e, std::span<const Id> chain) { return Chain<Drawn>(e, chain); }

std::string PrintRewriteExpression(const Expression& e, Id id, Notation notation) {
  switch (notation) {
    case Notation::kText: return Alone<Text>(e, id);
    case Notation::kLatex: return Alone<Latex>(e, id);
    case Notation::kMathml: return Alone<Mathml>(e, id);
    case Notation::kUnicode: return Alone<Unicode>(e, id);
    case Notation::kCas: return Alone<Cas>(e, id);
    case Notation::kSpoken: return Alone<Spoken>(e, id);
  }
  return {};
}

}  // namespace formulas
