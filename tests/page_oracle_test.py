#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The page judged on its own, not against kelvado-cli: headless chromium
loads the built page from file://, a command is given as a user gives it (n
typed, the form chosen, a button pressed), and the MathML the browser then
holds in its DOM is read back by this test's reader into exact values:
  cos x = 3/5, sin x = 4/5, cos(jx) + i sin(jx) = ((3 + 4i)/5)^j;
  e^x = 3, so ch(jx) = (3^j + 3^-j)/2, sh(jx) = (3^j - 3^-j)/2;
Python's fractions. Each identity's left side must be what was asked, and its
right side (its rows and named parts N, D joined back) the same value; a form
chosen ("через cos x") uses no other function of x than that one and the
left side's own. At 1280
and 360 pixels, the rows the page breaks the identity into. The
limits at their edge: n = 1000 and a power of 1000 are shown, 1001 refused
with a Russian message and no formula.

usage: page_oracle_test.py path/to/index.html
"""

import pathlib
import sys
import xml.etree.ElementTree as ElementTree
from fractions import Fraction

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import browser_driver  # noqa: E402

PAGE = pathlib.Path(sys.argv[1]).resolve()
M = "{http://www.w3.org/1998/Math/MathML}"


class Angle:
    """A whole multiple of x."""

    def __init__(self, k):
        self.k = k

    def __mul__(self, other):
        if isinstance(other, (int, Fraction)) and Fraction(other).denominator == 1:
            return Angle(self.k * int(other))
        raise ValueError("x times %r" % other)

    __rmul__ = __mul__


def unit_power(k):
    """((3 + 4i)/5)^k as (re, im), exactly."""
    re, im = Fraction(1), Fraction(0)
    base_re, base_im = Fraction(3, 5), Fraction(4, 5)
    if k < 0:
        base_im = -base_im
        k = -k
    while k:
        if k & 1:
            re, im = re * base_re - im * base_im, re * base_im + im * base_re
        base_re, base_im = base_re * base_re - base_im * base_im, 2 * base_re * base_im
        k >>= 1
    return re, im


def cos_(a): return unit_power(a.k)[0]
def sin_(a): return unit_power(a.k)[1]
def ch_(a): return (Fraction(3) ** a.k + Fraction(1, 3) ** a.k) / 2
def sh_(a): return (Fraction(3) ** a.k - Fraction(1, 3) ** a.k) / 2


FUNCTIONS = {"cos": cos_, "sin": sin_, "tn": lambda a: sin_(a) / cos_(a),
             "ctg": lambda a: cos_(a) / sin_(a), "ch": ch_, "sh": sh_,
             "th": lambda a: sh_(a) / ch_(a), "cth": lambda a: ch_(a) / sh_(a)}


class Applied:
    """A function name, maybe raised to a power, waiting for its argument."""

    def __init__(self, name, power=1):
        self.function, self.power = FUNCTIONS[name], power

    def __call__(self, angle):
        if not isinstance(angle, Angle):
            raise ValueError("a function applied to %r, not a multiple of x" % angle)
        return self.function(angle) ** self.power


OPERATORS = {"=": "=", "+": "+", "\u2212": "-", "-": "-", "\u2062": "*", "\u00b7": "*",
             "\u22c5": "*", "(": "(", ")": ")", "/": "/"}


def local(element):
    return element.tag.replace(M, "")


def expression(element, parts):
    """The element as a Python expression over Fraction, Angle and Applied."""
    tag = local(element)
    text = (element.text or "").strip()
    if tag == "mn":
        digits = text.replace("\u2009", "").replace(" ", "")
        if not digits.isdigit():
            raise ValueError("a number %r" % text)
        return "Fraction(%s)" % digits
    if tag == "mi":
        if text == "x":
            return "Angle(1)"
        if text in FUNCTIONS:
            return "Applied(%r)" % text
        if text in parts:
            return "(%s)" % parts[text]
        raise ValueError("an identifier %r" % text)
    if tag == "mo":
        if text == "\u2061":
            return "@"  # function application: the next element is the argument
        if text not in OPERATORS:
            raise ValueError("an operator %r" % text)
        return OPERATORS[text]
    if tag == "msup":
        base, exponent = list(element)
        if local(base) == "mi" and (base.text or "").strip() in FUNCTIONS:
            return "Applied(%r, %s)" % (base.text.strip(), expression(exponent, parts))
        return "(%s)**(%s)" % (expression(base, parts), expression(exponent, parts))
    if tag == "mfrac":
        numerator, denominator = list(element)
        return "((%s)/(%s))" % (expression(numerator, parts), expression(denominator, parts))
    if tag in ("mrow", "mtd", "math", "mstyle"):
        return sequence(list(element), parts)
    if tag == "mtable":
        # A coefficient wider than its row: a column of its digits' parts, each
        # but the last ending in "…".
        pieces = []
        for row in element.findall("%smtr" % M):
            cells = row.findall("%smtd" % M)
            if len(cells) != 1 or len(cells[0]) != 1 or local(cells[0][0]) != "mn":
                raise ValueError("a column of a number with a row that is not one number")
            pieces.append((cells[0][0].text or "").strip().replace("\u2009", "").replace(" ", ""))
        if len(pieces) < 2 or not all(p.endswith("\u2026") for p in pieces[:-1]) \
                or pieces[-1].endswith("\u2026"):
            raise ValueError("a cut number's parts without their marks: %r" % pieces)
        digits = "".join(p.rstrip("\u2026") for p in pieces)
        if not digits.isdigit():
            raise ValueError("a cut number %r" % pieces)
        return "Fraction(%s)" % digits
    if tag in ("mphantom", "mspace"):
        return ""
    raise ValueError("an element <%s>" % tag)


def sequence(children, parts):
    out, apply_next = [], False
    previous_number = False
    for child in children:
        piece = expression(child, parts)
        # A coefficient too wide for its row goes on in the next: its digits
        # are two <mn> side by side once the rows are joined.
        number = local(child) == "mn"
        if number and previous_number:
            out[-1] = out[-1][:-1] + piece[len("Fraction("):]
            continue
        if piece:
            previous_number = number
        if piece == "@":
            apply_next = True
            continue
        if not piece:
            continue
        out.append("(%s)" % piece if apply_next else piece)
        apply_next = False
    if apply_next:
        raise ValueError("a function applied to nothing")
    return " ".join(out)


def value(python):
    return eval(python, {"__builtins__": {}},  # noqa: S307: the reader's own expression
                {"Fraction": Fraction, "Angle": Angle, "Applied": Applied})


def names_right(mathml):
    """The function names the right side uses (every <mi> after the first "=")."""
    math = ElementTree.fromstring(mathml)
    names, seen_equals = set(), False
    for element in math.iter():
        if local(element) == "mo" and (element.text or "").strip() == "=":
            seen_equals = True
        elif seen_equals and local(element) == "mi" and (element.text or "").strip() in FUNCTIONS:
            names.add(element.text.strip())
    return names


# The form chosen: the names its right side may use besides the left side's own
# function (its factor in front).
FORM_NAMES = {("cosine", False): {"cos"}, ("sine", False): {"sin"},
              ("cosine", True): {"ch"}, ("sine", True): {"sh"}}


def read(mathml):
    """(left value, right value) of a <math> of one line or of an <mtable>."""
    math = ElementTree.fromstring(mathml)
    tables = math.findall(".//%smtable" % M)
    if not tables:
        text = sequence(list(math), {})
        left, right = text.split(" = ", 1) if " = " in text else (None, None)
        if left is None or "=" in right:
            raise ValueError("not one equation: %s" % text[:200])
        return value(left), value(right)
    # Rows: a left cell (the left side, a part's name, or empty) and a right
    # cell that starts with "=" for a new part and ends with "," before the next;
    # or, at the margin, one cell holding "LEFT = ...", "N = ..." or a
    # continuation.
    named = []  # [left children, right children]
    for row in tables[0].findall("%smtr" % M):
        cells = row.findall("%smtd" % M)
        if len(cells) not in (1, 2):
            raise ValueError("a row of %d cells" % len(cells))
        right = cells[-1]
        children = list(right[0]) if len(right) == 1 and local(right[0]) == "mrow" else list(right)
        if len(cells) == 2:
            if len(cells[0]):
                if not children or local(children[0]) != "mo" or children[0].text != "=":
                    raise ValueError("a part without its =")
                named.append([list(cells[0]), children[1:]])
            elif named:
                named[-1][1] += children
            else:
                raise ValueError("a first row without a left side")
            continue
        equals = [i for i, child in enumerate(children)
                  if local(child) == "mo" and (child.text or "").strip() == "="]
        if equals:
            named.append([children[:equals[0]], children[equals[0] + 1:]])
        elif named:
            named[-1][1] += children
        else:
            raise ValueError("a first row without a left side")
    parts = {}
    for left, children in reversed(named[1:]):
        if children and local(children[-1]) == "mo" and children[-1].text == ",":
            children = children[:-1]
        name = (left[0].text or "").strip() if len(left) == 1 and local(left[0]) == "mi" \
            else sequence(left, {})
        parts[name] = sequence(children, parts)
    left, children = named[0]
    if children and local(children[-1]) == "mo" and children[-1].text == ",":
        children = children[:-1]
    return value(sequence(left, {})), value(sequence(children, parts))


def asked(function, n):
    """The value of what was asked, from the definitions alone."""
    return FUNCTIONS[function](Angle(n))


def asked_power(power):
    """cos^5 or sin^2*cos^3, its value at the point."""
    total = Fraction(1)
    for factor in power.split("*"):
        name, _, p = factor.partition("^")
        total *= FUNCTIONS[name](Angle(1)) ** int(p or 1)
    return total


def wait_ready(browser):
    browser_driver._wait("the page to start",
                         lambda: browser.evaluate("document.documentElement.dataset.ready"))


def shown(browser):
    """The formula's <math> as the DOM has it once the page has put all of it
    in, or None; the number of <math> elements shown; and the message. A long
    identity comes in parts, each a <math> of its own: their rows, in order,
    are joined into the first's table here; parts still leaving do not count."""
    return browser.evaluate("""(() => {
        const formula = document.getElementById('formula');
        const text = document.getElementById('message').textContent;
        if (formula.getAttribute('aria-busy') === 'true') return [null, 0, ''];
        const maths = [...formula.querySelectorAll('math:not([data-leaving] math)')];
        let joined = null;
        if (formula.dataset.complete && maths.length >= 1) {
            const math = maths[0].cloneNode(true);
            const table = math.querySelector(':scope > mtable');
            if (maths.length === 1 || table) {
                for (const later of maths.slice(1))
                    for (const row of later.querySelectorAll(':scope > mtable > mtr'))
                        table.append(row.cloneNode(true));
                joined = new XMLSerializer().serializeToString(math);
            }
        }
        return [joined, maths.length, text];
    })()""")


