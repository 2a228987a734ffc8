#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
# The derivation window in a real X server with real key presses, read by a
# real assistive-technology client: opened from the formula area's menu by
# keyboard, its title and its first and last steps read over AT-SPI, Ctrl+C
# read back with xclip, Escape closes it (derivation_atspi.py does the work).
# usage: derivation_xvfb_test.sh path/to/kelvado [folder for the screenshot]
set -euo pipefail
here=$(dirname "$0")

# A session bus and a runtime folder of our own: the accessibility bus keeps
# its socket there, and the other AT-SPI test may be running beside this one.
if [ -z "${KELVADO_PRIVATE_BUS:-}" ]; then
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  status=0
  env KELVADO_PRIVATE_BUS=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi

source "$here/xvfb_lib.sh"
xvfb_start 1280x1024x24
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
app_start "$1"
xdotool windowfocus --sync "$WIN"

# The client: the derivation window's, or another window's (ATSPI_CLIENT, as
# check_xvfb_test.sh gives it).
WIN_X=$WIN_X WIN_Y=$WIN_Y SHOTS=${2:-} /usr/bin/python3 "$here/${ATSPI_CLIENT:-derivation_atspi.py}" ||
  fail "the AT-SPI client failed; the program said: $(cat "$XVFB_TMP/app.log")"
