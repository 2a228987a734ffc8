// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/reader/reader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <optional>
#include <utility>

namespace formulas {
namespace {

// ---- Tokens: one pass over each line, each token with its line and column.

enum class T : std::uint8_t {
  // Closes every list the lexer returns. The parser's Peek stops on it, so looking ahead cannot
  // leave the list.
  kEnd,
  kNumber,   // digits, maybe with one "." (text)
  kVulgar,   // ½: numerator, denominator
  kSuper,    // superscript digits: value (saturated)
  kName,     // a function's name: function
  kX,        // the variable
  kWord,     // letters that are no name (text)
  kCommand,  // a LaTeX command the reader does not know (text)
  kFrac,     // \frac, \dfrac, \tfrac
  kPlus,
  kMinus,
  kTimes,
  kDivide,
  kCaret,
  kSuperMinus,  // ⁻
  kOpen,   // ( [ { \left(: bracket
  kClose,  // ) ] } \right)
  kEquals,
};

// One piece of a line. Which fields count depends on kind, the others keep their defaults. The
// text is a view, into the caller's text or into a number that ReadStatement joined, so a token
// must not outlive either.
struct Token {
  T kind = T::kEnd;
  // The opening character for kOpen and kClose alike, so two brackets match when these are equal.
  char bracket = 0;
  Function function = Function::kCos;
  int line = 1;
  // Counted in characters from 1, not in bytes.
  int column = 1;
  int numerator = 0;
  int denominator = 1;
  long long value = 0;
  std::string_view text;
};

// Copies the token's text, so the error stays valid after the tokens are gone. The end token gives
// an empty text, which the messages show as the end.
ReadError Error(const Token& token, ReadProblem problem) {
  return {token.line, token.column, problem,
          token.kind == T::kEnd ? std::string() : std::string(token.text)};
}

// Every name a function is typed by: the table's plain and CAS names and the
// other ones; the longest first, so that "cosh" is not read as "cos" "h".
struct Spelling {
  std::string_view name;
  Function function;
};
// Two spellings for each row of kFunctions and one for each other name, as many as MakeSpellings
// fills in.
constexpr std::size_t kSpellingCount = 2 * kFunctions.size() + kOtherNames.size();
std::array<Spelling, kSpellingCount> MakeSpellings() {
  std::array<Spelling, kSpellingCount> spellings{};
  std::size_t i = 0;
  for (const FunctionRow& names : kFunctions) {
    spellings[i++] = {names.plain, names.function};
    spellings[i++] = {names.cas, names.function};
  }
  for (const OtherName& other : kOtherNames) spellings[i++] = {other.name, other.function};
  // Longer names first is what NameAt relies on. The stable sort keeps names of equal length in
  // the order of the tables.
  std::stable_sort(spellings.begin(), spellings.end(),
                   [](const Spelling& a, const Spelling& b) { return a.name.size() > b.name.size(); });
  return spellings;
}
const std::array<Spelling, kSpellingCount>& Spellings() {
  // Built and sorted on the first call, then shared; the language makes this initialization run
  // once even with several threads.
  static const auto spellings = MakeSpellings();
  return spellings;
}

// Matches the whole name, for LaTeX commands and braced names, whose ends are already known. A run
// of plain letters goes through NameAt instead, which matches prefixes.
std::optional<Function> Spelled(std::string_view name) {
  for (const Spelling& spelling : Spellings())
    if (spelling.name == name) return spelling.function;
  return std::nullopt;
}

// The longest name at the start of `letters`, or 0.
std::size_t NameAt(std::string_view letters, Function& function) {
  // The list runs from long to short, so the first match is the longest. substr stops at the end
  // of the letters, so a name longer than what is left cannot match.
  for (const Spelling& spelling : Spellings()) {
    if (letters.substr(0, spelling.name.size()) == spelling.name) {
      function = spelling.function;
      return spelling.name.size();
    }
  }
  return 0;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One code point of UTF-8 at `at`: its value and length, or length 0 if the
// bytes are no UTF-8.
std::pair<char32_t, std::size_t> CodePoint(std::string_view text, std::size_t at) {
  // Read as unsigned: plain char may be signed, and bytes from 0x80 up would then be negative in
  // the comparisons below. The caller must pass an `at` inside the text.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return {first, 1};
  // The first byte tells the length. A continuation byte, 0x80 to 0xBF, cannot start a character
  // and gives 0.
  std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
  if (length == 0 || first >= 0xF8 || at + length > text.size()) return {0, 0};
  // Keeps the value bits of the first byte: 5, 4 or 3 of them for 2, 3 or 4 bytes. For "²", the
  // bytes C2 B2, that leaves 2, and the loop makes 2 << 6 | 0x32 = 0xB2.
  char32_t value = first & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    value = value << 6 | (byte(i) & 0x3F);
  }
  // Overlong forms and surrogates are no characters.
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  // The bytes C0 80, for one, come to 0, which is below 0x80 and so refused.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {0, 0};
  return {value, length};
}

// The digit's value, or -1 for any other character; callers test for >= 0, since ⁰ is a digit too.
int SuperscriptDigit(char32_t c) {
  switch (c) {
    case U'⁰': return 0;
    case U'¹': return 1;
    case U'²': return 2;
    case U'³': return 3;
    case U'⁴': return 4;
    case U'⁵': return 5;
    case U'⁶': return 6;
    case U'⁷': return 7;
    case U'⁸': return 8;
    case U'⁹': return 9;
    default: return -1;
  }
}

struct Vulgar {
  char32_t c;
  int numerator;
  int denominator;
};
// Searched from the front for each character that nothing else in Next has claimed.
constexpr Vulgar kVulgars[] = {
    {U'½', 1, 2}, {U'⅓', 1, 3}, {U'⅔', 2, 3}, {U'¼', 1, 4}, {U'¾', 3, 4}, {U'⅕', 1, 5},
    {U'⅖', 2, 5}, {U'⅗', 3, 5}, {U'⅘', 4, 5}, {U'⅙', 1, 6}, {U'⅚', 5, 6}, {U'⅐', 1, 7},
    {U'⅛', 1, 8}, {U'⅜', 3, 8}, {U'⅝', 5, 8}, {U'⅞', 7, 8}, {U'⅑', 1, 9}, {U'⅒', 1, 10},
};

// '\r' counts as a blank, so lines ending in "\r\n" read like the others. '\n' is missing because
// both readers deal with it before a line gets here.
bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == U'\u00A0' || c == U'\u2009' || c == U'\u202F' ||
         c == U'\u2002' || c == U'\u2003' || c == U'\u2006' || c == U'\u200A';
}

// Splits one line into tokens; the last is kEnd.
class Lexer {
 public:
  // The tokens point into this text, so it must outlive them.
  Lexer(std::string_view text, int line) : text_(text), line_(line) {}

  // Blanks go first, so a token's position is that of its first visible character. The first error
  // ends the run and the tokens read so far are dropped.
  std::variant<std::vector<Token>, ReadError> Run() {
    std::vector<Token> tokens;
    while (true) {
      SkipBlanks();
      Token token;
      token.line = line_;
      token.column = column_;
      if (at_ >= text_.size()) {
        tokens.push_back(token);
        return tokens;
      }
      if (auto error = Next(token, tokens)) return *error;
    }
  }

 private:
  // Moves the byte offset and the column together. They differ outside ASCII: "−" is 3 bytes but
  // one column, hence the separate count.
  void Advance(std::size_t bytes, int characters = 1) {
    at_ += bytes;
    column_ += characters;
  }

