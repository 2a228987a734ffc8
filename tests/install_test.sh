#!/usr/bin/env bash
# Checks of installing the program as a desktop application.
#
#   install_test.sh entry FILE              the desktop entry passes desktop-file-validate
#                                           with nothing to say
#   install_test.sh metainfo FILE           the metainfo passes appstreamcli validate
#   install_test.sh tree BUILD SCRATCH      cmake --install into a scratch root, then the
#                                           files (both programs, the manual page, the
#                                           desktop files) are checked there
#   install_test.sh deb BUILD SCRATCH       cpack -G DEB, its Depends checked, the package
#                                           unpacked into a scratch root and checked there
set -euo pipefail

readonly ID=test.kelvado.Kelvado
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# appstreamcli knows no ".test" domain and says so as an "info"; anything
# else it reports, even an info, fails the check.
validate_metainfo() {
  appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic "$1" ||
    fail "appstreamcli validate $1"
}

validate_entry() {
  local out
  if ! out=$(desktop-file-validate "$1" 2>&1) || [ -n "$out" ]; then
    fail "desktop-file-validate $1: $out"
  fi
}

# check_root ROOT: the program, entry, metainfo and icons where they must be
# under ROOT/usr, all under the one id.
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

  # One manual page for both programs, compressed, that man renders without a warning.
  local man=$usr/share/man/man1
  if [ -f "$man/kelvado.1.gz" ]; then
    gzip -t "$man/kelvado.1.gz" || fail "kelvado.1.gz is not gzip"
    local warnings
    warnings=$(zcat "$man/kelvado.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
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
    grep -qx 'Exec=kelvado' "$entry" || fail "the entry does not run kelvado"
    grep -qx "Icon=$ID" "$entry" || fail "the entry's icon is not $ID"
    grep -qx 'Name=Kelvado' "$entry" || fail "the entry's name is not Kelvado"
    grep -qx 'Categories=Education;Math;' "$entry" || fail "the entry's categories"
    grep -q '^Comment=' "$entry" || fail "the entry has no English comment"
    grep -q '^Comment\[ru\]=' "$entry" || fail "the entry has no Russian comment"
  else
    fail "no desktop entry at usr/share/applications/$ID.desktop"
  fi

  if [ -f "$metainfo" ]; then
    grep -q "<id>$ID</id>" "$metainfo" || fail "the metainfo's id is not $ID"
    grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$metainfo" ||
      fail "the metainfo does not launch $ID.desktop"
    grep -q '<binary>kelvado</binary>' "$metainfo" || fail "the metainfo does not provide kelvado"
    # The tree as a whole: the metainfo together with the entry it names.
    appstreamcli validate-tree --no-net --strict --override=cid-maybe-not-rdns=pedantic "$root" ||
      fail "appstreamcli validate-tree"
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

  # Nothing of the build (tests, libraries, headers) is installed with it.
  local extra
  extra=$(cd "$root" && find . -type f -o -type l | grep -v -e '^./usr/bin/kelvado$' \
    -e '^./usr/bin/kelvado-cli$' -e '^./usr/share/man/man1/kelvado\(-cli\)\?.1.gz$' \
    -e "^./usr/share/applications/$ID.desktop$" -e "^./usr/share/metainfo/$ID.metainfo.xml$" \
    -e "^./usr/share/icons/hicolor/[^/]*/apps/$ID.\(svg\|png\)$" || true)
  [ -z "$extra" ] || fail "installed besides: $extra"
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

check_deb() {
  local build=$1 scratch=$2
  (cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log" >&2
    fail "cpack -G DEB"
    return
  }
  local debs=("$scratch"/package/kelvado_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { fail "no single kelvado_*.deb"; return; }
  local deb=${debs[0]}

  [ "$(dpkg-deb -f "$deb" Package)" = kelvado ] || fail "the package is not named kelvado"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
  echo "Depends: $(echo "$depends" | paste -sd' ')"
  # Loaded at run time, so no library scan finds them: the window system's
  # plugins and the face that stands in for "MS Sans Serif".
  local needed
  for needed in qt6-qpa-plugins fonts-freefont-ttf libqt6core6 libqt6gui6 libqt6widgets6; do
    echo "$depends" | grep -qx "$needed" || fail "Depends lacks $needed"
  done

  rm -rf "$scratch/root"
  dpkg-deb -x "$deb" "$scratch/root"
  check_root "$scratch/root"

  # Every library the programs link is in a package the package depends on.
  local soname owner
  local libraries
  libraries=$(readelf -d "$scratch/root/usr/bin/kelvado" "$scratch/root/usr/bin/kelvado-cli" |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u)
  for soname in $libraries; do
    if owner=$(owner_of_library "$soname"); then
      echo "$depends" | grep -qx "$owner" || fail "$soname is in $owner, which Depends lacks"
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

case ${1:-} in
  entry) validate_entry "$2" ;;
  metainfo) validate_metainfo "$2" ;;
  tree)
    rm -rf "$3" && mkdir -p "$3"
    DESTDIR="$3/root" cmake --install "$2" --prefix /usr >"$3/install.log"
    check_root "$3/root"
    ;;
  deb)
    rm -rf "$3" && mkdir -p "$3"
    check_deb "$2" "$(cd "$3" && pwd)"
    ;;
  *)
    echo "usage: $0 entry FILE | metainfo FILE | tree BUILD SCRATCH | deb BUILD SCRATCH" >&2
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
