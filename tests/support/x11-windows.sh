# shellcheck shell=bash
# Waiting for the program's windows under a virtual X server, robust on a busy
# machine: every wait polls a condition up to a deadline instead of trusting a
# fixed sleep. Sourced by the scripts that drive the real program; the scripts
# they run inside the server source it by the exported path KVT23_X11_WINDOWS.

# The start of the drill's window title (the version follows it).
KVT23_MAIN_WINDOW="KVT23 - spot the faulty phrase"

# Runs COMMAND... until it succeeds, for up to SECONDS; fails if it never does.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# The ids of the windows on show whose names match TITLE (a pattern), first found
# first. A window that closes while xdotool walks the window tree makes the whole
# search fail with BadWindow; that search then counts as finding nothing.
windows_on_show() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

no_window_on_show() { [[ -z "$(windows_on_show "$1")" ]]; }

# Prints the id of a window on show whose name matches TITLE, waiting up to
# SECONDS (default 60: a program built with the sanitizers on a busy machine can take
# long to show its window, and the wait costs nothing when it shows at once).
find_window() {
  local title="$1" seconds="${2:-60}" id
  local deadline=$((SECONDS + seconds))
  while true; do
    id=$(windows_on_show "$title" | head -1)
    [[ -n "$id" ]] && xdotool getwindowname "$id" >/dev/null 2>&1 && break
    ((SECONDS < deadline)) || {
      echo "no window named '$title' on show within $seconds s" >&2
      return 1
    }
    sleep 0.2
  done
  echo "$id"
}

# Presses KEY in the box named TITLE until no such box is on show: a key sent
# before the box is ready for it is lost, so it is sent again.
answer_box() {
  local title="$1" key="$2" box tries
  for tries in 1 2 3; do
    box=$(find_window "$title") || return 1
    timeout 5 xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key "$key"
    wait_until 5 no_window_on_show "$title" && return 0
  done
  echo "the box '$title' is still on show after $tries presses of $key" >&2
  return 1
}

# Whether process PID has ended (a child not yet waited for counts as ended).
process_ended() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
  [[ "$state" == Z* ]]
}

# Ends the drill, process PID, with Alt+Q in its window, pressed again while the
# window stays on show (a key sent before the window has the focus is lost); fails
# when the window has gone but the process goes on running.
quit_program() {
  local pid="$1"
  answer_box "$KVT23_MAIN_WINDOW" alt+q || return 1
  wait_until 20 process_ended "$pid" || {
    echo "the window has closed, but the program (process $pid) is still running" >&2
    return 1
  }
}

KVT23_X11_WINDOWS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/x11-windows.sh"
export KVT23_X11_WINDOWS
