#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The page's "Проверить формулу" in a real browser from file://, typed into by
real key presses: the verdict and the explanation as literal texts, the
formula as read shown as MathML, an unreadable formula named by its column
(what was typed shown as text, never as markup), and no console error.

usage: web_check_test.py chromium|firefox PAGE
"""
import pathlib
import sys

import browser_driver

# What is typed (a line each, Shift+Enter between), the verdict, the explanation's
# lines, the number of <math> lines of the formula as read.
CASES = [
    (["sin 3x = 3sin x - 4sin^3x"], "верно", [], 1),
    (["tn 2x = 2tn x/(1 - tn^2x)"], "верно при cos2x≠0, cosx≠0", [], 1),
    (["sin 5x = 16sin^5x + 20sin^3x + 5sin x"], "неверно",
     ["при cosx=35, sinx=45: левая часть =−31163125, правая =608843125",
      "при x=π6: левая часть ≈ 0.5, правая ≈ 5.5",
      "левая часть − правая = −40sin3x",
      "у члена sin3x коэффициент 20, а должен быть −20"], 1),
    (["cos 2x = cos^2x - sin^2x", "= 2cos^2x + 1", "= 1 - 2sin^2x"], "строка 2: неверно",
     ["при cosx=35, sinx=45: левая часть =−725, правая =4325",
      "при x=π6: левая часть ≈ 0.5, правая ≈ 2.5",
      "левая часть − правая = −2"], 3),
    (["cos 3x = = 2"], "не прочитано", ["столбец 10: ожидается формула, а не «=»"], 0),
    # The decision throws and catches inside the library: the page must answer, not abort.
    (["tn x = sin x/(cos x - cos x)"], "не определено: деление на выражение, равное 0 при всех x", [], 1),
    (["<img src=x onerror=alert(1)> = 1"], "не прочитано",
     ["столбец 1: ожидается знак формулы, а не «<»"], 0),
]

# The text a reader copies: MathML's invisible operators (function application,
# invisible times) and the layout's blanks left out.
SHOWN = """(() => {
  const text = (e) => e.textContent.replace(/[\u2061\u2062\u2063]/g, '').replace(/\\s+/g, ' ').trim();
  return {
    verdict: text(document.getElementById('check-verdict')),
    lines: [...document.querySelectorAll('#check-explanation p')].map(text),
    maths: document.querySelectorAll('#check-formula math').length,
    hidden: document.getElementById('check-formula').hidden,
    injected: document.querySelectorAll('.check img, .check script').length,
  };
})()"""


def main(argv):
    if len(argv) != 3 or argv[1] not in browser_driver.BROWSERS:
        print(__doc__, file=sys.stderr)
        return 2
    page = pathlib.Path(argv[2]).resolve()
    browser = browser_driver.BROWSERS[argv[1]]()
    misses = []
    try:
        browser.navigate(page.as_uri())
        browser_driver._wait('the page to start',
                             lambda: browser.evaluate('document.documentElement.dataset.ready'))
        for lines, verdict, explanation, maths in CASES:
            browser.evaluate("""(() => { const f = document.getElementById('check-field');
                                 f.value = ''; f.focus();
                                 document.getElementById('check-verdict').textContent = ''; })()""")
            for i, line in enumerate(lines):
                browser.type(line)
                if i + 1 < len(lines):
                    browser.press('Enter', shift=True)
            browser.press('Enter')
            browser_driver._wait('the verdict of %r' % lines,
                                 lambda: browser.evaluate(SHOWN)['verdict'])
            shown = browser.evaluate(SHOWN)
            typed = browser.evaluate("document.getElementById('check-field').value")
            if typed != "\n".join(lines):
                misses.append(f'{lines!r}: the field holds {typed!r}')
            expected = {'verdict': verdict, 'lines': explanation, 'maths': maths,
                        'hidden': maths == 0, 'injected': 0}
            for key, value in expected.items():
                if shown[key] != value:
                    misses.append(f'{lines!r}: {key} is {shown[key]!r}, not {value!r}')
        # Rewrites, by the select and the button: one that exists, one that does not.
        for typed, into, verdict, shown in [
                ("cos 3x + cos 5x", "product", "преобразовано", "cos3x+cos5x=2cos4xcosx"),
                ("1 + cos x + cos 3x", "product", "не преобразуется",
                 "не преобразуется: no product form: no factor cos cx or sin cx divides 1+cos x+cos(3x)")]:
            browser.evaluate(f"""(() => {{ const f = document.getElementById('check-field');
                                 f.value = {typed!r}; document.getElementById('rewrite-into').value = {into!r};
                                 document.getElementById('check-verdict').textContent = '';
                                 document.getElementById('rewrite-button').click(); }})()""")
            browser_driver._wait('the rewrite of %r' % typed, lambda: browser.evaluate(SHOWN)['verdict'])
            got = browser.evaluate(SHOWN)
            text = browser.evaluate("""(() => { const f = document.getElementById('check-formula');
                return (f.hidden ? document.getElementById('check-explanation') : f).textContent
                    .replace(/[\\u2061\\u2062\\u2063\\s]/g, ''); })()""")
            if got['verdict'] != verdict or text != shown.replace(' ', ''):
                misses.append(f'rewrite {typed!r} into {into}: {got["verdict"]!r}, {text!r}')
        errors = browser.errors()
        if errors:
            misses.append(f'console errors: {errors[:5]!r}')
    finally:
        browser.close()
    for what in misses:
        print('FAIL ' + what)
    print(f'web_check_test {argv[1]}: {len(CASES) - len({m.split(":")[0] for m in misses})} cases passed')
    return 1 if misses else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
