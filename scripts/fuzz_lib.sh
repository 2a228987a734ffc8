# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# Shared by scripts/test and scripts/fuzz: building and running the fuzz targets
# (libFuzzer, clang, AddressSanitizer and UndefinedBehaviorSanitizer).

FUZZ_BUILD=build/fuzz
# Every fuzz target; each has its seeds in fuzz/corpus/NAME.
FUZZ_TARGETS=(n_field_fuzz command_line_fuzz reader_fuzz decision_fuzz rewrite_fuzz)

build_fuzz_targets() {
  ensure_packages "${RUN_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
  CXX=clang++ cmake -S . -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVADO_BUILD_TESTS=OFF -DKELVADO_BUILD_BENCH=OFF -DKELVADO_BUILD_FUZZ=ON >/dev/null
  cmake --build "$FUZZ_BUILD" --target "${FUZZ_TARGETS[@]}" -j "$(build_jobs)"
}

# run_fuzz_target NAME SECONDS : fuzzes NAME for SECONDS (at least 1: libFuzzer
# reads 0 as "no limit") from the committed seeds and the corpus grown by earlier
# runs; prints the executions; fails on any finding.
run_fuzz_target() {
  local name=$1 seconds=$2
  [ "$seconds" -ge 1 ] || seconds=1
  local corpus=$FUZZ_BUILD/corpus/$name log=$FUZZ_BUILD/$name.log
  mkdir -p "$corpus" "$FUZZ_BUILD/findings/$name"
  echo "Fuzzing $name for $seconds s..."
  if ! QT_QPA_PLATFORM=offscreen \
      "$FUZZ_BUILD/fuzz/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$FUZZ_BUILD/findings/$name/" "$corpus" "fuzz/corpus/$name" \
      >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$name: FAILED (input kept in $FUZZ_BUILD/findings/$name/)"
    return 1
  fi
  local runs
  runs=$(awk '/^Done [0-9]+ runs/ { print $2 }' "$log")
  echo "$name: ${runs:-?} executions in $seconds s ran clean"
}
