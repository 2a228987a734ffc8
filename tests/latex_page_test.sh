#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# pdflatex sets the LaTeX on an A4 article page (10 pt, 345 pt lines, amsmath):
#   - the window's copy of cos, sin, tn and ctg for n = 1..20 compiles with no
#     error and no "Overfull \hbox"; a copy broken into a block is one whose
#     single line would overflow the page;
#   - kelvado-cli --format latex --width 345 for n = 30, 100, 500 and 1000 of
#     every function compiles the same way, no source line is longer than 200
#     characters, and the PDF's text holds the left side and the first and
#     last coefficients of each sum (computed here by Python's exact integers).
# usage: latex_page_test.sh LATEX_COPIES KELVADO_CLI [PNG_DIR]
# With PNG_DIR, the pages of cos 20x and tn 20x are rendered there (pdftoppm).
set -euo pipefail
copies=$1
cli=$2
png_dir=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each check runs in the background (a few pdflatex at a time) and writes what
# failed into a file of its own.
fail() { echo "FAIL: $*" >>"$work/failures.$BASHPID"; }
background() {
  while [ "$(jobs -rp | wc -l)" -ge 6 ]; do wait -n || true; done
  { "$@" || fail "$*: the check stopped"; } &
}

# compile NAME FILE_WITH_BODY: a document around the body; prints the log's verdict.
compile() {
  local name=$1 body=$2
  {
    echo '\documentclass[a4paper]{article}'
    echo '\usepackage{amsmath}'
    echo '\pagestyle{empty}'
    echo '\begin{document}'
    cat "$body"
    echo '\end{document}'
  } >"$work/$name.tex"
  (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$name.tex" >/dev/null 2>&1) ||
    { fail "$name: pdflatex stopped: $(grep -m1 -A2 '^!' "$work/$name.log" | tr '\n' ' ')"; return 1; }
  if grep -q 'Overfull \\hbox' "$work/$name.log"; then
    echo overfull
  else
    echo fits
  fi
}

# The window's copies.
mapfile -t lines < <("$copies")
check_copy() {
  local name=$1 body verdict function n
  body=$(cat "$work/$name.copy")
  if [[ $body == '\begin{align*}'* || $body == '{\allowdisplaybreaks'* ]]; then
    printf '%s\n' "$body" >"$work/$name.body"
    verdict=$(compile "$name" "$work/$name.body") || return 0
    [ "$verdict" = fits ] || fail "$name: the window's broken copy is too wide: $(grep -m1 Overfull "$work/$name.log")"
    # Broken only when one line would not fit.
    read -r function n <<<"${name//_/ }"
    { echo '\['; "$cli" "$function" "$n" --format latex; echo '\]'; } >"$work/${name}_line.body"
    verdict=$(compile "${name}_line" "$work/${name}_line.body") || return 0
    [ "$verdict" = overfull ] || fail "$name: copied broken, but its one line fits the page"
  else
    [ "$(wc -l <<<"$body")" -eq 1 ] || fail "$name: a one-line copy of several lines"
    { echo '\['; printf '%s\n' "$body"; echo '\]'; } >"$work/$name.body"
    verdict=$(compile "$name" "$work/$name.body") || return 0
    [ "$verdict" = fits ] || fail "$name: the window's one-line copy is too wide: $(grep -m1 Overfull "$work/$name.log")"
  fi
}
name=
body=
flush() {
  [ -n "$name" ] || return 0
  printf '%s\n' "$body" >"$work/$name.copy"
  background check_copy "$name"
}
for line in "${lines[@]}"; do
  if [[ $line == '%% '* ]]; then
    flush
    read -r _ function n <<<"$line"
    name=${function}_$n
    body=
  else
    body=${body:+$body$'\n'}$line
  fi
done
flush
[ ${#lines[@]} -gt 80 ] || fail "only ${#lines[@]} lines of copies"

# The first and last coefficient written in each sum of function(nx), by
# Python's exact integers: cos/ch even k, sin/sh odd k; tn/th odd over even,
# ctg/cth even over odd; a coefficient 1 is not written.
expected_numbers() {
  python3 - "$1" "$2" <<'PY'
import math, sys
f, n = sys.argv[1], int(sys.argv[2])
even = [k for k in range(0, n + 1, 2)]
odd = [k for k in range(1, n + 1, 2)]
sums = {"cos": [even], "ch": [even], "sin": [odd], "sh": [odd],
        "tn": [odd, even], "th": [odd, even], "ctg": [even, odd], "cth": [even, odd]}[f]
for ks in sums:
    written = [str(math.comb(n, k)) for k in ks if math.comb(n, k) != 1]
    if written:
        print(written[0]); print(written[-1])
PY
}

check_cli() {
  local function=$1 n=$2 name longest verdict text number
  name=cli_${function}_$n
  "$cli" "$function" "$n" --format latex --width 345 >"$work/$name.body"
  longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$work/$name.body")
  [ "$longest" -le 200 ] || fail "$name: a source line of $longest characters"
  verdict=$(compile "$name" "$work/$name.body") || return 0
  [ "$verdict" = fits ] || fail "$name: $(grep -m1 Overfull "$work/$name.log")"
  # A number cut across rows ends each but its last with \dots: the periods go.
  text=$(pdftotext "$work/$name.pdf" - | sed 's/…//g' | tr -d ' \n\t\f\r.')
  [[ $text == *"$function${n}x"* ]] || fail "$name: the PDF's text lacks the left side $function ${n}x"
  while read -r number; do
    [[ $text == *"$number"* ]] || fail "$name: the PDF's text lacks the coefficient ${number:0:20}..."
  done < <(expected_numbers "$function" "$n")
}
# The largest first, so that they do not finish last alone.
for n in 1000 500 100 30; do
  for function in cos sin tn ctg ch sh th cth; do
    background check_cli "$function" "$n"
  done
done

# The other kinds at their width, a sample of every kind: the forms in one
# function of x (sin x(...) with its brackets counted), the reductions of
# powers and products (their denominator broken as D), at the widths where
# they overflowed.
check_any() {
  local name=$1 longest verdict
  shift
  "$cli" "$@" --format latex >"$work/$name.body"
  longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$work/$name.body")
  [ "$longest" -le 200 ] || fail "$name: a source line of $longest characters"
  grep -q '^&\\hphantom{{}={}}\(\\quad \)\?\(\\\\\)\?$' "$work/$name.body" && fail "$name: an empty row"
  verdict=$(compile "$name" "$work/$name.body") || return 0
  [ "$verdict" = fits ] || fail "$name: $(grep -m1 Overfull "$work/$name.log")"
}
background check_any cos_power_1000 'cos^1000' --width 345
background check_any ch_power_1000 'ch^1000' --width 345
background check_any cos_power_200 'cos^200' --width 345
background check_any product_1000 'sin^300*cos^700' --width 345
background check_any sh_power_100 'sh^100' --width 200
for n in 5 7 9; do
  background check_any "sin_${n}_in_cos_166" sin "$n" --in cos --width 166
done
background check_any sin_100_in_cos sin 100 --in cos --width 345
background check_any cos_300_in_sin cos 300 --in sin --width 345
background check_any tn_500_in_tn tn 500 --in tn --width 345
background check_any cos_5_in_sin_40 cos 5 --in sin --width 40
background check_any cos_12_power_40 'cos^12' --width 40
background check_any cos_1000_narrow cos 1000 --width 100
wait

if [ -n "$png_dir" ]; then
  mkdir -p "$png_dir"
  for name in cos_20 tn_20; do
    pdftoppm -png -r 100 -f 1 -l 1 "$work/$name.pdf" "$png_dir/$name"
  done
fi

if compgen -G "$work/failures.*" >/dev/null; then
  cat "$work"/failures.* >&2
  echo "$(cat "$work"/failures.* | wc -l) failures" >&2
  exit 1
fi
echo "PASS"
