# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""What the tests' AT-SPI clients share: the verdicts, the count of checks
passed, the main loop pumped while waiting, and running a helper program."""

import subprocess
import os
import sys
import time

from gi.repository import GLib

passed = 0


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def ok(what):
    global passed
    passed += 1
    print("ok: " + what)


def pump(seconds):
    """Runs the main loop for a while, so that AT-SPI events come in."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


# How long a wait may last at the least: a loaded machine (a build beside the
# tests) was seen to take many times the usual seconds. The deadline only ends
# a wait for what never comes; a wait that succeeds returns at once.
READY_SECONDS = float(os.environ.get("KELVADO_READY_SECONDS", "120"))


def wait_until(what, condition, timeout=10.0):
    end = time.monotonic() + max(timeout, READY_SECONDS)
    while time.monotonic() < end:
        pump(0.05)
        if condition():
            return
    fail("timed out waiting for: " + what)


def descendants(root):
    """Every accessible below root, depth first; a child the bus lost is skipped."""
    for child in root:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def run(*command, binary=False):
    result = subprocess.run(command, check=True, capture_output=True, text=not binary)
    return result.stdout
