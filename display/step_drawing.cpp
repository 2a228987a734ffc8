// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "display/step_drawing.h"

#include <algorithm>
#include <vector>

#include "display/layout_canvas.h"
#include "display/typesetting.h"
#include "platform/colors.h"

namespace display {
namespace {

constexpr int kLeft = 4;
// Room above a row's tallest part (the dots' cells reach 19 above a text top)
// and below it; a row of characters alone is 44 high, its text top 20 down.
constexpr int kRowLead = 20;
constexpr int kRowGap = 4;
constexpr int kCellHeight = kNormalHeight;
// A fraction's bar 11 below the row's text top, as the formula area's bar
// stands midway between its rows; the numerator ends 2 above it.
constexpr int kBarDrop = 11;
constexpr int kBarClearance = 2;
// The bar reaches 2 before the longer part (the cells' right columns are blank).
constexpr int kBarOverhang = 2;
// Room after the summation sign.
constexpr int kAfterBox = 4;
// The summation sign of a displayed formula: taller than the row, its limits
// small, centred above and below it.
constexpr int kSigmaWidth = 16;
constexpr int kSigmaRise = 4;
constexpr int kSigmaHeight = 29;
constexpr int kLimitGap = 2;
// An exponent after ")" (and "i") stands this much closer to it than after a letter.
constexpr int kBracketBack = 2;
constexpr int kUnitBack = 4;  // after the narrow i of i², i³
// Small characters (exponents, limits) stand this much closer than the
// formula area's 8 apart: the digits of its small font are 4 or 5 wide.
constexpr int kSmallBack = 2;

// The letters wider than a cell of the formula area's own (which has only
// digits, x and the function names): those of Re, Im and C(n,k).
int ExtraWidth(char c) {
  if (c == 'm' || c == 'M' || c == 'W' || c == 'w') return 4;
  if (c == 'R' || c == 'C') return 2;
  return 0;
}

// After these (as after "i" and "t" in the formula area) the next character
// closes up.
bool Narrow(char c) { return c == ' ' || c == 'i' || c == 't' || c == '(' || c == ')' || c == 'I'; }

// The markup read into atoms: characters, the "^" that starts an exponent, its
// end, fractions and sums with their parts.
struct Atom {
  enum Kind { kChar, kCaret, kEndSmall, kFraction, kSigma };
  explicit Atom(Kind k, char ch = '\0', bool s = false) : kind(k), c(ch), small(s) {}
  Kind kind;
  char c;
  bool small;
  std::vector<Atom> first, second;  // numerator, denominator; lower and upper limit
};
using Row = std::vector<Atom>;

// Reads markup up to `stop` (or the end) from `at`.
Row Read(std::string_view m, std::size_t& at, char stop, bool small) {
  Row row;
  while (at < m.size() && m[at] != stop) {
    const char c = m[at];
    if ((c == '^' || c == '_') && at + 1 < m.size() && m[at + 1] == '{') {
      at += 2;
      row.push_back(Atom{Atom::kCaret});
      for (Atom& a : Read(m, at, '}', true)) row.push_back(std::move(a));
      ++at;
      row.push_back(Atom{Atom::kEndSmall});
    } else if (c == '\1') {
      ++at;
      Atom f{Atom::kFraction};
      f.first = Read(m, at, '\2', small);
      ++at;
      f.second = Read(m, at, '\3', small);
      ++at;
      row.push_back(std::move(f));
    } else if (c == '\4') {
      Atom s{Atom::kSigma};
      at += 2;  // "\4{"
      s.first = Read(m, at, '}', true);
      at += 2;  // "}{"
      s.second = Read(m, at, '}', true);
      ++at;
      row.push_back(std::move(s));
    } else {
      row.push_back(Atom{Atom::kChar, c, small});
      ++at;
    }
  }
  return row;
}

struct Box {
  int width = 0;
  int up = 0;    // above the text top
  int down = 0;  // below it
};

// Sets atoms one after another from x0 on a row whose text top is `top`, by
// the formula area's steps (typesetting.h); on a LayoutCanvas it only measures.
class Setter {
 public:
  Setter(platform::Canvas& canvas, int x0, int top) : canvas_(canvas), x_(x0 - kFullStep), top_(top), left_(x0) {}

