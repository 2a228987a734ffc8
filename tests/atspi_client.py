#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The real window read as a screen reader reads it, over AT-SPI.

Run by accessibility_xvfb_test.sh, which starts the window under Xvfb on a
private session bus and passes the window's place in WIN_X and WIN_Y. Reads
the accessibility tree, listens for the events a command raises, writes into
every editable object, and drives the keyboard with xdotool, reading the
clipboard back with xclip. Every expected text is written out here.
"""

import os
import subprocess
import tempfile

import pyatspi
from gi.repository import Atspi

import atspi_support
from atspi_support import descendants, fail, ok, pump, run
from atspi_support import wait_until

WIN_X = int(os.environ["WIN_X"])
WIN_Y = int(os.environ["WIN_Y"])
SCRATCH = tempfile.mkdtemp()

NO_FORMULA = "Формулы пока нет"
PICTURE_DESCRIPTION = ("Единичная окружность с углами x и nx, на осях отмечены "
                       "косинус и синус угла nx.")

# The window's children in the tree, in order: no cover, no hidden fields.
CHILDREN = [
    ("label", "   разложение тригонометрических функций    "),
    ("label", "количество частей n"),
    ("label", "  (  теоремы сложения для кратных аргументов: cos(nx), sin(nx), "
              "tn(nx), ctg(nx)  )"),
    ("image", "Формула"),
    ("image", "Рисунок"),
    ("label", "www.kelvado.test"),
    ("text", "количество частей n"),
    ("push button", "cos"),
    ("push button", "sin"),
    ("push button", "tn"),
    ("push button", "ctg"),
    ("scroll bar", "Прокрутка формулы"),
    ("notification", NO_FORMULA),
]

COS5_PLAIN = "cos(5x) = cos^5x-10*cos^3x*sin^2x+5*cos x*sin^4x"
COS5_SPOKEN = ("косинус 5 икс равно косинус в степени 5 икс минус 10 умножить на "
               "косинус в кубе икс умножить на синус в квадрате икс плюс 5 умножить "
               "на косинус икс умножить на синус в степени 4 икс")
TN5_PLAIN = "tn(5x) = (5*tn x-10*tn^3x+tn^5x)/(1-10*tn^2x+5*tn^4x)"
TN5_SPOKEN = ("тангенс 5 икс равно дробь: числитель 5 умножить на тангенс икс минус "
              "10 умножить на тангенс в кубе икс плюс тангенс в степени 5 икс, "
              "знаменатель 1 минус 10 умножить на тангенс в квадрате икс плюс 5 "
              "умножить на тангенс в степени 4 икс")
COS3_PLAIN = "cos(3x) = cos^3x-3*cos x*sin^2x"
COS3_SPOKEN = ("косинус 3 икс равно косинус в кубе икс минус 3 умножить на косинус "
               "икс умножить на синус в квадрате икс")
SIN3_PLAIN = "sin(3x) = 3*cos^2x*sin x-sin^3x"
SIN4_PLAIN = "sin(4x) = 4*cos^3x*sin x-4*cos x*sin^3x"
SIN4_LATEX = "\\sin 4x = 4\\cos^{3}x\\sin x-4\\cos x\\sin^{3}x"

SENTINEL = "left by someone else"
INTRUSION = "HELLO*tn x"



def click(x, y, button=1):
    run("xdotool", "mousemove", str(WIN_X + x), str(WIN_Y + y), "click", str(button))
    pump(0.1)


def key(*keys):
    run("xdotool", "key", "--delay", "50", *keys)
    pump(0.1)


def type_n(text):
    """Puts text into the n field by keyboard, as a user does."""
    click(150, 70)
    key("ctrl+a")
    run("xdotool", "type", text)
    pump(0.1)


def clipboard():
    result = subprocess.run(["xclip", "-selection", "clipboard", "-o"],
                            capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else None


def set_clipboard(text):
    # xclip stays behind to serve the selection; it must not hold our output.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, text=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wait_until("the clipboard to hold the sentinel", lambda: clipboard() == text)


def expect_clipboard(what, expected):
    wait_until(what + " (clipboard " + repr(expected) + ")",
               lambda: clipboard() == expected, timeout=5.0)


def area_signature():
    """A hash of the formula area's pixels as the screen shows them."""
    shot = os.path.join(SCRATCH, "shot.png")
    run("import", "-window", "root", shot)
    return run("convert", shot, "-crop", "367x117+%d+%d" % (WIN_X + 202, WIN_Y + 59),
               "+repage", "-format", "%#", "info:")


