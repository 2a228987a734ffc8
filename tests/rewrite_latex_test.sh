#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# Every rewrite of tests/rewrite_cases.txt in LaTeX, compiled by pdflatex: the
# one line as a display, the steps as the one align* block they are, captions
# (Russian, in \intertext) and all, in the preamble a user of the derivations
# has (T2A, utf8, russian, amsmath).
# usage: rewrite_latex_test.sh KELVADO_CLI REWRITE_CASES
set -euo pipefail
cli=$1
cases=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
{
  printf '%s\n' '\documentclass{article}' '\usepackage[T2A]{fontenc}' '\usepackage[utf8]{inputenc}' \
    '\usepackage[russian]{babel}' '\usepackage{amsmath}' '\begin{document}'
  while IFS=$'\t' read -r target given expected; do
    [[ -z $target || $target == \#* || $expected == error:* ]] && continue
    line=$("$cli" rewrite "$given" --into "$target" --format latex)
    printf '\\[%s\\]\n' "$line"
    block=$("$cli" rewrite "$given" --into "$target" --format latex --steps)
    [ "$(grep -c '^\\begin{align\*}$' <<<"$block")" = 1 ] || { echo "$given: not one align* block" >&2; exit 1; }
    printf '%s\n' "$block"
    count=$((count + 1))
  done <"$cases"
  printf '%s\n' '\end{document}'
} >"$work/rewrites.tex"
if ! (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error rewrites.tex >rewrites.out 2>&1); then
  echo "pdflatex failed on the rewrites:"
  grep -A5 '^!' "$work/rewrites.out" | head -20
  exit 1
fi
[ -s "$work/rewrites.pdf" ] || { echo "no PDF"; exit 1; }
echo "pdflatex compiled the rewrites and their steps"
