#!/usr/bin/env bash
# Nothing written: a whole round as an unprivileged user, with the question
# folder and the current folder read-only, leaves every file under them as it
# was, and the program never even tries to write (strace watches every
# opening, renaming, removal and folder creation). The same user then sees an
# unreadable question file refused.
# (Root ignores file permissions, so the run switches user.)
# Usage: run.sh KVT23_EXECUTABLE WINDOW_TESTS_EXECUTABLE
source "$(dirname "$0")/../../scripts/strict-mode.sh"
source "$(dirname "$0")/../support/x11-windows.sh"
program="$1"
window_tests="$2"
user=nobody
group=$(id -gn "$user")
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/bin" "$work/round/data" "$work/log"
chmod 777 "$work/log"
cp "$program" "$(dirname "$program")/KVT23.HLP" "$window_tests" "$KVT23_STRICT_MODE" \
  "$KVT23_X11_WINDOWS" "$(dirname "$0")/../support/in-xvfb.sh" "$work/bin/"
# The other user may not reach the clone: the script run as that user sources these copies.
KVT23_STRICT_MODE="$work/bin/strict-mode.sh"
KVT23_X11_WINDOWS="$work/bin/x11-windows.sh"
printf 'rRight one\nwWrong one|why\nwWrong two\nwWrong three\nrRight two|fine\n' \
  >"$work/round/data/Kvt23Q1d.TXT"
chmod -R a+rX,a-w "$work/round" "$work/bin"

listing() { find "$work/round" -printf '%p %s %T@ %m\n' | sort; }
before=$(listing)

cat >"$work/inside.sh" <<'INSIDE'
source "$KVT23_STRICT_MODE"
source "$KVT23_X11_WINDOWS"
work="$1"
cd "$work/round"
strace -f -o "$work/log/calls" \
  -e trace=open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,truncate \
  "$work/bin/kvt23" QFD &
pid=$!
main=$(find_window "$KVT23_MAIN_WINDOW")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"
# Button A, then B, C and D: one of them is right.
for top in 100 192 292 384; do
  xdotool mousemove $((X + 28)) $((Y + HEIGHT - 549 + top + 12)) click 1
  sleep 0.2
done
xdotool key --window "$main" alt+s
sleep 0.5
quit_program "$pid"
wait "$pid"
INSIDE
chmod a+r "$work/inside.sh"

as_user() {
  setpriv --reuid="$user" --regid="$group" --clear-groups \
    env HOME=/nonexistent XDG_RUNTIME_DIR= "$@"
}
# Inside a session bus, as a desktop runs programs: without one, libdbus (where dbus-x11 is
# installed) autolaunches a bus of its own, and that writes under the home folder.
as_user timeout 120 dbus-run-session -- \
  bash "$work/bin/in-xvfb.sh" 1280x1024x24 bash "$work/inside.sh" "$work"

after=$(listing)
if [[ "$before" != "$after" ]]; then
  echo "files changed under the question folder or the current folder:"
  diff <(echo "$before") <(echo "$after") || true
  exit 1
fi
# Allowed: /dev/null, and the runtime folder Qt itself makes when none is set.
attempts=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|rename|unlink|mkdir|creat\(|truncate' \
  "$work/log/calls" | grep -v -E '"/dev/null"|"/tmp/runtime-' || true)
if [[ -n "$attempts" ]]; then
  echo "the program tried to write:"
  echo "$attempts"
  exit 1
fi
echo "nothing written, nothing tried"

# The unreadable-file case, which root cannot see.
cd "$work"
as_user env QT_QPA_PLATFORM=offscreen TMPDIR=/tmp "$work/bin/$(basename "$window_tests")" \
  --gtest_filter='HostileInputTest.UnreadableFileIsACannotOpenError' \
  | tee "$work/unreadable.log" 2>/dev/null || { cat "$work/unreadable.log"; exit 1; }
grep -q '\[       OK \] HostileInputTest.UnreadableFileIsACannotOpenError' "$work/unreadable.log"
