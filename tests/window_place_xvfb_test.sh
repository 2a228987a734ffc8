#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# The main window on a 1280x1024 screen: at scale 1 where it always stood
# (192, 161); at scale 2, where that place would put its right edge past the
# screen's, inside the screen; its derivation window inside the screen too.
# usage: window_place_xvfb_test.sh path/to/kelvado
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"
BIN=$1
xvfb_start 1280x1024x24

inside() {  # inside X Y W H: the rectangle lies on the 1280x1024 screen
  [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 1280 ] && [ $(($2 + $4)) -le 1024 ]
}

app_start "$BIN"
check "at scale 1 the window's client area is at 192,161, not $WIN_X,$WIN_Y" \
  [ "$WIN_X,$WIN_Y" = "192,161" ]
check "at scale 1 the window is 609x383, not ${WIN_W}x$WIN_H" [ "${WIN_W}x$WIN_H" = "609x383" ]
app_stop

QT_SCALE_FACTOR=2 app_start "$BIN"
check "at scale 2 the window is 1218x766, not ${WIN_W}x$WIN_H" [ "${WIN_W}x$WIN_H" = "1218x766" ]
check "at scale 2 the window ($WIN_X,$WIN_Y ${WIN_W}x$WIN_H) lies inside the screen" \
  inside "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
# cos 20x, then its derivation window by Ctrl+D.
xdotool mousemove $((WIN_X + 300)) $((WIN_Y + 140)) click 1
xdotool key ctrl+a type 20
xdotool mousemove $((WIN_X + 110)) $((WIN_Y + 208)) click 1
sleep 0.3
xdotool key ctrl+d
derivation=$(timeout 10 xdotool search --sync --onlyvisible --name '^Вывод: cos 20x$' | head -1) ||
  fail "no derivation window for cos 20x"
eval "$(xdotool getwindowgeometry --shell "$derivation")"
check "at scale 2 the derivation window ($X,$Y ${WIDTH}x$HEIGHT) lies inside the screen" \
  inside "$X" "$Y" "$WIDTH" "$HEIGHT"
summary window_place_xvfb_test
