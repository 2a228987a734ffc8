# Shared by scripts/test and scripts/fuzz: building and running the n field's fuzz
# target (libFuzzer, clang, AddressSanitizer and UndefinedBehaviorSanitizer).

FUZZ_BUILD=build/fuzz
FUZZ_TARGET=$FUZZ_BUILD/fuzz/n_field_fuzz

build_fuzz_target() {
  ensure_packages "${RUN_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
  CXX=clang++ cmake -S . -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVADO_BUILD_TESTS=OFF -DKELVADO_BUILD_FUZZ=ON >/dev/null
  cmake --build "$FUZZ_BUILD" --target n_field_fuzz -j "$(jobs)"
}

# run_fuzz_target SECONDS : fuzzes for SECONDS from the committed seeds and the
# corpus grown by earlier runs; prints the executions; fails on any finding.
run_fuzz_target() {
  local corpus=$FUZZ_BUILD/corpus log=$FUZZ_BUILD/fuzz.log
  mkdir -p "$corpus" "$FUZZ_BUILD/findings"
  echo "Fuzzing the n field for $1 s..."
  if ! QT_QPA_PLATFORM=offscreen \
      LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
      "$FUZZ_TARGET" -max_total_time="$1" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$FUZZ_BUILD/findings/" "$corpus" fuzz/corpus/n_field >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "n_field_fuzz: FAILED (input kept in $FUZZ_BUILD/findings/)"
    return 1
  fi
  local runs
  runs=$(awk '/^Done [0-9]+ runs/ { print $2 }' "$log")
  echo "n_field_fuzz: ${runs:-?} executions in $1 s ran clean"
}