  void SkipBlanks() {
    while (at_ < text_.size()) {
      const auto [c, length] = CodePoint(text_, at_);
      // Bytes that are no UTF-8 also enter here and, matching nothing below, end the blanks; Next
      // then reports them.
      if (length == 0 || !IsBlank(c)) {
        // LaTeX's spaces: \, \; \: \! "\ " \quad \qquad, and \big and the
        // like before a bracket.
        if (c == '\\' && at_ + 1 < text_.size()) {
          const char next = text_[at_ + 1];
          // "\\" ends a row of an align* block.
          if (next == ',' || next == ';' || next == ':' || next == '!' || next == ' ' || next == '\\') {
            Advance(2, 2);
            continue;
          }
          // The whole run of letters is compared, so a longer command that merely begins with
          // "big" is not skipped.
          const std::string_view name = CommandName();
          if (name == "quad" || name == "qquad" || name == "big" || name == "Big" || name == "bigl" ||
              name == "bigr" || name == "Bigl" || name == "Bigr" || name == "biggl" || name == "biggr" ||
              name == "displaystyle" || name == "allowdisplaybreaks") {
            Advance(1 + name.size(), static_cast<int>(1 + name.size()));
            continue;
          }
          // \begin{align*} and \end{align*} around a broken identity, and
          // \hphantom{...} that aligns its rows: the braced group goes too.
          if (name == "begin" || name == "end" || name == "hphantom" || name == "phantom") {
            // The brace must follow the name at once. For "\begin{align*}" the group starts 6
            // bytes on and ends 14 bytes on, and all 14 are skipped. Without a group the command
            // stays and becomes a token.
            const std::size_t group = SkipGroup(at_ + 1 + name.size());
            if (group != 0) {
              Advance(group - at_, static_cast<int>(group - at_));
              continue;
            }
          }
        }
        if (c == '&') {  // an align* block's alignment mark
          Advance(1);
          continue;
        }
        return;
      }
      Advance(length);
    }
  }

  // The end of a balanced {...} group starting at `at`, or 0 if there is none
  // on the line.
  std::size_t SkipGroup(std::size_t at) const {
    if (at >= text_.size() || text_[at] != '{') return 0;
    int depth = 0;
    for (std::size_t i = at; i < text_.size(); ++i) {
      if (text_[i] == '{') ++depth;
      // Only the brace that brings the depth back to 0 ends the group: "{a{b}c}" is skipped whole,
      // 7 bytes, not up to the inner brace.
      if (text_[i] == '}' && --depth == 0) return i + 1;
    }
    return 0;
  }

  // The letters after a backslash at at_.
  std::string_view CommandName() const {
    // Empty when no letter follows the backslash, as in "\{"; Command treats that as an error.
    std::size_t end = at_ + 1;
    while (end < text_.size() && IsLetter(text_[end])) ++end;
    return text_.substr(at_ + 1, end - at_ - 1);
  }

  // The token already has its line and column from Run. Its text must be taken before Advance,
  // which moves at_ past it.
  Token Make(Token token, T kind, std::size_t bytes, int characters = 1) {
    token.kind = kind;
    token.text = text_.substr(at_, bytes);
    Advance(bytes, characters);
    return token;
  }

  // Reads what starts at at_, which must lie inside the text and not on a blank. It appends one or
  // more tokens and moves past them, or returns an error.
  std::optional<ReadError> Next(Token token, std::vector<Token>& tokens) {
    const char c = text_[at_];
    if (IsDigit(c)) {
      std::size_t end = at_;
      while (end < text_.size() && IsDigit(text_[end])) ++end;
      // Digits in groups of three with LaTeX's thin spaces: 1\,953\,840.
      while (end + 5 <= text_.size() && text_.substr(end, 2) == "\\," && IsDigit(text_[end + 2]) &&
             IsDigit(text_[end + 3]) && IsDigit(text_[end + 4]) &&
             (end + 5 == text_.size() || !IsDigit(text_[end + 5]))) {
        // Two bytes of "\," and three digits. "1\,953\,840" grows from 1 to 6 to 11 bytes and
        // becomes one number; a fourth digit after a space would have stopped the loop.
        end += 5;
      }
      // The point belongs to the number only with a digit after it. In "3." it is left over and
      // reported as a character on the next call.
      if (end + 1 < text_.size() && text_[end] == '.' && IsDigit(text_[end + 1])) {
        ++end;
        while (end < text_.size() && IsDigit(text_[end])) ++end;
      }
      tokens.push_back(Make(token, T::kNumber, end - at_, static_cast<int>(end - at_)));
      return std::nullopt;
    }
    if (IsLetter(c)) {
      std::size_t end = at_;
      while (end < text_.size() && IsLetter(text_[end])) ++end;
      Letters(token, text_.substr(at_, end - at_), tokens);
      return std::nullopt;
    }
    switch (c) {
      case '+': tokens.push_back(Make(token, T::kPlus, 1)); return std::nullopt;
      case '-': tokens.push_back(Make(token, T::kMinus, 1)); return std::nullopt;
      case '*': tokens.push_back(Make(token, T::kTimes, 1)); return std::nullopt;
      case '/': tokens.push_back(Make(token, T::kDivide, 1)); return std::nullopt;
      case '^': tokens.push_back(Make(token, T::kCaret, 1)); return std::nullopt;
      case '=': tokens.push_back(Make(token, T::kEquals, 1)); return std::nullopt;
      case '(': case '[': case '{':
        token.bracket = c;
        tokens.push_back(Make(token, T::kOpen, 1));
        return std::nullopt;
      case ')': case ']': case '}':
        // Stored as its opening partner, to be compared directly with the bracket of the kOpen
        // token.
        token.bracket = c == ')' ? '(' : c == ']' ? '[' : '{';
        tokens.push_back(Make(token, T::kClose, 1));
        return std::nullopt;
      case '\\': return Command(token, tokens);
      default: break;
    }
    const auto [point, length] = CodePoint(text_, at_);
    if (length == 0) {
      // A byte that is no UTF-8 cannot be shown as it is, so it is spelled in hex: 0xFF becomes
      // "\xff".
      constexpr char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(c);
      return ReadError{line_, column_, ReadProblem::kCharacter,
                       std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF]};
    }
    if (point == U'−' || point == U'–') {
      tokens.push_back(Make(token, T::kMinus, length));
      return std::nullopt;
    }
    if (point == U'·' || point == U'⋅' || point == U'×' || point == U'∙') {
      tokens.push_back(Make(token, T::kTimes, length));
      return std::nullopt;
    }
    if (point == U'÷' || point == U'∕') {
      tokens.push_back(Make(token, T::kDivide, length));
      return std::nullopt;
    }
    // Kept apart from the ordinary minus, so that the parser can recognise a negative power and
    // refuse it as one.
    if (point == U'⁻') {
      tokens.push_back(Make(token, T::kSuperMinus, length));
      return std::nullopt;
    }
    if (SuperscriptDigit(point) >= 0) {
      // A run of superscript digits is one exponent.
      token.kind = T::kSuper;
      // Remembered because the loop moves at_ while it reads; the text is cut from here
      // afterwards.
      const std::size_t start = at_;
      long long value = 0;
      int characters = 0;
      while (at_ < text_.size()) {
        const auto [digit, size] = CodePoint(text_, at_);
        if (size == 0 || SuperscriptDigit(digit) < 0) break;
        // Capped at 2^40 on each step: ten times that still fits a long long, so a run of any
        // length cannot overflow.
        value = std::min<long long>(value * 10 + SuperscriptDigit(digit), 1LL << 40);
        Advance(size);
        ++characters;
      }
      token.value = value;
      token.text = text_.substr(start, at_ - start);
      tokens.push_back(token);
      return std::nullopt;
    }
    for (const Vulgar& vulgar : kVulgars) {
      if (vulgar.c == point) {
        token.numerator = vulgar.numerator;
        token.denominator = vulgar.denominator;
        tokens.push_back(Make(token, T::kVulgar, length));
        return std::nullopt;
      }
    }
    // A well-formed character that no formula uses is reported whole, with all its bytes.
    return ReadError{line_, column_, ReadProblem::kCharacter, std::string(text_.substr(at_, length))};
  }

