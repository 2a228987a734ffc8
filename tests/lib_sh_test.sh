#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# scripts/lib.sh as the README describes it: what is installed is left alone,
# silently; what is missing, for a user who can become root neither directly
# nor by sudo, is one "apt-get install" line to run as root, and a stop. The
# user is made so by an `id` that says 1000 and a `sudo` that refuses, first
# on the PATH (and a dpkg-query that knows one package removed but for its
# configuration); nothing is installed.
# usage: lib_sh_test.sh path/to/scripts/lib.sh
set -euo pipefail
lib=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || exec /usr/bin/id "$@"\n' >"$fake/id"
printf '#!/bin/sh\nexit 1\n' >"$fake/sudo"
# A package removed but for its configuration files: known to dpkg, not installed.
cat >"$fake/dpkg-query" <<'EOF'
#!/bin/sh
for a in "$@"; do
  [ "$a" = kelvado-config-files-only ] && { echo "deinstall ok config-files"; exit 0; }
done
exec /usr/bin/dpkg-query "$@"
EOF
chmod +x "$fake/id" "$fake/sudo" "$fake/dpkg-query"

# run PACKAGE...: ensure_packages as that user; prints "status|stdout|stderr".
run() {
  local status=0
  (cd "$fake" && PATH="$fake:$PATH" bash -c 'source "$0"; ensure_packages "$@"' "$lib" "$@" \
    </dev/null >"$fake/out" 2>"$fake/err") || status=$?
  echo "$status|$(cat "$fake/out")|$(cat "$fake/err")"
}

# case NAME EXPECTED PACKAGE...
case_() {
  local name=$1 expected=$2 actual
  shift 2
  actual=$(run "$@")
  [ "$actual" = "$expected" ] || fail "$name: \"$actual\", not \"$expected\""
}

case_ "all installed" "0||" bash coreutils
case_ "one missing" \
  "1||Missing packages; as root, run: apt-get install -y --no-install-recommends kelvado-no-such-package" \
  bash kelvado-no-such-package
case_ "only the missing ones, in order" \
  "1||Missing packages; as root, run: apt-get install -y --no-install-recommends kelvado-no-b kelvado-no-a" \
  kelvado-no-b coreutils kelvado-no-a bash

case_ "removed, its configuration kept" \
  "1||Missing packages; as root, run: apt-get install -y --no-install-recommends kelvado-config-files-only" \
  kelvado-config-files-only

# The lists: everything the program needs to build and run is also there for the tests.
# shellcheck source=/dev/null
source "$lib"
for package in "${RUN_PACKAGES[@]}"; do
  printf '%s\n' "${TEST_PACKAGES[@]}" | grep -qx -- "$package" ||
    fail "$package is in RUN_PACKAGES but not in TEST_PACKAGES"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "lib_sh_test: all checks passed"
