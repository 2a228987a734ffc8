// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "formulas/identities/derivation.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"
#include "formulas/identities/reduction.h"
#include "formulas/printers/syntax.h"

namespace formulas {

namespace {

using Id = Expression::Id;
using Item = Expression::Item;

// ---- The captions, one per kind of step.
constexpr std::string_view kDeMoivre = "Формула Муавра";
constexpr std::string_view kBinomialTheorem = "Бином Ньютона";
constexpr std::string_view kCoefficients = "Биномиальные коэффициенты";
constexpr std::string_view kTerms = "Слагаемые суммы";
constexpr std::string_view kPowersOfI = "Степени мнимой единицы";
constexpr std::string_view kPowersOfIApplied = "Раскрываем степени мнимой единицы";
constexpr std::string_view kGrouped = "Группируем действительные и мнимые слагаемые";
constexpr std::string_view kParts = "Действительная часть — косинус, мнимая — синус";
constexpr std::string_view kRealParts = "Приравниваем действительные части";
constexpr std::string_view kImaginaryParts = "Приравниваем мнимые части";
constexpr std::string_view kTangentQuotient = "Тангенс — отношение синуса к косинусу";
constexpr std::string_view kCotangentQuotient = "Котангенс — отношение косинуса к синусу";
// Divided by cos^n x, a term cos^(n-k)x*sin^k x becomes tn^k x. For n = 2, 2*cos x*sin x / (cos^2x
// - sin^2x) turns into 2*tn x / (1 - tn^2x).
constexpr std::string_view kOverCosine = "Делим числитель и знаменатель на n-ю степень косинуса";
constexpr std::string_view kOverSine = "Делим числитель и знаменатель на n-ю степень синуса";
constexpr std::string_view kExponential = "Гиперболические функции через экспоненту";
constexpr std::string_view kPowerN = "Возводим в степень n";
constexpr std::string_view kHalfSums = "Полусумма и полуразность";
// In the half sum of (ch x + sh x)^n and (ch x - sh x)^n the terms of odd k cancel and those of
// even k double, which the division by 2 undoes.
constexpr std::string_view kEvenK = "Остаются слагаемые с чётными k";
constexpr std::string_view kOddK = "Остаются слагаемые с нечётными k";
constexpr std::string_view kHyperbolicTangentQuotient =
    "Гиперболический тангенс — отношение гиперболического синуса к гиперболическому косинусу";
constexpr std::string_view kHyperbolicCotangentQuotient =
    "Гиперболический котангенс — отношение гиперболического косинуса к гиперболическому синусу";
constexpr std::string_view kOverHyperbolicCosine =
    "Делим числитель и знаменатель на n-ю степень гиперболического косинуса";
constexpr std::string_view kOverHyperbolicSine =
    "Делим числитель и знаменатель на n-ю степень гиперболического синуса";

constexpr std::string_view kEuler = "Формула Эйлера";
constexpr std::string_view kHyperbolicCosineExp = "Гиперболический косинус через экспоненту";
constexpr std::string_view kEulerMultiple = "Формула Эйлера для кратных углов";
constexpr std::string_view kHyperbolicMultiple = "Гиперболический косинус кратного аргумента";
constexpr std::string_view kPairs = "Объединяем слагаемые k и n-k";
constexpr std::string_view kOverPowerOfTwo = "Делим на 2 в степени n";

constexpr std::string_view kEulerSine = "Формула Эйлера для синуса";
constexpr std::string_view kHyperbolicSineExp = "Гиперболический синус через экспоненту";
constexpr std::string_view kPowerOfTwoI = "Степень числа 2i";
constexpr std::string_view kHyperbolicSineMultiple = "Гиперболический синус кратного аргумента";
constexpr std::string_view kOverPowerOfTwoI = "Делим на 2 в степени n и на i в степени n";

constexpr std::string_view kMixedForm = "Формула через косинус и синус";
constexpr std::string_view kHyperbolicMixedForm = "Формула через гиперболические косинус и синус";
constexpr std::string_view kPythagorean = "Основное тригонометрическое тождество";
constexpr std::string_view kHyperbolicPythagorean = "Основное тождество гиперболических функций";
constexpr std::string_view kSineByCosine = "Выражаем квадрат синуса через косинус";
constexpr std::string_view kCosineBySine = "Выражаем квадрат косинуса через синус";
constexpr std::string_view kHyperbolicSineByCosine =
    "Выражаем квадрат гиперболического синуса через гиперболический косинус";
constexpr std::string_view kHyperbolicCosineBySine =
    "Выражаем квадрат гиперболического косинуса через гиперболический синус";
constexpr std::string_view kPowersExpanded = "Раскрываем степени по биному Ньютона";
constexpr std::string_view kBracketsOpened = "Раскрываем скобки";
constexpr std::string_view kCollected = "Приводим подобные слагаемые";

// Builds the steps of one derivation into its Expression.
class Builder {
 public:
  // Keeps references into d and copies d.n, so d.n must be set before the Builder is made and d
  // must outlive it.
  Builder(Derivation& d) : d_(d), e_(d.expression), n_(d.n) {}

  // Each inner vector is one chain a = b = c. With listed set, WalkStep puts the equations on one
  // line with separators instead of one per line.
  void Step(std::string_view caption, std::vector<std::vector<Id>> equations, bool listed = false) {
    d_.steps.push_back({caption, std::move(equations), listed, false});
  }
  // Adds a step without equations and with the identity flag set; WalkStep then prints d.identity
  // in their place. The closing formula thus comes from the identity, not from nodes built here.
  void Final(std::string_view caption) { d_.steps.push_back({caption, {}, false, true}); }

  Id Fn(Function f, int multiple = 1) { return e_.Fn(f, multiple); }
  Id FnPower(Function f, Linear power) { return e_.Fn(f, 1, power); }

  // cos x + i sin x (cos x - i sin x); ch x + sh x (ch x - sh x).
  Id Base(Function cosine, Function sine, bool minus, int multiple = 1) {
    // The circular functions need the unit, cos x + i*sin x, while ch x + sh x is already e^x
    // without it.
    const Id second = IsHyperbolic(cosine) ? Fn(sine, multiple)
                                           : e_.ProductOf({e_.Unit(), Fn(sine, multiple)});
    return e_.SumOf({{Fn(cosine, multiple), false}, {second, minus}});
  }

  // C(n, k) * cos^(n-k)x * (i sin x)^k, or with i^k taken out, or (-1)^k for ch - sh.
  Id GeneralTerm(Function cosine, Function sine, bool unitOutside, bool alternating) {
    std::vector<Id> factors;
    // A Linear {a, b} stands for a + b*k with k the summation index: {0, 1} is k and {n_, -1} is n
    // - k.
    if (alternating) factors.push_back(e_.Power(e_.SumOf({{e_.Number(1), true}}), {0, 1}));
    factors.push_back(e_.Binomial({n_, 0}, {0, 1}));
    if (unitOutside) factors.push_back(e_.Power(e_.Unit(), {0, 1}));
    factors.push_back(FnPower(cosine, {n_, -1}));
    // The sine stands bare when there is no unit at all or when i^k was already pushed as its own
    // factor; otherwise the unit stays inside the bracket, (i*sin x)^k.
    if (IsHyperbolic(cosine) || unitOutside) {
      factors.push_back(FnPower(sine, {0, 1}));
    } else {
      factors.push_back(e_.Power(e_.ProductOf({e_.Unit(), Fn(sine)}), {0, 1}));
    }
    return e_.ProductOf(factors);
  }