  // A run of letters: names and x, as many as it holds ("sinxcosx"); a run
  // that is not all names and x is one unknown word ("sec", "cosec").
  void Letters(Token token, std::string_view letters, std::vector<Token>& tokens) {
    // Collected apart from the caller's list, since one letter that fits nothing takes back the
    // names found before it.
    std::vector<Token> pieces;
    std::size_t i = 0;
    while (i < letters.size()) {
      Token piece = token;
      // Letters here are ASCII, so the byte offset is the column offset: "sinxcosx" at column 1
      // gives sin at 1, x at 4, cos at 5 and x at 8.
      piece.column = token.column + static_cast<int>(i);
      Function function{};
      if (const std::size_t length = NameAt(letters.substr(i), function)) {
        piece.kind = T::kName;
        piece.function = function;
        piece.text = letters.substr(i, length);
        i += length;
      } else if (letters[i] == 'x') {
        piece.kind = T::kX;
        piece.text = letters.substr(i, 1);
        ++i;
      } else {
        // An empty list is the sign of failure for the test below. In "cosec" the match of "cos"
        // is thrown away when "ec" fits nothing, and the error can name the whole word.
        pieces.clear();
        break;
      }
      pieces.push_back(piece);
    }
    // The run has at least one letter, so no pieces means that it did not split.
    if (pieces.empty()) {
      token.kind = T::kWord;
      token.text = letters;
      pieces.push_back(token);
    }
    tokens.insert(tokens.end(), pieces.begin(), pieces.end());
    Advance(letters.size(), static_cast<int>(letters.size()));
  }

  // Reads a command whose backslash is at at_. The spacing commands and groups that SkipBlanks
  // accepts are gone by now.
  std::optional<ReadError> Command(Token token, std::vector<Token>& tokens) {
    const std::string_view name = CommandName();
    // The backslash counts as part of the command. Its letters are ASCII, so the same number
    // serves for bytes and columns.
    const std::size_t length = 1 + name.size();
    if (name.empty()) {
      // "\{", "\\": no formula of ours has them.
      const auto [point, size] = CodePoint(text_, at_ + 1 < text_.size() ? at_ + 1 : at_);
      return ReadError{line_, column_, ReadProblem::kCharacter,
                       std::string(text_.substr(at_, at_ + 1 < text_.size() ? 1 + std::max<std::size_t>(size, 1) : 1))};
    }
    if (name == "cdot" || name == "times") {
      tokens.push_back(Make(token, T::kTimes, length, static_cast<int>(length)));
      return std::nullopt;
    }
    if (name == "div") {
      tokens.push_back(Make(token, T::kDivide, length, static_cast<int>(length)));
      return std::nullopt;
    }
    if (name == "frac" || name == "dfrac" || name == "tfrac") {
      tokens.push_back(Make(token, T::kFrac, length, static_cast<int>(length)));
      return std::nullopt;
    }
    if (name == "left" || name == "right") {
      // \left( \right) and the square ones, as plain brackets.
      const std::size_t after = at_ + length;
      // '\0' stands for the end of the line and matches none of the brackets, so "\left" at the
      // end falls into the error below.
      const char bracket = after < text_.size() ? text_[after] : '\0';
      const bool opening = name == "left";
      // Takes ( or [ after \left and ) or ] after \right. The error points at the character after
      // the command, or has an empty text at the end.
      if (bracket != (opening ? '(' : ')') && bracket != (opening ? '[' : ']')) {
        Token found = token;
        found.column = column_ + static_cast<int>(length);
        found.text = text_.substr(std::min(after, text_.size()), bracket == '\0' ? 0 : 1);
        return ReadError{line_, found.column, opening ? ReadProblem::kOperand : ReadProblem::kClosingBracket,
                         std::string(found.text)};
      }
      token.bracket = bracket == ')' ? '(' : bracket == ']' ? '[' : bracket;
      // The command and its bracket make one token, so the length is one more than the command's.
      tokens.push_back(Make(token, opening ? T::kOpen : T::kClose, length + 1, static_cast<int>(length + 1)));
      return std::nullopt;
    }
    if (name == "operatorname" || name == "mathrm" || name == "text") {
      // \operatorname{tn}: the name in braces.
      std::size_t open = at_ + length;
      while (open < text_.size() && text_[open] == ' ') ++open;
      // When no brace was found, open may be the text's size and this one more. The test of open
      // therefore has to come before any use of end.
      std::size_t end = open + 1;
      while (end < text_.size() && IsLetter(text_[end])) ++end;
      const int braceColumn = column_ + static_cast<int>(open - at_);
      if (open >= text_.size() || text_[open] != '{') {
        return ReadError{line_, braceColumn, ReadProblem::kOpeningBrace,
                         std::string(text_.substr(std::min(open, text_.size()), open < text_.size() ? 1 : 0))};
      }
      if (end >= text_.size() || text_[end] != '}') {
        return ReadError{line_, column_ + static_cast<int>(end - at_), ReadProblem::kClosingBracket,
                         std::string(text_.substr(std::min(end, text_.size()), end < text_.size() ? 1 : 0))};
      }
      // What stands between the braces, letters only, since the scan above stopped at the first
      // other character and that was "}".
      const std::string_view inner = text_.substr(open + 1, end - open - 1);
      const auto function = Spelled(inner);
      token.text = text_.substr(at_, end + 1 - at_);
      // An unknown name is still a token, so that the parser can report it as a function it does
      // not know. A single "x" in braces becomes the variable.
      token.kind = function ? T::kName : T::kWord;
      if (function) token.function = *function;
      if (!function && inner == "x") token.kind = T::kX;
      tokens.push_back(token);
      Advance(end + 1 - at_, static_cast<int>(end + 1 - at_));
      return std::nullopt;
    }
    // "\cos" and the like are looked up in the same table as typed names.
    if (const auto function = Spelled(name)) {
      token.function = *function;
      tokens.push_back(Make(token, T::kName, length, static_cast<int>(length)));
      return std::nullopt;
    }
    // Not an error yet: the parser reports it as an unknown function if it stands where a factor
    // is expected.
    tokens.push_back(Make(token, T::kCommand, length, static_cast<int>(length)));
    return std::nullopt;
  }

  std::string_view text_;
  int line_;
  // In bytes, while column_ counts characters; both change in Advance alone.
  std::size_t at_ = 0;
  int column_ = 1;
};

// ---- Numbers.

// A number token's value (its digits, the thin spaces between groups left
// out), or -1 beyond a million.
long long SmallValue(std::string_view text) {
  long long value = 0;
  for (const char c : text) {
    // Skips the "\," between groups. A point would be skipped as well, which is why Checked and
    // Small refuse one before they call this.
    if (!IsDigit(c)) continue;
    value = value * 10 + (c - '0');
    // Stopping here also keeps a long run of digits from overflowing the value.
    if (value > 1000000) return -1;
  }
  return value;
}

