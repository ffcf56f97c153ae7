#!/usr/bin/env bash
# Renders a Spectrum TAP with tape2wav and degrades the sound with sox the ways worn tapes and
# poor transfers do. One file per kind goes into OUTDIR (KIND.wav, or KIND.ogg for "ogg").
# Usage: scripts/render-degraded.sh SOURCE.tap OUTDIR [KIND...]
# Kinds: clean noise hiss hum dropouts ac-lowpass junk-stereo fast slow wow 11025 ogg (default: all)
set -euo pipefail
# Errors only (a trim past the end is expected); the same noise and dither on every run.
export SOX_OPTS="-V1 -R"
source_tap=$1
out=$2
shift 2
kinds=("$@")
if [ ${#kinds[@]} -eq 0 ]; then
  kinds=(clean noise hiss hum dropouts ac-lowpass junk-stereo fast slow wow 11025 ogg)
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tape as a cassette deck gives it: 44100 Hz, 16 bits, half of full scale, the edges of the
# square waves rounded off, a second of silence before and after.
tape2wav -r 44100 "$source_tap" "$work/square.wav" >/dev/null
sox "$work/square.wav" -b 16 "$work/base.wav" vol 0.5 lowpass 8000 pad 1 1
seconds=$(soxi -D "$work/base.wav")


render() {
  local kind=$1 target="$out/$1.wav"
  case $kind in
    clean) cp "$work/base.wav" "$target" ;;
    noise)  # hiss at a tenth of the signal's peak
      sox -n -r 44100 -b 16 -c 1 "$work/other.wav" synth "$seconds" whitenoise vol 0.05
      sox -m -v 1 "$work/base.wav" -v 1 "$work/other.wav" "$target" ;;
    hiss)  # heavy hiss, its peaks at 0.6 of the signal's
      sox -n -r 44100 -b 16 -c 1 "$work/other.wav" synth "$seconds" whitenoise vol 0.3
      sox -m -v 1 "$work/base.wav" -v 1 "$work/other.wav" "$target" ;;
    hum)  # 50 Hz mains hum with its third harmonic, as strong as the signal
      sox -n -r 44100 -b 16 "$work/other.wav" synth "$seconds" sine 50 sine 150 \
        remix 1v0.35,2v0.03
      sox -m -v 1 "$work/base.wav" -v 1 "$work/other.wav" "$target" ;;
    dropouts)  # every 0.7 s from 0.3 s on, 30 ms at a fifth of the level
      local pieces=("$work/lead.wav") i=0 at
      sox "$work/base.wav" "$work/lead.wav" trim 0 0.3
      while read -r at; do
        sox "$work/base.wav" "$work/d$i.wav" trim "$at" 0.03 vol 0.2
        sox "$work/base.wav" "$work/k$i.wav" trim "$(awk -v a="$at" 'BEGIN { print a + 0.03 }')" 0.67
        pieces+=("$work/d$i.wav" "$work/k$i.wav")
        i=$((i + 1))
      done < <(awk -v end="$seconds" 'BEGIN { for (t = 0.3; t + 0.03 < end; t += 0.7) print t }')
      sox "${pieces[@]}" "$target" ;;
    ac-lowpass)  # a deck's coupling capacitor and worn heads
      sox "$work/base.wav" "$target" highpass -1 200 lowpass 2800 ;;
    junk-stereo)  # the tape on the right, the louder left channel only hum and hiss
      sox -n -r 44100 -b 16 "$work/other.wav" synth "$seconds" sine 50 whitenoise \
        remix 1v0.8,2v0.15
      sox -M "$work/other.wav" "$work/base.wav" "$target" ;;
    fast) sox "$work/base.wav" "$target" speed 1.06 rate 44100 ;;
    slow) sox "$work/base.wav" "$target" speed 0.94 rate 44100 ;;
    wow)  # the speed swinging by 2 % once a second, in steps of 0.1 s
      local pieces=() i=0 t factor
      while read -r t factor; do
        sox "$work/base.wav" "$work/w$i.wav" trim "$t" 0.1 speed "$factor" rate 44100
        pieces+=("$work/w$i.wav")
        i=$((i + 1))
      done < <(awk -v end="$seconds" \
        'BEGIN { for (t = 0; t < end; t += 0.1) printf "%.1f %.5f\n", t, 1 + 0.02 * sin(6.28319 * t) }')
      sox "${pieces[@]}" "$target" ;;
    11025) sox "$work/base.wav" -r 11025 "$target" ;;
    ogg) sox "$work/base.wav" -C 5 "$out/ogg.ogg" ;;  # Vorbis at about 160 kbit/s
    *) echo "unknown kind $kind" >&2; exit 2 ;;
  esac
}

for kind in "${kinds[@]}"; do render "$kind"; done