  // The even (odd) half of the sum: sum over k of (-1)^k C(n, 2k (+1)) cos^(n-2k(-1))x sin^(2k(+1))x.
  Id HalfSigma(Function cosine, Function sine, bool odd) {
    // Shifts the index so that the power of the sine is 2k or 2k + 1; the same shift enters the
    // binomial, the cosine's power and the upper limit.
    const int first = odd ? 1 : 0;
    std::vector<Id> factors;
    // i^(2k) = (-1)^k, so the circular sums alternate; the hyperbolic ones have no unit and keep
    // plus signs.
    if (!IsHyperbolic(cosine)) factors.push_back(e_.Power(e_.SumOf({{e_.Number(1), true}}), {0, 1}));
    factors.push_back(e_.Binomial({n_, 0}, {first, 2}));
    factors.push_back(FnPower(cosine, {n_ - first, -2}));
    factors.push_back(FnPower(sine, {first, 2}));
    // The integer division gives the last k whose cosine power is not negative. For n = 7 both
    // halves end at k = 3: cos x*sin^6x in the even one, sin^7x in the odd one.
    return e_.Sigma(0, (n_ - first) / 2, e_.ProductOf(factors));
  }

  // One written-out term: coefficient * [i] * cos^(n-k)x * (sin x or (i sin x))^k.
  enum class SineForm { kBracketWithUnit, kUnitResolved, kPlain };
  // Leaves out what would print as nothing: a coefficient of 1 and powers of 0. For n = 3, k = 1
  // with the unit resolved the factors are 3, i, cos^2x and sin x. The sign is the caller's to
  // work out.
  Item WrittenTerm(std::uint64_t c, int k, Function cosine, Function sine, SineForm form,
            bool negative) {
    std::vector<Id> factors;
    if (c != 1) factors.push_back(e_.Number(c));
    // An even power of i is just a sign, an odd one is a sign times i. The sign is set in Terms,
    // so here the parity of k decides whether an i remains.
    if (form == SineForm::kUnitResolved && k % 2 == 1) factors.push_back(e_.Unit());
    if (n_ - k > 0) factors.push_back(e_.Fn(cosine, 1, {n_ - k, 0}));
    if (k > 0) {
      if (form == SineForm::kBracketWithUnit) {
        factors.push_back(e_.Power(e_.ProductOf({e_.Unit(), Fn(sine)}), {k, 0}));
      } else {
        factors.push_back(e_.Fn(sine, 1, {k, 0}));
      }
    }
    // Nothing has been pushed when c is 1 and both powers are 0; the term is then the number 1.
    if (factors.empty()) factors.push_back(e_.Number(1));
    // A single factor is returned as itself, without a product node around it.
    return {factors.size() == 1 ? factors[0] : e_.ProductOf(factors), negative};
  }

  // Writes the binomial sum out term by term for k = 0..n. Binomial throws above n = 29, so this
  // may run only for n up to that limit.
  Id Terms(Function cosine, Function sine, SineForm form, bool alternating) {
    std::vector<Item> terms;
    for (int k = 0; k <= n_; ++k) {
      bool negative = alternating && k % 2 == 1;
      // The powers of i run 1, i, -1, -i, so k mod 4 of 2 or 3 gives a minus. For n = 3: cos^3x +
      // 3i*cos^2x*sin x - 3*cos x*sin^2x - i*sin^3x. This replaces the alternating sign.
      if (form == SineForm::kUnitResolved) negative = (k % 4) >= 2;
      terms.push_back(WrittenTerm(static_cast<std::uint64_t>(Binomial(n_, k)), k, cosine, sine, form, negative));
    }
    return e_.SumOf(terms);
  }

  // A Sum of the model (the window's n: coefficients in 64 bits) as a node.
  Id FromModel(const Sum& sum) {
    std::vector<Item> terms;
    for (const formulas::Term& term : sum) {
      std::vector<Id> factors;
      std::uint64_t c = 0;
      const auto limbs = sum.Coefficient(term);
      // The limbs are stored lowest first, so the loop starts from the top one: limbs {a, b} give
      // b * kBase + a. A coefficient beyond 64 bits would wrap here.
      for (std::size_t i = limbs.size(); i-- > 0;) c = c * Natural::kBase + limbs[i];
      // A coefficient of 1 is written only if the term has no function factor, since the product
      // would otherwise be empty.
      if (c != 1 || term.factorCount == 0) factors.push_back(e_.Number(c));
      for (const Factor& f : term.Factors()) factors.push_back(e_.Fn(f.function, f.multiple, {f.power, 0}));
      terms.push_back({factors.size() == 1 ? factors[0] : e_.ProductOf(factors), term.negative});
    }
    return e_.SumOf(terms);
  }

  // The values of C(n, k), k = 0..n.
  void CoefficientsStep() {
    std::vector<std::vector<Id>> equations;
    for (int k = 0; k <= n_; ++k) {
      equations.push_back(
          {e_.Binomial({n_, 0}, {k, 0}), e_.Number(static_cast<std::uint64_t>(Binomial(n_, k)))});
    }
    // Listed, so that the n + 1 short equations run on in one line.
    Step(kCoefficients, std::move(equations), true);
  }

