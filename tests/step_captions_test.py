#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The derivations' steps as kelvado-cli --steps prints them:

  - the captions of step_captions.txt (the trigonometric, hyperbolic, form and
    reduction derivations), literally and in order, in every notation: a line
    of their own in text, unicode and spoken, "# caption" in cas,
    "\\intertext{caption:}" in latex, the cell heading each <math> in mathml (its
    one <mtext>, or the text and math of a caption that carries math);
  - where a derivation stops writing its terms out, for every function, form
    and power: at n = 20 no step but the binomial theorem's keeps a sum sign,
    and the binomial coefficients are listed, each C(20, k) its value (Python's
    math.comb); at n = 21 no list is written (and a form keeps a sum in a
    later step).

usage: step_captions_test.py path/to/kelvado-cli path/to/step_captions.txt
"""

import html
import math
import re
import subprocess
import sys

CLI, TABLE = sys.argv[1], sys.argv[2]
failures = []
checks = 0


def steps(args, notation="text"):
    result = subprocess.run([CLI] + args + ["--steps", "--format", notation],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("kelvado-cli %s --steps --format %s: %s" % (
            " ".join(args), notation, result.stderr.strip()))
    return result.stdout


def blocks(text):
    """[(caption, lines)] of the plain notations: a caption, its lines, a blank line."""
    out = []
    for chunk in text.strip("\n").split("\n\n"):
        lines = chunk.split("\n")
        out.append((lines[0], lines[1:]))
    return out


def captions_in(text, notation):
    if notation in ("text", "unicode", "spoken"):
        return [caption for caption, _ in blocks(text)]
    if notation == "cas":
        return [line[2:] for line in text.split("\n") if line.startswith("# ")]
    if notation == "latex":
        return re.findall(r"\\intertext\{(.*?):\}", text)
    if notation == "mathml":
        cells = [html.unescape(m) for m in
                 re.findall(r'<math [^>]*><mtable[^>]*><mtr><mtd>(.*?)</mtd></mtr>', text)]
        plain = [re.fullmatch(r"(?:<mrow>)?<mtext>([^<]*)</mtext>(?:</mrow>)?", cell) for cell in cells]
        return [match.group(1) if match else cell for match, cell in zip(plain, cells)]
    raise ValueError(notation)


NOTATIONS = ("text", "unicode", "spoken", "cas", "latex", "mathml")


def read_table():
    """[(request, [{notation: caption}])]: a caption in every notation, the text
    notation's where no indented "NOTATION: caption" line says otherwise."""
    table, request = [], None
    for line in open(TABLE, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        if line.startswith(" ") and request:
            notation, _, caption = line.strip().partition(": ")
            if notation not in NOTATIONS[1:] or not caption or not table[-1][1]:
                raise ValueError("step_captions.txt: a line of no notation: " + line)
            table[-1][1][-1][notation] = caption
            continue
        if line.startswith("[") and line.endswith("]"):
            # "[window ...]": the derivation window's words, for derivation_window_labels_test.
            request = None if line.startswith("[window ") else line[1:-1].split()
            if request:
                table.append((request, []))
        elif request:
            table[-1][1].append({notation: line for notation in NOTATIONS})
    return table


def check_captions():
    global checks
    for request, captions in read_table():
        for notation in NOTATIONS:
            wanted = [caption[notation] for caption in captions]
            try:
                got = captions_in(steps(request, notation), notation)
            except RuntimeError as error:
                failures.append(str(error))
                continue
            checks += 1
            if got != wanted:
                failures.append("%s --steps --format %s: the captions\n  %s\nnot\n  %s" % (
                    " ".join(request), notation, "\n  ".join(got), "\n  ".join(wanted)))


BINOMIAL = "Бином Ньютона"


def check_written_out():
    global checks
    requests = [[f, "%d"] for f in ("cos", "sin", "tn", "ctg", "ch", "sh", "th", "cth")]
    requests += [[f, "%d", "--in", g] for f, g in (("cos", "cos"), ("sin", "cos"), ("cos", "sin"),
                                                    ("ch", "ch"), ("sh", "ch"), ("ch", "sh"))]
    requests += [["%s^%%d" % f] for f in ("cos", "sin", "ch", "sh")]
    for request in requests:
        for n in (20, 21):
            args = [word % n if "%" in word else word for word in request]
            name = " ".join(args)
            try:
                found = blocks(steps(args))
            except RuntimeError as error:
                failures.append(str(error))
                continue
            checks += 1
            later_sums = [caption for caption, lines in found
                          if caption != BINOMIAL and any("sum(" in line for line in lines)]
            listed = [line for _, lines in found for line in lines if line.startswith("C(%d,0) = " % n)]
            if n == 20:
                if later_sums:
                    failures.append("%s: terms not written out, a sum in %s" % (name, later_sums))
                if "--in" not in request:
                    wanted = ", ".join("C(20,%d) = %d" % (k, math.comb(20, k)) for k in range(21))
                    if listed != [wanted]:
                        failures.append("%s: the coefficients listed are %s, not [%s]" % (
                            name, listed, wanted))
            else:
                # The forms list no coefficients: theirs stay under a sum instead.
                if "--in" in request and not later_sums:
                    failures.append("%s: every term written out past n = 20" % name)
                if listed:
                    failures.append("%s: coefficients listed past n = 20: %s" % (name, listed[0][:80]))


check_captions()
check_written_out()
for failure in failures:
    print("FAIL: " + failure)
print("step_captions_test: %d derivations checked, %d failed" % (checks, len(failures)))
sys.exit(1 if failures else 0)