// Expects digits and nothing else; Number strips the spaces and the point first. An empty text
// leaves the value as default-built.
Natural Decimal(std::string_view digits) {
  Natural value;
  std::size_t i = 0;
  // Nine digits at a time.
  while (i < digits.size()) {
    // Nine is the most that fits: the chunk stays below 10^9 and the scale reaches at most 10^9,
    // both within 32 bits.
    const std::size_t count = std::min<std::size_t>(9, digits.size() - i);
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (std::size_t j = 0; j < count; ++j) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + j] - '0');
      scale *= 10;
    }
    // Moves the value up by as many places as the chunk has digits. "12345678901" gives 123456789,
    // then times 100 plus 1 for the "01", so zeros at the front of a chunk count.
    value.MultiplyBy(scale);
    value += Natural(chunk);
    i += count;
  }
  return value;
}

Natural PowerOfTen(std::size_t exponent) {
  Natural value(1);
  for (std::size_t i = 0; i < exponent; ++i) value.MultiplyBy(10);
  return value;
}

// ---- The parser: one line's tokens (a continued line's joined) into the tree.

class Parser {
 public:
  // The tokens must not be empty and must end in kEnd, since Peek falls back to the last one. New
  // nodes go into `into`, and those made before an error stay there.
  Parser(std::span<const Token> tokens, Expression& into) : tokens_(tokens), tree_(into) {}

  const Token& Peek(std::size_t ahead = 0) const {
    // Past the end this gives the last token again, so callers may look ahead without checking.
    return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
  }
  const Token& Take() {
    const Token& token = Peek();
    // The end token is not passed: taking it again returns it again. The reference stays valid,
    // since the parser does not change the tokens.
    if (at_ + 1 < tokens_.size()) ++at_;
    return token;
  }
  bool AtEnd() const { return Peek().kind == T::kEnd; }

  // A sum of terms, a leading sign allowed.
  std::variant<Expression::Id, ReadError> Sum() {
    // Counts the nesting, shared with InnerMultiple. The error returns do not count back down,
    // because an error ends the whole parse.
    if (++depth_ > kMaxDepth) return Error(Peek(), ReadProblem::kTooDeep);
    std::vector<Expression::Item> items;
    bool negative = false;
    // One sign is allowed in front. A second one, as in "--3", reaches Primary and is an error
    // there.
    if (Peek().kind == T::kPlus || Peek().kind == T::kMinus) negative = Take().kind == T::kMinus;
    while (true) {
      auto term = Term();
      if (auto* error = std::get_if<ReadError>(&term)) return *error;
      items.push_back({std::get<Expression::Id>(term), negative});
      if (Peek().kind != T::kPlus && Peek().kind != T::kMinus) break;
      // The sign just taken belongs to the term read in the next round.
      negative = Take().kind == T::kMinus;
    }
    --depth_;
    // A single positive term needs no sum around it. A single negative one keeps its sum, which is
    // where the sign is stored.
    if (items.size() == 1 && !items[0].negative) return items[0].node;
    return tree_.SumOf(items);
  }

 private:
  // Can this token start a factor written after another with no sign?
  static bool StartsFactor(const Token& token) {
    // Numbers are missing on purpose of the grammar: "2 3" is no product, and the 3 is reported as
    // a place for an operator.
    return token.kind == T::kName || token.kind == T::kOpen || token.kind == T::kFrac ||
           token.kind == T::kVulgar || token.kind == T::kWord || token.kind == T::kCommand ||
           token.kind == T::kX;
  }

  // Factors joined by * / or nothing; a / takes the one factor after it.
  std::variant<Expression::Id, ReadError> Term() {
    std::vector<Expression::Id> factors;
    auto first = Factor();
    if (auto* error = std::get_if<ReadError>(&first)) return *error;
    factors.push_back(std::get<Expression::Id>(first));
    while (true) {
      const T kind = Peek().kind;
      if (kind == T::kDivide) {
        Take();
        auto denominator = Factor();
        if (auto* error = std::get_if<ReadError>(&denominator)) return *error;
        // The fraction takes everything multiplied so far as its numerator and becomes the one
        // factor left: a*b/c*d is read as ((a*b)/c)*d.
        const Expression::Id numerator = factors.size() == 1 ? factors[0] : tree_.ProductOf(factors);
        factors.assign(1, tree_.Fraction(numerator, std::get<Expression::Id>(denominator)));
        continue;
      }
      if (kind == T::kTimes) {
        Take();
      } else if (!StartsFactor(Peek())) {
        break;
      }
      auto next = Factor();
      if (auto* error = std::get_if<ReadError>(&next)) return *error;
      factors.push_back(std::get<Expression::Id>(next));
    }
    return factors.size() == 1 ? factors[0] : tree_.ProductOf(factors);
  }

  // A whole exponent after ^ (or in superscript digits): 3, {3}, (3).
  std::variant<int, ReadError> Exponent() {
    // A superscript run is a whole exponent by itself, with no caret or bracket around it.
    if (Peek().kind == T::kSuper) return Checked(Take());
    if (Peek().kind == T::kSuperMinus) return Error(Peek(), ReadProblem::kUnknownOperation);
    // Callers come here only after AtPower, and the two superscript kinds have been dealt with, so
    // this is the caret.
    const Token& caret = Take();  // ^
    (void)caret;
    const Token& next = Peek();
    if (next.kind == T::kNumber) return Checked(Take());
    if (next.kind == T::kOpen) {
      const Token& open = Take();
      const Token& inner = Peek();
      // A bracketed exponent holds one number and nothing else; the brackets must be of one kind,
      // so "^{3)" is refused.
      if (inner.kind == T::kNumber) {
        Take();
        if (Peek().kind == T::kDivide) return Error(inner, ReadProblem::kUnknownOperation);  // ^{1/2}
        if (Peek().kind != T::kClose || Peek().bracket != open.bracket) {
          return Error(Peek(), ReadProblem::kClosingBracket);
        }
        Take();
        return Checked(inner);
      }
      // These start an exponent that has a meaning but is not supported, such as ^{-1} or ^{x}.
      // The error says so, instead of asking for a number as the return below does.
      if (inner.kind == T::kMinus || inner.kind == T::kX || inner.kind == T::kName ||
          inner.kind == T::kWord || inner.kind == T::kFrac || inner.kind == T::kPlus) {
        return Error(inner, ReadProblem::kUnknownOperation);
      }
      return Error(inner, ReadProblem::kExponent);
    }
    if (next.kind == T::kMinus || next.kind == T::kX || next.kind == T::kWord) {
      return Error(next, ReadProblem::kUnknownOperation);
    }
    return Error(next, ReadProblem::kExponent);
  }

  // Turns a number or a superscript run into an exponent from 1 to kMaxExponent. A power of 0 and
  // a decimal one count as unsupported, a bigger one as too large.
  static std::variant<int, ReadError> Checked(const Token& token) {
    if (token.kind == T::kNumber) {
      if (token.text.find('.') != std::string_view::npos) return Error(token, ReadProblem::kUnknownOperation);
      const long long value = SmallValue(token.text);
      if (value < 0) return Error(token, ReadProblem::kTooLarge);
      if (value == 0) return Error(token, ReadProblem::kUnknownOperation);
      if (value > kMaxExponent) return Error(token, ReadProblem::kTooLarge);
      return static_cast<int>(value);
    }
    if (token.value == 0) return Error(token, ReadProblem::kUnknownOperation);
    if (token.value > kMaxExponent) return Error(token, ReadProblem::kTooLarge);
    return static_cast<int>(token.value);
  }

