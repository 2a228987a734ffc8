// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Inside the derivation: the Russian captions of its steps, one per kind of
// step, in one place so that their wording is read and changed together.

#include <string_view>

namespace formulas::captions {

inline constexpr std::string_view kDeMoivre = "Формула Муавра";
inline constexpr std::string_view kBinomialTheorem = "Бином Ньютона";
inline constexpr std::string_view kCoefficients = "Биномиальные коэффициенты";
inline constexpr std::string_view kTerms = "Слагаемые суммы";
inline constexpr std::string_view kPowersOfI = "Степени мнимой единицы";
inline constexpr std::string_view kPowersOfIApplied = "Раскрываем степени мнимой единицы";
inline constexpr std::string_view kGrouped = "Группируем действительные и мнимые слагаемые";
inline constexpr std::string_view kParts = "Действительная часть — косинус, мнимая — синус";
inline constexpr std::string_view kRealParts = "Приравниваем действительные части";
inline constexpr std::string_view kImaginaryParts = "Приравниваем мнимые части";
inline constexpr std::string_view kTangentQuotient = "Тангенс — отношение синуса к косинусу";
inline constexpr std::string_view kCotangentQuotient = "Котангенс — отношение косинуса к синусу";
inline constexpr std::string_view kOverCosine = "Делим числитель и знаменатель на n-ю степень косинуса";
inline constexpr std::string_view kOverSine = "Делим числитель и знаменатель на n-ю степень синуса";
inline constexpr std::string_view kExponential = "Гиперболические функции через экспоненту";
inline constexpr std::string_view kPowerN = "Возводим в степень n";
inline constexpr std::string_view kHalfSums = "Полусумма и полуразность";
inline constexpr std::string_view kEvenK = "Остаются слагаемые с чётными k";
inline constexpr std::string_view kOddK = "Остаются слагаемые с нечётными k";
inline constexpr std::string_view kHyperbolicTangentQuotient =
    "Гиперболический тангенс — отношение гиперболического синуса к гиперболическому косинусу";
inline constexpr std::string_view kHyperbolicCotangentQuotient =
    "Гиперболический котангенс — отношение гиперболического косинуса к гиперболическому синусу";
inline constexpr std::string_view kOverHyperbolicCosine =
    "Делим числитель и знаменатель на n-ю степень гиперболического косинуса";
inline constexpr std::string_view kOverHyperbolicSine =
    "Делим числитель и знаменатель на n-ю степень гиперболического синуса";

inline constexpr std::string_view kEuler = "Формула Эйлера";
inline constexpr std::string_view kHyperbolicCosineExp = "Гиперболический косинус через экспоненту";
inline constexpr std::string_view kEulerMultiple = "Формула Эйлера для кратных углов";
inline constexpr std::string_view kHyperbolicMultiple = "Гиперболический косинус кратного аргумента";
inline constexpr std::string_view kPairs = "Объединяем слагаемые k и n-k";
inline constexpr std::string_view kOverPowerOfTwo = "Делим на 2 в степени n";

inline constexpr std::string_view kEulerSine = "Формула Эйлера для синуса";
inline constexpr std::string_view kHyperbolicSineExp = "Гиперболический синус через экспоненту";
inline constexpr std::string_view kPowerOfTwoI = "Степень числа 2i";
inline constexpr std::string_view kHyperbolicSineMultiple = "Гиперболический синус кратного аргумента";
inline constexpr std::string_view kOverPowerOfTwoI = "Делим на 2 в степени n и на i в степени n";

inline constexpr std::string_view kMixedForm = "Формула через косинус и синус";
inline constexpr std::string_view kHyperbolicMixedForm = "Формула через гиперболические косинус и синус";
inline constexpr std::string_view kPythagorean = "Основное тригонометрическое тождество";
inline constexpr std::string_view kHyperbolicPythagorean = "Основное тождество гиперболических функций";
inline constexpr std::string_view kSineByCosine = "Выражаем квадрат синуса через косинус";
inline constexpr std::string_view kCosineBySine = "Выражаем квадрат косинуса через синус";
inline constexpr std::string_view kHyperbolicSineByCosine =
    "Выражаем квадрат гиперболического синуса через гиперболический косинус";
inline constexpr std::string_view kHyperbolicCosineBySine =
    "Выражаем квадрат гиперболического косинуса через гиперболический синус";
inline constexpr std::string_view kPowersExpanded = "Раскрываем степени по биному Ньютона";
inline constexpr std::string_view kBracketsOpened = "Раскрываем скобки";
inline constexpr std::string_view kCollected = "Приводим подобные слагаемые";

}  // namespace formulas::captions
