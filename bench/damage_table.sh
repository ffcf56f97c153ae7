#!/usr/bin/env bash
# The README's table of damaged takes: a header + screen tape rendered by tape2wav at 44100 Hz,
# damaged once inside the data block at seven places per kind, decoded alone, and merged with a
# second take (1 % fast, a dropout to 2 % for 3 ms at 12 s, which fails alone).
# A block counts when the TAP written holds the tape's exact bytes; "wrong" counts runs that
# exited 0 with other bytes (a block called right that is not) and must stay 0.
# Usage: bench/damage_table.sh [BUILD_DIR]   (default: build; needs tape2wav, sox, python3)
set -euo pipefail
cli=$(cd "${1:-build}" && pwd)/morvandell-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - <<'PY'
import struct
def block(flag, payload):
    body = bytes([flag]) + bytes(payload)
    check = 0
    for b in body: check ^= b
    body += bytes([check])
    return struct.pack('<H', len(body)) + body
screen = [(i * 37 + i // 7) & 255 for i in range(6912)]
header = [3] + list(b'screen    ') + list(struct.pack('<HHH', 6912, 32768, 32768))
open('source.tap', 'wb').write(block(0, header) + block(255, screen))
PY
tape2wav source.tap clean.wav >/dev/null
sox -q clean.wav fast.wav speed 1.01 2>/dev/null

# damage IN OUT KIND:SECONDS:MS ... (dip: 2 % of the level, gone: silence, click: full scale)
damage() {
  python3 - "$@" <<'PY'
import sys, wave
w = wave.open(sys.argv[1]); params = w.getparams()
d = bytearray(w.readframes(w.getnframes())); rate = w.getframerate()
for spec in sys.argv[3:]:
    kind, at, ms = spec.split(':')
    first = int(float(at) * rate)
    for i in range(first, first + int(float(ms) * rate / 1000)):
        d[i] = {'dip': 128 + (d[i] - 128) // 50, 'gone': 128, 'click': 255}[kind]
o = wave.open(sys.argv[2], 'wb'); o.setparams(params); o.writeframes(bytes(d)); o.close()
PY
}
damage fast.wav second.wav dip:12:3

# exact | repaired | bad | wrong for one run of the CLI writing out.tap
outcome() {
  rm -f out.tap
  local status=0
  "$cli" "$@" -o out.tap >out.txt 2>/dev/null || status=$?
  if [ "$status" = 0 ] && cmp -s out.tap source.tap; then
    grep -q 'OK\*' out.txt && echo repaired || echo exact
  elif [ "$status" = 0 ]; then echo wrong
  else echo bad; fi
}

places="12 15.3 25 30.7 35 40.2 44"
echo "| Damage (7 places each) | single take exact | of them repaired | merged with a second take | wrong bytes accepted |"
echo "|---|---|---|---|---|"
for kind in dip:3 gone:1 gone:2 click:1 click:0.5 gone:200; do
  single=0 repaired=0 merged=0 wrong=0
  for at in $places; do
    damage clean.wav take.wav "${kind%%:*}:$at:${kind##*:}"
    case $(outcome decode take.wav) in
      exact) single=$((single + 1)) ;;
      repaired) single=$((single + 1)) repaired=$((repaired + 1)) ;;
      wrong) wrong=$((wrong + 1)) ;;
    esac
    case $(outcome merge take.wav second.wav) in
      exact | repaired) merged=$((merged + 1)) ;;
      wrong) wrong=$((wrong + 1)) ;;
    esac
  done
  name=$(echo "$kind" | sed 's/dip:\(.*\)/dropout to 2 %, \1 ms/; s/gone:\(.*\)/level gone, \1 ms/; s/click:\(.*\)/click, \1 ms/')
  echo "| $name | $single/7 | $repaired/7 | $merged/7 | $wrong |"
done