  bool AtPower() const {
    return Peek().kind == T::kCaret || Peek().kind == T::kSuper || Peek().kind == T::kSuperMinus;
  }

  // A primary and at most one power of it.
  std::variant<Expression::Id, ReadError> Factor() {
    auto primary = Primary();
    if (auto* error = std::get_if<ReadError>(&primary)) return *error;
    Expression::Id id = std::get<Expression::Id>(primary);
    if (!AtPower()) return id;
    auto power = Exponent();
    if (auto* error = std::get_if<ReadError>(&power)) return *error;
    // Reached when a second power follows the first, as in 2^3^4, whose order would be ambiguous.
    if (AtPower()) return Error(Peek(), ReadProblem::kOperator);  // 2^3^4: brackets say which
    const Node& node = tree_[id];
    // cos(x)^3 is cos^3x.
    if (node.kind == Node::Kind::kFunction && node.power == Linear{1, 0} && lastWasFunction_) {
      // The plain function is rebuilt with the new power. lastWasFunction_ limits this to a
      // function with its argument in brackets, so "(cos(x))^3" takes the general way below.
      return tree_.FnOver(node.function, node.multiple, node.divisor, {std::get<int>(power), 0});
    }
    return tree_.Power(id, {std::get<int>(power), 0});
  }

  std::variant<Expression::Id, ReadError> Primary() {
    // Cleared for each primary, so that a function read earlier cannot influence the power of a
    // number or a bracket.
    lastWasFunction_ = false;
    const Token& token = Peek();
    switch (token.kind) {
      case T::kNumber: return Number(Take());
      case T::kVulgar: {
        Take();
        // "½" becomes the same kind of node as 1/2, but as one factor, so a power after it applies
        // to the whole fraction.
        return tree_.Fraction(tree_.Number(static_cast<std::uint64_t>(token.numerator)),
                              tree_.Number(static_cast<std::uint64_t>(token.denominator)));
      }
      case T::kOpen: {
        // Sum would find this too, but only after the bracket is taken; testing here puts the
        // error on the bracket itself.
        if (depth_ >= kMaxDepth) return Error(token, ReadProblem::kTooDeep);
        const Token& open = Take();
        // An empty "()" is reported at its closing bracket, where an operand is missing.
        if (Peek().kind == T::kClose) return Error(Peek(), ReadProblem::kOperand);
        auto inner = Sum();
        if (auto* error = std::get_if<ReadError>(&inner)) return *error;
        if (Peek().kind != T::kClose || Peek().bracket != open.bracket) {
          return Error(Peek(), ReadProblem::kClosingBracket);
        }
        Take();
        lastWasFunction_ = false;  // (cos(x))^2 is a bracket's power
        return inner;
      }
      case T::kFrac: {
        Take();
        auto numerator = Braced();
        if (auto* error = std::get_if<ReadError>(&numerator)) return *error;
        auto denominator = Braced();
        if (auto* error = std::get_if<ReadError>(&denominator)) return *error;
        return tree_.Fraction(std::get<Expression::Id>(numerator), std::get<Expression::Id>(denominator));
      }
      case T::kName: return Application();
      // The argument reader takes each x that belongs to a function, so one met here stands alone.
      case T::kX: return Error(token, ReadProblem::kUnknownOperation);
      case T::kWord:
      case T::kCommand: return Error(token, ReadProblem::kUnknownFunction);
      case T::kEnd: return Error(token, ReadProblem::kOperand);
      default: return Error(token, ReadProblem::kOperand);
    }
  }

  // {expression}, as \frac takes its two.
  std::variant<Expression::Id, ReadError> Braced() {
    // Braces are required: "\frac12" is refused at the 1.
    if (Peek().kind != T::kOpen || Peek().bracket != '{') return Error(Peek(), ReadProblem::kOpeningBrace);
    Take();
    auto inner = Sum();
    if (auto* error = std::get_if<ReadError>(&inner)) return *error;
    if (Peek().kind != T::kClose || Peek().bracket != '{') return Error(Peek(), ReadProblem::kClosingBracket);
    Take();
    return inner;
  }

  std::variant<Expression::Id, ReadError> Number(const Token& token) {
    std::string_view text = token.text;
    const std::size_t point = text.find('.');
    std::string digits;
    for (const char c : text.substr(0, point))
      if (IsDigit(c)) digits += c;
    std::size_t decimals = 0;
    if (point != std::string_view::npos) {
      // The digits after the point are appended and counted: "2.75" gives 275 and 2 decimals, and
      // so the fraction 275/100, exact and with no floating point.
      digits += text.substr(point + 1);
      decimals = text.size() - point - 1;
    }
    // Tested before the conversion, whose work grows with the length.
    if (digits.size() > static_cast<std::size_t>(kMaxDigits)) return Error(token, ReadProblem::kTooLarge);
    const Expression::Id value = tree_.Number(Decimal(digits));
    if (decimals == 0) return value;
    return tree_.Fraction(value, tree_.Number(PowerOfTen(decimals)));
  }

  // A whole number token's value within kMaxMultiple, for an argument.
  std::variant<long long, ReadError> Small(const Token& token) {
    // A decimal multiple is refused as an argument, though Number accepts decimals elsewhere;
    // cos(1.5x) has to be typed as cos(3x/2).
    if (token.text.find('.') != std::string_view::npos) return Error(token, ReadProblem::kUnknownArgument);
    const long long value = SmallValue(token.text);
    if (value < 0) return Error(token, ReadProblem::kTooLarge);
    if (value > kMaxMultiple) return Error(token, ReadProblem::kTooLarge);
    return value;
  }

  // A function, its power before the argument, and the argument.
  std::variant<Expression::Id, ReadError> Application() {
    const Token& name = Take();
    int power = 1;
    // The power in "cos^2 3x" stands before the argument, so it is read first and given to FnOver
    // with the multiple.
    if (AtPower()) {
      auto exponent = Exponent();
      if (auto* error = std::get_if<ReadError>(&exponent)) return *error;
      power = std::get<int>(exponent);
    }
    auto argument = Argument();
    if (auto* error = std::get_if<ReadError>(&argument)) return *error;
    const auto [multiple, divisor] = std::get<std::pair<long long, long long>>(argument);
    const Expression::Id id =
        tree_.FnOver(name.function, static_cast<int>(multiple), static_cast<int>(divisor), {power, 0});
    // Lets Factor merge a power that follows, but only if none was given before the argument: in
    // "cos^2(x)^3" the second one is a power of the whole.
    lastWasFunction_ = bracketedArgument_ && power == 1;
    return id;
  }

  using Rational = std::pair<long long, long long>;

  // m/d in lowest terms, within the bounds.
  std::variant<Rational, ReadError> Multiple(long long m, long long d, const Token& at) {
    // Both values come from unsigned digits, so 0 is the only bad case here. The test for a zero
    // divisor comes first, so 0/0 is reported as such.
    if (d == 0) return Error(at, ReadProblem::kZeroDivisor);
    if (m == 0) return Error(at, ReadProblem::kUnknownArgument);  // cos 0x is a constant
    const long long g = std::gcd(m, d);
    m /= g;
    d /= g;
    // Tested after reducing: 6/4 becomes 3/2, and a product of divisors that is too large at first
    // may still come within the bounds.
    if (m > kMaxMultiple || d > kMaxMultiple) return Error(at, ReadProblem::kTooLarge);
    return Rational{m, d};
  }

