#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# kelvado-cli's --steps --format cas read by SymPy as a user would paste it:
# every line that is not a "#" caption is an equation "a = b = ..." whose sides
# SymPy parses (I, exp, binomial, Sum, re, im) and which holds at x = acos(3/5)
# (x = log 3 for the hyperbolic functions) to 60 digits. And --format mathml
# as a page would take it: each line one well-formed <math>, the caption of the
# same step of the text form in its first row.
# usage: steps_sympy_test.py path/to/kelvado-cli
import subprocess
import sys
from xml.etree import ElementTree

from sympy import Rational, acos, log, Symbol, N
from sympy.parsing.sympy_parser import parse_expr, standard_transformations, convert_xor

cli = sys.argv[1]
x = Symbol("x", real=True)
transformations = standard_transformations + (convert_xor,)
failures = []
checked = 0
# The mixed identities (FUNCTION N) and the reductions of powers (cos^N, sin^N, ch^N, sh^N).
requests = [([f, str(n)], f in ("ch", "sh", "th", "cth"))
            for f in ["cos", "sin", "tn", "ctg", "ch", "sh", "th", "cth"]
            for n in [1, 2, 3, 4, 5, 7, 12, 21]]
requests += [([f"{f}^{n}"], f in ("ch", "sh")) for f in ["cos", "sin", "ch", "sh"]
             for n in [1, 2, 3, 5, 8, 21, 22]]
# The forms in one function of x (--in), where they exist.
forms = [("cos", "cos"), ("cos", "sin"), ("sin", "cos"), ("sin", "sin"),
         ("ch", "ch"), ("ch", "sh"), ("sh", "ch"), ("sh", "sh")]
requests += [([f, str(n), "--in", i], f in ("ch", "sh")) for f, i in forms for n in [1, 2, 3, 5, 8, 21]
             if not (f == i and f in ("sin", "sh") and n % 2 == 0)]
for words, hyperbolic in requests:
    label = " ".join(words)
    point = log(3) if hyperbolic else acos(Rational(3, 5))
    out = subprocess.run([cli, *words, "--steps", "--format", "cas"],
                         check=True, capture_output=True, text=True).stdout
    lines = out.splitlines()
    if not lines or not lines[0].startswith("# "):
        failures.append(f"{label}: does not start with a caption")
    for line in lines:
        if line.startswith("# ") or not line:
            continue
        sides = [parse_expr(s, local_dict={"x": x}, transformations=transformations)
                 for s in line.split(" = ")]
        if len(sides) < 2:
            failures.append(f"{label}: not an equation: {line}")
            continue
        # An equation in k outside a sum (i^(2k) = (-1)^k) holds for every k: tried at 0..4.
        free_k = [s for s in sides[0].free_symbols | sides[1].free_symbols if s.name == "k"]
        for k in range(5) if free_k else [None]:
            at = [s.subs(free_k[0], k) if free_k else s for s in sides]
            values = [N(s.doit().subs(x, point), 60) for s in at]
            for v in values[1:]:
                if abs(complex(v - values[0])) > 1e-40:
                    failures.append(f"{label}: {line} (k = {k}): {values[0]} != {v}")
        checked += 1
# The last step of a form's derivation is the line kelvado-cli prints for the form itself.
for function, inside in forms:
    for n in [3, 5, 21]:
        if function == inside and function in ("sin", "sh") and n % 2 == 0:
            continue
        for fmt in ["text", "unicode", "cas"]:
            words = [function, str(n), "--in", inside, "--format", fmt]
            form = subprocess.run([cli, *words], check=True, capture_output=True, text=True).stdout
            steps = subprocess.run([cli, *words, "--steps"], check=True, capture_output=True,
                                   text=True).stdout
            if not steps.endswith("\n" + form):
                failures.append(f"{' '.join(words)} --steps: ends {steps[-120:]!r}, not {form!r}")
            checked += 1
MATHML = "{http://www.w3.org/1998/Math/MathML}"
for function in ["cos", "tn", "sh", "cth"]:
    for n in [1, 5, 21]:
        text = subprocess.run([cli, function, str(n), "--steps"], check=True, capture_output=True,
                              text=True).stdout
        captions = [block.split("\n")[0] for block in text.strip("\n").split("\n\n")]
        lines = subprocess.run([cli, function, str(n), "--steps", "--format", "mathml"], check=True,
                               capture_output=True, text=True).stdout.splitlines()
        if len(lines) != len(captions):
            failures.append(f"{function} {n}: {len(lines)} <math> lines for {len(captions)} steps")
            continue
        for line, caption in zip(lines, captions):
            if not line.isascii():
                failures.append(f"{function} {n}: a MathML line outside ASCII")
            root = ElementTree.fromstring(line)
            # The caption's row: its words in <mtext>, its mathematics (cos³x) in <mrow>.
            row = root.find(f"{MATHML}mtable/{MATHML}mtr/{MATHML}mtd/{MATHML}mrow")
            words = [] if row is None else [c.text for c in row if c.tag == MATHML + "mtext"]
            maths = [] if row is None else [c for c in row if c.tag != MATHML + "mtext"]
            plain = "".join(words) == caption if not maths else all(w in caption for w in words)
            if root.tag != MATHML + "math" or not words or not plain:
                failures.append(f"{function} {n}: the MathML step of {caption!r} reads {line[:120]}")
            checked += 1
# What --steps does not derive is refused with one line and status 2.
for words, message in [
        (["sin", "4", "--in", "sin"], "kelvado-cli: sin(4x) has no form in sin x alone: for even n, sin(nx) "
                                      "is not a polynomial in sin x; its forms: in cos x and sin x (the "
                                      "default) and in cos x (sin x times a polynomial in cos x); --in takes "
                                      "cos here\n"),
        (["sin^2*cos^3"], "kelvado-cli: --steps derives the powers cos^N, sin^N, ch^N and sh^N; not this "
                          "POWER\n")]:
    refused = subprocess.run([cli, *words, "--steps"], capture_output=True, text=True)
    if (refused.returncode, refused.stdout, refused.stderr) != (2, "", message):
        failures.append(f"{words} --steps: {refused.returncode} {refused.stderr!r}")
if failures:
    print("\n".join(failures[:20]))
    sys.exit(1)
print(f"{checked} equations and MathML steps read, each as it should")
