// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// For a chat or an e-mail: "cos 3x = cos³x − 3·cos x·sin²x", exponents in
// superscript digits, the signs of a sum between blanks.

#include "formulas/printers/pieces.h"

namespace formulas::syntax {

// Superscript digits 0 to 9 in UTF-8.
inline constexpr std::array<std::string_view, 10> kSuperscripts{"⁰", "¹", "²", "³", "⁴",
                                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};

// The walks take this type as their Syntax parameter, so its static methods are chosen at compile
// time. A sign, a dot or a superscript takes two or three bytes but is one character.
struct Unicode : Pieces<Unicode> {
  static constexpr std::size_t kTermBytes = 5;
  static constexpr Measure kMeasure = Measure::kCharacters;

  // The first term shows its sign only when negative; a first plus writes nothing.
  static void Sign(Writer& w, bool negative, bool first) {
    w.Reserve(kPieceBytes);
    if (first) {
      if (negative) w.Emit("−");
    } else {
      w.Emit(negative ? " − " : " + ");
    }
  }
  // A row starts at its sign, not at the blank before it.
  static void RowSign(Writer& w, bool negative) { w.Put(negative ? "− " : "+ "); }
  static void Times(Writer& w) {
    w.Reserve(kPieceBytes);
    w.Emit("·");
  }
  // The place makes no difference in this notation. A power takes the spot of the blank after the
  // name, "cos³x" against "cos x", and a multiple follows it directly, "cos²3x".
  static void FactorOf(Writer& w, const Factor& f, Place) {
    w.Reserve(kPieceBytes);
    EmitPlainName(w, f.function);
    if (f.power != 1) {
      char digits[24];
      const char* end = WriteDecimal(digits, static_cast<std::uint64_t>(f.power));
      for (const char* d = digits; d != end; ++d) w.Emit(kSuperscripts[static_cast<std::size_t>(*d - '0')]);
    } else {
      w.Emit(' ');
    }
    if (f.multiple != 1) w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
    w.Emit('x');
  }

  // ---- The derivation's pieces.
  static void LinearSign(Writer& w, bool negative, bool first) {
    if (negative) w.Put("−");
    else if (!first) w.Put('+');
  }
  // An exponent in superscript letters: "⁵⁻²ᵏ".
  static void Exponent(Writer& w, const Linear& e) {
    auto digits = [&w](int value) {
      char buffer[24];
      const char* end = WriteDecimal(buffer, static_cast<std::uint64_t>(value));
      for (const char* d = buffer; d != end; ++d) w.Put(kSuperscripts[static_cast<std::size_t>(*d - '0')]);
    };
    const auto constant = [&](bool first) {
      if (e.constant < 0) w.Put("⁻");
      else if (!first) w.Put("⁺");
      digits(e.constant < 0 ? -e.constant : e.constant);
    };
    // A positive multiple of k leads, so that constant -3 with 2k gives "²ᵏ⁻³" and no leading
    // minus. Otherwise the constant leads: 5 with -2k gives "⁵⁻²ᵏ".
    const bool letterFirst = e.perK > 0;
    // A zero constant is left out unless k is missing too; then "⁰" is written, so the exponent is
    // not empty.
    if (!letterFirst && (e.constant != 0 || e.perK == 0)) constant(true);
    if (e.perK != 0) {
      if (e.perK < 0) w.Put("⁻");
      else if (!letterFirst && e.constant != 0) w.Put("⁺");
      const int magnitude = e.perK < 0 ? -e.perK : e.perK;
      // A multiple of 1 or -1 shows no digit: "ᵏ", "⁻ᵏ".
      if (magnitude != 1) digits(magnitude);
      w.Put("ᵏ");
    }
    if (letterFirst && e.constant != 0) constant(false);
  }
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    w.Put('e');
    if (negative) w.Put("⁻");
    // A multiple of 1 is not written; negative, imaginary and 3 together give "e⁻³ⁱˣ".
    if (multiple != 1) Exponent(w, {multiple, 0});
    if (imaginary) w.Put("ⁱ");
    w.Put("ˣ");
  }
  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    w.Put("C(");
    WriteLinear<Unicode>(w, top);
    w.Put(", ");
    WriteLinear<Unicode>(w, bottom);
    w.Put(')');
  }
  static void SigmaOpen(Writer& w, int from, int to) {
    static constexpr std::array<std::string_view, 10> kSubscripts{"₀", "₁", "₂", "₃", "₄",
                                                                   "₅", "₆", "₇", "₈", "₉"};
    // From 0 to 5 this gives "∑ₖ₌₀⁵" and a blank: the lower bound in subscripts, the upper one
    // through Exponent.
    w.Put("∑ₖ₌");
    char buffer[24];
    const char* end = WriteDecimal(buffer, static_cast<std::uint64_t>(from));
    for (const char* d = buffer; d != end; ++d) w.Put(kSubscripts[static_cast<std::size_t>(*d - '0')]);
    Exponent(w, {to, 0});
    w.Put(' ');
  }
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    // The raised brackets make the whole linear part the multiple of x: "e⁽⁵⁻²ᵏ⁾ⁱˣ".
    w.Put("e⁽");
    Exponent(w, m);
    w.Put("⁾");
    if (imaginary) w.Put("ⁱ");
    w.Put("ˣ");
  }
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    Name(w, f);
    // The bracket holds the multiple alone; x follows it.
    w.Put(" (");
    WriteLinear<Unicode>(w, m);
    w.Put(")x");
  }

  static void NumberCut(Writer& w) { w.Put("…"); }
};

}  // namespace formulas::syntax
