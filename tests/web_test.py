# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
"""The page in a real browser, loaded from file://, used by keyboard and read back.

usage: web_test.py chromium|firefox PAGE KELVADO_CLI [CHECK...]

The oracle is the native kelvado-cli, built from the same library: its text,
LaTeX, MathML, CAS and spoken forms hold the WebAssembly build, the glue and the
page to account. The checks (all but "width" when none is named):
  page        one file of at most 300 KB that loads nothing else, in Russian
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
              step's spoken form, each in a box of its own
  colours     WCAG AA contrasts in the light and the dark scheme
  width       no element wider than the page at 1280 and 360 pixels for n <= 100
"""

import pathlib
import subprocess
import sys
import time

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
    """Types n into the field by script and presses the function's button by script."""
    browser.evaluate(f"""(() => {{
        document.getElementById('n').value = {js(str(n))};
        document.querySelector('button[data-function="{function}"]').click();
    }})()""")


def open_page(browser, page, address=''):
    # From a blank page, so that an address differing only in its #part still loads anew.
    browser.navigate('about:blank')
    browser.navigate(page.as_uri() + address)
    browser_driver._wait('the page to start',
                         lambda: browser.evaluate('document.documentElement.dataset.ready'))


# The width the page asked the library for, which the oracle is asked for too.
ASKED_WIDTH = "Number(document.getElementById('formula').dataset.width)"

SAME_MATHML = """((expected, words) => {
    const maths = document.querySelectorAll('#formula math');
    if (maths.length !== 1) return `${maths.length} math elements`;
    const math = maths[0];
    if (math.getAttribute('alttext') !== words) return 'alttext: ' + math.getAttribute('alttext');
    if (math.getAttribute('aria-label') !== words) return 'aria-label: ' + math.getAttribute('aria-label');
    // The CLI's text as this browser's HTML parser reads it, against the page's
    // element without the two labels the page adds.
    const template = document.createElement('template');
    template.innerHTML = expected;
    const reference = template.content.firstElementChild;
    const shown = math.cloneNode(true);
    // A broken identity's <math> carries the plain text as its alttext, which
    // the page replaces with the spoken form (checked above).
    reference.removeAttribute('alttext');
    shown.removeAttribute('alttext');
    shown.removeAttribute('aria-label');
    if (template.content.childNodes.length !== 1) return 'the CLI printed more than one node';
    return shown.isEqualNode(reference) ? '' : 'differs: ' + shown.outerHTML.slice(0, 300);
})"""

COPIED = {'text': 'Формула скопирована.', 'latex': 'LaTeX скопирован.', 'mathml': 'MathML скопирован.',
          'cas': 'Запись для CAS скопирована.'}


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
    const math = document.querySelector('#formula math');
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
        browser.evaluate("(() => { document.querySelector('#formula math').dataset.probe = 'before'; "
                         "document.getElementById('spoken').textContent = 'quiet'; })()")
        browser.set_width(width)
        # A browser may lay the page out at a width on the way to the new one
        # first: wait for the MathML asked for at the width the box settles on.
        try:
            browser_driver._wait('a new MathML at the new width', lambda: browser.evaluate(
                "document.querySelector('#formula math')?.dataset.probe !== 'before'") and
                browser.evaluate(ASKED_WIDTH) == browser.evaluate(room_now), 20)
        except browser_driver.BrowserError:
            check.miss(f'at {width} px the page asked for {browser.evaluate(ASKED_WIDTH)}, '
                       f'its formula has {browser.evaluate(room_now)}')
            continue
        verdict = shown_is(browser, lambda asked: oracle.identity('tn', 9, 'mathml', asked),
                           oracle.spoken('tn', 9))
        if verdict:
            check.miss(f'at {width} px: {verdict}')
        said = browser.evaluate("document.getElementById('spoken').textContent")
        if said != 'quiet':
            check.miss(f'at {width} px the live region spoke again: {said[:60]}')
    browser.set_width(1280)


FOCUSED = """(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return { id: element.id || element.dataset.function || element.dataset.copy || element.localName,
             outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
})()"""

STATE = """(() => ({
    field: document.getElementById('n').value,
    spoken: document.getElementById('spoken').textContent,
    message: document.getElementById('message').textContent,
    address: location.hash,
    math: document.querySelector('#formula math')?.getAttribute('alttext') ?? null,
    current: [...document.querySelectorAll('button[aria-current="true"]')].map((b) => b.textContent),
}))()"""


def check_keyboard(browser, page, oracle, check):
    open_page(browser, page)
    browser.evaluate('document.activeElement.blur()')
    order = ['n', *FUNCTIONS, 'form', 'power', 'reduce', 'formula', 'text', 'latex', 'mathml', 'cas',
             'steps-button']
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
        ('#tan/3', '3', 'cos', 3),  # an unknown name: the default function
        ('#sin/12/steps', '12', 'sin', 12),  # parts after n are for options to come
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
    spoken: document.getElementById('spoken').textContent,
    math: document.querySelector('#formula math')?.getAttribute('alttext') ?? null,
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
    ('tn', 5, 'cosine', 'У tn(5x) нет вида через cos x: это дробь от одного tn x. Его виды: дробь от tn x.'),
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
    # After the message (tn 5x in cos x, the last) a form that exists, chosen, is shown at once.
    browser.evaluate("(() => { const s = document.getElementById('form'); s.value = ''; "
                     "s.dispatchEvent(new Event('change')); })()")
    state = browser.evaluate(FORM_STATE)
    if state['math'] != oracle.spoken('tn', 5) or state['message'] or state['address'] != '#tn/5':
        check.miss(f'after the message, "смешанный" for tn 5x: {state}')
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
    texts = oracle.step_blocks(function, n, 'text')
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
        wanted = '\n'.join(spoken)
        if box['label'] != wanted or box['alttext'] != wanted:
            check.miss(f'{label}: step {index} is labelled {box["label"]!r}, not {wanted[:80]!r}')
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
    if size > 512 * 1024:
        check.miss(f'the page is {size} bytes, more than 512 KB')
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