  // Raises cos x + i*sin x to the power n, expands it, and separates what has an i from what has
  // none; the real part is cos nx and the imaginary part sin nx. Steps print in the order they are
  // added, so the calls below are the order of the argument.
  void Trigonometric(Function function) {
    const Function c = CosineOf(function);
    const Function s = SineOf(function);
    const bool written = n_ <= kWrittenOutMaxN;
    // One node serves as the left side of several steps. An Id may be used in many equations
    // because the walk only reads the expression.
    const Id power = e_.Power(Base(c, s, false), {n_, 0});
    Step(kDeMoivre, {{Base(c, s, false, n_), power}});
    Step(kBinomialTheorem, {{power, e_.Sigma(0, n_, GeneralTerm(c, s, false, false))}});
    if (written) {
      CoefficientsStep();
      Step(kTerms, {{power, Terms(c, s, SineForm::kBracketWithUnit, false)}});
    }
    // Shows just the powers that n needs: none for n = 1, i^2 = -1 from n = 2, i^3 = -i from 3 and
    // i^4 = 1 from 4, after which they repeat.
    if (n_ >= 2) {
      std::vector<std::vector<Id>> powers{{e_.Power(e_.Unit(), {2, 0}), e_.SumOf({{e_.Number(1), true}})}};
      if (n_ >= 3) powers.push_back({e_.Power(e_.Unit(), {3, 0}), e_.SumOf({{e_.Unit(), true}})});
      if (n_ >= 4) powers.push_back({e_.Power(e_.Unit(), {4, 0}), e_.Number(1)});
      Step(kPowersOfI, std::move(powers), true);
    }
    if (written) {
      Step(kPowersOfIApplied, {{power, Terms(c, s, SineForm::kUnitResolved, false)}});
      // Both parts come from ExpansionSum as sums without a unit, so the i is put in front of the
      // imaginary one below. For n = 2: (cos^2x - sin^2x) + i*2*cos x*sin x.
      const Id real = FromModel(ExpansionSum(c, n_));
      const Id imaginary = FromModel(ExpansionSum(s, n_));
      Step(kGrouped, {{power, e_.SumOf({{real, false}, {e_.ProductOf({e_.Unit(), imaginary}), false}})}});
    } else {
      // Too many terms to write out: i^k is first taken out of the bracket, then the sum is split
      // by the parity of k, where i^(2k) = (-1)^k and i^(2k+1) = (-1)^k*i.
      Step(kPowersOfIApplied, {{power, e_.Sigma(0, n_, GeneralTerm(c, s, true, false))}});
      Step(kGrouped, {{power, e_.SumOf({{HalfSigma(c, s, false), false},
                                        {e_.ProductOf({e_.Unit(), HalfSigma(c, s, true)}), false}})}});
    }
    // Both equations are shown whichever function was asked for, because the quotients need sine
    // and cosine together.
    Step(kParts, {{Fn(c, n_), e_.Re(power)}, {Fn(s, n_), e_.Im(power)}});
    // Does nothing for sine and cosine. It has to come before Final, which closes the list of
    // steps.
    Quotients(function, c, s, kTangentQuotient, kCotangentQuotient);
    switch (RoleOf(function)) {
      case Role::kCosine: return Final(kRealParts);
      case Role::kSine: return Final(kImaginaryParts);
      case Role::kTangent: return Final(kOverCosine);
      case Role::kCotangent: return Final(kOverSine);
    }
  }

  // tn = sin/cos (ctg = cos/sin) with the parts written out or as sums.
  void Quotients(Function function, Function c, Function s, std::string_view tangent,
                 std::string_view cotangent) {
    // Sine and cosine end with their own part, so they have no quotient step.
    if (!IsFraction(function)) return;
    const bool cotangentLike = IsCotangent(function);
    const bool written = n_ <= kWrittenOutMaxN;
    // The expansion of the cosine holds the even powers of sin x and that of the sine the odd
    // ones, hence the names. The sigma forms cover the n whose terms are not written out.
    const Id even = written ? FromModel(ExpansionSum(c, n_)) : HalfSigma(c, s, false);
    const Id odd = written ? FromModel(ExpansionSum(s, n_)) : HalfSigma(c, s, true);
    if (cotangentLike) {
      Step(cotangent, {{Fn(function, n_), e_.Fraction(Fn(c, n_), Fn(s, n_)), e_.Fraction(even, odd)}});
    } else {
      // A chain of three, for n = 2: tn 2x = sin 2x / cos 2x = 2*cos x*sin x / (cos^2x - sin^2x).
      // Dividing through by the n-th power is left to the final step.
      Step(tangent, {{Fn(function, n_), e_.Fraction(Fn(s, n_), Fn(c, n_)), e_.Fraction(odd, even)}});
    }
  }

  // Takes e^x = ch x + sh x and e^-x = ch x - sh x, raises both to the power n, and gets ch nx as
  // half the sum and sh nx as half the difference. Two expansions do the work that the imaginary
  // unit does for the circular functions.
  void Hyperbolic(Function function) {
    const Function c = CosineOf(function);
    const Function s = SineOf(function);
    const bool written = n_ <= kWrittenOutMaxN;
    Step(kExponential, {{Base(c, s, false), e_.Exp(false, false, 1)},
                        {Base(c, s, true), e_.Exp(true, false, 1)}});
    // The two powers reappear as left sides and inside the half sums, so they are built once and
    // shared by Id.
    const Id plus = e_.Power(Base(c, s, false), {n_, 0});
    const Id minus = e_.Power(Base(c, s, true), {n_, 0});
    // Each chain reaches the power by way of e^(nx) = (e^x)^n: the left end is the formula for nx,
    // the right end is the power that the next step expands.
    Step(kPowerN, {{Base(c, s, false, n_), e_.Exp(false, false, n_),
                    e_.Power(e_.Exp(false, false, 1), {n_, 0}), plus},
                   {Base(c, s, true, n_), e_.Exp(true, false, n_),
                    e_.Power(e_.Exp(true, false, 1), {n_, 0}), minus}});
    // The expansion of ch x - sh x differs just by the factor (-1)^k, which the last argument of
    // GeneralTerm asks for.
    Step(kBinomialTheorem, {{plus, e_.Sigma(0, n_, GeneralTerm(c, s, false, false))},
                            {minus, e_.Sigma(0, n_, GeneralTerm(c, s, false, true))}});
    if (written) {
      CoefficientsStep();
      Step(kTerms, {{plus, Terms(c, s, SineForm::kPlain, false)},
                    {minus, Terms(c, s, SineForm::kPlain, true)}});
    }
    const Id two = e_.Number(2);
    // For n = 2 the powers are ch^2x + 2*ch x*sh x + sh^2x and the same with a minus in the
    // middle: half the sum is ch^2x + sh^2x, half the difference 2*ch x*sh x.
    Step(kHalfSums, {{Fn(c, n_), e_.Fraction(e_.SumOf({{plus, false}, {minus, false}}), two)},
                     {Fn(s, n_), e_.Fraction(e_.SumOf({{plus, false}, {minus, true}}), two)}});
    Quotients(function, c, s, kHyperbolicTangentQuotient, kHyperbolicCotangentQuotient);
    switch (RoleOf(function)) {
      case Role::kCosine: return Final(kEvenK);
      case Role::kSine: return Final(kOddK);
      case Role::kTangent: return Final(kOverHyperbolicCosine);
      case Role::kCotangent: return Final(kOverHyperbolicSine);
    }
  }

