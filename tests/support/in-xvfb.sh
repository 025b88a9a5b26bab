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
server=""
stop_server() {
  [[ -z "$server" ]] && return 0
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
}
trap 'stop_server; rm -rf "$dir"' EXIT

# Starts a server and sets `number` once it takes connections; fails when it does not.
start_server() {
  rm -f "$dir/display"
  mkfifo "$dir/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
  server=$!
  number=""
  read -r -t 30 number <"$dir/display" || true
  [[ "$number" =~ ^[0-9]+$ ]] && DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1
}

# A server that says it is ready and then refuses connections is rare but seen on a
# busy machine: start another.
for attempt in 1 2 3; do
  start_server && break
  echo "the virtual X server did not start (attempt $attempt):" >&2
  cat "$dir/log" >&2
  stop_server
  ((attempt < 3)) || exit 1
done
status=0
DISPLAY=":$number" "$@" || status=$?
if ((status != 0)); then
  echo "the virtual X server :$number said:" >&2
  tail -n 20 "$dir/log" >&2
fi
exit "$status"
