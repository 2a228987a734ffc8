// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// The derivation's steps: each kind of identity built, step by step, into the
// derivation's expression tree (formulas/model/expression.h).
#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <string>

#include "formulas/identities/derivation.h"
#include "formulas/identities/derivation/captions.h"
#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"
#include "formulas/identities/reduction.h"

namespace formulas {

namespace {

using namespace captions;  // NOLINT: the steps' own words
using Id = Expression::Id;
using Item = Expression::Item;

// Builds the steps of one derivation into its Expression.
class Builder {
 public:
  // Keeps references to the derivation and its expression and copies n, so d.n must be set before
  // construction and d must outlive the builder. Every Id made here belongs to this d's
  // expression.
  Builder(Derivation& d) : d_(d), e_(d.expression), n_(d.n) {}

  // Each inner vector is a chain of equal expressions: {a, b, c} reads a = b = c. Steps are
  // appended, so the order of the calls is the order of the derivation.
  void Step(std::string_view caption, std::vector<std::vector<Id>> equations, bool listed = false,
            std::vector<CaptionMath> math = {}) {
    d_.steps.push_back({std::string(caption), std::move(math), std::move(equations), listed, false, std::nullopt});
  }
  // Carries a caption but no equations, since the result itself is already in d.identity. The flag
  // set here marks the step as the closing one.
  void Final(std::string_view caption, std::vector<CaptionMath> math = {}) {
    d_.steps.push_back({std::string(caption), std::move(math), {}, false, true, std::nullopt});
  }

  Id Fn(Function f, int multiple = 1) { return e_.Fn(f, multiple); }
  // A Linear {a, b} stands for a + b k, with k the index of the surrounding sum: {n_, -1} is n -
  // k, {0, 1} is k, and {3, 0} is a plain 3.
  Id FnPower(Function f, Linear power) { return e_.Fn(f, 1, power); }

  // cos x + i sin x (cos x - i sin x); ch x + sh x (ch x - sh x).
  Id Base(Function cosine, Function sine, bool minus, int multiple = 1) {
    // The hyperbolic pair has no i, because ch x + sh x is already e^x; the trigonometric pair
    // needs it for cos x + i sin x = e^(ix).
    const Id second = IsHyperbolic(cosine) ? Fn(sine, multiple)
                                           : e_.ProductOf({e_.Unit(), Fn(sine, multiple)});
    return e_.SumOf({{Fn(cosine, multiple), false}, {second, minus}});
  }

  // C(n, k) * cos^(n-k)x * (i sin x)^k, or with i^k taken out, or (-1)^k for ch - sh.
  Id GeneralTerm(Function cosine, Function sine, bool unitOutside, bool alternating) {
    // Minus one is built as a one-item sum whose item is negative, which gives the power (-1)^k
    // its bracket. The factors are pushed in the order in which they are to be read.
    std::vector<Id> factors;
    if (alternating) factors.push_back(e_.Power(e_.SumOf({{e_.Number(1), true}}), {0, 1}));
    factors.push_back(e_.Binomial({n_, 0}, {0, 1}));
    if (unitOutside) factors.push_back(e_.Power(e_.Unit(), {0, 1}));
    factors.push_back(FnPower(cosine, {n_, -1}));
    // The bracket (i sin x)^k is kept only while i is still inside it. Once i^k is a factor of its
    // own, or for sh, which has no i, the sine takes the power k directly.
    if (IsHyperbolic(cosine) || unitOutside) {
      factors.push_back(FnPower(sine, {0, 1}));
    } else {
      factors.push_back(e_.Power(e_.ProductOf({e_.Unit(), Fn(sine)}), {0, 1}));
    }
    return e_.ProductOf(factors);
  }

  // The even (odd) half of the sum: sum over k of (-1)^k C(n, 2k (+1)) cos^(n-2k(-1))x sin^(2k(+1))x.
  Id HalfSigma(Function cosine, Function sine, bool odd) {
    // Replaces k by 2k + first, so the sum runs over one parity only. The integer division gives
    // the last index: for n = 7 both halves end at k = 3 (powers 6 and 7 of the sine), for n = 8
    // the odd half ends at 3 and the even one at 4. The sign comes from i^(2k) = (-1)^k; the i
    // left over in the odd half is for the caller to put in front.
    const int first = odd ? 1 : 0;
    std::vector<Id> factors;
    if (!IsHyperbolic(cosine)) factors.push_back(e_.Power(e_.SumOf({{e_.Number(1), true}}), {0, 1}));
    factors.push_back(e_.Binomial({n_, 0}, {first, 2}));
    factors.push_back(FnPower(cosine, {n_ - first, -2}));
    factors.push_back(FnPower(sine, {first, 2}));
    return e_.Sigma(0, (n_ - first) / 2, e_.ProductOf(factors));
  }

