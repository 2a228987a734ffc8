// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// One model of a formula, which the generators build and every printer walks.
//
//   Identity  = left Side "=" right Side
//   Side      = a Sum, a quotient of two Sums, a Sum over a whole number, or
//               a Factor times a bracketed Sum
//   Sum       = Terms in order, each a sign, an exact coefficient (a Natural)
//               and a product of at most kMaxFactors Factors (none for a constant)
//   Factor    = a function of a whole multiple of x raised to a power: cos^3x,
//               cos(5x)
//
// A Sum keeps its terms and their coefficients' limbs in storage of its own,
// inline up to the window's n = 20, so that building the model of a small
// identity allocates nothing. Terms may share one coefficient (C(n, k) =
// C(n, n - k)): the limbs are stored once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "formulas/model/function.h"
#include "formulas/model/natural.h"

namespace formulas {

// A vector of trivially copyable values that holds its first N in place.
template <class T, std::size_t N>
class InlineVector {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  InlineVector() = default;
  InlineVector(const InlineVector& other) { *this = other; }
  // A vector on the heap hands its storage over; one in place is copied.
  InlineVector(InlineVector&& other) noexcept { *this = std::move(other); }
  InlineVector& operator=(InlineVector&& other) noexcept {
    if (this == &other) return *this;
    if (other.data_ == other.Inline()) {
      clear();
      Append(other.data(), other.size());
      other.clear();
      return *this;
    }
    if (data_ != Inline()) delete[] reinterpret_cast<Storage*>(data_);
    data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.data_ = other.Inline();
    other.size_ = 0;
    other.capacity_ = N;
    return *this;
  }
  InlineVector& operator=(const InlineVector& other) {
    if (this != &other) {
      clear();
      Append(other.data(), other.size());
    }
    return *this;
  }
  ~InlineVector() {
    if (data_ != Inline()) delete[] reinterpret_cast<Storage*>(data_);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* data() const { return data_; }
  T* data() { return data_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& back() const { return data_[size_ - 1]; }
  void clear() { size_ = 0; }

  void reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    auto* grown = reinterpret_cast<T*>(new Storage[capacity]);
    if (size_ != 0) std::memcpy(static_cast<void*>(grown), data_, size_ * sizeof(T));
    if (data_ != Inline()) delete[] reinterpret_cast<Storage*>(data_);
    data_ = grown;
    capacity_ = capacity;
  }
  // A new last element, left as it was: the caller sets every field.
  T& AppendUninitialised() {
    if (size_ == capacity_) [[unlikely]]
      reserve(2 * capacity_);
    return data_[size_++];
  }
  void push_back(const T& value) {
    if (size_ == capacity_) [[unlikely]]
      reserve(2 * capacity_);
    data_[size_++] = value;
  }
  void Append(const T* values, std::size_t count) {
    if (size_ + count > capacity_) reserve(std::max(2 * capacity_, size_ + count));
    if (count != 0) std::memcpy(static_cast<void*>(data_ + size_), values, count * sizeof(T));
    size_ += count;
  }

 private:
  struct Storage {
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  T* Inline() { return reinterpret_cast<T*>(inline_); }
  const T* Inline() const { return reinterpret_cast<const T*>(inline_); }

  Storage inline_[N];
  T* data_ = Inline();
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

// A function of multiple * x raised to power, both at least 1.
struct Factor {
  Function function = Function::kCos;
  int multiple = 1;
  int power = 1;
  friend bool operator==(const Factor&, const Factor&) = default;
};

inline constexpr std::size_t kMaxFactors = 2;

struct Term {
  bool negative = false;
  std::uint8_t factorCount = 0;
  std::array<Factor, kMaxFactors> factors{};
  // The coefficient's limbs in the Sum's storage, least significant first.
  std::uint32_t limbsBegin = 0;
  std::uint32_t limbsCount = 0;

  std::span<const Factor> Factors() const { return {factors.data(), factorCount}; }
};

class Sum {
 public:
  // Enough in place for every identity of the window's n <= 20.
  static constexpr std::size_t kInlineTerms = 12;

  // Written out, not defaulted, so that a Sum made from {} (an aggregate's
  // omitted member) is not zeroed, half a kilobyte of in-place storage first.
  Sum() {}  // NOLINT(modernize-use-equals-default)

  std::size_t size() const { return terms_.size(); }
  bool empty() const { return terms_.empty(); }
  const Term& operator[](std::size_t i) const { return terms_[i]; }
  const Term* begin() const { return terms_.begin(); }
  const Term* end() const { return terms_.end(); }
  void reserve(std::size_t terms, std::size_t limbs) {
    terms_.reserve(terms);
    limbs_.reserve(limbs);
  }

  // Appends a term; coefficient < 10^18 or given as a Natural's limbs.
  void Add(bool negative, std::uint64_t coefficient, std::span<const Factor> factors) {
    const auto begin = static_cast<std::uint32_t>(limbs_.size());
    if (coefficient < Natural::kBase) [[likely]] {
      limbs_.push_back(static_cast<std::uint32_t>(coefficient));
    } else {
      for (; coefficient != 0; coefficient /= Natural::kBase)
        limbs_.push_back(static_cast<std::uint32_t>(coefficient % Natural::kBase));
    }
    Push(negative, begin, static_cast<std::uint32_t>(limbs_.size()) - begin, factors);
  }
  void Add(bool negative, std::span<const std::uint32_t> coefficient, std::span<const Factor> factors) {
    const auto begin = static_cast<std::uint32_t>(limbs_.size());
    limbs_.Append(coefficient.data(), coefficient.size());
    Push(negative, begin, static_cast<std::uint32_t>(coefficient.size()), factors);
  }
  // A coefficient stored ahead of its term, for a generator that finds the
  // coefficients in another order than the terms: StoreCoefficient returns
  // where its limbs begin, AddStored appends the term that uses them.
  std::uint32_t StoreCoefficient(std::span<const std::uint32_t> coefficient) {
    const auto begin = static_cast<std::uint32_t>(limbs_.size());
    limbs_.Append(coefficient.data(), coefficient.size());
    return begin;
  }
  void AddStored(bool negative, std::uint32_t limbsBegin, std::uint32_t limbsCount,
                 std::span<const Factor> factors) {
    Push(negative, limbsBegin, limbsCount, factors);
  }
  // Appends a term whose coefficient is that of the term at `index`.
  void AddSharing(bool negative, std::size_t index, std::span<const Factor> factors) {
    const Term& shared = terms_[index];
    Push(negative, shared.limbsBegin, shared.limbsCount, factors);
  }

  // The term added last, for a generator that writes its factors in place:
  // added with none, then set field by field. Through a buffer of Factors on
  // the stack, the copy's wide loads waited on the buffer's narrow stores
  // (CosModel/20: 182 ns through the buffer, 138 ns in place; identity_bench,
  // medians of 7 rounds in turn). Again on 2027-01-04: CosIdentity/text/20
  // 177 ns in place, 216 ns through a buffer (GMP's text: 235 to 281 ns).
  Term& LastTerm() { return terms_[terms_.size() - 1]; }

  // The number of limbs stored, shared ones once.
  std::size_t LimbCount() const { return limbs_.size(); }

  std::span<const std::uint32_t> Coefficient(const Term& term) const {
    return {limbs_.data() + term.limbsBegin, term.limbsCount};
  }
  bool CoefficientIsOne(const Term& term) const {
    return term.limbsCount == 1 && limbs_[term.limbsBegin] == 1;
  }

 private:
  void Push(bool negative, std::uint32_t limbsBegin, std::uint32_t limbsCount,
            std::span<const Factor> factors) {
    Term& term = terms_.AppendUninitialised();
    term.negative = negative;
    term.factorCount = static_cast<std::uint8_t>(factors.size() < kMaxFactors ? factors.size() : kMaxFactors);
    for (std::size_t i = 0; i < term.factorCount; ++i) term.factors[i] = factors[i];
    term.limbsBegin = limbsBegin;
    term.limbsCount = limbsCount;
  }

  InlineVector<Term, kInlineTerms> terms_;
  InlineVector<std::uint32_t, kInlineTerms> limbs_;
};

struct Side {
  enum class Shape : std::uint8_t {
    kSum,             // sum
    kQuotient,        // (sum) / (denominator)
    kOverInteger,     // (sum) / divisor
    kFactorTimesSum,  // factor * (sum)
  };
  Shape shape = Shape::kSum;
  Sum sum;
  Sum denominator;  // kQuotient
  Natural divisor;  // kOverInteger
  Factor factor;    // kFactorTimesSum
};

struct Identity {
  Side left;
  Side right;
};

// function(multiple * x) as a left side: one term, coefficient 1.
Side FunctionOf(Function function, int multiple);

}  // namespace formulas
