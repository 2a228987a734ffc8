# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""Pictures of the page as headless chromium shows it from file://.

usage: web_screenshot.py PAGE OUTDIR
Writes OUTDIR/web-NAME-{1280,360}[-dark].png, the whole page each, for cos 5x,
tn 20x, cos 50x, sin 7x in sin x, the reduction of sin^2*cos^3, the derivation
of cos 3x and the screen of the page with cos 1000x (NAME cos-5, tn-20, cos-50,
sin-7-in-sin, reduce-sin2cos3, cos-3-steps, cos-1000), and
OUTDIR/web-cos-20-steps-print.pdf, cos 20x with its derivation printed to A4."""

# (the address, the picture's name)
SHOWN = [
    ('#cos/5', 'cos-5'),
    ('#tn/20', 'tn-20'),
    ('#cos/50', 'cos-50'),
    ('#sin/7/in-sin', 'sin-7-in-sin'),
    ('#reduce/sin^2*cos^3', 'reduce-sin2cos3'),
    ('#cos/3/steps', 'cos-3-steps'),
    ('#cos/1000', 'cos-1000'),
]
# Pictures of the screen alone, not of the whole page.
SCREEN_ONLY = {'cos-1000'}

import base64
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import browser_driver  # noqa: E402


def main(page, outdir):
    outdir.mkdir(parents=True, exist_ok=True)
    browser = browser_driver.Chromium()
    try:
        for dark in (False, True):
            browser.set_dark(dark)
            for width in (1280, 360):
                browser.set_width(width, 700)
                for address, shown in SHOWN:
                    browser.navigate('about:blank')
                    browser.navigate(f'{page.as_uri()}{address}')
                    browser_driver._wait('the page', lambda: browser.evaluate(
                        "!!document.getElementById('formula').dataset.complete"), 60)
                    name = f'web-{shown}-{width}{"-dark" if dark else ""}.png'
                    browser.screenshot(str(outdir / name), full_page=shown not in SCREEN_ONLY)
                    print(outdir / name)
        browser.set_dark(False)
        browser.set_width(1280, 700)
        browser.navigate('about:blank')
        browser.navigate(f'{page.as_uri()}#cos/20/steps')
        browser_driver._wait('the page', lambda: browser.evaluate(
            "!!document.getElementById('formula').dataset.complete"), 60)
        data = browser.send('Page.printToPDF', {'preferCSSPageSize': True})['data']
        (outdir / 'web-cos-20-steps-print.pdf').write_bytes(base64.b64decode(data))
        print(outdir / 'web-cos-20-steps-print.pdf')
    finally:
        browser.close()


if __name__ == '__main__':
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]))
