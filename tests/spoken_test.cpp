// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// The identity in Russian words: a table of literal cases, and every identity
// for n = 1..20 read back by an independent reader of the words.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "notation_reader.h"
#include "formulas/identities/expansions.h"
#include "formulas/identities/identity.h"

namespace {

using formulas::Function;
using testing_support::Factor;
using testing_support::ReadSum;
using testing_support::Term;

// Checks the spoken form of the formulas in two ways. The table suite compares whole sentences
// with literals. The 1 to 20 suite strips the fixed opening words, splits a fraction at its
// denominator phrase, and hands each sum to a word reader that consumes words left to right
// through one shared position. The resulting terms are compared by position with those ReadSum
// finds in the written expansion, so a dropped, reordered or wrongly signed term shows up. A
// reader serves one sum and is then discarded, because its position only moves forward.
struct SpokenRow {
  const char* name;
  Function function;
  int n;
  const char* spoken;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpokenRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const SpokenRow& row, std::ostream* os) { *os << row.name; }

class Identities : public ::testing::TestWithParam<SpokenRow> {};

TEST_P(Identities, InWords) {
  const SpokenRow& row = GetParam();
  EXPECT_EQ(formulas::IdentityIn(formulas::Notation::kSpoken, row.function, row.n), row.spoken);
}

// Row names become test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Identities,
    ::testing::Values(
        // An empty n field: no identity, as nothing is copied either.
        SpokenRow{"cos_n0_says_nothing", Function::kCos, 0, ""},
        SpokenRow{"tn_n0_says_nothing_though_the_denominator_is_1", Function::kTn, 0, ""},
        SpokenRow{"ctg_n0_says_nothing_though_the_numerator_is_1", Function::kCtg, 0, ""},
        // n = 1: the argument is "икс" alone.
        SpokenRow{"cos_n1", Function::kCos, 1, "косинус икс равно косинус икс"},
        SpokenRow{"tn_n1_keeps_the_denominator_1", Function::kTn, 1,
                  "тангенс икс равно дробь: числитель тангенс икс, знаменатель 1"},
        SpokenRow{"sin_n2_product_of_coefficient_and_two_factors", Function::kSin, 2,
                  "синус 2 икс равно 2 умножить на косинус икс умножить на синус икс"},
        SpokenRow{"cos_n3_square_and_cube", Function::kCos, 3,
                  "косинус 3 икс равно косинус в кубе икс минус 3 умножить на косинус икс "
                  "умножить на синус в квадрате икс"},
        SpokenRow{"cos_n5_higher_powers_by_number", Function::kCos, 5,
                  "косинус 5 икс равно косинус в степени 5 икс минус 10 умножить на косинус "
                  "в кубе икс умножить на синус в квадрате икс плюс 5 умножить на косинус "
                  "икс умножить на синус в степени 4 икс"},
        SpokenRow{"tn_n5_fraction", Function::kTn, 5,
                  "тангенс 5 икс равно дробь: числитель 5 умножить на тангенс икс минус 10 "
                  "умножить на тангенс в кубе икс плюс тангенс в степени 5 икс, знаменатель "
                  "1 минус 10 умножить на тангенс в квадрате икс плюс 5 умножить на тангенс "
                  "в степени 4 икс"},
        SpokenRow{"ctg_n2_numerator_ends_in_constant", Function::kCtg, 2,
                  "котангенс 2 икс равно дробь: числитель котангенс в квадрате икс минус 1, "
                  "знаменатель 2 умножить на котангенс икс"}),
    [](const auto& info) { return std::string(info.param.name); });

// An independent reader of the words: turns a spoken formula back into terms,
// throwing on anything that is not one of the expected words in its place.
class WordReader {
 public:
  // Splits on whitespace only: a comma would stay glued to its word and be refused later, so
  // callers cut punctuation off first.
  explicit WordReader(const std::string& words) {
    std::istringstream in(words);
    for (std::string word; in >> word;) words_.push_back(word);
  }

  // Reads a term, then sign and term pairs until the words run out. The first term has no sign
  // word, so a leading "минус" is refused, and so is an empty text.
  std::vector<Term> Formula() {
    std::vector<Term> terms;
    terms.push_back(ReadTerm(+1));
    while (!AtEnd()) {
      const std::string sign = Next();
      if (sign != "плюс" && sign != "минус") Fail("a sign", sign);
      terms.push_back(ReadTerm(sign == "плюс" ? +1 : -1));
    }
    return terms;
  }

 private:
  bool AtEnd() const { return pos_ == words_.size(); }
  // Returns a reference, so the end of input needs a static string that outlives the call. That
  // string matches no expected word, which lets callers test for optional words without checking
  // for the end.
  const std::string& Peek() const {
    static const std::string kNone;
    return AtEnd() ? kNone : words_[pos_];
  }
  std::string Next() {
    if (AtEnd()) Fail("a word", "the end");
    return words_[pos_++];
  }
  void Expect(const std::string& word) {
    const std::string got = Next();
    if (got != word) Fail(word, got);
  }
  // After Next the position is already past the refused word, so the message counts from 1; after
  // a mere Peek it counts from 0.
  [[noreturn]] void Fail(const std::string& wanted, const std::string& got) const {
    throw std::invalid_argument("wanted " + wanted + ", got " + got + " at word " +
                                std::to_string(pos_));
  }
  static bool IsNumber(const std::string& word) {
    // The emptiness test is needed because find_first_not_of also returns npos for an empty word,
    // which would make the end of input a number.
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
  }

