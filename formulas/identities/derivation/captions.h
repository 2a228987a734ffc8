// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Inside the derivation: the Russian captions of its steps, one per kind of
// step, in one place so that their wording is read and changed together.

#include <string_view>

namespace formulas::captions {

// At n = 1 there is nothing to derive: one step, the identity.
inline constexpr std::string_view kSingle = "Одинарный угол: формула — сама функция";
// A caption carries no closing colon or line break: PrintAll adds ":" after it in LaTeX and a
// newline in the plain notations, so punctuation put here would be printed twice there.
inline constexpr std::string_view kDeMoivre = "Формула Муавра";
inline constexpr std::string_view kBinomialTheorem = "Бином Ньютона";
inline constexpr std::string_view kCoefficients = "Биномиальные коэффициенты";
inline constexpr std::string_view kTerms = "Слагаемые суммы";
// The powers of i repeat with period four: 1, i, -1, -i. An even power is therefore real and an
// odd one imaginary, which is what lets the terms be grouped into two parts afterwards.
inline constexpr std::string_view kPowersOfI = "Степени мнимой единицы";
// The step must supply one entry in `math` for the "{}". PutCaption stops at a hole it has no
// entry for, so the words after such a hole are not printed.
inline constexpr std::string_view kPowersOfIApplied = "Подставляем степени {}";
inline constexpr std::string_view kGrouped = "Группируем действительные и мнимые слагаемые";
inline constexpr std::string_view kParts = "Действительная часть — косинус, мнимая — синус";
inline constexpr std::string_view kRealParts = "Приравниваем действительные части";
inline constexpr std::string_view kImaginaryParts = "Приравниваем мнимые части";
// The quotients over the n-th power of the denominator's function: "на cos³x".
inline constexpr std::string_view kOverPower = "Делим числитель и знаменатель на {}";
inline constexpr std::string_view kTangentQuotient = "Тангенс — отношение синуса к косинусу";
inline constexpr std::string_view kCotangentQuotient = "Котангенс — отношение косинуса к синусу";
inline constexpr std::string_view kExponential = "Гиперболические функции через экспоненту";
inline constexpr std::string_view kPowerN = "Возводим в степень {}";
inline constexpr std::string_view kSquared = "Возводим в квадрат";
inline constexpr std::string_view kCubed = "Возводим в куб";
inline constexpr std::string_view kHalfSums = "Полусумма и полуразность";
// In the half sum of (ch x + sh x)^n and (ch x - sh x)^n, with k the exponent of sh x, odd terms
// cancel and even ones survive. For n = 3 that leaves ch^3 x + 3*ch x*sh^2 x; the half difference
// keeps k = 1 and 3.
inline constexpr std::string_view kEvenK = "Остаются слагаемые с чётными k";
inline constexpr std::string_view kOddK = "Остаются слагаемые с нечётными k";
inline constexpr std::string_view kHyperbolicTangentQuotient =
    "Гиперболический тангенс — отношение гиперболического синуса к гиперболическому косинусу";
inline constexpr std::string_view kHyperbolicCotangentQuotient =
    "Гиперболический котангенс — отношение гиперболического косинуса к гиперболическому синусу";

inline constexpr std::string_view kEuler = "Формула Эйлера";
inline constexpr std::string_view kHyperbolicCosineExp = "Гиперболический косинус через экспоненту";
inline constexpr std::string_view kEulerMultiple = "Формула Эйлера для кратных углов";
inline constexpr std::string_view kHyperbolicMultiple = "Гиперболический косинус кратного аргумента";
// The two holes take the entries of `math` in order. For n = 5 the terms k = 1 and k = 4 have the
// exponents 3x and -3x and the same coefficient 5, so together they make one function of 3x.
inline constexpr std::string_view kPairs = "Объединяем слагаемые {} и {}";
inline constexpr std::string_view kOverPowerOfTwo = "Делим на {}";
// The hole is the common factor, not the power divided by. For cos^5 x the pairs give 20*cos x +
// 10*cos(3x) + 2*cos(5x) over 32, and cancelling 2 leaves the denominator 16.
inline constexpr std::string_view kCancelled = "Сокращаем дробь на {}";
inline constexpr std::string_view kOverPowerAndCancelled = "Делим на {} и сокращаем дробь";

inline constexpr std::string_view kEulerSine = "Формула Эйлера для синуса";
inline constexpr std::string_view kHyperbolicSineExp = "Гиперболический синус через экспоненту";
// Here "2i" is part of the words and not a hole, so it is printed as plain letters in every
// notation, outside $...$ in LaTeX and inside <mtext> in MathML.
inline constexpr std::string_view kPowerOfTwoI = "Степень числа 2i";
inline constexpr std::string_view kHyperbolicSineMultiple = "Гиперболический синус кратного аргумента";

inline constexpr std::string_view kMixedForm = "Формула через косинус и синус";
inline constexpr std::string_view kHyperbolicMixedForm = "Формула через гиперболические косинус и синус";
inline constexpr std::string_view kPythagorean = "Основное тригонометрическое тождество";
inline constexpr std::string_view kHyperbolicPythagorean = "Основное тождество гиперболических функций";
// Only even powers can be replaced without a root: cos^3 x - 3*cos x*sin^2 x becomes cos^3 x -
// 3*cos x*(1 - cos^2 x), which is 4*cos^3 x - 3*cos x.
inline constexpr std::string_view kSineByCosine = "Выражаем квадрат синуса через косинус";
inline constexpr std::string_view kCosineBySine = "Выражаем квадрат косинуса через синус";
inline constexpr std::string_view kHyperbolicSineByCosine =
    "Выражаем квадрат гиперболического синуса через гиперболический косинус";
inline constexpr std::string_view kHyperbolicCosineBySine =
    "Выражаем квадрат гиперболического косинуса через гиперболический синус";
inline constexpr std::string_view kPowersExpanded = "Раскрываем степени по биному Ньютона";
inline constexpr std::string_view kBracketsOpened = "Раскрываем скобки";
inline constexpr std::string_view kCollected = "Приводим подобные слагаемые";

// The other forms of an identity.
inline constexpr std::string_view kOtherForms = "Другие формы того же тождества";
inline constexpr std::string_view kIn = "Через {}";
// sin(nx), sh(nx) of even n: odd in cos x (ch x), so no polynomial in sin x (sh x).
inline constexpr std::string_view kNoForm = "Через {} такой формы нет: {} нечётна по {}";

}  // namespace formulas::captions
