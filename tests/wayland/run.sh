#!/usr/bin/env bash
# The window on a real Wayland compositor: weston's headless backend, Qt's wayland
# platform. Usage: run.sh KVT23_EXECUTABLE WINDOW_TESTS QUESTION_SET APP_ID
#  1. The window tests of owned boxes run there: a round is dealt and answered, and
#     every box and the open dialog belong to the main window. The protocol log
#     shows the compositor told so (xdg_toplevel.set_parent).
#  2. The real program opens QUESTION_SET directly and announces APP_ID, the name
#     of its launcher (xdg_toplevel.set_app_id); it is then ended.
# Exits 77 (skipped) only when weston is installed but cannot start here.
source "$(dirname "$0")/../../scripts/strict-mode.sh"
source "$(dirname "$0")/weston.sh"
program="$1"
window_tests="$2"
question_set="$3"
app_id="$4"

work="$(mktemp -d)"
program_pid=""
cleanup() {
  [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null || true
  stop_weston
  rm -rf "$work"
}
trap cleanup EXIT
start_weston
export WAYLAND_DEBUG=1

# 1. The owned boxes and a round, checked inside the program.
if ! timeout 150 "$window_tests" --gtest_filter='OwnedBoxes.*' 2>"$work/tests.log"; then
  echo "The window tests failed on Wayland; the last lines of their protocol log:"
  grep -v '^\[ *[0-9.]*\] ' "$work/tests.log" | tail -20 || true
  tail -40 "$work/tests.log"
  exit 1
fi
parents=$(grep -cE 'xdg_toplevel@[0-9]+\.set_parent\(xdg_toplevel@[0-9]+\)' "$work/tests.log" || true)
echo "xdg_toplevel.set_parent to a window, sent $parents times"
if ((parents < 4)); then
  echo "The compositor was not told that the boxes and the dialog belong to the main window"
  grep -E 'set_parent|set_title' "$work/tests.log" | head -40
  exit 1
fi

# 2. The real program: the name its windows announce.
mkdir "$work/play" "$work/play/data"
cp "$question_set" "$work/play/data/Kvt23Q1d.TXT"
(cd "$work/play" && exec "$program" QFD 2>"$work/program.log") &
program_pid=$!
announced=""
for _ in $(seq 200); do
  announced=$(grep -oE 'xdg_toplevel@[0-9]+\.set_app_id\("[^"]*"\)' "$work/program.log" | head -1 || true)
  [[ -n "$announced" ]] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
echo "the program announced: ${announced:-nothing}"
if [[ "$announced" != *".set_app_id(\"$app_id\")" ]]; then
  echo "The program's window does not name its launcher $app_id"
  tail -20 "$work/program.log"
  exit 1
fi
if ! kill -0 "$program_pid" 2>/dev/null; then
  echo "The program ended by itself on Wayland"
  tail -20 "$work/program.log"
  exit 1
fi
echo "wayland.window passed"
