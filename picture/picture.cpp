// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "picture/picture.h"

#include <array>
#include <cstddef>

#include "platform/canvas.h"
#include "platform/colors.h"

namespace picture {
namespace {

constexpr int HexDigitOf(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// HexDigitOf for every byte, looked up: a picture's digits are mixed, so the
// branch in HexDigitOf would often guess wrong, 56,070 times per painting.
constexpr auto kHexDigits = [] {
  std::array<int, 256> digits{};
  for (int b = 0; b < 256; ++b) digits[std::size_t(b)] = HexDigitOf(char(b));
  return digits;
}();

int HexDigit(char c) { return kHexDigits[static_cast<unsigned char>(c)]; }

// The value of column j (from 1): the digits at positions 2j - 1 and 2j.
platform::TColor Cell(const Table& table, int r, int j) {
  const std::string_view row = table[std::size_t(r - 1)];
  const std::size_t at = std::size_t(2 * j - 2);
  return platform::TColor(HexDigit(row[at]) * 16 + HexDigit(row[at + 1]));
}

bool Odd(int r) { return r % 2 == 1; }

// The three passes on any surface; instantiated for a canvas's direct views of
// its pixels, whose pixel calls the compiler can then inline, and for any canvas
// through its virtual calls.
template <class Surface>
void PaintPasses(Surface& canvas, const Tables& tables) {
  const int rows = int(tables.a.size());
  const int columns = rows == 0 ? 0 : int(tables.a[0].size() / 2);

  for (int r = 1; r <= rows; ++r)
    for (int j = 1; j <= columns; ++j) canvas.SetPixel(j, r, Cell(tables.a, r, j) * 65536);

  for (int r = 1; r <= rows; ++r)
    for (int j = 1; j <= columns; ++j) {
      const platform::TColor b = Cell(tables.b, r, j);
      canvas.SetPixel(j, r, canvas.Pixel(j, r) + (Odd(r) ? b : b * 256));
    }

  for (int r = 1; r <= rows; ++r)
    for (int j = 1; j <= columns; ++j) {
      const platform::TColor c = Cell(tables.c, r, j);
      canvas.SetPixel(j, r, canvas.Pixel(j, r) + (Odd(r) ? c * 256 : c));
    }
}

}  // namespace

void PaintPicture(platform::Canvas& canvas, const Tables& tables) {
  // The same reads and writes every way; through a direct view they are inlined
  // instead of 46,725 virtual calls.
  if (auto unit = canvas.AtRatio1()) {
    PaintPasses(*unit, tables);
  } else if (auto blocks = canvas.InBlocks()) {
    PaintPasses(*blocks, tables);
  } else {
    PaintPasses(canvas, tables);
  }
}

}  // namespace picture
