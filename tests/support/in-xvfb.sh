#!/usr/bin/env bash
# Runs COMMAND... with DISPLAY set to a virtual X server of its own, and stops the
# server afterwards; exits with the command's status.
# Usage: in-xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND...
# The server picks a free display number itself (-displayfd) and says it once it
# takes connections. (xvfb-run -a guesses a free number from the lock files, and
# two runs started together can take the same one: the command then meets the
# other run's server and cannot connect.)
# (A copy of this script away from the tree finds the strict mode by its exported path.)
source "${KVT23_STRICT_MODE:-$(dirname "$0")/../../scripts/strict-mode.sh}"
screen="$1"
shift
dir="$(mktemp -d)"
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$dir"
}
trap stop_server EXIT
number=""
read -r -t 30 number <"$dir/display" || true
[[ "$number" =~ ^[0-9]+$ ]] || {
  echo "the virtual X server did not start:" >&2
  cat "$dir/log" >&2
  exit 1
}
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