  void Put(const Atom& a) {
    switch (a.kind) {
      case Atom::kChar: {
        const bool full = !a.small && !small_;
        // A row's first character stands at its x0, whatever its height. A
        // blank, a bracket or a sign after an exponent closes up as after a
        // narrow letter: the exponent's characters are narrow.
        const bool closeUp =
            Narrow(before_) || (afterExponent_ && (a.c == ' ' || a.c == ')' || a.c == '+' || a.c == '-'));
        // Small characters after one another close up, as a book sets "x²⁰".
        const int tight = !full && lastSmall_ ? kSmallBack : 0;
        x_ = started_ ? NextCell(x_, full, closeUp) + ExtraWidth(before_) - tight : left_;
        started_ = true;
        afterExponent_ = false;
        lastSmall_ = !full;
        canvas_.SetFontHeight(full ? kNormalHeight : kExponentHeight);
        DrawCharacter(canvas_, x_, top_, a.c);
        right_ = std::max(right_, x_ + (full ? kFullStep : kStep - kSmallBack) + ExtraWidth(a.c));
        box_.down = std::max(box_.down, full ? kCellHeight : kExponentHeight);
        before_ = a.c;
        return;
      }
      case Atom::kCaret:
        lastSmall_ = false;
        // A bracket is narrower than the letters the formula area raises to a power.
        x_ = AfterCaret(x_) - (before_ == ')' ? kBracketBack : before_ == 'i' ? kUnitBack : 0);
        small_ = true;
        before_ = '^';
        return;
      case Atom::kEndSmall:
        small_ = false;
        afterExponent_ = true;
        return;
      case Atom::kFraction:
        Boxed(Fraction(a), 0);
        return;
      case Atom::kSigma:
        Boxed(Sigma(a), kAfterBox);
        return;
    }
  }
  void Put(const Row& row, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) Put(row[i]);
  }

  int Right() const { return std::max(right_, left_); }
  // The x where the next character's cell would start.
  int NextX() const { return started_ ? NextCell(x_, true, Narrow(before_)) + ExtraWidth(before_) : left_; }
  Box Measured() const { return {Right() - left_, box_.up, box_.down}; }

 private:
  // A box's room starts where the next character would, and the next character
  // after it follows its room.
  void Boxed(const Box& b, int room) {
    right_ = std::max(right_, box_x_ + b.width);
    x_ = box_x_ + b.width + room - kFullStep;
    started_ = true;
    lastSmall_ = false;
    before_ = '\0';
    box_.up = std::max(box_.up, b.up);
    box_.down = std::max(box_.down, b.down);
  }

  static Box Measure(const Row& row, int top) {
    LayoutCanvas measuring;
    Setter s(measuring, 0, top);
    s.Put(row, 0, row.size());
    return s.Measured();
  }

  // The denominator first, then the bar, then the numerator: each character's
  // cell is opaque, and the denominator's dot cells reach up over the bar.
  Box Fraction(const Atom& a) {
    box_x_ = NextX();
    const Box n = Measure(a.first, 0);
    const Box d = Measure(a.second, 0);
    const int inner = std::max(n.width, d.width);
    const int width = inner + kBarOverhang;
    const int bar = top_ + kBarDrop;
    const int numeratorTop = bar - kBarClearance - n.down;
    const int denominatorTop = bar + (d.up > 0 ? d.up + kBarClearance : 0);
    Setter(canvas_, box_x_ + kBarOverhang + (inner - d.width) / 2, denominatorTop).Put(a.second, 0, a.second.size());
    for (int x = box_x_; x < box_x_ + width; ++x) canvas_.SetPixel(x, bar, platform::clBlack);
    Setter(canvas_, box_x_ + kBarOverhang + (inner - n.width) / 2, numeratorTop).Put(a.first, 0, a.first.size());
    canvas_.SetFontHeight(kNormalHeight);
    return {width, top_ - numeratorTop + n.up, denominatorTop - top_ + d.down};
  }

