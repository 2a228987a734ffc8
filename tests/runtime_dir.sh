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
