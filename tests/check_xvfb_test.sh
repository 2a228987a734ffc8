#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
# The check window in a real X server with real key presses, read by a real
# assistive-technology client: opened by F7, a formula typed and Return
# pressed, its verdict and explanation read over AT-SPI, Escape closes it
# (check_atspi.py does the work, on the derivation test's server and bus).
# usage: check_xvfb_test.sh path/to/kelvado [folder for the screenshot]
set -euo pipefail
ATSPI_CLIENT=check_atspi.py exec bash "$(dirname "$0")/derivation_xvfb_test.sh" "$@"
