# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# Helpers for tests of the real window: an X server of their own, the program in
# it, input through xdotool and the screen read back through ImageMagick's import
# (xwd was seen to show the popup menu as a black box).
# Source this file; every function fails loudly.

set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/runtime_dir.sh"
XVFB_TMP=$(mktemp -d)
XVFB_PID=
APP_PID=
WIN=
WIN_X=0
WIN_Y=0

# Checks that held so far; a failing one ends the script.
CHECKS_PASSED=0
fail() {
  echo "FAIL: $* (after $CHECKS_PASSED checks passed)" >&2
  exit 1
}

# check DESCRIPTION COMMAND...: one check, counted; fails the script if COMMAND fails.
check() {
  local what=$1
  shift
  "$@" || fail "$what"
  CHECKS_PASSED=$((CHECKS_PASSED + 1))
}

# summary NAME: the closing line, with the number of checks that ran.
summary() { echo "$1: $CHECKS_PASSED passed, 0 failed"; }

xvfb_cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$XVFB_TMP"
  remove_runtime_dir
}
trap xvfb_cleanup EXIT

# xvfb_start [WIDTHxHEIGHTxDEPTH]: starts Xvfb (1024x768x24 unless told) on a free
# display number and exports DISPLAY.
xvfb_start() {
  # A new file for each server, made empty here: the redirection below runs in
  # the child, maybe after the wait has begun, and a second server's wait
  # must not read the first one's number (seen under load: Weston's X11
  # back end then met the ended server, "Weston did not start").
  # A server that has told its number is also asked for its screen before it
  # counts as up: under load one was seen to tell ":0" and then refuse every
  # client (another test's server on :0 going down at the same moment); such
  # a server is ended and another one started, three times at the most.
  XVFB_SCREEN=${1:-1024x768x24}
  local number attempt
  for attempt in 1 2 3; do
    number=$(mktemp -p "$XVFB_TMP" display.XXXXXX)
    Xvfb -displayfd 3 -screen 0 "$XVFB_SCREEN" -nolisten tcp 3>"$number" 2>"$XVFB_TMP/xvfb.log" &
    XVFB_PID=$!
    # Xvfb writes its display number once it takes clients.
    await_ready "$XVFB_PID" test -s "$number" ||
      fail "Xvfb did not start: $(cat "$XVFB_TMP/xvfb.log")"
    export DISPLAY=":$(cat "$number")"
    if KELVADO_READY_SECONDS=10 await_ready "$XVFB_PID" xdotool getdisplaygeometry >/dev/null 2>&1; then
      return 0
    fi
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  done
  fail "Xvfb told display $DISPLAY but took no client: $(cat "$XVFB_TMP/xvfb.log")"
}

# window_shown NAME: the first visible window named NAME, into WIN.
window_shown() { WIN=$(xdotool search --onlyvisible --name "$1" | head -1) && [ -n "$WIN" ]; }

# app_start BINARY: starts the program and waits for its window "Kelvado", for
# as long as the program runs.
app_start() {
  local attempt
  for attempt in 1 2; do
    QT_QPA_PLATFORM=xcb "$1" >"$XVFB_TMP/app.log" 2>&1 &
    APP_PID=$!
    await_ready "$APP_PID" window_shown '^Kelvado$' && break
    # A server that answered a moment ago and refuses the program (seen
    # twice under load): a new server, and the program once more.
    if [ "$attempt" = 1 ] && grep -q 'could not connect to display' "$XVFB_TMP/app.log"; then
      kill "$XVFB_PID" 2>/dev/null || true
      wait "$XVFB_PID" 2>/dev/null || true
      xvfb_start "$XVFB_SCREEN"
      continue
    fi
    fail "no window named Kelvado: $(cat "$XVFB_TMP/app.log")"
  done
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  WIN_X=$X
  WIN_Y=$Y
  WIN_W=$WIDTH
  WIN_H=$HEIGHT
}

# Ends the program that app_start started, so that another can start.
app_stop() {
  [ -n "$APP_PID" ] || return 0
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
}

# grab FILE: the whole screen as PNG.
grab() { import -window root "$1"; }

# Client-area coordinates of the window to screen coordinates.
click_at() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)) click 1; }

# colours FILE X Y W H: "count colour" lines of the region (client coordinates).
colours() {
  convert "$1" -crop "$4x$5+$((WIN_X + $2))+$((WIN_Y + $3))" +repage -depth 8 \
    -format %c histogram:info:- | sed -E 's/^ *([0-9]+):.*(#[0-9A-F]{6}).*/\1 \2/'
}

# ink FILE X Y W H: how many pixels of the region are not white.
ink() {
  colours "$@" | awk '$2 != "#FFFFFF" { n += $1 } END { print n + 0 }'
}

# only_white_and_black FILE X Y W H: fails if any other colour is in the region.
only_white_and_black() {
  local other
  other=$(colours "$@" | awk '$2 != "#FFFFFF" && $2 != "#000000"')
  [ -z "$other" ] || fail "the region $2,$3 ${4}x$5 holds other colours: $other"
}

# wait_for DESCRIPTION COMMAND...: re-grabs the screen to $SHOT until COMMAND succeeds.
SHOT=
wait_for() {
  local what=$1
  shift
  SHOT="$XVFB_TMP/shot.png"
  # Until the program is seen to end, or 60 s (KELVADO_WAIT_SECONDS) pass:
  # a loaded machine draws late, and the deadline only ends a wait for what
  # never comes.
  local deadline=$((SECONDS + ${KELVADO_WAIT_SECONDS:-60}))
  while :; do
    grab "$SHOT"
    if "$@"; then
      CHECKS_PASSED=$((CHECKS_PASSED + 1))
      return 0
    fi
    [ -z "$APP_PID" ] || kill -0 "$APP_PID" 2>/dev/null || break
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  fail "timed out waiting for: $what"
}
