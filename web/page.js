// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The page's behaviour: the n field and the buttons make a request, the
// library (through its glue, `createKelvado`) answers with texts, and the page
// shows the MathML broken to the formula's width, announces the spoken form and
// copies the other forms. The last command lives in the address (#cos/5,
// #cos/5/in-sin, #reduce/cos^5) so that it can be linked.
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

  const COPIED = {
    text: 'Формула скопирована.',
    latex: 'LaTeX скопирован.',
    mathml: 'MathML скопирован.',
    cas: 'Запись для CAS скопирована.',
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
  // The choices name the functions of x of the last function: cos x or ch x.
  function nameChoices(name) {
    for (const option of formSelect.options) {
      if (option.value) option.textContent = `через ${inOf(name, option.value)} x`;
    }
  }

  // The room the formula has inside its box's padding, in the library's unit:
  // CSS pixels at a 16 px font.
  function formulaWidth() {
    const style = getComputedStyle(formula);
    const room = formula.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return Math.max(0, Math.floor(room * 16 / parseFloat(style.fontSize)));
  }

  function setCopiesEnabled(enabled) {
    for (const button of copyButtons) button.disabled = !enabled;
    // A derivation exists for a function's mixed identity, not for a form or a power.
    stepsButton.disabled = !enabled || !hasSteps(shown);
  }

  function hasSteps(request) {
    return Boolean(request) && request.kind === 'identity' && !request.in;
  }

  // Under the formula, the derivation of the shown identity, step by step: each
  // caption a heading, each step the library's MathML labelled with its words.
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
      box.setAttribute('role', 'group');
      box.setAttribute('aria-label', step.caption);
      box.innerHTML = step.text;
      const label = words.steps[i].text;
      for (const math of box.querySelectorAll('math')) {
        math.setAttribute('alttext', label);
        math.setAttribute('aria-label', label);
      }
      parts.push(heading, box);
    });
    stepsBox.replaceChildren(...parts);
  }

  function showError(text, input) {
    message.textContent = text;
    for (const element of [field, powerField]) {
      if (element === input) element.setAttribute('aria-invalid', 'true');
      else element.removeAttribute('aria-invalid');
    }
    formula.replaceChildren();
    delete formula.dataset.width;
    shown = null;
    setCopiesEnabled(false);
    renderSteps();
    announce(text);
  }

  // Into the polite live region, emptied first so that a repeated text is a change.
  function announce(text) {
    spoken.textContent = '';
    spoken.textContent = text;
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

  function renderMathml(request, words, input) {
    renderedWidth = formulaWidth();
    const answer = ask(request, 'mathml', renderedWidth);
    if (answer.error) { showError(answer.error, input); return false; }
    formula.innerHTML = answer.text;
    formula.dataset.width = String(renderedWidth);
    for (const math of formula.querySelectorAll('math')) {
      math.setAttribute('alttext', words);
      math.setAttribute('aria-label', words);
    }
    return true;
  }

  // Shows the request's identity, or says what is wrong next to `input`.
  function show(request, input) {
    copyStatus.textContent = '';
    manualCopy.hidden = true;
    const words = ask(request, 'spoken', 0);
    if (words.error) { showError(words.error, input); return; }
    if (!renderMathml(request, words.text, input)) return;
    message.textContent = '';
    field.removeAttribute('aria-invalid');
    powerField.removeAttribute('aria-invalid');
    shown = request;
    setCopiesEnabled(true);
    renderSteps();
    announce(words.text);
    const address = addressOf(request);
    if (decoded(location.hash) !== address) history.replaceState(null, '', address);
  }

  function markCurrent(name) {
    for (const button of functionButtons) {
      // The function of the last command, marked for the eye and for screen readers.
      if (button.dataset.function === name) button.setAttribute('aria-current', 'true');
      else button.removeAttribute('aria-current');
    }
  }

  // Runs `name` with the n field's text in the chosen form (or `inName`, from an
  // address): shows the identity or says what is wrong.
  function command(name, inName = inOf(name, formSelect.value)) {
    lastFunction = name;
    lastReduced = false;
    markCurrent(name);
    nameChoices(name);
    show({ kind: 'identity', function: name, n: field.value, in: inName }, field);
  }

  // The power field's power as a sum of multiples.
  function reduce() {
    lastReduced = true;
    markCurrent(null);
    const power = library.powerText(powerField.value);
    // An unreadable power goes as typed, for the library's message.
    show({ kind: 'reduction', power: power || powerField.value }, powerField);
  }

  async function copy(notation, button) {
    if (!shown) return;
    const answer = ask(shown, notation, 0);
    if (answer.error) { copyStatus.textContent = answer.error; return; }
    const text = answer.text;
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
  // no address shows cos 5x.
  function fromAddress() {
    if (location.hash.length <= 1) { command(lastFunction); return; }
    const [name, count = '', ...options] = location.hash.slice(1).split('/');
    if (name === 'reduce') {
      powerField.value = decoded([count, ...options].join('/'));
      reduce();
      return;
    }
    field.value = decoded(count);
    stepsWanted = options.includes('steps');
    const known = functionButtons.some((b) => b.dataset.function === name) ? name : 'cos';
    const form = options.find((part) => part.startsWith('in-'));
    const inName = form ? decoded(form.slice(3)) : '';
    formSelect.value = choiceOf(known, inName);
    command(known, inName);
  }

  function start(loaded) {
    library = loaded;
    for (const button of functionButtons) {
      button.addEventListener('click', () => command(button.dataset.function));
    }
    for (const button of copyButtons) {
      button.addEventListener('click', () => { copy(button.dataset.copy, button); });
    }
    field.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        command(lastFunction);
      }
    });
    formSelect.addEventListener('change', () => {
      // The last function's command in the new form, also after a form that
      // did not exist; a reduction has one form.
      if (!lastReduced) command(lastFunction);
    });
    reduceButton.addEventListener('click', reduce);
    stepsButton.addEventListener('click', () => {
      stepsWanted = !stepsWanted;
      renderSteps();
      if (shown) history.replaceState(null, '', addressOf(shown));
    });
    powerField.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        reduce();
      }
    });
    window.addEventListener('hashchange', () => {
      if (!shown || decoded(location.hash) !== addressOf(shown)) fromAddress();
    });
    // Long identities are broken to the formula's width: ask again when it
    // changes, in the next frame, since a new MathML changes the observed
    // box's height inside the observer's own round.
    let pending = false;
    new ResizeObserver(() => {
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => {
        pending = false;
        if (shown && formulaWidth() !== renderedWidth) {
          renderMathml(shown, formula.querySelector('math')?.getAttribute('alttext') ?? '', null);
        }
      });
    }).observe(formula);
    fromAddress();
    performance.mark('kelvado-first-identity');
    document.documentElement.dataset.ready = 'true';
  }

  setCopiesEnabled(false);
  createKelvado().then(start, () => {
    message.textContent = 'Не удалось запустить вычисления в этом браузере.';
  });
})();
