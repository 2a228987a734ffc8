#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# MathML broken to a width, as headless chromium lays it out in a 1280 px
# window: kelvado-cli --format mathml --width 1264 (the page less its margins)
# for every function and n = 1..100; no row of any <mtable> reaches past the
# page's right edge, and in each the rows' right cells start at one x, the "="
# and the phantom "=" under it.
# Every row's content starts at one x: aligned at the "=", the right cells;
# at the left margin (a narrow box), the rows themselves. A cut number is a
# block of chunks inside its row, measured with it.
#
# Then the same in a phone's box of 344 px (360 less the margins), and at
# 1264 px for every other kind: the forms in one function of x and the
# reductions of powers and products, a sample of n up to 1000.
# usage: mathml_width_test.sh KELVADO_CLI [SCREENSHOT.png]
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# page NAME WINDOW BOX COMMAND...: a page of the MathML of each COMMAND (a
# quoted kelvado-cli argument list, --format mathml --width BOX added).
page() {
  local name=$1 window=$2 box=$3 tables=0 args
  shift 3
  {
    echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>broken</title>'
    echo '<style>body { margin: 8px; font-size: 16px; } #box { width: '"$box"'px; }</style></head><body><div id="box">'
    for args in "$@"; do
      # shellcheck disable=SC2086
      "$cli" $args --format mathml --width "$box" | sed "s|^|<div>|; s|\$|</div>|"
    done
    cat <<'JS'
</div><pre id="verdict">not run</pre><script>
const problems = [];
// The box's right edge: Chromium's window is 500 px at least.
const limit = document.getElementById('box').getBoundingClientRect().right;
let rows = 0;
document.querySelectorAll('math > mtable').forEach((table, index) => {
  let start = null;
  table.querySelectorAll(':scope > mtr').forEach((row) => {
    rows++;
    const cells = row.querySelectorAll(':scope > mtd');
    const first = cells[cells.length - 1].querySelector('mi, mn, mo');
    if (first === null) { problems.push(`table ${index}: an empty row`); return; }
    // Aligned: the right cell's "=" or phantom "="; at the margin, the row's first piece.
    const content = (cells.length === 2 ? cells[1].firstElementChild.firstElementChild : first).getBoundingClientRect();
    let edge = row.getBoundingClientRect().right;
    row.querySelectorAll('mi, mn, mo').forEach((e) => { edge = Math.max(edge, e.getBoundingClientRect().right); });
    if (edge > limit) problems.push(`table ${index}: a row reaches ${edge.toFixed(1)} px of ${limit}`);
    if (start === null) start = content.left;
    else if (Math.abs(content.left - start) > 0.5)
      problems.push(`table ${index}: a row starts at ${content.left.toFixed(1)}, the first at ${start.toFixed(1)}`);
  });
});
const tables = document.querySelectorAll('math > mtable').length;
document.getElementById('verdict').textContent =
  (problems.length === 0 && tables === EXPECTED && tables > 0 ? `PASS ${tables} tables, ${rows} rows, box to ${limit} px`
                                                : `FAIL ${tables} tables of EXPECTED\n` + problems.slice(0, 30).join('\n'));
</script></body></html>
JS
  } >"$work/$name.html"
  tables=$(grep -o '<math [^>]*><mtable' "$work/$name.html" | wc -l)
  sed -i "s/EXPECTED/$tables/g" "$work/$name.html"
  browser=(chromium --headless --disable-gpu --no-first-run --disable-background-networking
           --disable-component-update --disable-sync --user-data-dir="$work/profile" --window-size="$window,2000")
  [ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)
  timeout 200 "${browser[@]}" --dump-dom "file://$work/$name.html" >"$work/$name.dom" 2>"$work/browser.log" ||
    { echo "FAIL: chromium: $(tail -5 "$work/browser.log")" >&2; return 1; }
  verdict=$(perl -0777 -ne 'print $1 if m{<pre id="verdict">(.*?)</pre>}s' "$work/$name.dom")
  echo "$name: $verdict" | head -32
  [[ $verdict == PASS* ]]
}

mixed=()
for function in cos sin tn ctg ch sh th cth; do mixed+=("$function 1..100"); done
others=()
for n in 7 40 100 300; do
  for function in cos sin ch sh; do
    others+=("$function $n --in cos" "$function $n --in sin" "$function $n --in ch" "$function $n --in sh")
  done
  others+=("tn $n --in tn" "th $n --in th")
done
for power in 'cos^5' 'sin^40' 'ch^100' 'sh^100' 'cos^200' 'cos^1000' 'sin^300*cos^700' 'ch^3*sh^40'; do
  others+=("$power")
done
# Only the forms that exist: a form that does not is refused, and left out.
valid=()
for args in "${others[@]}"; do
  # shellcheck disable=SC2086
  "$cli" $args >/dev/null 2>&1 && valid+=("$args")
done
status=0
page wide 1280 1264 "${mixed[@]}" || status=1
page phone 360 344 "${mixed[@]}" "${valid[@]}" || status=1
page wide_others 1280 1264 "${valid[@]}" || status=1
if [ $# -ge 2 ]; then
  timeout 120 chromium --headless --disable-gpu --no-sandbox --user-data-dir="$work/profile" --window-size=360,2000 \
    --hide-scrollbars --screenshot="$2" "file://$work/phone.html" >/dev/null 2>&1 || echo "no screenshot" >&2
fi
exit $status
