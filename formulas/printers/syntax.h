// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Inside the printers: the output writer and the notations' syntax, one struct
// per notation saying how each piece of the model is written. printer.cpp
// walks the model in order and calls these; other walks (longer formulas built
// on the same pieces) may call them too. Not a public interface of the library.

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "formulas/model/expression.h"
#include "formulas/model/formula.h"
#include "formulas/printers/printer.h"

namespace formulas::syntax {

// The output, written through a pointer into a string that grows only when an
// estimate fell short. The digit writers may write 3 bytes past what they
// return, so every write keeps that much room.
class Writer {
 public:
  // Up to this estimate the text is built on the stack and copied once into a
  // string of its length; beyond it, in the string itself (whose zero-filling
  // then costs less than a second copy would).
  static constexpr std::size_t kStackBytes = 1024;

  // An estimate of up to 1020 bytes stays on the stack (1020 + 4 = 1024); 1021 goes to the string.
  // Either way end_ stands kSlack bytes before the true end of the storage, so a digit writer that
  // overshoots stays inside it.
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
  // The three pointers may point into this object's own stack_, so a copied Writer would write
  // into the original's buffer. Declaring these also leaves the class without an implicit move.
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
  // Writes without checking for room: a Reserve, or the Room call in Put, must have covered
  // s.size() bytes first.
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
    // Both bytes are stored even for size 1. The surplus byte is covered by the next write, cut
    // off by Finish, or lands in the slack.
    char* out = out_;
    std::memcpy(out, two, 2);
    out_ = out + size;
  }
  // A name of at most 4 bytes, stored as one 4-byte word from a padded copy.
  [[gnu::always_inline]] void EmitName(const std::array<char, 4>& padded, std::size_t size) {
    // Four bytes are stored whatever the size: "tn" leaves two zero bytes after the new position,
    // which the next write covers or Finish drops. The overrun stays within kSlack.
    char* out = out_;
    std::memcpy(out, padded.data(), 4);
    out_ = out + size;
  }
  void PutDigits(std::span<const std::uint32_t> limbs) {
    // Counts nine digits a limb, so three limbs reserve 28 bytes. A coefficient has no fixed upper
    // length and cannot rely on a reserved piece.
    Room(9 * limbs.size() + 1);
    char* out = out_;
    // A single limb skips the general routine; either writer returns the end of its digits, which
    // becomes the new position.
    out_ = limbs.size() == 1 ? digits::WriteLimb(out, limbs[0]) : WriteDigits(out, limbs);
  }
  // Exponents and multiples, below 10^9.
  void PutNumber(std::uint64_t value) {
    // 20 is the number of digits in the largest 64-bit value, 18446744073709551615, so the room
    // suffices even beyond the range named above.
    Room(20);
    EmitNumber(value);
  }
  // Unchecked, like Emit. Values below 10000 take the short four-digit path, where the cast to 32
  // bits loses nothing; larger ones take the general routine.
  [[gnu::always_inline]] void EmitNumber(std::uint64_t value) {
    char* out = out_;
    out_ = value < 10000 ? digits::WriteUpToFour(out, static_cast<std::uint32_t>(value))
                         : WriteDecimal(out, value);
  }
  // Gives a zero byte for an empty text instead of reading the byte before the buffer.
  char Last() const { return out_ == begin_ ? '\0' : out_[-1]; }
  bool AtStart() const { return out_ == begin_; }

  // Uses the Writer up. The test against stack_ also holds after a Grow, which has moved begin_
  // into text_. The string still has its padded size at that point, so it is cut to the bytes
  // written before it is moved out.
  std::string Finish() && {
    const auto length = static_cast<std::size_t>(out_ - begin_);
    if (begin_ == stack_) return std::string(stack_, length);
    text_.resize(length);
    return std::move(text_);
  }

 private:
  // Cursor takes over out_ and end_, reads begin_ and calls Grow.
  friend class Cursor;
  // The digit writers may write 3 bytes past their end.
  static constexpr std::size_t kSlack = 4;
  // Relies on out_ <= end_. An Emit that ran past its reservation would make the difference
  // negative, the cast would turn it into a huge number, and later calls would no longer grow the
  // buffer.
  [[gnu::always_inline]] void Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - out_) < size) [[unlikely]]
      Grow(size);
  }
  // Doubles the room, or takes more if one piece needs it: with 900 of 1020 bytes used, asking for
  // 256 gives max(2040, 1156) = 2040. The storage may move, so all three pointers are set again
  // and copies of them held elsewhere are stale.
  [[gnu::noinline]] void Grow(std::size_t size) {
    const auto used = static_cast<std::size_t>(out_ - begin_);
    const std::size_t capacity = std::max(2 * static_cast<std::size_t>(end_ - begin_), used + size);
    if (begin_ == stack_) {
      // Needed at the first growth from the stack; in later ones the text is already in text_ and
      // resize carries it over.
      text_.assign(stack_, used);
    }
    text_.resize(capacity + kSlack);
    begin_ = text_.data();
    out_ = begin_ + used;
    end_ = begin_ + capacity;
  }

  // The text lies from begin_ to out_, the free room from out_ to end_, and kSlack more bytes
  // after end_ may still be written.
  char* begin_;
  char* out_;
  char* end_;
  std::string text_;
  // Left uninitialised, so a short text costs no clearing; bytes from out_ on have no meaning.
  char stack_[kStackBytes];
};

// The program's names padded to 4 bytes, for Writer::PutName.
struct PaddedNames {
  // One row for each row of kFunctions, in the same order; bytes a name does not fill stay zero.
  std::array<std::array<char, 4>, kFunctions.size()> of{};
};
// Evaluated at compile time. The name "tn" becomes t, n, 0, 0. Bytes after the fourth would be
// dropped, which the assertion below rules out.
constexpr PaddedNames MakePaddedNames() {
  PaddedNames names{};
  for (std::size_t f = 0; f < kFunctions.size(); ++f)
    for (std::size_t i = 0; i < kFunctions[f].plain.size() && i < 4; ++i) names.of[f][i] = kFunctions[f].plain[i];
  return names;
}
inline constexpr PaddedNames kPaddedNames = MakePaddedNames();
// Fails the build when a name in the table outgrows 4 bytes: EmitName would still copy four but
// advance by the full length, leaving stray bytes in the text.
static_assert([] {
  for (const FunctionRow& names : kFunctions)
    if (names.plain.size() > 4) return false;
  return true;
}());

// The enum value serves as the row index, so the rows of kFunctions must stay in the order of
// Function, or the padded bytes and the length from NamesOf would belong to different names. Needs
// room reserved by the caller.
template <class Out>
inline void EmitPlainName(Out& w, Function function) {
  w.EmitName(kPaddedNames.of[static_cast<std::size_t>(function)], NamesOf(function).plain.size());
}

