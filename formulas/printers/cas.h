// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The notation of computer algebra systems, read as it stands by SymPy,
// Maxima and giac: "cos(3*x) = cos(x)^3-3*cos(x)*sin(x)^2" (tan, cot, cosh,
// sinh, tanh, coth). Always one line.

#include "formulas/printers/pieces.h"

namespace formulas::syntax {

struct Cas : Pieces<Cas> {
  static void Name(Writer& w, Function f) { w.Put(NamesOf(f).cas); }
  static void FactorOf(Writer& w, const Factor& f, Place) {
    w.Reserve(kPieceBytes);
    w.Emit(NamesOf(f.function).cas);
    w.Emit('(');
    if (f.multiple != 1) {
      w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
      w.Emit('*');
    }
    w.Emit("x)");
    if (f.power != 1) {
      w.Emit('^');
      w.EmitNumber(static_cast<std::uint64_t>(f.power));
    }
  }

  // ---- The derivation's pieces, as SymPy reads them.
  static void Unit(Writer& w) { w.Put('I'); }
  static void LinearTimes(Writer& w) { w.Put('*'); }
  static void Exponent(Writer& w, const Linear& e) { CaretExponent(w, e); }
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    FactorOf(w, Factor{f, multiple, 1}, Place::kRight);
    Exponent(w, power);
  }
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    w.Put("exp(");
    if (negative) w.Put('-');
    if (multiple != 1) {
      w.PutNumber(static_cast<std::uint64_t>(multiple));
      w.Put('*');
    }
    if (imaginary) w.Put("I*");
    w.Put("x)");
  }
  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    w.Put("binomial(");
    WriteLinear<Cas>(w, top);
    w.Put(", ");
    WriteLinear<Cas>(w, bottom);
    w.Put(')');
  }
  static void SigmaOpen(Writer& w, int, int) { w.Put("Sum("); }
  static void SigmaClose(Writer& w, int from, int to) {
    w.Put(", (k, ");
    w.PutNumber(static_cast<std::uint64_t>(from));
    w.Put(", ");
    w.PutNumber(static_cast<std::uint64_t>(to));
    w.Put("))");
  }
  static void PartOpen(Writer& w, bool imaginary) { w.Put(imaginary ? "im(" : "re("); }
  // SymPy reads one equation a line.
  static void Separator(Writer& w) { w.Put('\n'); }
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    w.Put("exp(");
    if (imaginary) w.Put("I*");
    w.Put('(');
    WriteLinear<Cas>(w, m);
    w.Put(")*x)");
  }
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    Name(w, f);
    w.Put("((");
    WriteLinear<Cas>(w, m);
    w.Put(")*x)");
  }
};

}  // namespace formulas::syntax
