# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The page's speed in headless chromium and firefox-esr, one after the other
in one run, loaded from file://.

usage: web_bench.py PAGE [KELVADO_BENCH]
Medians over ROUNDS (environment, default 5; the first identity over 3 x ROUNDS) of
  - navigation start to the first identity shown (the page's own mark),
  - cos(20x), cos(200x) and cos(1000x) at 360 and 1280 pixels, each from the
    Return in the n field: the longest frame (the longest gap between two
    animation frames) and the time until the whole identity is in,
  - the resize of cos(1000x) from 1280 to 360 pixels, the same two,
  - the derivation of cos(1000x) ("вывод формулы"), the same two,
  - in chromium, CosExpansion(20) in the WebAssembly build, looped inside it,
    beside the native build's time from KELVADO_BENCH (Google Benchmark's
    CosExpansion/20).
"""

import json
import os
import pathlib
import statistics
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / 'tests'))
import browser_driver  # noqa: E402


FIRST_SHOWN = """new Promise((resolve) => {
    const mark = () => performance.getEntriesByName('kelvado-first-identity')[0];
    const wait = () => mark() ? resolve(mark().startTime) : setTimeout(wait, 1);
    wait();
})"""

# Watches the frames from now until the formula is whole (its data-complete),
# the start being the next Return in the n field, or now.
WATCH = """(() => {
    const formula = document.getElementById('formula');
    const watch = { started: performance.now(), longest: 0, done: false, whole: null };
    window.__watch = watch;
    document.getElementById('n').addEventListener('keydown', (event) => {
        if (event.key === 'Enter') watch.started = performance.now();
    }, { capture: true, once: true });
    new MutationObserver((records, observer) => {
        if (formula.dataset.complete && watch.whole === null) {
            watch.whole = performance.now() - watch.started;
            observer.disconnect();
        }
    }).observe(formula, { attributes: true, attributeFilter: ['data-complete'] });
    let last = performance.now();
    const frame = () => {
        const now = performance.now();
        watch.longest = Math.max(watch.longest, now - last);
        last = now;
        if (!watch.done) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
})()"""

# Once the formula is whole (and a frame after it), the longest frame and the time to it.
WATCHED = """new Promise((resolve) => {
    const wait = () => {
        const watch = window.__watch;
        if (watch.whole === null) { setTimeout(wait, 5); return; }
        requestAnimationFrame(() => setTimeout(() => {
            watch.done = true;
            resolve([watch.longest, watch.whole]);
        }, 0));
    };
    wait();
})"""

# The derivation of the shown identity: the button's work until the frame after it.
STEPS = """new Promise((resolve) => {
    const watch = { longest: 0, done: false };
    let last = performance.now();
    const frame = () => {
        const now = performance.now();
        watch.longest = Math.max(watch.longest, now - last);
        last = now;
        if (!watch.done) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    setTimeout(() => {
        const started = performance.now();
        document.getElementById('steps-button').click();
        requestAnimationFrame(() => setTimeout(() => {
            const whole = performance.now() - started;
            requestAnimationFrame(() => { watch.done = true; resolve([watch.longest, whole]); });
        }, 0));
    }, 50);
})"""

WASM_COS_20 = """createKelvado().then((library) => {
    const times = 20000;
    library.repeatCosExpansion(20, times);  // warm
    const started = performance.now();
    const length = library.repeatCosExpansion(20, times);
    const ns = (performance.now() - started) * 1e6 / times;
    if (length !== times * library.identity('cos', '20', 'text', 0, '').text.length - times * 'cos(20x) = '.length)
        throw new Error('CosExpansion(20) has the wrong length');
    return ns;
})"""


def native_cos_20(program):
    out = subprocess.run(
        [program, '--benchmark_filter=^CosExpansion/20$', '--benchmark_repetitions=5',
         '--benchmark_report_aggregates_only=true', '--benchmark_format=json'],
        check=True, capture_output=True, text=True,
        env=dict(os.environ, QT_QPA_PLATFORM='offscreen')).stdout
    for row in json.loads(out)['benchmarks']:
        if row.get('aggregate_name') == 'median':
            scale = {'ns': 1, 'us': 1e3, 'ms': 1e6}[row['time_unit']]
            return row['cpu_time'] * scale
    raise RuntimeError('no median of CosExpansion/20')


def open_page(browser, page, address):
    browser.navigate('about:blank')
    browser.navigate(page.as_uri() + address)
    browser_driver._wait('the page', lambda: browser.evaluate('document.documentElement.dataset.ready'))
    browser_driver._wait('the formula', lambda: browser.evaluate(
        "!!document.getElementById('formula').dataset.complete"), 60)


def command(browser, n):
    """cos(nx) by Return in the n field: [longest frame, time to the whole identity]."""
    browser.evaluate(WATCH)
    browser.evaluate(f"(() => {{ const f = document.getElementById('n'); f.value = '{n}'; f.focus(); }})()")
    browser.press('Enter')
    return browser.evaluate(WATCHED)


def measure(browser, page, rounds):
    """The browser's row of medians: {measure: value or (longest frame, whole)}."""
    median = statistics.median
    pair = lambda runs: (median(r[0] for r in runs), median(r[1] for r in runs))  # noqa: E731
    found = {}
    firsts = []
    for _ in range(3 * rounds):
        browser.navigate('about:blank')
        browser.navigate(page.as_uri())
        firsts.append(browser.evaluate(FIRST_SHOWN))
    found['first identity after navigation start'] = median(firsts)
    for width in (360, 1280):
        for n in (20, 200, 1000):
            runs = []
            for _ in range(rounds):
                open_page(browser, page, '#cos/5')
                browser.set_width(width)
                runs.append(command(browser, n))
            found[f'cos({n}x) at {width} px'] = pair(runs)
    runs = []
    for _ in range(rounds):
        browser.set_width(1280)
        open_page(browser, page, '#cos/1000')
        browser.evaluate(WATCH)
        browser.set_width(360)
        runs.append(browser.evaluate(WATCHED))
    found['cos(1000x) resized from 1280 to 360 px'] = pair(runs)
    browser.set_width(1280)
    runs = []
    for _ in range(max(1, rounds // 2)):
        open_page(browser, page, '#cos/1000')
        runs.append(browser.evaluate(STEPS))
    found['the derivation of cos(1000x) at 1280 px'] = pair(runs)
    return found


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    page = pathlib.Path(argv[1]).resolve()
    rounds = int(os.environ.get('ROUNDS', '5'))
    rows = {}
    wasm = []
    for name in ('chromium', 'firefox'):
        browser = browser_driver.BROWSERS[name]()
        try:
            rows[name] = measure(browser, page, rounds)
            if name == 'chromium':
                open_page(browser, page, '#cos/5')
                for _ in range(5):
                    wasm.append(browser.evaluate(WASM_COS_20))
        finally:
            browser.close()
    print(f'| median of {rounds} runs, ms: longest frame / whole identity | chromium | firefox-esr | goal |')
    print('|---|---|---|---|')
    for measure_name, value in rows['chromium'].items():
        cells = []
        for name in ('chromium', 'firefox'):
            found = rows[name][measure_name]
            cells.append(f'{found:.0f}' if isinstance(found, (int, float)) else f'{found[0]:.0f} / {found[1]:.0f}')
        goal = '100' if measure_name.startswith('first') else 'frame 50'
        print(f'| {measure_name} | {cells[0]} | {cells[1]} | {goal} |')
    wasm_ns = statistics.median(wasm)
    line = f'| CosExpansion(20) in WebAssembly, ns | {wasm_ns:.0f} |'
    if len(argv) == 3:
        native = native_cos_20(argv[2])
        line += f' native {native:.0f} ns: {wasm_ns / native:.2f}x | 3x |'
    else:
        line += ' | |'
    print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
