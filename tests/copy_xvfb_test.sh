#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# The built program in a real X server: the formula area's copy menu opened by a
# right click and worked with the keyboard, and the X clipboard read back with
# xclip as another program would: MathML in both of its types, the picture as a
# PNG whose right side is what the window shows.
# usage: copy_xvfb_test.sh path/to/kelvado [folder for the screenshots]
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"
shots=${2:-}

xvfb_start
app_start "$1"

# clip TYPE: what the clipboard offers as TYPE.
clip() { xclip -selection clipboard -o -t "$1"; }
# Puts a text on the clipboard that no entry of the menu could have put there.
clip_sentinel() {
  printf 'left by someone else' | xclip -selection clipboard -i
  wait_for "the sentinel on the clipboard" test "$(clip UTF8_STRING 2>/dev/null)" = "left by someone else"
}
# menu_entry N: opens the formula area's menu and picks its N-th entry by keyboard.
menu_entry() {
  click_menu
  local keys=()
  for _ in $(seq "$1"); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
}
# The menu stands right of and below the pointer: a light box over the window.
menu_shown() { [ "$(colours "$SHOT" 385 125 60 30 | awk '$2 == "#FFFFFF" { n += $1 } END { print n + 0 }')" -lt 1800 ]; }
click_menu() {
  xdotool mousemove $((WIN_X + 380)) $((WIN_Y + 120)) click 3
  wait_for "the copy menu open" menu_shown
}
command() {  # command N BUTTON_Y: types n and presses a function button
  click_at 150 70
  xdotool key ctrl+a type "$1"
  click_at 55 "$2"
}

# Before the first command every entry is disabled: choosing one copies nothing.
clip_sentinel
menu_entry 3
xdotool key Escape
menu_entry 4
xdotool key Escape
sleep 0.3  # what is being checked is that nothing arrives
[ "$(clip UTF8_STRING)" = "left by someone else" ] || fail "a disabled entry copied"

# tn(2x): "Копировать в MathML", the third entry.
command 2 156
bar_drawn() { [ "$(colours "$SHOT" $((202 + 11)) $((59 + 42)) 55 1)" = "55 #000000" ]; }
wait_for "tn(2x) drawn" bar_drawn
click_menu
[ -n "$shots" ] && cp "$SHOT" "$shots/copy_menu.png"
xdotool key Down Down Down Return
tn2='<math xmlns="http://www.w3.org/1998/Math/MathML" display="block"><mrow><mi>tn</mi><mo rspace="0.1667em">&#x2061;</mo><mrow><mn>2</mn><mo>&#x2062;</mo><mi>x</mi></mrow><mo>=</mo><mfrac><mrow><mn>2</mn><mo rspace="0.1667em">&#x2062;</mo><mi>tn</mi><mo rspace="0.1667em">&#x2061;</mo><mi>x</mi></mrow><mrow><mn>1</mn><mo>&#x2212;</mo><msup><mi>tn</mi><mn>2</mn></msup><mo rspace="0.1667em">&#x2061;</mo><mi>x</mi></mrow></mfrac></mrow></math>'
mathml_copied() { [ "$(clip application/mathml+xml 2>/dev/null)" = "$tn2" ]; }
wait_for "the MathML of tn(2x) as application/mathml+xml" mathml_copied
[ "$(clip UTF8_STRING)" = "$tn2" ] || fail "the plain text is not the MathML: $(clip UTF8_STRING)"
clip TARGETS | grep -qx 'text/plain' || fail "no text/plain target: $(clip TARGETS | tr '\n' ' ')"

# "Копировать как рисунок", the fourth entry: a 153 x 82 PNG whose columns from
# 74 on are the formula area's, row for row.
menu_entry 4
picture_copied() { clip TARGETS 2>/dev/null | grep -qx image/png; }
wait_for "a picture on the clipboard" picture_copied
clip image/png >"$XVFB_TMP/tn2.png"
[ "$(identify -format '%m %wx%h' "$XVFB_TMP/tn2.png")" = "PNG 153x82" ] ||
  fail "the picture of tn(2x) is $(identify -format '%m %wx%h' "$XVFB_TMP/tn2.png")"
grab "$XVFB_TMP/screen.png"
# same_pixels PICTURE SHIFT WIDTH HEIGHT: the picture's columns from SHIFT on
# against the formula area on the screen (client 202, 59).
same_pixels() {
  convert "$1" -crop "$3x$4+$2+0" +repage "$XVFB_TMP/right.png"
  convert "$XVFB_TMP/screen.png" -crop "$3x$4+$((WIN_X + 202))+$((WIN_Y + 59))" +repage \
    "$XVFB_TMP/area.png"
  local differ
  differ=$(compare -metric AE "$XVFB_TMP/right.png" "$XVFB_TMP/area.png" null: 2>&1) || true
  [ "$differ" = "0" ] || fail "$1: $differ pixels differ from the formula area"
}
same_pixels "$XVFB_TMP/tn2.png" 74 79 82
[ -n "$shots" ] && cp "$XVFB_TMP/tn2.png" "$shots/copied_tn2x.png"

# cos(20x), far wider than the area, copied while scrolled to the end: the whole
# identity, 1869 x 60, its columns from 99 on what the area shows at position 0.
command 20 104
long_line() { [ "$(ink "$SHOT" $((202 + 30)) $((59 + 20)) 337 20)" -gt 300 ]; }
wait_for "cos(20x) drawn" long_line
grab "$XVFB_TMP/screen.png"
click_at 150 70
xdotool key Tab Tab Tab Tab Tab End
last_x_only() { [ "$(ink "$SHOT" $((202 + 30)) $((59 + 20)) 337 20)" -eq 0 ]; }
wait_for "cos(20x) scrolled to its end" last_x_only
clip_sentinel
menu_entry 4
wait_for "the picture of cos(20x)" picture_copied
clip image/png >"$XVFB_TMP/cos20.png"
[ "$(identify -format '%wx%h' "$XVFB_TMP/cos20.png")" = "1869x60" ] ||
  fail "the picture of cos(20x) is $(identify -format '%wx%h' "$XVFB_TMP/cos20.png")"
same_pixels "$XVFB_TMP/cos20.png" 99 367 60
[ -n "$shots" ] && cp "$XVFB_TMP/cos20.png" "$shots/copied_cos20x.png"

# Pasted where a user would look at it: an image viewer shows the clipboard's PNG.
if [ -n "$shots" ]; then
  clip image/png | display -geometry +0+420 png:- &
  viewer=$!
  sleep 2
  grab "$shots/pasted_cos20x_screen.png"
  kill "$viewer"
fi

echo "copy_xvfb_test: 1 passed, 0 failed"