  // What follows a function's name: x, 3x, 3*x, x/2, 3x/2 bare; (…), […] or
  // {…} around a multiple of x; (3/2)x.
  std::variant<Rational, ReadError> Argument() {
    bracketedArgument_ = false;
    const Token& first = Peek();
    if (first.kind == T::kOpen) {
      // Remembered so that UnknownArgument can find this bracket again after the reader has moved
      // into it.
      const std::size_t start = at_;
      const Token& open = Take();
      auto inner = InnerMultiple();
      if (auto* error = std::get_if<ReadError>(&inner)) {
        // Bounds and division by 0 point at their number; anything else in a
        // closed bracket is an argument outside the class, told as typed.
        if (error->problem == ReadProblem::kTooLarge || error->problem == ReadProblem::kZeroDivisor ||
            error->problem == ReadProblem::kTooDeep) {
          return *error;
        }
        // For "cos(sin x)" the inner reader stops at sin; the user is told about the whole
        // argument instead.
        return UnknownArgument(start, *error);
      }
      // The inside began as a multiple of x but went on, as in cos(x+1), where the + stands in
      // place of the closing bracket.
      if (Peek().kind != T::kClose || Peek().bracket != open.bracket) return UnknownArgument(start, Error(Peek(), ReadProblem::kClosingBracket));
      Take();
      auto [value, hasX] = std::get<std::pair<Rational, bool>>(inner);
      if (!hasX) {
        // (3/2)x
        if (Peek().kind != T::kX) return Error(tokens_[start + 1], ReadProblem::kUnknownArgument);
        Take();
      }
      bracketedArgument_ = hasX;
      return value;
    }
    if (first.kind == T::kFrac) {
      // Reads "\frac{3x}{2}" and "\frac{3}{2}x" alike, taking the x after the fraction too.
      auto inner = InnerMultiple();
      if (auto* error = std::get_if<ReadError>(&inner)) return *error;
      auto [value, hasX] = std::get<std::pair<Rational, bool>>(inner);
      if (!hasX) {
        if (Peek().kind != T::kX) return Error(first, ReadProblem::kUnknownArgument);
        Take();
      }
      return value;
    }
    long long m = 1;
    if (first.kind == T::kNumber) {
      auto small = Small(Take());
      if (auto* error = std::get_if<ReadError>(&small)) return *error;
      m = std::get<long long>(small);
      // The sign is taken only with x right behind it, and then "3*x" reads as "3x".
      if (Peek().kind == T::kTimes && Peek(1).kind == T::kX) Take();
      if (Peek().kind != T::kX) return Error(first, ReadProblem::kUnknownArgument);
    } else if (first.kind != T::kX) {
      // Something is there but is no multiple of x; for other tokens, the end among them, the
      // return below says that the argument is missing.
      if (first.kind == T::kWord || first.kind == T::kMinus || first.kind == T::kCommand) {
        return Error(first, ReadProblem::kUnknownArgument);
      }
      return Error(first, ReadProblem::kArgument);
    }
    const Token& x = Take();
    if (AtPower()) return Error(Peek(), ReadProblem::kUnknownOperation);  // cos x^2
    long long d = 1;
    // The slash belongs to the argument only before a number: "cos x/2" is the cosine of x/2,
    // while in "cos x/sin x" it is left for Term to divide by.
    if (Peek().kind == T::kDivide && Peek(1).kind == T::kNumber) {
      Take();
      auto small = Small(Take());
      if (auto* error = std::get_if<ReadError>(&small)) return *error;
      d = std::get<long long>(small);
    }
    return Multiple(m, d, x);
  }

  // Inside an argument's bracket: [q][*]x[/n] with q = n, n/m, (n/m) or
  // \frac{n}{m}; \frac{nx}{m}; or a bare q (then "x" follows the bracket).
  std::variant<std::pair<Rational, bool>, ReadError> InnerMultiple() {
    // Brackets and \frac inside an argument call this again, so they are held to the same limit as
    // sums.
    if (++depth_ > kMaxDepth) return Error(Peek(), ReadProblem::kTooDeep);
    long long m = 1;
    long long d = 1;
    bool hasX = false;
    bool hasNumber = false;
    const Token& first = Peek();
    if (first.kind == T::kFrac) {
      Take();
      if (Peek().kind != T::kOpen || Peek().bracket != '{') return Error(Peek(), ReadProblem::kOpeningBrace);
      Take();
      // The upper part may be anything this method reads, with or without x.
      auto top = InnerMultiple();
      if (auto* error = std::get_if<ReadError>(&top)) return *error;
      if (Peek().kind != T::kClose || Peek().bracket != '{') return Error(Peek(), ReadProblem::kClosingBracket);
      Take();
      if (Peek().kind != T::kOpen || Peek().bracket != '{') return Error(Peek(), ReadProblem::kOpeningBrace);
      Take();
      // The lower part has to be a plain number; x below the bar is no multiple of x.
      if (Peek().kind != T::kNumber) return Error(Peek(), ReadProblem::kUnknownArgument);
      auto bottom = Small(Take());
      if (auto* error = std::get_if<ReadError>(&bottom)) return *error;
      if (Peek().kind != T::kClose || Peek().bracket != '{') return Error(Peek(), ReadProblem::kClosingBracket);
      Take();
      auto [value, x] = std::get<std::pair<Rational, bool>>(top);
      // "\frac{3x}{6}" has 3/1 on top and 6 below, so 3 over 1*6 comes back as 1/2.
      auto reduced = Multiple(value.first, value.second * std::get<long long>(bottom), first);
      if (auto* error = std::get_if<ReadError>(&reduced)) return *error;
      --depth_;
      // In "\frac{3}{2}x" the x comes after the fraction and is taken here, unless the top already
      // had one.
      if (!x && Peek().kind == T::kX) {
        Take();
        x = true;
      }
      return std::pair{std::get<Rational>(reduced), x};
    }
    if (first.kind == T::kOpen) {
      const Token& open = Take();
      auto inner = InnerMultiple();
      if (auto* error = std::get_if<ReadError>(&inner)) return *error;
      if (Peek().kind != T::kClose || Peek().bracket != open.bracket) return Error(Peek(), ReadProblem::kClosingBracket);
      Take();
      auto [value, x] = std::get<std::pair<Rational, bool>>(inner);
      m = value.first;
      d = value.second;
      hasX = x;
      // What the inner bracket held counts as the number, so "(3/2)" may be followed by x or stand
      // without it.
      hasNumber = true;
    } else if (first.kind == T::kNumber) {
      auto small = Small(Take());
      if (auto* error = std::get_if<ReadError>(&small)) return *error;
      m = std::get<long long>(small);
      hasNumber = true;
      // The slash of "3/2x" is read here: the result is 3/2 times x, not 3 over 2x.
      if (Peek().kind == T::kDivide && Peek(1).kind == T::kNumber) {
        Take();
        auto bottom = Small(Take());
        if (auto* error = std::get_if<ReadError>(&bottom)) return *error;
        d = std::get<long long>(bottom);
      }
    }
    if (!hasX) {
      if (hasNumber && Peek().kind == T::kTimes && Peek(1).kind == T::kX) Take();
      if (Peek().kind == T::kX) {
        Take();
        hasX = true;
        if (AtPower()) return Error(Peek(), ReadProblem::kUnknownArgument);
        if (Peek().kind == T::kDivide && Peek(1).kind == T::kNumber) {
          Take();
          auto bottom = Small(Take());
          if (auto* error = std::get_if<ReadError>(&bottom)) return *error;
          // Multiplied, since a divisor may already stand before x: (3/2)x/4 has d = 2 and then 8,
          // which gives 3/8.
          d *= std::get<long long>(bottom);
        }
      } else if (!hasNumber) {
        return Error(Peek(), Peek().kind == T::kClose || Peek().kind == T::kEnd ? ReadProblem::kArgument
                                                                                 : ReadProblem::kUnknownArgument);
      }
    }
    auto reduced = Multiple(m, d, first);
    if (auto* error = std::get_if<ReadError>(&reduced)) return *error;
    --depth_;
    // The flag tells the caller whether x was read or still has to follow the bracket.
    return std::pair{std::get<Rational>(reduced), hasX};
  }

