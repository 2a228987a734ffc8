// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The rewrites into a sum of multiples, read from the typed text and printed:
// cos^n x*sin^n x (n = 50, 100, 250, 500) and a product of four cosines of
// multiples up to 100, each whole (Rewrite, with the exact decision's proof),
// the rewrite alone (RewriteUnproved: rewritten and printed, the text read
// once before, as the peers parse theirs once) and the proof alone (Check of
// the same input and result). scripts/bench_rewrite sets them
// beside Maxima's trigreduce and SymPy's TR8 in one run. No Qt.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "formulas/decision/check.h"
#include "formulas/reader/reader.h"
#include "formulas/rewrite/rewrite.h"

namespace {

std::string PowerText(int n) { return "cos^" + std::to_string(n) + " x*sin^" + std::to_string(n) + " x"; }
constexpr const char* kFourCosines = "cos 97x*cos 98x*cos 99x*cos 100x";

struct Read {
  formulas::Expression e;
  formulas::Expression::Id root;
};
Read ReadText(const std::string& text) {
  Read r;
  r.root = std::get<formulas::Expression::Id>(formulas::ReadExpression(text, r.e));
  return r;
}

formulas::Rewritten RewriteRead(const Read& read, bool prove = true) {
  return prove ? formulas::Rewrite(read.e, read.root, formulas::RewriteTarget::kSum, false)
               : formulas::RewriteUnproved(read.e, read.root, formulas::RewriteTarget::kSum, false);
}

// Read once, as the peers parse once: rewritten and printed each time.
void Whole(benchmark::State& state, const std::string& text, bool prove = true) {
  const Read read = ReadText(text);
  std::size_t length = 0;
  for (auto _ : state) {
    const std::string printed = formulas::PrintRewrite(RewriteRead(read, prove), formulas::Notation::kText);
    length = printed.size();
    benchmark::DoNotOptimize(printed.data());
  }
  state.counters["chars"] = static_cast<double>(length);
}

void ProofAlone(benchmark::State& state, const std::string& text) {
  const formulas::Rewritten r = RewriteRead(ReadText(text));
  for (auto _ : state) {
    const formulas::Answer answer = formulas::Check(r.expression, r.input, r.result);
    benchmark::DoNotOptimize(answer.verdict);
  }
}

void PowersWhole(benchmark::State& state) { Whole(state, PowerText(static_cast<int>(state.range(0)))); }
void PowersProof(benchmark::State& state) { ProofAlone(state, PowerText(static_cast<int>(state.range(0)))); }
void PowersUnproved(benchmark::State& state) { Whole(state, PowerText(static_cast<int>(state.range(0))), false); }
void FourCosinesUnproved(benchmark::State& state) { Whole(state, kFourCosines, false); }
void FourCosinesWhole(benchmark::State& state) { Whole(state, kFourCosines); }
void FourCosinesProof(benchmark::State& state) { ProofAlone(state, kFourCosines); }

}  // namespace

BENCHMARK(PowersWhole)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(PowersProof)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(PowersUnproved)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(FourCosinesUnproved)->Unit(benchmark::kMicrosecond);
BENCHMARK(FourCosinesWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(FourCosinesProof)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