  // One written-out term: coefficient * [i] * cos^(n-k)x * (sin x or (i sin x))^k.
  enum class SineForm { kBracketWithUnit, kUnitResolved, kPlain };
  // Coefficients of 1 and zeroth powers are left out, so n = 3, k = 0 gives cos^3 x alone. The
  // sign is not worked out here but passed in, and it travels in the Item rather than in a factor.
  Item WrittenTerm(std::uint64_t c, int k, Function cosine, Function sine, SineForm form,
            bool negative) {
    std::vector<Id> factors;
    if (c != 1) factors.push_back(e_.Number(c));
    if (form == SineForm::kUnitResolved && k % 2 == 1) factors.push_back(e_.Unit());
    if (n_ - k > 0) factors.push_back(e_.Fn(cosine, 1, {n_ - k, 0}));
    if (k > 0) {
      if (form == SineForm::kBracketWithUnit) {
        factors.push_back(e_.Power(e_.ProductOf({e_.Unit(), Fn(sine)}), {k, 0}));
      } else {
        factors.push_back(e_.Fn(sine, 1, {k, 0}));
      }
    }
    if (factors.empty()) factors.push_back(e_.Number(1));
    // A single factor is returned as it is, so that no product of one element gets into the tree.
    return {factors.size() == 1 ? factors[0] : e_.ProductOf(factors), negative};
  }

  // Writes out all n + 1 terms of the binomial theorem, k = 0 first. The form decides what is done
  // with i, and alternating gives the signs of (ch x - sh x)^n.
  Id Terms(Function cosine, Function sine, SineForm form, bool alternating) {
    std::vector<Item> terms;
    for (int k = 0; k <= n_; ++k) {
      bool negative = alternating && k % 2 == 1;
      // The powers of i go 1, i, -1, -i, so the remainders 2 and 3 of k by 4 are negative. This
      // replaces the alternating sign; the i of an odd k is added by WrittenTerm.
      if (form == SineForm::kUnitResolved) negative = (k % 4) >= 2;
      terms.push_back(WrittenTerm(static_cast<std::uint64_t>(Binomial(n_, k)), k, cosine, sine, form, negative));
    }
    return e_.SumOf(terms);
  }

