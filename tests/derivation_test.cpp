// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The derivations, judged from outside: every equation of every step read back
// from the plain text by the tests' own exact reader (step_reader.h) and both
// sides compared at cos x = 3/5, sin x = 4/5 (e^x = 3 for the hyperbolic ones);
// the last step against the identity as Print writes it, in every notation;
// the captions and the new notations' pieces against literal texts.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "formulas/identities/derivation.h"
#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"
#include "formulas/printers/printer.h"
#include "step_reader.h"

namespace {

using formulas::Function;
using formulas::Notation;
using testing_support::EquationsOfLine;
using testing_support::StepValue;

// One step as it appears in the output. The tests work on the printed text and not on the
// derivation's own steps, so an error of the printer shows up as well as one of the mathematics.
struct Block {
  std::string caption;
  std::vector<std::string> lines;
};

// The plain output's steps: a caption line, its equation lines, a blank line between steps.
std::vector<Block> Blocks(const std::string& text) {
  // The first line after a blank one, or at the very start, is a caption and opens a block; the
  // lines up to the next blank belong to it. Since starting begins as true, there is a block to
  // append to before any equation line comes. Several blank lines in a row act as one, and a
  // caption without equations leaves its lines empty, which ExpectEveryEquationHolds rejects.
  std::vector<Block> blocks;
  std::istringstream in(text);
  std::string line;
  bool starting = true;
  while (std::getline(in, line)) {
    if (line.empty()) {
      starting = true;
      continue;
    }
    if (starting) blocks.push_back({line, {}});
    else blocks.back().lines.push_back(line);
    starting = false;
  }
  return blocks;
}

constexpr Function kAll[] = {Function::kCos, Function::kSin, Function::kTn, Function::kCtg,
                             Function::kCh,  Function::kSh,  Function::kTh, Function::kCth};

// 1 is the case of a single step, 20 and 21 stand on the two sides of the length at which the
// middle steps change to a short form, and 100 lies well inside that form.
std::vector<int> Ns() {
  std::vector<int> ns;
  for (int n = 1; n <= 20; ++n) ns.push_back(n);
  ns.push_back(21);
  ns.push_back(100);
  return ns;
}

// Eight functions by 22 values of n, so 176 instances for each of the two tests below.
class EveryDerivation : public ::testing::TestWithParam<std::tuple<Function, int>> {};

// The line with every k outside a sum (i^(2k) = (-1)^k) given the value k:
// "2k" becomes "2*(3)", "^k" "^(3)". Lines with a sum are left as they are.
std::string WithK(const std::string& line, int k) {
  // In such a line k is bound by the sum, which StepValue evaluates by itself; putting a number in
  // place of it would destroy the sum's own header.
  if (line.find("sum(") != std::string::npos) return line;
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != 'k') {
      out += line[i];
      continue;
    }
    // A digit before k means a product, which has to be written out: with k = 3, "2k+1" becomes
    // "2*(3)+1", while "(-1)^k" becomes "(-1)^(3)" with no sign added. Every letter k outside a
    // sum is taken for the variable, so no name in these lines may contain one. The cast is needed
    // because isdigit is undefined for negative char values.
    if (i > 0 && std::isdigit(static_cast<unsigned char>(line[i - 1]))) out += '*';
    out += "(" + std::to_string(k) + ")";
  }
  return out;
}

// Reads every equation of every step of a plain derivation and compares its
// members' exact values (an equation in k for k = 0..4). At n = 1 there is one
// step, the identity; otherwise at least three.
void ExpectEveryEquationHolds(const std::string& text, int n) {
  // The equations are checked at one point only, but exactly: there cos 2x is -7/25 and cos^2 x -
  // sin^2 x is 9/25 - 16/25, the same fraction. A failed ASSERT ends this helper and not the test
  // around it.
  const std::vector<Block> blocks = Blocks(text);
  if (n == 1) {
    ASSERT_EQ(blocks.size(), 1u) << text;
  } else {
    ASSERT_GE(blocks.size(), 3u) << text;
  }
  for (const Block& block : blocks) {
    ASSERT_FALSE(block.lines.empty()) << block.caption;
    for (const std::string& general : block.lines) {
     // When putting in 0 changes nothing, the line has no free k and one pass is enough. Otherwise
     // it is read five times, which covers both signs of (-1)^k.
     for (int k = 0; k <= (WithK(general, 0) == general ? 0 : 4); ++k) {
      const std::string line = WithK(general, k);
      // One line may hold several equations, as "i^2 = -1, i^3 = -i, i^4 = 1" does, and each of
      // them is a chain of two or more members.
      for (const auto& chain : EquationsOfLine(line)) {
        ASSERT_GE(chain.size(), 2u) << line;
        // Every later member is compared with the first one and not with its neighbour, so one
        // wrong member in the middle gives one failure instead of two.
        const auto first = StepValue(chain[0]);
        for (std::size_t i = 1; i < chain.size(); ++i) {
          EXPECT_EQ(StepValue(chain[i]), first)
              << block.caption << "\n  " << chain[0] << "\n= " << chain[i] << "\n"
              << testing_support::ToString(first) << " vs " << testing_support::ToString(StepValue(chain[i]));
        }
      }
     }
    }
  }
}

TEST_P(EveryDerivation, EveryEquationOfEveryStepHolds) {
  const auto [function, n] = GetParam();
  ExpectEveryEquationHolds(
      formulas::PrintDerivation(formulas::DeriveExpansion(function, n), Notation::kText), n);
}

