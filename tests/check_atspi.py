#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The check window as a user and a screen reader meet it, over AT-SPI.

Run by check_xvfb_test.sh: the main window under Xvfb on a private bus, its
place in WIN_X and WIN_Y. Every expected text is written out here.
"""

import os
import subprocess

import pyatspi
from gi.repository import Atspi

import atspi_support
from atspi_support import descendants, fail, ok, pump, run
from atspi_support import find_app, frame_named, key, wait_until, window_ids

SHOTS = os.environ.get("SHOTS", "")
TITLE = "Проверить формулу"
CASES = [
    # What is typed (xdotool types it key by key), the verdict's name, its words.
    ("sin 3x = 3sin x - 4sin^3x", "Ответ: верно", "верно"),
    ("sin 5x = 16sin^5x + 20sin^3x + 5sin x", "Ответ: неверно", None),
]


def check_frame(app):
    return frame_named(app, TITLE)


def verdict(frame):
    Atspi.Accessible.clear_cache(frame)
    for o in descendants(frame):
        if o.name.startswith("Ответ"):
            return o
    return None


wait_until("the program on the accessibility bus", lambda: find_app() is not None)
app = find_app()
if window_ids(TITLE):
    fail("a check window before it was asked for")
key("F7")
wait_until("the window " + TITLE, lambda: window_ids(TITLE))
wait_until("the window in the accessibility tree", lambda: check_frame(app) is not None)
frame = check_frame(app)
ok("F7 opens the window titled " + TITLE)

# Xvfb has no window manager to give the new window the keyboard.
run("xdotool", "windowfocus", "--sync", window_ids(TITLE)[0])
field = next((o for o in descendants(frame) if o.getRoleName() == "text"), None)
if field is None:
    fail("no text field in the check window")
if not field.getState().contains(pyatspi.STATE_FOCUSED):
    wait_until("the field focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
ok("the field has the focus, named %r" % field.name)

for typed, name, words in CASES:
    key("ctrl+a", "BackSpace")
    run("xdotool", "type", "--delay", "20", typed)
    key("Return")
    wait_until("the verdict of " + typed, lambda: verdict(frame) and verdict(frame).name == name)
    if words is not None and verdict(frame).description != words:
        fail("the verdict of %r reads %r" % (typed, verdict(frame).description))
    formula = next((o for o in descendants(frame) if o.name == "Формула, как она прочитана"), None)
    if formula is None or not formula.description:
        fail("the formula as read is not in words for " + typed)
    ok("%r: %s, the formula read in words" % (typed, name))

if SHOTS:
    wid = window_ids(TITLE)[0]
    geometry = dict(line.split("=") for line in run("xdotool", "getwindowgeometry", "--shell", wid).split())
    shot = os.path.join(SHOTS, "screen.png")
    run("import", "-window", "root", shot)
    run("convert", shot, "-crop", "%sx%s+%s+%s" % (geometry["WIDTH"], geometry["HEIGHT"],
                                                  geometry["X"], geometry["Y"]),
        "+repage", os.path.join(SHOTS, "check-sin5.png"))

key("Escape")
wait_until("the window closed", lambda: not window_ids(TITLE), timeout=5.0)
ok("Escape closes it")
print("check_xvfb_test: %d passed, 0 failed" % atspi_support.passed)
