#!/usr/bin/env bash
# scripts/check-layers.sh on a small tree: a tree whose includes keep the rules passes; then each
# kind of wrong include is added and must be reported at its file and line, and nothing else.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{scripts,common,audio,editing,blocks,decoder,viewer,ui/adjust,cli,tonemaker}
cp "$check" "$tree/scripts/"
put() { printf '%s\n' "${@:2}" >"$tree/$1"; }

# Allowed: own folder, lower folders, front ends over the core, Qt in ui/ and tonemaker/.
put common/numbers.h '#include <string>' '#include "common/result.h"'
put decoder/convert.h '#include "blocks/block_list.h"' '#include "audio/sample_store.h"'
put ui/adjust/FrmAdjust.cpp '#include <QWidget>' '#include <QtCore/QObject>' \
  '#include "ui/Twips.h"' '#include "decoder/convert.h"'
put cli/main.cpp '#include "viewer/view_choice.h"'
put tonemaker/main.cpp '#include <QApplication>' '#include "tone.h"'
if ! out=$(bash "$tree/scripts/check-layers.sh"); then
  printf 'a tree that keeps the rules failed:\n%s\n' "$out"
  exit 1
fi

put blocks/block_list.h '#include "common/result.h"' '#include "decoder/convert.h"'
put editing/azimuth.cpp '#include "audio/sample_store.h"' '  #  include <QString>' \
  '#include "ui/Twips.h"'
put common/paths.h '#include "audio/sample_store.h"'
put cli/view.cpp '#include "ui/Prompts.h"'
put tonemaker/tone.cpp '#include "common/numbers.h"'
put audio/sample_store.h '#include "editing/undo_history.h"'
expected='audio/sample_store.h:1
blocks/block_list.h:2
cli/view.cpp:1
common/paths.h:1
editing/azimuth.cpp:2
editing/azimuth.cpp:3
tonemaker/tone.cpp:1'
if out=$(bash "$tree/scripts/check-layers.sh"); then
  echo "a tree with wrong includes passed"
  exit 1
fi
found=$(cut -d: -f1,2 <<<"$out" | sort)
if [[ $found != "$expected" ]]; then
  printf 'reported:\n%s\nexpected:\n%s\n' "$out" "$expected"
  exit 1
fi
