#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""--width over every kind of identity, not only the mixed ones: the forms in
one function (sin nx in cos x, cos nx in sin x, ch and sh likewise) and the
reductions of powers and of products of powers, as a user runs them.

  - text and unicode: no line longer than W characters, and the broken lines
    (the right side's named parts N and D joined back) read by this test's
    own reader into SymPy and found equal to the left side at several points
    to 100 digits, so that a break that loses a sign or a bracket is seen;
  - latex: one document of all the blocks, \\textwidth W pt, set by pdflatex
    with no error and no "Overfull \\hbox".

"fit" checks the widths (the lines' lengths and pdflatex's overfull lines),
"readback" that the broken lines say the same identity; both by default.

usage: width_kinds_test.py path/to/kelvado-cli [fit|readback]
"""

import os
import re
import subprocess
import sys
import tempfile

import mpmath
import sympy

CLI = sys.argv[1]
MODE = sys.argv[2] if len(sys.argv) > 2 else "both"
FIT = MODE in ("fit", "both")
READBACK = MODE in ("readback", "both")
mpmath.mp.dps = 100

# The identities: the arguments of kelvado-cli before --format and --width
# (n = 100: coefficients cut between lines in text as well as in unicode).
FORMS = [[f, str(n), "--in", g]
         for f, g in [("sin", "cos"), ("cos", "cos"), ("cos", "sin"), ("sin", "sin"),
                      ("ch", "sh"), ("sh", "ch"), ("ch", "ch"), ("sh", "sh")]
         for n in list(range(1, 25)) + [31, 40, 57, 100]
         if not (f in ("sin", "sh") and g in ("sin", "sh") and n % 2 == 0)]
REDUCTIONS = [[power] for power in
              ["cos^%d" % p for p in (1, 2, 5, 9, 14, 23, 40)] +
              ["sin^%d" % p for p in (2, 3, 8, 13, 22, 35)] +
              ["ch^%d" % p for p in (4, 11, 30)] + ["sh^%d" % p for p in (3, 10, 27)] +
              ["sin^2*cos^3", "sin^3*cos^4", "sin^7*cos^9", "cos^6*sin^11", "sh^5*ch^8",
               "ch^12*sh^13"]]
CASES = FORMS + REDUCTIONS
# Characters for text and unicode; TeX points for latex (166 and 345: a column
# and an A4 page; 44 is where "sin x*(...)" was seen a character too wide).
WIDTHS = {"text": [40, 44, 61, 80], "unicode": [40, 44, 61, 80], "latex": [166, 230, 345]}

SUPERSCRIPT = str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹", "0123456789")
NAMES = {"cos": "cos", "sin": "sin", "tn": "tan", "ctg": "cot",
         "ch": "cosh", "sh": "sinh", "th": "tanh", "cth": "coth"}
# A function of a multiple of x as either notation writes it: cos x, cos 3x,
# cos(3x), cos^5x, cos⁵x, sin(x).
FACTOR = re.compile(r"\b(cos|sin|tn|ctg|ch|sh|th|cth)"
                    r"(?:\^(\d+)|([⁰¹²³⁴⁵⁶⁷⁸⁹]+))?"
                    r"(?:\((\d*)x\)| (\d*)x\b|(\d*)x\b)")

failures = []
checks = 0


def fail(message):
    failures.append(message)


def to_sympy(text):
    """One side, in text or unicode, as a SymPy expression."""
    def factor(m):
        name, power, raised = m.group(1), m.group(2), m.group(3)
        multiple = m.group(4) if m.group(4) is not None else (
            m.group(5) if m.group(5) is not None else m.group(6))
        p = power or (raised.translate(SUPERSCRIPT) if raised else "1")
        return "(%s((%s)*x))**%s" % (NAMES[name], multiple or "1", p)
    text = text.replace("·", "*").replace("−", "-")
    return sympy.sympify(FACTOR.sub(factor, text), locals={"x": sympy.Symbol("x")})


def read_broken(lines):
    """The identity of broken lines: "LEFT = RIGHT" with named parts
    ("N = ..."), each continued on the lines after it: indented under it, or
    at the margin starting with its sign. A number cut between lines ends its
    line in "..." (text) or "…" (unicode) and goes on, digits first, on the
    next line."""
    parts = []
    cut = False
    for line in lines:
        if cut:
            if not re.match(r"^\s+\d", line):
                raise ValueError("a cut number not followed by its digits: %r" % line)
            parts[-1][1] += line.strip()
        else:
            named = re.match(r"^\s*(\S.*?) = (.*)$", line) if not re.match(r"^\s*[-+−]", line) else None
            if named:
                parts.append([named.group(1).strip(), named.group(2).strip()])
            elif parts and re.match(r"^(\s+\S|[-+−])", line):
                parts[-1][1] += " " + line.strip()
            else:
                raise ValueError("a line that is neither a side nor a continuation: %r" % line)
        mark = re.search(r"(\d)(\.\.\.|…)$", parts[-1][1])
        cut = bool(mark)
        if cut:
            parts[-1][1] = parts[-1][1][:-len(mark.group(2))]
    if cut:
        raise ValueError("the last line ends in a cut number")
    left, right = parts[0]
    for name, value in parts[1:]:
        if not re.fullmatch(r"[A-Z]", name):
            raise ValueError("a part named %r" % name)
        right = right.replace("(%s)" % name, "(%s)" % value)
    return left, right


def equal_at_points(left, right):
    x = sympy.Symbol("x")
    lf = sympy.lambdify(x, left, "mpmath")
    rf = sympy.lambdify(x, right, "mpmath")
    for point in ("0.31", "0.77", "1.23", "-2.9"):
        a, b = lf(mpmath.mpf(point)), rf(mpmath.mpf(point))
        if abs(a - b) > mpmath.mpf(10) ** -60 * max(1, abs(a)):
            return "at x = %s the left side is %s, the right side %s" % (
                point, mpmath.nstr(a, 15), mpmath.nstr(b, 15))
    return None


def run(args):
    result = subprocess.run([CLI] + args, capture_output=True, text=True)
    if result.returncode != 0 or result.stderr:
        raise RuntimeError("kelvado-cli %s: status %d, %s" % (
            " ".join(args), result.returncode, result.stderr.strip()))
    return result.stdout


def check_characters():
    global checks
    for case in CASES:
        for notation in ("text", "unicode"):
            for width in WIDTHS[notation]:
                args = case + ["--format", notation, "--width", str(width)]
                name = "kelvado-cli " + " ".join(args)
                try:
                    lines = run(args).rstrip("\n").split("\n")
                except RuntimeError as error:
                    fail(str(error))
                    continue
                checks += 1
                for line in lines:
                    if FIT and len(line) > width:
                        fail("%s: a line of %d characters: %r" % (name, len(line), line))
                if not READBACK:
                    continue
                try:
                    left, right = read_broken(lines)
                    verdict = equal_at_points(to_sympy(left), to_sympy(right))
                except (ValueError, sympy.SympifyError, TypeError) as error:
                    verdict = "not read back: %s" % error
                if verdict:
                    fail("%s: %s:\n%s" % (name, verdict, "\n".join(lines)))


def check_latex():
    global checks
    with tempfile.TemporaryDirectory() as work:
        for width in WIDTHS["latex"]:
            body, starts = [], []
            for case in CASES:
                args = case + ["--format", "latex", "--width", str(width)]
                try:
                    block = run(args)
                except RuntimeError as error:
                    fail(str(error))
                    continue
                starts.append((len(body) + 8, "kelvado-cli " + " ".join(args)))
                body += block.rstrip("\n").split("\n") + [r"\clearpage"]
            document = [r"\documentclass[a4paper]{article}", r"\usepackage{amsmath}",
                        r"\pagestyle{empty}", r"\setlength{\textwidth}{%dpt}" % width,
                        r"\setlength{\hsize}{\textwidth}", r"\setlength{\linewidth}{\textwidth}",
                        r"\begin{document}"] + body + [r"\end{document}"]
            tex = os.path.join(work, "width%d.tex" % width)
            with open(tex, "w") as out:
                out.write("\n".join(document) + "\n")
            result = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                                     os.path.basename(tex)], cwd=work, capture_output=True,
                                    text=True)
            log = open(tex[:-4] + ".log", errors="replace").read()
            if result.returncode != 0:
                fail("pdflatex stopped at --width %d: %s" % (width, re.findall(r"^!.*", log, re.M)))
                continue
            checks += 1
            for too_wide, first_line in re.findall(
                    r"Overfull \\hbox \(([\d.]+pt) too wide\) (?:in alignment at lines|in paragraph at lines|at lines?|detected at line) (\d+)", log):
                line = int(first_line)
                source = [name for start, name in starts if start <= line][-1]
                fail("%s: %s overfull at a \\textwidth of %d pt" % (source, too_wide, width))


check_characters()
if FIT:
    check_latex()
for message in failures:
    print("FAIL: " + message)
print("width_kinds_test: %d identities broken and read back, %d failed" % (checks, len(failures)))
sys.exit(1 if failures else 0)