// The walk's position in a Writer, held in a local so that it stays in a
// register: the Writer's own position may share memory with the text (its
// stack buffer is a member), so every store through it forces a reload. A
// cursor has the Writer's writing calls; Done() hands the position back.
class Cursor {
 public:
  // Takes over the position and the limit. From here until Done the Writer's own position is out
  // of date, so nothing else may write to it meanwhile.
  explicit Cursor(Writer& writer) : writer_(&writer), out_(writer.out_), end_(writer.end_) {}
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  // No destructor does this. Without the call the Writer keeps its old position, and its next
  // write covers what the cursor wrote.
  void Done() { writer_->out_ = out_; }

  [[gnu::always_inline]] void Reserve(std::size_t size) { Room(size); }
  [[gnu::always_inline]] void Put(std::string_view s) {
    Room(s.size());
    Emit(s);
  }
  [[gnu::always_inline]] void Put(char c) {
    Room(1);
    Emit(c);
  }
  [[gnu::always_inline]] void Emit(std::string_view s) {
    if (s.size() <= 8) {
      for (std::size_t i = 0; i < s.size(); ++i) out_[i] = s[i];
    } else {
      std::memcpy(out_, s.data(), s.size());
    }
    out_ += s.size();
  }
  [[gnu::always_inline]] void Emit(char c) { *out_++ = c; }
  [[gnu::always_inline]] void EmitTwo(const char* two, std::size_t size) {
    std::memcpy(out_, two, 2);
    out_ += size;
  }
  [[gnu::always_inline]] void EmitName(const std::array<char, 4>& padded, std::size_t size) {
    std::memcpy(out_, padded.data(), 4);
    out_ += size;
  }
  // Same count and choice of routine as in Writer::PutDigits, but the end of the digits is kept in
  // the cursor.
  [[gnu::always_inline]] void PutDigits(std::span<const std::uint32_t> limbs) {
    Room(9 * limbs.size() + 1);
    out_ = limbs.size() == 1 ? digits::WriteLimb(out_, limbs[0]) : WriteDigits(out_, limbs);
  }
  void PutNumber(std::uint64_t value) {
    Room(20);
    EmitNumber(value);
  }
  [[gnu::always_inline]] void EmitNumber(std::uint64_t value) {
    out_ = value < 10000 ? digits::WriteUpToFour(out_, static_cast<std::uint32_t>(value))
                         : WriteDecimal(out_, value);
  }
  // Compares with the Writer's beginning, not with the place where the cursor started, so a cursor
  // opened in mid-text knows that text stands before it and Spoken sets its blank.
  bool AtStart() const { return out_ == writer_->begin_; }
  char Last() const { return out_ == writer_->begin_ ? '\0' : out_[-1]; }

 private:
  [[gnu::always_inline]] void Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - out_) < size) [[unlikely]] {
      // The position goes back first, because Grow works out the used length from the Writer's
      // out_. Afterwards both pointers are fetched again, as the storage may have moved.
      writer_->out_ = out_;
      writer_->Grow(size);
      out_ = writer_->out_;
      end_ = writer_->end_;
    }
  }

  Writer* writer_;
  char* out_;
  char* end_;
};

// A factor on the left side that stands alone, "cos(5x) = ...": the program's
// notation brackets its argument even for x, as people write cos(x).
enum class Place { kRight, kLoneLeft };

// Every piece a notation writes at once (a sign, a factor, a bracket, a
// word) is shorter than this; coefficients reserve by their digits.
inline constexpr std::size_t kPieceBytes = 256;

// A Linear (derivation.h) in a notation's own signs: "5-2k", "5-2*k".
template <class Syntax>
void WriteLinear(Writer& w, const Linear& e) {
  // LinearOpen and LinearClose enclose the whole expression, for notations that must hand it on as
  // a single element.
  Syntax::LinearOpen(w);
  // Writes the sign first and then the magnitude, since Number takes an unsigned value. The flag
  // drops a plus at the beginning.
  const auto constant = [&w, &e](bool first) {
    Syntax::LinearSign(w, e.constant < 0, first);
    Syntax::Number(w, static_cast<std::uint64_t>(e.constant < 0 ? -e.constant : e.constant));
  };
  // "5-2k" and "2k+1": a rising term first.
  const bool letterFirst = e.perK > 0;
  // The second half of the test writes a plain 0 when both parts are zero, so that an exponent is
  // not left empty.
  if (!letterFirst && (e.constant != 0 || e.perK == 0)) constant(true);
  if (e.perK != 0) {
    // The term in k opens the text if it rises or if there is no constant. A constant of 0 with -1
    // per k gives "-k"; -1 with 1 per k gives "k-1".
    Syntax::LinearSign(w, e.perK < 0, letterFirst || e.constant == 0);
    const int magnitude = e.perK < 0 ? -e.perK : e.perK;
    // A magnitude of 1 is left out together with its product sign: "k", not "1k".
    if (magnitude != 1) {
      Syntax::Number(w, static_cast<std::uint64_t>(magnitude));
      Syntax::LinearTimes(w);
    }
    Syntax::Letter(w);
  }
  if (letterFirst && e.constant != 0) constant(false);
  Syntax::LinearClose(w);
}

// ---- The notations. Each says how a piece of the model is written; Walk below
// says in what order the pieces come.

