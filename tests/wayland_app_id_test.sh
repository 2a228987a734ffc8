#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# On Wayland the compositor matches a window to its menu entry and icon by the
# app id the program gives: it must be the desktop entry's id, the file name of
# the entry the package installs. The program runs natively (qt6-wayland) in a
# headless Weston of its own; libwayland's own trace (WAYLAND_DEBUG) shows what
# it told the compositor.
# usage: wayland_app_id_test.sh path/to/kelvado path/to/ID.desktop
set -euo pipefail
program=$1
entry=$2
source "$(dirname "$0")/runtime_dir.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ -f "$entry" ] || fail "no desktop entry at $entry"
id=$(basename "$entry" .desktop)

socket=kelvado-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; remove_runtime_dir' EXIT
# Its socket is its ready signal, however long a loaded machine takes.
await_ready "$weston_pid" test -S "$XDG_RUNTIME_DIR/$socket" ||
  fail "weston did not start: $(cat "$XDG_RUNTIME_DIR/weston.log")"

# The program runs until its window has told the compositor who it is, and is
# then ended: Qt 6.4's Wayland client was seen to abort in libwayland when the
# window quits right after its first paint, which is no part of this check.
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$program" >/dev/null 2>"$XDG_RUNTIME_DIR/trace" &
program_pid=$!
trap 'kill "$program_pid" "$weston_pid" 2>/dev/null || true; wait 2>/dev/null || true; remove_runtime_dir' EXIT
# Ready once a surface is committed and the app id told.
told() {
  grep -q 'wl_surface@[0-9]*\.commit()' "$XDG_RUNTIME_DIR/trace" && grep -q 'set_app_id' "$XDG_RUNTIME_DIR/trace"
}
await_ready "$program_pid" told ||
  fail "the program ended or hung before it told its app id: $(grep -v '^\[' "$XDG_RUNTIME_DIR/trace")"

app_ids=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)")$/\1/p' "$XDG_RUNTIME_DIR/trace")
titles=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_title("\(.*\)")$/\1/p' "$XDG_RUNTIME_DIR/trace" | sort -u)
[ -n "$app_ids" ] || fail "the program gave no app id (is it running on Wayland?)"
[ "$(sort -u <<<"$app_ids")" = "$id" ] || fail "the app id is \"$app_ids\", not the entry's id $id"
[ "$titles" = Kelvado ] || fail "the window's title is \"$titles\", not Kelvado"
echo "wayland_app_id_test: app id $id, title Kelvado"
