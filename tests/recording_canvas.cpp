// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include "recording_canvas.h"

#include <ostream>

namespace testing_support {

std::ostream& operator<<(std::ostream& os, const DrawnText& t) {
  return os << '"' << t.text << "\" at (" << t.x << ", " << t.y << ") height " << t.height;
}

platform::TColor RecordingCanvas::Pixel(int x, int y) const {
  // A position with no entry in the map reads as white, so a fresh canvas and a cleared one look
  // blank.
  auto it = pixels.find({x, y});
  return it == pixels.end() ? platform::clWhite : it->second;
}

void RecordingCanvas::SetPixel(int x, int y, platform::TColor color) { pixels[{x, y}] = color; }

// Start point and border colour are ignored: a fill anywhere wipes both records, while the font
// height stays in force.
void RecordingCanvas::FloodFillBorder(int, int, platform::TColor) {
  // A clear: what was drawn before is gone.
  texts.clear();
  pixels.clear();
  ++fills;
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  // The height is copied here, so a later SetFontHeight leaves earlier records unchanged.
  texts.push_back({x, y, fontHeight_, std::string(text)});
}

std::vector<int> RecordingCanvas::BlackRun(int y) const {
  std::vector<int> xs;
  for (const auto& [at, color] : pixels) {
    if (at.second == y && color == platform::clBlack) xs.push_back(at.first);
  }
  return xs;
}

}  // namespace testing_support
