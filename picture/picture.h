// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The picture panel: a small colour picture that the program carries as three
// tables of hexadecimal text, and PaintPicture, which paints it pixel by pixel.
//
// Each table row holds two uppercase hex digits per grid column. Table A gives
// blue; B gives red on odd rows and green on even ones, C the other way round.
// Grid position (j, r), both counted from 1, is pixel (j, r) of the canvas, so
// column 0 and row 0 are never painted and the part of the grid beyond the
// canvas is dropped by the canvas itself.

#include <span>
#include <string_view>

#include "platform/canvas.h"

namespace picture {

inline constexpr int kGridColumns = 105;
inline constexpr int kGridRows = 89;

// One table: a string per grid row, 2 * columns hex digits long.
using Table = std::span<const std::string_view>;

// Three tables of the same shape.
struct Tables {
  Table a;  // blue
  Table b;  // red on odd rows, green on even rows
  Table c;  // green on odd rows, red on even rows
};

// The picture the program carries: kGridRows rows of kGridColumns values.
Tables StoredTables();

// Paints the grid of `tables` in three passes through the canvas's pixel read
// and write: A sets each pixel to its blue alone, then B and then C are each
// read back and added as red or green according to the row's parity. Pass A
// overwrites the whole colour, so every run paints the same picture whatever
// the canvas held before.
void PaintPicture(platform::Canvas& canvas, const Tables& tables = StoredTables());

}  // namespace picture
