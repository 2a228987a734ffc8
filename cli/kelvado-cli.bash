# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# Bash completion for kelvado-cli, installed as
# share/bash-completion/completions/kelvado-cli, where bash-completion finds it
# the first time kelvado-cli is completed.
#
#   kelvado-cli FUNCTION N [options]     N a number or a range A..B
#   kelvado-cli REDUCTION [options]      a power or product, e.g. cos^5, sin^2*cos^3

# What is offered; a new function, format or option is one word here.
_kelvado_cli_functions="cos sin tn ctg tan cot ch sh th cth cosh sinh tanh coth"
_kelvado_cli_formats="text latex mathml unicode cas spoken"
_kelvado_cli_in="cos sin ch sh"
# Options, and which of them take a value ("" for one that is typed, not chosen).
_kelvado_cli_options="--format --in --steps --width -h --help -v --version"
declare -gA _kelvado_cli_values=(
  [--format]=_kelvado_cli_formats
  [--in]=_kelvado_cli_in
  [--width]=""
)

_kelvado_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # "--format=la": bash splits it at "=" as "--format" "=" "la", or keeps it
  # whole when "=" is not a word break.
  local option= prefix=
  if [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == -*=* ]]; then
    option=${cur%%=*}
    cur=${cur#*=}
    prefix=$option=
  elif [[ $cur == = ]] && [[ -v _kelvado_cli_values[$prev] ]]; then
    option=$prev
    cur=
  elif [[ -v _kelvado_cli_values[$prev] ]]; then
    option=$prev
  fi
  if [[ -n $option ]]; then
    if [[ -v _kelvado_cli_values[$option] ]]; then
      local list=${_kelvado_cli_values[$option]}
      [[ -n $list ]] && COMPREPLY=($(compgen -P "$prefix" -W "${!list}" -- "$cur"))
    fi
    return 0
  fi

  # The words before this one: the positional ones, and the options given.
  local positional=() given=() i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word == -* ]]; then
      given+=("${word%%=*}")
      # Its value: after "=" (a word of its own where "=" breaks words), or
      # the next word.
      if [[ ${COMP_WORDS[i + 1]:-} == = ]]; then
        ((i += 2))
      elif [[ $word != *=* && -v _kelvado_cli_values[$word] ]]; then
        ((i += 1))
      fi
    else
      positional+=("$word")
    fi
  done

  if [[ $cur == -* ]] || { ((${#positional[@]} >= 2)) ||
      [[ ${#positional[@]} -eq 1 && ${positional[0]} == *[\^*]* ]]; }; then
    # Options not given yet: each may appear once.
    local offered=() name
    for name in $_kelvado_cli_options; do
      [[ " ${given[*]} " == *" $name "* ]] || offered+=("$name")
    done
    COMPREPLY=($(compgen -W "${offered[*]}" -- "$cur"))
  elif ((${#positional[@]} == 0)); then
    # A function, or the start of a power such as cos^5: nothing past the name.
    [[ $cur == *[\^*]* ]] || COMPREPLY=($(compgen -W "$_kelvado_cli_functions" -- "$cur"))
  fi
  # N, a number or a range, is typed.
  return 0
}
complete -F _kelvado_cli kelvado-cli
