#!/usr/bin/env bash
# Checks the files installed beside the programs, as configured in a build folder (default
# build): the desktop entry and the AppStream data validate, every man page renders without a
# warning, each man page names every option its program's usage texts print (so the two cannot
# drift apart), both programs print the same version, and the bash completion proposes options
# and values.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
data=$build/data
cli=$build/morvandell-cli
window=$build/morvandell
failed=0
fail() {
  echo "check-install-data: $*" >&2
  failed=1
}

desktop-file-validate --no-hints "$data"/*.desktop || fail "the desktop entry does not validate"
if ! report=$(appstreamcli validate --no-net --explain "$data"/*.metainfo.xml 2>&1); then
  echo "$report" >&2
  fail "the AppStream data does not validate"
fi
for page in "$data"/*.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings:"$'\n'"$warnings"
done

# The options a usage text names: a word that starts with - or -- after a space, comma or
# parenthesis.
options_in() { grep -oE '(^|[ ,(])--?[a-z][a-z0-9-]*' | sed -E 's/^[ ,(]//' | sort -u; }
# A man page's text with its escapes taken out ("\-" is "-", font changes go); with a heading,
# only its subsections whose titles start so.
page_text() {
  awk -v head="${2:-}" 'index($0, ".SS ") == 1 { on = index($0, ".SS \"" head) == 1 }
                        head == "" || on' "$1" | sed -E 's/\\-/-/g; s/\\f[BIRP]//g'
}
# Fails for every option of the usage text `usage` that the man page text `text` lacks.
check_options() {
  local what=$1 usage=$2 text=$3 option
  for option in $(options_in <<<"$usage"); do
    grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)" <<<"$text" || fail "$what: $option is missing"
  done
}

usage=$("$cli" --help)
check_options "morvandell-cli.1" "$usage" "$(page_text "$data/morvandell-cli.1")"
for command in $(grep -oE 'morvandell-cli [a-z]+' <<<"$usage" | cut -d' ' -f2 | sort -u); do
  section=$(page_text "$data/morvandell-cli.1" "morvandell-cli $command")
  [ -n "$section" ] || fail "morvandell-cli.1 has no subsection for the command $command"
  check_options "morvandell-cli.1, $command" "$("$cli" "$command" --help 2>&1 || true)" "$section"
done
if [ -x "$window" ]; then
  check_options "morvandell.1" "$("$window" --help)" "$(page_text "$data/morvandell.1")"
  # Both programs print the one version; the window does so without a display.
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$window" --version)
  [ "${version#morvandell }" = "$("$cli" --version | cut -d' ' -f2)" ] ||
    fail "the versions differ: $version, $("$cli" --version)"
fi

# The completion, as bash runs it: the options of a command, a value list, a command name.
completions() {
  bash -c 'source /usr/share/bash-completion/bash_completion
           source data/morvandell-cli.bash-completion
           COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
           _morvandell_cli "$1" "${@: -1}" "${@: -2:1}"
           printf "%s\n" "${COMPREPLY[@]}"' completion "$@"
}
expect_completion() {
  local want=$1
  shift
  completions "$@" | grep -qx -- "$want" || fail "completing '$*' does not offer $want"
}
expect_completion --silence-after "$cli" decode --silence-a
expect_completion to7-k7 "$cli" decode x.wav --family to
expect_completion --reverse-range "$cli" edit x.wav --reverse-r
expect_completion view "$cli" vi

exit "$failed"
