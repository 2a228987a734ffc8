#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# The README's first steps on a fresh copy of the tree: scripts/run builds and
# starts the window (here under Xvfb, quitting at its first paint), leaves both
# programs and the page where the README says, and "cmake --install
# build/release" straight after it installs them.
# usage: newcomer_test.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"
source_dir=$1
scratch=$2

rm -rf "$scratch" && mkdir -p "$scratch/tree"
# The tracked files as a clone has them (the work tree's, edits included).
if files=$(git -C "$source_dir" ls-files 2>/dev/null) && [ -n "$files" ]; then
  (cd "$source_dir" && git ls-files -z | xargs -0 cp --parents -t "$scratch/tree")
else
  (cd "$source_dir" && tar --exclude=./build -cf - .) | (cd "$scratch/tree" && tar -xf -)
fi
cd "$scratch/tree"

xvfb_start
status=0
KELVADO_QUIT_AFTER_FIRST_PAINT=1 QT_QPA_PLATFORM=xcb timeout 600 scripts/run \
  >"$scratch/run.log" 2>&1 || status=$?
check "scripts/run ended with status $status: $(tail -n 20 "$scratch/run.log")" [ "$status" -eq 0 ]

# Where the README says the programs are, and on the PATH as it says.
check "no build/release/app/kelvado" [ -x build/release/app/kelvado ]
check "no build/release/cli/kelvado-cli" [ -x build/release/cli/kelvado-cli ]
# The page the README says to open, one file that holds the library.
check "no build/release/web/index.html" [ -s build/release/web/index.html ]
check "build/release/web/index.html holds no library" grep -q createKelvado build/release/web/index.html
# Opened from the disk as the README says, it shows cos 3x, labelled with the
# words kelvado-cli says for it.
words=$(build/release/cli/kelvado-cli cos 3 --format spoken)
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
dom=$(HOME="$scratch" timeout 120 chromium --headless "${sandbox[@]}" --disable-gpu \
  --user-data-dir="$scratch/chromium" --virtual-time-budget=10000 \
  --dump-dom "file://$PWD/build/release/web/index.html#cos/3" 2>/dev/null || true)
check "the page opened in chromium does not show cos 3x" grep -qF "aria-label=\"$words\"" <<<"$dom"
said=$(PATH="$PWD/build/release/app:$PWD/build/release/cli:$PATH" kelvado-cli cos 3)
check "kelvado-cli cos 3 on the PATH said \"$said\"" [ "$said" = "cos(3x) = cos^3x-3*cos x*sin^2x" ]

status=0
cmake --install build/release --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 || status=$?
check "cmake --install build/release failed: $(tail -n 5 "$scratch/install.log")" [ "$status" -eq 0 ]
check "the installed kelvado-cli" \
  [ "$("$scratch/prefix/bin/kelvado-cli" sin 2)" = "sin(2x) = 2*cos x*sin x" ]
check "the installed page" [ -s "$scratch/prefix/share/kelvado/web/index.html" ]
said=$("$scratch/prefix/bin/kelvado" --version)
check "the installed kelvado --version said \"$said\"" grep -qxE 'kelvado [0-9]+\.[0-9]+\.[0-9]+' <<<"$said"
rm -rf "$scratch"
summary newcomer_test