// The last step is the identity as kelvado-cli prints it, in every notation.
void ExpectEndsWith(const formulas::Derivation& derivation, const formulas::Identity& identity) {
  // The last step must consist of a single line, equal to the identity as Print writes it with its
  // default options.
  const std::vector<Block> blocks = Blocks(formulas::PrintDerivation(derivation, Notation::kText));
  ASSERT_EQ(blocks.back().lines.size(), 1u);
  EXPECT_EQ(blocks.back().lines[0], formulas::Print(identity));
  // In these four notations nothing follows the last equation, so the identity and a newline must
  // be the end of the whole text. MathML and LaTeX close their blocks after it and are compared
  // separately below.
  for (const Notation notation : {Notation::kText, Notation::kUnicode, Notation::kCas, Notation::kSpoken}) {
    const std::string all = formulas::PrintDerivation(derivation, notation);
    const std::string last = formulas::Print(identity, {.notation = notation}) + '\n';
    // The sizes are checked first because the subtraction in the next line is unsigned: a text
    // shorter than the identity would wrap around and make substr throw.
    ASSERT_GE(all.size(), last.size());
    EXPECT_EQ(all.substr(all.size() - last.size()), last) << formulas::NotationName(notation);
  }
  // MathML: the identity's content, inside the last step's <math>.
  std::string mathml = formulas::Print(identity, {.notation = Notation::kMathml});
  const std::string open = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>";
  ASSERT_EQ(mathml.rfind(open, 0), 0u);
  // Only the content between the opening tags and "</mrow></math>" is kept, since inside a
  // derivation the same content stands in a table cell instead of in a <math> of its own.
  mathml = mathml.substr(open.size(), mathml.size() - open.size() - std::string("</mrow></math>").size());
  // The closing tags after the cell tie the match to the last row of a table; the identity in an
  // earlier row would not be found.
  EXPECT_NE(formulas::PrintDerivation(derivation, Notation::kMathml)
                .find("<mtr><mtd><mrow>" + mathml + "</mrow></mtd></mtr></mtable></math>\n"),
            std::string::npos);
  // LaTeX: the identity aligned at its "=", closing the block.
  const std::string latex = formulas::Print(identity, {.notation = Notation::kLatex});
  // Only the first " = " gets the alignment mark, so "\cos 2x = ..." turns into "\cos 2x &= ...".
  // The 3 in the next line is the length of " = ".
  const std::size_t equals = latex.find(" = ");
  const std::string aligned = latex.substr(0, equals) + " &= " + latex.substr(equals + 3) + "\n\\end{align*}\n";
  const std::string block = formulas::PrintDerivation(derivation, Notation::kLatex);
  ASSERT_GE(block.size(), aligned.size());
  EXPECT_EQ(block.substr(block.size() - aligned.size()), aligned);
}

TEST_P(EveryDerivation, EndsWithThePrintedIdentity) {
  const auto [function, n] = GetParam();
  ExpectEndsWith(formulas::DeriveExpansion(function, n), formulas::ExpansionIdentity(function, n));
}

INSTANTIATE_TEST_SUITE_P(FunctionsAndN, EveryDerivation,
                         ::testing::Combine(::testing::ValuesIn(kAll), ::testing::ValuesIn(Ns())));

// The forms in one function of x: every step true and the last one the form
// as kelvado-cli --in prints it, for every pair that has the form.
struct FormCase {
  // The left side is function(nx), and in is the single function of x that the right side should
  // be written with.
  Function function;
  Function in;
};

class EveryForm : public ::testing::TestWithParam<std::tuple<FormCase, int>> {};

// False only for sin in sin and sh in sh with even n: sin 3x = 3 sin x - 4 sin^3 x has the form,
// while sin 2x = 2 sin x cos x has not. The answer is worked out here and not asked from the
// library, so the library is held to it.
bool HasForm(Function function, int n, Function in) {
  // The forms that do not exist, from the mathematics: sin(nx) and sh(nx) of
  // even n are odd in cos x (ch x), so they are no polynomial in sin x (sh x).
  return !((function == Function::kSin || function == Function::kSh) && function == in && n % 2 == 0);
}

TEST_P(EveryForm, HoldsStepByStepAndEndsWithThePrintedForm) {
  const auto [form, n] = GetParam();
  if (!HasForm(form.function, n, form.in)) {
    // A pair without a form must be refused with FormError; leaving it out of the table would let
    // a wrong formula for it go unnoticed.
    EXPECT_THROW(formulas::DeriveForm(form.function, n, form.in), formulas::FormError);
    return;
  }
  const auto derivation = formulas::DeriveForm(form.function, n, form.in);
  ExpectEveryEquationHolds(formulas::PrintDerivation(derivation, Notation::kText), n);
  ExpectEndsWith(derivation, formulas::FormIdentity(form.function, n, form.in));
}

// Eight pairs by 22 values of n. Of the 176 instances 22 expect the exception: sin in sin and sh
// in sh, each for the even numbers 2 to 20 and for 100.
INSTANTIATE_TEST_SUITE_P(
    PairsAndN, EveryForm,
    ::testing::Combine(::testing::Values(FormCase{Function::kCos, Function::kCos},
                                         FormCase{Function::kCos, Function::kSin},
                                         FormCase{Function::kSin, Function::kCos},
                                         FormCase{Function::kSin, Function::kSin},
                                         FormCase{Function::kCh, Function::kCh},
                                         FormCase{Function::kCh, Function::kSh},
                                         FormCase{Function::kSh, Function::kCh},
                                         FormCase{Function::kSh, Function::kSh}),
                       ::testing::ValuesIn(Ns())));

