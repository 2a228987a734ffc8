// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// The answer in Russian words with its formulas in a notation: the
// polynomials of the decision become the formula model's sums (formula.h)
// and are written by the printers, so that "2*sin^2x" is the program's own
// notation; what a Sum cannot hold (x/2, three functions in one term) is
// written here, piece by piece.

#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "formulas/decision/check.h"
#include "formulas/model/function.h"

namespace formulas {

namespace {

// Maps the decimal digits one by one, so 12 becomes "¹²". The entries are strings and not chars
// because a superscript digit takes several bytes in UTF-8. n must not be negative: a minus sign
// would index before the table.
std::string Superscript(int n) {
  static const char* const kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  const std::string digits = std::to_string(n);
  std::string out;
  for (const char d : digits) out += kDigits[d - '0'];
  return out;
}

// A formula placed in a line of words.
std::string Inline(const std::string& formula, Notation notation) {
  // The helpers below return bare pieces that can be joined freely; the wrapping belongs here,
  // once per finished formula. Wrapping a piece and then the whole would nest the dollar signs or
  // the math elements.
  switch (notation) {
    case Notation::kLatex: return "$" + formula + "$";
    case Notation::kMathml:
      return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow>" + formula + "</mrow></math>";
    case Notation::kText:
    case Notation::kUnicode:
    case Notation::kCas:
    case Notation::kSpoken: return formula;
  }
  // Each case above returns, so this is reached only by a value the switch does not name; it keeps
  // the function from running off its end. The last returns of the other notation switches serve
  // the same purpose.
  return formula;
}

// One sum as the printers write it (for MathML the content of an <mrow>).
std::string SumIn(const Sum& sum, Notation notation) { return Print(sum, notation); }

// The digits are made from the absolute value and the sign is put before them, so that each
// notation gets its own minus: -5 is "−5" in Unicode, "минус 5" in speech, and an mo element
// followed by an mn element in MathML.
std::string NumberIn(const Integer& value, Notation notation) {
  std::string digits = value.Abs().ToString();
  if (notation == Notation::kMathml) digits = "<mn>" + digits + "</mn>";
  if (!value.IsNegative()) return digits;
  switch (notation) {
    case Notation::kUnicode: return "−" + digits;
    case Notation::kMathml: return "<mo>−</mo>" + digits;
    case Notation::kSpoken: return "минус " + digits;
    case Notation::kText:
    case Notation::kLatex:
    case Notation::kCas: return "-" + digits;
  }
  return "-" + digits;
}

// Prints the fraction as given, without reducing it; a denominator of 1 leaves a plain integer.
// The sign is read from the numerator alone and stands before the whole fraction, so the
// denominator must be positive: -3/4 in LaTeX is "-\frac{3}{4}".
std::string RationalIn(const Rational& r, Notation notation) {
  if (r.denominator.IsOne()) return NumberIn(r.numerator, notation);
  const Integer top = r.numerator.Abs();
  std::string magnitude;
  switch (notation) {
    case Notation::kLatex: magnitude = "\\frac{" + top.ToString() + "}{" + r.denominator.ToString() + "}"; break;
    case Notation::kMathml:
      magnitude = "<mfrac><mn>" + top.ToString() + "</mn><mn>" + r.denominator.ToString() + "</mn></mfrac>";
      break;
    case Notation::kSpoken: magnitude = top.ToString() + " на " + r.denominator.ToString(); break;
    case Notation::kText:
    case Notation::kUnicode:
    case Notation::kCas: magnitude = top.ToString() + "/" + r.denominator.ToString(); break;
  }
  if (!r.numerator.IsNegative()) return magnitude;
  switch (notation) {
    case Notation::kUnicode: return "−" + magnitude;
    case Notation::kMathml: return "<mo>−</mo>" + magnitude;
    case Notation::kSpoken: return "минус " + magnitude;
    case Notation::kText:
    case Notation::kLatex:
    case Notation::kCas: return "-" + magnitude;
  }
  return magnitude;
}

// The argument y = x / divisor.
std::string ArgumentIn(int divisor, Notation notation) {
  const std::string d = std::to_string(divisor);
  switch (notation) {
    case Notation::kText:
    // With divisor 1 the x comes without brackets, so the caller has to separate it from a
    // function name; FactorIn adds that space where it is needed.
    case Notation::kUnicode: return divisor == 1 ? "x" : "(x/" + d + ")";
    // The brackets stay even round a lone x, because FactorIn sets the CAS name directly before
    // the argument and the power directly after it.
    case Notation::kCas: return divisor == 1 ? "(x)" : "(x/" + d + ")";
    case Notation::kLatex: return divisor == 1 ? "x" : "\\frac{x}{" + d + "}";
    case Notation::kMathml: return divisor == 1 ? "<mi>x</mi>" : "<mfrac><mi>x</mi><mn>" + d + "</mn></mfrac>";
    case Notation::kSpoken: return divisor == 1 ? "икс" : "икс на " + d;
  }
  return "x";
}

// function(y)^power written out, for what a Sum cannot hold.
std::string FactorIn(Function function, int power, int divisor, Notation notation) {
  const FunctionRow& names = NamesOf(function);
  const std::string p = std::to_string(power);
  const std::string argument = ArgumentIn(divisor, notation);
  switch (notation) {
    case Notation::kText:
      // The space is needed only when the name would run into a bare x. A power or a bracket
      // separates them already: "sin x", but "sin^2x", "sin(x/2)" and "sin^2(x/2)".
      return std::string(names.plain) + (power != 1 ? "^" + p : "") + (power == 1 && divisor == 1 ? " " : "") + argument;
    case Notation::kUnicode:
      return std::string(names.plain) + (power != 1 ? Superscript(power) : "") + (power == 1 && divisor == 1 ? " " : "") +
             argument;
    // Here the power follows the bracketed argument, as in cos(x/2)^2, so it applies to the
    // function's value; in the other notations it is attached to the name.
    case Notation::kCas: return std::string(names.cas) + argument + (power != 1 ? "^" + p : "");
    case Notation::kLatex: return std::string(names.latex) + (power != 1 ? "^{" + p + "}" : "") + " " + argument;
    case Notation::kMathml: {
      const std::string name = "<mi>" + std::string(names.plain) + "</mi>";
      // The power is attached to the name inside msup. U+2061 is the invisible "function
      // application" operator, which tells a MathML reader that the name is applied to the
      // argument.
      return (power != 1 ? "<msup>" + name + "<mn>" + p + "</mn></msup>" : name) + "<mo>&#x2061;</mo>" + argument;
    }
    case Notation::kSpoken: {
      const std::string degree = power == 1 ? "" : power == 2 ? " в квадрате" : power == 3 ? " в кубе" : " в степени " + p;
      return std::string(names.words) + degree + " " + argument;
    }
  }
  return {};
}

// The sign between a coefficient and a function or between two functions. LaTeX gets only a space,
// so its factors stand side by side as in a printed product.
std::string TimesIn(Notation notation) {
  switch (notation) {
    case Notation::kText:
    case Notation::kCas: return "*";
    case Notation::kUnicode: return "·";
    case Notation::kLatex: return " ";
    case Notation::kMathml: return "<mo>&#x22C5;</mo>";
    case Notation::kSpoken: return " умножить на ";
  }
  return "*";
}

// The sign before a term whose magnitude the caller prints separately. A leading plus is left out,
// and a leading minus in Unicode or speech has no space before it; later signs there are spaced on
// both sides. Text, LaTeX and CAS stay unspaced, as in "2*cos^2(x/2)-1".
std::string SignIn(bool negative, bool first, Notation notation) {
  if (!negative && first) return {};
  switch (notation) {
    case Notation::kUnicode: return negative ? (first ? "−" : " − ") : " + ";
    case Notation::kMathml: return negative ? "<mo>−</mo>" : "<mo>+</mo>";
    case Notation::kSpoken: return negative ? (first ? "минус " : " минус ") : " плюс ";
    case Notation::kText:
    case Notation::kLatex:
    case Notation::kCas: return negative ? "-" : "+";
  }
  return negative ? "-" : "+";
}

// The polynomial's terms, highest monomial first, as functions of x/divisor.
std::string PolynomialIn(const Polynomial& p, int divisor, Notation notation) {
  // A zero polynomial has no terms to walk through, and the loops below would leave it as an empty
  // string.
  if (p.IsZero()) return NumberIn(Integer(0), notation);
  // The order must match the powers arrays below, index by index: cos, sin, ch, sh. Changing one
  // without the others would print a power on the wrong function.
  const Function variables[4] = {Function::kCos, Function::kSin, Function::kCh, Function::kSh};
  // A Sum is used only if the argument is plain x and no term has more than kMaxFactors different
  // functions. One term over that limit sends the whole polynomial down the handwritten path, so
  // that all its terms are written by the same rules.
  bool fits = divisor == 1;
  for (const PolynomialTerm& t : p.Terms()) {
    const Monomial m = t.monomial;
    const int count = (m.Cos() > 0) + (m.Sin() > 0) + (m.Ch() > 0) + (m.Sh() > 0);
    if (count > static_cast<int>(kMaxFactors)) fits = false;
  }
  const auto& terms = p.Terms();
  if (fits) {
    Sum withCoefficients;
    // Walks backwards to put the highest monomial first. The index is unsigned, so it is compared
    // before it is decremented: the body sees size-1 down to 0, and an i >= 0 test would never
    // end.
    for (std::size_t i = terms.size(); i-- > 0;) {
      const Monomial m = terms[i].monomial;
      const unsigned powers[4] = {m.Cos(), m.Sin(), m.Ch(), m.Sh()};
      std::vector<Factor> factors;
      for (int v = 0; v < 4; ++v)
        if (powers[v] > 0) factors.push_back(Factor{variables[v], 1, static_cast<int>(powers[v])});
      // The sign is passed separately from the magnitude's limbs. In the factors above, the 1 is
      // the multiple of x and the last member is the power.
      withCoefficients.Add(terms[i].coefficient.IsNegative(), terms[i].coefficient.Limbs(), factors);
    }
    return SumIn(withCoefficients, notation);
  }
  // For 2cos²y-1 with y = x/2 in text: no sign, "2", "*", "cos^2(x/2)", then "-" and "1", giving
  // "2*cos^2(x/2)-1".
  std::string out;
  bool first = true;
  for (std::size_t i = terms.size(); i-- > 0;) {
    const PolynomialTerm& t = terms[i];
    out += SignIn(t.coefficient.IsNegative(), first, notation);
    first = false;
    const Monomial m = t.monomial;
    const unsigned powers[4] = {m.Cos(), m.Sin(), m.Ch(), m.Sh()};
    bool any = false;
    const Integer magnitude = t.coefficient.Abs();
    // A coefficient of 1 is left out before functions, but a constant term (key 0) has to show it,
    // or the term would be nothing but its sign.
    if (!magnitude.IsOne() || m.key == 0) {
      out += NumberIn(magnitude, notation);
      any = true;
    }
    for (int v = 0; v < 4; ++v) {
      if (powers[v] == 0) continue;
      // A multiplication sign goes in only once the term has something on its left, so a term
      // without a written coefficient does not start with one.
      if (any) out += TimesIn(notation);
      out += FactorIn(variables[v], static_cast<int>(powers[v]), divisor, notation);
      any = true;
    }
  }
  return out;
}

// numerator / denominator (the denominator 1 left out); brackets only round
// a side of more than one term.
std::string QuotientIn(const Polynomial& numerator, const Polynomial& denominator, int divisor, Notation notation) {
  const std::string top = PolynomialIn(numerator, divisor, notation);
  // The order of the tests matters: the first term is read only after the denominator is known to
  // be a nonzero constant.
  if (denominator.IsZero() || (denominator.IsConstant() && denominator.Terms()[0].coefficient.IsOne())) return top;
  const std::string bottom = PolynomialIn(denominator, divisor, notation);
  auto bracket = [](const Polynomial& p, const std::string& text) {
    // A single negative term gets brackets too, so that its minus visibly belongs to the
    // numerator: "(-cos x)/2".
    const bool single = p.Terms().size() == 1 && !p.Terms()[0].coefficient.IsNegative();
    return single ? text : "(" + text + ")";
  };
  switch (notation) {
    case Notation::kLatex: return "\\frac{" + top + "}{" + bottom + "}";
    case Notation::kMathml: return "<mfrac><mrow>" + top + "</mrow><mrow>" + bottom + "</mrow></mfrac>";
    case Notation::kSpoken: return "дробь: " + top + ", делённое на " + bottom;
    case Notation::kText:
    case Notation::kUnicode:
    case Notation::kCas: {
      // A denominator of one term is a product: a/(2*cos x*sin x) needs its brackets.
      const bool plainNumber = denominator.IsConstant();
      return bracket(numerator, top) + "/" + (plainNumber ? bottom : "(" + bottom + ")");
    }
  }
  return top;
}

// The factor's own name when it is cos(my), sin(my), ch(my) or sh(my) made
// primitive: "cos(2x) ≠ 0" rather than "2*cos^2x-1 ≠ 0".
// `implied`: the variables whose conditions the function's own implies
// (sin 20x != 0 holds sin x != 0 and cos x != 0 in it).
std::string ConditionIn(const Polynomial& condition, int divisor, Notation notation, Monomial* implied = nullptr) {
  // Tries to recognise the polynomial as a multiple-angle function by generating candidates near
  // its degree and comparing them with it. If none matches, the polynomial itself is printed.
  const Monomial degrees = condition.Degrees();
  const bool hyperbolic = degrees.Ch() != 0 || degrees.Sh() != 0;
  const bool trigonometric = degrees.Cos() != 0 || degrees.Sin() != 0;
  // Cleared first, so that each path which does not print a multiple-angle name reports nothing as
  // implied.
  if (implied) *implied = Monomial{};
  // Holds when exactly one kind of function occurs. A constant, or a mix of trigonometric and
  // hyperbolic functions, cannot match a single multiple-angle name.
  if (hyperbolic != trigonometric) {
    const unsigned partner = hyperbolic ? degrees.Ch() : degrees.Cos();
    for (int k = 0; k < 6; ++k) {
      // sin(my) = sin y * U(cos y) and an odd cos(my) lose a factor cos y to
      // conditions of their own: m may be the degree plus 1 or 2.
      const int sine = k % 2;
      // With degree d the tries run cos dy, sin (d+1)y, cos (d+1)y, sin (d+2)y, cos (d+2)y, sin
      // (d+3)y. The order decides between equal forms: 2cos²y-1 is also what remains of sin 4y,
      // but cos 2y is met first and gives the shorter name.
      const int m = static_cast<int>(partner) + k / 2 + sine;
      Polynomial candidate = sine ? SinOfMultiple(m, hyperbolic) : CosOfMultiple(m, hyperbolic);
      // A zero candidate has no common monomial or content to divide by.
      if (candidate.IsZero()) continue;
      // Whole powers of the variables are taken out and kept, because they become the implied
      // conditions. For sin 3y = sin y·(4cos²y-1) this is sin y, and what remains matches the
      // condition 4cos²y-1 with d = 2 and m = 3.
      const Monomial common = candidate.CommonMonomial();
      candidate.DivideBy(common);
      // Dividing out the common number makes the candidate primitive; without this, a multiple of
      // the condition would not compare equal to it.
      candidate.DivideExactly(candidate.Content());
      // sin(my) = sin y * U: its factor sin y is a condition of its own.
      if (candidate == condition && m > 1) {
        const Function f = hyperbolic ? (sine ? Function::kSh : Function::kCh) : (sine ? Function::kSin : Function::kCos);
        // The short name is printed only for functions of plain x. With another divisor the loop
        // finds no name to return, the polynomial is written out, and implied stays empty.
        if (divisor == 1) {
          if (implied) *implied = common;
          Sum sum;
          // Here the second member carries the multiple and the power is 1, the reverse of the
          // factors in PolynomialIn: this is cos 3x and not cos³x.
          const Factor factor{f, m, 1};
          sum.Add(false, 1, std::span(&factor, 1));
          return SumIn(sum, notation);
        }
      }
    }
  }
  return PolynomialIn(condition, divisor, notation);
}

std::string NotEqualZero(Notation notation) {
  switch (notation) {
    case Notation::kText:
    case Notation::kUnicode: return " ≠ 0";
    case Notation::kCas: return " != 0";
    case Notation::kLatex: return " \\neq 0";
    case Notation::kMathml: return "<mo>≠</mo><mn>0</mn>";
    case Notation::kSpoken: return " не равно нулю";
  }
  return " != 0";
}

// The spaces are part of the result, so callers add none; WitnessLine removes the leading one
// where its words already end in a space.
std::string EqualsIn(Notation notation) {
  switch (notation) {
    case Notation::kMathml: return "<mo>=</mo>";
    case Notation::kSpoken: return " равно ";
    case Notation::kText:
    case Notation::kUnicode:
    case Notation::kLatex:
    case Notation::kCas: return " = ";
  }
  return " = ";
}

// " ≈ ", or in words for speech.
std::string About(Notation notation) { return notation == Notation::kSpoken ? " примерно " : " ≈ "; }

// At most six significant digits, with trailing zeros dropped: a third gives "0.333333" and a half
// "0.5".
std::string Decimal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

// An angle is either a rational multiple of pi or a plain rational, which goes to RationalIn. A
// numerator of 1 before pi is left empty, so text gives "pi/3" but "5*pi/6".
std::string AngleIn(const Witness::Angle& angle, Notation notation) {
  const std::string p = angle.numerator == 1 && angle.ofPi ? "" : std::to_string(angle.numerator);
  const std::string q = std::to_string(angle.denominator);
  if (!angle.ofPi) return RationalIn({Integer(angle.numerator), Integer(angle.denominator)}, notation);
  switch (notation) {
    case Notation::kText:
    case Notation::kCas: return (p.empty() ? "" : p + "*") + "pi" + (q == "1" ? "" : "/" + q);
    case Notation::kUnicode: return p + "π" + (q == "1" ? "" : "/" + q);
    case Notation::kLatex: return "\\frac{" + p + "\\pi}{" + q + "}";
    case Notation::kMathml: return "<mfrac><mrow>" + (p.empty() ? "" : "<mn>" + p + "</mn>") + "<mi>π</mi></mrow><mn>" + q + "</mn></mfrac>";
    case Notation::kSpoken: return (p.empty() ? "" : p + " ") + "пи на " + q;
  }
  return {};
}

std::string WitnessLine(const Witness& w, Notation notation) {
  std::string point;
  // Each coordinate is wrapped as a formula of its own, so the comma between two of them belongs
  // to the sentence. The values are those of the functions at x/divisor, for example "cos(x/2) =
  // 3/5".
  auto coordinate = [&](Function f, const Rational& value) {
    if (!point.empty()) point += ", ";
    point += Inline(FactorIn(f, 1, w.divisor, notation) + EqualsIn(notation) + RationalIn(value, notation), notation);
  };
  if (w.trigonometric) {
    coordinate(Function::kCos, w.cos);
    coordinate(Function::kSin, w.sin);
  }
  if (w.hyperbolic) {
    coordinate(Function::kCh, w.ch);
    coordinate(Function::kSh, w.sh);
  }
  // "левая часть = 1/2": the words, then "= value" as one formula.
  // "часть" is feminine: speech says "равна" here.
  std::string equals = notation == Notation::kSpoken ? "равна " : EqualsIn(notation);
  // The words before it already end in a space, and inside LaTeX's dollar signs the formula should
  // begin with the equals sign itself.
  if (!equals.empty() && equals[0] == ' ') equals.erase(0, 1);
  return "при " + point + ": левая часть " + Inline(equals + RationalIn(w.left, notation), notation) + ", правая " +
         Inline(equals + RationalIn(w.right, notation), notation);
}

}  // namespace

// coefficient * function(multiple x / divisor), the coefficient's sign left
// to the caller.
std::string MultipleIn(const Answer::Multiple& term, int divisor, Notation notation) {
  const Integer magnitude = term.coefficient.Abs();
  // A multiple of 0 stands for the constant term: the function is ignored and the coefficient is
  // printed even when it is 1.
  if (term.multiple == 0) return NumberIn(magnitude, notation);
  std::string out;
  if (!magnitude.IsOne()) out = NumberIn(magnitude, notation) + TimesIn(notation);
  // Reduces multiple/divisor before choosing the form: 4 over 2 becomes 2 over 1 and goes through
  // a Sum as a function of 2x, while 3 over 2 stays a fraction and is written below as 3x/2. The
  // multiple is nonzero here, so g is at least 1.
  const int g = std::gcd(term.multiple, divisor);
  const int top = term.multiple / g;
  const int bottom = divisor / g;
  if (bottom == 1) {
    Sum sum;
    const Factor factor{term.function, top, 1};
    sum.Add(false, 1, std::span(&factor, 1));
    return out + SumIn(sum, notation);
  }
  const FunctionRow& names = NamesOf(term.function);
  const std::string t = top == 1 ? "" : std::to_string(top);
  const std::string b = std::to_string(bottom);
  switch (notation) {
    case Notation::kText:
    case Notation::kUnicode:
      return out + std::string(names.plain) + "(" + t + "x" + (bottom == 1 ? "" : "/" + b) + ")";
    case Notation::kCas:
      // CAS input needs the product spelled out, "(3*x/2)", where text and Unicode write "(3x/2)".
      return out + std::string(names.cas) + "(" + (t.empty() ? "" : t + "*") + "x" + (bottom == 1 ? "" : "/" + b) + ")";
    case Notation::kLatex:
      return out + std::string(names.latex) + " " + (bottom == 1 ? t + "x" : "\\frac{" + t + "x}{" + b + "}");
    case Notation::kMathml:
      return out + "<mi>" + std::string(names.plain) + "</mi><mo>&#x2061;</mo>" +
             (bottom == 1 ? "<mrow>" + (t.empty() ? "" : "<mn>" + t + "</mn>") + "<mi>x</mi></mrow>"
                          : "<mfrac><mrow>" + (t.empty() ? "" : "<mn>" + t + "</mn>") + "<mi>x</mi></mrow><mn>" + b +
                                "</mn></mfrac>");
    case Notation::kSpoken:
      return out + std::string(names.words) + " " + (t.empty() ? "" : t + " ") + "икс" + (bottom == 1 ? "" : " на " + b);
  }
  return out;
}

std::string PrintDifference(const Answer& answer, Notation notation) {
  // The form in multiple angles is preferred whenever it has been filled in: a signed sum over one
  // common integer divisor. Otherwise the quotient of polynomials at the end is printed.
  if (!answer.differenceMultiples.empty()) {
    std::string top;
    bool first = true;
    for (const Answer::Multiple& term : answer.differenceMultiples) {
      // SignIn writes the sign and MultipleIn only the magnitude, so a negative coefficient does
      // not show its minus twice.
      top += SignIn(term.coefficient.IsNegative(), first, notation) + MultipleIn(term, answer.divisor, notation);
      first = false;
    }
    if (answer.differenceMultiplesDivisor.IsOne()) return top;
    const std::string under = answer.differenceMultiplesDivisor.ToString();
    const bool single = answer.differenceMultiples.size() == 1 && !answer.differenceMultiples[0].coefficient.IsNegative();
    switch (notation) {
      case Notation::kLatex: return "\\frac{" + top + "}{" + under + "}";
      case Notation::kMathml: return "<mfrac><mrow>" + top + "</mrow><mn>" + under + "</mn></mfrac>";
      case Notation::kSpoken: return "дробь: " + top + ", делённое на " + under;
      // "cos 22x/6" would read as cos(22x/6): text and unicode keep the brackets.
      case Notation::kText:
      case Notation::kUnicode: return "(" + top + ")/" + under;
      // A CAS argument already has its own brackets, so a single positive term needs none before
      // the slash; a sum or a leading minus still does.
      case Notation::kCas: return (single ? top : "(" + top + ")") + "/" + under;
    }
  }
  return QuotientIn(answer.differenceNumerator, answer.differenceDenominator, answer.divisor, notation);
}

// Builds the whole report as lines that each end in a newline. A proof gives one line with its
// conditions, undefined and unchecked answers one line with the reason, and a refutation goes on
// to the witness, the difference and the wrong coefficients.
std::string PrintAnswer(const Answer& answer, Notation notation) {
  std::string out;
  std::string where;
  if (answer.line > 0 || answer.failed > 0) {
    where = answer.line > 0 ? "строка " + std::to_string(answer.line + 1) : "";
    if (answer.failed > 0) where += (where.empty() ? "" : ", ") + std::string("равенство ") + std::to_string(answer.failed + 1);
    where += ": ";
  }
  switch (answer.verdict) {
    case Verdict::kProved: {
      out = "верно";
      // Two passes are needed: a condition can be made redundant by one that comes later, so all
      // the implied monomials must be known before the first condition is written.
      std::vector<std::string> texts(answer.conditions.size());
      std::vector<Monomial> implied(answer.conditions.size());
      for (std::size_t i = 0; i < answer.conditions.size(); ++i)
        texts[i] = ConditionIn(answer.conditions[i], answer.divisor, notation, &implied[i]);
      std::string conditions;
      for (std::size_t i = 0; i < answer.conditions.size(); ++i) {
        const Polynomial& c = answer.conditions[i];
        bool redundant = false;
        // Only a bare monomial can be dropped. If cos 3x ≠ 0 is listed, its implied factor cos x
        // makes a separate cos x ≠ 0 superfluous.
        if (c.IsMonomial()) {
          const Monomial v = c.Terms()[0].monomial;
          for (std::size_t j = 0; j < implied.size(); ++j)
            if (j != i && ((v.Cos() && implied[j].Cos()) || (v.Sin() && implied[j].Sin()) ||
                           (v.Ch() && implied[j].Ch()) || (v.Sh() && implied[j].Sh())))
              redundant = true;
        }
        if (redundant) continue;
        if (!conditions.empty()) conditions += ", ";
        conditions += Inline(texts[i] + NotEqualZero(notation), notation);
      }
      if (!conditions.empty()) out += " при " + conditions;
      return out + "\n";
    }
    case Verdict::kUndefined: return where + "не определено: " + answer.reason + "\n";
    case Verdict::kOutside: return where + "не проверяется: " + answer.reason + "\n";
    // Leaves the switch for the longer report below; the other named verdicts have returned by
    // then.
    case Verdict::kRefuted: break;
  }
  out = where + "неверно\n";
  if (answer.witness) {
    const Witness& w = *answer.witness;
    out += WitnessLine(w, notation) + "\n";
    // The point above is given by exact rational values, while an angle's two sides are
    // floating-point numbers; hence the "≈" and the rounded decimals.
    if (w.angle) {
      out += "при " + Inline(std::string(notation == Notation::kMathml ? "<mi>x</mi>" : notation == Notation::kSpoken ? "икс" : "x") +
                                 EqualsIn(notation) + AngleIn(*w.angle, notation),
                             notation) +
             ": левая часть" + About(notation) + Decimal(w.angle->left) + ", правая" + About(notation) +
             Decimal(w.angle->right) + "\n";
    }
  }
  // Speech says the signs in words, as the spoken notation does.
  out += std::string(notation == Notation::kSpoken ? "левая часть минус правая равна " : "левая часть − правая = ") +
         Inline(PrintDifference(answer, notation), notation) + "\n";
  // One line for each differing term, with the coefficient given and the one expected. An empty
  // monomial is the constant term, which has no formula to show and is named in words.
  for (const TermDifference& t : answer.terms) {
    out += (t.monomial.empty() ? std::string("у свободного члена")
                               : "у члена " + Inline(SumIn(t.monomial, notation), notation)) +
           " коэффициент " +
           Inline(RationalIn(t.given, notation), notation) + ", а должен быть " +
           Inline(RationalIn(t.expected, notation), notation) + "\n";
  }
  return out;
}

}  // namespace formulas
