// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// A signed integer of any size, for the exact decision: a sign and a magnitude
// in base 10^9 like Natural's (least significant limb first), so that a
// coefficient passes to the formula model and the printers limb for limb.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formulas/model/natural.h"

namespace formulas {

// An Integer's limbs: up to kInline in place (every coefficient below 10^36,
// all those of the window's n <= 20), more on the heap. The decision makes and
// drops millions of small integers; in place, they cost no allocation.
class Limbs {
 public:
  static constexpr std::size_t kInline = 4;
  Limbs() = default;
  Limbs(const std::uint32_t* first, const std::uint32_t* last) { assign(first, last); }
  Limbs(const Limbs& other) { assign(other.begin(), other.end()); }
  Limbs(Limbs&& other) noexcept { *this = std::move(other); }
  Limbs& operator=(const Limbs& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  Limbs& operator=(Limbs&& other) noexcept {
    if (this == &other) return *this;
    if (other.heap_.empty()) {
      assign(other.begin(), other.end());
    } else {
      heap_ = std::move(other.heap_);
      size_ = other.size_;
      other.heap_.clear();
    }
    other.size_ = 0;
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint32_t* data() { return heap_.empty() ? inline_ : heap_.data(); }
  const std::uint32_t* data() const { return heap_.empty() ? inline_ : heap_.data(); }
  std::uint32_t* begin() { return data(); }
  std::uint32_t* end() { return data() + size_; }
  const std::uint32_t* begin() const { return data(); }
  const std::uint32_t* end() const { return data() + size_; }
  std::uint32_t& operator[](std::size_t i) { return data()[i]; }
  std::uint32_t operator[](std::size_t i) const { return data()[i]; }
  std::uint32_t back() const { return data()[size_ - 1]; }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }
  void resize(std::size_t size, std::uint32_t value = 0) {
    Reserve(size);
    for (std::size_t i = size_; i < size; ++i) data()[i] = value;
    size_ = size;
  }
  void push_back(std::uint32_t value) {
    Reserve(size_ + 1);
    data()[size_++] = value;
  }
  void assign(const std::uint32_t* first, const std::uint32_t* last) {
    const auto count = static_cast<std::size_t>(last - first);
    if (count > kInline || !heap_.empty()) {
      if (heap_.size() < count) heap_.resize(count);
    }
    std::uint32_t* out = data();
    for (std::size_t i = 0; i < count; ++i) out[i] = first[i];
    size_ = count;
  }
  // A new lowest limb, the others one place up.
  void PushFront(std::uint32_t value) {
    resize(size_ + 1);
    std::uint32_t* d = data();
    for (std::size_t i = size_ - 1; i > 0; --i) d[i] = d[i - 1];
    d[0] = value;
  }
  operator std::span<const std::uint32_t>() const { return {data(), size_}; }  // NOLINT
  friend bool operator==(const Limbs& a, const Limbs& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

 private:
  void Reserve(std::size_t size) {
    if (heap_.empty()) {
      if (size <= kInline) return;
      heap_.resize(std::max<std::size_t>(size, 2 * kInline));
      for (std::size_t i = 0; i < size_; ++i) heap_[i] = inline_[i];
      return;
    }
    if (heap_.size() < size) heap_.resize(std::max(size, 2 * heap_.size()));
  }

  std::uint32_t inline_[kInline] = {};
  std::size_t size_ = 0;
  std::vector<std::uint32_t> heap_;  // empty while the limbs fit in place
};

class Integer {
 public:
  static constexpr std::uint32_t kBase = Natural::kBase;

  Integer() = default;  // 0
  Integer(std::int64_t value);  // NOLINT(google-explicit-constructor): numbers mix freely
  explicit Integer(const Natural& value);
  // Limbs as a Natural or a Sum's coefficient keeps them.
  static Integer FromLimbs(std::span<const std::uint32_t> limbs);

  bool IsZero() const { return limbs_.empty(); }
  bool IsNegative() const { return negative_; }
  bool IsOne() const { return !negative_ && limbs_.size() == 1 && limbs_[0] == 1; }
  int Sign() const { return limbs_.empty() ? 0 : negative_ ? -1 : 1; }
  std::span<const std::uint32_t> Limbs() const { return limbs_; }

  Integer operator-() const;
  Integer Abs() const;
  Integer& operator+=(const Integer& other);
  Integer& operator-=(const Integer& other);
  Integer& operator*=(const Integer& other);
  friend Integer operator+(Integer a, const Integer& b) { return a += b; }
  friend Integer operator-(Integer a, const Integer& b) { return a -= b; }
  friend Integer operator*(const Integer& a, const Integer& b);

  // *this * factor, |factor| < 2^31, in place.
  void MultiplyBy(std::int64_t factor);
  // Divides by 0 < divisor < 2^32, truncating towards 0; returns |remainder|.
  std::uint32_t DivideBy(std::uint32_t divisor);
  // Exact quotient and truncated division by another integer (divisor != 0).
  static Integer Quotient(const Integer& a, const Integer& b);
  // a mod b with the sign of a (b != 0).
  static Integer Remainder(const Integer& a, const Integer& b);
  static Integer Gcd(Integer a, Integer b);  // >= 0

  friend bool operator==(const Integer&, const Integer&) = default;
  friend std::strong_ordering operator<=>(const Integer& a, const Integer& b);
  // Magnitudes only.
  static std::strong_ordering CompareMagnitude(const Integer& a, const Integer& b);

  std::string ToString() const;
  double ToDouble() const;  // for showing a number only, never for deciding

 private:
  static void AddMagnitude(formulas::Limbs& a, std::span<const std::uint32_t> b);
  // a -= b, needs |a| >= |b|.
  static void SubtractMagnitude(formulas::Limbs& a, std::span<const std::uint32_t> b);
  static void DivideMagnitude(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                              formulas::Limbs& quotient, formulas::Limbs& remainder);
  void Trim();

  bool negative_ = false;
  formulas::Limbs limbs_;  // no zero limb on top; 0 has none
};

}  // namespace formulas
