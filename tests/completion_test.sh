#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# kelvado-cli's bash completion as bash runs it: the script sourced after
# Debian's bash-completion, and the function it registers for kelvado-cli asked
# for partial command lines, split into words as readline splits them ("=" a
# word of its own). Every option kelvado-cli's --help lists must be offered.
# Both ways bash may be set: with "=" and ":" in COMP_WORDBREAKS (its default)
# and without them (as some users and other completions set it), where
# "--format=l" stays one word and what is offered carries its "--format=".
# Then a few lines in an interactive bash, Tab pressed (completion_readline.py),
# under both settings.
# usage: completion_test.sh path/to/kelvado-cli.bash path/to/kelvado-cli
set -uo pipefail
script=$1
program=$2

# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
source "$script" || { echo "FAIL: sourcing $script"; exit 1; }

registered=$(complete -p kelvado-cli 2>/dev/null) || { echo "FAIL: nothing completes kelvado-cli"; exit 1; }
function=$(sed -n 's/.*-F \([^ ]*\) .*/\1/p' <<<"$registered")
[ -n "$function" ] || { echo "FAIL: kelvado-cli is completed by \"$registered\", not a function"; exit 1; }

passed=0
failed=0

# The word breaks of the run: "wide" splits at "=" and ":" as bash does by
# default, "narrow" at blanks only.
breaks=wide

