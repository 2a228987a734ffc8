// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The page's behaviour: the n field and the buttons make a request, the
// library (through its glue, `createKelvado`) answers with texts, and the page
// shows the MathML, announces the spoken form and copies the other forms. The
// last command lives in the address (#cos/5) so that it can be linked.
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

  const COPIED = {
    text: 'Формула скопирована.',
    latex: 'LaTeX скопирован.',
    mathml: 'MathML скопирован.',
    cas: 'Запись для CAS скопирована.',
  };

  let library = null;
  // The last command that showed an identity: { function, n } (n as the field's text).
  let shown = null;
  // The function Return in the n field repeats, as the window's last button.
  let lastFunction = 'cos';
  // The width the shown MathML was asked for, so that a resize re-renders only on a change.
  let renderedWidth = 0;

  // The room the formula has, in CSS pixels, inside its box's padding.
  function formulaWidth() {
    const style = getComputedStyle(formula);
    return Math.max(0, formula.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight));
  }

  function setCopiesEnabled(enabled) {
    for (const button of copyButtons) button.disabled = !enabled;
  }

  function showError(text) {
    message.textContent = text;
    field.setAttribute('aria-invalid', 'true');
    formula.replaceChildren();
    shown = null;
    setCopiesEnabled(false);
    announce(text);
  }

  // Into the polite live region, emptied first so that a repeated text is a change.
  function announce(text) {
    spoken.textContent = '';
    spoken.textContent = text;
  }

  function renderMathml(request, words) {
    renderedWidth = formulaWidth();
    const answer = library.identity(request.function, request.n, 'mathml', renderedWidth);
    if (answer.error) { showError(answer.error); return false; }
    formula.innerHTML = answer.text;
    for (const math of formula.querySelectorAll('math')) {
      math.setAttribute('alttext', words);
      math.setAttribute('aria-label', words);
    }
    return true;
  }

  // Runs `name` with the n field's text: shows the identity or says what is wrong.
  function command(name) {
    lastFunction = name;
    for (const button of functionButtons) {
      // The function of the last command, marked for the eye and for screen readers.
      if (button.dataset.function === name) button.setAttribute('aria-current', 'true');
      else button.removeAttribute('aria-current');
    }
    copyStatus.textContent = '';
    manualCopy.hidden = true;
    const request = { function: name, n: field.value };
    const words = library.spoken(request.function, request.n);
    if (words.error) { showError(words.error); return; }
    if (!renderMathml(request, words.text)) return;
    message.textContent = '';
    field.removeAttribute('aria-invalid');
    shown = request;
    setCopiesEnabled(true);
    announce(words.text);
    // The field's text passed the library's check: a whole number from 1 to 1000.
    const address = `#${name}/${Number(request.n.trim())}`;
    if (location.hash !== address) history.replaceState(null, '', address);
  }

  async function copy(notation, button) {
    if (!shown) return;
    const answer = library.identity(shown.function, shown.n, notation, 0);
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

  // "#cos/5" -> the field and the command; no address shows cos 5x. Further
  // parts ("#cos/5/steps") are left for the options still to come.
  function fromAddress() {
    if (location.hash.length > 1) {
      const [name, count = ''] = location.hash.slice(1).split('/');
      field.value = decoded(count);
      command(functionButtons.some((b) => b.dataset.function === name) ? name : 'cos');
    } else {
      command(lastFunction);
    }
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
    window.addEventListener('hashchange', () => {
      if (!shown || location.hash !== `#${shown.function}/${Number(shown.n.trim())}`) fromAddress();
    });
    // Long identities are broken to the formula's width: ask again when it changes.
    new ResizeObserver(() => {
      if (shown && Math.abs(formulaWidth() - renderedWidth) >= 1) {
        renderMathml(shown, formula.querySelector('math')?.getAttribute('alttext') ?? '');
      }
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
