#!/usr/bin/env bash
# Checks which folder may include which, and prints every include that breaks the rules as
# file:line: a core folder includes only from itself and the core folders before it in the
# order below, never from a front end; Qt is included only in ui/ and tonemaker/; the front
# ends include any core folder but not each other; tonemaker/ includes no other folder.
set -euo pipefail
cd "$(dirname "$0")/.."

# The core folders, lowest first.
layers="common audio machines editing blocks decoder viewer session"
front_ends="ui cli"
qt_folders="ui tonemaker"

folders=()
for folder in $layers $front_ends tonemaker; do
  if [[ -d $folder ]]; then folders+=("$folder"); fi
done

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "${folders[@]}" |
  awk -v layers="$layers" -v front_ends="$front_ends" -v qt_folders="$qt_folders" '
  BEGIN {
    n = split(layers, names, " ")
    for (i = 1; i <= n; ++i) rank[names[i]] = i
    split(front_ends, names, " "); for (i in names) front[names[i]] = 1
    split(qt_folders, names, " "); for (i in names) qt_ok[names[i]] = 1
    bad = 0
  }
  function report(why) {
    printf "%s:%s: includes %s: %s\n", file, line, included, why
    bad = 1
  }
  {
    # grep gives file:line:text.
    file = $0; sub(/:.*/, "", file)
    line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
    text = $0; sub(/^[^:]*:[^:]*:/, "", text)
    folder = file; sub(/\/.*/, "", folder)
    if (match(text, /<Qt?[A-Z][A-Za-z]*(\/[A-Za-z]+)?>/)) {
      included = substr(text, RSTART, RLENGTH)
      if (!(folder in qt_ok)) report("Qt belongs in ui/ and tonemaker/ only")
      next
    }
    if (!match(text, /"[^"]*"/)) next
    path = substr(text, RSTART + 1, RLENGTH - 2)
    included = "\"" path "\""
    target = path
    if (!sub(/\/.*/, "", target) || target == folder) next
    if (folder == "tonemaker") {
      if (target in rank || target in front) report("tonemaker/ includes no other folder")
    } else if (folder in front) {
      if (target in front) report("one front end includes another")
    } else if (target in front) {
      report("the core folder " folder "/ includes the front end " target "/")
    } else if (target in rank && rank[target] > rank[folder]) {
      report(folder "/ is below " target "/ (core order, lowest first: " layers ")")
    }
  }
  END { exit bad }'
