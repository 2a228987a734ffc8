#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# Renders the committed PNG icons from the SVG. Run it after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
source ../scripts/lib.sh
ensure_packages librsvg2-bin
id=test.kelvado.Kelvado
for size in 48 128; do
  mkdir -p "icons/$size"
  rsvg-convert --width "$size" --height "$size" --output "icons/$size/$id.png" "icons/$id.svg"
done
