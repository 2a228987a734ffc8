// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Time per identity of every form in one function of x and every reduction of
// a power, model and plain text, at n = 20 and 1000, beside the mixed
// cos(nx) identity by the same path (MixedCos): scripts/bench_forms sets each
// against the goal of at most twice MixedCos at n = 1000. No Qt.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "formulas/identities/expansions.h"
#include "formulas/identities/forms.h"
#include "formulas/printers/printer.h"
#include "formulas/identities/reduction.h"

namespace {

using formulas::Factor;
using formulas::Function;

template <class Build>
void Time(benchmark::State& state, Build build) {
  std::size_t length = 0;
  for (auto _ : state) {
    const std::string identity = formulas::Print(build(static_cast<int>(state.range(0))));
    length = identity.size();
    benchmark::DoNotOptimize(identity.data());
  }
  state.counters["chars"] = static_cast<double>(length);
}

void Form(benchmark::State& state, Function function, std::optional<Function> in) {
  Time(state, [&](int n) { return formulas::FormIdentity(function, n, in); });
}

// sine^m * cosine^k with m = n * sineShare / 3 (0: the cosine alone, 3: the sine alone).
void Power(benchmark::State& state, Function sine, Function cosine, int sineShare) {
  Time(state, [&](int n) {
    const int m = n * sineShare / 3;
    std::vector<Factor> powers;
    if (m > 0) powers.push_back({sine, 1, m});
    if (m < n) powers.push_back({cosine, 1, n - m});
    return formulas::ReductionIdentity(powers);
  });
}

constexpr Function kCos = Function::kCos, kSin = Function::kSin, kCh = Function::kCh,
                   kSh = Function::kSh;

BENCHMARK_CAPTURE(Form, MixedCos, kCos, std::nullopt)->Name("MixedCos")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Form, CosInCos, kCos, kCos)->Name("CosInCos")->Arg(20)->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(Form, SinInCos, kSin, kCos)->Name("SinInCos")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Form, CosInSin, kCos, kSin)->Name("CosInSin")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Form, CosInSinOdd, kCos, kSin)->Name("CosInSinOdd")->Arg(21)->Arg(999);
BENCHMARK_CAPTURE(Form, SinInSinOdd, kSin, kSin)->Name("SinInSinOdd")->Arg(21)->Arg(999);
BENCHMARK_CAPTURE(Form, ChInCh, kCh, kCh)->Name("ChInCh")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Form, ChInSh, kCh, kSh)->Name("ChInSh")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Form, ShInCh, kSh, kCh)->Name("ShInCh")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Power, CosPower, kSin, kCos, 0)->Name("CosPower")->Arg(20)->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(Power, SinPower, kSin, kCos, 3)->Name("SinPower")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Power, SinCosThird, kSin, kCos, 1)->Name("SinThirdCos")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Power, SinCosHalves, kSin, kCos, 2)->Name("SinTwoThirdsCos")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Power, ChPower, kSh, kCh, 0)->Name("ChPower")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(Power, ShThirdCh, kSh, kCh, 1)->Name("ShThirdCh")->Arg(20)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