struct Text {
  // Bytes a term and a factor take beyond their digits, about: for the estimate.
  static constexpr std::size_t kTermBytes = 2;
  static constexpr std::size_t kFactorBytes = 10;
  // Methods with an Out parameter serve both writers: WalkSide calls them with a Writer, WalkSum
  // with a Cursor. Their Reserve covers the unchecked Emit calls that follow.
  template <class Out>
  static void Open(Out&) {}
  template <class Out>
  static void Close(Out&) {}
  template <class Out>
  static void Equals(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(" = "); }
  // The plus is dropped before the first term; a minus is written at any place.
  template <class Out>
  static void Sign(Out& w, bool negative, bool first) {
    w.Reserve(kPieceBytes);
    if (negative) w.Emit('-');
    else if (!first) w.Emit('+');
  }
  // The digits carry no sign, which WalkSum writes before them through Sign. PutDigits reserves by
  // the number of limbs, so there is no Reserve here.
  template <class Out>
  static void Coefficient(Out& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  template <class Out>
  static void Times(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('*'); }
  // Brackets appear for a multiple or for a function alone on the left: "cos x", "cos^3x",
  // "cos(2x)" and "cos^3(2x)" on the right, but "cos(x)" as a lone left side.
  template <class Out>
  static void FactorOf(Out& w, const Factor& f, Place place) {
    w.Reserve(kPieceBytes);
    EmitPlainName(w, f.function);
    if (f.power != 1) {
      w.Emit('^');
      w.EmitNumber(static_cast<std::uint64_t>(f.power));
    }
    if (f.multiple == 1 && place == Place::kRight) {
      // Without a power the blank parts the name from x; after a power its last digit does.
      if (f.power == 1) {
        w.EmitTwo(" x", 2);
      } else {
        // The literal holds x and its closing zero byte, which are the two readable bytes EmitTwo
        // copies; the position moves by one.
        w.EmitTwo("x", 1);
      }
    } else {
      w.Emit('(');
      if (f.multiple != 1) w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
      w.Emit("x)");
    }
  }
  template <class Out>
  static void QuotientOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('('); }
  template <class Out>
  static void QuotientBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(")/("); }  // the plain text's bar
  template <class Out>
  static void QuotientClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(')'); }
  template <class Out>
  static void OverOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('('); }
  // The divisor is a plain integer and gets no bracket, so OverClose has nothing to write:
  // "(cos(3x)+3*cos x)/4".
  template <class Out>
  static void OverBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(")/"); }
  template <class Out>
  static void OverClose(Out&) {}
  // Brings the product sign along, since WalkSide does not call Times between the factor and the
  // bracket.
  template <class Out>
  static void GroupOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("*("); }
  template <class Out>
  static void GroupClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(')'); }

  // ---- The derivation's pieces (derivation.h).
  static void Unit(Writer& w) { w.Put('i'); }
  static void Letter(Writer& w) { w.Put('k'); }
  static void Number(Writer& w, std::uint64_t value) { w.PutNumber(value); }
  static void LinearSign(Writer& w, bool negative, bool first) { Sign(w, negative, first); }
  // Nothing to write: a number directly before the letter reads as a product, "2k".
  static void LinearTimes(Writer&) {}
  static void LinearOpen(Writer&) {}
  static void LinearClose(Writer&) {}
  // The brackets keep an exponent that is not simple together; without them ^ would seem to take
  // its first term alone. Both tests ask the same value, so the brackets pair.
  static void Exponent(Writer& w, const Linear& e) {
    w.Put('^');
    if (!e.IsSimple()) w.Put('(');
    WriteLinear<Text>(w, e);
    if (!e.IsSimple()) w.Put(')');
  }
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    w.Put(NamesOf(f).plain);
    Exponent(w, power);
    if (multiple == 1) {
      // An unbracketed exponent is followed by a blank, which keeps a letter in it apart from the
      // argument, "cos^k x". After a closing bracket none is needed, "cos^(5-2k)x".
      w.Put(power.IsSimple() ? " x" : "x");
    } else {
      w.Put('(');
      w.PutNumber(static_cast<std::uint64_t>(multiple));
      w.Put("x)");
    }
  }
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    // The plain case goes without brackets. Otherwise the parts come as sign, multiple, i and x:
    // "e^(-3ix)".
    if (!negative && !imaginary && multiple == 1) return w.Put("e^x");
    w.Put("e^(");
    if (negative) w.Put('-');
    if (multiple != 1) w.PutNumber(static_cast<std::uint64_t>(multiple));
    if (imaginary) w.Put('i');
    w.Put("x)");
  }
  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    w.Put("C(");
    WriteLinear<Text>(w, top);
    w.Put(',');
    WriteLinear<Text>(w, bottom);
    w.Put(')');
  }
  // Opens a bracket that stays open for the summand until SigmaClose: "sum(k=0..2, ". The limits
  // must not be negative, as the cast would turn -1 into a 20-digit number.
  static void SigmaOpen(Writer& w, int from, int to) {
    w.Put("sum(k=");
    w.PutNumber(static_cast<std::uint64_t>(from));
    w.Put("..");
    w.PutNumber(static_cast<std::uint64_t>(to));
    w.Put(", ");
  }
  static void SigmaClose(Writer& w, int, int) { w.Put(')'); }
  static void PartOpen(Writer& w, bool imaginary) { w.Put(imaginary ? "Im(" : "Re("); }
  static void PartClose(Writer& w) { w.Put(')'); }
  static void BracketOpen(Writer& w) { w.Put('('); }
  static void BracketClose(Writer& w) { w.Put(')'); }
  // PowerOpen and PowerClose enclose a base the caller writes between them, and must get the same
  // flag and exponent. An exponent of 1, Linear{1, 0}, is not written.
  static void PowerOpen(Writer& w, bool bracket, const Linear&) {
    if (bracket) w.Put('(');
  }
  static void PowerClose(Writer& w, bool bracket, const Linear& e) {
    if (bracket) w.Put(')');
    if (e != Linear{1, 0}) Exponent(w, e);
  }
  static void Separator(Writer& w) { w.Put(", "); }
  // e^((5-2k)ix) and cos((5-2k)x): a multiple in k.
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    w.Put("e^((");
    WriteLinear<Text>(w, m);
    w.Put(imaginary ? ")ix)" : ")x)");
  }
  // The inner bracket holds the multiple, without which x would bind to its last term alone; the
  // outer one holds the whole argument.
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    w.Put(NamesOf(f).plain);
    w.Put("((");
    WriteLinear<Text>(w, m);
    w.Put(")x)");
  }
};

// Exponents and the parts of a fraction are brace groups, so each opening piece must be followed
// by its closing one, or TeX rejects the formula.
struct Latex {
  // Bytes a term and a factor take beyond their digits, about: for the estimate.
  static constexpr std::size_t kTermBytes = 2;
  static constexpr std::size_t kFactorBytes = 28;
  template <class Out>
  static void Open(Out&) {}
  template <class Out>
  static void Close(Out&) {}
  template <class Out>
  static void Equals(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(" = "); }
  // Shares Text's ASCII signs; in math mode TeX sets the hyphen as a minus.
  template <class Out>
  static void Sign(Out& w, bool negative, bool first) {
    w.Reserve(kPieceBytes); Text::Sign(w, negative, first); }
  template <class Out>
  static void Coefficient(Out& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  // Every factor starts with a name, so juxtaposition never runs two numbers together.
  template <class Out>
  static void Times(Out&) {}
  // Gives "\cos 3x" without a power and "\cos^{3}2x" with one. The place makes no difference, as
  // the argument gets no brackets.
  template <class Out>
  static void FactorOf(Out& w, const Factor& f, Place) {
    w.Reserve(kPieceBytes);
    w.Emit(NamesOf(f.function).latex);
    if (f.power != 1) {
      // TeX raises just the next token, so without the braces a power of 12 would come out as a
      // raised 1 followed by a 2 on the line.
      w.Emit("^{");
      w.EmitNumber(static_cast<std::uint64_t>(f.power));
      w.Emit('}');
    }
    // The blank ends the control word: without it \cos and x would run together into the unknown
    // command \cosx. After a power the closing brace parts them.
    if (f.power == 1) w.Emit(' ');
    if (f.multiple != 1) w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
    w.Emit('x');
  }
  template <class Out>
  static void QuotientOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("\\frac{"); }
  template <class Out>
  static void QuotientBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("}{"); }
  template <class Out>
  static void QuotientClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('}'); }
  template <class Out>
  static void OverOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("\\frac{"); }
  template <class Out>
  static void OverBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("}{"); }
  template <class Out>
  static void OverClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('}'); }
  // The bracket itself stands for the product, so no sign is written. \left and \right fit the
  // brackets to the content and must come in pairs.
  template <class Out>
  static void GroupOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("\\left("); }
  template <class Out>
  static void GroupClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("\\right)"); }

  // ---- The derivation's pieces (derivation.h).
  static void Unit(Writer& w) { w.Put('i'); }
  static void Letter(Writer& w) { w.Put('k'); }
  static void Number(Writer& w, std::uint64_t value) { w.PutNumber(value); }
  static void LinearSign(Writer& w, bool negative, bool first) { Sign(w, negative, first); }
  static void LinearTimes(Writer&) {}
  static void LinearOpen(Writer&) {}
  static void LinearClose(Writer&) {}
  static void Exponent(Writer& w, const Linear& e) {
    w.Put("^{");
    WriteLinear<Latex>(w, e);
    w.Put('}');
  }
  // The braces from Exponent part the name from the argument, so no blank is set, even for a
  // multiple of 1.
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    w.Put(NamesOf(f).latex);
    Exponent(w, power);
    if (multiple != 1) w.PutNumber(static_cast<std::uint64_t>(multiple));
    w.Put('x');
  }
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    w.Put("e^{");
    if (negative) w.Put('-');
    if (multiple != 1) w.PutNumber(static_cast<std::uint64_t>(multiple));
    if (imaginary) w.Put('i');
    w.Put("x}");
  }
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
  // The limits are complete groups and the summand gets no bracket, so there is nothing to close.
  static void SigmaClose(Writer&, int, int) {}
  static void PartOpen(Writer& w, bool imaginary) {
    w.Put(imaginary ? "\\operatorname{Im}\\left(" : "\\operatorname{Re}\\left(");
  }
  static void PartClose(Writer& w) { w.Put("\\right)"); }
  static void BracketOpen(Writer& w) { w.Put("\\left("); }
  static void BracketClose(Writer& w) { w.Put("\\right)"); }
  static void PowerOpen(Writer& w, bool bracket, const Linear&) {
    if (bracket) w.Put("\\left(");
  }
  static void PowerClose(Writer& w, bool bracket, const Linear& e) {
    if (bracket) w.Put("\\right)");
    if (e != Linear{1, 0}) Exponent(w, e);
  }
  static void Separator(Writer& w) { w.Put(",\\quad "); }
  // For 5-2k this gives "e^{(5-2k)ix}", or "e^{(5-2k)x}" for a real exponent.
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    w.Put("e^{(");
    WriteLinear<Latex>(w, m);
    w.Put(imaginary ? ")ix}" : ")x}");
  }
  // For 5-2k this gives "\cos\left((5-2k)x\right)": the inner bracket keeps the multiple together,
  // the outer one encloses the argument.
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    w.Put(NamesOf(f).latex);
    w.Put("\\left((");
    WriteLinear<Latex>(w, m);
    w.Put(")x\\right)");
  }
};

