// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The formula library alone, no Qt: the whole identity of cos(nx) in every
// notation (bytes as a counter, so that the cost per output byte compares
// across notations), and the text of cos(nx) against the same text built on
// GMP, the strongest library peer for exact binomials, written into the same
// kind of buffer; and the model of cos(nx) built but not printed. scripts/bench
// runs this and puts the figures side by side.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <string>

#include "formulas/identities/expansions.h"
#include "formulas/model/formula.h"
#include "formulas/printers/printer.h"

namespace {

using formulas::Function;
using formulas::Notation;

void BM_Identity(benchmark::State& state, Notation notation) {
  const int n = static_cast<int>(state.range(0));
  std::size_t length = 0;
  for (auto _ : state) {
    const std::string identity =
        formulas::Print(formulas::ExpansionIdentity(Function::kCos, n), {.notation = notation});
    length = identity.size();
    benchmark::DoNotOptimize(identity.data());
  }
  state.counters["chars"] = static_cast<double>(length);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length));
}
BENCHMARK_CAPTURE(BM_Identity, text, Notation::kText)->Name("CosIdentity/text")->Arg(20)->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK_CAPTURE(BM_Identity, latex, Notation::kLatex)->Name("CosIdentity/latex")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(BM_Identity, mathml, Notation::kMathml)->Name("CosIdentity/mathml")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(BM_Identity, unicode, Notation::kUnicode)->Name("CosIdentity/unicode")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(BM_Identity, cas, Notation::kCas)->Name("CosIdentity/cas")->Arg(20)->Arg(1000);
BENCHMARK_CAPTURE(BM_Identity, spoken, Notation::kSpoken)->Name("CosIdentity/spoken")->Arg(20)->Arg(1000);

// The model alone, no printing: where the exact arithmetic's share shows.
void BM_CosModel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    formulas::Identity identity = formulas::ExpansionIdentity(Function::kCos, n);
    benchmark::DoNotOptimize(identity.right.sum.LimbCount());
  }
}
BENCHMARK(BM_CosModel)->Name("CosModel")->Arg(20)->Arg(100)->Arg(500)->Arg(750)->Arg(1000)->Arg(2000)->Arg(5000);

constexpr int kGrowth[] = {20, 50, 100, 120, 250, 500, 1000, 2000, 5000};

// Ours: the text of cos(nx) as the window and kelvado-cli get it.
void BM_CosText(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::string text = formulas::CosExpansion(n);
    benchmark::DoNotOptimize(text.data());
  }
}

// The same text with GMP's coefficients. `bin`: each C(n, k) by mpz_bin_uiui;
// otherwise the recurrence C(n, k + 2) = C(n, k) (n - k)(n - k - 1) / ((k + 1)(k + 2))
// by mpz_mul_ui and mpz_divexact_ui. Digits by mpz_get_str straight into the
// buffer, sized once.
void CosTextWithGmp(int n, bool bin, std::string& out) {
  out.resize(static_cast<std::size_t>(n / 2 + 1) * (static_cast<std::size_t>(n) * 30103 / 100000 + 32));
  char* p = out.data();
  mpz_t c;
  mpz_init_set_ui(c, 1);
  auto put = [&p](const char* s) {
    while (*s) *p++ = *s++;
  };
  auto number = [&p](unsigned long v) {
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (count > 0) *p++ = digits[--count];
  };
  for (int k = 0; k <= n; k += 2) {
    if (bin) mpz_bin_uiui(c, static_cast<unsigned long>(n), static_cast<unsigned long>(k));
    if (k > 0) *p++ = k % 4 == 0 ? '+' : '-';
    const bool one = mpz_cmp_ui(c, 1) == 0;
    if (!one) {
      mpz_get_str(p, 10, c);
      while (*p) ++p;
    }
    if (k < n) {
      if (!one) *p++ = '*';
      put("cos");
      if (n - k == 1) {
        put(" x");
      } else {
        *p++ = '^';
        number(static_cast<unsigned long>(n - k));
        *p++ = 'x';
      }
    }
    if (k >= 2) {
      if (k < n) *p++ = '*';
      put("sin^");
      number(static_cast<unsigned long>(k));
      *p++ = 'x';
    }
    if (!bin && k + 2 <= n) {
      mpz_mul_ui(c, c, static_cast<unsigned long>(n - k) * static_cast<unsigned long>(n - k - 1));
      mpz_divexact_ui(c, c, static_cast<unsigned long>(k + 1) * static_cast<unsigned long>(k + 2));
    }
  }
  mpz_clear(c);
  out.resize(static_cast<std::size_t>(p - out.data()));
}

void BM_GmpRecurrence(benchmark::State& state) {
  std::string text;
  for (auto _ : state) {
    CosTextWithGmp(static_cast<int>(state.range(0)), false, text);
    benchmark::DoNotOptimize(text.data());
  }
}
void BM_GmpBinUiUi(benchmark::State& state) {
  std::string text;
  for (auto _ : state) {
    CosTextWithGmp(static_cast<int>(state.range(0)), true, text);
    benchmark::DoNotOptimize(text.data());
  }
}

void GrowthArgs(benchmark::internal::Benchmark* b) {
  for (const int n : kGrowth) b->Arg(n);
}
BENCHMARK(BM_CosText)->Name("CosText/kelvado")->Apply(GrowthArgs);
BENCHMARK(BM_GmpRecurrence)->Name("CosText/gmp_recurrence")->Apply(GrowthArgs);
BENCHMARK(BM_GmpBinUiUi)->Name("CosText/gmp_bin_uiui")->Apply(GrowthArgs);

}  // namespace

BENCHMARK_MAIN();
