// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Russian words for a speech synthesiser: "косинус 3 икс равно косинус в кубе
// икс минус 3 умножить на косинус икс ...". Words separated by one blank.
// Numbers stay digits: every synthesiser reads them, and in the right case.

#include "formulas/printers/pieces.h"

namespace formulas::syntax {

// Passes itself to its base as the template argument, so that Pieces<Spoken> can call these static
// methods without virtual dispatch. A method declared here hides one of the same name in the base.
struct Spoken : Pieces<Spoken> {
  static constexpr std::size_t kTermBytes = 30;
  static constexpr std::size_t kFactorBytes = 70;
  // A blank before a word, but not at the start of the text or of a line.
  static void Space(Writer& w) {
    if (!w.AtStart() && w.Last() != '\n') w.Put(' ');
  }
  static void Word(Writer& w, std::string_view word) {
    Space(w);
    w.Put(word);
  }
  static void Equals(Writer& w) { Word(w, "равно"); }
  static void Sign(Writer& w, bool negative, bool first) {
    w.Reserve(kPieceBytes);
    if (negative) Word(w, "минус");
    else if (!first) Word(w, "плюс");
  }
  // Digits do not go through Word, so the blank that parts them from the word before is set here.
  static void DigitsOpen(Writer& w) { Space(w); }
  static void Times(Writer& w) { Word(w, "умножить на"); }
  // The power is read before the argument: cos^4(3x) becomes "косинус в степени 4 3 икс". Powers 2
  // and 3 have words of their own, and a power or multiple of 1 is not read.
  static void FactorOf(Writer& w, const Factor& f, Place) {
    w.Reserve(kPieceBytes);
    Word(w, NamesOf(f.function).words);
    if (f.power == 2) {
      Word(w, "в квадрате");
    } else if (f.power == 3) {
      Word(w, "в кубе");
    } else if (f.power != 1) {
      Word(w, "в степени");
      // Emit writes unchecked, within the bytes reserved above. The blank needs no test, as a word
      // has just been written.
      w.Emit(' ');
      w.EmitNumber(static_cast<std::uint64_t>(f.power));
    }
    if (f.multiple != 1) {
      w.Emit(' ');
      w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
    }
    Word(w, "икс");
  }
  static void QuotientOpen(Writer& w) { Word(w, "дробь: числитель"); }
  // Begins with a comma and so uses Put; Word would set a blank before the comma.
  static void QuotientBar(Writer& w) { w.Put(", знаменатель"); }
  static void QuotientClose(Writer&) {}
  static void OverBar(Writer& w) { QuotientBar(w); }
  // OverBar ends in a word, so the divisor's digits need a blank before them.
  static void Divisor(Writer& w, std::span<const std::uint32_t> limbs) {
    w.Put(' ');
    w.PutDigits(limbs);
  }
  static void GroupOpen(Writer& w) { Word(w, "умножить на скобку:"); }

  // ---- The derivation's pieces.
  static void Unit(Writer& w) { Word(w, "и"); }
  static void Letter(Writer& w) { Word(w, "ка"); }
  static void Number(Writer& w, std::uint64_t value) {
    Space(w);
    w.PutNumber(value);
  }
  // Linear{2, 0} and Linear{3, 0} are the constants 2 and 3 with no part in k; any other exponent
  // is spelt out by WriteLinear.
  static void Exponent(Writer& w, const Linear& e) {
    if (e == Linear{2, 0}) return Word(w, "в квадрате");
    if (e == Linear{3, 0}) return Word(w, "в кубе");
    Word(w, "в степени");
    WriteLinear<Spoken>(w, e);
  }
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    Word(w, NamesOf(f).words);
    Exponent(w, power);
    if (multiple != 1) Number(w, static_cast<std::uint64_t>(multiple));
    Word(w, "икс");
  }
  // e^(-3ix) is read as "е в степени минус 3 и икс"; a multiple of 1 is left out.
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    Word(w, "е в степени");
    if (negative) Word(w, "минус");
    if (multiple != 1) Number(w, static_cast<std::uint64_t>(multiple));
    if (imaginary) Word(w, "и");
    Word(w, "икс");
  }
  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    Word(w, "число сочетаний из");
    WriteLinear<Spoken>(w, top);
    Word(w, "по");
    WriteLinear<Spoken>(w, bottom);
  }
  static void SigmaOpen(Writer& w, int from, int to) {
    Word(w, "сумма по ка от");
    Number(w, static_cast<std::uint64_t>(from));
    Word(w, "до");
    Number(w, static_cast<std::uint64_t>(to));
    w.Put(':');
  }
  // The end is spoken because a listener has no other sign of where the summand stops.
  static void SigmaClose(Writer& w, int, int) { w.Put(", конец суммы"); }
  static void PartOpen(Writer& w, bool imaginary) {
    Word(w, imaginary ? "мнимая часть скобки:" : "действительная часть скобки:");
  }
  static void BracketOpen(Writer& w) { Word(w, "скобка:"); }
  static void BracketClose(Writer& w) { w.Put(", конец скобки"); }
  static void Separator(Writer& w) { w.Put(';'); }
  // The bracket words mark off the multiple, so that x is not heard as belonging to its last term
  // alone.
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    Word(w, "е в степени");
    BracketOpen(w);
    WriteLinear<Spoken>(w, m);
    BracketClose(w);
    if (imaginary) Word(w, "и");
    Word(w, "икс");
  }
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    Word(w, NamesOf(f).words);
    BracketOpen(w);
    WriteLinear<Spoken>(w, m);
    BracketClose(w);
    Word(w, "икс");
  }
};

}  // namespace formulas::syntax
