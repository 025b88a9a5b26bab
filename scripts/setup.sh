#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing, benchmarking and
# running kvt23 needs. Idempotent: when everything is present it only checks.
source "$(dirname "$0")/strict-mode.sh"

PACKAGES=(
  # toolchain
  g++ cmake make git python3 pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  # the format check (clang-format 14)
  clang-format
  # the window
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation fonts-urw-base35
  # window tests under a virtual X server (Xvfb, xdotool, import/convert/compare,
  # dbus-run-session, the accessibility bus and its Python binding, strace, xprop)
  xvfb xauth xdotool imagemagick dbus at-spi2-core python3-pyatspi strace x11-utils
  # the window on a Wayland compositor (weston's headless backend, Qt's wayland platform)
  weston qt6-wayland
  # peak memory in the benchmarks
  time
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # the tools' manual pages, made from their --help at build time
  help2man
  # kvt23-exam's PDF read back by its tests (pdftotext, pdffonts, pdfinfo) and its
  # first page drawn for the README (pdftoppm)
  poppler-utils
  # the editors' syntax definitions, each tested through its engine: Vim (with its
  # syntax files, which vim-tiny lacks), KSyntaxHighlighting's command-line highlighter,
  # GtkSourceView 4 and 5 through the system Python's binding
  vim libkf5syntaxhighlighting-tools gir1.2-gtksource-4 gir1.2-gtksource-5 python3-gi
  # the install test: readelf, groff for the manual pages, the launcher and metainfo
  # validators, cpack's Debian package (dpkg-shlibdeps, file) and lintian on it
  binutils groff-base desktop-file-utils appstream dpkg-dev file lintian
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
