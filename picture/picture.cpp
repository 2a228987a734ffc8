#include "picture/picture.h"

#include <cstddef>

#include "platform/colors.h"

namespace picture {
namespace {

int HexDigit(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// The value of column j (from 1): the digits at positions 2j - 1 and 2j.
platform::TColor Cell(const Table& table, int r, int j) {
  const std::string_view row = table[std::size_t(r - 1)];
  const std::size_t at = std::size_t(2 * j - 2);
  return platform::TColor(HexDigit(row[at]) * 16 + HexDigit(row[at + 1]));
}

bool Odd(int r) { return r % 2 == 1; }

}  // namespace

void PaintPicture(platform::Canvas& canvas, const Tables& tables) {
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

}  // namespace picture
