// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// Makes picture/picture_tables.cpp, the picture panel's stored picture: a unit
// circle with the angles x and nx (here n = 3) marked, the point at nx projected
// onto the axes as cos nx (green) and sin nx (magenta), on a light background.
//
// The scene is drawn for the 84 x 71 pixels of the grid that the picture area
// shows (grid columns 1..84, rows 1..71); the rest of the 105 x 89 grid carries
// on the background. Shapes are sampled 8 x 8 times per pixel for smooth edges;
// the letters are whole pixels, so that they stay sharp at this size.
//
// To change the picture, edit the scene below and regenerate:
//   cmake --build build/release --target picture_tables
// which builds this program and rewrites picture/picture_tables.cpp in the
// source tree; commit the result. Run by hand it takes the output path and,
// optionally, a PPM preview path:
//   make_picture_tables picture/picture_tables.cpp [preview.ppm]

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kColumns = 105;  // the grid, as the painter reads it
constexpr int kRows = 89;
constexpr int kSamples = 8;  // per pixel side

struct Rgb {
  double r, g, b;
};

Rgb Mix(Rgb under, Rgb over, double alpha) {
  return {under.r + (over.r - under.r) * alpha, under.g + (over.g - under.g) * alpha,
          under.b + (over.b - under.b) * alpha};
}

// A shape is a test on a point in pixel coordinates (pixel (j, r) covers
// [j, j + 1) x [r, r + 1)), painted with a colour at some opacity.
struct Shape {
  std::function<bool(double, double)> covers;
  Rgb colour;
  double alpha = 1.0;
};

constexpr double kPi = std::numbers::pi;

double Degrees(double d) { return d * kPi / 180.0; }

// Distance from (x, y) to the segment (x0, y0)-(x1, y1).
double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((x - x0) * dx + (y - y0) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

// Angle of (x, y) seen from (cx, cy), counter-clockwise from the positive x
// axis with y pointing up, in [0, 2 pi).
double AngleFrom(double cx, double cy, double x, double y) {
  const double a = std::atan2(cy - y, x - cx);
  return a < 0 ? a + 2 * kPi : a;
}

Shape Fill(Rgb colour) {
  return {[](double, double) { return true; }, colour};
}

Shape Disc(double cx, double cy, double radius, Rgb colour, double alpha = 1.0) {
  return {[=](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; }, colour,
          alpha};
}

Shape Ring(double cx, double cy, double radius, double width, Rgb colour) {
  return {[=](double x, double y) {
            return std::abs(std::hypot(x - cx, y - cy) - radius) <= width / 2;
          },
          colour};
}

Shape Sector(double cx, double cy, double radius, double from, double to, Rgb colour,
             double alpha = 1.0) {
  return {[=](double x, double y) {
            const double a = AngleFrom(cx, cy, x, y);
            return std::hypot(x - cx, y - cy) <= radius && a >= from && a <= to;
          },
          colour, alpha};
}

Shape Line(double x0, double y0, double x1, double y1, double width, Rgb colour) {
  return {[=](double x, double y) {
            return SegmentDistance(x, y, x0, y0, x1, y1) <= width / 2;
          },
          colour};
}

Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb colour) {
  return {[=](double x, double y) {
            auto side = [&](double px, double py, double qx, double qy) {
              return (qx - px) * (y - py) - (qy - py) * (x - px);
            };
            const double s1 = side(ax, ay, bx, by), s2 = side(bx, by, cx, cy),
                         s3 = side(cx, cy, ax, ay);
            return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
          },
          colour};
}

// A pixel font of lowercase letters five pixels high ('i' has its dot two rows
// above); '#' marks a lit pixel.
struct Glyph {
  char letter;
  int top;  // rows above the x-height line (negative: reaches higher)
  std::vector<std::string_view> rows;
};

