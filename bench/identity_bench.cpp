// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Time per identity as kelvado-cli prints it (the builders, then the plain
// identity), at n = 20, 100 and 1000, with the text's length as a counter, so
// that scripts/bench can show how the time grows against the length. No Qt.
#include <benchmark/benchmark.h>

#include <string>

#include "formulas/expansions.h"
#include "formulas/identity.h"

namespace {

void BM_CosIdentity(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::size_t length = 0;
  for (auto _ : state) {
    const std::string identity =
        formulas::PlainIdentity(formulas::Function::kCos, n, formulas::CosExpansion(n));
    length = identity.size();
    benchmark::DoNotOptimize(identity.data());
  }
  state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_CosIdentity)->Name("CosIdentity")->Arg(20)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
