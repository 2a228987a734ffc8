#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# The README's and the manual page's examples, run as they are written, with
# the built programs first on the PATH:
#   - the README's "Command line" block: each "$ " line run in one shell, in
#     turn (so "echo $?" sees the command before it), what it prints (standard
#     output and standard error, as a terminal shows them) against the lines
#     below it;
#   - the manual page's EXAMPLES: each command in bold with a .nf/.fi block
#     under it, that block against what the command prints.
# usage: docs_examples_test.sh README MANUAL_PAGE BIN_DIR...
set -euo pipefail
readme=$1
manual=$2
shift 2
for dir in "$@"; do PATH=$(cd "$dir" && pwd):$PATH; done
export PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The README: the sh block that follows "## Command line".
awk '/^## Command line/ { on = 1; next } on && /^```sh$/ { inside = 1; next }
     inside && /^```$/ { exit } inside { print }' "$readme" >"$work/readme-block"
[ -s "$work/readme-block" ] || fail "no sh block under \"## Command line\" in the README"
sed -n 's/^\$ //p' "$work/readme-block" >"$work/readme-commands"
grep -v '^\$ ' "$work/readme-block" >"$work/readme-expected" || true
[ "$(wc -l <"$work/readme-commands")" -ge 3 ] || fail "the README shows fewer than 3 commands"
bash "$work/readme-commands" >"$work/readme-actual" 2>&1 || true
if ! diff -u "$work/readme-expected" "$work/readme-actual" >"$work/readme-diff"; then
  fail "the README's command-line examples print otherwise (- README, + program):
$(cat "$work/readme-diff")"
fi

# The manual page: ".B command" then ".nf", the lines, ".fi"; roff's escapes
# for "-" and "\" undone.
unroff() { sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e "s/\\\\(aq/'/g"; }
examples=0
while IFS= read -r -d '' example; do
  examples=$((examples + 1))
  command=$(head -n 1 <<<"$example" | sed 's/^\.B //' | unroff)
  expected=$(tail -n +2 <<<"$example" | unroff)
  actual=$(bash -c "$command" 2>&1 || true)
  [ "$actual" = "$expected" ] ||
    fail "kelvado(1)'s example \"$command\" prints otherwise:
$(diff <(echo "$expected") <(echo "$actual") || true)"
done < <(awk '/^\.SH EXAMPLES/ { on = 1; next } on && /^\.SH/ { exit }
              on && /^\.B / { command = $0; next }
              on && /^\.nf$/ { block = command; inside = 1; next }
              on && inside && /^\.fi$/ { printf "%s%c", block, 0; inside = 0; next }
              on && inside { block = block "\n" $0 }' "$manual")
[ "$examples" -ge 3 ] || fail "kelvado(1) shows fewer than 3 examples with their output"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "docs_examples_test: the README's $(wc -l <"$work/readme-commands") commands and" \
  "kelvado(1)'s $examples examples print what they show"
