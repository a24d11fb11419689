#!/usr/bin/env bash
# Makes Er_REF.wav, the sound of a refused own summit reference: two falling tones and the
# spoken words "reference not valid". Needs sox and espeak-ng (Debian packages).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../program/Er_REF.wav"}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sox -n -r 22050 -c 1 -b 16 "$tmp/high.wav" synth 0.12 sine 880 fade 0.01 0.12 0.02
sox -n -r 22050 -c 1 -b 16 "$tmp/low.wav" synth 0.18 sine 440 fade 0.01 0.18 0.03
sox -n -r 22050 -c 1 -b 16 "$tmp/gap.wav" trim 0 0.08
espeak-ng -v en -s 165 -w "$tmp/voice_raw.wav" "reference not valid"
sox "$tmp/voice_raw.wav" -r 22050 -c 1 -b 16 "$tmp/voice.wav"
sox "$tmp/high.wav" "$tmp/low.wav" "$tmp/gap.wav" "$tmp/voice.wav" "$out" norm -3
echo "$out"
