// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// Time per call of the text builders, of a whole command (text to pixels) and of a
// scroll redraw, all at n = 20, the largest texts the program makes, and of the
// picture's painting. scripts/bench runs this and puts the figures beside Maxima's.
#include <benchmark/benchmark.h>

#include <string>

#include <QApplication>

#include "app/main_window.h"
#include "display/formula_drawing.h"
#include "formulas/identities/expansions.h"
#include "picture/picture.h"
#include "platform/bitmap_canvas.h"

namespace {

constexpr int kN = 20;
// The formula area's size.
constexpr int kAreaWidth = app::kFormulaArea.width();
constexpr int kAreaHeight = app::kFormulaArea.height();

template <std::string (*Build)(int)>
void BM_Builder(benchmark::State& state) {
  for (auto _ : state) {
    std::string text = Build(kN);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Builder<formulas::CosExpansion>)->Name("CosExpansion/20");
BENCHMARK(BM_Builder<formulas::SinExpansion>)->Name("SinExpansion/20");
BENCHMARK(BM_Builder<formulas::TnNumerator>)->Name("TnNumerator/20");
BENCHMARK(BM_Builder<formulas::TnDenominator>)->Name("TnDenominator/20");
BENCHMARK(BM_Builder<formulas::CtgNumerator>)->Name("CtgNumerator/20");
BENCHMARK(BM_Builder<formulas::CtgDenominator>)->Name("CtgDenominator/20");

// The cos command's work on the canvas: build, clear, draw from the start.
void BM_CosCommand(benchmark::State& state) {
  platform::BitmapCanvas canvas(kAreaWidth, kAreaHeight);
  for (auto _ : state) {
    const std::string text = formulas::CosExpansion(kN);
    display::ClearFormulaArea(canvas);
    display::DrawSingleLine(canvas, text, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CosCommand)->Name("CosCommand/20");

// The tn command's: both texts, then the fraction (which clears first).
void BM_TnCommand(benchmark::State& state) {
  platform::BitmapCanvas canvas(kAreaWidth, kAreaHeight);
  for (auto _ : state) {
    const std::string numerator = formulas::TnNumerator(kN);
    const std::string denominator = formulas::TnDenominator(kN);
    display::DrawFraction(canvas, numerator, denominator, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TnCommand)->Name("TnCommand/20");

// The same commands through the window's own handlers, text fields included.
void BM_WindowCosClick(benchmark::State& state) {
  const auto form = app::CreateMainWindow();
  form->Edit1->setText("20");
  for (auto _ : state) form->Button1Click();
}
BENCHMARK(BM_WindowCosClick)->Name("Window/Button1Click/20");

void BM_WindowTnClick(benchmark::State& state) {
  const auto form = app::CreateMainWindow();
  form->Edit1->setText("20");
  for (auto _ : state) form->Button3Click();
}
BENCHMARK(BM_WindowTnClick)->Name("Window/Button3Click/20");

// A scroll step over cos(20x) through the scroll bar's handler. Positions 0 and 1
// both start at the first character, so every step draws the whole row.
void BM_ScrollRedraw(benchmark::State& state) {
  const auto form = app::CreateMainWindow();
  form->Edit1->setText("20");
  form->Button1Click();
  int position = 0;
  for (auto _ : state) {
    position ^= 1;
    form->ScrollBar1->setValue(position);
  }
}
BENCHMARK(BM_ScrollRedraw)->Name("Window/ScrollRedraw/cos20");

// The picture area's painting, as every can-resize event runs it: 85 x 72 pixels.
void BM_PaintPicture(benchmark::State& state) {
  platform::BitmapCanvas canvas(85, 72);
  const picture::Tables tables = picture::StoredTables();
  for (auto _ : state) {
    picture::PaintPicture(canvas, tables);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintPicture)->Name("PaintPicture");

// The same on a screen at 200 %: every pixel write paints a block of 2 x 2.
void BM_PaintPicture2x(benchmark::State& state) {
  platform::BitmapCanvas canvas(85, 72, 2.0);
  const picture::Tables tables = picture::StoredTables();
  for (auto _ : state) {
    picture::PaintPicture(canvas, tables);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintPicture2x)->Name("PaintPicture/2x");

}  // namespace

int main(int argc, char** argv) {
  // Fonts and widgets need an application; no screen is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