  // function(nx) in `in` x alone: the mixed form, the square of the other
  // function replaced by the Pythagorean identity, the powers of the bracket
  // expanded, and the like terms collected (the last step, FormIdentity).
  void Form(Function function, Function in) {
    // Expects a sine or cosine of either kind in `function` and, in `in`, one of the same pair.
    // DeriveForm sends quotients elsewhere and calls FormIdentity before it gets here.
    const Function c = CosineOf(function);
    const Function s = SineOf(function);
    const bool hyperbolic = IsHyperbolic(function);
    const bool inCosine = in == c;
    const Function other = inCosine ? s : c;
    const bool written = n_ <= kWrittenOutMaxN;
    // The term of k: C(n, 2k + first) c^(n - first - 2k) s^(first + 2k).
    const int first = function == s ? 1 : 0;
    // The last k that leaves no negative power: for cos 5x it is 2 (powers 5, 3, 1 of the cosine),
    // for sin 5x also 2 (powers 4, 2, 0).
    const int last = (n_ - first) / 2;
    // The other function's power has one parity in every term; an odd one
    // leaves the other function itself in front.
    const bool front = (inCosine ? first : n_ - first) % 2 == 1;
    // The power of `in` in term k: falling by 2 when `in` is the cosine, rising by 2 when it is
    // the sine.
    auto inPower = [&](int k) { return inCosine ? n_ - first - 2 * k : first + 2 * k; };
    // How many squares of the other function term k holds once the one in front is taken out. For
    // cos 5x in sin x the cosine powers 5, 3, 1 leave cos x in front and bracket powers 2, 1, 0.
    auto bracketPower = [&](int k) { return inCosine ? k : (n_ - first - (front ? 1 : 0)) / 2 - k; };
    // other^2 = u + v: 1 - cos^2, 1 - sin^2, ch^2 - 1, 1 + sh^2; each {negative, power of `in`}.
    struct Part {
      bool negative;
      int power;
    };
    // u is the part printed first, so the hyperbolic bracket reads sh^2 = ch^2 - 1 but ch^2 = 1 +
    // sh^2. The expansions below take u to the power m - j and v to the power j.
    const Part u = hyperbolic && inCosine ? Part{false, 2} : Part{false, 0};
    const Part v = hyperbolic ? (inCosine ? Part{true, 0} : Part{false, 2}) : Part{true, 2};
    auto part = [&](Part p) { return p.power == 0 ? e_.Number(1) : FnPower(in, {p.power, 0}); };
    auto bracket = [&] { return e_.SumOf({{part(u), u.negative}, {part(v), v.negative}}); };
    // For sin 3x in cos x this gives sin x*(...), as an odd power of the sine cannot be written in
    // squares alone.
    auto frontTimes = [&](Id sum) { return front ? e_.ProductOf({Fn(other), sum}) : sum; };
    // coefficient * in^power * more, as one item.
    auto term = [&](bool negative, std::uint64_t coefficient, int power, Id more, bool hasMore) {
      std::vector<Id> factors;
      // A coefficient of 1 stays when nothing else would be left in the term. `more` is read only
      // if hasMore is set, so callers without it pass 0.
      if (coefficient != 1 || (power == 0 && !hasMore)) factors.push_back(e_.Number(coefficient));
      if (power != 0) factors.push_back(FnPower(in, {power, 0}));
      if (hasMore) factors.push_back(more);
      return Item{factors.size() == 1 ? factors[0] : e_.ProductOf(factors), negative};
    };

    Step(hyperbolic ? kHyperbolicMixedForm : kMixedForm,
         {{Fn(function, n_), written ? FromModel(ExpansionSum(function, n_)) : HalfSigma(c, s, first == 1)}});
    const Id square = FnPower(other, {2, 0});
    Step(hyperbolic ? kHyperbolicPythagorean : kPythagorean, {{square, bracket()}});
    const std::string_view substituted =
        hyperbolic ? (inCosine ? kHyperbolicSineByCosine : kHyperbolicCosineBySine)
                   : (inCosine ? kSineByCosine : kCosineBySine);
    // For larger n the substitution is shown under the sigma sign and the derivation goes straight
    // to the collected result, leaving out the steps that open brackets.
    if (!written) {
      std::vector<Id> factors;
      if (!hyperbolic) factors.push_back(e_.Power(e_.SumOf({{e_.Number(1), true}}), {0, 1}));
      factors.push_back(e_.Binomial({n_, 0}, {first, 2}));
      factors.push_back(inCosine ? FnPower(in, {n_ - first, -2}) : FnPower(in, {first, 2}));
      // Same power as bracketPower(k), written with k as a symbol: k itself in cos x,
      // bracketPower(0) - k in sin x. For cos 40x in sin x that is 20 - k.
      factors.push_back(e_.Power(bracket(), inCosine ? Linear{0, 1} : Linear{bracketPower(0), -1}));
      Step(substituted, {{Fn(function, n_), frontTimes(e_.Sigma(0, last, e_.ProductOf(factors)))}});
      return Final(kCollected);
    }
    std::vector<Item> terms;
    // The largest bracket power met. It is gathered over the loop because the power rises with k
    // for the cosine and falls for the sine; the steps after the loop depend on it.
    int highest = 0;
    for (int k = 0; k <= last; ++k) {
      const int m = bracketPower(k);
      highest = std::max(highest, m);
      const Id power = m == 1 ? bracket() : e_.Power(bracket(), {m, 0});
      // Signs alternate for the circular functions only. cos 4x in cos x gives cos^4x -
      // 6*cos^2x*(1 - cos^2x) + (1 - cos^2x)^2. With m = 0 the bracket is left out of the term.
      terms.push_back(term(!hyperbolic && k % 2 == 1, static_cast<std::uint64_t>(Binomial(n_, 2 * k + first)),
                           inPower(k), power, m != 0));
    }
    Step(substituted, {{Fn(function, n_), frontTimes(e_.SumOf(terms))}});
    // A bracket to the first power needs no binomial, so this step appears from the second power
    // on.
    if (highest >= 2) {
      std::vector<std::vector<Id>> powers;
      for (int m = 2; m <= highest; ++m) {
        std::vector<Item> expanded;
        for (int j = 0; j <= m; ++j) {
          // The sign of u^(m-j)*v^j: each negative part counts when its power is odd, and two
          // minuses cancel. For m = 2 in cos x: 1 - 2*cos^2x + cos^4x.
          const bool negative = (u.negative && (m - j) % 2 == 1) != (v.negative && j % 2 == 1);
          expanded.push_back(term(negative, static_cast<std::uint64_t>(Binomial(m, j)),
                                  u.power * (m - j) + v.power * j, 0, false));
        }
        powers.push_back({e_.Power(bracket(), {m, 0}), e_.SumOf(expanded)});
      }
      Step(kPowersExpanded, std::move(powers));
    }
    // With no bracket in any term, as for sin 2x = sin x*(2*cos x), there is nothing to open and
    // the collected form follows at once.
    if (highest >= 1) {
      std::vector<Item> flat;
      for (int k = 0; k <= last; ++k) {
        const int m = bracketPower(k);
        const auto coefficient = static_cast<std::uint64_t>(Binomial(n_, 2 * k + first));
        for (int j = 0; j <= m; ++j) {
          // Three signs combine by parity: that of term k, of u and of v. In cos 4x, k = 1 and j =
          // 1 has a minus from k and one from v, giving +6*cos^4x.
          const bool negative = (!hyperbolic && k % 2 == 1) != ((u.negative && (m - j) % 2 == 1) !=
                                                                 (v.negative && j % 2 == 1));
          // The coefficients multiply and the powers of `in` add. cos 4x gives cos^4x - 6*cos^2x +
          // 6*cos^4x + 1 - 2*cos^2x + cos^4x, which collects to 8*cos^4x - 8*cos^2x + 1.
          flat.push_back(term(negative, coefficient * static_cast<std::uint64_t>(Binomial(m, j)),
                              inPower(k) + u.power * (m - j) + v.power * j, 0, false));
        }
      }
      Step(kBracketsOpened, {{Fn(function, n_), frontTimes(e_.SumOf(flat))}});
    }
    // Like terms are not added up here: the collected form is the identity that FormIdentity
    // supplied.
    Final(kCollected);
  }