// Function application is set with a thin space after the name, as LaTeX sets
// "\cos x": browsers give U+2061 no width of its own. The product before a
// name gets the same space, or "x" and "sin" would touch. Everything outside
// ASCII is a character reference, so the text is ASCII whatever the terminal.
struct Mathml {
  // Bytes a term and a factor take beyond their digits, about: for the estimate.
  static constexpr std::size_t kTermBytes = 60;
  static constexpr std::size_t kFactorBytes = 130;
  // Opens two elements, which Close ends in reverse order after both sides have been written.
  template <class Out>
  static void Open(Out& w) {
    w.Reserve(kPieceBytes);
    w.Emit("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>");
  }
  template <class Out>
  static void Close(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("</mrow></math>"); }
  template <class Out>
  static void Equals(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("<mo>=</mo>"); }
  template <class Out>
  static void Sign(Out& w, bool negative, bool first) {
    w.Reserve(kPieceBytes);
    if (negative) w.Emit("<mo>&#x2212;</mo>");
    else if (!first) w.Emit("<mo>+</mo>");
  }
  // Uses the checked calls throughout, since the digits in the middle may outgrow any reserved
  // piece.
  template <class Out>
  static void Coefficient(Out& w, std::span<const std::uint32_t> limbs) {
    w.Put("<mn>");
    w.PutDigits(limbs);
    w.Put("</mn>");
  }
  template <class Out>
  static void Times(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("<mo rspace=\"0.1667em\">&#x2062;</mo>"); }
  // msup takes exactly two children, the name and the power, so the application sign and the
  // argument come after it. With a four-letter name and ten digits each for power and multiple
  // this makes 139 bytes, inside the 256 reserved.
  template <class Out>
  static void FactorOf(Out& w, const Factor& f, Place) {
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
    w.Emit("<mo rspace=\"0.1667em\">&#x2061;</mo>");
    // A multiple turns the argument into several elements: they are joined by the invisible
    // product U+2062 and grouped in an mrow.
    if (f.multiple == 1) {
      w.Emit("<mi>x</mi>");
    } else {
      w.Emit("<mrow><mn>");
      w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
      w.Emit("</mn><mo>&#x2062;</mo><mi>x</mi></mrow>");
    }
  }
  template <class Out>
  static void QuotientOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("<mfrac><mrow>"); }
  // mfrac takes exactly two children, so each half has its own mrow; this ends the first and
  // begins the second.
  template <class Out>
  static void QuotientBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("</mrow><mrow>"); }
  template <class Out>
  static void QuotientClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("</mrow></mfrac>"); }
  template <class Out>
  static void OverOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("<mfrac><mrow>"); }
  // Leaves an mn open because WalkSide writes the divisor's digits bare; OverClose ends it.
  template <class Out>
  static void OverBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("</mrow><mn>"); }
  template <class Out>
  static void OverClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("</mn></mfrac>"); }
  // The invisible product comes before the group, and the mrow stays open until GroupClose.
  template <class Out>
  static void GroupOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("<mo>&#x2062;</mo><mrow><mo>(</mo>"); }
  template <class Out>
  static void GroupClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("<mo>)</mo></mrow>"); }

  // ---- The derivation's pieces (derivation.h).
  static void Unit(Writer& w) { w.Put("<mi>i</mi>"); }
  static void Letter(Writer& w) { w.Put("<mi>k</mi>"); }
  static void Number(Writer& w, std::uint64_t value) {
    w.Put("<mn>");
    w.PutNumber(value);
    w.Put("</mn>");
  }
  static void LinearSign(Writer& w, bool negative, bool first) { Sign(w, negative, first); }
  static void LinearTimes(Writer& w) { w.Put("<mo>&#x2062;</mo>"); }
  // Makes an expression of several elements, such as 5-2k, a single child. FunctionPower, Binomial
  // and PowerClose count on this, because msup and mfrac take exactly two children.
  static void LinearOpen(Writer& w) { w.Put("<mrow>"); }
  static void LinearClose(Writer& w) { w.Put("</mrow>"); }
  // The msup has to begin before the name, so the power cannot simply be appended by an Exponent
  // method as in Text.
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    w.Put("<msup><mi>");
    w.Put(NamesOf(f).plain);
    w.Put("</mi>");
    WriteLinear<Mathml>(w, power);
    w.Put("</msup><mo rspace=\"0.1667em\">&#x2061;</mo>");
    if (multiple == 1) {
      w.Put("<mi>x</mi>");
    } else {
      w.Put("<mrow><mn>");
      w.PutNumber(static_cast<std::uint64_t>(multiple));
      w.Put("</mn><mo>&#x2062;</mo><mi>x</mi></mrow>");
    }
  }
  // An invisible product follows the multiple and the i, so the raised part of e^(-3ix) is minus,
  // 3, product, i, product, x, all in one mrow.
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
  // A fraction whose bar has zero thickness sets the two numbers one above the other with no line
  // between. Each WriteLinear supplies one of its two children.
  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    w.Put("<mrow><mo>(</mo><mfrac linethickness=\"0\">");
    WriteLinear<Mathml>(w, top);
    WriteLinear<Mathml>(w, bottom);
    w.Put("</mfrac><mo>)</mo></mrow>");
  }
  // munderover takes three children: the sign U+2211, the lower limit "k=" with its number in an
  // mrow, and the upper limit. The outer mrow stays open for the summand until SigmaClose.
  static void SigmaOpen(Writer& w, int from, int to) {
    w.Put("<mrow><munderover><mo>&#x2211;</mo><mrow><mi>k</mi><mo>=</mo>");
    Number(w, static_cast<std::uint64_t>(from));
    w.Put("</mrow>");
    Number(w, static_cast<std::uint64_t>(to));
    w.Put("</munderover>");
  }
  static void SigmaClose(Writer& w, int, int) { w.Put("</mrow>"); }
  // The mrow that begins with the bracket stays open for the content until PartClose.
  static void PartOpen(Writer& w, bool imaginary) {
    w.Put(imaginary ? "<mi>Im</mi>" : "<mi>Re</mi>");
    w.Put("<mo>&#x2061;</mo><mrow><mo>(</mo>");
  }
  static void PartClose(Writer& w) { w.Put("<mo>)</mo></mrow>"); }
  static void BracketOpen(Writer& w) { w.Put("<mrow><mo>(</mo>"); }
  static void BracketClose(Writer& w) { w.Put("<mo>)</mo></mrow>"); }
  // The msup must begin before the base, so the exponent is needed here already; PowerClose makes
  // the same comparison to know whether there is one to end. The base gets an mrow with or without
  // brackets, so that it counts as one child.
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
  // Nests two bracketed groups: the inner one holds the multiple, the outer one the whole
  // argument, as in (5-2k)x.
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    w.Put("<mi>");
    w.Put(NamesOf(f).plain);
    w.Put("</mi><mo rspace=\"0.1667em\">&#x2061;</mo><mrow><mo>(</mo><mrow><mo>(</mo>");
    WriteLinear<Mathml>(w, m);
    w.Put("<mo>)</mo></mrow><mo>&#x2062;</mo><mi>x</mi><mo>)</mo></mrow>");
  }
};

