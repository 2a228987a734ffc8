#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The derivation window as a user and a screen reader meet it, over AT-SPI.

Run by derivation_xvfb_test.sh: the main window under Xvfb on a private bus,
its place in WIN_X and WIN_Y. Every expected text is written out here.
"""

import os
import subprocess
import time

import pyatspi
from gi.repository import Atspi

import atspi_support
from atspi_support import descendants, fail, ok, pump, run
from atspi_support import find_app, frame_named, key, wait_until, window_ids

WIN_X = int(os.environ["WIN_X"])
WIN_Y = int(os.environ["WIN_Y"])
SHOTS = os.environ.get("SHOTS", "")

TITLE = "Вывод: cos 5x"
FIRST = ("Формула Муавра",
         "косинус 5 икс плюс и умножить на синус 5 икс равно скобка: косинус икс плюс и "
         "умножить на синус икс, конец скобки в степени 5")
LAST = ("Приравниваем действительные части",
        "косинус 5 икс равно косинус в степени 5 икс минус 10 умножить на косинус в кубе "
        "икс умножить на синус в квадрате икс плюс 5 умножить на косинус икс умножить на "
        "синус в степени 4 икс")
FORMS = [("Через cos x",
          "косинус 5 икс равно 16 умножить на косинус в степени 5 икс минус 20 умножить на "
          "косинус в кубе икс плюс 5 умножить на косинус икс"),
         ("Через sin x",
          "косинус 5 икс равно косинус икс умножить на скобку: 1 минус 12 умножить на синус в "
          "квадрате икс плюс 16 умножить на синус в степени 4 икс, конец скобки")]
COPY_START = "Формула Муавра\ncos(5x)+i*sin(5x) = (cos x+i*sin x)^5\n\nБином Ньютона\n"
# The derivation's last step, then the other forms the window shows under it.
COPY_END = ("\n\nПриравниваем действительные части\n"
            "cos(5x) = cos^5x-10*cos^3x*sin^2x+5*cos x*sin^4x\n\n"
            "Другие формы того же тождества\n\n"
            "Через cos x\ncos(5x) = 16*cos^5x-20*cos^3x+5*cos x\n\n"
            "Через sin x\ncos(5x) = cos x*(1-12*sin^2x+16*sin^4x)\n")
SENTINEL = "left by someone else"



def clipboard():
    result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else None


def set_clipboard(text):
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, text=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wait_until("the clipboard to hold the sentinel", lambda: clipboard() == text)


def derivation_frame(app):
    return frame_named(app, TITLE)


wait_until("the program on the accessibility bus", lambda: find_app() is not None)
app = find_app()

# A command, as a user gives it: n typed, the cos button clicked.
run("xdotool", "mousemove", str(WIN_X + 150), str(WIN_Y + 70), "click", "1")
key("ctrl+a")
run("xdotool", "type", "5")
run("xdotool", "mousemove", str(WIN_X + 55), str(WIN_Y + 104), "click", "1")
pump(0.3)

# The menu by keyboard: Shift+F10, its fifth entry, Return.
if window_ids(TITLE):
    fail("a derivation window before it was asked for")
key("shift+F10")
pump(0.3)
run("xdotool", "key", "--delay", "50", "Down", "Down", "Down", "Down")
pump(0.3)
pressed = time.monotonic()
run("xdotool", "key", "Return")
end = pressed + 10.0
while not window_ids(TITLE) and time.monotonic() < end:
    pass
if not window_ids(TITLE):
    fail("no window " + TITLE)
# A measurement for the record (scripts/bench keeps the figures), not a limit.
print("the window was up %.0f ms after the Return key was sent" % ((time.monotonic() - pressed) * 1000))
ok("opened from the menu by keyboard")

wait_until("the window in the accessibility tree", lambda: derivation_frame(app) is not None)
frame = derivation_frame(app)
ok("titled " + TITLE)

described = [(o.name, o.description) for o in descendants(frame) if o.description]
# The other forms of the identity come last, each named "Через ...".
steps = [d for d in described if not d[0].startswith("Через ")]
forms = described[len(steps):]
if described[:len(steps)] != steps:
    fail("a step after the other forms: %r" % (described,))
if forms != FORMS:
    fail("the other forms read %r" % (forms,))
ok("the other forms read by their captions and in words")
if not steps:
    fail("no step has a description")
if steps[0] != FIRST:
    fail("the first step reads %r" % (steps[0],))
if steps[-1] != LAST:
    fail("the last step reads %r" % (steps[-1],))
ok("the first and the last steps read by their captions and in words (%d steps)" % len(steps))

if SHOTS:
    wid = window_ids(TITLE)[0]
    geometry = dict(line.split("=") for line in run("xdotool", "getwindowgeometry", "--shell", wid).split())
    shot = os.path.join(SHOTS, "screen.png")
    run("import", "-window", "root", shot)
    run("convert", shot, "-crop", "%sx%s+%s+%s" % (geometry["WIDTH"], geometry["HEIGHT"],
                                                  geometry["X"], geometry["Y"]),
        "+repage", os.path.join(SHOTS, "derivation-cos5.png"))

wid = window_ids(TITLE)[0]
run("xdotool", "windowfocus", "--sync", wid)
set_clipboard(SENTINEL)
key("ctrl+c")
wait_until("the derivation on the clipboard",
           lambda: (clipboard() or "").startswith(COPY_START), timeout=5.0)
copied = clipboard()
if not copied.endswith(COPY_END):
    fail("the copy ends %r" % copied[-200:])
ok("Ctrl+C copies the whole derivation, read back with xclip")

key("Escape")
wait_until("the window closed", lambda: not window_ids(TITLE), timeout=5.0)
wait_until("the window gone from the tree", lambda: derivation_frame(app) is None, timeout=5.0)
ok("Escape closes it")
print("derivation_xvfb_test: %d passed, 0 failed" % atspi_support.passed)
