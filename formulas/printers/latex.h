// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// LaTeX: "\cos 3x = \cos^{3}x-3\cos x\sin^{2}x", tn, ctg and the hyperbolic
// names with amsmath's \operatorname; broken, a complete align* block.

#include "formulas/printers/pieces.h"

namespace formulas::syntax {

struct Latex : Pieces<Latex> {
  static constexpr std::size_t kFactorBytes = 28;
  static constexpr Measure kMeasure = Measure::kTexPoints;
  // TeX reads its input a line at a time: a source line is cut before a
  // term or a group of digits past 100 bytes, so that none reaches 200.
  static constexpr std::size_t kSourceLine = 100;

  // Every factor starts with a name, so juxtaposition never runs two numbers together.
  static void Times(Writer&) {}
  static void Name(Writer& w, Function f) { w.Put(NamesOf(f).latex); }
  static void FactorOf(Writer& w, const Factor& f, Place) {
    w.Reserve(kPieceBytes);
    w.Emit(NamesOf(f.function).latex);
    if (f.power != 1) {
      w.Emit("^{");
      w.EmitNumber(static_cast<std::uint64_t>(f.power));
      w.Emit('}');
    }
    if (f.power == 1) w.Emit(' ');
    if (f.multiple != 1) w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
    w.Emit('x');
  }
  static void QuotientOpen(Writer& w) { w.Put("\\frac{"); }
  static void QuotientBar(Writer& w) { w.Put("}{"); }
  static void QuotientClose(Writer& w) { w.Put('}'); }
  static void OverBar(Writer& w) { QuotientBar(w); }
  static void OverClose(Writer& w) { QuotientClose(w); }
  static void BracketOpen(Writer& w) { w.Put("\\left("); }
  static void BracketClose(Writer& w) { w.Put("\\right)"); }

  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    w.Put("\\binom{");
    WriteLinear<Latex>(w, top);
    w.Put("}{");
    WriteLinear<Latex>(w, bottom);
    w.Put('}');
  }
  static void SigmaOpen(Writer& w, int from, int to) {
    w.Put("\\sum_{k=");
    w.PutNumber(static_cast<std::uint64_t>(from));
    w.Put("}^{");
    w.PutNumber(static_cast<std::uint64_t>(to));
    w.Put("} ");
  }
  static void PartOpen(Writer& w, bool imaginary) {
    w.Put(imaginary ? "\\operatorname{Im}\\left(" : "\\operatorname{Re}\\left(");
  }
  static void Separator(Writer& w) { w.Put(",\\quad "); }

  // ---- Rows: an align* block aligned at the "=", or at the left margin.
  static void RowsOpen(Writer& w, const Identity&, const RowFrame&, bool longBlock) {
    // Long blocks may break across pages, as a long identity must.
    if (longBlock) w.Put("{\\allowdisplaybreaks\n");
    w.Put("\\begin{align*}\n");
  }
  static void RowsClose(Writer& w, bool longBlock) {
    w.Put("\n\\end{align*}");
    if (longBlock) w.Put("\n}");
  }
  static void RowOpen(Writer& w, RowLabel label, const RowFrame& frame) {
    const std::string_view text = label == RowLabel::kIdentity    ? frame.left
                                  : label == RowLabel::kNumerator ? std::string_view("N")
                                  : label == RowLabel::kDenominator ? std::string_view("D")
                                                                    : std::string_view();
    if (frame.atMargin) {
      // Every row starts at the "&"; a continued row's sign stays binary.
      w.Put('&');
      if (label == RowLabel::kContinued) return w.Put("{}");
      w.Put(text);
      return w.Put(" = ");
    }
    if (label == RowLabel::kContinued) return w.Put("&\\hphantom{{}={}}");
    w.Put(text);
    w.Put(" &= ");
  }
  // A row whose number goes on keeps the next row on its page.
  static void RowClose(Writer& w, bool last, bool numberGoesOn, bool) {
    if (!last) w.Put(numberGoesOn ? "\\\\*\n" : "\\\\\n");
  }
  static void NumberCut(Writer& w) { w.Put("\\dots"); }
  static void NumberGoesOn(Writer& w) { w.Put("\\quad "); }
  static void DigitGroupSeparator(Writer& w) { w.Put("\\,"); }
  static void AfterNamedParts(Writer& w) { w.Put(','); }
};

}  // namespace formulas::syntax
