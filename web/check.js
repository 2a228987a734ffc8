// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// "Проверить формулу" on the page: the typed identity (a chain, or a
// derivation one step a line) checked exactly by the library's check, the
// verdict and its explanation shown and announced, the formula as read shown
// as MathML. The library is started for it on the first check, so that
// opening the page costs nothing more.
'use strict';

(() => {
  const field = document.getElementById('check-field');
  const button = document.getElementById('check-button');
  const verdict = document.getElementById('check-verdict');
  const explanation = document.getElementById('check-explanation');
  const formula = document.getElementById('check-formula');
  const MATH = '<math xmlns="http://www.w3.org/1998/Math/MathML" display="block">';

  let library = null;

  // The explanation's lines come from the library, built from the model: their
  // MathML is the printer's own, never an echo of what was typed.
  function showLines(box, lines) {
    box.replaceChildren();
    for (const line of lines) {
      const p = document.createElement('p');
      p.innerHTML = line;
      box.append(p);
    }
  }

  function show(answer) {
    verdict.className = 'verdict';
    if (answer.error) {
      verdict.textContent = 'не прочитано';
      verdict.classList.add('wrong');
      explanation.replaceChildren();
      const p = document.createElement('p');
      p.textContent = answer.error;  // may quote what was typed: text, not markup
      explanation.append(p);
      formula.hidden = true;
      formula.replaceChildren();
      return;
    }
    showLines(verdict, [answer.text]);
    verdict.classList.add(answer.verdict === 'proved' ? 'right' : 'wrong');
    verdict.setAttribute('aria-label', answer.words.split('\n')[0]);
    showLines(explanation, answer.explanation ? answer.explanation.trimEnd().split('\n') : []);
    formula.innerHTML = answer.formula.split('\n').map((line) => MATH + line + '</math>').join('');
    formula.setAttribute('aria-label', 'Формула, как она прочитана: ' + answer.formulaWords);
    formula.hidden = false;
  }

  async function check() {
    if (!library) library = await createKelvado();
    show(library.check(field.value));
  }

  // The typed expression rewritten into the chosen form: the identity it proves.
  async function rewrite() {
    if (!library) library = await createKelvado();
    const into = document.getElementById('rewrite-into').value;
    const answer = library.rewrite(field.value, into);
    verdict.className = 'verdict';
    explanation.replaceChildren();
    formula.replaceChildren();
    if (answer.error) {
      verdict.textContent = 'не преобразуется';
      verdict.classList.add('wrong');
      const p = document.createElement('p');
      p.textContent = answer.error;  // may quote what was typed: text, not markup
      explanation.append(p);
      formula.hidden = true;
      return;
    }
    verdict.textContent = 'преобразовано';
    verdict.classList.add('right');
    verdict.removeAttribute('aria-label');
    formula.innerHTML = answer.text;  // the library's MathML, built from the model
    formula.setAttribute('aria-label', 'Преобразование');
    formula.hidden = false;
  }

  button.addEventListener('click', check);
  document.getElementById('rewrite-button').addEventListener('click', rewrite);
  field.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.shiftKey) {
      event.preventDefault();
      check();
    }
  });
})();