  // A Sum of the model (the window's n: coefficients in 64 bits) as a node.
  Id FromModel(const Sum& sum) {
    // Called only for n up to kWrittenOutMaxN. That bound matters: a coefficient beyond 64 bits
    // would wrap around without any error.
    std::vector<Item> terms;
    for (const formulas::Term& term : sum) {
      std::vector<Id> factors;
      std::uint64_t c = 0;
      const auto limbs = sum.Coefficient(term);
      // The limbs are stored least significant first, so the loop goes down from the top one and
      // multiplies by the base before adding. The test i-- > 0 lets an unsigned index reach 0 and
      // stop.
      for (std::size_t i = limbs.size(); i-- > 0;) c = c * Natural::kBase + limbs[i];
      // A coefficient of 1 is dropped beside other factors but kept for a constant term, which
      // would otherwise have nothing to show.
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
    Step(kCoefficients, std::move(equations), true);
  }

  // Raises cos x + i sin x to the power n, resolves the powers of i, and compares the real and
  // imaginary parts with cos nx + i sin nx. The node power is the common left side of the steps in
  // between. Up to kWrittenOutMaxN the terms are written one by one, above it as sums over k.
  void Trigonometric(Function function) {
    const Function c = CosineOf(function);
    const Function s = SineOf(function);
    const bool written = n_ <= kWrittenOutMaxN;
    const Id power = e_.Power(Base(c, s, false), {n_, 0});
    Step(kDeMoivre, {{Base(c, s, false, n_), power}});
    Step(kBinomialTheorem, {{power, e_.Sigma(0, n_, GeneralTerm(c, s, false, false))}});
    if (written) {
      CoefficientsStep();
      Step(kTerms, {{power, Terms(c, s, SineForm::kBracketWithUnit, false)}});
    }
    if (!written) {
      // The sums use the even and odd powers of i in general.
      const Id minusOneToK = e_.Power(e_.SumOf({{e_.Number(1), true}}), {0, 1});
      // With a general k two rules are enough: i^(2k) = (-1)^k and i^(2k+1) = (-1)^k i, one for
      // each half of the grouped sum.
      Step(kPowersOfI, {{e_.Power(e_.Unit(), {0, 2}), minusOneToK},
                        {e_.Power(e_.Unit(), {1, 2}), e_.ProductOf({minusOneToK, e_.Unit()})}}, true);
    } else if (n_ >= 2) {
      // Lists only the powers that occur for this n and stops at i^4 = 1, after which they repeat.
      // For n = 3 that is i^2 = -1 and i^3 = -i.
      std::vector<std::vector<Id>> powers{{e_.Power(e_.Unit(), {2, 0}), e_.SumOf({{e_.Number(1), true}})}};
      if (n_ >= 3) powers.push_back({e_.Power(e_.Unit(), {3, 0}), e_.SumOf({{e_.Unit(), true}})});
      if (n_ >= 4) powers.push_back({e_.Power(e_.Unit(), {4, 0}), e_.Number(1)});
      Step(kPowersOfI, std::move(powers), true);
    }
    if (written) {
      Step(kPowersOfIApplied, {{power, Terms(c, s, SineForm::kUnitResolved, false)}}, false, {e_.Unit()});
      // The groups are taken from the model's expansions of cos nx and sin nx, not regrouped from
      // the terms above. For n = 3 they are cos^3 x - 3 cos x sin^2 x and 3 cos^2 x sin x - sin^3
      // x, and they must agree with the signs that Terms gives.
      const Id real = FromModel(ExpansionSum(c, n_));
      const Id imaginary = FromModel(ExpansionSum(s, n_));
      Step(kGrouped, {{power, e_.SumOf({{real, false}, {e_.ProductOf({e_.Unit(), imaginary}), false}})}});
    } else {
      Step(kPowersOfIApplied, {{power, e_.Sigma(0, n_, GeneralTerm(c, s, true, false))}}, false, {e_.Unit()});
      Step(kGrouped, {{power, e_.SumOf({{HalfSigma(c, s, false), false},
                                        {e_.ProductOf({e_.Unit(), HalfSigma(c, s, true)}), false}})}});
    }
    // Both parts are stated whichever function was asked for, because the quotients need the two
    // of them.
    Step(kParts, {{Fn(c, n_), e_.Re(power)}, {Fn(s, n_), e_.Im(power)}});
    Quotients(function, c, s, kTangentQuotient, kCotangentQuotient);
    // For a tangent the numerator and denominator are divided by cos^n x, which turns cos^(n-k)x
    // sin^k x into the k-th power of the tangent; a cotangent divides by sin^n x instead. For n =
    // 2, 2 sin x cos x / (cos^2 x - sin^2 x) becomes 2 tg x / (1 - tg^2 x).
    switch (RoleOf(function)) {
      case Role::kCosine: return Final(kRealParts);
      case Role::kSine: return Final(kImaginaryParts);
      case Role::kTangent: return Final(kOverPower, {FnPower(c, {n_, 0})});
      case Role::kCotangent: return Final(kOverPower, {FnPower(s, {n_, 0})});
    }
  }

  // tn = sin/cos (ctg = cos/sin) with the parts written out or as sums.
  void Quotients(Function function, Function c, Function s, std::string_view tangent,
                 std::string_view cotangent) {
    // Does nothing for a cosine or a sine, so Trigonometric and Hyperbolic can call it without a
    // test of their own.
    if (!IsFraction(function)) return;
    const bool cotangentLike = IsCotangent(function);
    const bool written = n_ <= kWrittenOutMaxN;
    // The even powers of the sine make up the cosine of nx and the odd ones its sine, in both
    // families, so the same two halves serve all four quotients.
    const Id even = written ? FromModel(ExpansionSum(c, n_)) : HalfSigma(c, s, false);
    const Id odd = written ? FromModel(ExpansionSum(s, n_)) : HalfSigma(c, s, true);
    if (cotangentLike) {
      Step(cotangent, {{Fn(function, n_), e_.Fraction(Fn(c, n_), Fn(s, n_)), e_.Fraction(even, odd)}});
    } else {
      Step(tangent, {{Fn(function, n_), e_.Fraction(Fn(s, n_), Fn(c, n_)), e_.Fraction(odd, even)}});
    }
  }

  // There is no i here to keep the two parts apart, so the derivation carries e^x and e^(-x) side
  // by side and separates the even and odd k at the end by adding and subtracting.
  void Hyperbolic(Function function) {
    const Function c = CosineOf(function);
    const Function s = SineOf(function);
    const bool written = n_ <= kWrittenOutMaxN;
    // The arguments of Exp are the minus sign of the exponent, whether it has i, and the multiple
    // of x: (true, false, 1) is e^(-x).
    Step(kExponential, {{Base(c, s, false), e_.Exp(false, false, 1)},
                        {Base(c, s, true), e_.Exp(true, false, 1)}});
    const Id plus = e_.Power(Base(c, s, false), {n_, 0});
    const Id minus = e_.Power(Base(c, s, true), {n_, 0});
    // The chain reads ch nx + sh nx = e^(nx) = (e^x)^n = (ch x + sh x)^n, and the second equation
    // is the same with minus signs.
    Step(PowerCaption(), {{Base(c, s, false, n_), e_.Exp(false, false, n_),
                    e_.Power(e_.Exp(false, false, 1), {n_, 0}), plus},
                   {Base(c, s, true, n_), e_.Exp(true, false, n_),
                    e_.Power(e_.Exp(true, false, 1), {n_, 0}), minus}}, false, PowerMath());
    Step(kBinomialTheorem, {{plus, e_.Sigma(0, n_, GeneralTerm(c, s, false, false))},
                            {minus, e_.Sigma(0, n_, GeneralTerm(c, s, false, true))}});
    if (written) {
      CoefficientsStep();
      Step(kTerms, {{plus, Terms(c, s, SineForm::kPlain, false)},
                    {minus, Terms(c, s, SineForm::kPlain, true)}});
    }
    const Id two = e_.Number(2);
    // The two expansions differ only in the sign of the odd k, so the half-sum keeps the even k
    // and the half-difference the odd ones. For n = 2, c^2 + 2cs + s^2 and c^2 - 2cs + s^2 give
    // c^2 + s^2 and 2cs.
    Step(kHalfSums, {{Fn(c, n_), e_.Fraction(e_.SumOf({{plus, false}, {minus, false}}), two)},
                     {Fn(s, n_), e_.Fraction(e_.SumOf({{plus, false}, {minus, true}}), two)}});
    Quotients(function, c, s, kHyperbolicTangentQuotient, kHyperbolicCotangentQuotient);
    switch (RoleOf(function)) {
      case Role::kCosine: return Final(kEvenK);
      case Role::kSine: return Final(kOddK);
      case Role::kTangent: return Final(kOverPower, {FnPower(c, {n_, 0})});
      case Role::kCotangent: return Final(kOverPower, {FnPower(s, {n_, 0})});
    }
  }

  // function(nx) in `in` x alone: the mixed form, the square of the other
  // function replaced by the Pythagorean identity, the powers of the bracket
  // expanded, and the like terms collected (the last step, FormIdentity).
  void Form(Function function, Function in) {
    // Expects a cosine or sine (or ch, sh) as function and one of the same family as in;
    // DeriveForm sees to both before the call.
    const Function c = CosineOf(function);
    const Function s = SineOf(function);
    const bool hyperbolic = IsHyperbolic(function);
    const bool inCosine = in == c;
    const Function other = inCosine ? s : c;
    const bool written = n_ <= kWrittenOutMaxN;
    // The term of k: C(n, 2k + first) c^(n - first - 2k) s^(first + 2k).
    const int first = function == s ? 1 : 0;
    // Last index of the mixed form's sum: for sin 5x first is 1 and last is 2, which gives the
    // sine powers 1, 3 and 5.
    const int last = (n_ - first) / 2;
    // The other function's power has one parity in every term; an odd one
    // leaves the other function itself in front.
    const bool front = (inCosine ? first : n_ - first) % 2 == 1;
    auto inPower = [&](int k) { return inCosine ? n_ - first - 2 * k : first + 2 * k; };
    // Half of what remains of the other function's power once front has taken its one factor.
    // Taking that factor first makes the division exact. For sin 5x in sines the cosine powers 4,
    // 2, 0 give the brackets 2, 1, 0.
    auto bracketPower = [&](int k) { return inCosine ? k : (n_ - first - (front ? 1 : 0)) / 2 - k; };
    // other^2 = u + v: 1 - cos^2, 1 - sin^2, ch^2 - 1, 1 + sh^2; each {negative, power of `in`}.
    struct Part {
      bool negative;
      int power;
    };
    // The parts are ordered so that the positive one comes first: ch^2 x - 1, not -1 + ch^2 x. The
    // expansions below take u to the power m - j and v to the power j.
    const Part u = hyperbolic && inCosine ? Part{false, 2} : Part{false, 0};
    const Part v = hyperbolic ? (inCosine ? Part{true, 0} : Part{false, 2}) : Part{true, 2};
    auto part = [&](Part p) { return p.power == 0 ? e_.Number(1) : FnPower(in, {p.power, 0}); };
    auto bracket = [&] { return e_.SumOf({{part(u), u.negative}, {part(v), v.negative}}); };
    auto frontTimes = [&](Id sum) { return front ? e_.ProductOf({Fn(other), sum}) : sum; };
    // coefficient * in^power * more, as one item.
    auto term = [&](bool negative, std::uint64_t coefficient, int power, Id more, bool hasMore) {
      // When hasMore is false, more is not read, and the callers pass 0 for it. The coefficient 1
      // is written only if the item would otherwise be empty.
      std::vector<Id> factors;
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
    // For a large n the substitution stays one sum over k, and the brackets are not expanded; the
    // derivation goes straight to its closing step. Linear{bracketPower(0), -1} is the same
    // bracket power with k left symbolic.
    if (!written) {
      std::vector<Id> factors;
      if (!hyperbolic) factors.push_back(e_.Power(e_.SumOf({{e_.Number(1), true}}), {0, 1}));
      factors.push_back(e_.Binomial({n_, 0}, {first, 2}));
      factors.push_back(inCosine ? FnPower(in, {n_ - first, -2}) : FnPower(in, {first, 2}));
      factors.push_back(e_.Power(bracket(), inCosine ? Linear{0, 1} : Linear{bracketPower(0), -1}));
      Step(substituted, {{Fn(function, n_), frontTimes(e_.Sigma(0, last, e_.ProductOf(factors)))}});
      return Final(kCollected);
    }
    std::vector<Item> terms;
    int highest = 0;
    for (int k = 0; k <= last; ++k) {
      // A bracket to the first power is written without an exponent, and one to the zeroth is left
      // out. For cos 4x in cosines this gives cos^4 x - 6 cos^2 x (1 - cos^2 x) + (1 - cos^2 x)^2.
      const int m = bracketPower(k);
      highest = std::max(highest, m);
      const Id power = m == 1 ? bracket() : e_.Power(bracket(), {m, 0});
      terms.push_back(term(!hyperbolic && k % 2 == 1, static_cast<std::uint64_t>(Binomial(n_, 2 * k + first)),
                           inPower(k), power, m != 0));
    }
    Step(substituted, {{Fn(function, n_), frontTimes(e_.SumOf(terms))}});
    // The expansion of a bracket is worth a step only from its square on, and each power up to the
    // highest is listed once.
    if (highest >= 2) {
      std::vector<std::vector<Id>> powers;
      for (int m = 2; m <= highest; ++m) {
        std::vector<Item> expanded;
        for (int j = 0; j <= m; ++j) {
          // An item is negative when exactly one of its two signs is, hence the comparison of the
          // two parities. For (ch^2 x - 1)^2 the signs come out as ch^4 x - 2 ch^2 x + 1.
          const bool negative = (u.negative && (m - j) % 2 == 1) != (v.negative && j % 2 == 1);
          expanded.push_back(term(negative, static_cast<std::uint64_t>(Binomial(m, j)),
                                  u.power * (m - j) + v.power * j, 0, false));
        }
        powers.push_back({e_.Power(bracket(), {m, 0}), e_.SumOf(expanded)});
      }
      Step(kPowersExpanded, std::move(powers));
    }
    // If every bracket power is 0, as for sin 2x = sin x * 2 cos x, there is nothing to open and
    // the step is left out.
    if (highest >= 1) {
      std::vector<Item> flat;
      for (int k = 0; k <= last; ++k) {
        const int m = bracketPower(k);
        const auto coefficient = static_cast<std::uint64_t>(Binomial(n_, 2 * k + first));
        for (int j = 0; j <= m; ++j) {
          // Combines the sign of the term k with that of the item j inside its bracket. Like terms
          // are left apart here: cos 4x gives cos^4 x - 6 cos^2 x + 6 cos^4 x + 1 - 2 cos^2 x +
          // cos^4 x, which collects to 8 cos^4 x - 8 cos^2 x + 1.
          const bool negative = (!hyperbolic && k % 2 == 1) != ((u.negative && (m - j) % 2 == 1) !=
                                                                 (v.negative && j % 2 == 1));
          flat.push_back(term(negative, coefficient * static_cast<std::uint64_t>(Binomial(m, j)),
                              inPower(k) + u.power * (m - j) + v.power * j, 0, false));
        }
      }
      Step(kBracketsOpened, {{Fn(function, n_), frontTimes(e_.SumOf(flat))}});
    }
    Final(kCollected);
  }

  // cos^n x, sin^n x, ch^n x or sh^n x in the multiples of x, by Euler's
  // cos x = (e^(ix) + e^(-ix))/2, sin x = (e^(ix) - e^(-ix))/(2i) (ch and sh
  // with e^x and 2): the binomial theorem, then the terms k and n - k paired
  // into cosines of (n - 2k)x, or for the odd powers of a sine into sines.
  void Reduction(Function f) {
    // Relies on f not being a quotient, which DeriveReduction has checked: anything that is not
    // its own cosine is then a sine.
    const bool sine = f != CosineOf(f);
    const bool imaginary = !IsHyperbolic(f);
    const Function c = CosineOf(f);
    const bool odd = n_ % 2 == 1;
    const bool written = n_ <= kWrittenOutMaxN;
    // The pairs' function, and i in front of them (e^(ijx) - e^(-ijx) = 2i sin(jx)).
    const bool differences = sine && odd;
    // For a sine the terms k and n - k have the signs (-1)^k and (-1)^(n-k). With an even n these
    // are equal and the pair is a cosine, with an odd n they are opposite and it is a sine.
    const Function paired = differences ? f : c;
    const bool unit = imaginary && differences;
    auto base = [&] { return e_.SumOf({{e_.Exp(false, imaginary, 1), false}, {e_.Exp(true, imaginary, 1), sine}}); };
    auto below = [&] { return sine && imaginary ? e_.ProductOf({e_.Number(2), e_.Unit()}) : e_.Number(2); };
    // (-1)^k in front of a sine's terms.
    auto alternating = [&](std::vector<Id> factors) {
      if (sine) factors.insert(factors.begin(), e_.Power(e_.SumOf({{e_.Number(1), true}}), {0, 1}));
      return factors;
    };
    auto withUnit = [&](std::vector<Id> factors) {
      // Puts i just before the last factor, so that 2 and sin jx become 2 i sin jx. The list must
      // therefore hold the function last and must not be empty.
      if (unit) factors.insert(factors.end() - 1, e_.Unit());
      return e_.ProductOf(factors);
    };
    const Id power = e_.Power(base(), {n_, 0});
    Step(sine ? (imaginary ? kEulerSine : kHyperbolicSineExp) : (imaginary ? kEuler : kHyperbolicCosineExp),
         {{Fn(f), e_.Fraction(base(), below())}});
    // Separates the numerator's power from the denominator's. The steps that follow transform only
    // the numerator, power, and the denominator returns at the end.
    Step(PowerCaption(), {{e_.Fn(f, 1, {n_, 0}), e_.Power(e_.Fraction(base(), below()), {n_, 0}),
                    e_.Fraction(power, e_.Power(below(), {n_, 0}))}}, false, PowerMath());
    Id twoIToN = 0;  // (2i)^n's value, for a sine
    if (sine && imaginary) {
      // (2i)^n = 2^n i^n = +-2^n or +-2^n i.
      const Id twoToN = e_.Power(e_.Number(2), {n_, 0});
      const Id value = odd ? e_.ProductOf({e_.Power(e_.Number(2), {n_, 0}), e_.Unit()})
                           : e_.Power(e_.Number(2), {n_, 0});
      // The sign of i^n is minus when n / 2, rounded down, is odd, that is for n = 2, 3, 6, 7. So
      // (2i)^3 = -8i and (2i)^4 = 16.
      twoIToN = e_.SumOf({{value, (n_ / 2) % 2 == 1}});
      Step(kPowerOfTwoI, {{e_.Power(below(), {n_, 0}), e_.ProductOf({twoToN, e_.Power(e_.Unit(), {n_, 0})}),
                           twoIToN}});
    }
    // In the general term the minus of a sine stays inside the bracket, (-e^(-ix))^k; the joined
    // form takes it out as (-1)^k and adds the exponents, (n - k) - k = n - 2k.
    const Id second = sine ? e_.SumOf({{e_.Exp(true, imaginary, 1), true}}) : e_.Exp(true, imaginary, 1);
    const Id general = e_.ProductOf({e_.Binomial({n_, 0}, {0, 1}), e_.Power(e_.Exp(false, imaginary, 1), {n_, -1}),
                                     e_.Power(second, {0, 1})});
    const Id joined = e_.ProductOf(alternating({e_.Binomial({n_, 0}, {0, 1}), e_.ExpOf(imaginary, {n_, -2})}));
    Step(kBinomialTheorem, {{power, e_.Sigma(0, n_, general), e_.Sigma(0, n_, joined)}});
    const std::string_view multiplesCaption =
        imaginary ? kEulerMultiple : (differences ? kHyperbolicSineMultiple : kHyperbolicMultiple);
    // The middle term of an even n, (-1)^(n/2) C(n, n/2) for a sine.
    const bool middleNegative = sine && (n_ / 2) % 2 == 1;
    if (written) {
      CoefficientsStep();
      std::vector<Item> terms;
      for (int k = 0; k <= n_; ++k) {
        // The exponent's multiple falls from n to -n in steps of 2; Exp takes its sign separately,
        // hence the absolute value. At j = 0 the exponential is 1 and only the coefficient
        // remains.
        const int j = n_ - 2 * k;
        const auto c2 = static_cast<std::uint64_t>(Binomial(n_, k));
        const Id exp = e_.Exp(j < 0, imaginary, j < 0 ? -j : j);
        const bool negative = sine && k % 2 == 1;
        if (j == 0) terms.push_back({e_.Number(c2), negative});
        else terms.push_back({c2 == 1 ? exp : e_.ProductOf({e_.Number(c2), exp}), negative});
      }
      Step(kTerms, {{power, e_.SumOf(terms)}});
      std::vector<std::vector<Id>> multiples;
      // One formula for each multiple that occurs, from n down to 1 or 2. The middle term of an
      // even n has no exponential and so no formula.
      for (int j = n_; j > 0; j -= 2) {
        multiples.push_back({e_.SumOf({{e_.Exp(false, imaginary, j), false}, {e_.Exp(true, imaginary, j), differences}}),
                             withUnit({e_.Number(2), Fn(paired, j)})});
      }
      Step(multiplesCaption, std::move(multiples), true);
      std::vector<Item> pairs;
      // C(n, k) = C(n, n-k), so each pair gets twice the coefficient and the sign of its smaller
      // k. For sin^3 x this gives 2i sin 3x - 6i sin x.
      for (int k = 0; 2 * k < n_; ++k) {
        pairs.push_back({withUnit({e_.Number(2 * static_cast<std::uint64_t>(Binomial(n_, k))), Fn(paired, n_ - 2 * k)}),
                         sine && k % 2 == 1});
      }
      // The middle term stands alone, so its coefficient is not doubled: sin^4 x gives 2 cos 4x -
      // 8 cos 2x + 6.
      if (!odd) pairs.push_back({e_.Number(static_cast<std::uint64_t>(Binomial(n_, n_ / 2))), middleNegative});
      // From here to the end of the block, paired is the node of this sum and hides the function
      // of the same name, which the lines above still use.
      const Id paired = e_.SumOf(pairs);
      Step(kPairs, {{power, paired}}, false, PairsMath());
      // Over the denominator, then the fraction cancelled: every coefficient
      // and 2^n share a power of 2 (and an odd power of 2i its i).
      std::uint64_t common = std::uint64_t{1} << n_;
      // The coefficients must be counted as they stand in the pairs, doubled except for the middle
      // one. For sin^4 x the divisor of 16, 2, 8 and 6 is 2, which leaves (cos 4x - 4 cos 2x + 3)
      // / 8.
      for (int k = 0; 2 * k <= n_; ++k)
        common = std::gcd(common, (2 * k == n_ ? 1 : 2) * static_cast<std::uint64_t>(Binomial(n_, k)));
      // 2^n as its number, (2i)^n as the value found above.
      const Id value = sine && imaginary ? twoIToN : e_.Number(std::uint64_t{1} << n_);
      Step(kOverPowerOfTwo, {{e_.Fn(f, 1, {n_, 0}), e_.Fraction(paired, value)}}, false,
           {e_.Power(below(), {n_, 0})});
      return Final(kCancelled, {unit ? e_.ProductOf({e_.Number(common), e_.Unit()}) : e_.Number(common)});
    } else {
      // The terms k and n - k side by side, then each pair by Euler's formula.
      const Id both = e_.SumOf({{e_.ExpOf(imaginary, {n_, -2}), false}, {e_.ExpOf(imaginary, {-n_, 2}), differences}});
      // The bound (n - 1) / 2 stops short of the middle term: n = 5 and n = 6 both end at k = 2,
      // and for n = 6 the term k = 3 is added separately below.
      std::vector<Item> pairs{
          {e_.Sigma(0, (n_ - 1) / 2, e_.ProductOf(alternating({e_.Binomial({n_, 0}, {0, 1}), both}))), false}};
      // The order of the two helpers matters little for the value but fixes the reading: (-1)^k
      // goes in front, and i directly before the function, after 2 and C(n, k).
      std::vector<Item> multiples{
          {e_.Sigma(0, (n_ - 1) / 2,
                    withUnit(alternating({e_.Number(2), e_.Binomial({n_, 0}, {0, 1}), e_.FnOf(paired, {n_, -2})}))),
           false}};
      if (!odd) {
        pairs.push_back({e_.Binomial({n_, 0}, {n_ / 2, 0}), middleNegative});
        multiples.push_back({e_.Binomial({n_, 0}, {n_ / 2, 0}), middleNegative});
      }
      Step(kPairs, {{power, e_.SumOf(pairs)}}, false, PairsMath());
      Step(multiplesCaption, {{power, e_.SumOf(multiples)}});
    }
    // Reached only by the general sums; the written-out branch has returned with its own closing
    // step and a number for the common factor.
    Final(kOverPowerAndCancelled, {e_.Power(below(), {n_, 0})});
  }

 private:
  // "Возводим в квадрат", "в куб", "в степень 5".
  std::string_view PowerCaption() const { return n_ == 2 ? kSquared : n_ == 3 ? kCubed : kPowerN; }
  // Must branch like PowerCaption: the captions for the square and the cube name the power in
  // words, and only the general one needs n as math.
  std::vector<CaptionMath> PowerMath() const {
    if (n_ == 2 || n_ == 3) return {};
    return {Linear{n_, 0}};
  }
  // The terms k and n - k.
  std::vector<CaptionMath> PairsMath() const { return {Linear{0, 1}, Linear{n_, -1}}; }

  Derivation& d_;
  Expression& e_;
  int n_;
};

}  // namespace

// Throws std::out_of_range before anything is built. For n = 1 there is nothing to derive, so the
// result has its identity and a single closing step.
Derivation DeriveExpansion(Function function, int n) {
  if (n < 1 || n > kMaxN) {
    throw std::out_of_range("the derivation is for n from 1 to " + std::to_string(kMaxN) + ", not " +
                            std::to_string(n));
  }
  Derivation d;
  d.function = function;
  d.n = n;
  d.identity = ExpansionIdentity(function, n);
  Builder builder(d);
  if (n == 1) {
    builder.Final(kSingle);
    return d;
  }
  // The kind covers the quotients too, so a tangent or cotangent goes through the same method as
  // its sine and cosine.
  switch (KindOf(function)) {
    case Kind::kTrigonometric: builder.Trigonometric(function); break;
    case Kind::kHyperbolic: builder.Hyperbolic(function); break;
  }
  return d;
}

// One exception serves both refusals, a quotient and an n out of range. Below, the power is handed
// over as a single factor: function, multiple 1, exponent n.
Derivation DeriveReduction(Function function, int n) {
  if (IsFraction(function) || n < 1 || n > kMaxN) {
    throw std::out_of_range("the reduction is derived for cos, sin, ch and sh, n from 1 to " +
                            std::to_string(kMaxN));
  }
  Derivation d;
  d.function = function;
  d.n = n;
  // The identity as kelvado-cli prints a power's reduction.
  d.identity = ReductionIdentity(std::array{Factor{function, 1, n}});
  if (n == 1) Builder(d).Final(kSingle);
  else Builder(d).Reduction(function);
  return d;
}

Derivation DeriveForm(Function function, int n, std::optional<Function> in) {
  if (!in || IsFraction(function)) {
    // The mixed form, and a quotient's one form, are the expansion itself;
    // FormIdentity refuses the quotients' other functions.
    if (in) FormIdentity(function, n, in);
    return DeriveExpansion(function, n);
  }
  // Checked before FormIdentity is called, so that for a cosine or sine a wrong n is reported as
  // std::out_of_range rather than as a missing form.
  if (n < 1 || n > kMaxN) {
    throw std::out_of_range("the derivation is for n from 1 to " + std::to_string(kMaxN) + ", not " +
                            std::to_string(n));
  }
  Derivation d;
  d.function = function;
  d.n = n;
  d.identity = FormIdentity(function, n, in);  // throws FormError for a form that does not exist
  // By this point FormIdentity has thrown for a form that does not exist, so Form runs only for a
  // valid in.
  Builder builder(d);
  if (n == 1) builder.Final(kSingle);
  else builder.Form(function, *in);
  return d;
}

// Gives a list, not a derivation: a heading step, then one entry for the cosine and one for the
// sine. A quotient gets its expansion as the identity and no steps.
Derivation OtherForms(Function function, int n) {
  Derivation d;
  d.function = function;
  d.n = n;
  d.identity = ExpansionIdentity(function, n);
  if (IsFraction(function)) return d;
  const auto forms = FormsOf(function, n);
  Expression& e = d.expression;
  d.steps.push_back({std::string(kOtherForms), {}, {}, false, false, std::nullopt});
  for (const Function in : {CosineOf(function), SineOf(function)}) {
    if (std::find(forms.begin(), forms.end(), std::optional<Function>(in)) != forms.end()) {
      // An existing form carries its own identity in the step's last field, which stays empty in
      // the other steps built here.
      d.steps.push_back({std::string(kIn), {e.Fn(in, 1)}, {}, false, true, FormIdentity(function, n, in)});
    } else {
      // The caption's math is filled in order: the function asked for, the left side of nx, and
      // the cosine of x.
      d.steps.push_back({std::string(kNoForm), {e.Fn(in, 1), e.Fn(function, n), e.Fn(CosineOf(function), 1)},
                         {}, false, false, std::nullopt});
    }
  }
  return d;
}

}  // namespace formulas
