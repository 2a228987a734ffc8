#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The real window on a Wayland compositor (Weston), driven over AT-SPI.

Run by window_wayland_test.sh, which starts Weston and the program on it on a
private session bus. xdotool and xclip do not reach a Wayland client, so the n
field is written through AT-SPI's EditableText and the buttons pressed through
its Action, as assistive technology does; the screen is read back with
weston-screenshooter and the clipboard with wl-paste.

  wayland_client.py pixels SCALE REFERENCE_DIR OUT_DIR
      the four commands, the formula area against the 1x reference pixels (at
      scale 2 against them enlarged, as the X11 scale test judges them); each
      area is saved into OUT_DIR, to compare with another platform's
  wayland_client.py copies
      real key presses (xdotool into the Xvfb that Weston's X11 back end runs
      in) copy the identity as text, LaTeX, MathML and a picture; wl-paste reads
      each back
"""

import glob
import os
import subprocess
import sys
import tempfile

import pyatspi
from gi.repository import Atspi

import atspi_support
from atspi_support import fail, ok, pump, run


def wait_until(what, condition, timeout=15.0):
    atspi_support.wait_until(what, condition, timeout)

SCRATCH = tempfile.mkdtemp()

# The window's places in logical pixels from its client area's corner.
AREA = (202, 59, 367, 117)        # the formula area
PICTURE = (104, 98, 85, 72)       # the picture, as tests/reference/picture-1x.png holds it



def fresh(accessible):
    Atspi.Accessible.clear_cache(accessible)
    return accessible


# --- images as raw RGB -------------------------------------------------------

class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def load(path):
        width, height = map(int, run("identify", "-format", "%w %h", path).split())
        return Image(width, height, run("convert", path, "-depth", "8", "rgb:-", binary=True))

    def save(self, path):
        subprocess.run(["convert", "-size", "%dx%d" % (self.width, self.height), "-depth", "8",
                        "rgb:-", path], input=self.rgb, check=True)

    def crop(self, x, y, w, h):
        if x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            fail("the region %dx%d+%d+%d is off the %dx%d screen" % (w, h, x, y, self.width,
                                                                      self.height))
        rows = [self.rgb[3 * ((y + r) * self.width + x):3 * ((y + r) * self.width + x + w)]
                for r in range(h)]
        return Image(w, h, b"".join(rows))

    def enlarged(self, factor):
        """Each pixel as a factor x factor block, as ImageMagick's -scale does."""
        rows = []
        for r in range(self.height):
            row = self.rgb[3 * r * self.width:3 * (r + 1) * self.width]
            wide = b"".join(row[3 * i:3 * i + 3] * factor for i in range(self.width))
            rows.extend([wide] * factor)
        return Image(self.width * factor, self.height * factor, b"".join(rows))

    def find(self, needle):
        """Where needle stands in this image, pixel for pixel: (x, y) or None."""
        first = needle.rgb[:3 * needle.width]
        stride = 3 * self.width
        for y in range(self.height - needle.height + 1):
            row = self.rgb[y * stride:(y + 1) * stride]
            start = row.find(first)
            while start >= 0:
                if start % 3 == 0:
                    x = start // 3
                    if x + needle.width <= self.width and \
                            self.crop(x, y, needle.width, needle.height).rgb == needle.rgb:
                        return x, y
                start = row.find(first, start + 1)
        return None

    def colours(self):
        return {self.rgb[i:i + 3] for i in range(0, len(self.rgb), 3)}

    def ink(self):
        """How many pixels are not white."""
        white = b"\xff\xff\xff"
        return sum(1 for i in range(0, len(self.rgb), 3) if self.rgb[i:i + 3] != white)


def differing(a, b):
    if (a.width, a.height) != (b.width, b.height):
        return a.width * a.height
    return sum(1 for i in range(0, len(a.rgb), 3) if a.rgb[i:i + 3] != b.rgb[i:i + 3])


def screenshot():
    """The whole output at device resolution, as weston-screenshooter saves it
    (with KELVADO_SCREEN=x11, the X screen, to compare with)."""
    folder = tempfile.mkdtemp(dir=SCRATCH)
    if os.environ.get("KELVADO_SCREEN") == "x11":
        run("import", "-window", "root", os.path.join(folder, "root.png"))
        return Image.load(os.path.join(folder, "root.png"))
    subprocess.run(["weston-screenshooter"], cwd=folder, check=True, capture_output=True)
    shots = glob.glob(os.path.join(folder, "wayland-screenshot-*.png"))
    if len(shots) != 1:
        fail("weston-screenshooter saved %s" % shots)
    return Image.load(shots[0])


