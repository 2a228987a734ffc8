// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Presentation MathML: one <math display="block"> on one line, its content in
// one <mrow>; broken, one <mtable> whose rows are aligned at the "=".
// Function application is set with a thin space after the name, as LaTeX sets
// "\cos x": browsers give U+2061 no width of its own. The product before a
// name gets the same space, or "x" and "sin" would touch. Everything outside
// ASCII is a character reference, so the text is ASCII whatever the terminal.

#include "formulas/printers/pieces.h"
#include "formulas/printers/printer.h"

namespace formulas::syntax {

struct Mathml : Pieces<Mathml> {
  static constexpr std::size_t kTermBytes = 60;
  static constexpr std::size_t kFactorBytes = 130;
  static constexpr Measure kMeasure = Measure::kPixels;
  // A narrow phone's box, in CSS pixels: a narrower width is laid out as
  // this one (its rows wider than asked), since rows of a few digits each
  // would be mostly markup.
  static constexpr int kNarrowestWidth = 240;

  static void Open(Writer& w) {
    w.Put("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>");
  }
  static void Close(Writer& w) { w.Put("</mrow></math>"); }
  static void Equals(Writer& w) { w.Put("<mo>=</mo>"); }
  static void Sign(Writer& w, bool negative, bool first) {
    w.Reserve(kPieceBytes);
    if (negative) w.Emit("<mo>&#x2212;</mo>");
    else if (!first) w.Emit("<mo>+</mo>");
  }
  static void DigitsOpen(Writer& w) { w.Put("<mn>"); }
  static void DigitsClose(Writer& w) { w.Put("</mn>"); }
  static void Times(Writer& w) {
    w.Reserve(kPieceBytes);
    w.Emit("<mo rspace=\"0.1667em\">&#x2062;</mo>");
  }
  static void Apply(Writer& w) { w.Put("<mo rspace=\"0.1667em\">&#x2061;</mo>"); }
  static void Argument(Writer& w, int multiple) {
    if (multiple == 1) return w.Put("<mi>x</mi>");
    w.Put("<mrow><mn>");
    w.PutNumber(static_cast<std::uint64_t>(multiple));
    w.Put("</mn><mo>&#x2062;</mo><mi>x</mi></mrow>");
  }
  static void FactorOf(Writer& w, const Factor& f, Place) {
    w.Reserve(kPieceBytes);
    if (f.power != 1) w.Emit("<msup>");
    w.Emit("<mi>");
    EmitPlainName(w, f.function);
    w.Emit("</mi>");
    if (f.power != 1) {
      w.Emit("<mn>");
      w.EmitNumber(static_cast<std::uint64_t>(f.power));
      w.Emit("</mn></msup>");
    }
    Apply(w);
    Argument(w, f.multiple);
  }
  static void QuotientOpen(Writer& w) { w.Put("<mfrac><mrow>"); }
  static void QuotientBar(Writer& w) { w.Put("</mrow><mrow>"); }
  static void QuotientClose(Writer& w) { w.Put("</mrow></mfrac>"); }
  static void OverBar(Writer& w) { w.Put("</mrow><mn>"); }
  static void OverClose(Writer& w) { w.Put("</mn></mfrac>"); }
  static void GroupOpen(Writer& w) { w.Put("<mo>&#x2062;</mo><mrow><mo>(</mo>"); }
  static void BracketOpen(Writer& w) { w.Put("<mrow><mo>(</mo>"); }
  static void BracketClose(Writer& w) { w.Put("<mo>)</mo></mrow>"); }

