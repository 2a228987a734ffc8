// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Polynomials in one variable with exact integer coefficients, for the
// rewrites in one function of x (cos x, sin x, tn x, tn(x/2)). Internal to
// formulas/rewrite/.

#include <cstddef>
#include <vector>

#include "formulas/rewrite/laurent.h"

namespace formulas::rewrite {

struct Polynomial {
  std::vector<Integer> c;  // c[p] of u^p, no zero on top

  static Polynomial Constant(std::int64_t value) {
    Polynomial p;
    if (value != 0) p.c.push_back(Integer(value));
    return p;
  }
  // a + b u^2 (the square of the other function: 1 - u^2, u^2 - 1, 1 + u^2).
  static Polynomial Quadratic(std::int64_t a, std::int64_t b) {
    Polynomial p;
    p.c = {Integer(a), Integer(0), Integer(b)};
    p.Trim();
    return p;
  }
  bool IsZero() const { return c.empty(); }
  int Degree() const { return static_cast<int>(c.size()) - 1; }
  void Trim() {
    while (!c.empty() && c.back().IsZero()) c.pop_back();
  }
  Polynomial& operator+=(const Polynomial& other) {
    if (c.size() < other.c.size()) c.resize(other.c.size());
    for (std::size_t i = 0; i < other.c.size(); ++i) c[i] += other.c[i];
    Trim();
    return *this;
  }
  Polynomial& operator-=(const Polynomial& other) {
    if (c.size() < other.c.size()) c.resize(other.c.size());
    for (std::size_t i = 0; i < other.c.size(); ++i) c[i] -= other.c[i];
    Trim();
    return *this;
  }
  friend Polynomial operator*(const Polynomial& a, const Polynomial& b) {
    Polynomial p;
    if (a.IsZero() || b.IsZero()) return p;
    p.c.resize(a.c.size() + b.c.size() - 1);
    for (std::size_t i = 0; i < a.c.size(); ++i) {
      if (a.c[i].IsZero()) continue;
      for (std::size_t j = 0; j < b.c.size(); ++j)
        if (!b.c[j].IsZero()) p.c[i + j] += a.c[i] * b.c[j];
    }
    p.Trim();
    return p;
  }
  Polynomial TimesU() const {
    Polynomial p = *this;
    if (!p.IsZero()) p.c.insert(p.c.begin(), Integer(0));
    return p;
  }
  Polynomial Times(const Integer& factor) const {
    Polynomial p = *this;
    for (Integer& x : p.c) x = x * factor;
    p.Trim();
    return p;
  }
};

}  // namespace formulas::rewrite