// Superscript digits 0 to 9 in UTF-8.
inline constexpr std::array<std::string_view, 10> kSuperscripts{"⁰", "¹", "²", "³", "⁴",
                                                          "⁵", "⁶", "⁷", "⁸", "⁹"};

// Powers are written in superscript characters, so they need neither a caret nor brackets.
struct Unicode {
  // Bytes a term and a factor take beyond their digits, about: for the estimate.
  static constexpr std::size_t kTermBytes = 5;
  static constexpr std::size_t kFactorBytes = 16;
  template <class Out>
  static void Open(Out&) {}
  template <class Out>
  static void Close(Out&) {}
  template <class Out>
  static void Equals(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(" = "); }
  // The minus is the character U+2212, not a hyphen. Between terms the sign has a blank on each
  // side, before the first term none: "−cos x + 1".
  template <class Out>
  static void Sign(Out& w, bool negative, bool first) {
    w.Reserve(kPieceBytes);
    if (first) {
      if (negative) w.Emit("−");
    } else {
      w.Emit(negative ? " − " : " + ");
    }
  }
  template <class Out>
  static void Coefficient(Out& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  template <class Out>
  static void Times(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("·"); }
  // The superscript parts the name from the argument; without a power a blank does: "cos³2x" but
  // "cos 2x".
  template <class Out>
  static void FactorOf(Out& w, const Factor& f, Place) {
    w.Reserve(kPieceBytes);
    EmitPlainName(w, f.function);
    if (f.power != 1) {
      // 24 bytes hold the 20 digits of the largest 64-bit value and the 3 bytes a digit writer may
      // write past its end.
      char digits[24];
      const char* end = WriteDecimal(digits, static_cast<std::uint64_t>(f.power));
      // Looks up each digit by its value. The characters take two or three bytes in UTF-8, so they
      // go out as strings: a power of 12 gives "cos¹²x".
      for (const char* d = digits; d != end; ++d) w.Emit(kSuperscripts[static_cast<std::size_t>(*d - '0')]);
    } else {
      w.Emit(' ');
    }
    if (f.multiple != 1) w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
    w.Emit('x');
  }
  template <class Out>
  static void QuotientOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('('); }
  template <class Out>
  static void QuotientBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(")/("); }
  template <class Out>
  static void QuotientClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(')'); }
  template <class Out>
  static void OverOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('('); }
  template <class Out>
  static void OverBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(")/"); }
  template <class Out>
  static void OverClose(Out&) {}
  template <class Out>
  static void GroupOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("·("); }
  template <class Out>
  static void GroupClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(')'); }

  // ---- The derivation's pieces (derivation.h).
  static void Unit(Writer& w) { w.Put('i'); }
  static void Letter(Writer& w) { w.Put('k'); }
  static void Number(Writer& w, std::uint64_t value) { w.PutNumber(value); }
  // Unlike Sign, sets no blanks, which keeps a linear expression compact: "5−2k".
  static void LinearSign(Writer& w, bool negative, bool first) {
    if (negative) w.Put("−");
    else if (!first) w.Put('+');
  }
  static void LinearTimes(Writer&) {}
  static void LinearOpen(Writer&) {}
  static void LinearClose(Writer&) {}
  // An exponent in superscript letters: "⁵⁻²ᵏ".
  static void Superscript(Writer& w, const Linear& e) {
    // Takes a magnitude of zero or more, since the cast would turn a negative value into a huge
    // one; the signs are written by the code below.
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
    // Follows the order of WriteLinear, with a rising term first: a constant of 1 with 2 per k
    // gives "²ᵏ⁺¹", and two zeros give "⁰".
    const bool letterFirst = e.perK > 0;
    if (!letterFirst && (e.constant != 0 || e.perK == 0)) constant(true);
    if (e.perK != 0) {
      if (e.perK < 0) w.Put("⁻");
      else if (!letterFirst && e.constant != 0) w.Put("⁺");
      const int magnitude = e.perK < 0 ? -e.perK : e.perK;
      if (magnitude != 1) digits(magnitude);
      w.Put("ᵏ");
    }
    if (letterFirst && e.constant != 0) constant(false);
  }
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    w.Put(NamesOf(f).plain);
    Superscript(w, power);
    if (multiple != 1) w.PutNumber(static_cast<std::uint64_t>(multiple));
    w.Put('x');
  }
  // The multiple goes through Superscript as a constant with no part in k. With a minus, a
  // multiple of 3 and i the result is "e⁻³ⁱˣ".
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    w.Put('e');
    if (negative) w.Put("⁻");
    if (multiple != 1) Superscript(w, {multiple, 0});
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
    w.Put("∑ₖ₌");
    char buffer[24];
    // The lower limit becomes subscript digits with no sign, so it must not be negative. The upper
    // one goes through Superscript: 0 to 2 gives "∑ₖ₌₀²" and a blank.
    const char* end = WriteDecimal(buffer, static_cast<std::uint64_t>(from));
    for (const char* d = buffer; d != end; ++d) w.Put(kSubscripts[static_cast<std::size_t>(*d - '0')]);
    Superscript(w, {to, 0});
    w.Put(' ');
  }
  static void SigmaClose(Writer&, int, int) {}
  static void PartOpen(Writer& w, bool imaginary) { w.Put(imaginary ? "Im(" : "Re("); }
  static void PartClose(Writer& w) { w.Put(')'); }
  static void BracketOpen(Writer& w) { w.Put('('); }
  static void BracketClose(Writer& w) { w.Put(')'); }
  static void PowerOpen(Writer& w, bool bracket, const Linear&) {
    if (bracket) w.Put('(');
  }
  static void PowerClose(Writer& w, bool bracket, const Linear& e) {
    if (bracket) w.Put(')');
    if (e != Linear{1, 0}) Superscript(w, e);
  }
  static void Separator(Writer& w) { w.Put(", "); }
  // Raised brackets hold the multiple together: "e⁽⁵⁻²ᵏ⁾ⁱˣ".
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    w.Put("e⁽");
    Superscript(w, m);
    w.Put("⁾");
    if (imaginary) w.Put("ⁱ");
    w.Put("ˣ");
  }
  // One bracket around the multiple is enough here, with x after it: "cos (5−2k)x".
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    w.Put(NamesOf(f).plain);
    w.Put(" (");
    WriteLinear<Unicode>(w, m);
    w.Put(")x");
  }
};

