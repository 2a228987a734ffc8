#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""kelvado-cli's completion as a user meets it: an interactive bash on a
terminal, Tab pressed twice after a partial command line, the list readline
prints read back.

Under "narrow" COMP_WORDBREAKS loses "=" and ":" before the lines are typed:
"--format=" is then one word, and each value is listed with it.

usage: completion_readline.py path/to/kelvado-cli.bash [wide|narrow]
"""

import os
import pty
import re
import select
import sys
import time

SCRIPT = sys.argv[1]
NARROW = len(sys.argv) > 2 and sys.argv[2] == "narrow"
FORMATS = ["cas", "latex", "mathml", "spoken", "text", "unicode"]

# line typed                         what readline lists
CASES = [
    ("kelvado-cli c",                 ["ch", "cos", "cosh", "cot", "coth", "ctg", "cth"]),
    ("kelvado-cli cos 5 --format ",   ["cas", "latex", "mathml", "spoken", "text", "unicode"]),
    ("kelvado-cli cos 5 --in ",       ["ch", "cos", "sh", "sin"]),
    ("kelvado-cli cos 5 --format=",   ["--format=" + f for f in FORMATS] if NARROW else FORMATS),
    ("kelvado-cli cos 5 --in=s",      ["--in=sh", "--in=sin"] if NARROW else ["sh", "sin"]),
]
PROMPT = "kelvado-test$ "

pid, fd = pty.fork()
if pid == 0:
    os.environ.update(PS1=PROMPT, TERM="dumb", INPUTRC="/dev/null", HISTFILE="/dev/null")
    os.execvp("bash", ["bash", "--norc", "--noprofile", "-i"])


def read_until(pattern, timeout=120.0):
    out = ""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if select.select([fd], [], [], 0.1)[0]:
            try:
                out += os.read(fd, 65536).decode(errors="replace")
            except OSError:
                break
            if re.search(pattern, out, re.S):
                return out
    print("FAIL: no %r in what bash wrote: %r" % (pattern, out))
    sys.exit(1)


def drain():
    """Reads whatever bash still writes, until it is quiet."""
    while select.select([fd], [], [], 0.3)[0]:
        try:
            os.read(fd, 65536)
        except OSError:
            return


breaks = "; COMP_WORDBREAKS=${COMP_WORDBREAKS//[=:]/}" if NARROW else ""
os.write(fd, ("source /usr/share/bash-completion/bash_completion; source %s%s; echo loaded\n"
              % (SCRIPT, breaks)).encode())
read_until(r"\nloaded\r?\n.*" + re.escape(PROMPT))
failed = 0
for line, wanted in CASES:
    os.write(fd, (line + "\t\t").encode())
    # The list, then the prompt and the line again.
    out = read_until(re.escape(PROMPT + line) + "$")
    listing = out[:out.rindex(PROMPT)].split("\n", 1)[-1]
    # readline sorts the list and sets it in columns, down each column first.
    got = sorted(listing.split())
    if got != sorted(wanted):
        print("FAIL: %r Tab Tab lists %s, not %s" % (line, got, wanted))
        failed += 1
    os.write(fd, b"\x15")  # Ctrl+U: the line cleared for the next
    drain()
os.write(fd, b"exit\n")
print("completion_readline (%s word breaks): %d passed, %d failed" % ("narrow" if NARROW else "wide", len(CASES) - failed, failed))
sys.exit(1 if failed else 0)
