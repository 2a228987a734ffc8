#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# The built program in a real X server: its window where it must be, a number
# typed and cos clicked, and the formula seen on the screen; the fraction of the
# focused ctg button, tn with its bar, and scrolling by keyboard.
# usage: window_xvfb_test.sh path/to/kelvado
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"

xvfb_start
app_start "$1"

# The window at its place and size (no window manager here, so no frame).
check "window at 192,161, not $WIN_X,$WIN_Y" [ "$WIN_X,$WIN_Y" = "192,161" ]
check "window is 609x383, not ${WIN_W}x$WIN_H" [ "${WIN_W}x$WIN_H" = "609x383" ]

# Formula area (client coordinates) and its rows.
AREA=(202 59 367 117)
line_ink() { ink "$SHOT" 202 $((59 + 20)) 367 20; }
has_line() { [ "$(line_ink)" -gt 100 ]; }

# Before any command the cover shows a plain white rectangle.
grab "$XVFB_TMP/start.png"
check "the cover is plain" [ "$(ink "$XVFB_TMP/start.png" "${AREA[@]}")" -eq 0 ]

# The picture area shows the stored picture from the first show: many colours
# where the grid lands on its bitmap (columns and rows from 1, so client 105,99).
picture_colours() { colours "$SHOT" 105 99 84 71 | wc -l; }
has_picture() { [ "$(picture_colours)" -ge 50 ]; }
wait_for "the picture painted in the picture area" has_picture

# The ctg button has the focus from the start: Space draws ctg x over 1, whose
# numerator row takes the bar from x = 11 to 50.
xdotool mousemove $((WIN_X + 300)) $((WIN_Y + 300))
xdotool key space
ctg_bar() { [ "$(colours "$SHOT" $((202 + 11)) $((59 + 42)) 40 1)" = "40 #000000" ]; }
wait_for "Space at start draws ctg(x)" ctg_bar
check "ctg(x)'s bar ends at 50" [ "$(ink "$SHOT" $((202 + 51)) $((59 + 42)) 300 1)" -eq 0 ]

# Type 5 into the n field and press cos.
click_at 150 70
xdotool key ctrl+a type 5
click_at 55 104
wait_for "cos(5x) drawn" has_line
check "cos(5x) is only white and black" only_white_and_black "$SHOT" "${AREA[@]}"
check "no ink below the line" [ "$(ink "$SHOT" 202 $((59 + 45)) 367 72)" -eq 0 ]


# tn with n = 2: a fraction whose bar stands on row 42 from x = 11 to 65.
bar_drawn() {
  [ "$(colours "$SHOT" $((202 + 11)) $((59 + 42)) 55 1)" = "55 #000000" ]
}
click_at 150 70
xdotool key ctrl+a type 2
click_at 55 156
wait_for "tn(2x) drawn with its bar" bar_drawn
check "bar starts at x = 11" [ "$(ink "$SHOT" $((202 + 10)) $((59 + 42)) 1 1)" -eq 0 ]
check "bar ends at x = 65" [ "$(ink "$SHOT" $((202 + 66)) $((59 + 42)) 301 1)" -eq 0 ]
check "tn(2x) is only white and black" only_white_and_black "$SHOT" "${AREA[@]}"

# cos(20x) runs far past the area; the scroll bar, reached by Tab from the n
# field past the four buttons, goes to its end with End: only the last "x" is left.
click_at 150 70
xdotool key ctrl+a type 20
click_at 55 104
far_ink() { ink "$SHOT" $((202 + 30)) $((59 + 20)) 337 20; }
long_line() { [ "$(far_ink)" -gt 300 ]; }
wait_for "cos(20x) drawn" long_line
click_at 150 70
xdotool key Tab Tab Tab Tab Tab End
last_x_only() {
  [ "$(far_ink)" -eq 0 ] && [ "$(ink "$SHOT" $((202 + 12)) $((59 + 20)) 12 20)" -gt 10 ]
}
wait_for "cos(20x) scrolled to its last character" last_x_only

summary window_xvfb_test
