#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The mixed identities of every function in every notation, one line each, at
n = 1..1000, against digests recorded from a build known to be right: a change
of the library's insides must leave every byte of what it prints as it was.

  identities_golden.py CLI GOLDEN          check (exit 1 on a difference)
  identities_golden.py CLI GOLDEN --write  record anew, after a change meant to show

A line of GOLDEN is "FUNCTION NOTATION FIRST..LAST SHA256", the digest of those
lines of `kelvado-cli FUNCTION FIRST..LAST --format NOTATION` (each with its
newline), in blocks of ten so that a failure names where to look.
"""
import hashlib
import subprocess
import sys

FUNCTIONS = ["cos", "sin", "tn", "ctg", "ch", "sh", "th", "cth"]
NOTATIONS = ["text", "latex", "mathml", "unicode", "cas", "spoken"]
BLOCK = 10
HEADER = ("# SPDX-License-Identifier: MIT\n# Copyright (c) 2026 The Kelvado developers\n"
          "# Made by identities_golden.py --write; one block of ten identities a line.\n")
LAST = 1000


def digests(cli):
    for function in FUNCTIONS:
        for notation in NOTATIONS:
            out = subprocess.run([cli, function, f"1..{LAST}", "--format", notation],
                                 check=True, capture_output=True).stdout
            lines = out.split(b"\n")
            if lines[-1] == b"":
                lines.pop()
            if len(lines) != LAST:
                yield function, notation, f"1..{LAST}", f"{len(lines)} lines"
                continue
            for first in range(1, LAST + 1, BLOCK):
                block = b"".join(line + b"\n" for line in lines[first - 1:first - 1 + BLOCK])
                last = min(first + BLOCK - 1, LAST)
                yield function, notation, f"{first}..{last}", hashlib.sha256(block).hexdigest()


def main():
    cli, golden = sys.argv[1], sys.argv[2]
    now = [" ".join(row) for row in digests(cli)]
    if sys.argv[3:] == ["--write"]:
        with open(golden, "w") as f:
            f.write(HEADER + "\n".join(now) + "\n")
        print(f"wrote {len(now)} digests to {golden}")
        return 0
    with open(golden) as f:
        recorded = [line for line in f.read().split("\n")[:-1] if not line.startswith("#")]
    bad = [(a, b) for a, b in zip(recorded, now) if a != b]
    if len(recorded) != len(now):
        print(f"FAIL: {len(recorded)} digests recorded, {len(now)} made")
        return 1
    for a, b in bad[:20]:
        print(f"FAIL: {' '.join(a.split()[:3])}: the bytes changed")
    print(f"{len(now) - len(bad)} of {len(now)} blocks as recorded")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
