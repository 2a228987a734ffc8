#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

"""The difference left - right that the decision prints for every false
identity of decision_cases.txt, in the cas notation, judged by SymPy: with
x = L*y, every function written in z = exp(i*y) and w = exp(y), left - right
- difference must cancel to 0 as a rational function of z and w, and
left - right - 2*difference must not (so that a judge that passes anything
fails the test).

Usage: decision_sympy_test.py DECISION_DUMP CASES
"""
import subprocess
import sys

import sympy as sp

x, y, z, w = sp.symbols("x y z w")


def in_exponentials(expression, divisor):
    expression = sp.sympify(expression, locals={"x": x}).subs(x, divisor * y)
    expression = expression.rewrite(sp.exp)

    def power(e):
        k = sp.simplify(e.args[0] / (sp.I * y))
        if k.is_integer:
            return z ** k
        k = sp.simplify(e.args[0] / y)
        if not k.is_integer:
            raise ValueError(f"not a multiple of y: {e}")
        return w ** k

    return expression.replace(lambda e: e.func == sp.exp, power)


def zero(expression):
    return sp.cancel(sp.together(expression)) == 0


def main():
    dump, cases = sys.argv[1], sys.argv[2]
    out = subprocess.run([dump, cases], check=True, capture_output=True, text=True).stdout
    failures = []
    count = 0
    for line in out.splitlines():
        divisor, left, right, difference = line.split("\t")
        divisor = int(divisor)
        l, r, d = (in_exponentials(e, divisor) for e in (left, right, difference))
        if not zero(l - r - d):
            failures.append(f"wrong difference {difference} for {left} = {right}")
        if zero(l - r - 2 * d):
            failures.append(f"the judge passes anything: {line}")
        count += 1
    if count == 0:
        failures.append("no false identity read")
    for failure in failures:
        print(failure)
    print(f"{count} differences judged, {len(failures)} wrong")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
