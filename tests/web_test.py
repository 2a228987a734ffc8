# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The page in a real browser, loaded from file://, used by keyboard and read back.

usage: web_test.py chromium|firefox PAGE KELVADO_CLI [CHECK...]

The oracle is the native kelvado-cli, built from the same library: its text,
LaTeX, MathML, CAS and spoken forms hold the WebAssembly build, the glue and the
page to account. The checks (all but "width" when none is named):
  page        one file of at most 600,000 bytes that loads nothing else, in Russian
  identities  every function for n = 1..20, cos and tn for 100, 500, 1000: the
              rendered <math> is the CLI's MathML, its alttext and aria-label the
              spoken form, and the four copy buttons put the CLI's texts, byte
              for byte, on the system clipboard; the MathML is the CLI's at
              the --width the page asked for, the copies the unbroken ones
  fallback    without the Clipboard API, or refused by it, the copy still lands
              on the clipboard; failing both, the text is shown selected
  layout      every exponent above its base's baseline, every numerator above
              its denominator, at 1280 and at 360 pixels
  resize      a new width renders the MathML anew, without announcing it
  keyboard    Tab order, visible focus, Return repeating the last command, the
              live region saying the spoken form
  input       bad n field texts: a Russian message, nothing thrown or logged
  address     #cos/5 opens cos 5x, a command writes the address
  forms       the choice "вид" and the power field: forms and reductions as
              kelvado-cli --in and kelvado-cli POWER give them, shown and
              copied; forms that do not exist and bad powers get a Russian
              message and throw nothing
  form-address  #cos/5/in-cos, #reduce/sin^2*cos^3 open what they name
  steps       the button "вывод формулы" and #cos/5/steps: each step's caption
              and MathML as kelvado-cli --steps prints them, labelled with the
              step's spoken form (its equations apart), each in a box of its
              own, named by its heading alone
  history     each command an entry: Back after three commands shows the
              second, Forward the third; the title names the formula; the
              link copied is the page's address; #foo/5 answered with a message
  small       the small faults as a table: "вид" offers the forms the function
              has, Return does not repeat an error, "7" and a no-break space,
              "cos²" in "степень", the buttons named in words, the live region
              emptied once it has spoken
  print       printed to A4 (Chromium's printToPDF, Firefox's print): the
              header naming the identity, every coefficient of the identity and
              the steps' captions, no control
  long        cos 1000x at 360 and 1280 px: no task (Chromium's longtask) nor
              frame over 50 ms (the best of three tries), and once scrolled
              through the parts hold the CLI's MathML
  colours     WCAG AA contrasts in the light and the dark scheme
  width       no element wider than the page at 1280 and 360 pixels for n <= 100
"""

import base64
import pathlib
import re
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import browser_driver  # noqa: E402

FUNCTIONS = ('cos', 'sin', 'tn', 'ctg', 'ch', 'sh', 'th', 'cth')
FRACTIONS = ('tn', 'ctg', 'th', 'cth')
ALLOWED = 'n — целое число от 1 до 1000.'


class Oracle:
    def __init__(self, cli):
        self.cli = cli
        self._cache = {}

    def _run(self, args):
        key = tuple(args)
        if key not in self._cache:
            out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
            assert out.endswith('\n'), f'{args} printed no line end'
            self._cache[key] = out[:-1]
        return self._cache[key]

    def identity(self, function, n, notation, width=0, form=None):
        """function(nx) as `kelvado-cli function n --format notation`, with
        --width when width is not 0 and --in when form is given."""
        args = [self.cli, function, str(n), '--format', notation]
        if width:
            args += ['--width', str(width)]
        if form:
            args += ['--in', form]
        return self._run(args)

    def spoken(self, function, n, form=None):
        return self.identity(function, n, 'spoken', 0, form)

    def steps(self, function, n, notation):
        """`kelvado-cli function n --steps --format notation` as its lines."""
        return self._run([self.cli, function, str(n), '--steps', '--format', notation]).split('\n')

    def step_blocks(self, function, n, notation):
        """The text or spoken derivation as (caption, [equation lines]) a step:
        a caption line, its equations, a blank line between steps."""
        blocks = []
        for block in '\n'.join(self.steps(function, n, notation)).split('\n\n'):
            lines = block.split('\n')
            blocks.append((lines[0], lines[1:]))
        return blocks

    def reduction(self, power, notation, width=0):
        """A power as `kelvado-cli POWER --format notation`."""
        return self._run([self.cli, power, '--format', notation] + (['--width', str(width)] if width else []))


class Check:
    def __init__(self, name):
        self.name = name
        self.misses = []

    def miss(self, what):
        self.misses.append(what)


def js(value):
    """A Python value as a JavaScript literal."""
    import json
    return json.dumps(value)


def command(browser, function, n):
    """Types n into the field by script and presses the function's button by
    script; waits for a long identity's last part."""
    browser.evaluate(f"""(() => {{
        document.getElementById('n').value = {js(str(n))};
        document.querySelector('button[data-function="{function}"]').click();
    }})()""")
    settle(browser)


SETTLED = ("!!(document.getElementById('formula').dataset.complete || "
           "document.getElementById('message').textContent)")


def settle(browser):
    """Waits until the formula is whole or a message says why there is none."""
    browser_driver._wait('the formula to be whole', lambda: browser.evaluate(SETTLED), 60)


def open_page(browser, page, address=''):
    # From a blank page, so that an address differing only in its #part still loads anew.
    browser.navigate('about:blank')
    browser.navigate(page.as_uri() + address)
    browser_driver._wait('the page to start',
                         lambda: browser.evaluate('document.documentElement.dataset.ready'))
    settle(browser)


# The width the page asked the library for, which the oracle is asked for too.
ASKED_WIDTH = "Number(document.getElementById('formula').dataset.width)"

SAME_MATHML = """((expected, words) => {
    const maths = [...document.querySelectorAll('#formula math:not([data-leaving] math)')];
    if (maths.length === 0) return 'no math element';
    // A long identity comes in parts: the first labelled for the whole, the
    // others hidden from screen readers; their rows together are the table.
    for (const later of maths.slice(1)) {
        if (later.getAttribute('aria-hidden') !== 'true' || later.hasAttribute('alttext'))
            return 'a later part is not hidden from screen readers';
    }
    const math = maths[0].cloneNode(true);
    for (const later of maths.slice(1)) {
        const table = math.querySelector('mtable');
        if (!table) return 'parts without a table';
        for (const row of later.querySelectorAll(':scope > mtable > mtr')) table.append(row.cloneNode(true));
    }
    if (math.getAttribute('alttext') !== words) return 'alttext: ' + math.getAttribute('alttext');
    if (math.getAttribute('aria-label') !== words) return 'aria-label: ' + math.getAttribute('aria-label');
    // The CLI's text as this browser's HTML parser reads it, against the page's
    // element without the two labels the page adds.
    const template = document.createElement('template');
    template.innerHTML = expected;
    const reference = template.content.firstElementChild;
    const shown = math;
    // A broken identity's <math> carries the plain text as its alttext, which
    // the page replaces with the spoken form (checked above).
    reference.removeAttribute('alttext');
    shown.removeAttribute('alttext');
    shown.removeAttribute('aria-label');
    if (template.content.childNodes.length !== 1) return 'the CLI printed more than one node';
    return shown.isEqualNode(reference) ? '' : 'differs: ' + shown.outerHTML.slice(0, 300);
})"""

COPIED = {'text': 'Формула скопирована.', 'latex': 'LaTeX скопирован.', 'mathml': 'MathML скопирован.',
          'cas': 'Запись для CAS скопирована.', 'link': 'Ссылка скопирована.'}


def copy_by_keyboard(browser, notation):
    """Focuses a copy button, presses Return on it, and reads the system clipboard;
    None for the clipboard when the page says it could not copy."""
    browser.evaluate(f"""(() => {{
        document.getElementById('copy-status').textContent = '';
        document.querySelector('button[data-copy="{notation}"]').focus();
    }})()""")
    browser.press('Enter')
    status = browser_driver._wait(
        'the copy to end',
        lambda: browser.evaluate("document.getElementById('copy-status').textContent"), 30)
    if status != COPIED.get(notation):
        return None, status
    return browser.clipboard(), status


def shown_is(browser, expected, words):
    """'' when the page shows `expected(width)`, the CLI's MathML at the width the
    page asked for, labelled with `words`; else what differs."""
    width = browser.evaluate(ASKED_WIDTH)
    if not width or width < 40:
        return f'the page asked for the width {width}'
    verdict = browser.evaluate(f'{SAME_MATHML}({js(expected(width))}, {js(words)})')
    return f'at the width {width}: {verdict}' if verdict else ''


def copies_are(browser, expected, label, check):
    """The four copy buttons give `expected(notation)`, the CLI's unbroken texts."""
    for notation in ('text', 'latex', 'mathml', 'cas'):
        copied, status = copy_by_keyboard(browser, notation)
        wanted = expected(notation)
        if copied is None:
            check.miss(f'{label}: copying {notation} said "{status}"')
        elif copied != wanted:
            check.miss(f'{label}: copied {notation} is {len(copied)} bytes, not the CLI\'s '
                       f'{len(wanted)}: {copied[:120]!r}')


def check_identities(browser, page, oracle, check):
    open_page(browser, page)
    rows = [(f, n) for f in FUNCTIONS for n in range(1, 21)]
    rows += [(f, n) for f in ('cos', 'tn') for n in (100, 500, 1000)]
    for function, n in rows:
        command(browser, function, n)
        label = f'{function} {n}'
        verdict = shown_is(browser, lambda width: oracle.identity(function, n, 'mathml', width),
                           oracle.spoken(function, n))
        if verdict:
            check.miss(f'{label}: the rendered MathML: {verdict}')
        copies_are(browser, lambda notation: oracle.identity(function, n, notation), label, check)


FALLBACKS = [
    # (what the page finds, what it overrides, the status it says, copied by)
    ('no Clipboard API', "Object.defineProperty(navigator, 'clipboard', { value: undefined })",
     None, 'the clipboard'),
    ('a refused Clipboard API',
     "Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => "
     "Promise.reject(new DOMException('refused', 'NotAllowedError')) } })", None, 'the clipboard'),
    ('neither way', "Object.defineProperty(navigator, 'clipboard', { value: undefined }); "
     "document.execCommand = () => false",
     'Скопировать не удалось: текст выделен ниже, скопируйте его сами (Ctrl+C).', 'the selection'),
]

SELECTED = """(() => {
    const area = document.getElementById('manual-copy');
    return { hidden: area.hidden, focused: document.activeElement === area,
             selected: area.value.slice(area.selectionStart, area.selectionEnd) };
})()"""


def check_fallback(browser, page, oracle, check):
    for situation, override, status, where in FALLBACKS:
        open_page(browser, page, '#tn/7')
        browser.evaluate(f'(() => {{ {override}; }})()')
        for notation in ('text', 'latex'):
            expected = oracle.identity('tn', 7, notation)
            copied, said = copy_by_keyboard(browser, notation)
            label = f'{situation}, {notation}'
            if status is None:
                if copied != expected:
                    check.miss(f'{label}: "{said}", clipboard {copied!r}')
                continue
            if said != status:
                check.miss(f'{label}: the page says "{said}"')
            selection = browser.evaluate(SELECTED)
            if selection != {'hidden': False, 'focused': True, 'selected': expected}:
                check.miss(f'{label}: {selection}')
        errors = browser.errors()
        if errors:
            check.miss(f'{situation}: the browser reported errors: {errors[:3]}')


LAYOUT = """(() => {
    const MATHML = 'http://www.w3.org/1998/Math/MathML';
    const rounding = 0.5;
    const misses = [];
    function extent(element) {
        let { left, right, top, bottom } = element.getBoundingClientRect();
        for (const inner of element.querySelectorAll('*')) {
            const box = inner.getBoundingClientRect();
            left = Math.min(left, box.left); right = Math.max(right, box.right);
            top = Math.min(top, box.top); bottom = Math.max(bottom, box.bottom);
        }
        return { left, right, top, bottom };
    }
    // A zero-size mspace after an element sits on the baseline of its row.
    function baselineAfter(element) {
        const probe = document.createElementNS(MATHML, 'mspace');
        element.after(probe);
        const y = probe.getBoundingClientRect().top;
        probe.remove();
        return y;
    }
    const math = document.querySelector('#formula math:not([data-leaving] math)');
    if (!math) return { powers: 0, fractions: 0, misses: ['no math'] };
    const powers = math.getElementsByTagNameNS(MATHML, 'msup');
    const fractions = math.getElementsByTagNameNS(MATHML, 'mfrac');
    for (const power of powers) {
        const base = extent(power.children[0]);
        const exponent = extent(power.children[1]);
        const baseline = baselineAfter(power);
        const label = `${power.children[0].textContent}^${power.children[1].textContent}`;
        if (exponent.bottom > baseline - 1 + rounding)
            misses.push(`${label}: exponent ends at ${exponent.bottom}, baseline at ${baseline}`);
        if (exponent.left < base.right - rounding) misses.push(`${label}: exponent not right of its base`);
        if (base.bottom < baseline - rounding) misses.push(`${label}: base above its baseline`);
    }
    for (const fraction of fractions) {
        const numerator = extent(fraction.children[0]);
        const denominator = extent(fraction.children[1]);
        if (numerator.bottom > denominator.top + rounding)
            misses.push(`numerator ends at ${numerator.bottom}, denominator starts at ${denominator.top}`);
    }
    // Until the library breaks lines, a long identity scrolls inside its box, never the page.
    const page = document.documentElement;
    if (page.scrollWidth > page.clientWidth)
        misses.push(`the page scrolls sideways: ${page.scrollWidth} pixels in ${page.clientWidth}`);
    const box = document.getElementById('formula');
    if (box.scrollWidth > box.clientWidth && getComputedStyle(box).overflowX !== 'auto')
        misses.push('the formula is wider than its box, which does not scroll');
    return { powers: powers.length, fractions: fractions.length, misses };
})()"""


def check_layout(browser, page, oracle, check):
    open_page(browser, page)
    for width in (1280, 360):
        browser.set_width(width)
        for function in FUNCTIONS:
            for n in list(range(1, 21)) + [100]:
                command(browser, function, n)
                result = browser.evaluate(LAYOUT)
                label = f'{function} {n} at {width} px'
                for what in result['misses'][:3]:
                    check.miss(f'{label}: {what}')
                # Not vacuous: from n = 3 on there are powers, and tn and ctg are fractions.
                if n >= 3 and result['powers'] == 0:
                    check.miss(f'{label}: no power laid out')
                if n >= 2 and function in FRACTIONS and result['fractions'] != 1:
                    check.miss(f'{label}: {result["fractions"]} fractions')
    browser.set_width(1280)


def check_resize(browser, page, oracle, check):
    """A new width asks the library again (for MathML broken to it), quietly."""
    # The room for the formula, scaled from its font size to the library's 16 px.
    room_now = """(() => {
        const box = document.getElementById('formula');
        const style = getComputedStyle(box);
        const inside = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        return Math.floor(inside * 16 / parseFloat(style.fontSize));
    })()"""
    open_page(browser, page, '#tn/9')
    for width in (360, 1280, 800):
        browser.evaluate("(() => { document.querySelector('#formula math:not([data-leaving] math)').dataset.probe = 'before'; "
                         "document.getElementById('spoken').dataset.said = 'quiet'; })()")
        browser.set_width(width)
        # A browser may lay the page out at a width on the way to the new one
        # first: wait for the MathML asked for at the width the box settles on.
        try:
            browser_driver._wait('a new MathML at the new width', lambda: browser.evaluate(
                "document.querySelector('#formula math:not([data-leaving] math)')?.dataset.probe !== 'before'") and
                browser.evaluate(ASKED_WIDTH) == browser.evaluate(room_now), 20)
        except browser_driver.BrowserError:
            check.miss(f'at {width} px the page asked for {browser.evaluate(ASKED_WIDTH)}, '
                       f'its formula has {browser.evaluate(room_now)}')
            continue
        verdict = shown_is(browser, lambda asked: oracle.identity('tn', 9, 'mathml', asked),
                           oracle.spoken('tn', 9))
        if verdict:
            check.miss(f'at {width} px: {verdict}')
        said = browser.evaluate("document.getElementById('spoken').dataset.said")
        if said != 'quiet':
            check.miss(f'at {width} px the live region spoke again: {said[:60]}')
    browser.set_width(1280)


FOCUSED = """(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return { id: element.id || element.dataset.function || element.dataset.copy || element.localName,
             outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
})()"""

# The live region's text leaves the tree a while after it is said: what it
# said last is its data-said.
STATE = """(() => ({
    field: document.getElementById('n').value,
    spoken: document.getElementById('spoken').dataset.said,
    message: document.getElementById('message').textContent,
    address: location.hash,
    math: document.querySelector('#formula math:not([data-leaving] math)')?.getAttribute('alttext') ?? null,
    current: [...document.querySelectorAll('button[aria-current="true"]')].map((b) => b.textContent),
}))()"""


def check_keyboard(browser, page, oracle, check):
    open_page(browser, page)
    browser.evaluate('document.activeElement.blur()')
    order = ['n', *FUNCTIONS, 'form', 'power', 'reduce', 'formula', 'text', 'latex', 'mathml', 'cas',
             'link', 'steps-button']
    for expected in order:
        browser.press('Tab')
        focused = browser.evaluate(FOCUSED)
        if focused['id'] != expected:
            check.miss(f'Tab reached {focused["id"]}, not {expected}')
            break
        if focused['outline'] == 'none' or focused['width'] < 2:
            check.miss(f'{expected} shows no focus ring: {focused}')
    # Back to the n field with Shift+Tab, a new n, Return: the last command (cos) again.
    for _ in range(len(order) - 1):
        browser.press('Tab', shift=True)
    if browser.evaluate(FOCUSED)['id'] != 'n':
        check.miss('Shift+Tab did not lead back to the n field')
        return
    steps = [
        # (keys, expected function, expected n)
        (['Backspace', '7', 'Enter'], 'cos', 7),
        (['Tab', 'Tab', 'Tab', 'Enter'], 'tn', 7),  # the tn button
        (['Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'End', 'Backspace', '3', 'Enter'], 'tn', 3),
        (['Enter'], 'tn', 3),
        (['Backspace', '1', '2', 'Enter'], 'tn', 12),
        (['Tab', 'Tab', 'Tab', 'Tab', 'Enter'], 'ctg', 12),
    ]
    for keys, function, n in steps:
        for key in keys:
            if key == 'Shift+Tab':
                browser.press('Tab', shift=True)
            elif key in browser_driver.KEYS:
                browser.press(key)
            else:
                browser.type(key)
        state = browser.evaluate(STATE)
        label = ' '.join(keys)
        words = oracle.spoken(function, n)
        if state['field'] != str(n):
            check.miss(f'{label}: the field holds "{state["field"]}", not {n}')
        if state['spoken'] != words:
            check.miss(f'{label}: the live region says "{state["spoken"][:100]}", not {function} {n}')
        if state['math'] != words:
            check.miss(f'{label}: the formula shown is not {function} {n}')
        if state['address'] != f'#{function}/{n}':
            check.miss(f'{label}: the address is {state["address"]}')
        if state['current'] != [function]:
            check.miss(f'{label}: the buttons marked current are {state["current"]}')
    live = browser.evaluate("document.getElementById('spoken').getAttribute('aria-live')")
    if live != 'polite':
        check.miss(f'the live region is aria-live="{live}"')
    label = browser.evaluate("document.querySelector('label[for=n]')?.textContent")
    if label != 'количество частей n':
        check.miss(f'the n field\'s label is {label!r}')


BAD_INPUT = [
    # (the n field's text, the message the page shows)
    ('', 'Введите n: ' + ALLOWED),
    ('0', 'n слишком мало: ' + ALLOWED),
    ('-3', 'n слишком мало: ' + ALLOWED),
    ('1001', 'n слишком велико: ' + ALLOWED),
    ('9' * 10000, 'n слишком велико: ' + ALLOWED),
    ('abc', '«n» должно быть целым числом без других знаков: ' + ALLOWED),
    ('12 x', '«n» должно быть целым числом без других знаков: ' + ALLOWED),
    ('2.5', '«n» должно быть целым числом без других знаков: ' + ALLOWED),
    ('+', '«n» должно быть целым числом без других знаков: ' + ALLOWED),
]


def check_input(browser, page, oracle, check):
    open_page(browser, page, '#sin/4')
    for text, message in BAD_INPUT:
        label = f'"{text[:12]}{"..." if len(text) > 12 else ""}"'
        browser.evaluate(f"(() => {{ document.getElementById('n').value = {js(text)}; "
                         "document.getElementById('n').focus(); })()")
        browser.press('Enter')
        state = browser.evaluate(STATE)
        if state['message'] != message:
            check.miss(f'{label}: the page says "{state["message"]}"')
        if state['spoken'] != message:
            check.miss(f'{label}: the live region says "{state["spoken"]}"')
        if state['math'] is not None:
            check.miss(f'{label}: a formula is still shown')
        if state['address'] != '#sin/4':
            check.miss(f'{label}: the address became {state["address"]}')
        disabled = browser.evaluate("[...document.querySelectorAll('button[data-copy]')]"
                                    ".every((b) => b.disabled)")
        if not disabled:
            check.miss(f'{label}: the copy buttons stay enabled with no formula')
    # Blanks around a number are no error, and a good n clears the message.
    browser.evaluate("(() => { document.getElementById('n').value = ' 7 '; })()")
    browser.press('Enter')
    state = browser.evaluate(STATE)
    if state['message'] or state['math'] != oracle.spoken('sin', 7):
        check.miss(f'" 7 ": {state}')
    errors = browser.errors()
    if errors:
        check.miss(f'the browser reported {len(errors)} errors: {errors[:3]}')


def check_address(browser, page, oracle, check):
    rows = [
        # (address, the field's text, the function shown, n or None for a message)
        ('', '5', 'cos', 5),
        ('#tn/20', '20', 'tn', 20),
        ('#ctg/1', '1', 'ctg', 1),
        ('#sin/1000', '1000', 'sin', 1000),
        ('#ctg/1001', '1001', 'ctg', None),
        ('#tan/3', '5', 'cos', None),  # no button's name: a message, the field as it was
        ('#foo/5', '5', 'cos', None),
        ('#cos/5/bar', '5', 'cos', None),  # an option the page does not know
        ('#sin/12/steps', '12', 'sin', 12),
        ('#sin', '', 'sin', None),
        ('#sin/%20%2B8', ' +8', 'sin', 8),
        ('#cos/%E0%A4%A', '%E0%A4%A', 'cos', None),  # a malformed escape
    ]
    for address, field, function, n in rows:
        open_page(browser, page, address)
        state = browser.evaluate(STATE)
        label = address or 'no address'
        if state['field'] != field:
            check.miss(f'{label}: the field holds "{state["field"]}"')
        if n is None:
            if state['math'] is not None or not state['message']:
                check.miss(f'{label}: no message, or a formula: {state}')
            continue
        verdict = shown_is(browser, lambda width: oracle.identity(function, n, 'mathml', width),
                           oracle.spoken(function, n))
        if verdict:
            check.miss(f'{label}: not {function} {n}: {verdict}')
    # Changing the address (a link, Back) shows what it names.
    browser.evaluate("location.hash = '#sin/4'")
    browser_driver._wait('the address to be read',
                         lambda: browser.evaluate(STATE)['math'] == oracle.spoken('sin', 4), 10)
    errors = browser.errors()
    if errors:
        check.miss(f'the browser reported errors: {errors[:3]}')


FORM_STATE = """(() => ({
    message: document.getElementById('message').textContent,
    spoken: document.getElementById('spoken').dataset.said,
    math: document.querySelector('#formula math:not([data-leaving] math)')?.getAttribute('alttext') ?? null,
    address: decodeURIComponent(location.hash),
    choice: document.getElementById('form').value,
    choices: [...document.getElementById('form').options].map((o) => o.textContent),
    power: document.getElementById('power').value,
    copies: [...document.querySelectorAll('button[data-copy]')].some((b) => !b.disabled),
    invalid: [...document.querySelectorAll('[aria-invalid="true"]')].map((e) => e.id),
}))()"""

# (function, n, the choice of "вид", kelvado-cli's --in for it)
FORMS = [
    ('cos', 5, 'cosine', 'cos'),
    ('sin', 5, 'cosine', 'cos'),
    ('cos', 6, 'sine', 'sin'),
    ('sin', 7, 'sine', 'sin'),
    ('cos', 40, 'sine', 'sin'),
    ('ch', 4, 'sine', 'sh'),
    ('sh', 6, 'cosine', 'ch'),
]

# Forms that do not exist: (function, n, choice, the page's message)
NO_FORMS = [
    ('sin', 4, 'sine', 'У sin(4x) нет вида через sin x: при чётном n sin(nx) не многочлен от sin x. '
                       'Его виды: смешанный, через cos x.'),
    ('sh', 2, 'sine', 'У sh(2x) нет вида через sh x: при чётном n sh(nx) не многочлен от sh x. '
                      'Его виды: смешанный, через ch x.'),
]

# (as typed in the power field, as kelvado-cli takes it)
REDUCTIONS = [
    ('cos^5', 'cos^5'),
    ('sin^2*cos^3', 'sin^2*cos^3'),
    ('ch^4', 'ch^4'),
    ('sh^3*ch^2', 'sh^3*ch^2'),
    (' sin^2 cos^3 ', 'sin^2*cos^3'),
    ('cos*sin', 'cos*sin'),
    ('sin^30', 'sin^30'),
]

EXAMPLE = 'например cos^5 или sin^2*cos^3'
BAD_POWERS = [
    ('', f'Введите степень, {EXAMPLE}.'),
    ('x^2', f'«x» — не функция: степень берётся от cos, sin, ch или sh, {EXAMPLE}.'),
    ('tn^3', 'Понижаются степени cos, sin, ch и sh, а не tn.'),
    ('cos^0', 'Показатель степени cos — целое число от 1 до 1000.'),
    ('cos^2.5', 'Показатель степени cos — целое число от 1 до 1000.'),
    ('cos^2*cos^3', 'cos встречается дважды: произведение — из степеней косинуса и синуса, по одной.'),
    ('cos^2*ch^3', 'В произведении либо cos и sin, либо ch и sh, но не те и другие вместе.'),
    ('cos*sin*cos', f'Понижается степень или произведение двух степеней, {EXAMPLE}.'),
    ('cos^600*sin^600', 'Сумма показателей 1200 больше 1000.'),
    ('cos^2*', f'Столбец 7: нужно имя функции (cos, sin, ch или sh), {EXAMPLE}.'),
    ('*cos^2', f'Столбец 1: нужно имя функции (cos, sin, ch или sh), {EXAMPLE}.'),
    ('sin·cos·', f'Столбец 9: нужно имя функции (cos, sin, ch или sh), {EXAMPLE}.'),
]


def choose_form(browser, choice):
    browser.evaluate(f"(() => {{ document.getElementById('form').value = {js(choice)}; }})()")


def check_forms(browser, page, oracle, check):
    open_page(browser, page, '#cos/5')
    labels = browser.evaluate("[...document.querySelectorAll('label')].map((l) => "
                              "[l.htmlFor, l.textContent, document.getElementById(l.htmlFor)?.localName])")
    for wanted in (['form', 'вид', 'select'], ['power', 'степень', 'input']):
        if wanted not in labels:
            check.miss(f'no label {wanted}: {labels}')
    if browser.evaluate("document.getElementById('reduce').textContent") != 'понизить степень':
        check.miss('the reduce button is not "понизить степень"')
    for function, n, choice, form in FORMS:
        label = f'{function} {n} in {form}'
        choose_form(browser, choice)
        command(browser, function, n)
        verdict = shown_is(browser, lambda width: oracle.identity(function, n, 'mathml', width, form),
                           oracle.spoken(function, n, form))
        if verdict:
            check.miss(f'{label}: {verdict}')
        copies_are(browser, lambda notation: oracle.identity(function, n, notation, 0, form), label, check)
        state = browser.evaluate(FORM_STATE)
        if state['address'] != f'#{function}/{n}/in-{form}':
            check.miss(f'{label}: the address is {state["address"]}')
        if f'через {form} x' not in state['choices']:
            check.miss(f'{label}: the choices are {state["choices"]}')
    # A new choice shows the shown identity's new form at once.
    choose_form(browser, 'cosine')
    command(browser, 'cos', 7)
    browser.evaluate("(() => { const s = document.getElementById('form'); s.value = ''; "
                     "s.dispatchEvent(new Event('change')); })()")
    state = browser.evaluate(FORM_STATE)
    if state['math'] != oracle.spoken('cos', 7) or state['address'] != '#cos/7':
        check.miss(f'the choice "смешанный" did not show the mixed cos 7x: {state}')
    for function, n, choice, message in NO_FORMS:
        open_page(browser, page, '#cos/3')
        choose_form(browser, choice)
        command(browser, function, n)
        state = browser.evaluate(FORM_STATE)
        label = f'{function} {n} {choice}'
        if state['message'] != message or state['spoken'] != message:
            check.miss(f'{label}: the page says "{state["message"]}"')
        if state['math'] is not None or state['copies'] or state['address'] != '#cos/3':
            check.miss(f'{label}: {state}')
    # After the message (sh 2x in sh x, the last) a form that exists, chosen, is shown at once.
    browser.evaluate("(() => { const s = document.getElementById('form'); s.value = ''; "
                     "s.dispatchEvent(new Event('change')); })()")
    state = browser.evaluate(FORM_STATE)
    if state['math'] != oracle.spoken('sh', 2) or state['message'] or state['address'] != '#sh/2':
        check.miss(f'after the message, "смешанный" for sh 2x: {state}')
    for typed, power in REDUCTIONS:
        open_page(browser, page)
        browser.evaluate("document.getElementById('power').focus()")
        browser.type(typed)
        browser.press('Enter')
        label = f'the reduction of "{typed}"'
        verdict = shown_is(browser, lambda width: oracle.reduction(power, 'mathml', width),
                           oracle.reduction(power, 'spoken'))
        if verdict:
            check.miss(f'{label}: {verdict}')
        copies_are(browser, lambda notation: oracle.reduction(power, notation), label, check)
        state = browser.evaluate(FORM_STATE)
        if state['address'] != f'#reduce/{power}' or state['spoken'] != oracle.reduction(power, 'spoken'):
            check.miss(f'{label}: {state}')
    # The button does what Return does.
    browser.evaluate("(() => { document.getElementById('power').value = 'sin^4'; "
                     "document.getElementById('reduce').click(); })()")
    if browser.evaluate(FORM_STATE)['math'] != oracle.reduction('sin^4', 'spoken'):
        check.miss('the button "понизить степень" did not reduce sin^4')
    for typed, message in BAD_POWERS:
        open_page(browser, page, '#reduce/cos^3')
        browser.evaluate(f"(() => {{ document.getElementById('power').value = {js(typed)}; "
                         "document.getElementById('reduce').click(); })()")
        state = browser.evaluate(FORM_STATE)
        label = f'the power "{typed}"'
        if state['message'] != message or state['spoken'] != message:
            check.miss(f'{label}: the page says "{state["message"]}"')
        if state['math'] is not None or state['copies'] or state['address'] != '#reduce/cos^3':
            check.miss(f'{label}: {state}')
        if state['invalid'] != ['power']:
            check.miss(f'{label}: marked invalid: {state["invalid"]}')
    errors = browser.errors()
    if errors:
        check.miss(f'the browser reported errors: {errors[:3]}')


SHOWN_STEPS = """(() => ({
    expanded: document.getElementById('steps-button').getAttribute('aria-expanded'),
    hidden: document.getElementById('steps').hidden,
    address: decodeURIComponent(location.hash),
    captions: [...document.querySelectorAll('#steps .step-caption')].map((h) => h.textContent),
    boxes: [...document.querySelectorAll('#steps .step')].map((box) => {
        const maths = box.querySelectorAll('math');
        return { maths: maths.length, label: maths[0]?.getAttribute('aria-label') ?? null,
                 named: box.getAttribute('aria-label') ?? box.getAttribute('aria-labelledby'),
                 role: box.getAttribute('role'),
                 alttext: maths[0]?.getAttribute('alttext') ?? null,
                 scrolls: getComputedStyle(box).overflowX,
                 // The caption is the heading's: the math's own caption row stays unseen.
                 captionRow: box.querySelector('mtr')?.getBoundingClientRect().height ?? null };
    }),
    pageScrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
}))()"""

# The CLI's <math> line against the page's step `index`, without the two labels the page adds.
SAME_STEP = """((expected, index) => {
    const box = document.querySelectorAll('#steps .step')[index];
    const template = document.createElement('template');
    template.innerHTML = expected;
    if (template.content.childNodes.length !== 1) return 'the CLI printed more than one node';
    const shown = box.querySelector('math').cloneNode(true);
    shown.removeAttribute('alttext');
    shown.removeAttribute('aria-label');
    return shown.isEqualNode(template.content.firstElementChild) ? '' : shown.outerHTML.slice(0, 200);
})"""


def steps_are(browser, oracle, function, n, check, label):
    """The page shows function n's derivation as kelvado-cli --steps prints it."""
    maths = oracle.steps(function, n, 'mathml')
    texts = oracle.step_blocks(function, n, 'unicode')  # the captions as people read them
    words = oracle.step_blocks(function, n, 'spoken')
    state = browser.evaluate(SHOWN_STEPS)
    if state['expanded'] != 'true' or state['hidden']:
        check.miss(f'{label}: the steps are not shown: {state["expanded"]}, hidden {state["hidden"]}')
        return
    if state['captions'] != [caption for caption, _ in texts]:
        check.miss(f'{label}: the captions {state["captions"]}')
    if len(state['boxes']) != len(maths):
        check.miss(f'{label}: {len(state["boxes"])} steps, not the CLI\'s {len(maths)}')
        return
    for index, (line, box, (_, spoken)) in enumerate(zip(maths, state['boxes'], words)):
        if box['maths'] != 1:
            check.miss(f'{label}: step {index} has {box["maths"]} math elements')
            continue
        verdict = browser.evaluate(f'{SAME_STEP}({js(line)}, {index})')
        if verdict:
            check.miss(f'{label}: step {index} differs: {verdict}')
        # Its equations apart in the words: "a = b; c = d".
        wanted = '; '.join(spoken)
        if box['label'] != wanted or box['alttext'] != wanted:
            check.miss(f'{label}: step {index} is labelled {box["label"]!r}, not {wanted[:80]!r}')
        # The heading before it names the step; a name of the box would say it twice.
        if box['named'] is not None or box['role'] is not None:
            check.miss(f'{label}: step {index} is named again: {box["named"]!r}, role {box["role"]!r}')
        if box['captionRow'] != 0:
            check.miss(f'{label}: step {index} shows its caption twice ({box["captionRow"]} px high)')
        if box['scrolls'] not in ('auto', 'scroll'):
            check.miss(f'{label}: step {index} does not scroll in its box')
    if state['pageScrolls']:
        check.miss(f'{label}: the page scrolls sideways')


def check_steps(browser, page, oracle, check):
    open_page(browser, page, '#cos/5')
    button = browser.evaluate("[document.getElementById('steps-button').localName, "
                              "document.getElementById('steps-button').textContent]")
    if button != ['button', 'вывод формулы']:
        check.miss(f'the steps button is {button}')
    if not browser.evaluate(SHOWN_STEPS)['hidden']:
        check.miss('the steps are shown before they are asked for')
    command(browser, 'cos', 3)
    browser.evaluate("document.getElementById('steps-button').click()")
    for function, n in (('cos', 3), ('tn', 3), ('ch', 4), ('cos', 30)):
        command(browser, function, n)
        label = f'{function} {n}'
        steps_are(browser, oracle, function, n, check, label)
        address = browser.evaluate(SHOWN_STEPS)['address']
        if address != f'#{function}/{n}/steps':
            check.miss(f'{label}: the address is {address}')
    # A form has no derivation: the button is off and the steps go.
    choose_form(browser, 'cosine')
    command(browser, 'cos', 5)
    state = browser.evaluate(SHOWN_STEPS)
    disabled = browser.evaluate("document.getElementById('steps-button').disabled")
    if not state['hidden'] or not disabled or state['address'] != '#cos/5/in-cos':
        check.miss(f'cos 5 in cos x: the steps {state["hidden"]}, the button disabled {disabled}, '
                   f'{state["address"]}')
    # Pressed again, the button hides them.
    open_page(browser, page, '#sin/4/steps')
    steps_are(browser, oracle, 'sin', 4, check, '#sin/4/steps')
    browser.evaluate("document.getElementById('steps-button').click()")
    state = browser.evaluate(SHOWN_STEPS)
    if not state['hidden'] or state['expanded'] != 'false' or state['address'] != '#sin/4':
        check.miss(f'pressed again, the steps stay: {state["hidden"]}, {state["address"]}')
    open_page(browser, page, '#cos/5/steps')
    steps_are(browser, oracle, 'cos', 5, check, '#cos/5/steps')
    errors = browser.errors()
    if errors:
        check.miss(f'the browser reported errors: {errors[:3]}')


# An address keeps the form and the reduction: (address, the choice shown, what
# is shown: (function, n, --in) or a power, or a message)
FORM_ADDRESSES = [
    ('#cos/5/in-cos', 'cosine', ('cos', 5, 'cos')),
    ('#ch/4/in-sh', 'sine', ('ch', 4, 'sh')),
    ('#sin/9/in-sin', 'sine', ('sin', 9, 'sin')),
    ('#reduce/sin^2*cos^3', '', 'sin^2*cos^3'),
    ('#reduce/sin%5E2*cos%5E3', '', 'sin^2*cos^3'),
    ('#reduce/ch^4', '', 'ch^4'),
    ('#sin/4/in-sin', 'sine', 'У sin(4x) нет вида через sin x: при чётном n sin(nx) не многочлен от sin x. '
                              'Его виды: смешанный, через cos x.'),
    ('#cos/5/in-ch', '', 'У cos(5x) нет вида через ch x: он записывается через cos x и sin x. '
                         'Его виды: смешанный, через cos x, через sin x.'),
    ('#reduce/tn^2', '', 'Понижаются степени cos, sin, ch и sh, а не tn.'),
    # "вид" offers tn no form but the mixed one, which the message names.
    ('#tn/5/in-cos', '', 'У tn(5x) нет вида через cos x: это дробь от одного tn x. Его виды: смешанный.'),
]


def check_form_address(browser, page, oracle, check):
    for address, choice, what in FORM_ADDRESSES:
        open_page(browser, page, address)
        state = browser.evaluate(FORM_STATE)
        if state['choice'] != choice:
            check.miss(f'{address}: the choice is "{state["choice"]}"')
        if isinstance(what, tuple):
            function, n, form = what
            verdict = shown_is(browser, lambda width: oracle.identity(function, n, 'mathml', width, form),
                               oracle.spoken(function, n, form))
        elif what.count(' ') == 0:
            verdict = shown_is(browser, lambda width: oracle.reduction(what, 'mathml', width),
                               oracle.reduction(what, 'spoken'))
            if state['power'] != what:
                verdict += f' the power field holds "{state["power"]}"'
        else:
            verdict = '' if state['message'] == what and state['math'] is None else str(state)
        if verdict:
            check.miss(f'{address}: {verdict}')
    # Back to a reduction by the address (a link, Back) shows it.
    browser.evaluate("location.hash = '#reduce/cos^4'")
    try:
        browser_driver._wait('the address to be read', lambda: browser.evaluate(
            FORM_STATE)['math'] == oracle.reduction('cos^4', 'spoken'), 10)
    except browser_driver.BrowserError:
        check.miss('#reduce/cos^4 set by script was not shown')
    errors = browser.errors()
    if errors:
        check.miss(f'the browser reported errors: {errors[:3]}')


HISTORY_STATE = """(() => ({
    field: document.getElementById('n').value,
    math: document.querySelector('#formula math:not([data-leaving] math)')?.getAttribute('alttext') ?? null,
    address: decodeURIComponent(location.hash),
    title: document.title,
    message: document.getElementById('message').textContent,
    power: document.getElementById('power').value,
}))()"""

# (what is done, the address, the title after it); the words of what is shown
# come from the CLI. A command is a function and n, a form's --in, or a power.
TITLES = [
    (('cos', 5, None), '#cos/5', 'cos 5x — Kelvado'),
    (('sin', 1, None), '#sin/1', 'sin x — Kelvado'),
    (('tn', 12, None), '#tn/12', 'tn 12x — Kelvado'),
    (('cos', 5, 'sin'), '#cos/5/in-sin', 'cos 5x через sin x — Kelvado'),
    (('ch', 4, 'sh'), '#ch/4/in-sh', 'ch 4x через sh x — Kelvado'),
    ('sin^2*cos^3', '#reduce/sin^2*cos^3', 'sin²x·cos³x — Kelvado'),
    ('ch^4', '#reduce/ch^4', 'ch⁴x — Kelvado'),
]

UNKNOWN = 'Адрес «{}» страница не знает: выберите функцию и n, например #cos/5 или #reduce/cos^5.'


def do(browser, what):
    """Runs a command as a user would: a function's button in a form, or a power."""
    if isinstance(what, str):
        browser.evaluate(f"(() => {{ document.getElementById('power').value = {js(what)}; "
                         "document.getElementById('reduce').click(); })()")
        settle(browser)
        return
    function, n, form = what
    choice = {None: '', 'cos': 'cosine', 'ch': 'cosine', 'sin': 'sine', 'sh': 'sine'}[form]
    # The choices follow the last function: press it first, then choose.
    browser.evaluate(f"document.querySelector('button[data-function=\"{function}\"]').click()")
    choose_form(browser, choice)
    command(browser, function, n)


def words_of(oracle, what):
    if isinstance(what, str):
        return oracle.reduction(what, 'spoken')
    function, n, form = what
    return oracle.spoken(function, n, form)


def check_history(browser, page, oracle, check):
    open_page(browser, page)
    for what, address, title in TITLES:
        do(browser, what)
        state = browser.evaluate(HISTORY_STATE)
        if state['title'] != title or state['address'] != address:
            check.miss(f'{what}: the title "{state["title"]}", the address {state["address"]}')
        if state['math'] != words_of(oracle, what):
            check.miss(f'{what}: not shown: {state}')
    # An error leaves the title to the page.
    command(browser, 'cos', 'abc')
    if browser.evaluate('document.title') != 'Kelvado — разложение тригонометрических функций':
        check.miss(f'after an error the title is {browser.evaluate("document.title")!r}')
    # Three commands, then Back: the second, with its n in the field; Forward: the third.
    # (A browser keeps history.length at most 50: the entries are walked, not counted.)
    # Typed and entered as a user does (real key events, with their activation).
    open_page(browser, page)
    command(browser, 'sin', 2)
    for n in (3, 4, 6):
        browser.evaluate("(() => { const f = document.getElementById('n'); f.value = ''; f.focus(); })()")
        browser.type(str(n))
        browser.press('Enter')
        settle(browser)
    for step, n in (('history.back()', 4), ('history.back()', 3), ('history.forward()', 4),
                    ('history.forward()', 6)):
        browser.evaluate(step)
        try:
            browser_driver._wait(f'{step} to show sin {n}x', lambda: browser.evaluate(HISTORY_STATE)['math']
                                 == oracle.spoken('sin', n), 10)
        except browser_driver.BrowserError:
            check.miss(f'{step}: not sin {n}x: {browser.evaluate(HISTORY_STATE)}')
            continue
        state = browser.evaluate(HISTORY_STATE)
        if state['field'] != str(n) or state['title'] != f'sin {n}x — Kelvado':
            check.miss(f'{step}: {state}')
    # A wrong n makes no entry: Back from the message goes to the entry before.
    command(browser, 'sin', '0')
    browser.evaluate('history.back()')
    try:
        browser_driver._wait('Back after an error to show sin 4x', lambda: browser.evaluate(
            HISTORY_STATE)['math'] == oracle.spoken('sin', 4), 10)
    except browser_driver.BrowserError:
        check.miss(f'Back after an error: {browser.evaluate(HISTORY_STATE)}')
    # The link: the page's address with the command, on the clipboard.
    command(browser, 'tn', 7)
    copied, status = copy_by_keyboard(browser, 'link')
    if status != 'Ссылка скопирована.' or copied != page.as_uri() + '#tn/7':
        check.miss(f'the link copied: "{status}", {copied!r}')
    label = browser.evaluate("document.querySelector('button[data-copy=\"link\"]').textContent")
    if label != 'скопировать ссылку':
        check.miss(f'the link button is {label!r}')
    # An address the page does not know is answered, not shown as cos 5x.
    for address in ('#foo/5', '#cos/5/bar', '#%3Cb%3Ex/1'):
        open_page(browser, page, address)
        state = browser.evaluate(HISTORY_STATE)
        wanted = UNKNOWN.format(urllib.parse.unquote(address))
        if state['message'] != wanted or state['math'] is not None:
            check.miss(f'{address}: {state}')
        if browser.evaluate("document.querySelectorAll('#message *').length"):
            check.miss(f'{address}: the message holds elements')
    errors = browser.errors()
    if errors:
        check.miss(f'the browser reported errors: {errors[:3]}')


CHOICES = "[...document.getElementById('form').options].map((o) => o.textContent)"

# The small faults, each a row: (what, the address opened, a script run, then
# what is checked: a script's value and the value it must have, or a callable
# taking the oracle).
SMALL = [
    ('"вид" for tn: no form through cos x', '#tn/5', '', CHOICES, ['смешанный']),
    ('"вид" for th', '#th/5', '', CHOICES, ['смешанный']),
    ('"вид" for cos', '#cos/5', '', CHOICES, ['смешанный', 'через cos x', 'через sin x']),
    ('"вид" for sh', '#sh/5', '', CHOICES, ['смешанный', 'через ch x', 'через sh x']),
    ('"вид" goes back to the mixed form for tn', '#cos/5/in-sin',
     "document.querySelector('button[data-function=\"tn\"]').click()",
     "[document.getElementById('form').value, location.hash]", ['', '#tn/5']),
    ('the tn button is named in words', '#cos/5', '',
     "document.querySelector('button[data-function=\"tn\"]').getAttribute('aria-label')", 'тангенс'),
    ('every button named in words', '#cos/5', '',
     "[...document.querySelectorAll('button[data-function]')].map((b) => b.getAttribute('aria-label'))",
     ['косинус', 'синус', 'тангенс', 'котангенс', 'гиперболический косинус', 'гиперболический синус',
      'гиперболический тангенс', 'гиперболический котангенс']),
    ('"7" and a no-break space', '#cos/5',
     "(() => { document.getElementById('n').value = '7\u00a0'; "
     "document.querySelector('button[data-function=\"sin\"]').click(); })()",
     "[document.getElementById('message').textContent, location.hash]", ['', '#sin/7']),
    ('a narrow no-break space before "9"', '#cos/5',
     "(() => { document.getElementById('n').value = '\u202f9'; "
     "document.querySelector('button[data-function=\"cos\"]').click(); })()",
     "[document.getElementById('message').textContent, location.hash]", ['', '#cos/9']),
    ('"cos²" in "степень"', '#cos/5',
     "(() => { document.getElementById('power').value = 'cos²'; "
     "document.getElementById('reduce').click(); })()",
     "[document.getElementById('message').textContent, decodeURIComponent(location.hash)]",
     ['', '#reduce/cos^2']),
    ('"sin²x·cos³x" in "степень"', '#cos/5',
     "(() => { document.getElementById('power').value = 'sin²x·cos³x'; "
     "document.getElementById('reduce').click(); })()",
     "[document.getElementById('message').textContent, decodeURIComponent(location.hash)]",
     ['', '#reduce/sin^2*cos^3']),
    ('"ch¹⁰" in "степень"', '#cos/5',
     "(() => { document.getElementById('power').value = 'ch¹⁰'; "
     "document.getElementById('reduce').click(); })()",
     "[document.getElementById('message').textContent, decodeURIComponent(location.hash)]",
     ['', '#reduce/ch^10']),
]

# Return pressed again on an error it has said: (the field, the power field).
REPEATED_ERRORS = [('n', 'abc'), ('n', '0'), ('power', 'tn^2')]


def check_small(browser, page, oracle, check):
    for what, address, action, probe, wanted in SMALL:
        open_page(browser, page, address)
        if action:
            browser.evaluate(action)
            settle(browser)
        found = browser.evaluate(probe)
        if found != wanted:
            check.miss(f'{what}: {found!r}, not {wanted!r}')
    for element, text in REPEATED_ERRORS:
        open_page(browser, page, '#cos/5')
        browser.evaluate(f"(() => {{ const f = document.getElementById('{element}'); "
                         f"f.value = {js(text)}; f.focus(); }})()")
        browser.press('Enter')
        said = browser.evaluate("document.getElementById('spoken').textContent")
        message = browser.evaluate("document.getElementById('message').textContent")
        if not message or said != message:
            check.miss(f'{element} "{text}": the first Return said "{said}", the message "{message}"')
        browser.evaluate("(() => { const s = document.getElementById('spoken'); "
                         "s.textContent = ''; s.dataset.said = ''; })()")
        browser.press('Enter')
        again = browser.evaluate("[document.getElementById('spoken').dataset.said, "
                                 "document.getElementById('message').textContent]")
        if again != ['', message]:
            check.miss(f'{element} "{text}": Return said the error again: {again}')
        # A changed text is a new command.
        browser.evaluate(f"document.getElementById('{element}').value += '1'")
        browser.press('Enter')
        if not browser.evaluate("document.getElementById('spoken').dataset.said"):
            check.miss(f'{element} "{text}1": Return on a changed text said nothing')
    # The live region says the words once, then leaves the tree.
    open_page(browser, page, '#cos/5')
    command(browser, 'cos', 4)
    said = browser.evaluate("document.getElementById('spoken').textContent")
    if said != oracle.spoken('cos', 4):
        check.miss(f'the live region said "{said[:60]}"')
    try:
        browser_driver._wait('the live region to empty', lambda: browser.evaluate(
            "document.getElementById('spoken').textContent === ''"), 15)
    except browser_driver.BrowserError:
        check.miss('the live region keeps its words')
    errors = browser.errors()
    if errors:
        check.miss(f'the browser reported errors: {errors[:3]}')


# Texts of controls that paper must not show.
CONTROLS = ['количество частей', 'Копировать', 'скопировать ссылку', 'понизить степень', 'степень',
            'вывод формулы', 'например', 'разложение тригонометрических функций', 'смешанный']


def printed(browser, path):
    """The page printed to A4 as a PDF at `path`: Chromium's printToPDF, Firefox's print."""
    if browser.name == 'chromium':
        data = browser.send('Page.printToPDF', {'preferCSSPageSize': True})['data']
    else:
        data = browser._send('WebDriver:Print', {'page': {'width': 21.0, 'height': 29.7},
                                                 'shrinkToFit': False})['value']
    with open(path, 'wb') as out:
        out.write(base64.b64decode(data))


# The room for the formula, scaled from its font size to the library's 16 px.
ROOM_NOW = """(() => {
    const box = document.getElementById('formula');
    const style = getComputedStyle(box);
    const inside = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return Math.floor(inside * 16 / parseFloat(style.fontSize));
})()"""


def check_print(browser, page, oracle, check):
    with tempfile.TemporaryDirectory(prefix='kelvado-print-') as scratch:
        for address, name, function, n, steps in (('#cos/20/steps', 'cos 20x', 'cos', 20, True),
                                                   ('#tn/9', 'tn 9x', 'tn', 9, False),
                                                   ('#cos/200', 'cos 200x', 'cos', 200, False)):
            open_page(browser, page, address)
            settle(browser)
            pdf = pathlib.Path(scratch) / 'page.pdf'
            printed(browser, pdf)
            info = subprocess.run(['pdfinfo', str(pdf)], capture_output=True, text=True).stdout
            size = next((line.split(':', 1)[1] for line in info.splitlines() if line.startswith('Page size')), '')
            width, height = (float(v) for v in size.split('pts')[0].split(' x '))
            # A4 is 595.28 x 841.89 points.
            if abs(width - 595.3) > 1.5 or abs(height - 841.9) > 1.5:
                check.miss(f'{address}: the paper is {size.strip()}, not A4')
            text = subprocess.run(['pdftotext', '-layout', str(pdf), '-'], capture_output=True,
                                  text=True).stdout
            if f'Kelvado: {name}' not in text:
                check.miss(f'{address}: no header naming {name}: {text[:100]!r}')
            for control in CONTROLS:
                if control in text:
                    check.miss(f'{address}: the paper shows "{control}"')
            # Every coefficient of the identity, as the CLI writes it, is on paper.
            digits = text.replace(' ', '')
            # A coefficient wider than its row is set as a column of parts, each but
            # the last ending in "…": on paper the head and the rest, apart.
            heads = re.findall(r'(\d+)…', digits)
            def on_paper(c):
                return c in digits or any(c.startswith(h) and c[len(h):] in digits for h in heads)
            # (A coefficient is a number before "*", not an exponent after "^".)
            coefficients = set(re.findall(r'(?<![\^\d])(\d{3,})(?=\*)', oracle.identity(function, n, 'text')))
            missing = [c for c in coefficients if not on_paper(c)]
            if not coefficients or missing:
                check.miss(f'{address}: {len(missing)} of {len(coefficients)} coefficients are not '
                           f'on paper: {missing[:3]}')
            if steps:
                for caption, _ in oracle.step_blocks(function, n, 'text'):
                    if caption not in text:
                        check.miss(f'{address}: the step "{caption}" is not on paper')
            # Back on screen, the formula is broken to the screen again.
            try:
                browser_driver._wait('the screen width again', lambda: browser.evaluate(ASKED_WIDTH) ==
                                     browser.evaluate(ROOM_NOW), 20)
            except browser_driver.BrowserError:
                check.miss(f'{address}: after printing the formula is at {browser.evaluate(ASKED_WIDTH)}, '
                           f'the screen has {browser.evaluate(ROOM_NOW)}: {text[:300]!r}')
    errors = browser.errors()
    if errors:
        check.miss(f'the browser reported errors: {errors[:3]}')


# From a keypress in the n field until the whole of cos 1000x is in: the long
# tasks (Chromium) and the longest gap between frames (both browsers).
WATCH = """(() => {
    window.__watch = { tasks: [], longest: 0, done: false };
    const watch = window.__watch;
    if ('PerformanceObserver' in window &&
        PerformanceObserver.supportedEntryTypes.includes('longtask')) {
        watch.observer = new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) watch.tasks.push(Math.round(entry.duration));
        });
        watch.observer.observe({ type: 'longtask' });
    }
    let last = performance.now();
    const frame = () => {
        const now = performance.now();
        watch.longest = Math.max(watch.longest, now - last);
        last = now;
        if (!watch.done) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    const field = document.getElementById('n');
    field.value = '1000';
    field.focus();
})()"""

WATCHED = """new Promise((resolve) => {
    const wait = () => {
        if (!document.getElementById('formula').dataset.complete) { setTimeout(wait, 10); return; }
        // A frame more, so that the last part's layout is in.
        requestAnimationFrame(() => setTimeout(() => {
            const watch = window.__watch;
            watch.done = true;
            watch.observer?.disconnect();
            resolve({ tasks: watch.tasks, longest: Math.round(watch.longest) });
        }, 0));
    };
    wait();
})"""

# Scrolls the page down a screen at a time over the formula, then gives back
# how many parts were there.
SCROLL_THROUGH = """new Promise((resolve) => {
    const box = document.getElementById('formula');
    const end = box.getBoundingClientRect().bottom + scrollY;
    const step = () => {
        if (scrollY + innerHeight >= end || scrollY + innerHeight >= document.documentElement.scrollHeight) {
            resolve(document.querySelectorAll('#formula .formula-part').length);
            return;
        }
        scrollBy(0, innerHeight);
        requestAnimationFrame(() => requestAnimationFrame(step));
    };
    step();
})"""

# The longest a frame may take, in ms.
FRAME_LIMIT = 50


# Tries at each width: a machine busy with other work can stretch any frame, so
# the best of them counts; a page that holds a frame for the whole identity
# (200 ms and more) fails every one.
LONG_TRIES = 3


def check_long(browser, page, oracle, check):
    for width in (1280, 360):
        label = f'cos 1000x at {width} px'
        tries = []
        for _ in range(LONG_TRIES):
            open_page(browser, page, '#cos/999')
            browser.set_width(width)
            settle(browser)
            browser.evaluate(WATCH)
            browser.press('Enter')
            watched = browser.evaluate(WATCHED)
            tries.append((max(watched['tasks'] + [watched['longest']]), watched))
            if tries[-1][0] <= FRAME_LIMIT:
                break
        longest, watched = min(tries, key=lambda t: t[0])
        if longest > FRAME_LIMIT:
            check.miss(f'{label}: in the best of {len(tries)} tries, long tasks of {watched["tasks"]} ms, '
                       f'the longest frame {watched["longest"]} ms')
        parts = browser.evaluate(SCROLL_THROUGH)
        if parts < 2:
            check.miss(f'{label}: in {parts} parts')
        verdict = shown_is(browser, lambda asked: oracle.identity('cos', 1000, 'mathml', asked),
                           oracle.spoken('cos', 1000))
        if verdict:
            check.miss(f'{label}, scrolled through: {verdict}')
    # From cos 1000x to a message, back, and to cos 3x: the parts leave the page,
    # and what is left is what a short identity always is, one <math> in the box.
    browser.set_width(1280)
    for n, words in (('0', None), ('1000', oracle.spoken('cos', 1000)), ('3', oracle.spoken('cos', 3))):
        command(browser, 'cos', n)
        try:
            browser_driver._wait('the parts to leave', lambda: browser.evaluate(
                "document.querySelectorAll('#formula [data-leaving]').length === 0 && "
                "!document.getElementById('formula').hasAttribute('aria-busy')"), 20)
        except browser_driver.BrowserError:
            check.miss(f'cos {n}x after cos 1000x: parts still leaving')
        maths = browser.evaluate("[...document.querySelectorAll('#formula math')].map((m) => "
                                 "[m.parentElement.id || m.parentElement.className, m.getAttribute('aria-label')])")
        if words is None and maths:
            check.miss(f'n = {n} after cos 1000x: {len(maths)} math elements stay')
        elif n == '3' and maths != [['formula', words]]:
            check.miss(f'cos 3x after cos 1000x: {str(maths)[:200]}')
        elif n == '1000' and (len(maths) < 2 or maths[0][1] != words):
            check.miss(f'cos 1000x after a message: {len(maths)} math elements')
    errors = browser.errors()
    if errors:
        check.miss(f'the browser reported errors: {errors[:3]}')


COLOURS = """(() => {
    const colour = (element, property) => getComputedStyle(element)[property];
    const root = document.documentElement;
    const field = document.getElementById('n');
    const button = document.querySelector('button[data-function="cos"]');
    const message = document.getElementById('message');
    const formula = document.getElementById('formula');
    message.textContent = 'проба';
    field.focus();
    const focus = colour(field, 'outlineColor');
    field.blur();
    const pairs = {
        'text on the page': [colour(document.body, 'color'), colour(root, 'backgroundColor'), 4.5],
        'the subtitle': [colour(document.querySelector('.subtitle'), 'color'), colour(root, 'backgroundColor'), 4.5],
        'a button': [colour(button, 'color'), colour(button, 'backgroundColor'), 4.5],
        'a button\\'s border': [colour(button, 'borderTopColor'), colour(root, 'backgroundColor'), 3],
        'the field\\'s border': [colour(field, 'borderTopColor'), colour(root, 'backgroundColor'), 3],
        'the message': [colour(message, 'color'), colour(root, 'backgroundColor'), 4.5],
        'the formula': [colour(formula, 'color'), colour(formula, 'backgroundColor'), 4.5],
        'the focus ring': [focus, colour(root, 'backgroundColor'), 3],
    };
    message.textContent = '';
    return pairs;
})()"""


def luminance(css):
    """WCAG relative luminance of "rgb(r, g, b)"."""
    channels = [int(float(c)) / 255 for c in css[css.index('(') + 1:css.index(')')].split(',')[:3]]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def check_colours(browser, page, oracle, check):
    for dark in (False, True):
        browser.set_dark(dark)
        open_page(browser, page)
        scheme = 'dark' if dark else 'light'
        pairs = browser.evaluate(COLOURS)
        background = luminance(pairs['text on the page'][1])
        if (background < 0.2) != dark:
            check.miss(f'the {scheme} scheme has the background {pairs["text on the page"][1]}')
        for what, (foreground, behind, least) in pairs.items():
            ratio = contrast(foreground, behind)
            if ratio < least:
                check.miss(f'{scheme}: {what} has contrast {ratio:.2f} ({foreground} on {behind}), '
                           f'below {least}')
    browser.set_dark(False)


WIDTH = """(() => {
    const page = document.documentElement.clientWidth;
    let widest = null;
    for (const element of document.body.querySelectorAll('*')) {
        const box = element.getBoundingClientRect();
        if (box.width === 0 && box.height === 0) continue;
        if (box.right > page + 0.5 && (!widest || box.right > widest.right))
            widest = { tag: element.localName, right: Math.round(box.right) };
    }
    const formula = document.getElementById('formula');
    return { page, scroll: document.documentElement.scrollWidth, widest,
             formulaScrolls: formula.scrollWidth > formula.clientWidth };
})()"""


def check_width(browser, page, oracle, check):
    open_page(browser, page)
    for width in (1280, 360):
        browser.set_width(width)
        for function in FUNCTIONS:
            failing = []
            for n in range(1, 101):
                command(browser, function, n)
                result = browser.evaluate(WIDTH)
                if result['widest'] or result['scroll'] > result['page'] or result['formulaScrolls']:
                    failing.append(n)
            if failing:
                check.miss(f'{function} at {width} px is wider than the page for n = '
                           f'{ranges(failing)}')
    browser.set_width(1280)


def ranges(numbers):
    """[2, 3, 4, 7] -> "2-4, 7"."""
    parts = []
    start = previous = numbers[0]
    for n in numbers[1:] + [None]:
        if n is not None and n == previous + 1:
            previous = n
            continue
        parts.append(str(start) if start == previous else f'{start}-{previous}')
        if n is not None:
            start = previous = n
    return ', '.join(parts)


PAGE = """(() => ({
    lang: document.documentElement.lang,
    title: document.querySelector('h1').textContent,
    functions: [...document.querySelectorAll('button[data-function]')].map((b) => b.textContent),
    buttons: [...document.querySelectorAll('button')].every((b) => b.type === 'button'),
    // Whatever the page loaded beyond itself, and every reference that would load something.
    loaded: performance.getEntriesByType('resource').map((e) => e.name),
    references: [...document.querySelectorAll('[src], link[href], [srcset]')].map((e) => e.outerHTML),
    imports: [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
        .filter((rule) => rule.href || /url\(/.test(rule.cssText)).map((rule) => rule.cssText),
}))()"""


def check_page(browser, page, oracle, check):
    size = page.stat().st_size
    if size > 600000:
        check.miss(f'the page is {size} bytes, more than 600,000')
    open_page(browser, page, '#cos/1000')
    command(browser, 'tn', 1000)
    browser.press('Tab')
    found = browser.evaluate(PAGE)
    expected = {'lang': 'ru', 'title': 'разложение тригонометрических функций',
                'functions': list(FUNCTIONS), 'buttons': True,
                'loaded': [], 'references': [], 'imports': []}
    for key, value in expected.items():
        if found[key] != value:
            check.miss(f'{key}: {found[key]!r}, not {value!r}')


CHECKS = {
    'page': check_page,
    'identities': check_identities,
    'fallback': check_fallback,
    'layout': check_layout,
    'resize': check_resize,
    'keyboard': check_keyboard,
    'input': check_input,
    'address': check_address,
    'forms': check_forms,
    'form-address': check_form_address,
    'steps': check_steps,
    'history': check_history,
    'small': check_small,
    'print': check_print,
    'long': check_long,
    'colours': check_colours,
    'width': check_width,
}


def main(argv):
    if len(argv) < 4 or argv[1] not in browser_driver.BROWSERS:
        print(__doc__, file=sys.stderr)
        return 2
    page = pathlib.Path(argv[2]).resolve()
    oracle = Oracle(argv[3])
    names = argv[4:] or [name for name in CHECKS if name != 'width']
    browser = browser_driver.BROWSERS[argv[1]]()
    failed = 0
    try:
        for name in names:
            check = Check(name)
            started = time.monotonic()
            try:
                CHECKS[name](browser, page, oracle, check)
            except browser_driver.BrowserError as error:
                check.miss(f'the browser: {error}')
            seconds = time.monotonic() - started
            if check.misses:
                failed += 1
                print(f'FAIL {name} ({seconds:.1f} s): {len(check.misses)} misses')
                for what in check.misses[:40]:
                    print(f'  {what}')
            else:
                print(f'PASS {name} ({seconds:.1f} s)')
        # Whatever the checks did, nothing was thrown or logged as an error.
        errors = browser.errors()
        if errors:
            failed += 1
            print(f'FAIL console: {len(errors)} errors')
            for what in errors[:20]:
                print(f'  {what}')
        else:
            print('PASS console')
    finally:
        browser.close()
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