  Term ReadTerm(int sign) {
    Term term{sign, 1, {}};
    if (IsNumber(Peek())) {
      term.coefficient = mpz_class(Next());
      // A number with no multiplication after it may only be 1. In "минус 1" this gives sign -1,
      // coefficient 1 and no factors.
      if (Peek() != "умножить") {
        if (term.coefficient != 1) Fail("умножить after a coefficient", Peek());
        return term;  // the bare constant 1
      }
      Expect("умножить");
      Expect("на");
    }
    term.factors.push_back(ReadFactor());
    // At most two factors are read. A third "умножить" is left for Formula, which refuses it
    // because it is not a sign.
    if (Peek() == "умножить") {
      Expect("умножить");
      Expect("на");
      term.factors.push_back(ReadFactor());
    }
    return term;
  }

  Factor ReadFactor() {
    static const std::map<std::string, std::string> kNames{
        {"косинус", "cos"}, {"синус", "sin"}, {"тангенс", "tn"}, {"котангенс", "ctg"}};
    // The Russian name is mapped to the short one so that factors compare equal to those from
    // ReadSum.
    const std::string word = Next();
    const auto name = kNames.find(word);
    if (name == kNames.end()) Fail("a function", word);
    Factor factor{name->second, 1};
    if (Peek() == "в") {
      Expect("в");
      const std::string what = Next();
      if (what == "квадрате") {
        factor.power = 2;
      } else if (what == "кубе") {
        factor.power = 3;
      } else if (what == "степени") {
        const std::string power = Next();
        // Checked before std::stoi, which would accept digits followed by other characters.
        if (!IsNumber(power)) Fail("a power", power);
        factor.power = std::stoi(power);
        // Powers 2 and 3 have their own words, so "в степени 3" is refused even though its value
        // is clear.
        if (factor.power < 4) Fail("a power of 4 or more by number", power);
      } else {
        Fail("квадрате, кубе or степени", what);
      }
    }
    Expect("икс");
    return factor;
  }

  std::vector<std::string> words_;
  std::size_t pos_ = 0;
};

void ExpectSameTerms(const std::vector<Term>& actual, const std::vector<Term>& expected,
                     const std::string& what) {
  // The size assertions guard the indexing below. A failed ASSERT returns from this helper only,
  // and the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].sign, expected[i].sign) << what << ", term " << i;
    EXPECT_EQ(actual[i].coefficient, expected[i].coefficient) << what << ", term " << i;
    ASSERT_EQ(actual[i].factors.size(), expected[i].factors.size()) << what << ", term " << i;
    for (std::size_t f = 0; f < actual[i].factors.size(); ++f) {
      EXPECT_EQ(actual[i].factors[f].name, expected[i].factors[f].name) << what;
      EXPECT_EQ(actual[i].factors[f].power, expected[i].factors[f].power) << what;
    }
  }
}

class EveryN : public ::testing::TestWithParam<int> {};

// All 80 identities: nothing a synthesiser would read as a symbol, and the
// words read back as exactly the terms the window shows.
TEST_P(EveryN, EveryIdentityIsSpokenWhole) {
  const int n = GetParam();
  const std::pair<Function, std::string> functions[] = {
      {Function::kCos, "косинус"},
      {Function::kSin, "синус"},
      {Function::kTn, "тангенс"},
      {Function::kCtg, "котангенс"},
  };
  for (const auto& [function, word] : functions) {
    const std::string what =
        std::string(formulas::FunctionName(function)) + " n = " + std::to_string(n);
    const auto [formula, denominator] = formulas::Expansion(function, n);
    const std::string spoken = formulas::IdentityIn(formulas::Notation::kSpoken, function, n);
    EXPECT_EQ(spoken.find_first_of("^*/()"), std::string::npos) << what << ": " << spoken;

    // For n = 1 the number is left out: "косинус икс равно ", against "косинус 5 икс равно " for n
    // = 5.
    const std::string left = word + (n == 1 ? "" : " " + std::to_string(n)) + " икс равно ";
    ASSERT_TRUE(spoken.starts_with(left)) << what << ": " << spoken;
    const std::string right = spoken.substr(left.size());
    if (!formulas::IsFraction(function)) {
      ExpectSameTerms(WordReader(right).Formula(), ReadSum(formula), what);
      continue;
    }
    const std::string numeratorStart = "дробь: числитель ";
    // The comma belongs to the separator; otherwise the numerator's last word would be "икс," and
    // the reader would refuse it.
    const std::string denominatorStart = ", знаменатель ";
    ASSERT_TRUE(right.starts_with(numeratorStart)) << what << ": " << spoken;
    const std::size_t split = right.find(denominatorStart);
    ASSERT_NE(split, std::string::npos) << what << ": " << spoken;
    // The split is an offset into the whole right side, so the length of the opening phrase is
    // subtracted to get the numerator's length.
    ExpectSameTerms(
        WordReader(right.substr(numeratorStart.size(), split - numeratorStart.size())).Formula(),
        ReadSum(formula), what + " numerator");
    ExpectSameTerms(WordReader(right.substr(split + denominatorStart.size())).Formula(),
                    ReadSum(denominator), what + " denominator");
  }
}

// Range excludes its upper bound, so 21 gives n = 1 to 20, and four functions each make the 80
// identities.
INSTANTIATE_TEST_SUITE_P(OneToTwenty, EveryN, ::testing::Range(1, 21), [](const auto& info) {
  return std::string("n").append(std::to_string(info.param));
});

}  // namespace
