#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# The program without its faces: with fontconfig set up to show it only some
# of the installed fonts, it must start, paint its window and quit (offscreen,
# KELVADO_QUIT_AFTER_FIRST_PAINT), and say on standard error, exactly once and
# naming fonts-freefont-ttf, when neither "MS Sans Serif" nor FreeSans is there.
#
#   missing_face_test.sh PROGRAM
set -euo pipefail

readonly program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# fontconfig_file NAME BODY: a configuration with BODY inside <fontconfig>, and a
# font cache of its own (a face renamed as it is scanned stays so in the cache).
fontconfig_file() {
  cat >"$scratch/$1.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$scratch/cache-$1</cachedir>
$2
</fontconfig>
EOF
  echo "$scratch/$1.conf"
}

readonly dejavu=/usr/share/fonts/truetype/dejavu
[ -f "$dejavu/DejaVuSans.ttf" ] || { echo "FAIL: no DejaVu Sans in $dejavu" >&2; exit 1; }

# Every font of the machine, FreeSans among them.
everything=$(fontconfig_file everything '  <include ignore_missing="no">/etc/fonts/fonts.conf</include>')
# The same with FreeSans rejected: what a machine without fonts-freefont-ttf sees.
no_freesans=$(fontconfig_file no-freesans '  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont>
    <pattern><patelt name="family"><string>FreeSans</string></patelt></pattern>
  </rejectfont></selectfont>')
# Only DejaVu, its Sans renamed "MS Sans Serif" as it is scanned: the classic
# face present and FreeSans absent.
classic_only=$(fontconfig_file classic-only "  <dir>$dejavu</dir>
  <match target=\"scan\">
    <test name=\"family\"><string>DejaVu Sans</string></test>
    <edit name=\"family\" mode=\"assign\" binding=\"same\"><string>MS Sans Serif</string></edit>
  </match>")
# Only DejaVu, its Sans renamed "Liberation Sans": the first of the faces that
# stand in without fitting every caption, which still calls for the warning.
liberation_only=$(fontconfig_file liberation-only "  <dir>$dejavu</dir>
  <match target=\"scan\">
    <test name=\"family\"><string>DejaVu Sans</string></test>
    <edit name=\"family\" mode=\"assign\" binding=\"same\"><string>Liberation Sans</string></edit>
  </match>")

# check NAME CONFIG FAMILY WARNINGS: with CONFIG, fontconfig knows FAMILY (or
# not, for "!FAMILY"), and the program runs and warns WARNINGS times.
check() {
  local name=$1 config=$2 family=$3 warnings=$4 families
  families=$(FONTCONFIG_FILE=$config fc-list : family)
  case $family in
    !*) ! grep -qx "${family#!}" <<<"$families" || fail "$name: fontconfig still shows ${family#!}" ;;
    *) grep -qx "$family" <<<"$families" || fail "$name: fontconfig does not show $family" ;;
  esac

  local status=0
  FONTCONFIG_FILE=$config QT_QPA_PLATFORM=offscreen KELVADO_QUIT_AFTER_FIRST_PAINT=1 \
    timeout 30 "$program" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 0 ] || fail "$name: the program ended with status $status: $(cat "$scratch/err")"
  [ ! -s "$scratch/out" ] || fail "$name: the program wrote to standard output: $(cat "$scratch/out")"
  local said
  said=$(grep -c 'fonts-freefont-ttf' "$scratch/err" || true)
  [ "$said" -eq "$warnings" ] ||
    fail "$name: fonts-freefont-ttf named $said times on standard error, not $warnings: $(cat "$scratch/err")"
  if [ "$warnings" -gt 0 ]; then
    grep -q '"MS Sans Serif".*FreeSans' "$scratch/err" ||
      fail "$name: the warning does not name the missing faces: $(cat "$scratch/err")"
  fi
  echo "$name: status $status, warned $said times"
}

check "FreeSans installed" "$everything" FreeSans 0
check "neither face installed" "$no_freesans" '!FreeSans' 1
check "MS Sans Serif installed, FreeSans not" "$classic_only" 'MS Sans Serif' 0
check "Liberation Sans alone" "$liberation_only" 'Liberation Sans' 1

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
