#!/usr/bin/env bash
# The class of the program's window on X11 (WM_CLASS, read with xprop under a virtual X
# server) is WINDOW_CLASS, the class its launcher names as StartupWMClass; the install
# test checks the launcher's side. Usage: window_class.sh KVT23_EXECUTABLE QUESTION_SET
# WINDOW_CLASS
source "$(dirname "$0")/../../scripts/strict-mode.sh"
source "$(dirname "$0")/../support/x11-windows.sh"
program="$1"
question_set="$2"
window_class="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
cp "$question_set" "$work/data/Kvt23Q1d.TXT"

cat >"$work/inside.sh" <<'INSIDE'
source "$KVT23_STRICT_MODE"
source "$KVT23_X11_WINDOWS"
program="$1"; work="$2"
cd "$work"
QT_QPA_PLATFORM=xcb "$program" QFD 2>"$work/program.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window="$(find_window "$KVT23_MAIN_WINDOW")" || { cat "$work/program.log"; exit 1; }
xprop -id "$window" WM_CLASS
INSIDE

shown="$(timeout 120 bash "$(dirname "$0")/../support/in-xvfb.sh" 1280x1024x24 \
  bash "$work/inside.sh" "$program" "$work")"
echo "$shown"
expected="WM_CLASS(STRING) = \"$(basename "$program")\", \"$window_class\""
if [[ "$shown" != "$expected" ]]; then
  echo "The window's class is not the launcher's StartupWMClass: expected $expected"
  exit 1
fi
echo "x11.window_class passed"
