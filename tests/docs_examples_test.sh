#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# The README's and the manual page's examples, run as they are written, with
# the built programs first on the PATH, wherever in either they stand:
#   - every sh block of the README that shows "$ " lines: its commands run in
#     one shell, in turn (so "echo $?" sees the command before it), what they
#     print (standard output and standard error, as a terminal shows them)
#     against the block's other lines;
#   - every command of the manual page's EXAMPLES: run as written (in a
#     scratch folder, so that "> ctg20.mml" lands there); its .nf/.fi block,
#     where it has one, against what it prints; "on standard error" after the
#     block: that and nothing on standard output; "exit status N": that status;
#     without either, status 0;
#   - every `kelvado-cli ...` the README's prose names in backquotes with no
#     placeholder (FUNCTION, N, W, ...) in it: it runs, prints, and exits 0;
#     not a partial line shown for Tab (`kelvado-cli c` Tab), nor an option
#     named alone (`kelvado-cli --in`).
# usage: docs_examples_test.sh README MANUAL_PAGE BIN_DIR...
set -euo pipefail
readme=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
manual=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
shift 2
for dir in "$@"; do PATH=$(cd "$dir" && pwd):$PATH; done
export PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The README: each sh block with a "$ " line, NUL-terminated, its first line
# the line number of its opening fence.
blocks=0
commands=0
while IFS= read -r -d '' block; do
  blocks=$((blocks + 1))
  at=$(head -n 1 <<<"$block")
  body=$(tail -n +2 <<<"$block")
  sed -n 's/^\$ //p' <<<"$body" >"$work/commands"
  { grep -v '^\$ ' <<<"$body" || true; } >"$work/expected"
  commands=$((commands + $(wc -l <"$work/commands")))
  bash "$work/commands" >"$work/actual" 2>&1 || true
  if ! diff -u "$work/expected" "$work/actual" >"$work/diff"; then
    fail "the README's examples in the sh block at line $at print otherwise (- README, + program):
$(cat "$work/diff")"
  fi
done < <(awk '/^```sh$/ { inside = 1; at = NR; block = ""; shown = 0; next }
              inside && /^```$/ { if (shown) printf "%s%s%c", at, block, 0; inside = 0; next }
              inside { block = block "\n" $0; if (/^\$ /) shown = 1 }' "$readme")
[ "$blocks" -ge 4 ] || fail "the README shows examples in fewer than 4 sh blocks ($blocks)"

# The README's prose: `kelvado-cli ...` in backquotes, none of its words a
# placeholder in capitals; each must run and print.
named=0
while IFS= read -r command; do
  [[ $command =~ [[:upper:]]{1,}([^[:lower:]]|$) ]] && continue
  named=$((named + 1))
  if ! bash -c "$command" >"$work/named" 2>"$work/named-error"; then
    fail "the README names \`$command\`, which fails: $(cat "$work/named-error")"
  elif [ ! -s "$work/named" ]; then
    fail "the README names \`$command\`, which prints nothing"
  fi
done < <(grep -v '^|' "$readme" | grep -o '`kelvado-cli [^`]*`\( Tab\)\?' | grep -v ' Tab$' |
           tr -d '`' | grep -v '^kelvado-cli -' | sort -u)
[ "$named" -ge 3 ] || fail "the README's prose names fewer than 3 commands to run ($named)"

# The manual page: ".B command" in EXAMPLES, optionally ".nf", its lines,
# ".fi", then prose up to the next ".TP"; roff's escapes undone.
unroff() { sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e "s/\\\\(aq/'/g"; }
examples=0
shown=0
while IFS= read -r -d '' example; do
  examples=$((examples + 1))
  command=$(sed -n 's/^C //p' <<<"$example" | unroff)
  expected=$(sed -n 's/^O //p' <<<"$example" | unroff)
  prose=$(sed -n 's/^P //p' <<<"$example" | unroff | paste -sd' ')
  status=0
  bash -c "$command" >"$work/out" 2>"$work/err" || status=$?
  wanted_status=0
  [[ $prose =~ exit\ status\ ([0-9]+) ]] && wanted_status=${BASH_REMATCH[1]}
  [ "$status" = "$wanted_status" ] ||
    fail "kelvado(1)'s example \"$command\" exits with $status, not $wanted_status: $(cat "$work/err")"
  if grep -q '^O ' <<<"$example"; then
    shown=$((shown + 1))
    if [[ $prose == *"on standard error"* ]]; then
      actual=$(cat "$work/err")
      [ ! -s "$work/out" ] || fail "kelvado(1)'s example \"$command\" prints on standard output: $(cat "$work/out")"
    else
      actual=$(cat "$work/out" "$work/err")
    fi
    [ "$actual" = "$expected" ] ||
      fail "kelvado(1)'s example \"$command\" prints otherwise:
$(diff <(echo "$expected") <(echo "$actual") || true)"
  fi
done < <(awk 'function flush() { if (example != "") printf "%s%c", example, 0; example = "" }
              /^\.SH EXAMPLES/ { on = 1; next }
              on && /^\.SH/ { flush(); exit }
              on && /^\.TP$/ { flush(); next }
              on && /^\.B / { flush(); example = "C " substr($0, 4); next }
              on && /^\.nf$/ { inside = 1; next }
              on && inside && /^\.fi$/ { inside = 0; next }
              on && inside { example = example "\nO " $0; next }
              on && example != "" { example = example "\nP " $0 }
              END { flush() }' "$manual")
[ "$shown" -ge 3 ] || fail "kelvado(1) shows fewer than 3 examples with their output"
# The one example whose output goes to a file: one MathML block, for ctg(20x).
if [ -e "$work/ctg20.mml" ]; then
  grep -q '^<math [^>]*display="block".*</math>$' "$work/ctg20.mml" ||
    fail "kelvado(1)'s ctg20.mml is not one <math> line: $(head -c 200 "$work/ctg20.mml")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "docs_examples_test: the README's $commands commands in $blocks blocks, the $named commands" \
  "its prose names, and kelvado(1)'s $examples examples ($shown with their output) do what they show"
