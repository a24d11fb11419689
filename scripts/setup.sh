#!/usr/bin/env bash
# Installs what building, running and testing the program needs, when it is missing.
# Debian 12; run as root (or with sudo available).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  # The benchmarks of the started program watch its windows through the X DAMAGE extension and
  # send it keys and clicks through XTEST.
  libxcb-damage0-dev libxcb-xtest0-dev
  # What Qt Multimedia's GStreamer backend needs at run time to play the spot announcements
  # (MP3): the base elements (conversion, decoding bins), the good ones (MP3 parser and decoder,
  # the output that finds the sound system, PulseAudio or PipeWire) and the ALSA output for a
  # system without a sound server.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-alsa
)
# What the tests need besides: a virtual X display, a window manager and a keyboard driver for
# it, fonts, Python for the access-code script, Node.js with npm for the independent ADIF
# reader, pdftotext to read printouts back, and clang with its runtime libraries (libFuzzer,
# the sanitizers) for the fuzz targets.
TEST_PACKAGES=(xvfb openbox xdotool x11-utils fonts-dejavu-core python3 poppler-utils clang libclang-rt-14-dev)

# The benchmarks compare the program's start with the Linux loggers an operator would pick
# instead, where they are installed (optional: "--bench" installs them).
BENCH_PACKAGES=(klog xlog)

want=("${PACKAGES[@]}")
if [[ "${1:-}" == "--bench" ]]; then
  want+=("${BENCH_PACKAGES[@]}")
fi
if [[ "${1:-}" == "--tests" ]]; then
  want+=("${TEST_PACKAGES[@]}")
  # A Node.js that already brings its own npm is used as it is.
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    want+=(nodejs npm)
  fi
fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
