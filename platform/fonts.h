// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The program's one face, "MS Sans Serif", and the sizes it is asked for in.

#include <QFont>
#include <QString>

namespace platform {

// The height of the program's ordinary text (MS Sans Serif at 8 points on a
// 96 dpi screen): the application's font, the window's and a fresh canvas's.
inline constexpr int kDefaultFontHeight = -10;

// "MS Sans Serif" where it is installed, otherwise the installed face that
// stands in for it best (chosen so that every caption fits its label). Where
// neither it nor FreeSans is installed, the first call says so on stderr.
QString FaceFamily();

enum class Smoothing { Antialiased, Aliased };

// The face at a Windows-style height: positive = whole cell (ascent + descent),
// negative = character height. The result's cell never exceeds a positive height.
QFont MakeFont(int height, Smoothing smoothing = Smoothing::Antialiased);
// The same for another face.
QFont MakeFont(const QString& family, int height, Smoothing smoothing = Smoothing::Antialiased);

}  // namespace platform