  Box Sigma(const Atom& a) {
    box_x_ = NextX();
    const Box lower = Measure(a.first, 0);
    const Box upper = Measure(a.second, 0);
    const int width = std::max({kSigmaWidth, lower.width, upper.width});
    const int signTop = top_ - kSigmaRise;
    const int signBottom = signTop + kSigmaHeight - 1;
    DrawSigma(box_x_ + (width - kSigmaWidth) / 2, signTop, signBottom);
    const int upperTop = signTop - kLimitGap - kExponentHeight;
    const int lowerTop = signBottom + 1 + kLimitGap;
    Setter(canvas_, box_x_ + (width - upper.width) / 2, upperTop).Put(a.second, 0, a.second.size());
    Setter(canvas_, box_x_ + (width - lower.width) / 2, lowerTop).Put(a.first, 0, a.first.size());
    canvas_.SetFontHeight(kNormalHeight);
    return {width, top_ - upperTop, lowerTop + kExponentHeight - top_};
  }

  // Two bars two pixels thick joined by a bent stroke, as a book's Σ.
  void DrawSigma(int x, int top, int bottom) {
    const int middle = (top + bottom) / 2;
    for (int i = 0; i < kSigmaWidth; ++i)
      for (int t = 0; t < 2; ++t) {
        canvas_.SetPixel(x + i, top + t, platform::clBlack);
        canvas_.SetPixel(x + i, bottom - t, platform::clBlack);
      }
    const int reach = kSigmaWidth / 2;
    for (int y = top; y <= bottom; ++y) {
      const int dx = y <= middle ? (y - top) * reach / (middle - top) : (bottom - y) * reach / (bottom - middle);
      for (int t = 0; t < 2; ++t) canvas_.SetPixel(x + 1 + dx + t, y, platform::clBlack);
    }
  }