# --- the window over AT-SPI --------------------------------------------------

def find_app():
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == "kelvado":
            return candidate
    return None


def window():
    wait_until("the program on the accessibility bus", lambda: find_app() is not None)
    app = find_app()
    wait_until("the window in the tree", lambda: app.childCount > 0)
    frame = app[0]
    if (frame.getRoleName(), frame.name) != ("frame", "Kelvado"):
        fail("the window reads as %r %r" % (frame.getRoleName(), frame.name))
    return frame, {(child.getRoleName(), child.name): child for child in frame}


class Window:
    def __init__(self, scale, picture):
        self.scale = scale
        self.frame, self.controls = window()
        self.field = self.controls[("text", "количество частей n")]
        self.formula = self.controls[("image", "Формула")]
        self.picture = picture   # the picture as the screen must show it, to find the window by
        self.origin = None

    def command(self, button, n):
        """Writes n into the field and presses the button, both over AT-SPI."""
        editable = self.field.queryEditableText()
        if not editable.setTextContents(n):
            fail("the n field refused the text %r" % n)
        wait_until("the n field to read %r" % n,
                   lambda: fresh(self.field).queryText().getText(0, -1) == n)
        before = fresh(self.formula).description
        action = self.controls[("push button", button)].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            fail("the %s button offers the actions %s" % (button, names))
        action.doAction(names.index("Press"))
        wait_until("%s %s: the description to change" % (button, n),
                   lambda: fresh(self.formula).description != before)

    def activate(self):
        """Gives the window the keyboard again by a click on its bare form.

        wl-paste takes the keyboard focus to read the clipboard (Weston has no
        protocol that reads it without), and Weston gives it to no one after.
        """
        if self.origin is None:
            self.wait_shown()
        run("xdotool", "mousemove", str(self.origin[0] + 400), str(self.origin[1] + 300),
            "click", "1")
        wait_until("the window active again",
                   lambda: fresh(self.frame).getState().contains(pyatspi.STATE_ACTIVE))

    def wait_shown(self):
        """Screenshots until the window shows its picture; returns that screenshot."""
        found = []

        def shown():
            shot = screenshot()
            found[:] = [shot]
            return shot.find(self.picture) is not None

        try:
            wait_until("the window with its picture on the screen", shown)
        except SystemExit:
            # What the screen showed instead, for a look.
            if found and os.environ.get("KELVADO_SHOTS"):
                found[0].save(os.path.join(os.environ["KELVADO_SHOTS"], "failed-screen.png"))
            raise
        self.locate(found[0])
        return found[0]

    def locate(self, shot):
        """The client area's corner on the screen, found by the picture's pixels."""
        at = shot.find(self.picture)
        if at is None:
            fail("the picture is nowhere on the screen at scale %d" % self.scale)
        origin = (at[0] - PICTURE[0] * self.scale, at[1] - PICTURE[1] * self.scale)
        if self.origin is not None and origin != self.origin:
            fail("the window moved from %s to %s" % (self.origin, origin))
        self.origin = origin
        return origin

    def area(self, shot):
        x, y = self.locate(shot)
        s = self.scale
        return shot.crop(x + AREA[0] * s, y + AREA[1] * s, AREA[2] * s, AREA[3] * s)

    def shown_area(self, what, condition):
        """Screenshots until the formula area meets condition; returns that area."""
        found = []

        def shown():
            area = self.area(screenshot())
            found[:] = [area]
            return condition(area)

        try:
            wait_until(what, shown)
        except SystemExit:
            # What the screen showed instead, for a look.
            if found and os.environ.get("KELVADO_SHOTS"):
                found[0].save(os.path.join(os.environ["KELVADO_SHOTS"], "failed-area.png"))
            raise
        return found[0]


# --- pixels ------------------------------------------------------------------

WHITE, BLACK = b"\xff\xff\xff", b"\x00\x00\x00"


def ink_mask(image):
    return {(i // 3 % image.width, i // 3 // image.width)
            for i in range(0, len(image.rgb), 3) if image.rgb[i:i + 3] != WHITE}


def outside(a, b, radius):
    """Ink of mask a farther than radius pixels (in either axis) from any of b's."""
    near = {(x + dx, y + dy) for (x, y) in b
            for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1)}
    return len(a - near)