// Products and arguments are spelt out with * and brackets, because a parser does not take "3x" or
// "cos x" the way a person does.
struct Cas {
  // Bytes a term and a factor take beyond their digits, about: for the estimate.
  static constexpr std::size_t kTermBytes = 2;
  static constexpr std::size_t kFactorBytes = 16;
  template <class Out>
  static void Open(Out&) {}
  template <class Out>
  static void Close(Out&) {}
  template <class Out>
  static void Equals(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(" = "); }
  template <class Out>
  static void Sign(Out& w, bool negative, bool first) {
    w.Reserve(kPieceBytes); Text::Sign(w, negative, first); }
  template <class Out>
  static void Coefficient(Out& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  template <class Out>
  static void Times(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('*'); }
  // The power follows the closing bracket, "cos(3*x)^2", so that it applies to the function's
  // value; directly after the name it would apply to the name.
  template <class Out>
  static void FactorOf(Out& w, const Factor& f, Place) {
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
  template <class Out>
  static void QuotientOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('('); }
  template <class Out>
  static void QuotientBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(")/("); }
  template <class Out>
  static void QuotientClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(')'); }
  template <class Out>
  static void OverOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit('('); }
  template <class Out>
  static void OverBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(")/"); }
  template <class Out>
  static void OverClose(Out&) {}
  template <class Out>
  static void GroupOpen(Out& w) {
    w.Reserve(kPieceBytes); w.Emit("*("); }
  template <class Out>
  static void GroupClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(')'); }

  // ---- The derivation's pieces (derivation.h), as SymPy reads them.
  static void Unit(Writer& w) { w.Put('I'); }
  static void Letter(Writer& w) { w.Put('k'); }
  static void Number(Writer& w, std::uint64_t value) { w.PutNumber(value); }
  static void LinearSign(Writer& w, bool negative, bool first) { Sign(w, negative, first); }
  // Writes the sign that Text leaves out, since a parser does not read "2k" as a product.
  static void LinearTimes(Writer& w) { w.Put('*'); }
  static void LinearOpen(Writer&) {}
  static void LinearClose(Writer&) {}
  // The power sign binds tighter than plus and minus, so an exponent that is a sum must be
  // bracketed: "^(5-2*k)".
  static void Exponent(Writer& w, const Linear& e) {
    w.Put('^');
    if (!e.IsSimple()) w.Put('(');
    WriteLinear<Cas>(w, e);
    if (!e.IsSimple()) w.Put(')');
  }
  // With a power of 1 FactorOf writes the function and its argument alone, and the linear power is
  // then appended: "cos(2*x)^(5-2*k)".
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    FactorOf(w, Factor{f, multiple, 1}, Place::kRight);
    Exponent(w, power);
  }
  // The full form is "exp(-3*I*x)"; a multiple of 1 is dropped together with its product sign.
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
  // In this syntax the limits come after the summand, so they are left to SigmaClose, which must
  // be given the same values: "Sum(" at first, then ", (k, 0, 2))".
  static void SigmaOpen(Writer& w, int, int) { w.Put("Sum("); }
  static void SigmaClose(Writer& w, int from, int to) {
    w.Put(", (k, ");
    w.PutNumber(static_cast<std::uint64_t>(from));
    w.Put(", ");
    w.PutNumber(static_cast<std::uint64_t>(to));
    w.Put("))");
  }
  static void PartOpen(Writer& w, bool imaginary) { w.Put(imaginary ? "im(" : "re("); }
  static void PartClose(Writer& w) { w.Put(')'); }
  static void BracketOpen(Writer& w) { w.Put('('); }
  static void BracketClose(Writer& w) { w.Put(')'); }
  static void PowerOpen(Writer& w, bool bracket, const Linear&) {
    if (bracket) w.Put('(');
  }
  static void PowerClose(Writer& w, bool bracket, const Linear& e) {
    if (bracket) w.Put(')');
    if (e != Linear{1, 0}) Exponent(w, e);
  }
  // SymPy reads one equation a line.
  static void Separator(Writer& w) { w.Put('\n'); }
  // The imaginary unit goes before the bracketed multiple, unlike in Text: "exp(I*(5-2*k)*x)".
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    w.Put("exp(");
    if (imaginary) w.Put("I*");
    w.Put('(');
    WriteLinear<Cas>(w, m);
    w.Put(")*x)");
  }
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    w.Put(NamesOf(f).cas);
    w.Put("((");
    WriteLinear<Cas>(w, m);
    w.Put(")*x)");
  }
};

