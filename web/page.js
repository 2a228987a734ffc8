// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The page's behaviour: the n field and the buttons make a request, the
// library (through its glue, `createKelvado`) answers with texts, and the page
// shows the MathML broken to the formula's width, announces the spoken form and
// copies the other forms. Each command is an entry of the history whose address
// names it (#cos/5, #cos/5/in-sin, #reduce/cos^5), so that Back walks the
// formulas and a formula can be linked. A long identity is shown in parts, the
// first at once and the rest in the tasks after it, so that no frame waits for
// the whole of cos(1000x).
'use strict';

(() => {
  const field = document.getElementById('n');
  const message = document.getElementById('message');
  const formula = document.getElementById('formula');
  const spoken = document.getElementById('spoken');
  const copyStatus = document.getElementById('copy-status');
  const manualCopy = document.getElementById('manual-copy');
  const functionButtons = [...document.querySelectorAll('button[data-function]')];
  const copyButtons = [...document.querySelectorAll('button[data-copy]')];
  const formSelect = document.getElementById('form');
  const powerField = document.getElementById('power');
  const reduceButton = document.getElementById('reduce');
  const stepsButton = document.getElementById('steps-button');
  const stepsBox = document.getElementById('steps');
  const working = document.getElementById('working');
  const printTitle = document.getElementById('print-title');
  const PAGE_TITLE = document.title;

  const COPIED = {
    text: 'Формула скопирована.',
    latex: 'LaTeX скопирован.',
    mathml: 'MathML скопирован.',
    cas: 'Запись для CAS скопирована.',
    link: 'Ссылка скопирована.',
  };

  let library = null;
  // The last command that showed an identity: { kind: 'identity', function, n (the
  // field's text), in (the function of x of its form, '' for the mixed one) } or
  // { kind: 'reduction', power }.
  let shown = null;
  // The function Return in the n field repeats, as the window's last button.
  let lastFunction = 'cos';
  // Whether the last command was a function's or a reduction, shown or not.
  let lastReduced = false;
  // The width the shown MathML was asked for, so that a resize re-renders only on a change.
  let renderedWidth = 0;
  // Whether the derivation is asked for: it follows every command while it is.
  let stepsWanted = false;

  const HYPERBOLIC = new Set(['ch', 'sh', 'th', 'cth']);
  // The library's function table: name -> { words, forms (--in names, '' the mixed one) }.
  let table = new Map();
  // The form's choice as the name of a function of x, kelvado-cli's --in: "cos", "sh".
  function inOf(name, choice) {
    if (!choice) return '';
    const hyperbolic = HYPERBOLIC.has(name);
    if (choice === 'cosine') return hyperbolic ? 'ch' : 'cos';
    return hyperbolic ? 'sh' : 'sin';
  }
  function choiceOf(name, inName) {
    if (inName && inName === inOf(name, 'cosine')) return 'cosine';
    if (inName && inName === inOf(name, 'sine')) return 'sine';
    return '';
  }
  // "вид" offers the forms the last function has, named by its functions of x
  // (cos x or ch x); a choice it no longer has goes back to the mixed one.
  function nameChoices(name) {
    const forms = table.get(name)?.forms ?? [''];
    const options = [['', 'смешанный'],
                     ...['cosine', 'sine'].filter((c) => forms.includes(inOf(name, c)))
                       .map((c) => [c, `через ${inOf(name, c)} x`])];
    const now = formSelect.value;
    const same = options.length === formSelect.options.length &&
      options.every(([value, text], i) => formSelect.options[i].value === value &&
                                          formSelect.options[i].textContent === text);
    if (!same) {
      formSelect.replaceChildren(...options.map(([value, text]) => new Option(text, value)));
    }
    formSelect.value = options.some(([value]) => value === now) ? now : '';
  }

  // The room the formula has inside its box's padding, in the library's unit:
  // CSS pixels at a 16 px font.
  function formulaWidth() {
    const style = getComputedStyle(formula);
    const room = formula.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return Math.max(0, Math.floor(room * 16 / parseFloat(style.fontSize)));
  }
  // On paper the formula has an A4 line (210 mm less page.css's @page margins
  // of 15 mm) at the printed 16 px font.
  const PRINT_WIDTH = Math.floor((210 - 2 * 15) * 96 / 25.4);
  // Whether the page is being printed: the formula stays at the paper's width.
  let printing = false;

  function setCopiesEnabled(enabled) {
    for (const button of copyButtons) button.disabled = !enabled;
    // A derivation exists for a function's mixed identity, not for a form or a power.
    stepsButton.disabled = !enabled || !hasSteps(shown);
  }

  function hasSteps(request) {
    return Boolean(request) && request.kind === 'identity' && !request.in;
  }

  // Under the formula, the derivation of the shown identity, step by step: each
  // caption a heading, each step the library's MathML labelled with its words,
  // its equations apart. The heading alone names the step, so that it is read once.
  function renderSteps() {
    const open = stepsWanted && hasSteps(shown);
    stepsButton.setAttribute('aria-expanded', String(open));
    stepsBox.hidden = !open;
    if (!open) { stepsBox.replaceChildren(); return; }
    const maths = library.steps(shown.function, shown.n, 'mathml');
    const words = library.steps(shown.function, shown.n, 'spoken');
    if (maths.error || words.error) { message.textContent = maths.error || words.error; return; }
    const parts = [];
    maths.steps.forEach((step, i) => {
      const heading = document.createElement('h2');
      heading.className = 'step-caption';
      heading.textContent = step.caption;
      const box = document.createElement('div');
      box.className = 'step';
      box.tabIndex = 0;
      box.innerHTML = step.text;
      const label = words.steps[i].text.split('\n').join('; ');
      for (const math of box.querySelectorAll('math')) {
        math.setAttribute('alttext', label);
        math.setAttribute('aria-label', label);
      }
      parts.push(heading, box);
    });
    stepsBox.replaceChildren(...parts);
  }

  // The request that last failed, as its key: Return on it unchanged says nothing again.
  let failed = '';
  const keyOf = (request) => JSON.stringify(request);

  function showError(text, input, request = null) {
    asked += 1;
    stopRendering();
    message.textContent = text;
    for (const element of [field, powerField]) {
      if (element === input) element.setAttribute('aria-invalid', 'true');
      else element.removeAttribute('aria-invalid');
    }
    emptyFormula();
    delete formula.dataset.width;
    shown = null;
    shownWords = '';
    failed = request ? keyOf(request) : '';
    setCopiesEnabled(false);
    renderSteps();
    name(null);
    announce(text);
  }

  // How long the live region keeps what it said, in ms: long enough for every
  // screen reader to have taken it, and then gone from the tree, where browsing
  // would read the formula a second time.
  const SAID_FOR = 3000;
  let silence = 0;
  // Into the polite live region, emptied first so that a repeated text is a
  // change; `data-said` keeps the last words for whoever asks later.
  // Laying out long words takes the browser a frame's share (10 ms for cos 1000x):
  // they go in by a task of their own.
  function announce(text) {
    clearTimeout(silence);
    spoken.textContent = '';
    spoken.dataset.said = text;
    const say = () => {
      spoken.textContent = text;
      silence = setTimeout(() => { spoken.textContent = ''; }, SAID_FOR);
    };
    if (text.length > LONG_WORDS) silence = setTimeout(say, 0);
    else say();
  }

  // The request's identity in one notation, `width` as the library's (0: one line).
  function ask(request, notation, width) {
    if (request.kind === 'reduction') return library.reduction(request.power, notation, width);
    return library.identity(request.function, request.n, notation, width, request.in);
  }

  function addressOf(request) {
    if (request.kind === 'reduction') return `#reduce/${request.power}`;
    // The field's text passed the library's check: a whole number from 1 to 1000.
    const form = request.in ? `/in-${request.in}` : '';
    const steps = stepsWanted && hasSteps(request) ? '/steps' : '';
    return `#${request.function}/${Number(request.n.trim())}${form}${steps}`;
  }

  const SUPERSCRIPTS = '⁰¹²³⁴⁵⁶⁷⁸⁹';
  // The shown identity's name, as its unicode left side: "cos 5x", "sin²x·cos³x".
  function nameOf(request) {
    if (request.kind === 'reduction') {
      return request.power.split('*').map((factor) => {
        const [base, power = ''] = factor.split('^');
        return base + [...power].map((digit) => SUPERSCRIPTS[digit]).join('') + 'x';
      }).join('·');
    }
    const n = Number(request.n.trim());
    const left = `${request.function} ${n === 1 ? '' : n}x`;
    return request.in ? `${left} через ${request.in} x` : left;
  }

  // The tab's title and the printed page's header name the shown identity.
  function name(request) {
    const named = request ? nameOf(request) : '';
    document.title = named ? `${named} — Kelvado` : PAGE_TITLE;
    printTitle.textContent = named ? `Kelvado: ${named}` : '';
  }

  // A long identity is shown a part at a time: PART_ROWS rows of the library's
  // table a part, each part a <math> of its own that the browser lays out only
  // when it comes near the screen (content-visibility in page.css); a task puts
  // parts in for at most TASK_BUDGET ms, the first of them those on screen.
  const PART_ROWS = 8;
  const TASK_BUDGET = 6;
  // The unfinished showing, stopped by the next one.
  let rendering = null;
  // The words of the shown identity, its label.
  let shownWords = '';

  // The library's broken MathML cut into its open tags up to the table's first
  // row, the rows, and the closing tags; null for one line.
  function rowsOf(text) {
    const open = /^<math[^>]*><mtable[^>]*>/.exec(text);
    const close = '</mtable></math>';
    if (!open || !text.endsWith(close)) return null;
    const rows = [];
    const tag = /<(\/?)mtr[\s>]/g;
    tag.lastIndex = open[0].length;
    let depth = 0;
    let start = open[0].length;
    for (let match = tag.exec(text); match; match = tag.exec(text)) {
      if (!match[1]) { depth += 1; continue; }
      depth -= 1;
      if (depth === 0) {
        const end = text.indexOf('>', match.index) + 1;
        rows.push(text.slice(start, end));
        start = end;
      }
    }
    if (start !== text.length - close.length) return null;
    return { open: open[0], rows, close };
  }

  // The wrapper of a long identity's parts while one is shown, else null.
  let lines = null;
  // Parts a task may take out of the document: a thousand at once would hold
  // up a frame (150 ms in Firefox), so they leave from the last, a batch a task.
  const LEAVING_BATCH = 60;

  function parsed(text) {
    const template = document.createElement('template');
    template.innerHTML = text;
    return template.content.firstElementChild;
  }

  function labelled(math, words) {
    math.setAttribute('alttext', words);
    math.setAttribute('aria-label', words);
    return math;
  }

  function stopRendering() {
    if (rendering) rendering.stopped = true;
    rendering = null;
    formula.removeAttribute('aria-busy');
    working.hidden = true;
  }

  function busy() {
    formula.setAttribute('aria-busy', 'true');
    working.hidden = false;
  }

  // `whole`: an identity is shown, all of it (not a message).
  function finished(whole) {
    rendering = null;
    if (whole) formula.dataset.complete = 'true';
    formula.removeAttribute('aria-busy');
    working.hidden = true;
  }

  // The parts from `keep` on are leaving: unseen by screen readers, those on
  // the screen emptied at once.
  function markLeaving(keep) {
    const parts = [...lines.children].slice(keep);
    // Measured all before any is emptied, so that the page is laid out once.
    const seen = parts.filter((part) => {
      const box = part.getBoundingClientRect();
      return box.bottom > 0 && box.top < innerHeight;
    });
    for (const part of parts) {
      part.dataset.leaving = '';
      part.setAttribute('aria-hidden', 'true');
    }
    for (const part of seen) part.replaceChildren();
  }

  // Takes parts out from the last until `keep` are left or the task's time is
  // up: whether they are all out.
  function trimParts(keep, budget) {
    const started = performance.now();
    while (lines.children.length > keep) {
      for (let i = 0; i < LEAVING_BATCH && lines.children.length > keep; i += 1) lines.lastElementChild.remove();
      if (performance.now() - started >= budget) break;
    }
    return lines.children.length <= keep;
  }

  // One <math> (or, for a message, none) in the box. After a long identity its
  // first part holds it while the others leave, then it stands alone again.
  function showSingle(math) {
    const content = math ? [math] : [];
    if (!lines) {
      formula.replaceChildren(...content);
      finished(Boolean(math));
      return;
    }
    const first = lines.firstElementChild;
    first.replaceChildren(...content);
    delete first.dataset.leaving;
    first.removeAttribute('aria-hidden');
    markLeaving(1);
    const job = { stopped: false };
    rendering = job;
    const step = () => {
      if (job.stopped) return;
      if (!trimParts(1, TASK_BUDGET)) { setTimeout(step, 0); return; }
      formula.replaceChildren(...content);
      lines = null;
      finished(Boolean(math));
    };
    busy();
    step();
  }

  // Takes the shown formula out of its box, for a message.
  function emptyFormula() {
    stopRendering();
    delete formula.dataset.complete;
    showSingle(null);
  }

  // Shows `text`, the library's MathML, labelled with `words`: at once when it
  // is short or `all` asks so (printing), else the first parts now, the rest
  // later. The parts of a long identity shown before are filled anew in place.
  function place(text, words, all) {
    stopRendering();
    delete formula.dataset.complete;
    const cut = rowsOf(text);
    if (!cut || cut.rows.length <= PART_ROWS) {
      showSingle(labelled(parsed(text), words));
      return;
    }
    if (!lines) {
      lines = document.createElement('div');
      lines.className = 'formula-lines';
      formula.replaceChildren(lines);
    }
    const job = { stopped: false, next: 0, count: 0, cut, words, rowHeight: 0, left: 'auto' };
    rendering = job;
    addParts(job, all ? Infinity : TASK_BUDGET);
    if (all) {
      markLeaving(job.count);
      trimParts(job.count, Infinity);
      finished(true);
      return;
    }
    busy();
    setTimeout(() => continueParts(job), 0);
  }

  function continueParts(job) {
    if (job.stopped) return;
    if (job.next < job.cut.rows.length) {
      addParts(job, TASK_BUDGET);
      if (job.next === job.cut.rows.length) markLeaving(job.count);
    } else if (trimParts(job.count, TASK_BUDGET)) {
      finished(true);
      return;
    }
    setTimeout(() => continueParts(job), 0);
  }

  function addParts(job, budget) {
    const started = performance.now();
    do addPart(job);
    while (job.next < job.cut.rows.length && performance.now() - started < budget);
  }

  function addPart(job) {
    const { cut } = job;
    const index = job.count;
    const rows = cut.rows.slice(job.next, job.next + PART_ROWS);
    job.next += rows.length;
    job.count += 1;
    const math = parsed(cut.open + rows.join('') + cut.close);
    let part = lines.children[index];
    if (part) {
      delete part.dataset.leaving;
      part.removeAttribute('aria-hidden');
    } else {
      part = document.createElement('div');
      part.className = 'formula-part';
      lines.append(part);
    }
    if (index === 0) {
      labelled(math, job.words);
      part.style.containIntrinsicBlockSize = '';
      part.style.removeProperty('--left');
    } else {
      // The first part's label speaks for the whole identity.
      math.removeAttribute('alttext');
      math.setAttribute('aria-hidden', 'true');
      // Until a part comes near the screen it keeps the room its rows will take.
      part.style.containIntrinsicBlockSize = `auto ${Math.ceil(rows.length * job.rowHeight)}px`;
      // Its left column as wide as the first part's, so that all lines start
      // where the first part's do (page.css). Set on each part: one the parts
      // inherited would have the browser restyle every part when it changes.
      part.style.setProperty('--left', job.left);
    }
    part.replaceChildren(math);
    if (index === 0) {
      // Measured on the first part alone.
      const cell = math.querySelector('mtr > mtd');
      job.left = cell ? `${cell.getBoundingClientRect().width}px` : 'auto';
      job.rowHeight = part.getBoundingClientRect().height / rows.length;
    }
  }

  // A second instance of the library in a worker of its own, made from the
  // page's copy of it, which prints the MathML of long identities off the
  // page's thread; null where a browser refuses the worker.
  let helper = null;
  // Words longer than this (cos 200x has some 9000 characters) mark an identity
  // whose MathML the helper prints.
  const LONG_WORDS = 8000;
  // The number of the last MathML asked for: an answer to an older one is dropped.
  let asked = 0;

  function helperMain() {
    const ready = createKelvado();
    self.onmessage = (event) => {
      ready.then((library) => {
        const { id, request, notation, width } = event.data;
        const answer = request.kind === 'reduction'
          ? library.reduction(request.power, notation, width)
          : library.identity(request.function, request.n, notation, width, request.in);
        self.postMessage({ id, text: answer.text, error: answer.error });
      });
    };
  }

  function startHelper() {
    let worker;
    try {
      const source = `${document.getElementById('library').textContent}\n(${helperMain})();`;
      worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    } catch (error) {
      return null;
    }
    const waiting = new Map();
    let next = 0;
    worker.onmessage = (event) => {
      const { id, text, error } = event.data;
      waiting.get(id)?.resolve({ text, error });
      waiting.delete(id);
    };
    // A worker that fails to start: the page's own library answers instead.
    worker.onerror = (event) => {
      event.preventDefault();
      helper = null;
      for (const { resolve, question } of waiting.values()) resolve(ask(...question));
      waiting.clear();
    };
    return {
      ask(...question) {
        return new Promise((resolve) => {
          next += 1;
          waiting.set(next, { resolve, question });
          const [request, notation, width] = question;
          worker.postMessage({ id: next, request, notation, width });
        });
      },
    };
  }

  // The request's MathML at `width` in the formula box: a long identity's from
  // the helper, while the page goes on; at once when `all` (printing) asks so.
  function renderMathml(request, words, input, width = formulaWidth(), all = false) {
    renderedWidth = width;
    asked += 1;
    if (helper && !all && words.length > LONG_WORDS) {
      const ticket = asked;
      // What is shown stays until the answer fills it anew, a sign saying so.
      stopRendering();
      delete formula.dataset.complete;
      formula.dataset.width = String(width);
      busy();
      helper.ask(request, 'mathml', width).then((answer) => {
        if (ticket !== asked) return;
        if (answer.error) showError(answer.error, input, request);
        else place(answer.text, words, false);
      });
      return true;
    }
    const answer = ask(request, 'mathml', width);
    if (answer.error) { showError(answer.error, input, request); return false; }
    place(answer.text, words, all);
    formula.dataset.width = String(width);
    return true;
  }

  // Shows the request's identity, or says what is wrong next to `input`. The
  // shown identity is a new entry of the history (`record` 'push'), or, shown
  // from the address, the entry it is (`record` 'replace').
  function show(request, input, record = 'push') {
    copyStatus.textContent = '';
    manualCopy.hidden = true;
    const words = ask(request, 'spoken', 0);
    if (words.error) { showError(words.error, input, request); return; }
    if (!renderMathml(request, words.text, input)) return;
    message.textContent = '';
    field.removeAttribute('aria-invalid');
    powerField.removeAttribute('aria-invalid');
    shown = request;
    shownWords = words.text;
    failed = '';
    setCopiesEnabled(true);
    renderSteps();
    announce(words.text);
    name(request);
    const address = addressOf(request);
    if (decoded(location.hash) !== address) {
      if (record === 'push') history.pushState(null, '', address);
      else history.replaceState(null, '', address);
    }
  }

  function markCurrent(name) {
    for (const button of functionButtons) {
      // The function of the last command, marked for the eye and for screen readers.
      if (button.dataset.function === name) button.setAttribute('aria-current', 'true');
      else button.removeAttribute('aria-current');
    }
  }

  // Every blank a blank: "7" and a no-break space is 7.
  const blanked = (text) => text.replace(/\s/gu, ' ');

  // The power as typed, also in the page's unicode ("sin²x·cos³x"), as the
  // library reads it: "sin^2·cos^3".
  function powerTyped(text) {
    return blanked(text)
      .replace(/[⁰¹²³⁴⁵⁶⁷⁸⁹]+/gu, (digits) => '^' + [...digits].map((d) => SUPERSCRIPTS.indexOf(d)).join(''))
      .replace(/([a-z])(\^\d+)? ?x(?![a-z0-9^])/gu, '$1$2');
  }

  function identityRequest(name, inName = inOf(name, formSelect.value)) {
    return { kind: 'identity', function: name, n: blanked(field.value), in: inName };
  }

  function reductionRequest() {
    const typed = powerTyped(powerField.value);
    // An unreadable power goes as typed, for the library's message.
    return { kind: 'reduction', power: library.powerText(typed) || typed };
  }

  // Runs `name` with the n field's text in the chosen form (or `inName`, from an
  // address): shows the identity or says what is wrong.
  function command(name, inName = undefined, record = 'push') {
    lastFunction = name;
    lastReduced = false;
    markCurrent(name);
    nameChoices(name);
    show(identityRequest(name, inName), field, record);
  }

  // The power field's power as a sum of multiples.
  function reduce(record = 'push') {
    lastReduced = true;
    markCurrent(null);
    show(reductionRequest(), powerField, record);
  }

  async function copy(notation, button) {
    if (!shown) return;
    let text = location.href;
    if (notation !== 'link') {
      const answer = ask(shown, notation, 0);
      if (answer.error) { copyStatus.textContent = answer.error; return; }
      text = answer.text;
    }
    manualCopy.hidden = true;
    let copied = false;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      try {
        await navigator.clipboard.writeText(text);
        copied = true;
      } catch (error) {
        copied = false;  // a page from file:// may not be allowed to: try the old way
      }
    }
    if (!copied) copied = copyBySelection(text, button);
    if (copied) {
      copyStatus.textContent = COPIED[notation];
    } else {
      copyStatus.textContent = 'Скопировать не удалось: текст выделен ниже, скопируйте его сами (Ctrl+C).';
      manualCopy.value = text;
      manualCopy.hidden = false;
      manualCopy.focus();
      manualCopy.select();
    }
  }

  // Where the Clipboard API is missing or refused: a selected text and the copy command.
  function copyBySelection(text, button) {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.top = '0';
    area.style.opacity = '0';
    document.body.append(area);
    area.select();
    let copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (error) {
      copied = false;
    }
    area.remove();
    button.focus();
    return copied;
  }

  // An address part as typed: "%20" is a blank; a malformed escape stays as it is.
  function decoded(part) {
    try {
      return decodeURIComponent(part);
    } catch (error) {
      return part;
    }
  }

  // "#cos/5" -> the field and the command, "#cos/5/in-sin" in that form,
  // "#reduce/sin^2*cos^3" the reduction, "#cos/5/steps" with its derivation;
  // no address shows cos 5x, and one the page does not know says so.
  function fromAddress() {
    if (location.hash.length <= 1) { command(lastFunction, undefined, 'replace'); return; }
    const [name, count = '', ...options] = location.hash.slice(1).split('/');
    if (name === 'reduce') {
      powerField.value = decoded([count, ...options].join('/'));
      reduce('replace');
      return;
    }
    const known = functionButtons.some((b) => b.dataset.function === name);
    if (!known || options.some((part) => part !== 'steps' && !part.startsWith('in-'))) {
      markCurrent(null);
      showError(`Адрес «${decoded(location.hash)}» страница не знает: выберите функцию и n, ` +
                'например #cos/5 или #reduce/cos^5.', null);
      return;
    }
    field.value = decoded(count);
    stepsWanted = options.includes('steps');
    const form = options.find((part) => part.startsWith('in-'));
    const inName = form ? decoded(form.slice(3)) : '';
    nameChoices(name);
    formSelect.value = choiceOf(name, inName);
    if (formSelect.selectedIndex < 0) formSelect.value = '';
    command(name, inName, 'replace');
  }

  // Printed, only the identity and its steps, broken to the paper's width; a
  // step the library does not break is scaled down to it.
  function beforePrint() {
    printing = true;
    if (shown) renderMathml(shown, shownWords, null, PRINT_WIDTH, true);
    // Every step laid out now, also those far from the screen, to be measured.
    document.documentElement.classList.add('printing');
    const screenFont = parseFloat(getComputedStyle(formula).fontSize);
    for (const box of stepsBox.querySelectorAll('.step')) {
      // The step's whole width, beyond its box's scrolling edge, at the printed font.
      const style = getComputedStyle(box);
      const inside = box.scrollWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      const wide = inside * 16 / screenFont;
      box.style.setProperty('--print-zoom', String(Math.min(1, PRINT_WIDTH / wide)));
    }
  }

  // Firefox tells of the print's end while its layout is still the paper's:
  // the screen's width is asked for a frame later.
  function afterPrint() {
    document.documentElement.classList.remove('printing');
    requestAnimationFrame(() => {
      printing = false;
      if (shown) renderMathml(shown, shownWords, null);
    });
  }

  function start(loaded) {
    library = loaded;
    table = new Map(library.functions().map((row) => [row.name, row]));
    for (const button of functionButtons) {
      // Named in words for a screen reader: "тангенс", not "tn".
      const words = table.get(button.dataset.function)?.words;
      if (words) button.setAttribute('aria-label', words);
      button.addEventListener('click', () => command(button.dataset.function));
    }
    for (const button of copyButtons) {
      button.addEventListener('click', () => { copy(button.dataset.copy, button); });
    }
    field.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        // An error already said is not said again for the same text.
        if (failed && failed === keyOf(identityRequest(lastFunction))) return;
        command(lastFunction);
      }
    });
    formSelect.addEventListener('change', () => {
      // The last function's command in the new form, also after a form that
      // did not exist; a reduction has one form.
      if (!lastReduced) command(lastFunction);
    });
    reduceButton.addEventListener('click', () => reduce());
    stepsButton.addEventListener('click', () => {
      stepsWanted = !stepsWanted;
      renderSteps();
      if (shown) history.replaceState(null, '', addressOf(shown));
    });
    powerField.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        if (failed && failed === keyOf(reductionRequest())) return;
        reduce();
      }
    });
    window.addEventListener('hashchange', () => {
      if (!shown || decoded(location.hash) !== addressOf(shown)) fromAddress();
    });
    window.addEventListener('beforeprint', beforePrint);
    window.addEventListener('afterprint', afterPrint);
    // Long identities are broken to the formula's width: ask again when it
    // changes, in the next frame, since a new MathML changes the observed
    // box's height inside the observer's own round.
    let pending = false;
    new ResizeObserver(() => {
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => {
        pending = false;
        if (shown && !printing && formulaWidth() !== renderedWidth) {
          renderMathml(shown, shownWords, null);
        }
      });
    }).observe(formula);
    // The helper starts after the first identity, which it would only delay:
    // an address with a long one is shown by the page's own library.
    fromAddress();
    performance.mark('kelvado-first-identity');
    document.documentElement.dataset.ready = 'true';
    helper = startHelper();
  }

  setCopiesEnabled(false);
  createKelvado().then(start, () => {
    message.textContent = 'Не удалось запустить вычисления в этом браузере.';
  });
})();