def pixels(scale, reference, out):
    picture = Image.load(os.path.join(reference, "picture-1x.png")).enlarged(scale)
    win = Window(scale, picture)
    shot = win.wait_shown()
    ok("the picture at scale %d is the 1x picture%s, found at %s" %
       (scale, " enlarged" if scale > 1 else "", win.origin))
    if win.area(shot).ink() != 0:
        fail("the formula area is not blank before a command")
    # Weston draws no title bars: the 30 rows above the client area are Qt's,
    # none of them the background (0x404040), the title and buttons drawn on
    # them (grey where the window is inactive, as on the headless back end).
    x, y = win.origin
    title = shot.crop(x, y - 30 * scale, 609 * scale, 30 * scale)
    dark = sum(1 for i in range(0, len(title.rgb), 3) if max(title.rgb[i:i + 3]) < 0x90)
    if b"\x40\x40\x40" in title.colours() or dark < 100 * scale:
        fail("no title bar of Qt's above the window at scale %d (%d dark pixels)" % (scale, dark))
    ok("Qt's own title bar above the window at scale %d" % scale)

    only_paper_and_ink = lambda area: area.colours() <= {WHITE, BLACK}
    line = lambda area: area.crop(0, 20 * scale, area.width, 20 * scale)
    below = lambda area: area.crop(0, 45 * scale, area.width, area.height - 45 * scale)
    for button, n in [("cos", "5"), ("tn", "5")]:
        expected = Image.load(os.path.join(reference, "formula-%s%sx-1x.png" % (button, n)))
        win.command(button, n)
        if scale == 1:
            area = win.shown_area("%s(%sx) drawn" % (button, n),
                                  lambda a: differing(a, expected) == 0)
            area.save(os.path.join(out, "%s%sx.png" % (button, n)))
            ok("%s(%sx) at scale 1 holds the reference pixels" % (button, n))
            continue
        enlarged = expected.enlarged(scale)
        area = win.shown_area("%s(%sx) drawn at scale %d" % (button, n, scale),
                              lambda a: outside(ink_mask(enlarged), ink_mask(a), 2) == 0)
        area.save(os.path.join(out, "%s%sx.png" % (button, n)))
        if not only_paper_and_ink(area):
            fail("%s(%sx) at scale %d holds other colours than white and black" % (button, n, scale))
        d = differing(area, enlarged)
        if d <= 300:
            fail("%s(%sx) at scale %d is the 1x drawing enlarged (%d pixels differ)" %
                 (button, n, scale, d))
        away = outside(ink_mask(area), ink_mask(enlarged), 2)
        if away:
            fail("%s(%sx) at scale %d has %d ink pixels away from the 1x ink" % (button, n, scale, away))
        ok("%s(%sx) at scale %d drawn at device resolution (%d pixels differ from 1x enlarged), "
           "its ink where the 1x ink is" % (button, n, scale, d))

    # sin(5x) is one line of text; ctg(1x) = "ctg x" over 1, its bar on row 42
    # from x = 11 to 50.
    win.command("sin", "5")
    area = win.shown_area("sin(5x) drawn", lambda a: line(a).ink() > 100 * scale)
    if not only_paper_and_ink(area) or below(area).ink() != 0:
        fail("sin(5x) at scale %d: other colours, or ink below its line" % scale)
    area.save(os.path.join(out, "sin5x.png"))
    ok("sin(5x) at scale %d: one line, white and black" % scale)
    win.command("ctg", "1")
    bar = lambda a: a.crop(0, 42 * scale, a.width, scale)
    area = win.shown_area("ctg(x) drawn with its bar",
                          lambda a: bar(a).crop(11 * scale, 0, 40 * scale, scale).colours() == {BLACK})
    if bar(area).ink() != 40 * scale * scale:
        fail("ctg(x)'s bar at scale %d is not 40 pixels long" % scale)
    area.save(os.path.join(out, "ctg1x.png"))
    ok("ctg(x) at scale %d: its bar from 11 to 50" % scale)


# --- copies ------------------------------------------------------------------

