#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

"""The difference left - right that the decision prints for every false
identity of decision_cases.txt, in the cas notation, judged by SymPy: with
x = L*y, every function written in z = exp(i*y) and w = exp(y), left - right
- difference must cancel to 0 as a rational function of z and w, and
left - right - 2*difference must not (so that a judge that passes anything
fails the test). Where the answer shows a friendly angle, both decimal values
are those of the sides there, to 5 significant digits (SymPy at 30).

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
    angles = 0
    for line in out.splitlines():
        fields = line.split("\t")
        divisor, left, right, difference = fields[:4]
        divisor = int(divisor)
        if len(fields) == 7:
            angle = sp.sympify(fields[4].replace("pi", "pi"), locals={"pi": sp.pi})
            for side, shown in ((left, fields[5]), (right, fields[6])):
                value = sp.N(sp.sympify(side, locals={"x": x}).subs(x, angle), 30)
                if abs(value - sp.Float(shown)) > 1e-5 * max(1, abs(value)):
                    failures.append(f"at x = {angle}: {side} is {value}, shown {shown}")
            angles += 1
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
    if angles == 0:
        failures.append("no friendly angle judged")
    print(f"{count} differences and {angles} angles judged, {len(failures)} wrong")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
