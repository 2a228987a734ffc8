// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// Colours as the program speaks of them: 0x00BBGGRR, red in the low byte, black 0.
// Plain C++, so that the drawing code builds without Qt; platform/qt_colors.h
// converts them to Qt's colours.

#include <cstdint>

namespace platform {

using TColor = std::uint32_t;

// What a pixel read outside a bitmap returns; no real colour has a high byte.
inline constexpr TColor kInvalidColor = 0xFFFFFFFFu;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clAqua = 0x00FFFF00;

// The system colours the program names, with the values of the classic scheme.
enum class SystemColor {
  BtnFace,
  BtnHighlight,
  BtnShadow,
  BtnDarkShadow,
  BtnText,
  Window,
  WindowText,
  Highlight,
  HighlightText,
  GradientActiveCaption,
  GrayText,
};

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16);
}

// The classic ("Windows Standard") scheme.
constexpr TColor SystemColorValue(SystemColor which) {
  switch (which) {
    case SystemColor::BtnFace: return RGB(212, 208, 200);
    case SystemColor::BtnHighlight: return RGB(255, 255, 255);
    case SystemColor::BtnShadow: return RGB(128, 128, 128);
    case SystemColor::BtnDarkShadow: return RGB(64, 64, 64);
    case SystemColor::BtnText: return RGB(0, 0, 0);
    case SystemColor::Window: return RGB(255, 255, 255);
    case SystemColor::WindowText: return RGB(0, 0, 0);
    case SystemColor::Highlight: return RGB(10, 36, 106);
    case SystemColor::HighlightText: return RGB(255, 255, 255);
    case SystemColor::GradientActiveCaption: return RGB(166, 202, 240);
    case SystemColor::GrayText: return RGB(128, 128, 128);
  }
  return kInvalidColor;
}

inline constexpr TColor clBtnFace = SystemColorValue(SystemColor::BtnFace);
inline constexpr TColor clBtnHighlight = SystemColorValue(SystemColor::BtnHighlight);
inline constexpr TColor clWindowText = SystemColorValue(SystemColor::WindowText);
inline constexpr TColor clGradientActiveCaption =
    SystemColorValue(SystemColor::GradientActiveCaption);

}  // namespace platform