TN2_TEXT = "tn(2x) = (2*tn x)/(1-tn^2x)"
TN2_LATEX = "\\operatorname{tn} 2x = \\frac{2\\operatorname{tn} x}{1-\\operatorname{tn}^{2}x}"
TN2_MATHML = (
    '<math xmlns="http://www.w3.org/1998/Math/MathML" display="block"><mrow><mi>tn</mi>'
    '<mo rspace="0.1667em">&#x2061;</mo><mrow><mn>2</mn><mo>&#x2062;</mo><mi>x</mi></mrow>'
    '<mo>=</mo><mfrac><mrow><mn>2</mn><mo rspace="0.1667em">&#x2062;</mo><mi>tn</mi>'
    '<mo rspace="0.1667em">&#x2061;</mo><mi>x</mi></mrow><mrow><mn>1</mn><mo>&#x2212;</mo>'
    '<msup><mi>tn</mi><mn>2</mn></msup><mo rspace="0.1667em">&#x2061;</mo><mi>x</mi></mrow>'
    '</mfrac></mrow></math>')


def key(*keys):
    """Real key presses, into the X server that Weston's window is in."""
    run("xdotool", "key", "--delay", "50", *keys)
    pump(0.1)


def paste(kind):
    """What the Wayland clipboard offers as kind, or None."""
    result = subprocess.run(["wl-paste", "--no-newline", "--type", kind], capture_output=True,
                            timeout=120)
    return result.stdout if result.returncode == 0 else None


def types():
    result = subprocess.run(["wl-paste", "--list-types"], capture_output=True, text=True,
                            timeout=120)
    return result.stdout.split() if result.returncode == 0 else []


def expect_paste(win, what, kind, expected):
    wait_until("%s as %s on the clipboard" % (what, kind),
               lambda: paste(kind) == expected.encode())
    win.activate()
    ok("%s read back as %s" % (what, kind))


def copies(reference):
    picture = Image.load(os.path.join(reference, "picture-1x.png"))
    win = Window(1, picture)
    if types():
        fail("the clipboard holds %s before anything was copied" % types())
    win.activate()
    win.wait_shown()
    win.command("tn", "2")
    bar = lambda a: a.crop(11, 42, 55, 1).colours() == {BLACK}
    area = win.shown_area("tn(2x) drawn with its bar", bar)
    key("ctrl+c")
    expect_paste(win, "Ctrl+C: the identity", "text/plain", TN2_TEXT)
    key("ctrl+shift+c")
    expect_paste(win, "Ctrl+Shift+C: the LaTeX", "text/plain", TN2_LATEX)
    # The copy menu by the Menu key, its first entry active.
    # The copy menu by the Menu key, its first entry active, its corner at the
    # formula area's centre as on X11: the active entry's highlight 3 pixels in.
    key("Menu")
    highlight = b"\x0a\x24\x6a"
    centre = (AREA[0] + AREA[2] // 2, AREA[1] + AREA[3] // 2)

    def menu_corner():
        shot = screenshot()
        x, y = win.locate(shot)
        menu = shot.crop(x + centre[0], y + centre[1], 10, 10)
        return menu.crop(3, 3, 1, 1).rgb == highlight and menu.crop(2, 3, 1, 1).rgb != highlight \
            and menu.crop(3, 2, 1, 1).rgb != highlight

    wait_until("the copy menu at the formula area's centre", menu_corner)
    screenshot().save(os.path.join(os.environ.get("KELVADO_SHOTS", SCRATCH), "wayland-copy-menu.png"))
    ok("the copy menu opened by the Menu key at the formula area's centre")
    key("Down", "Down", "Return")
    expect_paste(win, "the menu's MathML", "application/mathml+xml", TN2_MATHML)
    expect_paste(win, "the menu's MathML", "text/plain", TN2_MATHML)
    key("Menu")
    pump(0.5)
    key("Down", "Down", "Down", "Return")
    wait_until("a picture on the clipboard", lambda: "image/png" in types())
    path = os.path.join(SCRATCH, "tn2.png")
    with open(path, "wb") as f:
        f.write(paste("image/png"))
    win.activate()
    copied = Image.load(path)
    if (copied.width, copied.height) != (153, 82):
        fail("the picture of tn(2x) is %dx%d" % (copied.width, copied.height))
    d = differing(copied.crop(74, 0, 79, 82), area.crop(0, 0, 79, 82))
    if d:
        fail("the picture's columns from 74 on differ from the formula area in %d pixels" % d)
    ok("the menu's picture: 153x82, its right side the formula area's pixels")


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "pixels":
        pixels(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    elif mode == "copies":
        copies(sys.argv[2])
    else:
        fail("no mode %r" % mode)
    print("wayland_client %s: %d passed, 0 failed" % (" ".join(sys.argv[1:]), atspi_support.passed))