  // sin^n x (sh^n x) in the multiples of x: the terms k and n - k pair into
  // cosines of (n - 2k)x for even n, into sines for odd n.
  void SineReduction(Function s) {
    // Writes the sine as a difference of exponentials, raises it to the power n and joins the
    // terms k and n - k. The flag puts the unit in the exponents and in the divisor 2i; sh x uses
    // e^x and a plain 2 on the same path.
    const bool imaginary = !IsHyperbolic(s);
    const Function c = CosineOf(s);
    const bool odd = n_ % 2 == 1;
    const bool written = n_ <= kWrittenOutMaxN;
    // The function of the pairs' multiples, and i in front of them (e^(ijx) - e^(-ijx) = 2i sin(jx)).
    const Function paired = odd ? s : c;
    // A difference of circular exponentials leaves an i that must stay visible until the division
    // by (2i)^n; sums and hyperbolic differences leave none.
    const bool unit = imaginary && odd;
    auto base = [&] { return e_.SumOf({{e_.Exp(false, imaginary, 1), false}, {e_.Exp(true, imaginary, 1), true}}); };
    auto twoI = [&] { return imaginary ? e_.ProductOf({e_.Number(2), e_.Unit()}) : e_.Number(2); };
    auto minusOneToK = [&] { return e_.Power(e_.SumOf({{e_.Number(1), true}}), {0, 1}); };
    auto withUnit = [&](std::vector<Id> factors) {
      // Puts the i just before the last factor, as in 2*i*sin 3x. The list must hold at least one
      // factor, or end() - 1 is out of range.
      if (unit) factors.insert(factors.end() - 1, e_.Unit());
      return e_.ProductOf(factors);
    };
    const Id power = e_.Power(base(), {n_, 0});
    Step(imaginary ? kEulerSine : kHyperbolicSineExp, {{Fn(s), e_.Fraction(base(), twoI())}});
    Step(kPowerN, {{e_.Fn(s, 1, {n_, 0}), e_.Power(e_.Fraction(base(), twoI()), {n_, 0}),
                    e_.Fraction(power, e_.Power(twoI(), {n_, 0}))}});
    if (imaginary) {
      // (2i)^n = 2^n i^n = +-2^n or +-2^n i.
      const Id twoToN = e_.Power(e_.Number(2), {n_, 0});
      const Id value = odd ? e_.ProductOf({e_.Power(e_.Number(2), {n_, 0}), e_.Unit()})
                           : e_.Power(e_.Number(2), {n_, 0});
      // The sign of i^n turns with every second n: minus for 2 and 3, plus for 4 and 5. So (2i)^3
      // = -2^3*i and (2i)^4 = 2^4.
      const bool negative = (n_ / 2) % 2 == 1;
      Step(kPowerOfTwoI, {{e_.Power(twoI(), {n_, 0}), e_.ProductOf({twoToN, e_.Power(e_.Unit(), {n_, 0})}),
                           e_.SumOf({{value, negative}})}});
    }
    const Id general = e_.ProductOf({e_.Binomial({n_, 0}, {0, 1}), e_.Power(e_.Exp(false, imaginary, 1), {n_, -1}),
                                     e_.Power(e_.SumOf({{e_.Exp(true, imaginary, 1), true}}), {0, 1})});
    // The same term with both exponentials merged, e^(n-k) and e^(-k) making n - 2k in the
    // exponent, and the minus of the second one moved out as (-1)^k.
    const Id joined = e_.ProductOf({minusOneToK(), e_.Binomial({n_, 0}, {0, 1}), e_.ExpOf(imaginary, {n_, -2})});
    Step(kBinomialTheorem, {{power, e_.Sigma(0, n_, general), e_.Sigma(0, n_, joined)}});
    // The middle term of an even n, (-1)^(n/2) C(n, n/2).
    const bool middleNegative = (n_ / 2) % 2 == 1;
    if (written) {
      CoefficientsStep();
      std::vector<Item> terms;
      for (int k = 0; k <= n_; ++k) {
        // Runs from n down to -n in steps of 2. Exp takes the sign and the size apart, so a
        // negative j is passed as a flag and -j.
        const int j = n_ - 2 * k;
        const auto c2 = static_cast<std::uint64_t>(Binomial(n_, k));
        const Id exp = e_.Exp(j < 0, imaginary, j < 0 ? -j : j);
        // j reaches 0 at k = n/2 of an even n, where the exponential is 1 and the bare coefficient
        // is the term.
        if (j == 0) terms.push_back({e_.Number(c2), k % 2 == 1});
        else terms.push_back({c2 == 1 ? exp : e_.ProductOf({e_.Number(c2), exp}), k % 2 == 1});
      }
      Step(kTerms, {{power, e_.SumOf(terms)}});
      std::vector<std::vector<Id>> multiples;
      for (int j = n_; j > 0; j -= 2) {
        // The terms k and n - k carry the signs (-1)^k and (-1)^(n-k): equal for even n, giving
        // 2*cos jx, opposite for odd n, giving a sine.
        multiples.push_back({e_.SumOf({{e_.Exp(false, imaginary, j), false}, {e_.Exp(true, imaginary, j), odd}}),
                             withUnit({e_.Number(2), Fn(paired, j)})});
      }
      Step(imaginary ? kEulerMultiple : (odd ? kHyperbolicSineMultiple : kHyperbolicMultiple),
           std::move(multiples), true);
      std::vector<Item> pairs;
      // Stops before the middle, as k and n - k are the same term there. For n = 4 the pairs are
      // 2*cos 4x - 8*cos 2x, and the unpaired 6 follows; for n = 3 they are 2i*sin 3x - 6i*sin x.
      for (int k = 0; 2 * k < n_; ++k) {
        pairs.push_back({withUnit({e_.Number(2 * static_cast<std::uint64_t>(Binomial(n_, k))), Fn(paired, n_ - 2 * k)}),
                         k % 2 == 1});
      }
      if (!odd) pairs.push_back({e_.Number(static_cast<std::uint64_t>(Binomial(n_, n_ / 2))), middleNegative});
      Step(kPairs, {{power, e_.SumOf(pairs)}});
    } else {
      // {-n_, 2} is -(n - 2k), the exponent of the partner term n - k; its sign follows the parity
      // of n as in the written-out pairs.
      const Id both = e_.SumOf({{e_.ExpOf(imaginary, {n_, -2}), false}, {e_.ExpOf(imaginary, {-n_, 2}), odd}});
      // (n - 1)/2 is the largest k with 2k < n, so for even n the middle term stays out of the
      // sum: n = 40 ends at 19 and k = 20 is added below.
      std::vector<Item> pairs{
          {e_.Sigma(0, (n_ - 1) / 2, e_.ProductOf({minusOneToK(), e_.Binomial({n_, 0}, {0, 1}), both})), false}};
      std::vector<Item> multiples{
          {e_.Sigma(0, (n_ - 1) / 2,
                    withUnit({minusOneToK(), e_.Number(2), e_.Binomial({n_, 0}, {0, 1}), e_.FnOf(paired, {n_, -2})})),
           false}};
      // Both sums get the middle term with its own sign, since without it they would not equal the
      // power for even n.
      if (!odd) {
        pairs.push_back({e_.Binomial({n_, 0}, {n_ / 2, 0}), middleNegative});
        multiples.push_back({e_.Binomial({n_, 0}, {n_ / 2, 0}), middleNegative});
      }
      Step(kPairs, {{power, e_.SumOf(pairs)}});
      Step(imaginary ? kEulerMultiple : (odd ? kHyperbolicSineMultiple : kHyperbolicMultiple),
           {{power, e_.SumOf(multiples)}});
    }
    // The caption names i^n as well for the circular sine, because its divisor is (2i)^n and not
    // 2^n.
    Final(imaginary ? kOverPowerOfTwoI : kOverPowerOfTwo);
  }

