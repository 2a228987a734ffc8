#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# MathML broken to a width, as headless chromium lays it out in a 1280 px
# window: kelvado-cli --format mathml --width 1264 (the page less its margins)
# for every function and n = 1..100; no row of any <mtable> reaches past the
# page's right edge, and in each the rows' right cells start at one x, the "="
# and the phantom "=" under it.
# usage: mathml_width_test.sh KELVADO_CLI [SCREENSHOT.png]
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page=$work/broken.html
{
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>broken</title>'
  echo '<style>body { margin: 8px; font-size: 16px; }</style></head><body>'
  for function in cos sin tn ctg ch sh th cth; do
    "$cli" "$function" 1..100 --format mathml --width 1264 | sed "s|^|<div data-name=\"$function\">|; s|\$|</div>|"
  done
  cat <<'JS'
<pre id="verdict">not run</pre><script>
const problems = [];
const limit = document.documentElement.clientWidth;
let rows = 0;
document.querySelectorAll('mtable').forEach((table, index) => {
  let start = null;
  table.querySelectorAll('mtr').forEach((row) => {
    rows++;
    const right = row.getBoundingClientRect().right;
    const cells = row.querySelectorAll('mtd');
    const content = cells[1].firstElementChild.firstElementChild.getBoundingClientRect();
    let edge = right;
    row.querySelectorAll('mi, mn, mo').forEach((e) => { edge = Math.max(edge, e.getBoundingClientRect().right); });
    if (edge > limit) problems.push(`table ${index}: a row reaches ${edge.toFixed(1)} px of ${limit}`);
    if (start === null) start = content.left;
    else if (Math.abs(content.left - start) > 0.5)
      problems.push(`table ${index}: a row starts at ${content.left.toFixed(1)}, the first at ${start.toFixed(1)}`);
  });
});
const tables = document.querySelectorAll('mtable').length;
document.getElementById('verdict').textContent =
  (problems.length === 0 && tables === 800 ? `PASS ${tables} tables, ${rows} rows, page ${limit} px`
                                           : `FAIL ${tables} tables\n` + problems.slice(0, 30).join('\n'));
</script></body></html>
JS
} >"$page"
browser=(chromium --headless --disable-gpu --no-first-run --disable-background-networking
         --disable-component-update --disable-sync --user-data-dir="$work/profile" --window-size=1280,2000)
[ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)
timeout 200 "${browser[@]}" --dump-dom "file://$page" >"$work/dom.html" 2>"$work/browser.log" ||
  { echo "FAIL: chromium: $(tail -5 "$work/browser.log")" >&2; exit 1; }
verdict=$(perl -0777 -ne 'print $1 if m{<pre id="verdict">(.*?)</pre>}s' "$work/dom.html")
echo "$verdict" | head -32
if [ $# -ge 2 ]; then
  timeout 120 "${browser[@]}" --hide-scrollbars --screenshot="$2" "file://$page" >/dev/null 2>&1 || echo "no screenshot" >&2
fi
[[ $verdict == PASS* ]]
