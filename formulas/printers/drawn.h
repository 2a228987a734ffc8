// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The derivation window's markup (display/step_drawing.h): the formula area's
// own look, with "^{...}" for a small raised group and control characters for
// a fraction's parts and the summation sign.

#include "formulas/printers/pieces.h"

namespace formulas::syntax {

struct Drawn : Pieces<Drawn> {
  static void FactorOf(Writer& w, const Factor& f, Place) {
    w.Put(NamesOf(f.function).plain);
    if (f.power != 1) {
      w.Put("^{");
      w.PutNumber(static_cast<std::uint64_t>(f.power));
      w.Put('}');
    } else {
      w.Put(' ');
    }
    if (f.multiple != 1) w.PutNumber(static_cast<std::uint64_t>(f.multiple));
    w.Put('x');
  }
  static void QuotientOpen(Writer& w) { w.Put('\1'); }
  static void QuotientBar(Writer& w) { w.Put('\2'); }
  static void QuotientClose(Writer& w) { w.Put('\3'); }
  static void OverBar(Writer& w) { QuotientBar(w); }
  static void OverClose(Writer& w) { QuotientClose(w); }
  static void SigmaOpen(Writer& w, int from, int to) {
    w.Put("\4{k=");
    w.PutNumber(static_cast<std::uint64_t>(from));
    w.Put("}{");
    w.PutNumber(static_cast<std::uint64_t>(to));
    w.Put('}');
  }
  static void Separator(Writer& w) { w.Put(",   "); }
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    Name(w, f);
    w.Put(" (");
    WriteLinear<Drawn>(w, m);
    w.Put(")x");
  }
};

}  // namespace formulas::syntax
