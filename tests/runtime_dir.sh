# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# Sourced by every test that starts a bus, an X server or a compositor: a
# private XDG_RUNTIME_DIR, so that two test runs at once (or a test and the
# user's desktop) never meet on one bus socket, accessibility bus or Wayland
# socket. remove_runtime_dir removes it; tests that set their own EXIT trap
# call it from there.

KELVADO_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kelvado-runtime.XXXXXX")
chmod 700 "$KELVADO_RUNTIME_DIR"
export XDG_RUNTIME_DIR=$KELVADO_RUNTIME_DIR

remove_runtime_dir() { rm -rf "$KELVADO_RUNTIME_DIR"; }
trap remove_runtime_dir EXIT

# await_ready PID COMMAND...: waits for a server's ready signal (COMMAND
# succeeds: its socket is there, its display number written, its window shown)
# however long a loaded machine takes, and gives up at once, status 1, when
# the server PID has ended. A deadline of KELVADO_READY_SECONDS (300 unless
# told) guards only against a server that hangs; it is no guess of how long
# starting takes.
await_ready() {
  local pid=$1
  shift
  local deadline=$((SECONDS + ${KELVADO_READY_SECONDS:-300}))
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || { "$@" && return 0; return 1; }
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
