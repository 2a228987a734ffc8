#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# The built program as a native Wayland client (QT_QPA_PLATFORM=wayland) on
# Weston, driven over AT-SPI by wayland_client.py on a private session bus:
#   1. Weston's headless back end at scale 1: the four commands, the formula
#      area pixel for pixel the 1x reference;
#   2. the same at scale 2 ([output] scale=2 in a weston.ini of the test): drawn
#      at device resolution, and the very pixels the window shows under Xvfb at
#      QT_SCALE_FACTOR=2;
#   3. Weston's X11 back end in an Xvfb, which has the input seat the headless
#      one lacks: real key presses copy, wl-paste reads the Wayland clipboard.
# Each Weston gets an XDG_RUNTIME_DIR of its own, and --idle-time=0 (else it
# stops repainting after 300 s without input).
# usage: window_wayland_test.sh path/to/kelvado path/to/tests/reference
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# A session bus of our own, so that nothing of the caller's desktop is read,
# in a runtime folder of our own: without one the accessibility bus's socket is
# ~/.cache/at-spi/bus, which another run at the same time replaces.
if [ -z "${KELVADO_PRIVATE_BUS:-}" ]; then
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  env KELVADO_PRIVATE_BUS=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash "$0" "$@" ||
    status=$?
  rm -rf "$runtime"
  exit "$status"
fi

source "$here/xvfb_lib.sh"
BIN=$1
REF=$2
WESTON_PID=
WESTON_LOG=

cleanup() {
  app_stop
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null || true
  xvfb_cleanup
}
trap cleanup EXIT

# The accessibility bus first, so that the program finds it when it starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# weston_start SCALE BACKEND_OPTIONS...: Weston with a plain background and no
# panel, in a runtime folder of its own; exports WAYLAND_DISPLAY.
weston_start() {
  local scale=$1
  shift
  export XDG_RUNTIME_DIR
  XDG_RUNTIME_DIR=$(mktemp -d -p "$XVFB_TMP")
  chmod 700 "$XDG_RUNTIME_DIR"
  cat >"$XDG_RUNTIME_DIR/weston.ini" <<EOF
[shell]
panel-position=none
background-color=0xff404040

[output]
name=headless
scale=$scale

[output]
name=screen0
scale=$scale
EOF
  WESTON_LOG=$XDG_RUNTIME_DIR/weston.log
  weston "$@" --use-pixman --debug --idle-time=0 --socket=wayland-test \
    --config="$XDG_RUNTIME_DIR/weston.ini" >"$WESTON_LOG" 2>&1 &
  WESTON_PID=$!
  # Its socket is its ready signal: Weston makes it once it takes clients.
  await_ready "$WESTON_PID" test -S "$XDG_RUNTIME_DIR/wayland-test" ||
    fail "Weston did not start: $(cat "$WESTON_LOG")"
  export WAYLAND_DISPLAY=wayland-test
}

weston_stop() {
  [ -n "$WESTON_PID" ] || return 0
  kill "$WESTON_PID" 2>/dev/null || true
  wait "$WESTON_PID" 2>/dev/null || true
  WESTON_PID=
}

# client PLATFORM ARGS...: the program on PLATFORM, read and driven by wayland_client.py.
client() {
  local platform=$1
  shift
  QT_QPA_PLATFORM=$platform "$BIN" >"$XVFB_TMP/app.log" 2>&1 &
  APP_PID=$!
  /usr/bin/python3 "$here/wayland_client.py" "$@" ||
    fail "wayland_client.py $* failed; the program said: $(cat "$XVFB_TMP/app.log"); Weston: $(tail -n 5 "$WESTON_LOG" 2>/dev/null)"
  CHECKS_PASSED=$((CHECKS_PASSED + 1))
  app_stop
}

areas=$XVFB_TMP/areas
mkdir -p "$areas/wayland-1" "$areas/wayland-2" "$areas/xvfb-2"

weston_start 1 --backend=headless-backend.so --width=1024 --height=768
client wayland pixels 1 "$REF" "$areas/wayland-1"
weston_stop

# 1024x768 logical pixels, 2048x1536 on the output.
weston_start 2 --backend=headless-backend.so --width=1024 --height=768
client wayland pixels 2 "$REF" "$areas/wayland-2"
weston_stop

# The same commands under Xvfb at QT_SCALE_FACTOR=2, read from the X screen.
xvfb_start 2048x1536x24
KELVADO_SCREEN=x11 QT_SCALE_FACTOR=2 client xcb pixels 2 "$REF" "$areas/xvfb-2"
for f in "$areas"/xvfb-2/*.png; do
  d=$(compare -metric AE "$f" "$areas/wayland-2/${f##*/}" null: 2>&1 || true)
  check "${f##*/} at scale 2 the same on Wayland as under Xvfb ($d pixels differ)" [ "$d" = 0 ]
done
kill "$XVFB_PID" 2>/dev/null || true
wait "$XVFB_PID" 2>/dev/null || true

# Weston in a window of an Xvfb: xdotool's key presses reach it there.
xvfb_start 1024x768x24
weston_start 1 --backend=x11-backend.so --width=1024 --height=768
weston_shown() { weston_window=$(xdotool search --classname weston | head -1) && [ -n "$weston_window" ]; }
await_ready "$WESTON_PID" weston_shown || fail "no Weston window in the Xvfb: $(cat "$WESTON_LOG")"
xdotool windowfocus --sync "$weston_window"
client wayland copies "$REF"
weston_stop

if [ -n "${KELVADO_SHOTS:-}" ]; then
  mkdir -p "$KELVADO_SHOTS"
  cp -r "$areas"/* "$KELVADO_SHOTS"/
fi
summary window_wayland_test
