#!/usr/bin/env bash
# Makes the four error sounds of the entry line in resources/program/Error/, one recognisable
# pattern per kind of fault, and the zoom window's five in resources/program/ (mono 16-bit PCM
# wave files, 22050 Hz). Needs sox (Debian package "sox"). The output is committed, so the
# build does not need sox.
set -euo pipefail
out=$(cd "$(dirname "$0")/../program" && pwd)/Error
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fmt=(-r 22050 -c 1 -b 16 -e signed-integer)
tone() { # file, seconds, synth arguments...
  local file=$1 len=$2
  shift 2
  sox -D -n "${fmt[@]}" "$file" synth "$len" "$@" fade h 0.01 "$len" 0.02 vol 0.6
}
gap() { sox -D -n "${fmt[@]}" "$1" trim 0 "$2"; }

# Callsign: two falling tones.
tone "$tmp/c1.wav" 0.15 sine 880
gap "$tmp/g.wav" 0.05
tone "$tmp/c2.wav" 0.22 sine 440
sox -D "$tmp/c1.wav" "$tmp/g.wav" "$tmp/c2.wav" "$out/Er_CALL.wav"

# Summit not found: three short high beeps.
tone "$tmp/s.wav" 0.08 sine 1200
sox -D "$tmp/s.wav" "$tmp/g.wav" "$tmp/s.wav" "$tmp/g.wav" "$tmp/s.wav" "$out/Er_S2S.wav"

# Report: a low buzz.
tone "$out/Er_RST.wav" 0.35 square 220

# Locator: a rising sweep.
tone "$out/Er_LOC.wav" 0.40 sine 400-1600

# The zoom window plays its sounds from the program folder itself: a short general fault
# tone first (error.wav), then the same four kinds as above.
root=$(dirname "$out")
tone "$root/error.wav" 0.12 sine 660
for f in Er_CALL Er_S2S Er_RST Er_LOC; do
  cp "$out/$f.wav" "$root/$f.wav"
done

ls -l "$out"/Er_*.wav "$root"/error.wav "$root"/Er_*.wav