def give(browser, how, *values):
    script = {
        # "вид" offers the forms of the last function only: one the list
        # lacks is chosen, as a user would, after the function's own button.
        "function": """((f, n, form) => { document.getElementById('n').value = n;
            const select = document.getElementById('form');
            const button = document.querySelector(`button[data-function="${f}"]`);
            if (![...select.options].some((option) => option.value === form)) button.click();
            select.value = form;
            if (select.value !== form) return false;
            button.click();
            return true; })""",
        "power": """((p) => { document.getElementById('power').value = p;
            document.getElementById('reduce').click(); })""",
    }[how]
    import json
    # The last command's message is cleared first, so that a wait sees this
    # one's; the formula is left to the page, which drops "complete" as a
    # command starts and sets it when the identity is all in (the page keeps
    # its parts' wrapper: one taken out under it would take the next long
    # identity with it, out of sight).
    browser.evaluate("document.getElementById('message').textContent = ''")
    if browser.evaluate("%s(%s)" % (script, ", ".join(json.dumps(v) for v in values))) is False:
        raise browser_driver.BrowserError("the form %r is not offered for %s" % (values[2], values[0]))


FUNCTION_NAMES = ["cos", "sin", "tn", "ctg", "ch", "sh", "th", "cth"]
# function, n, the "вид" chosen ("" the mixed form, "cosine", "sine")
ROWS = [(f, n, "") for f in FUNCTION_NAMES for n in (1, 2, 5, 13, 20, 21, 100)]
ROWS += [(f, n, form) for f in ("cos", "sin", "ch", "sh") for form in ("cosine", "sine")
         for n in (1, 4, 7, 20, 21, 64) if not (f in ("sin", "sh") and form == "sine" and n % 2 == 0)]