  // A bracket after a function that holds no multiple of x: cos(x+1) is
  // outside the class, unless the bracket never closes.
  ReadError UnknownArgument(std::size_t start, ReadError inner) {
    int depth = 0;
    for (std::size_t i = start; i < tokens_.size(); ++i) {
      if (tokens_[i].kind == T::kOpen) ++depth;
      if (tokens_[i].kind == T::kClose && --depth == 0) {
        ReadError error = Error(tokens_[start + 1], ReadProblem::kUnknownArgument);
        // What the bracket holds, as typed.
        const Token& from = tokens_[start + 1];
        const Token& to = tokens_[i];
        // Only on one line are the two texts part of the same stretch of input, so that the
        // distance between them is a length. For cos(x+1) the error then shows "x+1"; otherwise it
        // keeps the first token's text.
        if (from.line == to.line && to.text.data() >= from.text.data()) {
          error.found = std::string(from.text.data(), static_cast<std::size_t>(to.text.data() - from.text.data()));
        }
        return error;
      }
      if (tokens_[i].kind == T::kEnd) break;
    }
    // The bracket is never closed, so the error the reader met inside is the more useful one.
    return inner;
  }

  // A view: whoever made the tokens must keep them alive while the parser runs.
  std::span<const Token> tokens_;
  Expression& tree_;
  std::size_t at_ = 0;
  int depth_ = -1;  // the outermost sum is at 0, each bracket one deeper
  // Set by Argument and read by Application right after it.
  bool bracketedArgument_ = false;
  // Set by Application and read by Factor, to tell "cos(x)^3" from a power of something else.
  bool lastWasFunction_ = false;
};

struct Physical {
  std::string_view text;
  int line;
};