// Words separated by one blank. Numbers stay digits: every synthesiser reads
// them, and in the right case.
struct Spoken {
  // Bytes a term and a factor take beyond their digits, about: for the estimate.
  static constexpr std::size_t kTermBytes = 30;
  static constexpr std::size_t kFactorBytes = 70;
  // A blank before a word, but not at the start of the text or of a line.
  template <class Out>
  static void Space(Out& w) {
    if (!w.AtStart() && w.Last() != '\n') w.Put(' ');
  }
  // Uses the checked Put, so a word may also be written where no piece has been reserved.
  template <class Out>
  static void Word(Out& w, std::string_view word) {
    Space(w);
    w.Put(word);
  }
  template <class Out>
  static void Open(Out&) {}
  template <class Out>
  static void Close(Out&) {}
  template <class Out>
  static void Equals(Out& w) {
    w.Reserve(kPieceBytes); Word(w, "равно"); }
  template <class Out>
  static void Sign(Out& w, bool negative, bool first) {
    w.Reserve(kPieceBytes);
    if (negative) Word(w, "минус");
    else if (!first) Word(w, "плюс");
  }
  // PutDigits writes bare digits, so without the blank they would run into the word before, such
  // as the one for minus.
  template <class Out>
  static void Coefficient(Out& w, std::span<const std::uint32_t> limbs) {
    Space(w);
    w.PutDigits(limbs);
  }
  template <class Out>
  static void Times(Out& w) {
    w.Reserve(kPieceBytes); Word(w, "умножить на"); }
  // Reads the name, the power, the multiple and x in this order: cos^2(3x) becomes "косинус в
  // квадрате 3 икс". A power or multiple of 1 is not read.
  template <class Out>
  static void FactorOf(Out& w, const Factor& f, Place) {
    w.Reserve(kPieceBytes);
    Word(w, NamesOf(f.function).words);
    if (f.power == 2) {
      Word(w, "в квадрате");
    } else if (f.power == 3) {
      Word(w, "в кубе");
    } else if (f.power != 1) {
      Word(w, "в степени");
      w.Emit(' ');
      w.EmitNumber(static_cast<std::uint64_t>(f.power));
    }
    if (f.multiple != 1) {
      w.Emit(' ');
      w.EmitNumber(static_cast<std::uint64_t>(f.multiple));
    }
    Word(w, "икс");
  }
  template <class Out>
  static void QuotientOpen(Out& w) {
    w.Reserve(kPieceBytes); Word(w, "дробь: числитель"); }
  // Begins with a comma, so it is emitted directly; Word would set a blank before it.
  template <class Out>
  static void QuotientBar(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(", знаменатель"); }
  template <class Out>
  static void QuotientClose(Out&) {}
  // A fraction over an integer is read in the same words as one over a sum, so both Over pieces
  // pass on to the Quotient ones.
  template <class Out>
  static void OverOpen(Out& w) {
    w.Reserve(kPieceBytes); QuotientOpen(w); }
  template <class Out>
  static void OverBar(Out& w) {
    w.Reserve(kPieceBytes); QuotientBar(w); }
  template <class Out>
  static void OverClose(Out&) {}
  template <class Out>
  static void GroupOpen(Out& w) {
    w.Reserve(kPieceBytes); Word(w, "умножить на скобку:"); }
  // The end of a bracket is announced, as a listener cannot see it; GroupOpen must have come
  // before.
  template <class Out>
  static void GroupClose(Out& w) {
    w.Reserve(kPieceBytes); w.Emit(", конец скобки"); }

  // ---- The derivation's pieces (derivation.h).
  static void Unit(Writer& w) { Word(w, "и"); }
  static void Letter(Writer& w) { Word(w, "ка"); }
  static void Number(Writer& w, std::uint64_t value) {
    Space(w);
    w.PutNumber(value);
  }
  // The sign words bring their own blanks, so 5-2k is read as "5 минус 2 ка".
  static void LinearSign(Writer& w, bool negative, bool first) { Sign(w, negative, first); }
  static void LinearTimes(Writer&) {}
  static void LinearOpen(Writer&) {}
  static void LinearClose(Writer&) {}
  // Squares and cubes have words of their own; any other exponent, one with a part in k too, is
  // read in full by WriteLinear.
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
  // e^(-3ix) becomes "е в степени минус 3 и икс".
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    Word(w, "е в степени");
    if (negative) Word(w, "минус");
    if (multiple != 1) Number(w, static_cast<std::uint64_t>(multiple));
    if (imaginary) Word(w, "и");
    Word(w, "икс");
  }
  // A top of 5 and a bottom of 2k are read as "число сочетаний из 5 по 2 ка".
  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    Word(w, "число сочетаний из");
    WriteLinear<Spoken>(w, top);
    Word(w, "по");
    WriteLinear<Spoken>(w, bottom);
  }
  // The colon follows the upper limit without a blank, "сумма по ка от 0 до 2:", and the next word
  // sets its own.
  static void SigmaOpen(Writer& w, int from, int to) {
    Word(w, "сумма по ка от");
    Number(w, static_cast<std::uint64_t>(from));
    Word(w, "до");
    Number(w, static_cast<std::uint64_t>(to));
    w.Put(':');
  }
  static void SigmaClose(Writer& w, int, int) { w.Put(", конец суммы"); }
  static void PartOpen(Writer& w, bool imaginary) {
    Word(w, imaginary ? "мнимая часть скобки:" : "действительная часть скобки:");
  }
  static void PartClose(Writer& w) { w.Put(", конец скобки"); }
  static void BracketOpen(Writer& w) { Word(w, "скобка:"); }
  static void BracketClose(Writer& w) { w.Put(", конец скобки"); }
  // The flag must be the same in PowerClose, or a bracket is announced without its end.
  static void PowerOpen(Writer& w, bool bracket, const Linear&) {
    if (bracket) BracketOpen(w);
  }
  static void PowerClose(Writer& w, bool bracket, const Linear& e) {
    if (bracket) BracketClose(w);
    if (e != Linear{1, 0}) Exponent(w, e);
  }
  static void Separator(Writer& w) { w.Put(';'); }
  // With 5-2k and the imaginary unit this reads "е в степени скобка: 5 минус 2 ка, конец скобки и
  // икс".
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