def fresh(accessible):
    Atspi.Accessible.clear_cache(accessible)
    return accessible



def interfaces(accessible):
    return pyatspi.listInterfaces(accessible)


# --- events ------------------------------------------------------------------

events = []  # (type, role, name, detail1, accessible), read when they came in


def on_event(event):
    try:
        source = event.source
        fresh(source)
        events.append((event.type, source.getRoleName(), source.name, event.detail1, source))
    except Exception:  # gone by now, as a closed menu is
        events.append((event.type, "", "", event.detail1, None))


pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:showing", "object:property-change:accessible-description")


def shown_notifications(since):
    return [name for (kind, role, name, detail, _) in events[since:]
            if kind == "object:state-changed:showing" and role == "notification" and detail]


def shown_menus(since):
    return [source for (kind, role, _, detail, source) in events[since:]
            if kind == "object:state-changed:showing" and role == "popup menu" and detail]


def menu_entries(menu):
    entries = []
    for item in fresh(menu):
        if item is None:  # an entry the menu lists but gives no object for
            entries.append(None)
            continue
        fresh(item)
        binding = item.queryAction().getKeyBinding(0) if item.queryAction().nActions else ""
        entries.append((item.getRoleName(), item.name,
                        item.getState().contains(pyatspi.STATE_ENABLED), binding))
    return entries


def open_menu(what, *keys):
    """Opens the copy menu by keys and returns its entries as AT-SPI reads them."""
    since = len(events)
    key(*keys)
    wait_until("the copy menu shown (" + what + ")", lambda: shown_menus(since))
    return menu_entries(shown_menus(since)[-1])


# --- the tree ----------------------------------------------------------------

def find_app():
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == "kelvado":
            return candidate
    return None


wait_until("the program on the accessibility bus", lambda: find_app() is not None)
app = find_app()
wait_until("the window in the tree", lambda: app.childCount > 0)
frame = app[0]
if (frame.getRoleName(), frame.name) != ("frame", "Kelvado"):
    fail("the window reads as %r %r" % (frame.getRoleName(), frame.name))
children = [(child.getRoleName(), child.name) for child in frame]
if children != CHILDREN:
    fail("the window's children read\n  %s\nexpected\n  %s" % (children, CHILDREN))
ok("names and roles of the window's children; no cover, no hidden fields")

by_name = {(child.getRoleName(), child.name): child for child in frame}
formula = by_name[("image", "Формула")]
picture = by_name[("image", "Рисунок")]
field = by_name[("text", "количество частей n")]
bar = by_name[("scroll bar", "Прокрутка формулы")]

editable = [o for o in descendants(app) if "EditableText" in interfaces(o)]
if [(o.getRoleName(), o.name) for o in editable] != [("text", "количество частей n")]:
    fail("editable objects: %s" % [(o.getRoleName(), o.name) for o in editable])
if any(o.getRoleName() == "label" and not o.name for o in descendants(app)):
    fail("an empty label is in the tree")
ok("the n field is the only editable object, and no label is empty")

