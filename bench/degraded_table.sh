#!/usr/bin/env bash
# The README's table of degraded recordings: a four-block Spectrum TAP is rendered and worn by
# scripts/render-degraded.sh, then decoded by morvandell-cli and by fuse-emulator-utils'
# audio2tape (its defaults and -t simple). A block counts as recovered when its exact bytes are
# a block of the TAP the program wrote.
# Usage: bench/degraded_table.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=$(cd "${1:-build}" && pwd)/morvandell-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One TAP block: 2-byte length, flag, payload bytes (decimal), exclusive-or checksum.
tap_block() {
  local flag=$1 sum=$1
  shift
  local length=$(($# + 2))
  printf "\\x$(printf %02x $((length & 255)))\\x$(printf %02x $((length >> 8)))"
  printf "\\x$(printf %02x "$flag")"
  for byte in "$@"; do
    printf "\\x$(printf %02x "$byte")"
    sum=$((sum ^ byte))
  done
  printf "\\x$(printf %02x "$sum")"
}
header() {  # name (10 characters), length
  local bytes=(3) i
  for ((i = 0; i < 10; i++)); do bytes+=("$(printf %d "'${1:i:1}")"); done
  bytes+=($(($2 & 255)) $(($2 >> 8)) 0 128 $(($2 & 255)) $(($2 >> 8)))
  tap_block 0 "${bytes[@]}"
}
payload() {  # size, seed
  local i
  for ((i = 0; i < $1; i++)); do echo $(((i * $2 + i / 7) & 255)); done
}
{
  header "degraded  " 700
  tap_block 255 $(payload 700 37)
  header "second    " 300
  tap_block 255 $(payload 300 11)
} >"$work/source.tap"

# The blocks of a TAP, one line of hexadecimal bytes each.
blocks_of() {
  local hex
  hex=$(od -An -v -tx1 "$1" | tr -d ' \n')
  while [ ${#hex} -ge 4 ]; do
    local length=$((16#${hex:2:2}${hex:0:2}))
    echo "${hex:4:$((2 * length))}"
    hex=${hex:$((4 + 2 * length))}
  done
}
# How many blocks of the source are blocks of `$1` (each found block counted once).
recovered() {
  [ -s "$1" ] || { echo 0; return; }
  comm -12 <(blocks_of "$work/source.tap" | sort) <(blocks_of "$1" | sort) | wc -l
}

bash "$here/scripts/render-degraded.sh" "$work/source.tap" "$work/renders"
total=$(blocks_of "$work/source.tap" | wc -l)
echo "| Degradation | morvandell-cli | morvandell-cli --condition off | audio2tape |" \
  "audio2tape -t simple |"
echo "|---|---|---|---|---|"
for kind in clean noise hiss hum dropouts ac-lowpass junk-stereo fast slow wow 11025 ogg; do
  file=$work/renders/$kind.wav
  wav=$file
  if [ "$kind" = ogg ]; then  # audio2tape reads no OGG: it gets the same sound as a WAV
    file=$work/renders/ogg.ogg
    wav=$work/ogg-decoded.wav
    sox "$file" "$wav"
  fi
  rm -f "$work"/*.out.tap
  "$cli" decode "$file" -o "$work/m.out.tap" >/dev/null 2>&1 || true
  "$cli" decode "$file" --condition off -o "$work/p.out.tap" >/dev/null 2>&1 || true
  audio2tape "$wav" "$work/a.out.tap" >/dev/null 2>&1 || true
  audio2tape -t simple "$wav" "$work/s.out.tap" >/dev/null 2>&1 || true
  echo "| $kind | $(recovered "$work/m.out.tap")/$total | $(recovered "$work/p.out.tap")/$total" \
    "| $(recovered "$work/a.out.tap")/$total | $(recovered "$work/s.out.tap")/$total |"
done