// The forms' steps of cos 5x in cos x, literally, and the captions of each kind.
TEST(Form, StepsOfCos5InCos) {
  const auto blocks =
      Blocks(formulas::PrintDerivation(formulas::DeriveForm(Function::kCos, 5, Function::kCos), Notation::kText));
  std::vector<std::string> lines;
  // The lines of all steps are put into one list, so this test fixes their text and order but not
  // where one step ends and the next begins.
  for (const Block& block : blocks) lines.insert(lines.end(), block.lines.begin(), block.lines.end());
  // The sum in the last two lines: -10cos^3x(1 - cos^2x) gives -10 and +10, and 5cos x(1 - 2cos^2x
  // + cos^4x) gives 5, -10 and 5. The fifth powers add up to 1 + 10 + 5 = 16 and the cubes to -10
  // - 10 = -20.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "cos(5x) = cos^5x-10*cos^3x*sin^2x+5*cos x*sin^4x",
                       "sin^2x = 1-cos^2x",
                       "cos(5x) = cos^5x-10*cos^3x*(1-cos^2x)+5*cos x*(1-cos^2x)^2",
                       "(1-cos^2x)^2 = 1-2*cos^2x+cos^4x",
                       "cos(5x) = cos^5x-10*cos^3x+10*cos^5x+5*cos x-10*cos^3x+5*cos^5x",
                       "cos(5x) = 16*cos^5x-20*cos^3x+5*cos x"}));
}

