# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# Shared by the scripts: the Debian packages the project needs, and installing
# whichever of them are missing.

# To build and run the program, and to build its page (emscripten's JavaScript
# optimiser needs node-acorn).
RUN_PACKAGES=(cmake g++ make qt6-base-dev qt6-qpa-plugins libgl-dev fonts-freefont-ttf
              fonts-dejavu-core qt6-translations-l10n libcli11-dev emscripten node-acorn)
# To build and pass every test, on top of those.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev xvfb xauth xdotool imagemagick)
# The tests' independent exact arithmetic (GMP's C++ interface, found by pkg-config).
TEST_PACKAGES+=(libgmp-dev pkg-config)
# To read the copies back as other programs do: the X clipboard, a browser's MathML.
TEST_PACKAGES+=(xclip chromium)
# To read the window as a screen reader does: a session bus, the AT-SPI bus and
# registry, and their Python client.
TEST_PACKAGES+=(dbus-daemon dbus-bin at-spi2-core python3-pyatspi)
# To build the page (emscripten's JavaScript optimiser needs node-acorn) and to
# test it in a second real browser.
TEST_PACKAGES+=(emscripten node-acorn firefox-esr)
# To build the Debian package and check it, the desktop entry and the metainfo.
TEST_PACKAGES+=(dpkg-dev file desktop-file-utils appstream lintian)
# The computer algebra systems that read the CAS notation back.
TEST_PACKAGES+=(maxima xcas python3-sympy)
# To compile the derivations' LaTeX (amsmath, Russian captions).
TEST_PACKAGES+=(texlive-latex-base texlive-lang-cyrillic)
# To check the manual page renders without a warning.
TEST_PACKAGES+=(groff-base)
# To run the window on a Wayland compositor: Weston, Qt's Wayland plugin, and
# wl-paste to read the Wayland clipboard back.
TEST_PACKAGES+=(weston qt6-wayland wl-clipboard)
# To check kelvado-cli's shell completion as bash runs it.
TEST_PACKAGES+=(bash-completion)
# To build and run the fuzz targets (libFuzzer and the sanitizer runtimes come with clang).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
TEST_PACKAGES+=("${FUZZ_PACKAGES[@]}")
# To set the LaTeX on a page and read the PDF back (pdflatex, amsmath, pdftotext, pdftoppm).
TEST_PACKAGES+=(texlive-latex-base poppler-utils)
# To run scripts/bench: Google Benchmark; Maxima, giac (in xcas) and SymPy to compare
# with; GNU time for peak memory.
BENCH_PACKAGES=("${RUN_PACKAGES[@]}" libbenchmark-dev maxima xcas python3-sympy time)

# Where the package manager's own output goes; the terminal gets a summary.
APT_LOG=build/logs/apt.log

# The command that runs the rest as root: nothing when we are root, sudo when
# it can be used (without a password, or asking for one at a terminal). Fails
# when there is no way to become root.
root_command() {
  if [ "$(id -u)" -eq 0 ]; then
    ROOT_CMD=()
  elif command -v sudo >/dev/null && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    ROOT_CMD=(sudo)
  else
    return 1
  fi
}

# ensure_packages NAME... : installs those not installed yet, in one apt run.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! root_command; then
    echo "Missing packages; as root, run: apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$APT_LOG")"
  echo "Installing ${#missing[@]} packages: ${missing[*]} (log: $APT_LOG)"
  if ! { "${ROOT_CMD[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update &&
         "${ROOT_CMD[@]}" env DEBIAN_FRONTEND=noninteractive \
           apt-get install -y --no-install-recommends "${missing[@]}"; } >"$APT_LOG" 2>&1; then
    tail -n 20 "$APT_LOG" >&2
    echo "Installing the packages failed; the whole output is in $APT_LOG" >&2
    exit 1
  fi
  echo "Installed ${#missing[@]} packages."
}

# How many jobs a build or ctest runs at once: one per core. Not named `jobs`,
# which would hide bash's own in every script that sources this file.
build_jobs() { nproc 2>/dev/null || echo 2; }
