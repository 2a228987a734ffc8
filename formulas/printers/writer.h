// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The printers' output: one string written through a pointer, grown only when
// an estimate fell short. Not a public interface of the library.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "formulas/model/natural.h"

namespace formulas::syntax {

// The digit writers may write 3 bytes past what they return, so every write
// keeps that much room. A piece reserves once and then emits unchecked.
class Writer {
 public:
  // Up to this estimate the text is built on the stack and copied once into a
  // string of its length; beyond it, in the string itself (whose zero-filling
  // then costs less than a second copy would).
  static constexpr std::size_t kStackBytes = 1024;

  explicit Writer(std::size_t estimate) {
    if (estimate + kSlack <= kStackBytes) {
      begin_ = stack_;
      end_ = stack_ + kStackBytes - kSlack;
    } else {
      text_.resize(estimate + kSlack);
      begin_ = text_.data();
      end_ = begin_ + estimate;
    }
    out_ = begin_;
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Makes room for `size` bytes, after which the Emit calls may write that
  // much unchecked: the notations reserve once for each piece they write.
  [[gnu::always_inline]] void Reserve(std::size_t size) { Room(size); }

  // Names and signs are a few bytes: copied in place, not by a call. The
  // position is kept in a local, since a store through char* may alias it.
  [[gnu::always_inline]] void Put(std::string_view s) {
    Room(s.size());
    Emit(s);
  }
  [[gnu::always_inline]] void Emit(std::string_view s) {
    char* out = out_;
    if (s.size() <= 8) {
      for (std::size_t i = 0; i < s.size(); ++i) out[i] = s[i];
    } else {
      std::memcpy(out, s.data(), s.size());
    }
    out_ = out + s.size();
  }
  [[gnu::always_inline]] void Put(char c) {
    Room(1);
    Emit(c);
  }
  [[gnu::always_inline]] void Emit(char c) {
    char* out = out_;
    *out = c;
    out_ = out + 1;
  }
  // The first `size` (1 or 2) of two readable bytes, stored as one 2-byte word.
  [[gnu::always_inline]] void EmitTwo(const char* two, std::size_t size) {
    char* out = out_;
    std::memcpy(out, two, 2);
    out_ = out + size;
  }
  // A name of at most 4 bytes, stored as one 4-byte word from a padded copy.
  [[gnu::always_inline]] void EmitName(const std::array<char, 4>& padded, std::size_t size) {
    char* out = out_;
    std::memcpy(out, padded.data(), 4);
    out_ = out + size;
  }
  void PutDigits(std::span<const std::uint32_t> limbs) {
    Room(9 * limbs.size() + 1);
    char* out = out_;
    out_ = limbs.size() == 1 ? digits::WriteLimb(out, limbs[0]) : WriteDigits(out, limbs);
  }
  // Exponents and multiples, below 10^9.
  void PutNumber(std::uint64_t value) {
    Room(20);
    EmitNumber(value);
  }
  [[gnu::always_inline]] void EmitNumber(std::uint64_t value) {
    char* out = out_;
    out_ = value < 10000 ? digits::WriteUpToFour(out, static_cast<std::uint32_t>(value))
                         : WriteDecimal(out, value);
  }
  char Last() const { return out_ == begin_ ? '\0' : out_[-1]; }
  bool AtStart() const { return out_ == begin_; }
  // Bytes written so far.
  std::size_t Size() const { return static_cast<std::size_t>(out_ - begin_); }
  // What was written from byte `from` on.
  std::string_view Since(std::size_t from) const { return {begin_ + from, Size() - from}; }

  std::string Finish() && {
    const auto length = static_cast<std::size_t>(out_ - begin_);
    if (begin_ == stack_) return std::string(stack_, length);
    text_.resize(length);
    return std::move(text_);
  }

 private:
  static constexpr std::size_t kSlack = 4;
  [[gnu::always_inline]] void Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - out_) < size) [[unlikely]]
      Grow(size);
  }
  [[gnu::noinline]] void Grow(std::size_t size) {
    const auto used = static_cast<std::size_t>(out_ - begin_);
    const std::size_t capacity = std::max(2 * static_cast<std::size_t>(end_ - begin_), used + size);
    if (begin_ == stack_) {
      text_.assign(stack_, used);
    }
    text_.resize(capacity + kSlack);
    begin_ = text_.data();
    out_ = begin_ + used;
    end_ = begin_ + capacity;
  }

  char* begin_;
  char* out_;
  char* end_;
  std::string text_;
  char stack_[kStackBytes];
};

}  // namespace formulas::syntax