TEST(Form, CaptionsAreTheRussianTexts) {
  // Each row takes a different path. For cos 5x the square (1-cos^2x)^2 needs the binomial step;
  // in sin 3x and sh 4x the replaced square occurs only to the first power, so that step is
  // missing. For n = 30 the expansion of brackets is left out as well, as the lines would be too
  // long.
  const struct {
    Function function;
    int n;
    Function in;
    std::vector<std::string> captions;
  } cases[] = {
      {Function::kCos, 5, Function::kCos,
       {"Формула через косинус и синус", "Основное тригонометрическое тождество",
        "Выражаем квадрат синуса через косинус", "Раскрываем степени по биному Ньютона", "Раскрываем скобки",
        "Приводим подобные слагаемые"}},
      {Function::kSin, 3, Function::kSin,
       {"Формула через косинус и синус", "Основное тригонометрическое тождество",
        "Выражаем квадрат косинуса через синус", "Раскрываем скобки", "Приводим подобные слагаемые"}},
      {Function::kSh, 4, Function::kCh,
       {"Формула через гиперболические косинус и синус", "Основное тождество гиперболических функций",
        "Выражаем квадрат гиперболического синуса через гиперболический косинус", "Раскрываем скобки",
        "Приводим подобные слагаемые"}},
      {Function::kCh, 30, Function::kSh,
       {"Формула через гиперболические косинус и синус", "Основное тождество гиперболических функций",
        "Выражаем квадрат гиперболического косинуса через гиперболический синус",
        "Приводим подобные слагаемые"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> printed;
    for (const Block& block :
         Blocks(formulas::PrintDerivation(formulas::DeriveForm(c.function, c.n, c.in), Notation::kText)))
      printed.push_back(block.caption);
    EXPECT_EQ(printed, c.captions) << formulas::FunctionName(c.function) << ' ' << c.n;
  }
}

// The reduction of cos^n x and ch^n x: every step true, from Euler's formula on.
class EveryReduction : public ::testing::TestWithParam<std::tuple<Function, int>> {};

// From Euler's formula on, the members are complex for cos and sin, so both the real and the
// imaginary parts have to agree. For n = 1 a single step is expected here too.
TEST_P(EveryReduction, EveryEquationOfEveryStepHolds) {
  const auto [function, n] = GetParam();
  ExpectEveryEquationHolds(
      formulas::PrintDerivation(formulas::DeriveReduction(function, n), Notation::kText), n);
}

// Only these four functions have a reduction; a tangent is refused with an exception, which the
// test below checks.
INSTANTIATE_TEST_SUITE_P(CosSinChSh, EveryReduction,
                         ::testing::Combine(::testing::Values(Function::kCos, Function::kSin, Function::kCh,
                                                              Function::kSh),
                                            ::testing::ValuesIn(Ns())));

// Its last step, literally, and its captions.
TEST(Reduction, EndsWithTheMultiplesOverAPowerOfTwo) {
  // A check by hand of the row for cos^4 x at cos x = 3/5: cos 2x = -7/25 and cos 4x = -527/625,
  // so (1875 - 700 - 527)/625 is 648/625, and an eighth of it is 81/625, which is (3/5)^4.
  const struct {
    Function function;
    int n;
    std::string last;
  } cases[] = {
      {Function::kCos, 1, "cos(x) = cos x"},
      {Function::kCos, 4, "cos^4x = (3+4*cos(2x)+cos(4x))/8"},
      {Function::kCos, 5, "cos^5x = (10*cos x+5*cos(3x)+cos(5x))/16"},
      {Function::kCh, 3, "ch^3x = (3*ch x+ch(3x))/4"},
      {Function::kSin, 1, "sin(x) = sin x"},
      {Function::kSin, 2, "sin^2x = (1-cos(2x))/2"},
      {Function::kSin, 3, "sin^3x = (3*sin x-sin(3x))/4"},
      {Function::kSin, 4, "sin^4x = (3-4*cos(2x)+cos(4x))/8"},
      {Function::kSh, 3, "sh^3x = (sh(3x)-3*sh x)/4"},
      {Function::kSh, 2, "sh^2x = (ch(2x)-1)/2"},
  };
  for (const auto& c : cases) {
    const auto blocks = Blocks(formulas::PrintDerivation(formulas::DeriveReduction(c.function, c.n), Notation::kText));
    EXPECT_EQ(blocks.back().lines.back(), c.last);
  }
  std::vector<std::string> captions;
  for (const Block& block :
       Blocks(formulas::PrintDerivation(formulas::DeriveReduction(Function::kCos, 5), Notation::kText)))
    captions.push_back(block.caption);
  // The last two captions are two separate steps: the pairs add up to 20cos x + 10cos 3x + 2cos
  // 5x, division by 2^5 puts this over 32, and reducing by 2 leaves 10, 5 and 1 over 16.
  EXPECT_EQ(captions, (std::vector<std::string>{"Формула Эйлера", "Возводим в степень 5", "Бином Ньютона",
                                                "Биномиальные коэффициенты", "Слагаемые суммы",
                                                "Формула Эйлера для кратных углов",
                                                "Объединяем слагаемые k и 5-k", "Делим на 2^5",
                                                "Сокращаем дробь на 2"}));
  // In spite of the name the table also has rows for sh and cos. They cover the powers with a word
  // of their own (square, cube) against "степень 4", the odd powers of the sine, reduced by 2*i,
  // against the even ones, reduced by 2, the shorter chain of steps at n = 22, and the single step
  // at n = 1.
  const struct {
    Function function;
    int n;
    std::vector<std::string> captions;
  } sines[] = {
      {Function::kSin, 3,
       {"Формула Эйлера для синуса", "Возводим в куб", "Степень числа 2i", "Бином Ньютона",
        "Биномиальные коэффициенты", "Слагаемые суммы", "Формула Эйлера для кратных углов",
        "Объединяем слагаемые k и 3-k", "Делим на (2*i)^3", "Сокращаем дробь на 2*i"}},
      {Function::kSin, 4,
       {"Формула Эйлера для синуса", "Возводим в степень 4", "Степень числа 2i", "Бином Ньютона",
        "Биномиальные коэффициенты", "Слагаемые суммы", "Формула Эйлера для кратных углов",
        "Объединяем слагаемые k и 4-k", "Делим на (2*i)^4", "Сокращаем дробь на 2"}},
      {Function::kSh, 3,
       {"Гиперболический синус через экспоненту", "Возводим в куб", "Бином Ньютона",
        "Биномиальные коэффициенты", "Слагаемые суммы", "Гиперболический синус кратного аргумента",
        "Объединяем слагаемые k и 3-k", "Делим на 2^3", "Сокращаем дробь на 2"}},
      {Function::kCos, 2,
       {"Формула Эйлера", "Возводим в квадрат", "Бином Ньютона", "Биномиальные коэффициенты",
        "Слагаемые суммы", "Формула Эйлера для кратных углов", "Объединяем слагаемые k и 2-k",
        "Делим на 2^2", "Сокращаем дробь на 2"}},
      {Function::kSh, 22,
       {"Гиперболический синус через экспоненту", "Возводим в степень 22", "Бином Ньютона",
        "Объединяем слагаемые k и 22-k", "Гиперболический косинус кратного аргумента",
        "Делим на 2^22 и сокращаем дробь"}},
      {Function::kCos, 1, {"Одинарный угол: формула — сама функция"}},
  };
  for (const auto& c : sines) {
    std::vector<std::string> printed;
    for (const Block& block :
         Blocks(formulas::PrintDerivation(formulas::DeriveReduction(c.function, c.n), Notation::kText)))
      printed.push_back(block.caption);
    EXPECT_EQ(printed, c.captions) << formulas::FunctionName(c.function) << ' ' << c.n;
  }
  // The pairs of sin^3 x are sines, with i; those of sin^4 x cosines.
  const std::string sin3 = formulas::PrintDerivation(formulas::DeriveReduction(Function::kSin, 3), Notation::kText);
  // The newlines on both sides make the match a whole line. Dividing by (2i)^3 = -8i turns 2i sin
  // 3x - 6i sin x into (3 sin x - sin 3x)/4, the result expected in the table above.
  EXPECT_NE(sin3.find("\n(e^(ix)-e^(-ix))^3 = 2*i*sin(3x)-6*i*sin x\n"), std::string::npos) << sin3;
  const std::string sin4 = formulas::PrintDerivation(formulas::DeriveReduction(Function::kSin, 4), Notation::kText);
  // With (2i)^4 = 16 the factor i is gone, and 2cos 4x - 8cos 2x + 6 over 16 reduces to (3 - 4cos
  // 2x + cos 4x)/8.
  EXPECT_NE(sin4.find("\n(e^(ix)-e^(-ix))^4 = 2*cos(4x)-8*cos(2x)+6\n"), std::string::npos) << sin4;
  EXPECT_THROW(formulas::DeriveReduction(Function::kTn, 3), std::out_of_range);
}

// Beyond n = 20 the middle steps keep a line of a bounded length: only the last grows.
TEST(Derivation, MiddleStepsStayShortForLargeN) {
  for (const Function function : kAll) {
    const std::vector<Block> blocks =
        Blocks(formulas::PrintDerivation(formulas::DeriveExpansion(function, 1000), Notation::kText));
    // The bound i + 1 < size leaves out the last block, the identity itself, which at n = 1000 has
    // hundreds of terms. Captions are not measured, only the equation lines.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
      for (const std::string& line : blocks[i].lines) EXPECT_LT(line.size(), 200u) << line;
  }
  // Both pairs write a function through the other one of its kind, one circular and one
  // hyperbolic.
  for (const auto& [function, in] : {std::pair{Function::kCos, Function::kSin}, std::pair{Function::kSh, Function::kCh}}) {
    const std::vector<Block> blocks =
        Blocks(formulas::PrintDerivation(formulas::DeriveForm(function, 1000, in), Notation::kText));
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
      for (const std::string& line : blocks[i].lines) EXPECT_LT(line.size(), 200u) << line;
  }
  for (const Function function : {Function::kCos, Function::kSin, Function::kCh, Function::kSh}) {
    const std::vector<Block> blocks =
        Blocks(formulas::PrintDerivation(formulas::DeriveReduction(function, 1000), Notation::kText));
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
      for (const std::string& line : blocks[i].lines) EXPECT_LT(line.size(), 200u) << line;
  }
}

// The captions, literally, step by step.
struct Captions {
  // The complete list of captions in their order. Comparing whole vectors means that an added,
  // missing or swapped step fails just as a changed word does.
  Function function;
  int n;
  std::vector<std::string> captions;
};

// Captions that rows of the table below have in common. The binomial, coefficient and term
// captions serve the hyperbolic rows too; the rest belong to the circular functions and to n = 1.
const std::string kMoivre = "Формула Муавра";
const std::string kBinom = "Бином Ньютона";
const std::string kCoefficients = "Биномиальные коэффициенты";
const std::string kTerms = "Слагаемые суммы";
const std::string kPowers = "Степени мнимой единицы";
const std::string kApplied = "Подставляем степени i";
const std::string kSingle = "Одинарный угол: формула — сама функция";
const std::string kGrouped = "Группируем действительные и мнимые слагаемые";
const std::string kParts = "Действительная часть — косинус, мнимая — синус";

class CaptionsOf : public ::testing::TestWithParam<Captions> {};

TEST_P(CaptionsOf, AreTheRussianTexts) {
  const Captions& expected = GetParam();
  const auto derivation = formulas::DeriveExpansion(expected.function, expected.n);
  std::vector<std::string> printed;
  for (const Block& block : Blocks(formulas::PrintDerivation(derivation, Notation::kText)))
    printed.push_back(block.caption);
  EXPECT_EQ(printed, expected.captions);
}

// The rows show where the steps branch. At n = 25 and 30 the steps with the coefficients and the
// separate terms are dropped. ch keeps the even k and sh the odd ones, while th and cth need both
// and go on to a quotient. The final division is by the n-th power of the function in the
// denominator: sin 3x / cos 3x divided through by cos^3x leaves only powers of the tangent, (3tn x
// - tn^3x)/(1 - 3tn^2x).
INSTANTIATE_TEST_SUITE_P(
    Table, CaptionsOf,
    ::testing::Values(
        Captions{Function::kCos, 5,
                 {kMoivre, kBinom, kCoefficients, kTerms, kPowers, kApplied, kGrouped, kParts,
                  "Приравниваем действительные части"}},
        Captions{Function::kSin, 1, {kSingle}},
        Captions{Function::kTn, 1, {kSingle}},
        Captions{Function::kSin, 2,
                 {kMoivre, kBinom, kCoefficients, kTerms, kPowers, kApplied, kGrouped, kParts,
                  "Приравниваем мнимые части"}},
        Captions{Function::kTn, 3,
                 {kMoivre, kBinom, kCoefficients, kTerms, kPowers, kApplied, kGrouped, kParts,
                  "Тангенс — отношение синуса к косинусу",
                  "Делим числитель и знаменатель на cos^3x"}},
        Captions{Function::kCtg, 30,
                 {kMoivre, kBinom, kPowers, kApplied, kGrouped, kParts,
                  "Котангенс — отношение косинуса к синусу",
                  "Делим числитель и знаменатель на sin^30x"}},
        Captions{Function::kCh, 4,
                 {"Гиперболические функции через экспоненту", "Возводим в степень 4", kBinom,
                  kCoefficients, kTerms, "Полусумма и полуразность", "Остаются слагаемые с чётными k"}},
        Captions{Function::kSh, 25,
                 {"Гиперболические функции через экспоненту", "Возводим в степень 25", kBinom,
                  "Полусумма и полуразность", "Остаются слагаемые с нечётными k"}},
        Captions{Function::kTh, 2,
                 {"Гиперболические функции через экспоненту", "Возводим в квадрат", kBinom,
                  kCoefficients, kTerms, "Полусумма и полуразность",
                  "Гиперболический тангенс — отношение гиперболического синуса к гиперболическому "
                  "косинусу",
                  "Делим числитель и знаменатель на ch^2x"}},
        Captions{Function::kCth, 2,
                 {"Гиперболические функции через экспоненту", "Возводим в квадрат", kBinom,
                  kCoefficients, kTerms, "Полусумма и полуразность",
                  "Гиперболический котангенс — отношение гиперболического косинуса к "
                  "гиперболическому синусу",
                  "Делим числитель и знаменатель на sh^2x"}}));

// A caption's mathematics in each notation, literally.
struct CaptionIn {
  // A row asks for one caption on its own, without the derivation around it, so the mathematics
  // inside the sentence can be compared in notations whose whole output would be long.
  Function function;
  int n;
  Notation notation;
  std::string caption;  // of the last step
};

class CaptionInNotation : public ::testing::TestWithParam<CaptionIn> {};

TEST_P(CaptionInNotation, IsWrittenSo) {
  const CaptionIn& c = GetParam();
  const auto derivation = formulas::DeriveExpansion(c.function, c.n);
  // The caption is chosen by the index of its step, here the last one; the derivation must have at
  // least one step, or size() - 1 would wrap around.
  EXPECT_EQ(formulas::PrintCaption(derivation, derivation.steps.size() - 1, c.notation), c.caption);
}

// The Russian words stay the same and only the power at the end changes. LaTeX puts it between
// dollar signs, the spoken form says it in words, and MathML keeps the words in <mtext> as
// character references with the formula in an <mrow> after them.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptionInNotation,
    ::testing::Values(
        CaptionIn{Function::kTn, 3, Notation::kUnicode, "Делим числитель и знаменатель на cos³x"},
        CaptionIn{Function::kTn, 3, Notation::kLatex, "Делим числитель и знаменатель на $\\cos^{3}x$"},
        CaptionIn{Function::kTn, 3, Notation::kSpoken, "Делим числитель и знаменатель на косинус в кубе икс"},
        CaptionIn{Function::kTn, 3, Notation::kMathml,
                  "<mtext>&#x414;&#x435;&#x43B;&#x438;&#x43C; &#x447;&#x438;&#x441;&#x43B;&#x438;&#x442;&#x435;&#x43B;&#x44C; "
                  "&#x438; &#x437;&#x43D;&#x430;&#x43C;&#x435;&#x43D;&#x430;&#x442;&#x435;&#x43B;&#x44C; &#x43D;&#x430; "
                  "</mtext><mrow><msup><mi>cos</mi><mn>3</mn></msup><mo rspace=\"0.1667em\">&#x2061;</mo><mi>x</mi></mrow>"},
        CaptionIn{Function::kCth, 12, Notation::kText, "Делим числитель и знаменатель на sh^12x"}));

// The new pieces in each notation, literally: the binomial step of cos 3x, the
// powers of i, a sum over k with rising and falling exponents, e^(-x).
struct Piece {
  // The line may contain newlines, where a notation spreads one step over several lines: the cas
  // form of the powers of i takes three.
  Function function;
  int n;
  Notation notation;
  std::string line;
};

class PieceOf : public ::testing::TestWithParam<Piece> {};

TEST_P(PieceOf, IsWrittenSo) {
  const Piece& piece = GetParam();
  const std::string all =
      formulas::PrintDerivation(formulas::DeriveExpansion(piece.function, piece.n), piece.notation);
  // The newline ties the piece to the end of a line, but nothing ties it to the beginning, so a
  // piece may also be the tail of a longer line. On failure the complete output is shown.
  EXPECT_NE(all.find(piece.line + '\n'), std::string::npos) << all;
}

// In the rows for n = 25 the 26 terms of the binomial are split in two sums of 13: j = 2k for the
// real part and j = 2k+1 for the imaginary one, both with k = 0..12. The cosine's exponent in the
// second sum is 25 - (2k+1) = 24 - 2k, and i^(2k) has become (-1)^k.
INSTANTIATE_TEST_SUITE_P(
    Table, PieceOf,
    ::testing::Values(
        Piece{Function::kCos, 3, Notation::kText,
              "(cos x+i*sin x)^3 = sum(k=0..3, C(3,k)*cos^(3-k)x*(i*sin x)^k)"},
        Piece{Function::kCos, 3, Notation::kUnicode,
              "(cos x + i·sin x)³ = ∑ₖ₌₀³ C(3, k)·cos³⁻ᵏx·(i·sin x)ᵏ"},
        Piece{Function::kCos, 3, Notation::kLatex,
              "\\left(\\cos x+i\\sin x\\right)^{3} &= \\sum_{k=0}^{3} "
              "\\binom{3}{k}\\cos^{3-k}x\\left(i\\sin x\\right)^{k}\\\\"},
        Piece{Function::kCos, 3, Notation::kCas,
              "(cos(x)+I*sin(x))^3 = Sum(binomial(3, k)*cos(x)^(3-k)*(I*sin(x))^k, (k, 0, 3))"},
        Piece{Function::kCos, 3, Notation::kSpoken,
              "скобка: косинус икс плюс и умножить на синус икс, конец скобки в кубе равно сумма по "
              "ка от 0 до 3: число сочетаний из 3 по ка умножить на косинус в степени 3 минус ка "
              "икс умножить на скобка: и умножить на синус икс, конец скобки в степени ка, конец "
              "суммы"},
        Piece{Function::kSin, 4, Notation::kText, "i^2 = -1, i^3 = -i, i^4 = 1"},
        Piece{Function::kSin, 4, Notation::kUnicode, "i² = −1, i³ = −i, i⁴ = 1"},
        Piece{Function::kSin, 4, Notation::kLatex, "i^{2} &= -1,\\quad i^{3} = -i,\\quad i^{4} = 1\\\\"},
        Piece{Function::kSin, 4, Notation::kCas, "I^2 = -1\nI^3 = -I\nI^4 = 1"},
        Piece{Function::kSin, 25, Notation::kUnicode,
              "(cos x + i·sin x)²⁵ = ∑ₖ₌₀¹² (−1)ᵏ·C(25, 2k)·cos²⁵⁻²ᵏx·sin²ᵏx + "
              "i·∑ₖ₌₀¹² (−1)ᵏ·C(25, 2k+1)·cos²⁴⁻²ᵏx·sin²ᵏ⁺¹x"},
        Piece{Function::kSin, 25, Notation::kText,
              "(cos x+i*sin x)^25 = sum(k=0..12, (-1)^k*C(25,2k)*cos^(25-2k)x*sin^(2k)x)"
              "+i*sum(k=0..12, (-1)^k*C(25,2k+1)*cos^(24-2k)x*sin^(2k+1)x)"},
        Piece{Function::kCh, 3, Notation::kUnicode, "ch x − sh x = e⁻ˣ"},
        Piece{Function::kCh, 3, Notation::kText, "ch(3x)-sh(3x) = e^(-3x) = (e^(-x))^3 = (ch x-sh x)^3"},
        Piece{Function::kCh, 3, Notation::kLatex,
              "\\operatorname{ch} 3x-\\operatorname{sh} 3x &= e^{-3x} = \\left(e^{-x}\\right)^{3} = "
              "\\left(\\operatorname{ch} x-\\operatorname{sh} x\\right)^{3}\\\\"},
        Piece{Function::kCh, 3, Notation::kCas,
              "cosh(3*x)-sinh(3*x) = exp(-3*x) = (exp(-x))^3 = (cosh(x)-sinh(x))^3"},
        Piece{Function::kCh, 3, Notation::kText, "ch(3x) = ((ch x+sh x)^3+(ch x-sh x)^3)/2"},
        Piece{Function::kTn, 2, Notation::kText, "tn(2x) = (sin(2x))/(cos(2x)) = (2*cos x*sin x)/(cos^2x-sin^2x)"},
        Piece{Function::kCos, 2, Notation::kText, "cos(2x) = Re((cos x+i*sin x)^2)\nsin(2x) = Im((cos x+i*sin x)^2)"}));

// Steps broken to a width of characters: joined again they are the unbroken
// steps, and a line wider than the width is one piece with no place to break
// (a fraction, a sum over k, a single term).
std::size_t Columns(const std::string& text) {
  // Counts characters and not bytes: in UTF-8 every byte after a character's first has the bits 10
  // at the top and is passed over. "x³" is three bytes but two columns.
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Undoes the breaking. An indented line continues the one before and is joined to it by a space,
// or by nothing when it starts with "·", since a product is written without spaces. A line without
// indent starts a new line, and the first line is never a continuation.
std::string Joined(const std::string& broken) {
  std::string out;
  std::istringstream in(broken);
  std::string line;
  bool firstLine = true;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(' ');
    const bool continued = !firstLine && start != std::string::npos && start > 0;
    if (continued) {
      // "+ 15·…", "= …" after " "; the printers break a long term before its "·".
      out += (line.compare(start, std::string("·").size(), "·") == 0 ? "" : " ") + line.substr(start);
    } else {
      // The newline is written before a new line and not after the old one, because only the next
      // line shows whether the old one has ended.
      if (!firstLine) out += '\n';
      out += line;
    }
    firstLine = false;
  }
  return out + '\n';
}

TEST(StepsToAWidth, JoinAgainAndFitWhereTheyCanBreak) {
  std::vector<std::pair<std::string, formulas::Derivation>> all;
  for (const Function function : kAll)
    for (const int n : {2, 3, 5, 12, 20, 25}) {
      // The values of n up to 20 have the full steps, with long sums and lists to break; 25 brings
      // in the sums over k.
      all.emplace_back(std::string(formulas::FunctionName(function)) + " " + std::to_string(n),
                       formulas::DeriveExpansion(function, n));
    }
  for (const int n : {4, 9, 20}) {
    all.emplace_back("cos in sin", formulas::DeriveForm(Function::kCos, n, Function::kSin));
    all.emplace_back("sh in ch", formulas::DeriveForm(Function::kSh, n, Function::kCh));
    all.emplace_back("sin^n", formulas::DeriveReduction(Function::kSin, n));
    all.emplace_back("ch^n", formulas::DeriveReduction(Function::kCh, n));
  }
  for (const auto& [label, derivation] : all) {
    const std::string whole = formulas::PrintDerivation(derivation, Notation::kUnicode);
    for (const int width : {30, 50, 80}) {
      const std::string broken = formulas::PrintDerivation(derivation, Notation::kUnicode, width);
      const auto wholeBlocks = Blocks(whole);
      const auto brokenBlocks = Blocks(broken);
      // Breaking may add lines inside a step but no blank line, which would split a step in two
      // and shift every comparison after it.
      ASSERT_EQ(brokenBlocks.size(), wholeBlocks.size()) << label;
      for (std::size_t b = 0; b < wholeBlocks.size(); ++b) {
        std::string lines;
        for (const std::string& line : brokenBlocks[b].lines) lines += line + '\n';
        std::string wholeLines;
        for (const std::string& line : wholeBlocks[b].lines) wholeLines += line + '\n';
        // A list's lines end with its separator's comma.
        std::string joined = Joined(lines);
        // The items of a list are broken after the comma without an indent, so Joined leaves them
        // apart and they are joined here. Every pass removes one ",\n", so the loop ends.
        for (std::size_t at; (at = joined.find(",\n")) != std::string::npos;) joined.replace(at, 2, ", ");
        // The identity, the last step, is broken by the printers in their own way.
        if (b + 1 < wholeBlocks.size()) {
          EXPECT_EQ(joined, wholeLines) << label << " at " << width;
        }
        for (const std::string& line : brokenBlocks[b].lines) {
          if (Columns(line) <= static_cast<std::size_t>(width)) continue;
          // What may break: after the first side, outside a power's or a part's brackets.
          std::string rest = line.substr(std::min(line.find_first_not_of(' ') + 2, line.size()));
          if (const std::size_t equals = rest.rfind(" = "); equals != std::string::npos) rest = rest.substr(equals + 3);
          // Double brackets and the arguments of Re and Im are cut out up to the next closing
          // bracket, so a sum inside them does not count as a place to break. Without a closing
          // bracket the rest of the line goes.
          for (std::size_t open; (open = rest.find("((")) != std::string::npos || (open = rest.find("Re(")) != std::string::npos ||
                                 (open = rest.find("Im(")) != std::string::npos;) {
            const std::size_t close = rest.find(')', open);
            rest.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
          }
          for (std::size_t open; (open = rest.find('(')) != std::string::npos;) {
            const std::size_t close = rest.find(')', open);
            if (close == std::string::npos) break;
            // Kept only where a sum inside brackets may break: not a power's base.
            const bool power = close + 1 < rest.size() && static_cast<unsigned char>(rest[close + 1]) >= 0xC2;
            rest.erase(open, power ? close - open + 1 : 1);
            // For other brackets only the two signs themselves are removed, so that a " + "
            // between them still counts: "(a + b)³" disappears whole, while "(a + b)/2" leaves "a
            // + b/2". Either way one "(" is gone after each pass, and the loop ends.
            if (!power) rest.erase(rest.find(')', open), 1);
          }
          // A line may be too wide only for one of three reasons: it has a fraction, it has a sum
          // over k, or no " + ", " − " or ", " is left in it where it could have been broken.
          const bool whole = line.find('/') != std::string::npos || line.find("∑") != std::string::npos ||
                             (rest.find(" + ") == std::string::npos && rest.find(" − ") == std::string::npos &&
                              rest.find(", ") == std::string::npos);
          EXPECT_TRUE(whole) << label << " at " << width << ": " << line;
        }
      }
    }
  }
  // A chain's later link under its first "=", a sum's sign under its first term.
  const std::string tn2 = formulas::PrintDerivation(formulas::DeriveExpansion(Function::kTn, 2), Notation::kUnicode, 40);
  // "tn 2x " is six characters wide, so six spaces put the second "=" exactly under the first.
  EXPECT_NE(tn2.find("\ntn 2x = (sin 2x)/(cos 2x)\n      = (2·cos x·sin x)/(cos²x − sin²x)\n"), std::string::npos) << tn2;
  const std::string cos3 = formulas::PrintDerivation(formulas::DeriveExpansion(Function::kCos, 3), Notation::kText, 40);
  // The terms after the first are indented by 20 columns, the width of "(cos x+i*sin x)^3 = ", so
  // each sign stands under the beginning of the first term.
  EXPECT_NE(cos3.find("\n(cos x+i*sin x)^3 = cos^3x\n                    +3*i*cos^2x*sin x\n"
                      "                    -3*cos x*sin^2x\n                    -i*sin^3x\n"),
            std::string::npos) << cos3;
}

// Where the reader refuses, so that a step it reads wrongly cannot pass unnoticed.
TEST(StepReader, RefusesWhatIsNotTheNotation) {
  // In order: a k that nothing binds, another variable, a binomial coefficient with the lower
  // number above the upper, a sum whose range runs backwards, an operator without its right side,
  // an open bracket, and an exponent with an unbound k.
  for (const char* text : {"k", "cos y", "C(3,4)", "sum(k=3..2, k)", "2+", "(1", "cos^(k)x"}) {
    EXPECT_THROW(StepValue(text), std::invalid_argument) << text;
  }
  // Known values show that the reader also accepts what it should: e^(ix) is cos x + i sin x at
  // the chosen point, the sum is (1 + i)^3 = 1 + 3i - 3 - i = -2 + 2i, and with e^x = 3 ch 2x is
  // (9 + 1/9)/2 = 41/9.
  EXPECT_EQ(StepValue("e^(ix)"), (testing_support::Gaussian{mpq_class(3, 5), mpq_class(4, 5)}));
  EXPECT_EQ(StepValue("sum(k=0..3, C(3,k)*i^k)"), (testing_support::Gaussian{-2, 2}));
  EXPECT_EQ(StepValue("ch(2x)"), (testing_support::Gaussian{mpq_class(41, 9), 0}));
}

}  // namespace