  // cos^n x (ch^n x) in the multiples of x.
  void Reduction(Function c) {
    // Follows the route of SineReduction with a sum of exponentials instead of a difference, so no
    // signs alternate, no unit appears outside the exponents, and the pairs are cosines for odd
    // and even n alike.
    const bool imaginary = !IsHyperbolic(c);
    const bool written = n_ <= kWrittenOutMaxN;
    auto base = [&] { return e_.SumOf({{e_.Exp(false, imaginary, 1), false}, {e_.Exp(true, imaginary, 1), false}}); };
    const Id power = e_.Power(base(), {n_, 0});
    Step(imaginary ? kEuler : kHyperbolicCosineExp, {{Fn(c), e_.Fraction(base(), e_.Number(2))}});
    Step(kPowerN, {{e_.Fn(c, 1, {n_, 0}), e_.Power(e_.Fraction(base(), e_.Number(2)), {n_, 0}),
                    e_.Fraction(power, e_.Power(e_.Number(2), {n_, 0}))}});
    const Id general = e_.ProductOf({e_.Binomial({n_, 0}, {0, 1}), e_.Power(e_.Exp(false, imaginary, 1), {n_, -1}),
                                     e_.Power(e_.Exp(true, imaginary, 1), {0, 1})});
    const Id joined = e_.ProductOf({e_.Binomial({n_, 0}, {0, 1}), e_.ExpOf(imaginary, {n_, -2})});
    Step(kBinomialTheorem, {{power, e_.Sigma(0, n_, general), e_.Sigma(0, n_, joined)}});
    if (written) {
      CoefficientsStep();
      std::vector<Item> terms;
      for (int k = 0; k <= n_; ++k) {
        // For n = 4 the exponents are 4, 2, 0, -2, -4 with coefficients 1, 4, 6, 4, 1. The one at
        // 0 is written as a number.
        const int j = n_ - 2 * k;
        const auto c2 = static_cast<std::uint64_t>(Binomial(n_, k));
        const Id exp = e_.Exp(j < 0, imaginary, j < 0 ? -j : j);
        if (j == 0) terms.push_back({e_.Number(c2), false});
        else terms.push_back({c2 == 1 ? exp : e_.ProductOf({e_.Number(c2), exp}), false});
      }
      Step(kTerms, {{power, e_.SumOf(terms)}});
      std::vector<std::vector<Id>> multiples;
      // Ends at 2 for even n and at 1 for odd n; the multiple 0 has no partner to be paired with.
      for (int j = n_; j > 0; j -= 2) {
        multiples.push_back({e_.SumOf({{e_.Exp(false, imaginary, j), false}, {e_.Exp(true, imaginary, j), false}}),
                             e_.ProductOf({e_.Number(2), Fn(c, j)})});
      }
      Step(imaginary ? kEulerMultiple : kHyperbolicMultiple, std::move(multiples), true);
      // For n = 4: 2*cos 4x + 8*cos 2x + 6, which the last step divides by 16. The middle
      // coefficient is not doubled.
      std::vector<Item> pairs;
      for (int k = 0; 2 * k < n_; ++k)
        pairs.push_back({e_.ProductOf({e_.Number(2 * static_cast<std::uint64_t>(Binomial(n_, k))), Fn(c, n_ - 2 * k)}), false});
      if (n_ % 2 == 0) pairs.push_back({e_.Number(static_cast<std::uint64_t>(Binomial(n_, n_ / 2))), false});
      Step(kPairs, {{power, e_.SumOf(pairs)}});
    } else {
      // The terms k and n - k side by side, then each pair by Euler's formula.
      const Id paired = e_.SumOf({{e_.ExpOf(imaginary, {n_, -2}), false}, {e_.ExpOf(imaginary, {-n_, 2}), false}});
      std::vector<Item> pairs{
          {e_.Sigma(0, (n_ - 1) / 2, e_.ProductOf({e_.Binomial({n_, 0}, {0, 1}), paired})), false}};
      std::vector<Item> cosines{{e_.Sigma(0, (n_ - 1) / 2,
                                          e_.ProductOf({e_.Number(2), e_.Binomial({n_, 0}, {0, 1}),
                                                        e_.FnOf(c, {n_, -2})})),
                                 false}};
      // The sigma stops below k = n/2, so an even n adds C(n, n/2) once to each of the two sums.
      if (n_ % 2 == 0) {
        pairs.push_back({e_.Binomial({n_, 0}, {n_ / 2, 0}), false});
        cosines.push_back({e_.Binomial({n_, 0}, {n_ / 2, 0}), false});
      }
      Step(kPairs, {{power, e_.SumOf(pairs)}});
      Step(imaginary ? kEulerMultiple : kHyperbolicMultiple, {{power, e_.SumOf(cosines)}});
    }
    Final(kOverPowerOfTwo);
  }

