#!/usr/bin/env bash
# Makes the four error sounds of the entry line in resources/program/Error/, one recognisable
# pattern per kind of fault (mono 16-bit PCM wave files, 22050 Hz). Needs sox (Debian package
# "sox"). The output is committed, so the build does not need sox.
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

ls -l "$out"/Er_*.wav
