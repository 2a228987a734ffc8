#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# Every tracked file of the project says its licence at its top: within its
# first five lines (after a shebang or an XML declaration), in its own comment
# syntax, the line "SPDX-License-Identifier: MIT" and, right after it, the
# copyright line "Copyright (c) YEAR The Kelvado developers". The metainfo is
# under CC0-1.0 and says so instead.
#
#   spdx_test.sh SOURCE_DIR
#
# Outside a git checkout there is no list of tracked files: the test is skipped
# (exit status 77).
set -euo pipefail

readonly source_dir=$1
if ! files=$(git -C "$source_dir" ls-files 2>/dev/null) || [ -z "$files" ]; then
  echo "SKIP: $source_dir is not a git checkout"
  exit 77
fi

# Files that carry no such lines, and why:
exempt() {
  case $1 in
    LICENSE) ;;             # the licence itself
    *.md) ;;                # prose for readers, not source
    *.png) ;;               # images, no comment syntax; desktop/copyright names their licence
    fuzz/corpus/*) ;;       # raw fuzzer inputs, read byte for byte: a header would change them
    desktop/changelog) ;;   # Debian's changelog format has no comments
    desktop/copyright) ;;   # states every licence itself, in Debian's format
    *) return 1 ;;
  esac
}

licence_of() {
  case $1 in
    desktop/*.metainfo.xml.in) echo CC0-1.0 ;;
    *) echo MIT ;;
  esac
}

# A comment marker, the text, and the end of a comment where the syntax has one.
readonly open='(#|//|/\*|<!--|\.\\")'
readonly close='( \*/| -->)?'
missing=()
checked=0
while IFS= read -r file; do
  exempt "$file" && continue
  [ -f "$source_dir/$file" ] || continue  # deleted but not yet committed
  checked=$((checked + 1))
  licence=$(licence_of "$file")
  head -n 5 "$source_dir/$file" | tr -d '\r' | grep -A1 -E "^$open ?SPDX-License-Identifier: $licence$close\$" |
    tail -n +2 | grep -qE "^$open ?Copyright \(c\) [0-9]{4}(-[0-9]{4})? The Kelvado developers$close\$" ||
    missing+=("$file ($licence)")
done <<<"$files"

if [ ${#missing[@]} -ne 0 ]; then
  echo "FAIL: ${#missing[@]} of $checked tracked files lack the SPDX and copyright lines:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "all $checked tracked files carry the SPDX and copyright lines"
