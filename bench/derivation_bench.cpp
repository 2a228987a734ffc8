// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The derivation of cos(20x), of cos(20x) in cos x and of sin^20 x: built and
// printed in the program's notation (as kelvado-cli --steps does), and the derivation window made and shown on Qt's
// offscreen platform (its steps measured, drawn and laid out).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/derivation_window.h"
#include "formulas/identities/derivation.h"

namespace {

void BM_DeriveAndPrint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::size_t length = 0;
  for (auto _ : state) {
    const std::string text =
        formulas::PrintDerivation(formulas::DeriveExpansion(formulas::Function::kCos, n),
                                  formulas::Notation::kText);
    length = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_DeriveAndPrint)->Name("DeriveAndPrintCos")->Arg(5)->Arg(20)->Arg(100);

// cos(nx) in cos x alone, and sin^n x in the multiples of x.
void BM_DeriveFormAndPrint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::string text = formulas::PrintDerivation(
        formulas::DeriveForm(formulas::Function::kCos, n, formulas::Function::kCos), formulas::Notation::kText);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_DeriveFormAndPrint)->Name("DeriveAndPrintCosInCos")->Arg(5)->Arg(20)->Arg(100);

void BM_DeriveSineReductionAndPrint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::string text = formulas::PrintDerivation(formulas::DeriveReduction(formulas::Function::kSin, n),
                                                       formulas::Notation::kText);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_DeriveSineReductionAndPrint)->Name("DeriveAndPrintSinPower")->Arg(5)->Arg(20)->Arg(100);

void BM_OpenWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto* window = new app::DerivationWindow(formulas::Function::kCos, 20);
    window->show();
    QApplication::processEvents();
    delete window;
  }
}
BENCHMARK(BM_OpenWindow)->Name("OpenDerivationWindowCos20")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