  // ---- The derivation's pieces.
  static void Unit(Writer& w) { w.Put("<mi>i</mi>"); }
  static void Letter(Writer& w) { w.Put("<mi>k</mi>"); }
  static void Number(Writer& w, std::uint64_t value) {
    w.Put("<mn>");
    w.PutNumber(value);
    w.Put("</mn>");
  }
  static void LinearTimes(Writer& w) { w.Put("<mo>&#x2062;</mo>"); }
  static void LinearOpen(Writer& w) { w.Put("<mrow>"); }
  static void LinearClose(Writer& w) { w.Put("</mrow>"); }
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    w.Put("<msup><mi>");
    w.Put(NamesOf(f).plain);
    w.Put("</mi>");
    WriteLinear<Mathml>(w, power);
    w.Put("</msup>");
    Apply(w);
    Argument(w, multiple);
  }
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    w.Put("<msup><mi>e</mi><mrow>");
    if (negative) w.Put("<mo>&#x2212;</mo>");
    if (multiple != 1) {
      Number(w, static_cast<std::uint64_t>(multiple));
      w.Put("<mo>&#x2062;</mo>");
    }
    if (imaginary) w.Put("<mi>i</mi><mo>&#x2062;</mo>");
    w.Put("<mi>x</mi></mrow></msup>");
  }
  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    w.Put("<mrow><mo>(</mo><mfrac linethickness=\"0\">");
    WriteLinear<Mathml>(w, top);
    WriteLinear<Mathml>(w, bottom);
    w.Put("</mfrac><mo>)</mo></mrow>");
  }
  static void SigmaOpen(Writer& w, int from, int to) {
    w.Put("<mrow><munderover><mo>&#x2211;</mo><mrow><mi>k</mi><mo>=</mo>");
    Number(w, static_cast<std::uint64_t>(from));
    w.Put("</mrow>");
    Number(w, static_cast<std::uint64_t>(to));
    w.Put("</munderover>");
  }
  static void SigmaClose(Writer& w, int, int) { w.Put("</mrow>"); }
  static void PartOpen(Writer& w, bool imaginary) {
    w.Put(imaginary ? "<mi>Im</mi>" : "<mi>Re</mi>");
    w.Put("<mo>&#x2061;</mo><mrow><mo>(</mo>");
  }
  static void PowerOpen(Writer& w, bool bracket, const Linear& e) {
    if (e != Linear{1, 0}) w.Put("<msup>");
    w.Put(bracket ? "<mrow><mo>(</mo>" : "<mrow>");
  }
  static void PowerClose(Writer& w, bool bracket, const Linear& e) {
    w.Put(bracket ? "<mo>)</mo></mrow>" : "</mrow>");
    if (e == Linear{1, 0}) return;
    WriteLinear<Mathml>(w, e);
    w.Put("</msup>");
  }
  static void Separator(Writer& w) { w.Put("<mo>,</mo><mspace width=\"1em\"/>"); }
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    w.Put("<msup><mi>e</mi><mrow><mo>(</mo>");
    WriteLinear<Mathml>(w, m);
    w.Put("<mo>)</mo><mo>&#x2062;</mo>");
    if (imaginary) w.Put("<mi>i</mi><mo>&#x2062;</mo>");
    w.Put("<mi>x</mi></mrow></msup>");
  }
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    w.Put("<mi>");
    w.Put(NamesOf(f).plain);
    w.Put("</mi><mo rspace=\"0.1667em\">&#x2061;</mo><mrow><mo>(</mo><mrow><mo>(</mo>");
    WriteLinear<Mathml>(w, m);
    w.Put("<mo>)</mo></mrow><mo>&#x2062;</mo><mi>x</mi><mo>)</mo></mrow>");
  }

  // ---- Rows: one <mtable>, the plain identity as its alternative text. A
  // cell's alignment is said twice: columnalign for Firefox, CSS for Chromium,
  // which reads no columnalign. Aligned at the "=", two columns; at the
  // margin, one, every row in one cell.
  static void RowsOpen(Writer& w, const Identity& identity, const RowFrame& frame, bool) {
    w.Put("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\" alttext=\"");
    w.Put(Print(identity, {.notation = Notation::kText}));
    w.Put(frame.atMargin ? "\"><mtable columnalign=\"left\" displaystyle=\"true\">"
                         : "\"><mtable columnalign=\"right left\" columnspacing=\"0\" displaystyle=\"true\">");
  }
  static void RowsClose(Writer& w, bool) { w.Put("</mtable></math>"); }
  static void Label(Writer& w, RowLabel label, const RowFrame& frame) {
    switch (label) {
      case RowLabel::kIdentity:
        w.Put("<mrow>");
        w.Put(frame.left);
        w.Put("</mrow>");
        break;
      case RowLabel::kNumerator: w.Put("<mi>N</mi>"); break;
      case RowLabel::kDenominator: w.Put("<mi>D</mi>"); break;
      case RowLabel::kContinued: break;
    }
  }
  static void RowOpen(Writer& w, RowLabel label, const RowFrame& frame) {
    if (frame.atMargin) {
      w.Put("<mtr><mtd style=\"text-align:left;padding:.5ex 0\">");
      Label(w, label, frame);
      if (label != RowLabel::kContinued) w.Put("<mo>=</mo>");
      return;
    }
    w.Put("<mtr><mtd columnalign=\"right\" style=\"text-align:right;padding:.5ex 0\">");
    Label(w, label, frame);
    w.Put("</mtd><mtd columnalign=\"left\" style=\"text-align:left;padding:.5ex 0\"><mrow>");
    w.Put(label == RowLabel::kContinued ? "<mphantom><mo>=</mo></mphantom>" : "<mo>=</mo>");
  }
  // A cell's content is an inferred <mrow>.
  static void RowClose(Writer& w, bool, bool, bool atMargin) {
    w.Put(atMargin ? "</mtd></mtr>" : "</mrow></mtd></mtr>");
  }
  static void NumberCut(Writer& w) { w.Put("<mo>&#x2026;</mo>"); }
  static void NumberGoesOn(Writer& w) { w.Put("<mspace width=\"1em\"/>"); }
  // A row of the identity is some 200 bytes of markup, so a cut number is a
  // table of its own: "−", a column of chunks each but the last ending in
  // "…", then the factors. Every chunk but the first has as many digits as
  // the others, so only a narrower first needs Chromium told to align left;
  // each cell's padding is 0.4 em either side.
  static constexpr bool kNumberBlock = true;
  // 0.8 em of the cells' padding and an em for the "…" in the digits' font.
  static constexpr double kNumberBlockExtra = 8 + 10;
  static void NumberBlockOpen(Writer& w) { w.Put("<mtable columnalign=\"left\">"); }
  static void NumberBlockClose(Writer& w) { w.Put("</mtable>"); }
  static void ChunkOpen(Writer& w, bool narrower) {  // narrower than the others
    w.Put(narrower ? "<mtr><mtd style=\"text-align:left\"><mn>" : "<mtr><mtd><mn>");
  }
  static void ChunkClose(Writer& w, bool last) { w.Put(last ? "</mn></mtd></mtr>" : "&#x2026;</mn></mtd></mtr>"); }
  static void PartSymbol(Writer& w, RowLabel label) {
    w.Put(label == RowLabel::kNumerator ? "<mi>N</mi>" : "<mi>D</mi>");
  }
  static void AfterNamedParts(Writer& w) { w.Put("<mo>,</mo>"); }
};

}  // namespace formulas::syntax
