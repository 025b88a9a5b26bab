#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing, benchmarking and
# running kvt23 needs. Idempotent: when everything is present it only checks.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake make git python3 pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  # the window
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation fonts-urw-base35
  # window tests under a virtual X server
  xvfb xauth xdotool imagemagick dbus at-spi2-core python3-pyatspi strace
  # peak memory in the benchmarks
  time
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # launcher and metainfo checks
  desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