labels = [r.getTarget(0) for r in field.getRelationSet()
          if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
if [(l.getRoleName(), l.name) for l in labels] != [("label", "количество частей n")]:
    fail("the n field is labelled by %s" % [(l.getRoleName(), l.name) for l in labels])
ok("the n field is labelled by its label")

if fresh(formula).description != NO_FORMULA:
    fail("before any command the formula reads %r" % formula.description)
if fresh(picture).description != PICTURE_DESCRIPTION:
    fail("the picture reads %r" % picture.description)
if fresh(bar).description != "Позиция 0 из 100":
    fail("the scroll bar reads %r" % bar.description)
ok("descriptions at start: no formula yet, the picture, the scroll position")

# --- before any command ------------------------------------------------------

set_clipboard(SENTINEL)
since = len(events)
type_n("5")
key("Return")
pump(1.0)
if shown_notifications(since) or fresh(formula).description != NO_FORMULA:
    fail("Return in the n field before any command did something")
key("ctrl+shift+c")
pump(0.5)
if clipboard() != SENTINEL:
    fail("Ctrl+Shift+C before any command copied %r" % clipboard())
entries = open_menu("Menu, before any command", "Menu")
# Every entry that needs a formula disabled; the check, after a separator, needs none.
if [(name, enabled) for (_, name, enabled, _) in entries if name or not enabled] != [
        ("Копировать формулу", False), ("Копировать в LaTeX", False),
        ("Копировать в MathML", False), ("Копировать как рисунок", False), ("", False),
        ("Вывод формулы…", False), ("", False), ("Проверить формулу…", True)]:
    fail("before any command the menu reads %s" % entries)
key("Escape")
ok("before any command: Return in the n field, Ctrl+Shift+C and the menu do nothing")

# --- commands: the description and the event ---------------------------------


def command(what, n, button_y, plain, spoken):
    since = len(events)
    type_n(n)
    click(55, button_y)
    wait_until(what + ": the notification shown with the spoken form",
               lambda: spoken in shown_notifications(since))
    described = [name for (kind, role, name, _, _) in events[since:]
                 if kind == "object:property-change:accessible-description" and name == "Формула"]
    if not described:
        fail(what + ": no description change of the formula area")
    description = fresh(formula).description
    if description != plain + "\n" + spoken:
        fail("%s: the formula area reads\n  %r\nexpected\n  %r" %
             (what, description, plain + "\n" + spoken))
    print("%s: name %r, description %r" % (what, formula.name, description))
    ok(what + ": description and the event raised")


command("cos(5x)", "5", 104, COS5_PLAIN, COS5_SPOKEN)
command("tn(5x)", "5", 156, TN5_PLAIN, TN5_SPOKEN)

# --- writes from outside change neither the drawing nor the copy ------------

drawn = area_signature()
set_clipboard(SENTINEL)
key("ctrl+c")
expect_clipboard("Ctrl+C after tn(5x)", TN5_PLAIN)
for target in [o for o in descendants(app) if "EditableText" in interfaces(o)]:
    text = target.queryEditableText()
    text.setTextContents(INTRUSION)
    text.insertText(0, INTRUSION, len(INTRUSION))
# The n field takes the write and corrects it, as it does typed text.
wait_until("the written n field corrected to 1",
           lambda: fresh(field).queryText().getText(0, -1) == "1")
# Scrolling redraws whatever the display state holds.
bar.queryValue().currentValue = 50
wait_until("the scrolled drawing", lambda: area_signature() != drawn)
bar.queryValue().currentValue = 0
wait_until("the drawing back at position 0 as before the writes",
           lambda: area_signature() == drawn)
set_clipboard(SENTINEL)
key("ctrl+c")
expect_clipboard("Ctrl+C after the writes", TN5_PLAIN)
ok("writes into every editable object change neither the drawing nor the copy")

# --- the keyboard ------------------------------------------------------------


def keyboard_command(what, keys, plain):
    """Runs keys, then checks the command they ran by the copy."""
    since = len(events)
    key(*keys)
    wait_until(what + ": a notification", lambda: shown_notifications(since))
    set_clipboard(SENTINEL)
    key("ctrl+c")
    expect_clipboard(what, plain)
    ok(what)
    return shown_notifications(since)


type_n("3")
spoken = keyboard_command("Return on the focused cos button", ["Tab", "Return"], COS3_PLAIN)
if spoken != [COS3_SPOKEN]:
    fail("Return on cos announced %s" % spoken)
keyboard_command("Enter (keypad) on the focused sin button", ["Tab", "KP_Enter"], SIN3_PLAIN)
type_n("4")
keyboard_command("Return in the n field repeats sin with the new n", ["Return"], SIN4_PLAIN)

set_clipboard(SENTINEL)
key("ctrl+shift+c")
expect_clipboard("Ctrl+Shift+C in the n field", SIN4_LATEX)
key("Tab", "Tab", "Tab", "Tab", "Tab")  # past the four buttons to the scroll bar
set_clipboard(SENTINEL)
key("ctrl+shift+c")
expect_clipboard("Ctrl+Shift+C on the scroll bar", SIN4_LATEX)
ok("Ctrl+Shift+C copies the LaTeX identity")

COPY_MENU = [
    ("menu item", "Копировать формулу", True, "Ctrl+C"),
    ("menu item", "Копировать в LaTeX", True, "Ctrl+Shift+C"),
    ("menu item", "Копировать в MathML", True, ""),
    ("menu item", "Копировать как рисунок", True, ""),
    ("separator", "", False, ""),
    ("menu item", "Вывод формулы…", True, "Ctrl+D"),
    ("separator", "", False, ""),
    ("menu item", "Проверить формулу…", True, "F7"),
]
by_shift_f10 = open_menu("Shift+F10 on the scroll bar", "shift+F10")
if by_shift_f10 != COPY_MENU:
    fail("opened by Shift+F10 the menu reads %s" % by_shift_f10)
set_clipboard(SENTINEL)
key("Down", "Return")  # the first entry is active: the second copies LaTeX
expect_clipboard("the menu's second entry", SIN4_LATEX)
key("End")  # the focus is back where it was
wait_until("the scroll bar moved by End after the menu",
           lambda: fresh(bar).description == "Позиция 100 из 100")
click(150, 70)
by_menu_key = open_menu("Menu in the n field", "Menu")
if by_menu_key != by_shift_f10:
    fail("opened again by Menu the menu reads %s, first %s" % (by_menu_key, by_shift_f10))
set_clipboard(SENTINEL)
key("Return")
expect_clipboard("the menu's first entry", SIN4_PLAIN)
since = len(events)
click(300, 100, button=3)
wait_until("the copy menu shown by a right click", lambda: shown_menus(since))
by_click = menu_entries(shown_menus(since)[-1])
if by_click != by_shift_f10:
    fail("opened a third time, by a right click, the menu reads %s" % by_click)
key("Escape")
print("copy menu, each opening: %s" % by_shift_f10)
ok("the copy menu reads the same at every opening, and its entries copy")

# Qt's own menus, on a right click, speak Russian as the window does.
QT_MENUS = [
    ("the n field", 150, 70,
     ["Отменить действие", "Повторить действие", "", "Вырезать", "Копировать", "Вставить",
      "Удалить", "", "Выделить всё"]),
    ("the scroll bar", 400, 186,
     ["Прокрутить сюда", "", "К левой границе", "К правой границе", "",
      "На страницу влево", "На страницу вправо", "", "Прокрутить влево",
      "Прокрутить вправо"]),
]
for what, x, y, expected in QT_MENUS:
    since = len(events)
    click(x, y, button=3)
    wait_until("the own menu of " + what, lambda: shown_menus(since))
    captions = [entry[1].split("\t")[0] if entry else None
                for entry in menu_entries(shown_menus(since)[-1])]
    if captions != expected:
        fail("the own menu of %s reads %s" % (what, captions))
    key("Escape")
    pump(0.3)
ok("Qt's own menus of the n field and the scroll bar are Russian")

# The scroll bar says where it stands.
click(150, 70)
key("Tab", "Tab", "Tab", "Tab", "Tab", "Home")
wait_until("the scroll bar at its start",
           lambda: fresh(bar).description == "Позиция 0 из 100")
key("End")
wait_until("the scroll bar at its end",
           lambda: fresh(bar).description == "Позиция 100 из 100")
if bar.queryValue().currentValue != 100:
    fail("the scroll bar's value is %s" % bar.queryValue().currentValue)
ok("the scroll bar says its position")

print("atspi_client: %d passed, 0 failed" % atspi_support.passed)
