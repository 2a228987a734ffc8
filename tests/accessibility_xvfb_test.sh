#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
# The built program read by a real assistive-technology client: the window in
# its own X server, on a private session bus with the AT-SPI bus and registry,
# read and driven by atspi_client.py (python3-pyatspi, xdotool, xclip).
# usage: accessibility_xvfb_test.sh path/to/kelvado
set -euo pipefail
here=$(dirname "$0")

# A session bus of our own, so that nothing of the caller's desktop is read,
# in a runtime folder of our own, where the accessibility bus puts its socket:
# another run at the same time has its own.
if [ -z "${KELVADO_PRIVATE_BUS:-}" ]; then
  source "$here/runtime_dir.sh"
  status=0
  env KELVADO_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@" || status=$?
  exit "$status"
fi

source "$here/xvfb_lib.sh"
xvfb_start
# The accessibility bus first, so that the program finds it when it starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
app_start "$1"
# No window manager here: give the window the input focus, as one would.
xdotool windowfocus --sync "$WIN"

WIN_X=$WIN_X WIN_Y=$WIN_Y /usr/bin/python3 "$here/atspi_client.py" ||
  fail "the AT-SPI client failed; the program said: $(cat "$XVFB_TMP/app.log")"
