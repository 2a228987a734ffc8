#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# Checks of installing the program as a desktop application and as a Debian
# package. EXPECTED is tests/package_expected.txt: the package's version, files,
# Depends and Recommends.
#
#   install_test.sh entry FILE                the desktop entry passes desktop-file-validate
#                                             with nothing to say
#   install_test.sh metainfo FILE             the metainfo passes appstreamcli validate
#   install_test.sh tree BUILD SCRATCH EXPECTED
#                                             cmake --install into a scratch root, then the
#                                             files are checked there
#   install_test.sh package BUILD OUT         cpack -G DEB: OUT/kelvado.deb, for the next three
#   install_test.sh deb OUT SCRATCH EXPECTED  its files, Depends and Recommends against
#                                             EXPECTED, the programs' hardening, unpacked
#                                             into a scratch root and checked there
#   install_test.sh lintian OUT               lintian -EI --pedantic has nothing to say
#   install_test.sh version OUT SCRATCH EXPECTED
#                                             the package, its changelog, metainfo, manual
#                                             pages and programs' --version all give EXPECTED's
set -euo pipefail

readonly ID=test.kelvado.Kelvado
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expected KIND EXPECTED: the values of one kind of line of the table, sorted.
expected() {
  awk -v kind="$1" '$1 == kind { print $2 }' "$2" | sort
}

# expected_lines KIND EXPECTED: the rest of each line of one kind, as written.
expected_lines() {
  sed -n "s/^$1 //p" "$2"
}

# compare WHAT EXPECTED_LIST ACTUAL_LIST: the two sorted lists are equal.
compare() {
  local diff
  if ! diff=$(diff <(echo "$2") <(echo "$3")); then
    fail "$1 differ (< expected, > actual):
$diff"
  fi
}

# appstreamcli knows no ".test" domain and wants ids in lower case; those two
# notes on the id's form are all it may say.
validate_appstream() {
  local out tags
  if ! out=$(appstreamcli "$@" 2>&1); then
    fail "appstreamcli $*: $out"
    return
  fi
  tags=$(sed -n 's/^ *[EWIP]: [^ ]* \([a-z0-9-]*\) .*/\1/p' <<<"$out" |
    grep -v -x -e cid-maybe-not-rdns -e cid-contains-uppercase-letter || true)
  [ -z "$tags" ] || fail "appstreamcli $* says: $out"
}

validate_metainfo() {
  validate_appstream validate --no-net --pedantic "$1"
}

validate_entry() {
  local out
  if ! out=$(desktop-file-validate "$1" 2>&1) || [ -n "$out" ]; then
    fail "desktop-file-validate $1: $out"
  fi
}

