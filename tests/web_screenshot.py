# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""Pictures of the page as headless chromium shows it from file://.

usage: web_screenshot.py PAGE OUTDIR
Writes OUTDIR/web-{cos-5,tn-20}-{1280,360}[-dark].png, the whole page each."""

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
                for function, n in (('cos', 5), ('tn', 20)):
                    browser.navigate('about:blank')
                    browser.navigate(f'{page.as_uri()}#{function}/{n}')
                    browser_driver._wait('the page', lambda: browser.evaluate(
                        'document.documentElement.dataset.ready'))
                    name = f'web-{function}-{n}-{width}{"-dark" if dark else ""}.png'
                    browser.screenshot(str(outdir / name))
                    print(outdir / name)
    finally:
        browser.close()


if __name__ == '__main__':
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]))