std::vector<Physical> Lines(std::string_view text) {
  std::vector<Physical> lines;
  int number = 1;
  while (true) {
    const std::size_t end = text.find('\n');
    // Empty lines are kept, so the numbers agree with what the user sees. Without a further '\n',
    // `end` is npos and substr takes all that is left.
    lines.push_back({text.substr(0, end), number++});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

// Reads one expression without "=", and needs all of the text: anything left after the sum is an
// error.
std::variant<Expression::Id, ReadError> ReadExpression(std::string_view text, Expression& into) {
  if (const std::size_t newline = text.find('\n'); newline != std::string_view::npos) {
    // One line only: say where the second starts.
    int column = 1;
    for (std::size_t i = 0; i < newline; ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    // The newline is written out as an escape, so the message stays on one line.
    return ReadError{1, column, ReadProblem::kCharacter, "\\x0a"};
  }
  auto lexed = Lexer(text, 1).Run();
  if (auto* error = std::get_if<ReadError>(&lexed)) return *error;
  const auto& tokens = std::get<std::vector<Token>>(lexed);
  if (tokens.front().kind == T::kEnd) return Error(tokens.front(), ReadProblem::kNothing);
  Parser parser(tokens, into);
  auto id = parser.Sum();
  if (auto* error = std::get_if<ReadError>(&id)) return *error;
  // Sum stops at the first token it cannot use, such as "=", a stray closing bracket or a second
  // number.
  if (!parser.AtEnd()) return Error(parser.Peek(), ReadProblem::kOperator);
  return id;
}

// Works in two passes: each line is lexed and joined to the one before where it continues it, then
// each logical line is parsed into its sides. All of them share the statement's one expression
// tree.
std::variant<Statement, ReadError> ReadStatement(std::string_view text) {
  // Lines joined into logical ones: a line that starts with + or - goes on
  // from the line before; one that starts with "=" is a new line whose first
  // side is the last one before.
  struct Logical {
    std::vector<Token> tokens;
    bool continuation = false;
  };
  std::vector<Logical> logical;
  // The end token of the line lexed last, which gives a position to report when no line holds a
  // formula.
  Token last;
  std::vector<Physical> lines = Lines(text);
  // {\allowdisplaybreaks ... } around a broken LaTeX block: the braces are
  // the block's, on lines of their own.
  const auto trimmed = [](std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    return line;
  };
  std::size_t firstLine = 0;
  std::size_t lastLine = lines.size();
  while (firstLine < lastLine && trimmed(lines[firstLine].text).empty()) ++firstLine;
  while (lastLine > firstLine && trimmed(lines[lastLine - 1].text).empty()) --lastLine;
  if (lastLine - firstLine >= 2 && trimmed(lines[firstLine].text) == "{\\allowdisplaybreaks" &&
      trimmed(lines[lastLine - 1].text) == "}") {
    // Emptied rather than removed: a blank line lexes to its end token alone and is passed over
    // below.
    lines[firstLine].text = {};
    lines[lastLine - 1].text = {};
  }
  std::deque<std::string> joined;  // the texts of numbers joined across rows
  // In an align* block a line end is a blank: only "\\" ends a row.
  bool inBlock = false;
  bool rowOpen = false;
  for (const Physical& line : lines) {
    const std::string_view text = trimmed(line.text);
    // The first 12 characters cover both "align" and "align*".
    if (text.substr(0, 12) == "\\begin{align") inBlock = true;
    if (text.substr(0, 11) == "\\end{align") inBlock = false;
    auto lexed = Lexer(line.text, line.line).Run();
    if (auto* error = std::get_if<ReadError>(&lexed)) return *error;
    auto& tokens = std::get<std::vector<Token>>(lexed);
    last = tokens.back();
    // Blank lines are passed over and do not end a formula, so a "+" after one still continues the
    // line before.
    if (tokens.front().kind == T::kEnd) continue;
    const T first = tokens.front().kind;
    // A row that does not start with "=" goes on from the row before (after
    // \quad: the product goes on), and so does a line of a row.
    const bool goesOn = inBlock && (rowOpen || first != T::kEquals);
    // The lexer drops "\\" as a blank, so the raw text has to be looked at. A line without it
    // leaves the row open, and the next line continues it whatever it starts with.
    rowOpen = inBlock && text.substr(text.size() >= 2 ? text.size() - 2 : 0) != "\\\\";
    // Outside a block, a number continues the line before only when indented; at the left edge it
    // starts a formula of its own.
    const bool indented = !line.text.empty() && (line.text[0] == ' ' || line.text[0] == '\t' || line.text[0] == '&');
    if ((goesOn || first == T::kPlus || first == T::kMinus || first == T::kTimes ||
         (first == T::kNumber && indented)) &&
        !logical.empty()) {
      auto& before = logical.back().tokens;
      before.pop_back();  // its end
      // A number broken between rows goes on at the start of the next, as
      // two numbers side by side mean nothing else.
      if (first == T::kNumber && before.back().kind == T::kNumber) {
        Token& number = before.back();
        // The texts may hold thin spaces besides digits, so this bound is looser than kMaxDigits;
        // the digits themselves are counted when the number is parsed.
        if (number.text.size() + tokens.front().text.size() > 2 * static_cast<std::size_t>(kMaxDigits)) {
          return Error(number, ReadProblem::kTooLarge);
        }
        // A number joined before grows in place: linear in its rows.
        if (joined.empty() || number.text.data() != joined.back().data()) joined.emplace_back(number.text);
        joined.back() += tokens.front().text;
        // Appending may have moved the string's buffer, so the view is taken anew each time. The
        // deque leaves its other strings where they are, and views of earlier numbers stay valid.
        number.text = joined.back();
        // This token is now part of the number before; left in, its digits would be read twice.
        tokens.erase(tokens.begin());
      }
      before.insert(before.end(), tokens.begin(), tokens.end());
      continue;
    }
    Logical next;
    next.continuation = first == T::kEquals;
    // The first line has nothing before it whose last side it could take over.
    if (next.continuation && logical.empty()) return Error(tokens.front(), ReadProblem::kOperand);
    // Moving the list is harmless to the tokens, whose texts point elsewhere.
    next.tokens = std::move(tokens);
    logical.push_back(std::move(next));
  }
  if (logical.empty()) return Error(last, ReadProblem::kNothing);
  Statement statement;
  for (const Logical& line : logical) {
    Parser parser(line.tokens, statement.expression);
    std::vector<Expression::Id> sides;
    if (line.continuation) {
      // The same node is used again, not parsed again: "a = b" followed by "= c" gives the sides
      // a, b and then b, c.
      sides.push_back(statement.lines.back().back());
    } else {
      auto side = parser.Sum();
      if (auto* error = std::get_if<ReadError>(&side)) return *error;
      sides.push_back(std::get<Expression::Id>(side));
    }
    while (parser.Peek().kind == T::kEquals) {
      parser.Take();
      // Tested before Sum, so "a = = b" or "a =" is reported as a missing formula and not as a
      // missing operand.
      if (parser.Peek().kind == T::kEnd || parser.Peek().kind == T::kEquals) {
        return Error(parser.Peek(), ReadProblem::kNothing);
      }
      auto side = parser.Sum();
      if (auto* error = std::get_if<ReadError>(&side)) return *error;
      sides.push_back(std::get<Expression::Id>(side));
    }
    if (!parser.AtEnd()) return Error(parser.Peek(), ReadProblem::kOperator);
    // A line without "=" has one side only and states nothing. One that starts with "=" has its
    // borrowed side and needs another.
    if (sides.size() < 2) return Error(parser.Peek(), ReadProblem::kEquals);
    statement.lines.push_back(std::move(sides));
  }
  return statement;
}

// Each text completes a sentence that starts with "expected", so it has no capital and no full
// stop.
std::string ProblemInEnglish(ReadProblem problem) {
  switch (problem) {
    case ReadProblem::kNothing: return "a formula";
    case ReadProblem::kOperand: return "a number, a function or a bracket";
    case ReadProblem::kOperator: return "+, -, *, /, = or the end";
    case ReadProblem::kArgument: return "the argument of the function: x, 3x, (3x) or x/2";
    case ReadProblem::kExponent: return "a whole number as the power";
    case ReadProblem::kClosingBracket: return "the closing bracket";
    case ReadProblem::kOpeningBrace: return "an opening brace {";
    case ReadProblem::kEquals: return "= and the other side";
    case ReadProblem::kCharacter: return "a character of a formula";
    // The limits in this and the next message come from the constants the parser tests, so text
    // and behaviour change together.
    case ReadProblem::kTooDeep: return "brackets nested at most " + std::to_string(kMaxDepth) + " deep";
    case ReadProblem::kTooLarge:
      return "a power and a multiple of x up to " + std::to_string(kMaxExponent) + ", a number of up to " +
             std::to_string(kMaxDigits) + " digits";
    case ReadProblem::kZeroDivisor: return "a divisor other than 0";
    case ReadProblem::kUnknownFunction:
      return "cos, sin, tn, ctg, ch, sh, th or cth; other functions are outside what can be checked";
    case ReadProblem::kUnknownArgument:
      return "a rational multiple of x as the argument; other arguments are outside what can be checked";
    case ReadProblem::kUnknownOperation:
      return "a whole power from 1 of a function or a bracket; x alone and other powers are outside what can be "
             "checked";
  }
  // The switch has no default, which lets a compiler warn about a problem without a text; a value
  // outside the enumeration ends here with an empty one.
  return {};
}

// Has the same cases as ProblemInEnglish; a new problem needs a text in both.
std::string ProblemInRussian(ReadProblem problem) {
  switch (problem) {
    case ReadProblem::kNothing: return "формула";
    case ReadProblem::kOperand: return "число, функция или скобка";
    case ReadProblem::kOperator: return "+, −, ·, /, = или конец";
    case ReadProblem::kArgument: return "аргумент функции: x, 3x, (3x) или x/2";
    case ReadProblem::kExponent: return "целый показатель степени";
    case ReadProblem::kClosingBracket: return "закрывающая скобка";
    case ReadProblem::kOpeningBrace: return "открывающая фигурная скобка {";
    case ReadProblem::kEquals: return "= и другая часть равенства";
    case ReadProblem::kCharacter: return "знак формулы";
    case ReadProblem::kTooDeep: return "вложенность скобок не больше " + std::to_string(kMaxDepth);
    case ReadProblem::kTooLarge:
      return "показатель степени и кратность x не больше " + std::to_string(kMaxExponent) +
             ", число не длиннее " + std::to_string(kMaxDigits) + " цифр";
    case ReadProblem::kZeroDivisor: return "делитель, отличный от 0";
    case ReadProblem::kUnknownFunction:
      return "cos, sin, tn, ctg, ch, sh, th или cth; другие функции проверить нельзя";
    case ReadProblem::kUnknownArgument:
      return "рациональное кратное x в аргументе; другие аргументы проверить нельзя";
    case ReadProblem::kUnknownOperation:
      return "натуральная степень функции или скобки; x отдельно и другие степени проверить нельзя";
  }
  return {};
}

namespace {

// What was found, quoted for a message line: control characters escaped,
// long texts cut short.
std::string Shown(std::string_view found, std::string_view open, std::string_view close) {
  constexpr int kLongest = 40;
  std::string shown(open);
  int characters = 0;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto c = static_cast<unsigned char>(found[i]);
    // Continuation bytes are not counted, so the limit is in characters and the cut falls between
    // two of them. Forty are shown; the forty-first becomes "...".
    if ((c & 0xC0) != 0x80 && ++characters > kLongest) {
      shown += "...";
      break;
    }
    // A tab becomes "\x09", so that the message keeps to one line and shows what cannot be seen.
    if (c < 0x20 || c == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown + std::string(close);
}

}  // namespace

// With oneLine the line number is left out. An empty found means that the text ended, and is said
// in words without quotation marks.
std::string ReadErrorInEnglish(const ReadError& error, bool oneLine) {
  std::string text = oneLine ? "column " : "line " + std::to_string(error.line) + ", column ";
  text += std::to_string(error.column) + ": expected " + ProblemInEnglish(error.problem) + ", found ";
  return text + (error.found.empty() ? std::string("the end") : Shown(error.found, "\"", "\""));
}

std::string ReadErrorInRussian(const ReadError& error, bool oneLine) {
  std::string text = oneLine ? "столбец " : "строка " + std::to_string(error.line) + ", столбец ";
  text += std::to_string(error.column) + ": ожидается " + ProblemInRussian(error.problem) + ", а ";
  // The word "не" belongs to the quoted branch alone: "а не «=»", but "а здесь конец".
  return text + (error.found.empty() ? std::string("здесь конец") : "не " + Shown(error.found, "«", "»"));
}

}  // namespace formulas
