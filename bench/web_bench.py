# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The page's speed in headless chromium, loaded from file://, against its goals.

usage: web_bench.py PAGE [KELVADO_BENCH]
Medians over ROUNDS (environment, default 15) of
  - navigation start to the first identity shown (the page's own mark, and the
    end of the frame that first paints it),
  - cos(1000x) computed and rendered: the button's work until its layout, and
    until the frame after it,
  - CosExpansion(20) in the WebAssembly build, looped inside it, beside the
    native build's time from KELVADO_BENCH (Google Benchmark's CosExpansion/20).
"""

import json
import os
import pathlib
import statistics
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / 'tests'))
import browser_driver  # noqa: E402


FIRST_SHOWN = """new Promise((resolve) => {
    const mark = () => performance.getEntriesByName('kelvado-first-identity')[0];
    const wait = () => mark() ? requestAnimationFrame(() => setTimeout(() =>
        resolve([mark().startTime, performance.now()]), 0)) : setTimeout(wait, 1);
    wait();
})"""

COS_1000 = """new Promise((resolve) => {
    const field = document.getElementById('n');
    field.value = '5';
    document.querySelector('button[data-function="cos"]').click();
    requestAnimationFrame(() => setTimeout(() => {
        const started = performance.now();
        field.value = '1000';
        document.querySelector('button[data-function="cos"]').click();
        document.querySelector('#formula math').getBoundingClientRect();
        const laidOut = performance.now() - started;
        requestAnimationFrame(() => setTimeout(() => resolve([laidOut, performance.now() - started]), 0));
    }, 0));
})"""

# The command's parts for cos(1000x): the library's answers (a second instance
# of it, as the page's own is out of reach), then the page's MathML put into a
# box of the formula's style and laid out.
PARTS = """createKelvado().then((library) => {
    let started = performance.now();
    const words = library.spoken('cos', '1000', '');
    const mathml = library.identity('cos', '1000', 'mathml', 1000, '');
    const answered = performance.now() - started;
    const box = document.createElement('div');
    box.className = 'formula';
    document.querySelector('main').append(box);
    started = performance.now();
    box.innerHTML = mathml.text;
    const parsed = performance.now() - started;
    started = performance.now();
    box.getBoundingClientRect();
    const laidOut = performance.now() - started;
    box.remove();
    return [answered, parsed, laidOut, box.getElementsByTagName('*').length];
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


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    page = pathlib.Path(argv[1]).resolve()
    rounds = int(os.environ.get('ROUNDS', '15'))
    browser = browser_driver.Chromium()
    marks, painted, laid_out, rendered, wasm, parts = [], [], [], [], [], []
    try:
        for _ in range(rounds):
            browser.navigate('about:blank')
            browser.send('Page.navigate', {'url': page.as_uri()})
            mark, frame = browser.evaluate(FIRST_SHOWN)
            marks.append(mark)
            painted.append(frame)
            done, frame = browser.evaluate(COS_1000)
            laid_out.append(done)
            rendered.append(frame)
            parts.append(browser.evaluate(PARTS))
        for _ in range(5):
            wasm.append(browser.evaluate(WASM_COS_20))
    finally:
        browser.close()
    median = statistics.median
    print(f'| measure (headless chromium, median of {rounds}) | ms | goal |')
    print('|---|---|---|')
    print(f'| navigation start to the first identity in the page | {median(marks):.1f} | |')
    print(f'| navigation start to the end of the frame showing it | {median(painted):.1f} | 150 |')
    print(f'| cos(1000x): the command until its layout | {median(laid_out):.1f} | |')
    print(f'| cos(1000x): the command until the frame after it | {median(rendered):.1f} | 250 |')
    elements = parts[0][3]
    print(f'| of which the library\'s spoken form and MathML | {median(p[0] for p in parts):.1f} | |')
    print(f'| of which reading its MathML into the page | {median(p[1] for p in parts):.1f} | |')
    print(f'| of which laying out its {elements} MathML elements | {median(p[2] for p in parts):.1f} | |')
    wasm_ns = median(wasm)
    line = f'| CosExpansion(20) in WebAssembly, ns | {wasm_ns:.0f} |'
    if len(argv) == 3:
        native = native_cos_20(argv[2])
        line += f' native {native:.0f} ns: {wasm_ns / native:.2f}x (goal 3x) |'
    else:
        line += ' |'
    print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