const std::array<Glyph, 7> kFont{{
    {'c', 0, {".##", "#..", "#..", "#..", ".##"}},
    {'o', 0, {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'s', 0, {".##", "#..", ".#.", "..#", "##."}},
    {'i', -2, {"#", ".", "#", "#", "#", "#", "#"}},
    {'n', 0, {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'x', 0, {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {' ', 0, {"."}},
}};

// The text with its first letter's top-left pixel at (left, top), one blank
// column between letters.
Shape Text(int left, int top, std::string_view text, Rgb colour) {
  std::vector<std::pair<int, int>> lit;
  int x = left;
  for (char letter : text) {
    const auto glyph = std::find_if(kFont.begin(), kFont.end(),
                                    [&](const Glyph& g) { return g.letter == letter; });
    if (glyph == kFont.end()) continue;
    for (int row = 0; row < int(glyph->rows.size()); ++row)
      for (int col = 0; col < int(glyph->rows[row].size()); ++col)
        if (glyph->rows[row][col] == '#') lit.emplace_back(x + col, top + glyph->top + row);
    x += int(glyph->rows[0].size()) + 1;
  }
  return {[lit](double px, double py) {
            const std::pair<int, int> pixel{int(std::floor(px)), int(std::floor(py))};
            return std::find(lit.begin(), lit.end(), pixel) != lit.end();
          },
          colour};
}

std::vector<Shape> Scene() {
  const Rgb paper{250, 248, 238};
  const Rgb disc{255, 253, 222};
  const Rgb axis{96, 96, 104};
  const Rgb circle{30, 50, 140};
  const Rgb angleX{20, 110, 230};   // the angle x
  const Rgb angleNx{220, 40, 40};   // the angle nx
  const Rgb cosine{20, 150, 40};
  const Rgb sine{200, 30, 170};

  // The unit circle; y grows downward, angles counter-clockwise from +x.
  const double cx = 36.5, cy = 40.5, radius = 27;
  const double x = Degrees(22), nx = 3 * x;
  const double px = cx + radius * std::cos(x), py = cy - radius * std::sin(x);
  const double qx = cx + radius * std::cos(nx), qy = cy - radius * std::sin(nx);

  return {
      Fill(paper),
      Disc(cx, cy, radius, disc),
      Sector(cx, cy, radius, 0, nx, Rgb{255, 190, 180}, 0.7),
      Sector(cx, cy, radius, 0, x, Rgb{170, 205, 255}, 0.75),
      // Axes with arrowheads at +x and +y.
      Line(2, cy, 80, cy, 1, axis),
      Triangle(83, cy, 78, cy - 2.5, 78, cy + 2.5, axis),
      Line(cx, 69, cx, 4, 1, axis),
      Triangle(cx, 1.5, cx - 2.5, 6.5, cx + 2.5, 6.5, axis),
      Ring(cx, cy, radius, 1.4, circle),
      // The angles: rays to the circle, their sectors shaded above.
      Line(cx, cy, px, py, 1.3, angleX),
      Line(cx, cy, qx, qy, 1.3, angleNx),
      // The point at nx projected: cos nx along the x axis, sin nx up to the point.
      Line(cx, cy, qx, cy, 2.2, cosine),
      Line(qx, cy, qx, qy, 2.2, sine),
      Disc(px, py, 2.1, angleX),
      Disc(qx, qy, 2.1, angleNx),
      // Letters last, over everything.
      Text(int(px) + 4, int(py) - 2, "x", angleX),
      Text(int(qx) + 3, int(qy) - 9, "nx", angleNx),
      Text(int(cx) + 1, int(cy) + 3, "cos", cosine),
      Text(int(qx) + 3, int(cy) - 14, "sin", sine),
  };
}

using Image = std::vector<std::array<std::uint8_t, 3>>;  // row-major, kColumns x kRows

std::uint8_t Channel(double v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// Grid position (j, r) is pixel (j, r); index 0 is unused (the painter starts
// at 1), so the image is one larger each way.
Image Render(const std::vector<Shape>& scene) {
  Image image(std::size_t(kColumns + 1) * (kRows + 1));
  for (int r = 1; r <= kRows; ++r)
    for (int j = 1; j <= kColumns; ++j) {
      Rgb sum{0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = j + (sx + 0.5) / kSamples, y = r + (sy + 0.5) / kSamples;
          Rgb colour{0, 0, 0};
          for (const Shape& shape : scene)
            if (shape.covers(x, y)) colour = Mix(colour, shape.colour, shape.alpha);
          sum = {sum.r + colour.r, sum.g + colour.g, sum.b + colour.b};
        }
      const double n = kSamples * kSamples;
      image[std::size_t(r) * (kColumns + 1) + j] = {Channel(sum.r / n), Channel(sum.g / n),
                                                    Channel(sum.b / n)};
    }
  return image;
}

std::uint8_t At(const Image& image, int j, int r, int channel) {
  return image[std::size_t(r) * (kColumns + 1) + j][std::size_t(channel)];
}

// Which channel (0 red, 1 green, 2 blue) each table holds on row r.
int ChannelOf(char table, int r) {
  const bool odd = r % 2 == 1;
  switch (table) {
    case 'A': return 2;
    case 'B': return odd ? 0 : 1;
    default: return odd ? 1 : 0;
  }
}

void WriteTable(std::ostream& out, const Image& image, char table) {
  out << "constexpr std::array<std::string_view, kGridRows> k" << table << "{{\n";
  for (int r = 1; r <= kRows; ++r) {
    out << "    \"";
    for (int j = 1; j <= kColumns; ++j) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02X", At(image, j, r, ChannelOf(table, r)));
      out << digits;
    }
    out << "\",\n";
  }
  out << "}};\n\n";
}

void WriteSource(std::ostream& out, const Image& image) {
  out << "// SPDX-License-Identifier: MIT\n"
         "// Copyright (c) 2026 The Kelvado developers\n"
         "\n"
         "// Made by picture/make_picture_tables.cpp; regenerate rather than edit by hand:\n"
         "//   cmake --build build/release --target picture_tables\n"
         "// A gives blue; B red on odd rows and green on even ones; C the other way round.\n"
         "\n"
         "#include <array>\n"
         "#include <string_view>\n"
         "\n"
         "#include \"picture/picture.h\"\n"
         "\n"
         "namespace picture {\n"
         "namespace {\n"
         "\n";
  for (char table : {'A', 'B', 'C'}) WriteTable(out, image, table);
  out << "constexpr bool WellFormed(const std::array<std::string_view, kGridRows>& table) {\n"
         "  for (std::string_view row : table) {\n"
         "    if (row.size() != 2 * kGridColumns) return false;\n"
         "    for (char c : row)\n"
         "      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;\n"
         "  }\n"
         "  return true;\n"
         "}\n"
         "static_assert(WellFormed(kA) && WellFormed(kB) && WellFormed(kC),\n"
         "              \"every row holds 105 values of two uppercase hex digits\");\n"
         "\n"
         "}  // namespace\n"
         "\n"
         "Tables StoredTables() { return {kA, kB, kC}; }\n"
         "\n"
         "}  // namespace picture\n";
}

void WritePreview(std::ostream& out, const Image& image) {
  out << "P6\n" << kColumns << ' ' << kRows << "\n255\n";
  for (int r = 1; r <= kRows; ++r)
    for (int j = 1; j <= kColumns; ++j)
      for (int channel = 0; channel < 3; ++channel) out.put(char(At(image, j, r, channel)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: make_picture_tables OUTPUT.cpp [PREVIEW.ppm]\n";
    return 2;
  }
  const Image image = Render(Scene());
  std::ofstream source(argv[1], std::ios::binary);
  WriteSource(source, image);
  if (argc == 3) {
    std::ofstream preview(argv[2], std::ios::binary);
    WritePreview(preview, image);
  }
  if (!source) {
    std::cerr << "make_picture_tables: could not write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
