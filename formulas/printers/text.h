// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The program's own notation: "cos(3x) = cos^3x-3*cos x*sin^2x",
// "tn(2x) = (2*tn x)/(1-tn^2x)"; the window draws it. Mostly the defaults.

#include "formulas/printers/pieces.h"

namespace formulas::syntax {

// Writes the pieces of a formula in plain characters through a Writer, with a caret for powers and
// brackets where a multiple or a lone left side needs them. FactorOf is the piece WalkSum calls
// for each factor; it reserves once and then emits unchecked, so its longest output must fit in
// kPieceBytes. The other pieces use the checked Put calls. SigmaOpen leaves a bracket open that
// SigmaClose closes, so the two go in pairs.
struct Text : Pieces<Text> {
  static constexpr std::size_t kFactorBytes = 10;
  static constexpr Measure kMeasure = Measure::kCharacters;

  // "cos^3x", "cos x", "cos(5x)"; alone on the left, "cos(x)".
  static void FactorOf(Writer& w, const Factor& f, Place place) {
    w.Reserve(kPieceBytes);
    EmitPlainName(w, f.function);
    if (f.power != 1) {
      w.Emit('^');
      w.EmitNumber(static_cast<std::uint64_t>(f.power));
    }
    if (f.multiple == 1 && place == Place::kRight) {
      if (f.power == 1) {
        w.EmitTwo(" x", 2);
      } else {
        // The literal's closing zero is the second byte EmitTwo copies; a size of 1 leaves it
        // outside the text.
        w.EmitTwo("x", 1);
      }
    } else {
      w.Emit('(');
      if (f.multiple != 1) w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
      w.Emit("x)");
    }
  }

  static void Exponent(Writer& w, const Linear& e) { CaretExponent(w, e); }
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    Name(w, f);
    Exponent(w, power);
    if (multiple == 1) {
      w.Put(power.IsSimple() ? " x" : "x");
    } else {
      w.Put('(');
      w.PutNumber(static_cast<std::uint64_t>(multiple));
      w.Put("x)");
    }
  }
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    // A single positive x needs no bracket; negative, imaginary and 3 together give "e^(-3ix)".
    if (!negative && !imaginary && multiple == 1) return w.Put("e^x");
    w.Put("e^(");
    if (negative) w.Put('-');
    if (multiple != 1) w.PutNumber(static_cast<std::uint64_t>(multiple));
    if (imaginary) w.Put('i');
    w.Put("x)");
  }
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    w.Put("e^((");
    WriteLinear<Text>(w, m);
    w.Put(imaginary ? ")ix)" : ")x)");
  }
  static void SigmaOpen(Writer& w, int from, int to) {
    w.Put("sum(k=");
    w.PutNumber(static_cast<std::uint64_t>(from));
    w.Put("..");
    w.PutNumber(static_cast<std::uint64_t>(to));
    w.Put(", ");
  }
  static void SigmaClose(Writer& w, int, int) { w.Put(')'); }
};

}  // namespace formulas::syntax