// The derivation window's markup (display/step_drawing.h): the formula area's
// own look, with "^{...}" for a small raised group and control characters for
// a fraction's parts and the summation sign.
struct Drawn {
  // This notation has no byte counts for terms and factors, so Estimate does not compile for it
  // and the caller must choose the Writer's size.
  static void Open(Writer&) {}
  static void Close(Writer&) {}
  static void Equals(Writer& w) { w.Put(" = "); }
  // The pieces WalkSum calls are templates, because it passes a Cursor; the ones WalkSide and
  // WriteLinear call take a Writer.
  template <class Out>
  static void Sign(Out& w, bool negative, bool first) { Text::Sign(w, negative, first); }
  template <class Out>
  static void Coefficient(Out& w, std::span<const std::uint32_t> limbs) { w.PutDigits(limbs); }
  template <class Out>
  static void Times(Out& w) { w.Put('*'); }
  // Uses the checked calls, with no Reserve. Gives "cos 2x" without a power and "cos^{3}2x" with
  // one, where the braces keep the power's digits apart from the multiple's.
  template <class Out>
  static void FactorOf(Out& w, const Factor& f, Place) {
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
  // The bytes 1, 2 and 3 mark the start, the bar and the end of a fraction, and have to come in
  // this order around its two parts.
  static void QuotientOpen(Writer& w) { w.Put('\1'); }
  static void QuotientBar(Writer& w) { w.Put('\2'); }
  static void QuotientClose(Writer& w) { w.Put('\3'); }
  // An integer divisor gets the same three marks as a denominator that is a sum, so whoever reads
  // the markup meets one kind of fraction.
  static void OverOpen(Writer& w) { w.Put('\1'); }
  static void OverBar(Writer& w) { w.Put('\2'); }
  static void OverClose(Writer& w) { w.Put('\3'); }
  static void GroupOpen(Writer& w) { w.Put("*("); }
  static void GroupClose(Writer& w) { w.Put(')'); }
  static void Unit(Writer& w) { w.Put('i'); }
  static void Letter(Writer& w) { w.Put('k'); }
  static void Number(Writer& w, std::uint64_t value) { w.PutNumber(value); }
  static void LinearSign(Writer& w, bool negative, bool first) { Sign(w, negative, first); }
  static void LinearTimes(Writer&) {}
  static void LinearOpen(Writer&) {}
  static void LinearClose(Writer&) {}
  static void Exponent(Writer& w, const Linear& e) {
    w.Put("^{");
    WriteLinear<Drawn>(w, e);
    w.Put('}');
  }
  static void FunctionPower(Writer& w, Function f, int multiple, const Linear& power) {
    w.Put(NamesOf(f).plain);
    Exponent(w, power);
    if (multiple != 1) w.PutNumber(static_cast<std::uint64_t>(multiple));
    w.Put('x');
  }
  static void Exp(Writer& w, bool negative, bool imaginary, int multiple) {
    w.Put("e^{");
    if (negative) w.Put('-');
    if (multiple != 1) w.PutNumber(static_cast<std::uint64_t>(multiple));
    if (imaginary) w.Put('i');
    w.Put("x}");
  }
  static void Binomial(Writer& w, const Linear& top, const Linear& bottom) {
    w.Put("C(");
    WriteLinear<Drawn>(w, top);
    w.Put(',');
    WriteLinear<Drawn>(w, bottom);
    w.Put(')');
  }
  static void SigmaOpen(Writer& w, int from, int to) {
    // The byte 4 is followed by the limits in two groups, "{k=0}{2}". The octal escape ends at the
    // brace; a digit from 0 to 7 placed directly after the 4 would become part of it.
    w.Put("\4{k=");
    w.PutNumber(static_cast<std::uint64_t>(from));
    w.Put("}{");
    w.PutNumber(static_cast<std::uint64_t>(to));
    w.Put('}');
  }
  static void SigmaClose(Writer&, int, int) {}
  static void PartOpen(Writer& w, bool imaginary) { w.Put(imaginary ? "Im(" : "Re("); }
  static void PartClose(Writer& w) { w.Put(')'); }
  static void BracketOpen(Writer& w) { w.Put('('); }
  static void BracketClose(Writer& w) { w.Put(')'); }
  static void PowerOpen(Writer& w, bool bracket, const Linear&) {
    if (bracket) w.Put('(');
  }
  // The exponent goes after the closing bracket as a raised group; an exponent of 1 writes
  // nothing.
  static void PowerClose(Writer& w, bool bracket, const Linear& e) {
    if (bracket) w.Put(')');
    if (e != Linear{1, 0}) Exponent(w, e);
  }
  static void Separator(Writer& w) { w.Put(",   "); }
  static void ExpLinear(Writer& w, bool imaginary, const Linear& m) {
    w.Put("e^{(");
    WriteLinear<Drawn>(w, m);
    w.Put(imaginary ? ")ix}" : ")x}");
  }
  // The blank stands between the name and the bracketed multiple, and x follows the bracket: "cos
  // (5-2k)x".
  static void FunctionOfLinear(Writer& w, Function f, const Linear& m) {
    w.Put(NamesOf(f).plain);
    w.Put(" (");
    WriteLinear<Drawn>(w, m);
    w.Put(")x");
  }
};

// ---- The walk of the model: the order the pieces come in, for every notation.

template <class Syntax>
void WalkSum(Writer& writer, const Sum& sum, Place place = Place::kRight) {
  // The sum's pieces all go through this cursor, so the writer itself must not be written to
  // before Done.
  Cursor w(writer);
  bool first = true;
  for (const Term& term : sum) {
    Syntax::Sign(w, term.negative, first);
    first = false;
    const std::span<const Factor> factors = term.Factors();
    // A coefficient of 1 is left out unless the term has no factors, when it is the whole term:
    // "1-tn^2x" keeps its 1.
    const bool coefficient = factors.empty() || !sum.CoefficientIsOne(term);
    if (coefficient) Syntax::Coefficient(w, sum.Coefficient(term));
    for (std::size_t i = 0; i < factors.size(); ++i) {
      // A product sign goes before every factor but one that opens its term: "-3*cos x*sin^2x" has
      // two signs, "cos x*sin x" has one.
      if (coefficient || i > 0) Syntax::Times(w);
      Syntax::FactorOf(w, factors[i], place);
    }
  }
  // Hands the position back. For an empty sum it has not moved, and nothing is written.
  w.Done();
}

// True for one function to the first power with coefficient +1: cos(5x) passes, while 2*cos x,
// -cos x and cos^2x do not. The order of the tests matters: the size is checked before the first
// term is read, and the factor count before its first factor.
inline bool IsLoneFunction(const Side& side) {
  return side.shape == Side::Shape::kSum && side.sum.size() == 1 &&
         side.sum[0].factorCount == 1 && !side.sum[0].negative &&
         side.sum.CoefficientIsOne(side.sum[0]) && side.sum[0].factors[0].power == 1;
}

// Fixes the order of the pieces for each shape of a side. Of the notations above, only Text's
// FactorOf makes use of the place that is passed on.
template <class Syntax>
void WalkSide(Writer& w, const Side& side, bool left) {
  switch (side.shape) {
    case Side::Shape::kSum:
      // Only a plain sum on the left can count as a lone function; the other shapes use kRight.
      WalkSum<Syntax>(w, side.sum, left && IsLoneFunction(side) ? Place::kLoneLeft : Place::kRight);
      return;
    case Side::Shape::kQuotient:
      Syntax::QuotientOpen(w);
      WalkSum<Syntax>(w, side.sum);
      Syntax::QuotientBar(w);
      WalkSum<Syntax>(w, side.denominator);
      Syntax::QuotientClose(w);
      return;
    case Side::Shape::kOverInteger:
      Syntax::OverOpen(w);
      WalkSum<Syntax>(w, side.sum);
      Syntax::OverBar(w);
      // The spoken bar ends in a word and PutDigits sets no blank, so one is added here; in the
      // other notations a sign or a tag stands before the digits.
      if constexpr (std::is_same_v<Syntax, Spoken>) w.Put(' ');
      w.PutDigits(side.divisor.Limbs());
      Syntax::OverClose(w);
      return;
    case Side::Shape::kFactorTimesSum:
      // The factor is written without a sign or coefficient, and GroupOpen supplies whatever
      // product sign the notation has.
      Syntax::FactorOf(w, side.factor, Place::kRight);
      Syntax::GroupOpen(w);
      WalkSum<Syntax>(w, side.sum);
      Syntax::GroupClose(w);
      return;
  }
}

// The identity broken into rows no wider than `width` (page_layout.cpp): TeX
// points for kLatex, CSS pixels for kMathml, characters for kText and
// kUnicode; the other notations stay one line.
std::string PrintToWidth(const Identity& identity, Notation notation, int width);

// The narrowest width TeX sets the identity to on one line, in points.
double LatexWidth(const Identity& identity);

}  // namespace formulas::syntax
