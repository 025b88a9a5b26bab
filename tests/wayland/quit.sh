#!/usr/bin/env bash
# Quitting on a real Wayland compositor (weston's headless backend) ends the process,
# every time. Usage: quit.sh QUIT_DRIVER QUESTION_SET ROUNDS
# QUIT_DRIVER is the program with tests/wayland/QuitDriver.cpp linked in: it opens
# QUESTION_SET directly and, once the first problem is dealt, quits in the way
# KVT23_QUIT_WAY names. Each round tries every way once; the test fails on a single
# process still alive 20 seconds after it quit, or on an exit status other than 0.
# Exits 77 (skipped) only when weston is installed but cannot start here.
source "$(dirname "$0")/../../scripts/strict-mode.sh"
source "$(dirname "$0")/weston.sh"
driver="$1"
question_set="$2"
rounds="$3"
ways=(menu close box help)

work="$(mktemp -d)"
program_pid=""
cleanup() {
  [[ -n "$program_pid" ]] && kill -9 "$program_pid" 2>/dev/null || true
  stop_weston
  rm -rf "$work"
}
trap cleanup EXIT
start_weston
mkdir "$work/play" "$work/play/data"
cp "$question_set" "$work/play/data/Kvt23Q1d.TXT"

# Waits up to $2 tenths of a second for the condition in $1 to hold.
wait_for() {
  for _ in $(seq "$2"); do
    eval "$1" && return 0
    sleep 0.1
  done
  eval "$1"
}

tried=0
left_alive=0
for round in $(seq "$rounds"); do
  for way in "${ways[@]}"; do
    log="$work/quit-$round-$way.log"
    (cd "$work/play" && KVT23_QUIT_WAY="$way" exec "$driver" QFD 2>"$log") &
    program_pid=$!
    if ! wait_for "grep -q 'quitting by' '$log' || ! kill -0 $program_pid 2>/dev/null" 300 ||
      ! grep -q "quitting by $way" "$log"; then
      echo "round $round, $way: the program never came to quit"
      tail -20 "$log"
      exit 1
    fi
    tried=$((tried + 1))
    if ! wait_for "! kill -0 $program_pid 2>/dev/null" 200; then
      left_alive=$((left_alive + 1))
      echo "round $round, $way: the process is still alive 20 s after it quit"
      tail -5 "$log"
      kill -9 "$program_pid"
    fi
    status=0
    wait "$program_pid" || status=$?
    program_pid=""
    if ((status != 0 && status != 137)); then
      echo "round $round, $way: the program ended with status $status"
      tail -20 "$log"
      exit 1
    fi
  done
done
echo "$tried quits tried on weston (${ways[*]}, $rounds rounds), $left_alive left a process alive"
((left_alive == 0))
echo "wayland.quit passed"
