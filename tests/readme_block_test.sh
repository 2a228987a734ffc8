#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# One sh block of the README, run as written: the first ```sh block after the
# heading HEADING, each "$ " line run in one shell in turn, what it prints
# (standard output and standard error, as a terminal shows them) against the
# lines below it; the built programs first on the PATH.
# usage: readme_block_test.sh README HEADING BIN_DIR...
set -euo pipefail
readme=$1
heading=$2
shift 2
for dir in "$@"; do PATH=$(cd "$dir" && pwd):$PATH; done
export PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v heading="$heading" '$0 == heading { on = 1; next } on && /^```sh$/ { inside = 1; next }
     inside && /^```$/ { exit } inside { print }' "$readme" >"$work/block"
if [ ! -s "$work/block" ]; then
  echo "FAIL: no sh block under \"$heading\" in the README" >&2
  exit 1
fi
sed -n 's/^\$ //p' "$work/block" >"$work/commands"
grep -v '^\$ ' "$work/block" >"$work/expected" || true
bash "$work/commands" >"$work/actual" 2>&1 || true
if ! diff -u "$work/expected" "$work/actual"; then
  echo "FAIL: the README's examples under \"$heading\" print otherwise (- README, + program)" >&2
  exit 1
fi
echo "$(wc -l <"$work/commands") commands print as the README shows"
