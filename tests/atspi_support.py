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


# ---- The window of the program and its frames, found by name.

def key(*keys):
    """Real key presses, through the X server, then a moment for the events."""
    run("xdotool", "key", "--delay", "50", *keys)
    pump(0.1)


def find_app(name="kelvado"):
    import pyatspi
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == name:
            return candidate
    return None


def frame_named(app, title):
    from gi.repository import Atspi
    Atspi.Accessible.clear_cache(app)
    for f in app:
        if f is not None and f.getRoleName() == "frame" and f.name == title:
            return f
    return None


def window_ids(name):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"],
                            capture_output=True, text=True)
    return result.stdout.split()
