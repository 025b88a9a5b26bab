#!/usr/bin/env bash
# Runs the drill under a virtual X server with a session bus and the
# accessibility bus, and reads and presses it from a separate process.
# Usage: run.sh KVT23_EXECUTABLE
source "$(dirname "$0")/../../scripts/strict-mode.sh"
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
printf 'rRight one\nwWrong one|why\nwWrong two\nwWrong three\nrRight two\n' >"$work/data/Kvt23Q1d.TXT"

cat >"$work/inside.sh" <<'INSIDE'
source "$KVT23_STRICT_MODE"
program="$1"; work="$2"; here="$3"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
sleep 1
cd "$work"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" QFD &
pid=$!
status=0
timeout 60 /usr/bin/python3 "$here/read_and_press.py" kvt23 || status=$?
kill "$pid" 2>/dev/null || true
kill "$launcher" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
exit "$status"
INSIDE

timeout 120 bash "$here/../support/in-xvfb.sh" 1280x1024x24 \
  dbus-run-session -- bash "$work/inside.sh" "$program" "$work" "$here"
