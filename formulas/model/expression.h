// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The model's expression tree: numbers, the functions of multiples of x and
// their powers, sums with signs, products, fractions, and what a derivation
// writes on the way (the imaginary unit, e^(ix), C(n, k), sums over k, Re, Im).
// The reader builds it from what a user typed, the derivations build their
// steps in it, the decision and the rewrites compute on it, and the printers
// walk it. Nodes live in one arena; an Id names a node of its Expression.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "formulas/model/function.h"
#include "formulas/model/natural.h"

namespace formulas {

// An exponent or an argument in the summation letter k: constant + perK * k.
struct Linear {
  int constant = 0;
  int perK = 0;
  bool IsConstant() const { return perK == 0; }
  // One number or the bare letter, written without brackets as an exponent.
  bool IsSimple() const { return perK == 0 ? constant >= 0 : constant == 0 && perK == 1; }
  friend bool operator==(const Linear&, const Linear&) = default;
};

// A node of an expression; its children are other nodes of the same Expression.
struct Node {
  enum class Kind : std::uint8_t {
    kNumber,    // number
    kUnit,      // the imaginary unit i
    kFunction,  // function(multiple x)^power
    kExp,       // e^(-? multiple i? x): negative, imaginary, multiple
    kBinomial,  // C(top, bottom)
    kPower,     // child ^ power
    kSum,       // children with their signs
    kProduct,   // children
    kFraction,  // children[0] / children[1]
    kRe,        // Re(child)
    kIm,        // Im(child)
    kSigma,     // sum over k = from .. to of child
  };
  Kind kind = Kind::kNumber;
  Function function = Function::kCos;
  bool negative = false;
  bool imaginary = false;
  int multiple = 1;
  // kFunction: the argument is (multiple / divisor) x, divisor >= 1, in lowest
  // terms; what a reader reads ("3x/2"). Makers of identities leave it 1.
  int divisor = 1;
  int from = 0;
  int to = 0;
  // kNumber: the value when it fits 64 bits; else `big` is 1 + its index
  // among the expression's big numbers (Expression::Value reads either).
  std::uint64_t number = 0;
  std::uint32_t big = 0;
  Linear power;   // kFunction, kPower
  // kFunction, kExp: a multiple in k (perK != 0) in place of `multiple`.
  Linear argument;
  Linear top;     // kBinomial
  Linear bottom;  // kBinomial
  std::uint32_t childrenBegin = 0;
  std::uint32_t childrenCount = 0;
};

class Expression {
 public:
  using Id = std::uint32_t;
  struct Item {
    Id node;
    bool negative;  // the term's sign, in a sum
  };

  Id Number(std::uint64_t value);
  Id Number(const Natural& value);
  Id Unit();
  Id Fn(Function function, int multiple, Linear power);
  Id Fn(Function function, int multiple = 1) { return Fn(function, multiple, {1, 0}); }
  Id Exp(bool negative, bool imaginary, int multiple);
  // e^(m ix) (e^(m x)) and function(m x) for a multiple m in k, power 1.
  Id ExpOf(bool imaginary, Linear multiple);
  Id FnOf(Function function, Linear multiple);
  Id Binomial(Linear top, Linear bottom);
  Id Power(Id base, Linear power);
  Id SumOf(std::span<const Item> terms);
  Id SumOf(std::initializer_list<Item> terms) { return SumOf(std::span(terms.begin(), terms.size())); }
  Id ProductOf(std::span<const Id> factors);
  Id ProductOf(std::initializer_list<Id> factors) {
    return ProductOf(std::span(factors.begin(), factors.size()));
  }
  Id Fraction(Id numerator, Id denominator);
  Id Re(Id argument);
  Id Im(Id argument);
  Id Sigma(int from, int to, Id body);

  // function((multiple / divisor) x)^power, as read from what a user typed.
  Id FnOver(Function function, int multiple, int divisor, Linear power);

  const Node& operator[](Id id) const { return nodes_[id]; }
  std::size_t size() const { return nodes_.size(); }
  // A kNumber's value, however large.
  Natural Value(const Node& number) const;
  std::span<const Item> Children(const Node& node) const {
    return {items_.data() + node.childrenBegin, node.childrenCount};
  }

 private:
  Id Push(const Node& node);
  Id WithChildren(Node node, std::span<const Item> children);
  std::vector<Node> nodes_;
  std::vector<Item> items_;
  std::vector<Natural> bigs_;
};

}  // namespace formulas
