// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/model/expression.h"

namespace formulas {

// Builds an expression tree bottom-up in an arena: each maker fills a Node and appends it, and its
// index becomes the Id that a parent made later refers to. Child links lie in items_ as one
// contiguous run per parent, and large numbers lie in bigs_. Ids stay valid as the arena grows,
// but a reference to a node may not survive the next maker call.
Expression::Id Expression::Push(const Node& node) {
  nodes_.push_back(node);
  return static_cast<Id>(nodes_.size() - 1);
}

// The run's start is taken before the insert, so it names the first new link. The span must not
// point into items_ itself, as one from Children does, because the insert may move that storage
// while reading it.
Expression::Id Expression::WithChildren(Node node, std::span<const Item> children) {
  node.childrenBegin = static_cast<std::uint32_t>(items_.size());
  node.childrenCount = static_cast<std::uint32_t>(children.size());
  items_.insert(items_.end(), children.begin(), children.end());
  return Push(node);
}

Expression::Id Expression::Number(std::uint64_t value) {
  Node node;
  node.kind = Node::Kind::kNumber;
  node.number = value;
  return Push(node);
}

// Up to two limbs are folded into the node, least significant first: limbs 5 and 2 give 2 * kBase
// + 5. Three or more go to bigs_, even if the value would fit 64 bits, so read numbers through
// Value.
Expression::Id Expression::Number(const Natural& value) {
  const auto limbs = value.Limbs();
  if (limbs.size() <= 2) {
    return Number(limbs.empty() ? 0
                                : limbs[0] + (limbs.size() == 2 ? std::uint64_t{limbs[1]} * Natural::kBase : 0));
  }
  bigs_.push_back(value);
  Node node;
  node.kind = Node::Kind::kNumber;
  // The size after the push is the index plus one: the first big number gets 1, leaving 0 to mean
  // the value is in the node.
  node.big = static_cast<std::uint32_t>(bigs_.size());
  return Push(node);
}

Natural Expression::Value(const Node& number) const {
  return number.big != 0 ? bigs_[number.big - 1] : Natural(number.number);
}

// The divisor is stored as given, without reducing the fraction, so the caller passes lowest
// terms.
Expression::Id Expression::FnOver(Function function, int multiple, int divisor, Linear power) {
  const Id id = Fn(function, multiple, power);
  nodes_[id].divisor = divisor;
  return id;
}

Expression::Id Expression::Unit() {
  Node node;
  node.kind = Node::Kind::kUnit;
  return Push(node);
}

Expression::Id Expression::Fn(Function function, int multiple, Linear power) {
  Node node;
  node.kind = Node::Kind::kFunction;
  node.function = function;
  node.multiple = multiple;
  node.power = power;
  return Push(node);
}

Expression::Id Expression::Exp(bool negative, bool imaginary, int multiple) {
  Node node;
  node.kind = Node::Kind::kExp;
  node.negative = negative;
  node.imaginary = imaginary;
  node.multiple = multiple;
  return Push(node);
}

Expression::Id Expression::ExpOf(bool imaginary, Linear multiple) {
  Node node;
  node.kind = Node::Kind::kExp;
  node.imaginary = imaginary;
  node.argument = multiple;
  return Push(node);
}

Expression::Id Expression::FnOf(Function function, Linear multiple) {
  Node node;
  node.kind = Node::Kind::kFunction;
  node.function = function;
  node.power = {1, 0};
  node.argument = multiple;
  return Push(node);
}

Expression::Id Expression::Binomial(Linear top, Linear bottom) {
  Node node;
  node.kind = Node::Kind::kBinomial;
  node.top = top;
  node.bottom = bottom;
  return Push(node);
}

Expression::Id Expression::Power(Id base, Linear power) {
  Node node;
  node.kind = Node::Kind::kPower;
  node.power = power;
  const Item child{base, false};
  return WithChildren(node, std::span(&child, 1));
}

Expression::Id Expression::SumOf(std::span<const Item> terms) {
  Node node;
  node.kind = Node::Kind::kSum;
  return WithChildren(node, terms);
}

// Links are appended directly because factors are bare Ids; with 4 links stored, three factors
// take 4 to 6.
Expression::Id Expression::ProductOf(std::span<const Id> factors) {
  Node node;
  node.kind = Node::Kind::kProduct;
  node.childrenBegin = static_cast<std::uint32_t>(items_.size());
  node.childrenCount = static_cast<std::uint32_t>(factors.size());
  for (const Id factor : factors) items_.push_back({factor, false});
  return Push(node);
}

Expression::Id Expression::Fraction(Id numerator, Id denominator) {
  Node node;
  node.kind = Node::Kind::kFraction;
  const Item children[] = {{numerator, false}, {denominator, false}};
  return WithChildren(node, children);
}

Expression::Id Expression::Re(Id argument) {
  Node node;
  node.kind = Node::Kind::kRe;
  const Item child{argument, false};
  return WithChildren(node, std::span(&child, 1));
}

Expression::Id Expression::Im(Id argument) {
  Node node;
  node.kind = Node::Kind::kIm;
  const Item child{argument, false};
  return WithChildren(node, std::span(&child, 1));
}

// The bounds are neither checked nor expanded; the body is stored once, whatever the range.
Expression::Id Expression::Sigma(int from, int to, Id body) {
  Node node;
  node.kind = Node::Kind::kSigma;
  node.from = from;
  node.to = to;
  const Item child{body, false};
  return WithChildren(node, std::span(&child, 1));
}

}  // namespace formulas
