#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# kelvado-cli's LaTeX derivations as a user pastes them: each align* block put in
# a document with amsmath and Russian support, compiled by pdflatex, for every
# function and n = 1..20, for the forms in one function (--in) and for the powers
# cos^n, sin^n, ch^n and sh^n; any LaTeX error fails.
# usage: steps_latex_test.sh path/to/kelvado-cli
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The mixed identities, the reductions of the powers, the forms in one function.
for function in cos sin tn ctg ch sh th cth 'cos^' 'sin^' 'ch^' 'sh^' 'cos:cos' 'cos:sin' 'sin:cos' 'sin:sin' \
  'ch:ch' 'ch:sh' 'sh:ch' 'sh:sh'; do
  name=${function%^}
  [ "$name" = "$function" ] || name=${name}_power
  name=${name/:/_in_}
  doc=$work/$name.tex
  {
    printf '%s\n' '\documentclass{article}' '\usepackage[T2A]{fontenc}' '\usepackage[utf8]{inputenc}' \
      '\usepackage[russian]{babel}' '\usepackage{amsmath}' '\begin{document}'
    for n in $(seq 1 20); do
      if [[ $function == *^ ]]; then
        block=$("$cli" "$function$n" --steps --format latex)
      elif [[ $function == *:* ]]; then
        # sin(nx) and sh(nx) of even n have no form in their own function of x.
        [[ $function == sin:sin || $function == sh:sh ]] && ((n % 2 == 0)) && continue
        block=$("$cli" "${function%:*}" "$n" --in "${function#*:}" --steps --format latex)
      else
        block=$("$cli" "$function" "$n" --steps --format latex)
      fi
      # One complete block: it opens and closes once.
      [ "$(grep -c '^\\begin{align\*}$' <<<"$block")" = 1 ] || { echo "$function $n: not one align* block"; exit 1; }
      [ "$(tail -n 1 <<<"$block")" = '\end{align*}' ] || { echo "$function $n: the block does not end it"; exit 1; }
      printf '%s\n' "$block"
    done
    printf '%s\n' '\end{document}'
  } >"$doc"
  if ! (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$name.tex" >"$name.out" 2>&1); then
    echo "pdflatex failed on the $function derivations:"
    grep -A5 '^!' "$work/$name.out" | head -20
    exit 1
  fi
  [ -s "$work/$name.pdf" ] || { echo "$function: no PDF"; exit 1; }
done
echo "pdflatex compiled every derivation of n = 1..20"
