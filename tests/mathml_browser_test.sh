#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# A real renderer reads the MathML: headless chromium loads a page of every
# identity and mathml_check.js reports how each one was laid out.
# usage: mathml_browser_test.sh MATHML_PAGE_PROGRAM [SCREENSHOT.png]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/runtime_dir.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"; remove_runtime_dir' EXIT

mapfile -t lines < <("$1")
[ "${#lines[@]}" -eq 80 ] || { echo "FAIL: ${#lines[@]} identities, not 80" >&2; exit 1; }

page=$work/identities.html
{
  echo '<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>Kelvado MathML</title>'
  # As wide as the longest identity, so that every <math> box holds its row.
  echo '<style>body { font: 18px serif; margin: 8px; width: max-content; }'
  echo 'div.identity span { font: 12px sans-serif; }</style>'
  echo '</head><body>'
  for line in "${lines[@]}"; do
    IFS=$'\t' read -r name powers fractions mathml <<<"$line"
    echo "<div class=\"identity\" data-name=\"$name\" data-powers=\"$powers\"" \
         "data-fractions=\"$fractions\"><span>$name</span>$mathml</div>"
  done
  echo '<pre id="verdict">not run</pre><script>'
  cat "$here/mathml_check.js"
  echo '</script></body></html>'
} >"$page"

browser=(chromium --headless --disable-gpu --no-first-run --disable-background-networking
         --disable-component-update --disable-sync --user-data-dir="$work/profile")
[ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)

timeout 120 "${browser[@]}" --dump-dom "file://$page" >"$work/dom.html" 2>"$work/browser.log" ||
  { echo "FAIL: chromium: $(tail -5 "$work/browser.log")" >&2; exit 1; }
verdict=$(perl -0777 -ne 'print $1 if m{<pre id="verdict">(.*?)</pre>}s' "$work/dom.html")
head -40 <<<"$verdict"

if [ $# -ge 2 ]; then
  timeout 120 "${browser[@]}" --hide-scrollbars --window-size=1900,3400 \
    --screenshot="$2" "file://$page" >/dev/null 2>&1 || echo "no screenshot" >&2
fi

[ "$(head -1 <<<"$verdict")" = "PASS 80" ] || exit 1