 private:
  // d_ receives the steps, and e_ is the expression inside the same derivation, so the Ids stored
  // in a step are valid for that derivation alone.
  Derivation& d_;
  Expression& e_;
  int n_;
};

// ---- The walk over a step's expression.

using namespace syntax;  // NOLINT: the notations are this walk's vocabulary

// Declared ahead because Walk and WalkBracketed call each other.
template <class S>
void Walk(Writer& w, const Expression& e, Id id);

template <class S>
void WalkBracketed(Writer& w, const Expression& e, Id id, bool bracket) {
  // The same flag opens and closes, so brackets cannot come out unpaired.
  if (bracket) S::BracketOpen(w);
  Walk<S>(w, e, id);
  if (bracket) S::BracketClose(w);
}

template <class S>
void Walk(Writer& w, const Expression& e, Id id) {
  // Prints one node and, through recursion, its children; the notation S supplies the marks while
  // the order and the bracketing are decided here. The references hold because the expression is
  // const during the walk.
  const Node& node = e[id];
  const auto children = e.Children(node);
  // A sum of one positive term needs no brackets: "i*(sin x)" is "i*sin x".
  auto isSum = [&e](Id child) {
    const Node& c = e[child];
    // A lone negative term counts as a sum, so that -1 is bracketed inside a product.
    return c.kind == Node::Kind::kSum && (c.childrenCount > 1 || e.Children(c)[0].negative);
  };
  switch (node.kind) {
    case Node::Kind::kNumber: return S::Number(w, node.number);
    case Node::Kind::kUnit: return S::Unit(w);
    case Node::Kind::kFunction:
      // An argument that depends on k, such as (n - 2k)x, is printed from its Linear; otherwise
      // the plain multiple is used. The exponentials below follow the same rule.
      if (node.argument.perK != 0) return S::FunctionOfLinear(w, node.function, node.argument);
      // A fixed power prints as an ordinary Factor, whereas one with k in it needs its exponent
      // written as an expression.
      if (node.power.IsConstant()) {
        return S::FactorOf(w, Factor{node.function, node.multiple, node.power.constant}, Place::kRight);
      }
      return S::FunctionPower(w, node.function, node.multiple, node.power);
    case Node::Kind::kExp:
      if (node.argument.perK != 0) return S::ExpLinear(w, node.imaginary, node.argument);
      return S::Exp(w, node.negative, node.imaginary, node.multiple);
    case Node::Kind::kBinomial: return S::Binomial(w, node.top, node.bottom);
    case Node::Kind::kPower: {
      const Node::Kind base = e[children[0].node].kind;
      // i^k and 2^n stand bare; other bases are bracketed, a sum as well as a function or an
      // exponential. The base is walked without WalkBracketed, so a sum does not get a second
      // pair.
      const bool bracket = base != Node::Kind::kUnit && base != Node::Kind::kNumber;
      S::PowerOpen(w, bracket, node.power);
      Walk<S>(w, e, children[0].node);
      S::PowerClose(w, bracket, node.power);
      return;
    }
    case Node::Kind::kSum: {
      bool first = true;
      for (const Item& item : children) {
        // `first` tells the notation that no term precedes this one, where a leading plus is not
        // needed.
        S::Sign(w, item.negative, first);
        first = false;
        // A nested sum keeps its brackets, so a minus in front applies to the whole of it.
        WalkBracketed<S>(w, e, item.node, isSum(item.node));
      }
      return;
    }
    case Node::Kind::kProduct:
      for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) S::Times(w);
        WalkBracketed<S>(w, e, children[i].node, isSum(children[i].node));
      }
      return;
    case Node::Kind::kFraction:
      // A numeric denominator has its own marks and is written as a bare number; any other
      // denominator, even 2i or 2^n, is a quotient of two walked expressions.
      if (e[children[1].node].kind == Node::Kind::kNumber) {
        S::OverOpen(w);
        Walk<S>(w, e, children[0].node);
        S::OverBar(w);
        // Spoken text needs a blank here, or the number would run into the word before it.
        if constexpr (std::is_same_v<S, Spoken>) w.Put(' ');
        w.PutNumber(e[children[1].node].number);
        S::OverClose(w);
        return;
      }
      S::QuotientOpen(w);
      Walk<S>(w, e, children[0].node);
      S::QuotientBar(w);
      Walk<S>(w, e, children[1].node);
      S::QuotientClose(w);
      return;
    case Node::Kind::kRe:
    case Node::Kind::kIm:
      S::PartOpen(w, node.kind == Node::Kind::kIm);
      Walk<S>(w, e, children[0].node);
      S::PartClose(w);
      return;
    case Node::Kind::kSigma:
      S::SigmaOpen(w, node.from, node.to);
      // A body that is a sum is bracketed, so that the summation sign covers all its terms.
      WalkBracketed<S>(w, e, children[0].node, isSum(children[0].node));
      S::SigmaClose(w, node.from, node.to);
      return;
  }
}

// LaTeX aligns a step's equations at their first "=".
template <class S>
void Equals(Writer& w, bool first) {
  // In align an "&" marks the alignment point, and a further one in the same row would start
  // another column; later equals signs are therefore plain.
  if constexpr (std::is_same_v<S, Latex>) {
    if (first) return w.Put(" &= ");
  }
  S::Equals(w);
}

template <class S>
void WalkEquation(Writer& w, const Derivation& d, const std::vector<Id>& chain, bool aligned) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    // i == 1 is the first equals sign of the chain, the one that may carry the alignment mark.
    if (i > 0) Equals<S>(w, aligned && i == 1);
    Walk<S>(w, d.expression, chain[i]);
  }
}

// A step's equations; `lineEnd` between those not on one line.
template <class S>
void WalkStep(Writer& w, const Derivation& d, const DerivationStep& step, std::string_view lineEnd) {
  // The final step has no equations of its own; its text is the derivation's identity.
  if (step.isIdentity) {
    WalkSide<S>(w, d.identity.left, true);
    Equals<S>(w, true);
    WalkSide<S>(w, d.identity.right, false);
    return;
  }
  for (std::size_t i = 0; i < step.equations.size(); ++i) {
    if (i > 0) {
      // A listed step stays in one row, so the notation's separator replaces the line end.
      if (step.listed) S::Separator(w);
      else w.Put(lineEnd);
    }
    // A list's equations share one line, aligned at the first one's "=".
    WalkEquation<S>(w, d, step.equations[i], !step.listed || i == 0);
  }
}

// Captions in MathML: ASCII, everything else as a character reference.
void PutReferences(Writer& w, std::string_view text) {
  // Steps by whole UTF-8 characters, which is why the index moves inside the loop: 1 for ASCII,
  // otherwise by the length the lead byte gives. The text is expected to be valid UTF-8.
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      w.Put(static_cast<char>(c));
      ++i;
      continue;
    }
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // Drops the length marks of the lead byte: the mask is 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. "Ф" is D0 A4: 0x10, shifted by 6 and joined with 0x24, gives 0x424 and prints
    // as "&#x424;".
    std::uint32_t code = c & (0x3F >> (length - 1));
    // Each further byte adds six bits; the size check keeps a cut-off last character from reading
    // past the end.
    for (int j = 1; j < length && i + j < text.size(); ++j)
      code = code << 6 | (static_cast<unsigned char>(text[i + j]) & 0x3F);
    i += static_cast<std::size_t>(length);
    constexpr char kHex[] = "0123456789ABCDEF";
    w.Put("&#x");
    bool started = false;
    // Six hex digits cover the whole Unicode range. Leading zeros are skipped, but the last digit
    // is written in any case, so the reference is not empty.
    for (int shift = 20; shift >= 0; shift -= 4) {
      const std::uint32_t digit = (code >> shift) & 0xF;
      if (digit != 0 || started || shift == 0) {
        w.Put(kHex[digit]);
        started = true;
      }
    }
    w.Put(';');
  }
}

