#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

"""Every rewrite of tests/rewrite_cases.txt, as kelvado-cli rewrite prints it
in the CAS notation, proved by SymPy: both sides rewritten in exp and brought
over one denominator must cancel to 0, and their difference at three points to
50 digits must vanish. Wrong equations go first, so that a judge that passes
anything fails the test. Each refused rewrite must be refused with status 2.

Usage: rewrite_sympy_test.py KELVADO_CLI REWRITE_CASES
"""
import subprocess
import sys

from sympy import N, Rational, Symbol, cancel, exp, expand, simplify, sympify, together

x = Symbol("x")
cli, cases = sys.argv[1], sys.argv[2]


def equal(line):
    left, right = (sympify(side, locals={"x": x}) for side in line.split(" = "))
    difference = left - right
    exact = simplify(cancel(expand(together(difference.rewrite(exp))))) == 0
    worst = max(abs(N(difference.subs(x, p), 50))
                for p in (Rational(3, 10), Rational(71, 100), Rational(13, 10)))
    return exact and worst < 10 ** -40


wrong = ["cos(3*x) + cos(5*x) = 2*cos(4*x)*cos(2*x)",
         "cos(x/2)**2 = (1 - cos(x))/2",
         "tan(x/2) = sin(x)/(1 - cos(x))",
         "sin(x) = 2*tan(x/2)/(1 - tan(x/2)**2)"]
failed = [line for line in wrong if equal(line)]
if failed:
    print("the judge finds wrong equations equal:", failed)
    sys.exit(1)
count = 0
for row in open(cases, encoding="utf-8"):
    row = row.rstrip("\n")
    if not row or row.startswith("#"):
        continue
    target, given, expected = row.split("\t")
    run = subprocess.run([cli, "rewrite", given, "--into", target, "--format", "cas"],
                         capture_output=True, text=True)
    if expected.startswith("error: "):
        if run.returncode != 2 or run.stdout:
            failed.append(f"{given} --into {target}: not refused ({run.returncode}, {run.stdout!r})")
        continue
    count += 1
    line = run.stdout.strip()
    if run.returncode != 0 or not equal(line):
        failed.append(f"{given} --into {target}: {line!r} {run.stderr.strip()}")
for line in failed:
    print("not equal:", line)
print(f"{count} rewrites proved, {len(failed)} failed")
sys.exit(1 if failed or count == 0 else 0)