ROWS += [(f, 1000, "") for f in ("cos", "th")] + [("sin", 1000, "cosine")]
POWERS = ["cos^5", "sin^2*cos^3", "ch^4", "sh^7", "sin^1", "cos^20", "sin^21", "sh^3*ch^10",
          "cos^1000", "sin^500*cos^500"]
# Refused, each with a Russian message and no formula.
REFUSED_N = [("cos", "1001", ""), ("tn", "0", ""), ("sin", "4", "sine"), ("ch", "1001", "cosine")]
REFUSED_POWERS = ["cos^1001", "sin^500*cos^501", "tn^2", "cos^0"]


def main():
    failures = []
    checks = 0
    browser = browser_driver.Chromium(width=1280)
    browser_width = [1280]
    try:
        browser.navigate(PAGE.as_uri())
        wait_ready(browser)
        # At a screen's width and a phone's: the rows broken to each.
        cases = [(w, f, n, form) for w in (1280, 360)
                 for f, n, form in ROWS + [(p, None, None) for p in POWERS]]
        for width, function, n, form in cases:
            if width != browser_width[0]:
                browser.set_width(width)
                browser_width[0] = width
            label = "%s %s%s at %d px" % (function, n or "", " в виде " + form if form else "", width)
            if n is None:
                give(browser, "power", function)
                wanted = asked_power(function)
            else:
                give(browser, "function", function, str(n), form)
                wanted = asked(function, n)
            try:
                mathml, count, message = browser_driver._wait(
                    "the formula of " + label, lambda: (lambda s: s if s[0] else None)(shown(browser)))
                left, right = read(mathml)
            except (browser_driver.BrowserError, ValueError, SyntaxError, TypeError) as error:
                failures.append("%s: not read: %s" % (label, error))
                continue
            checks += 1
            if left != wanted:
                failures.append("%s: the left side is not what was asked (%s, not %s)" % (
                    label, float(left), float(wanted)))
            if right != left:
                failures.append("%s: the right side is %s, the left side %s" % (
                    label, float(right), float(left)))
            if form:
                allowed = FORM_NAMES[(form, function in ("ch", "sh"))] | {function}
                used = names_right(mathml)
                # (n = 1 is the function itself: cos x in sin x is cos x.)
                if not used <= allowed or (n > 1 and not used & FORM_NAMES[(form, function in ("ch", "sh"))]):
                    failures.append("%s: the right side uses %s, not the form in %s" % (
                        label, sorted(used), sorted(allowed)))
        for function, n, form in REFUSED_N + [(p, None, None) for p in REFUSED_POWERS]:
            label = "%s %s%s" % (function, n or "", " " + form if form else "")
            if n is None:
                give(browser, "power", function)
            else:
                give(browser, "function", function, n, form)
            try:
                _, count, message = browser_driver._wait(
                    "the message for " + label, lambda: (lambda s: s if s[2] else None)(shown(browser)))
            except browser_driver.BrowserError as error:
                failures.append("%s: no message: %s" % (label, error))
                continue
            checks += 1
            if count:
                failures.append("%s: refused, yet %d formula(s) shown" % (label, count))
            if not any("\u0400" <= c <= "\u04ff" for c in message):
                failures.append("%s: the message is not Russian: %r" % (label, message))
        errors = browser.errors()
        if errors:
            failures.append("the page's errors: %s" % errors)
    finally:
        browser.close()
    for failure in failures:
        print("FAIL: " + failure)
    print("page_oracle_test: %d commands judged, %d failed" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
