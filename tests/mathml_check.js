// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Run by the browser on the page of identities once it is laid out: checks how
// the browser rendered every math element and writes the verdict into the
// page's verdict element: "PASS" and the count, or "FAIL" and one line a miss.
(() => {
  const MATHML = 'http://www.w3.org/1998/Math/MathML';
  const KNOWN = new Set(['math', 'mrow', 'mi', 'mn', 'mo', 'msup', 'mfrac']);
  // Operators that take no room of their own: function application, invisible times.
  const INVISIBLE = new Set(['\u2061', '\u2062']);
  const misses = [];
  const rounding = 0.5;  // layout positions are fractional

  // Where `element` and everything inside it were drawn.
  function extent(element) {
    let { left, right, top, bottom } = element.getBoundingClientRect();
    for (const inner of element.querySelectorAll('*')) {
      const box = inner.getBoundingClientRect();
      left = Math.min(left, box.left);
      right = Math.max(right, box.right);
      top = Math.min(top, box.top);
      bottom = Math.max(bottom, box.bottom);
    }
    return { left, right, top, bottom };
  }

  // The baseline of `element`'s row: a zero-size mspace placed after it sits on it.
  function baselineAfter(element) {
    const probe = document.createElementNS(MATHML, 'mspace');
    element.after(probe);
    const y = probe.getBoundingClientRect().top;
    probe.remove();
    return y;
  }

  const identities = document.querySelectorAll('div.identity');
  for (const div of identities) {
    const name = div.dataset.name;
    const miss = (what) => misses.push(`${name}: ${what}`);
    const maths = div.getElementsByTagNameNS(MATHML, 'math');
    if (maths.length !== 1) { miss(`${maths.length} math elements`); continue; }
    const math = maths[0];
    const display = getComputedStyle(math).display;
    if (display !== 'block math') miss(`math is displayed as "${display}"`);
    const mathBox = math.getBoundingClientRect();

    for (const element of [math, ...math.querySelectorAll('*')]) {
      const tag = element.localName;
      if (element.namespaceURI !== MATHML || !KNOWN.has(tag)) { miss(`unknown <${tag}>`); continue; }
      if (!getComputedStyle(element).display.includes('math')) miss(`<${tag}> not laid out as math`);
      const box = element.getBoundingClientRect();
      const invisible = tag === 'mo' && INVISIBLE.has(element.textContent);
      if (!invisible && (box.width <= 0 || box.height <= 0))
        miss(`<${tag}>${element.textContent}</${tag}> has no box`);
      if (box.left < mathBox.left - rounding || box.right > mathBox.right + rounding ||
          box.top < mathBox.top - rounding || box.bottom > mathBox.bottom + rounding)
        miss(`<${tag}>${element.textContent}</${tag}> lies outside its <math>`);
    }

    const powers = math.getElementsByTagNameNS(MATHML, 'msup');
    const fractions = math.getElementsByTagNameNS(MATHML, 'mfrac');
    if (powers.length !== Number(div.dataset.powers))
      miss(`${powers.length} msup for ${div.dataset.powers} powers`);
    if (fractions.length !== Number(div.dataset.fractions))
      miss(`${fractions.length} mfrac for ${div.dataset.fractions} fractions`);

    for (const power of powers) {
      if (power.children.length !== 2) { miss('msup without base and exponent'); continue; }
      const base = extent(power.children[0]);
      const exponent = extent(power.children[1]);
      const baseline = baselineAfter(power);
      const label = `${power.children[0].textContent}^${power.children[1].textContent}`;
      if (exponent.bottom > baseline - 1 + rounding)
        miss(`${label}: exponent box ends at ${exponent.bottom}, base baseline ${baseline}`);
      if (exponent.left < base.right - rounding) miss(`${label}: exponent not right of its base`);
    }

    for (const fraction of fractions) {
      if (fraction.children.length !== 2) { miss('mfrac without two parts'); continue; }
      const numerator = extent(fraction.children[0]);
      const denominator = extent(fraction.children[1]);
      if (numerator.bottom > denominator.top + rounding)
        miss(`numerator ends at ${numerator.bottom}, denominator starts at ${denominator.top}`);
    }
  }

  const verdict = document.getElementById('verdict');
  verdict.textContent = misses.length === 0 && identities.length > 0
      ? `PASS ${identities.length}`
      : ['FAIL', `identities: ${identities.length}`, ...misses].join('\n');
})();