# offered LINE: what the completion offers at the end of LINE, sorted, one line.
offered() {
  local line=$1 words=() word split=$1
  # Words at blanks, "=" and ":" standing alone where they break words; a line
  # ending in a blank starts a new, empty word.
  if [ "$breaks" = wide ]; then
    split=${split//=/ = }
    split=${split//:/ : }
  fi
  read -ra words <<<"$split"
  [[ $line == *" " ]] && words+=("")
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  "$function" kelvado-cli "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]:-}"
  printf '%s\n' "${COMPREPLY[@]}" | grep . | sort | paste -sd' '
}

# expect LINE EXPECTED: what is offered after LINE, as a sorted list. Where
# "=" does not break words, a last word "--option=..." is completed whole, so
# each value offered carries "--option=" in front.
expect() {
  local got wanted=$2 last=${1##* } value prefixed=()
  if [ "$breaks" = narrow ] && [[ $last == -*=* ]]; then
    for value in $wanted; do prefixed+=("${last%%=*}=$value"); done
    wanted="${prefixed[*]}"
  fi
  got=$(offered "$1")
  if [ "$got" = "$wanted" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: with the $breaks word breaks, \"$1\" offers \"$got\", not \"$wanted\""
  fi
}

functions="ch cos cosh cot coth ctg cth sh sin sinh tan tanh th tn"
formats="cas latex mathml spoken text unicode"
options="--format --help --in --steps --version --width -h -v"

# line                                      offered
table=$(cat <<EOF
kelvado-cli _                               | $functions
kelvado-cli c                               | ch cos cosh cot coth ctg cth
kelvado-cli s                               | sh sin sinh
kelvado-cli t                               | tan tanh th tn
kelvado-cli cth                             | cth
kelvado-cli x                               |
kelvado-cli cos _                           |
kelvado-cli cos 1..                         |
kelvado-cli cos 5 _                         | $options
kelvado-cli cos 1..20 -                     | $options
kelvado-cli cos 5 --                        | --format --help --in --steps --version --width
kelvado-cli cos 5 --format _                | $formats
kelvado-cli cos 5 --format m                | mathml
kelvado-cli cos 5 --format=                 | $formats
kelvado-cli cos 5 --format=l                | latex
kelvado-cli cos 5 --format u                | unicode
kelvado-cli cos 5 --in _                    | ch cos sh sin
kelvado-cli cos 5 --in s                    | sh sin
kelvado-cli cos 5 --in=c                    | ch cos
kelvado-cli cos 5 --width _                 |
kelvado-cli cos 5 --width 4                 |
kelvado-cli cos 5 --width 40 --s            | --steps
kelvado-cli cos 5 --format latex _          | --help --in --steps --version --width -h -v
kelvado-cli cos 5 --format=latex --steps _  | --help --in --version --width -h -v
kelvado-cli sin 3 --in cos --width 60 _     | --format --help --steps --version -h -v
kelvado-cli cos^5 _                         | $options
kelvado-cli sin^2*cos^3 --f                 | --format
kelvado-cli cos^                            |
kelvado-cli -                               | $options
kelvado-cli --v                             | --version
kelvado-cli --steps _                       | $functions
kelvado-cli --format latex c                | ch cos cosh cot coth ctg cth
kelvado-cli --width 40 cos 5 _              | --format --help --in --steps --version -h -v
kelvado-cli --format=latex cos 5 _          | --help --in --steps --version --width -h -v
kelvado-cli cos 5 --in=sin --format=m       | mathml
kelvado-cli sin^3 --width=60 --i            | --in
EOF
)
for breaks in wide narrow; do
  while IFS='|' read -r line wanted; do
    [ -n "$line" ] || continue
    # The table's lines are padded; a trailing blank in a line is written "_".
    line=$(sed -E 's/ +$//; s/_$/ /' <<<"$line")
    wanted=$(sed -E 's/^ +//; s/ +$//' <<<"$wanted")
    expect "$line" "$wanted"
  done <<<"$table"
done
breaks=wide

# Every option of kelvado-cli's --help ("  -h,--help ...", "  --format FORMAT ...") is offered.
help_options=$("$program" --help | sed -nE 's/^  (-[a-z],)?(--[a-z-]+).*/\1 \2/p' | tr ', ' '\n\n' |
  grep . | sort | paste -sd' ')
for option in $help_options; do
  if [[ " $(offered "kelvado-cli cos 5 ") " == *" $option "* ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: kelvado-cli --help lists $option, which the completion does not offer"
  fi
done
[ -n "$help_options" ] || { failed=$((failed + 1)); echo "FAIL: no options read from --help"; }

# What is offered, kelvado-cli takes; and what kelvado-cli names when it refuses a
# function or a format ("it is one of cos, sin, ... or cth (tan, ... also work)",
# "--format is text, latex, ... or spoken") is offered.
# agreed WHAT OFFERED NAMED COMMAND...: COMMAND with each offered word (as {}) succeeds,
# and every named word is offered.
agreed() {
  local what=$1 offered_words=$2 named=$3 word
  shift 3
  for word in $offered_words; do
    if "${@//\{\}/$word}" >/dev/null 2>&1; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAIL: the completion offers the $what $word, which kelvado-cli refuses"
    fi
  done
  for word in $named; do
    if [[ " $offered_words " == *" $word "* ]]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAIL: kelvado-cli names the $what $word, which the completion does not offer"
    fi
  done
  [ -n "$named" ] || { failed=$((failed + 1)); echo "FAIL: kelvado-cli named no ${what}s"; }
}
# words "a, b, c or d": one a line.
words() { sed -E 's/,? or /, /g' | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep .; }
named_functions=$("$program" nosuch 1 2>&1 | sed -nE 's/.*it is one of ([^(]*[^ (]).*/\1/p' | words)
agreed function "$(offered "kelvado-cli ")" "$named_functions" "$program" {} 2
named_formats=$("$program" cos 2 --format nosuch 2>&1 | sed -nE 's/.*--format is (.*)$/\1/p' | words)
agreed format "$(offered "kelvado-cli cos 2 --format ")" "$named_formats" "$program" cos 2 --format {}

# And as a user meets it: Tab twice in an interactive bash on a terminal, with
# bash's own word breaks and with "=" and ":" taken out of them.
for setting in wide narrow; do
  if /usr/bin/python3 "$(dirname "$0")/completion_readline.py" "$script" "$setting"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done

echo "completion_test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
