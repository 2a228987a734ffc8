// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Inside the decision: an expression of the model turned into an exact
// fraction over the ring of polynomial.h. The denominator is kept as an
// integer times a product of factors with exponents, so that adding many
// terms over powers of one cos x takes the larger exponent (an lcm of
// factored denominators), not a product of all of them. Not a public
// interface of the library.

#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "formulas/decision/check.h"
#include "formulas/decision/polynomial.h"
#include "formulas/model/expression.h"

namespace formulas::decision {

// numerator / (scale * product of factors[f]^k), scale > 0.
struct Value {
  Polynomial numerator;
  Integer scale{1};
  std::vector<std::pair<int, int>> factors;  // (index into the evaluator's factors, exponent > 0)
};

// What the decision does not know; reason is one Russian phrase.
struct Outside {
  std::string reason;
};
// A division by something zero for every x.
struct Undefined {};

class Evaluator {
 public:
  // divisor: y = x / divisor is the variable of the ring; work: the limb
  // products this check may take (kMaxRingWork unless a caller asks for more).
  explicit Evaluator(int divisor, double work = kMaxRingWork);

  // Throws Outside or Undefined.
  Value Evaluate(const Expression& expression, Expression::Id id);
  Value Add(Value a, Value b, bool subtract);
  Value Multiply(Value a, Value b);
  Value Divide(Value a, Value b);
  Value Power(Value base, int power);

  const Polynomial& Factor(int index) const { return factors_[static_cast<std::size_t>(index)]; }
  // Every factor a side divides by, each once.
  std::vector<Polynomial> Conditions() const;
  int Divisor() const { return divisor_; }
  // The budget anew.
  void ResetWork() { work_ = kMaxRingWork - budget_; }

 private:
  int Intern(Polynomial factor);
  void Cancel(Value& value);
  Value FunctionValue(Function function, int multiple, int power);
  const Polynomial& CosOf(int m, bool hyperbolic);
  const Polynomial& SinOf(int m, bool hyperbolic);

  int divisor_;
  std::vector<Polynomial> factors_;  // reduced, primitive, last coefficient > 0
  std::set<int> conditions_;
  std::map<int, Polynomial> cosCache_, sinCache_, chCache_, shCache_;
  double budget_ = kMaxRingWork;
  // Limb products so far, counted from kMaxRingWork - budget_ so that
  // Product's bound falls after budget_.
  double work_ = 0;
};

// a * b; throws Outside beyond the ring's degrees or once `work` (limb
// products so far) passes kMaxRingWork.
Polynomial Product(const Polynomial& a, const Polynomial& b, double& work);

// The lcm of the denominators of x's multiples in the members (kMaxMultiple
// + 1 when beyond), and which kinds of function they hold.
int DivisorOf(const Expression& expression, std::span<const Expression::Id> members, bool& trigonometric,
              bool& hyperbolic);

}  // namespace formulas::decision
