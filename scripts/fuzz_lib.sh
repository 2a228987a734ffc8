# Shared by scripts/test and scripts/fuzz: building and running the libFuzzer
# targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer).

FUZZ_BUILD=build/fuzz
# Every fuzz target; each has its seeds in fuzz/corpus/<name without _fuzz>/.
#   n_field_fuzz       arbitrary bytes as the window's n field
#   command_line_fuzz  arbitrary bytes, split at NUL, as kelvado-cli's arguments
FUZZ_TARGETS=(n_field_fuzz command_line_fuzz)

# build_fuzz_target [TARGET...] : builds the given targets, or all of them.
build_fuzz_target() {
  local targets=("$@")
  [ ${#targets[@]} -gt 0 ] || targets=("${FUZZ_TARGETS[@]}")
  ensure_packages "${RUN_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
  CXX=clang++ cmake -S . -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVADO_BUILD_TESTS=OFF -DKELVADO_BUILD_FUZZ=ON >/dev/null
  cmake --build "$FUZZ_BUILD" --target "${targets[@]}" -j "$(jobs)"
}

# run_fuzz_target SECONDS [TARGET...] : fuzzes each given target (or all of
# them), one after the other, for SECONDS each, from its committed seeds and the
# corpus grown by earlier runs; prints the executions; fails on any finding.
run_fuzz_target() {
  local seconds=$1
  shift
  local targets=("$@")
  [ ${#targets[@]} -gt 0 ] || targets=("${FUZZ_TARGETS[@]}")
  local target seeds corpus log runs
  for target in "${targets[@]}"; do
    seeds=fuzz/corpus/${target%_fuzz}
    corpus=$FUZZ_BUILD/corpus-$target
    log=$FUZZ_BUILD/$target.log
    mkdir -p "$corpus" "$FUZZ_BUILD/findings"
    echo "Fuzzing $target for $seconds s..."
    if ! QT_QPA_PLATFORM=offscreen \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
        "$FUZZ_BUILD/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$FUZZ_BUILD/findings/$target-" "$corpus" "$seeds" >"$log" 2>&1; then
      tail -n 40 "$log"
      echo "$target: FAILED (input kept in $FUZZ_BUILD/findings/)"
      return 1
    fi
    runs=$(awk '/^Done [0-9]+ runs/ { print $2 }' "$log")
    echo "$target: ${runs:-?} executions in $seconds s ran clean"
  done
}