template <class S>
std::string PrintAll(const Derivation& d) {
  Writer w(4096);
  if constexpr (std::is_same_v<S, Latex>) {
    w.Put("\\begin{align*}\n");
    for (std::size_t i = 0; i < d.steps.size(); ++i) {
      // \intertext sets the caption between rows without breaking the alignment, so the steps
      // share one align* block and line up at their "=".
      w.Put("\\intertext{");
      w.Put(d.steps[i].caption);
      w.Put(":}\n");
      WalkStep<S>(w, d, d.steps[i], "\\\\\n");
      // No row break after the last step, which would add an empty row at the end.
      w.Put(i + 1 < d.steps.size() ? "\\\\\n" : "\n");
    }
    w.Put("\\end{align*}\n");
  } else if constexpr (std::is_same_v<S, Mathml>) {
    // Each step is a math element of its own: a table with the caption in the first row and the
    // equations below.
    for (const DerivationStep& step : d.steps) {
      w.Put("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">"
            "<mtable columnalign=\"left\"><mtr><mtd><mtext>");
      PutReferences(w, step.caption);
      w.Put("</mtext></mtd></mtr><mtr><mtd><mrow>");
      // The line end closes one table row and opens the next, so it must match the tags put before
      // and after this call.
      WalkStep<S>(w, d, step, "</mrow></mtd></mtr><mtr><mtd><mrow>");
      w.Put("</mrow></mtd></mtr></mtable></math>\n");
    }
  } else {
    for (std::size_t i = 0; i < d.steps.size(); ++i) {
      // The caption becomes a "#" comment line, keeping the output usable as input; the other
      // notations get a blank line between steps instead.
      if constexpr (std::is_same_v<S, Cas>) {
        w.Put("# ");
      } else if (i > 0) {
        w.Put('\n');
      }
      w.Put(d.steps[i].caption);
      w.Put('\n');
      WalkStep<S>(w, d, d.steps[i], "\n");
      w.Put('\n');
    }
  }
  return std::move(w).Finish();
}

template <class S>
std::string PrintOne(const Derivation& d, std::size_t step) {
  Writer w(1024);
  // Prints the equations without the caption. at() throws std::out_of_range for a step index past
  // the end.
  WalkStep<S>(w, d, d.steps.at(step), "\n");
  return std::move(w).Finish();
}

}  // namespace

Derivation DeriveExpansion(Function function, int n) {
  // The expansion builders accept n = 0, but a derivation starts from the first power, so 0 is
  // refused here.
  if (n < 1 || n > kMaxN) {
    throw std::out_of_range("the derivation is for n from 1 to " + std::to_string(kMaxN) + ", not " +
                            std::to_string(n));
  }
  Derivation d;
  d.function = function;
  d.n = n;
  // Set before the steps are built, because the final step stands for this identity and holds no
  // formula itself.
  d.identity = ExpansionIdentity(function, n);
  Builder builder(d);
  // The two kinds differ in method: one power with an imaginary unit, or two powers with half
  // sums.
  switch (KindOf(function)) {
    case Kind::kTrigonometric: builder.Trigonometric(function); break;
    case Kind::kHyperbolic: builder.Hyperbolic(function); break;
  }
  return d;
}

Derivation DeriveReduction(Function function, int n) {
  // Quotients are refused together with a bad n, as their powers have no such sum of multiples.
  if (IsFraction(function) || n < 1 || n > kMaxN) {
    throw std::out_of_range("the reduction is derived for cos, sin, ch and sh, n from 1 to " +
                            std::to_string(kMaxN));
  }
  Derivation d;
  d.function = function;
  d.n = n;
  // The identity as kelvado-cli prints a power's reduction.
  d.identity = ReductionIdentity(std::array{Factor{function, 1, n}});
  Builder builder(d);
  // A function that is its own cosine is cos or ch; with the quotients refused above, the rest are
  // sin and sh.
  if (function == CosineOf(function)) builder.Reduction(function);
  else builder.SineReduction(function);
  return d;
}

Derivation DeriveForm(Function function, int n, std::optional<Function> in) {
  // Without a wanted function, or for a quotient, the plain expansion is the derivation; its own
  // range check on n applies there.
  if (!in || IsFraction(function)) {
    // The mixed form, and a quotient's one form, are the expansion itself;
    // FormIdentity refuses the quotients' other functions.
    if (in) FormIdentity(function, n, in);
    return DeriveExpansion(function, n);
  }
  // Checked before FormIdentity, so a bad n is reported as a range error first.
  if (n < 1 || n > kMaxN) {
    throw std::out_of_range("the derivation is for n from 1 to " + std::to_string(kMaxN) + ", not " +
                            std::to_string(n));
  }
  Derivation d;
  d.function = function;
  d.n = n;
  d.identity = FormIdentity(function, n, in);  // throws FormError for a form that does not exist
  Builder builder(d);
  // `in` is known to hold a value here, since the early return above took the empty case.
  builder.Form(function, *in);
  return d;
}

// Turns the notation chosen at run time into the template argument, so each notation gets its own
// compiled walk. A new notation needs a case here and in PrintStep.
std::string PrintDerivation(const Derivation& d, Notation notation) {
  switch (notation) {
    case Notation::kText: return PrintAll<Text>(d);
    case Notation::kLatex: return PrintAll<Latex>(d);
    case Notation::kMathml: return PrintAll<Mathml>(d);
    case Notation::kUnicode: return PrintAll<Unicode>(d);
    case Notation::kCas: return PrintAll<Cas>(d);
    case Notation::kSpoken: return PrintAll<Spoken>(d);
  }
  // Reached just for a value outside the enumeration; the result is then empty.
  return {};
}

std::string PrintStep(const Derivation& d, std::size_t step, Notation notation) {
  switch (notation) {
    case Notation::kText: return PrintOne<Text>(d, step);
    case Notation::kLatex: return PrintOne<Latex>(d, step);
    case Notation::kMathml: return PrintOne<Mathml>(d, step);
    case Notation::kUnicode: return PrintOne<Unicode>(d, step);
    case Notation::kCas: return PrintOne<Cas>(d, step);
    case Notation::kSpoken: return PrintOne<Spoken>(d, step);
  }
  return {};
}

// Drawn is not among the values of Notation, so the display reaches it by this function instead of
// PrintStep.
std::string DrawnStep(const Derivation& d, std::size_t step) { return PrintOne<Drawn>(d, step); }

// Writes the same three parts as the final step of a derivation, but from a bare identity, so no
// derivation has to be built first.
std::string DrawnIdentity(const Identity& identity) {
  Writer w(1024);
  WalkSide<Drawn>(w, identity.left, true);
  Drawn::Equals(w);
  WalkSide<Drawn>(w, identity.right, false);
  return std::move(w).Finish();
}

}  // namespace formulas
