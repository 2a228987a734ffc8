# Shared by the scripts: the Debian packages the project needs, and installing
# whichever of them are missing.

# To build and run the program.
RUN_PACKAGES=(cmake g++ make qt6-base-dev qt6-qpa-plugins libgl-dev fonts-freefont-ttf
              fonts-dejavu-core libcli11-dev)
# To build and pass every test, on top of those.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev xvfb xauth xdotool imagemagick)
# The tests' independent exact arithmetic (GMP's C++ interface, found by pkg-config).
TEST_PACKAGES+=(libgmp-dev pkg-config)
# To build the Debian package and check the desktop entry and metainfo.
TEST_PACKAGES+=(dpkg-dev file desktop-file-utils appstream)
# To check the manual page renders without a warning.
TEST_PACKAGES+=(groff-base)
# To build and run the fuzz target (libFuzzer and the sanitizer runtimes come with clang).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
TEST_PACKAGES+=("${FUZZ_PACKAGES[@]}")
# To run scripts/bench: Google Benchmark; Maxima, giac (in xcas) and SymPy to compare
# with; GNU time for peak memory.
BENCH_PACKAGES=("${RUN_PACKAGES[@]}" libbenchmark-dev maxima xcas python3-sympy time)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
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
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }
