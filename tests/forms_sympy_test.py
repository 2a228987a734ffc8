#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

"""kelvado-cli's CAS notation of every form and every reduction, n = 1..12,
judged by SymPy: both sides rewritten in exp and expanded must cancel to 0,
and their difference at three points to 50 digits must vanish. Wrong
identities go first, so that a judge that passes anything fails the test.

Usage: forms_sympy_test.py KELVADO_CLI
"""
import subprocess
import sys

from sympy import Rational, Symbol, exp, expand, sympify, N, simplify

x = Symbol("x")
cli = sys.argv[1]


def identities():
    """Every new kind of identity for n = 1..12, in the CAS notation."""
    requests = []
    for function, ins in (("cos", ("cos", "sin")), ("sin", ("cos", "sin")),
                          ("ch", ("ch", "sh")), ("sh", ("ch", "sh"))):
        for n in range(1, 13):
            for form in ins:
                # sin(nx) and sh(nx) of even n have no form in their own function.
                if function in ("sin", "sh") and form == function and n % 2 == 0:
                    continue
                requests.append([function, str(n), "--in", form])
    for power in ("cos", "sin", "ch", "sh"):
        requests.append([power + "^1..12"])
    for sine, cosine in (("sin", "cos"), ("sh", "ch")):
        for total in range(2, 13):
            for m in range(1, total):
                requests.append([f"{sine}^{m}*{cosine}^{total - m}"])
                requests.append([f"{cosine}^{total - m}*{sine}^{m}"])
    for request in requests:
        out = subprocess.run([cli, *request, "--format", "cas"], check=True,
                             capture_output=True, text=True).stdout
        yield from out.splitlines()


def equal(line):
    left, right = (sympify(side) for side in line.split(" = "))
    difference = left - right
    # Exactly: in exp(x) and exp(I*x) both sides are Laurent polynomials.
    exact = simplify(expand(difference.rewrite(exp))) == 0
    worst = max(abs(N(difference.subs(x, p), 50))
                for p in (Rational(3, 10), Rational(71, 100), Rational(13, 10)))
    return exact and worst < 10 ** -40


wrong = ["cos(3*x) = 4*cos(x)^3-2*cos(x)",
         "sin(x)^2*cos(x) = (cos(x)+cos(3*x))/4",
         "cosh(2*x) = 2*sinh(x)^2-1"]
failed = [line for line in wrong if equal(line)]
if failed:
    print("the judge finds wrong identities equal:", failed)
    sys.exit(1)
count = 0
for line in identities():
    count += 1
    if not equal(line):
        failed.append(line)
for line in failed:
    print("not equal:", line)
print(f"{count} identities, {len(failed)} not equal")
sys.exit(1 if failed or count == 0 else 0)