# check_metainfo FILE README: the licences, both languages, the README's
# pictures as screenshots, the releases, the content rating, no homepage.
check_metainfo() {
  local metainfo=$1 readme=$2
  grep -q "<id>$ID</id>" "$metainfo" || fail "the metainfo's id is not $ID"
  grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $ID.desktop"
  grep -q '<binary>kelvado</binary>' "$metainfo" || fail "the metainfo does not provide kelvado"
  grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" ||
    fail "the metainfo's own licence is not CC0-1.0"
  grep -q '<project_license>MIT</project_license>' "$metainfo" ||
    fail "the metainfo does not give the program's licence as MIT"
  local element
  for element in name summary; do
    grep -q "<$element>[^<]" "$metainfo" || fail "the metainfo has no English $element"
    grep -q "<$element xml:lang=\"ru\">[^<]" "$metainfo" || fail "the metainfo has no Russian $element"
  done
  # The .test name resolves nowhere: no homepage until there is a real one.
  ! grep -q '<url type="homepage">' "$metainfo" || fail "the metainfo has a homepage"
  grep -q '<content_rating type="oars-1\.[01]"' "$metainfo" || fail "the metainfo has no OARS rating"
  [ "$(grep -o '<release version="[^"]*" date="[0-9-]*"' "$metainfo" | cut -d'"' -f2 | paste -sd' ')" \
    = "1.1.0 1.0.0" ] || fail "the metainfo's releases are not 1.1.0 and 1.0.0, newest first"
  # Every picture the README shows, and only those, in its order.
  local pictures screenshots
  pictures=$(sed -n 's/^!\[[^]]*\](\([^)]*\.png\))$/\1/p' "$readme")
  screenshots=$(sed -n 's|.*<image type="source">https://[^/]*/\([^<]*\)</image>.*|\1|p' "$metainfo")
  [ -n "$pictures" ] || fail "the README shows no pictures"
  compare "the metainfo's screenshots and the README's pictures" "$pictures" "$screenshots"
  [ "$(grep -c '<caption xml:lang="ru">' "$metainfo")" -eq "$(grep -c '<screenshot[ >]' "$metainfo")" ] ||
    fail "a screenshot lacks its Russian caption"
}

# check_root ROOT README EXPECTED: the program, entry, metainfo and icons where they
# must be under ROOT/usr, all under the one id.
check_root() {
  local root=$1 usr=$1/usr
  local entry=$usr/share/applications/$ID.desktop
  local metainfo=$usr/share/metainfo/$ID.metainfo.xml
  local icons=$usr/share/icons/hicolor

  local program
  for program in kelvado kelvado-cli; do
    [ -x "$usr/bin/$program" ] || fail "no program at usr/bin/$program"
    file -b "$usr/bin/$program" | grep -q '^ELF' || fail "usr/bin/$program is not an ELF program"
  done
  # The command line answers without Qt: no Qt library among what it links.
  if readelf -d "$usr/bin/kelvado-cli" | grep NEEDED | grep -qi 'qt'; then
    fail "usr/bin/kelvado-cli links Qt"
  fi
  [ "$("$usr/bin/kelvado-cli" sin 2)" = "sin(2x) = 2*cos x*sin x" ] ||
    fail "the installed kelvado-cli does not print sin(2x)"

  # bash-completion finds kelvado-cli's completion where it is installed, and
  # it completes; the completion's own cases are in completion_test.sh.
  local completion
  completion=$(BASH_COMPLETION_USER_DIR=/nonexistent XDG_DATA_DIRS=$usr/share bash -c 'source /usr/share/bash-completion/bash_completion
    __load_completion kelvado-cli && complete -p kelvado-cli
    COMP_WORDS=(kelvado-cli cos 5 --format ""); COMP_CWORD=4; _kelvado_cli
    echo "${COMPREPLY[*]}"' 2>&1)
  [ "$(head -n 1 <<<"$completion")" = "complete -F _kelvado_cli kelvado-cli" ] &&
    [[ " $(tail -n 1 <<<"$completion") " == *" latex "* ]] ||
    fail "bash-completion does not load the installed completion: $completion"

  # One manual page for both programs, compressed, that man renders without a warning.
  local man=$usr/share/man/man1
  if [ -f "$man/kelvado.1.gz" ]; then
    gzip -t "$man/kelvado.1.gz" || fail "kelvado.1.gz is not gzip"
    local warnings
    # -k: through preconv, as man(1) reads a page, so that its Russian is read as UTF-8.
    warnings=$(zcat "$man/kelvado.1.gz" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns on kelvado(1): $warnings"
    zcat "$man/kelvado.1.gz" | grep -q '^kelvado, kelvado\\-cli \\- ' ||
      fail "kelvado(1) does not name both programs"
  else
    fail "no manual page at usr/share/man/man1/kelvado.1.gz"
  fi
  [ "$(readlink "$man/kelvado-cli.1.gz" 2>/dev/null)" = kelvado.1.gz ] ||
    fail "kelvado-cli(1) is not a link to kelvado(1)"

  if [ -f "$entry" ]; then
    validate_entry "$entry"
    compare "the desktop entry's lines" "$(expected_lines entry "$3")" \
      "$(grep -v -e '^#' -e '^$' "$entry")"
    grep -qx 'Exec=kelvado' "$entry" || fail "the entry does not run kelvado"
    grep -qx "Icon=$ID" "$entry" || fail "the entry's icon is not $ID"
    grep -qx 'Name=Kelvado' "$entry" || fail "the entry's name is not Kelvado"
    grep -q '^Name\[ru\]=.' "$entry" || fail "the entry has no Russian name"
    grep -qx 'Categories=Education;Math;' "$entry" || fail "the entry's categories"
    grep -q '^Comment=' "$entry" || fail "the entry has no English comment"
    grep -q '^Comment\[ru\]=' "$entry" || fail "the entry has no Russian comment"
  else
    fail "no desktop entry at usr/share/applications/$ID.desktop"
  fi

  if [ -f "$metainfo" ]; then
    check_metainfo "$metainfo" "$2"
    local line
    while IFS= read -r line; do
      sed 's/^[[:space:]]*//; s/[[:space:]]*$//' "$metainfo" | grep -qxF -- "$line" ||
        fail "the metainfo lacks the line $line"
    done < <(expected_lines metainfo "$3")
    # The tree as a whole: the metainfo together with the entry it names.
    validate_appstream validate-tree --no-net --pedantic "$root"
  else
    fail "no metainfo at usr/share/metainfo/$ID.metainfo.xml"
  fi

  [ -f "$icons/scalable/apps/$ID.svg" ] || fail "no scalable icon"
  grep -q '<svg' "$icons/scalable/apps/$ID.svg" 2>/dev/null || fail "the scalable icon is no SVG"
  local size png
  for size in 48 128; do
    png=$icons/${size}x${size}/apps/$ID.png
    if [ -f "$png" ]; then
      [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] ||
        fail "$png is not a ${size}x${size} PNG"
    else
      fail "no ${size}x${size} icon"
    fi
  done

  local doc=$usr/share/doc/kelvado
  if [ -f "$doc/copyright" ]; then
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
      "$doc/copyright" || fail "the copyright file is not in Debian's machine-readable format"
    local licence
    for licence in MIT CC0-1.0; do
      grep -qx "License: $licence" "$doc/copyright" || fail "the copyright file lacks $licence"
    done
    # The icon's own stanza, so that its licence is stated rather than implied.
    grep -qx 'Files: desktop/icons/\*' "$doc/copyright" || fail "the copyright file does not name the icon"
  else
    fail "no usr/share/doc/kelvado/copyright"
  fi
  gzip -t "$doc/changelog.gz" 2>/dev/null || fail "no gzipped usr/share/doc/kelvado/changelog.gz"
}

# files_under ROOT: every file and link under ROOT, relative, sorted.
files_under() {
  (cd "$1" && find . ! -type d | sed 's|^\./||' | sort)
}

# The package that owns the library `soname` resolves to on this machine.
owner_of_library() {
  local path candidate owner
  path=$(ldconfig -p | awk -v so="$1" '$1 == so && /x86-64/ { print $NF; exit }')
  [ -n "$path" ] || return 1
  # With merged /usr a library may be registered under /lib or /usr/lib.
  for candidate in "$path" "${path#/usr}" "/usr$path"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1)
    if [ -n "$owner" ]; then
      echo "$owner"
      return 0
    fi
  done
  return 1
}

# check_hardening FILE: what Debian's default build flags make of a program.
check_hardening() {
  local program=$1 name=${1##*/}
  local dynamic headers sections symbols
  dynamic=$(readelf -dW "$program")
  headers=$(readelf -lhW "$program")
  sections=$(readelf -SW "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q 'Position-Independent Executable' <<<"$headers" || fail "$name is not PIE"
  grep -q 'GNU_RELRO' <<<"$headers" || fail "$name has no RELRO segment (-z relro)"
  grep -q 'BIND_NOW' <<<"$dynamic" || fail "$name is not bound at start (-z now)"
  # -fstack-protector-strong guards every function with a local array or a
  # local whose address is taken; each of our programs has such functions.
  grep -q ' UND __stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
  ! grep -q ' \.symtab ' <<<"$sections" || fail "$name is not stripped"
  ! grep -q ' \.comment ' <<<"$sections" || fail "$name keeps its .comment section"
}

build_package() {
  local build=$1 out=$2
  rm -rf "$out" && mkdir -p "$out"
  out=$(cd "$out" && pwd)
  (cd "$build" && cpack -G DEB -B "$out/cpack" >"$out/cpack.log" 2>&1) || {
    cat "$out/cpack.log" >&2
    fail "cpack -G DEB"
    return
  }
  local debs=("$out"/cpack/kelvado_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { fail "no single kelvado_*.deb"; return; }
  ln -s "${debs[0]}" "$out/kelvado.deb"
  echo "made ${debs[0]##*/}"
}

package_of() {
  [ -f "$1/kelvado.deb" ] || { echo "FAIL: no package in $1: run the package step first" >&2; exit 1; }
  echo "$1/kelvado.deb"
}

# relation DEB FIELD: the package names of a Depends-like field, sorted.
relation() {
  dpkg-deb -f "$1" "$2" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep . | sort || true
}

check_deb() {
  local deb scratch=$2 table=$3 readme=$4
  deb=$(package_of "$1")
  rm -rf "$scratch" && mkdir -p "$scratch"

  [ "$(dpkg-deb -f "$deb" Package)" = kelvado ] || fail "the package is not named kelvado"
  echo "Depends: $(dpkg-deb -f "$deb" Depends)"
  echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
  local depends
  depends=$(relation "$deb" Depends)
  compare "Depends" "$(expected depends "$table")" "$depends"
  compare "Recommends" "$(expected recommends "$table")" "$(relation "$deb" Recommends)"
  # A non-native package would need a Homepage; ours has no real address yet.
  [ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package has a Homepage"

  dpkg-deb -x "$deb" "$scratch/root"
  compare "the package's files" "$(expected file "$table")" "$(files_under "$scratch/root")"
  check_root "$scratch/root" "$readme" "$table"

  local program
  for program in "$scratch"/root/usr/bin/*; do
    check_hardening "$program"
  done

  # Every library a program links is in a package the package depends on.
  local soname owner libraries
  libraries=$(for program in "$scratch"/root/usr/bin/*; do
    readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
  done | sort -u)
  for soname in $libraries; do
    if owner=$(owner_of_library "$soname"); then
      grep -qx "$owner" <<<"$depends" || fail "$soname is in $owner, which Depends lacks"
    else
      fail "no package of this machine has $soname"
    fi
  done

  # apt accepts the package and finds everything it depends on.
  apt-get install --simulate --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 || {
    cat "$scratch/apt.log" >&2
    fail "apt-get install --simulate"
  }
}

check_lintian() {
  local deb out status=0
  deb=$(package_of "$1")
  # Tags go to standard output; anything there fails, whatever its severity.
  out=$(lintian -EI --pedantic "$deb" 2>"$1/lintian.err") || status=$?
  echo "lintian -EI --pedantic ${deb##*/}: exit status $status, ${#out} bytes of output${out:+:}"
  [ -z "$out" ] || echo "$out"
  [ "$status" -eq 0 ] || fail "lintian ended with status $status: $(cat "$1/lintian.err")"
  [ -z "$out" ] || fail "lintian has something to say"
}

check_version() {
  local deb scratch=$2 version
  deb=$(package_of "$1")
  version=$(expected version "$3")
  rm -rf "$scratch" && mkdir -p "$scratch"
  dpkg-deb -x "$deb" "$scratch/root"
  local usr=$scratch/root/usr

  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
  zcat "$usr/share/doc/kelvado/changelog.gz" | head -1 | grep -q "^kelvado ($version) " ||
    fail "the changelog does not start with $version"
  grep -q "<release version=\"$version\"" "$usr/share/metainfo/$ID.metainfo.xml" ||
    fail "the metainfo has no release $version"
  local page
  for page in "$usr"/share/man/man*/*; do
    [ -e "$page" ] || continue
    zcat "$page" | grep -q "^\.TH .*$version" || fail "${page##*/} does not give $version in its .TH line"
  done
  # --version answers without a display and without a window.
  local program said
  for program in "$usr"/bin/*; do
    if said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" --version 2>&1); then
      grep -q "$version" <<<"$said" || fail "${program##*/} --version says \"$said\", not $version"
    else
      fail "${program##*/} --version failed: $said"
    fi
  done
}

case ${1:-} in
  entry) validate_entry "$2" ;;
  metainfo) validate_metainfo "$2" ;;
  tree)
    rm -rf "$3" && mkdir -p "$3"
    DESTDIR="$3/root" cmake --install "$2" --prefix /usr >"$3/install.log"
    # The same files as the package.
    compare "the installed files" "$(expected file "$4" | sort)" "$(files_under "$3/root")"
    check_root "$3/root" "$(dirname "$4")/../README.md" "$4"
    ;;
  package) build_package "$2" "$3" ;;
  deb) check_deb "$2" "$3" "$4" "$(dirname "$4")/../README.md" ;;
  lintian) check_lintian "$2" ;;
  version) check_version "$2" "$3" "$4" ;;
  *)
    echo "usage: $0 entry FILE | metainfo FILE | tree BUILD SCRATCH EXPECTED |" \
      "package BUILD OUT | deb OUT SCRATCH EXPECTED | lintian OUT | version OUT SCRATCH EXPECTED" >&2
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