  platform::Canvas& canvas_;
  int x_;         // the last character's cell
  int top_;
  int left_;
  int right_ = 0;
  int box_x_ = 0;  // where the box being set starts
  char before_ = '\0';
  bool small_ = false;
  bool lastSmall_ = false;      // the last atom was a small character
  bool afterExponent_ = false;  // the last atom ended an exponent
  bool started_ = false;  // something set: the next character steps on from x_
  Box box_;
};

bool IsChar(const Row& row, std::size_t i, char c) {
  return i < row.size() && row[i].kind == Atom::kChar && !row[i].small && row[i].c == c;
}

// The links of a chain: where its " = " stand.
std::vector<std::size_t> Links(const Row& row) {
  std::vector<std::size_t> links;
  for (std::size_t i = 0; i + 2 < row.size(); ++i)
    if (IsChar(row, i, ' ') && IsChar(row, i + 1, '=') && IsChar(row, i + 2, ' ')) links.push_back(i);
  return links;
}

// A listed row: short equations after one another, ",   " between them.
bool Listed(const Row& row) {
  for (std::size_t i = 0; i + 1 < row.size(); ++i)
    if (IsChar(row, i, ',') && IsChar(row, i + 1, ' ')) return true;
  return false;
}

// Where a line may end before atom i: before a chain's " = ", before a sign
// that adds or subtracts a term, after a list's separator.
enum class Break { kNone, kLink, kSign, kItem };
Break BreakBefore(const Row& row, std::size_t i, bool listed) {
  if (i == 0 || i >= row.size()) return Break::kNone;
  if (listed) return IsChar(row, i - 1, ' ') && !IsChar(row, i, ' ') && IsChar(row, i - 2, ' ') ? Break::kItem
                                                                                                 : Break::kNone;
  if (IsChar(row, i, ' ') && IsChar(row, i + 1, '=')) return Break::kLink;
  if ((IsChar(row, i, '+') || IsChar(row, i, '-')) && !IsChar(row, i - 1, ' ') && !IsChar(row, i - 1, '(') &&
      row[i - 1].kind != Atom::kCaret)
    return Break::kSign;
  return Break::kNone;
}

struct Line {
  std::size_t from, to;
  int x;  // where the first atom starts
  Box box;
};

// One markup row broken into lines no wider than `width` (0: any width),
// its first line from x0: a chain's later links under its first "=", a
// term's sign under the first term after it, a list's items from x0.
std::vector<Line> BreakRow(const Row& row, int x0, int width) {
  const bool listed = Listed(row);
  const std::vector<std::size_t> links = Links(row);
  LayoutCanvas measuring;
  int equalsX = x0 + 2 * kFullStep;
  int termX = equalsX + kFullStep;
  if (!links.empty() && !listed) {
    Setter s(measuring, x0, 0);
    s.Put(row, 0, links.front() + 1);
    equalsX = s.NextX();
    s.Put(row, links.front() + 1, links.front() + 3);
    termX = s.NextX();
  }
  // In a narrow width a long first side would leave the later lines no room:
  // they start a little in from the left instead.
  if (width > 0 && termX - x0 > width / 2) equalsX = termX = x0 + 2 * kFullStep;
  std::vector<Line> lines;
  std::size_t from = 0;
  Break how = Break::kNone;
  while (from < row.size()) {
    const int x = lines.empty() ? x0 : how == Break::kLink ? equalsX : how == Break::kSign ? termX : x0;
    std::size_t start = from;
    if (how == Break::kLink || how == Break::kItem)
      while (IsChar(row, start, ' ')) ++start;  // the line starts with its "=" or item
    Setter s(measuring, x, 0);
    std::size_t end = row.size();
    std::size_t fitting = 0;  // the last break whose line fits
    Break fittingHow = Break::kNone;
    int ink = x;  // the right edge of what is set, blanks at its end left out
    for (std::size_t i = start; i < row.size(); ++i) {
      const Break b = i > start ? BreakBefore(row, i, listed) : Break::kNone;
      if (b != Break::kNone) {
        if (width > 0 && ink > width && fitting) break;
        fitting = i;
        fittingHow = b;
        if (width > 0 && ink > width) break;  // nothing fits: the first break
      }
      s.Put(row[i]);
      if (!IsChar(row, i, ' ')) ink = s.Right();
    }
    if (width > 0 && ink > width && fitting) {
      end = fitting;
      how = fittingHow;
    }
    std::size_t last = end;  // a line ends with its last character, not a blank
    while (last > start && IsChar(row, last - 1, ' ')) --last;
    Setter part(measuring, x, 0);
    part.Put(row, start, last);
    lines.push_back({start, last, x, part.Measured()});
    from = end;
  }
  return lines;
}

// Runs the rows on the canvas (a LayoutCanvas measures); returns their size.
StepSize DrawRows(platform::Canvas& canvas, std::string_view markup, int width) {
  std::vector<Row> rows;
  for (std::size_t at = 0; at <= markup.size(); ++at) rows.push_back(Read(markup, at, '\n', false));
  // The chains of a step aligned at their first "=".
  LayoutCanvas measuring;
  std::vector<int> equals(rows.size(), -1);
  int alignAt = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto links = Links(rows[r]);
    if (links.empty() || Listed(rows[r])) continue;
    Setter s(measuring, kLeft, 0);
    s.Put(rows[r], 0, links.front() + 1);
    equals[r] = s.NextX();
    alignAt = std::max(alignAt, equals[r]);
  }
  int y = 0;
  int right = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int x0 = kLeft + (equals[r] < 0 ? 0 : alignAt - equals[r]);
    for (const Line& line : BreakRow(rows[r], x0, width)) {
      const int top = y + kRowLead + line.box.up;
      Setter s(canvas, line.x, top);
      s.Put(rows[r], line.from, line.to);
      right = std::max(right, s.Right());
      y = top + line.box.down + kRowGap;
    }
  }
  canvas.SetFontHeight(kNormalHeight);
  return {right + kLeft, y};
}

}  // namespace

StepSize MeasureStep(std::string_view markup, int width) {
  LayoutCanvas measuring;
  return DrawRows(measuring, markup, width);
}

void DrawStep(platform::Canvas& canvas, std::string_view markup, int width) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) canvas.SetPixel(x, y, platform::clWhite);
  DrawRows(canvas, markup, width);
}

}  // namespace display
