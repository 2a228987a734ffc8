#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# kelvado-cli's CAS notation read as it stands by three computer algebra
# systems, each of which must find both sides equal: Maxima
# (ratsimp(exponentialize(lhs - rhs)) = 0), giac (simplify(texpand(lhs - rhs))
# = 0) and SymPy (sympify, then the difference at three points to 50 digits).
# Every function, n = 1..12. A wrong identity is put in front of each peer
# first, so that a peer that answers 0 to anything fails the test.
# Usage: cas_peer_test.sh KELVADO_CLI
set -euo pipefail
cli=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# giac leaves a session.tex where it runs: in the scratch folder, not the tree.
cd "$tmp"

wrong='cos(2*x) = cos(x)^2+sin(x)^2'
{
  echo "$wrong"
  for f in cos sin tn ctg ch sh th cth; do "$cli" "$f" 1..12 --format cas; done
} >"$tmp/identities"
count=$(wc -l <"$tmp/identities")

# Each line as lhs-(rhs).
sed 's/ = /-(/; s/$/)/' "$tmp/identities" >"$tmp/differences"

# Maxima: one answer a line, 0 for equal sides.
{
  echo 'display2d:false$'
  while read -r d; do
    echo "print(\"RESULT\", if ratsimp(exponentialize($d)) = 0 then 0 else 1)\$"
  done <"$tmp/differences"
} >"$tmp/check.mac"
maxima --very-quiet --batch="$tmp/check.mac" </dev/null 2>&1 | grep -a '^RESULT' |
  awk '{print $2}' >"$tmp/maxima.out" || true
# giac, one call an identity (its list answers do not say which is which).
while read -r d; do
  giac "simplify(hyp2exp(texpand($d)))" 2>/dev/null | grep -av '^//\|synonyms' | tail -n 1
done <"$tmp/differences" >"$tmp/giac.out"
# SymPy, with Debian's own Python, which has python3-sympy: the difference at
# three rational points, to 50 digits.
/usr/bin/python3 - "$tmp/identities" >"$tmp/sympy.out" <<'PY'
import sys
from sympy import Rational, Symbol, sympify, N
x = Symbol("x")
for line in open(sys.argv[1]):
    left, right = line.rstrip("\n").split(" = ")
    l, r = sympify(left), sympify(right)
    worst = 0
    for point in (Rational(3, 10), Rational(71, 100), Rational(13, 10)):
        a, b = N(l.subs(x, point), 50), N(r.subs(x, point), 50)
        worst = max(worst, abs(a - b) / max(1, abs(a)))
    print("0" if worst < 1e-40 else "differs")
PY

fail=0
check() {  # check PEER ANSWERS...: the wrong identity first, then all zero
  local peer=$1
  shift
  local answers=("$@")
  if [ "${#answers[@]}" -ne "$count" ]; then
    echo "FAIL: $peer gave ${#answers[@]} answers for $count identities" >&2
    fail=1
    return
  fi
  if [ "${answers[0]}" = 0 ]; then
    echo "FAIL: $peer called the wrong identity \"$wrong\" true" >&2
    fail=1
  fi
  local i shown=0
  for ((i = 1; i < count; i++)); do
    if [ "${answers[$i]}" != 0 ]; then
      fail=1
      shown=$((shown + 1))
      [ "$shown" -le 3 ] &&
        echo "FAIL: $peer finds the sides of \"$(sed -n "$((i + 1))p" "$tmp/identities")\" differ" >&2
    fi
  done
  [ "$shown" -le 3 ] || echo "FAIL: $peer: $shown identities in all" >&2
}
mapfile -t m <"$tmp/maxima.out"
check maxima "${m[@]}"
mapfile -t g <"$tmp/giac.out"
check giac "${g[@]}"
mapfile -t s <"$tmp/sympy.out"
check sympy "${s[@]}"
[ "$fail" -eq 0 ] || exit 1
echo "cas_peer_test: $((3 * (count - 1))) passed, 0 failed"
