// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The exact decision of cos(nx) = its printed expansion (the cas text
// kelvado-cli writes, as a user would paste it), n = 20 .. 1000: Check alone on
// the read formula (Check), and reading plus checking (ReadAndCheck).
// scripts/bench_decision sets Check beside SymPy's simplify(lhs - rhs) == 0
// and Maxima's ratsimp(exponentialize(lhs - rhs)) on the same text. No Qt.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "formulas/decision/check.h"
#include "formulas/identities/expansions.h"
#include "formulas/printers/printer.h"
#include "formulas/reader/reader.h"

namespace {

using formulas::Notation;

std::string Text(int n) {
  return formulas::Print(formulas::ExpansionIdentity(formulas::Function::kCos, n), {Notation::kCas, 0});
}

void Check(benchmark::State& state) {
  const auto read = formulas::ReadStatement(Text(static_cast<int>(state.range(0))));
  const auto& statement = std::get<formulas::Statement>(read);
  const auto& members = statement.lines[0];
  for (auto _ : state) {
    const formulas::Answer answer = formulas::Check(statement.expression, members[0], members[1]);
    if (answer.verdict != formulas::Verdict::kProved) state.SkipWithError("not proved");
    benchmark::DoNotOptimize(answer.verdict);
  }
}

void ReadAndCheck(benchmark::State& state) {
  const std::string text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto read = formulas::ReadStatement(text);
    const auto& statement = std::get<formulas::Statement>(read);
    const formulas::Answer answer =
        formulas::Check(statement.expression, statement.lines[0][0], statement.lines[0][1]);
    benchmark::DoNotOptimize(answer.verdict);
  }
}

}  // namespace

BENCHMARK(Check)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadAndCheck)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
