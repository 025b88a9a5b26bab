#!/usr/bin/env bash
# Runs under a virtual X server. The installed program is started in FOLDER as
# COMMAND, the way its launcher starts it:
#   1. the open dialog appears, pre-set to data/Kvt23Q1d.TXT; Return confirms it, and
#      four phrases take the placeholders' places; Alt+H shows the help file found
#      beside the program; Alt+Q ends the program with code 0;
#   2. with QFD four phrases are on show at once; Alt+Q ends it with code 0.
# Usage: run_installed.sh SCRATCH FOLDER COMMAND...
source "$(dirname "$0")/../../scripts/strict-mode.sh"
source "$(dirname "$0")/../support/x11-windows.sh"
scratch="$1"
folder="$2"
shift 2
cd "$folder"

# Share of dark pixels in a part of the screen (WIDTHxHEIGHT+X+Y).
dark_share() {
  import -window root "$scratch/shot.png"
  convert "$scratch/shot.png" -crop "$1" -colorspace gray -threshold 50% -format "%[fx:1-mean]" info:
}

# The part of the drill's window that holds the four phrases: client x 57 on, y 95
# to 415, below the menu bar.
options_part() {
  # shellcheck disable=SC2034  # all set by getwindowgeometry --shell
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "600x320+$((X + 57))+$((Y + HEIGHT - 549 + 95))"
}

# Until a problem is dealt, the options show placeholders: keep a picture of them.
keep_placeholders() {
  import -window root "$scratch/shot.png"
  convert "$scratch/shot.png" -crop "$(options_part "$1")" +repage "$scratch/placeholders.png"
}

# Named windows on show other than the drill's own (the open dialog, a message box).
# A window that closes meanwhile has no name to give.
other_windows() {
  local window
  for window in $(windows_on_show '.'); do
    [[ "$window" == "$1" ]] || xdotool getwindowname "$window" 2>/dev/null || true
  done
}

no_other_windows() { [[ -z "$(other_windows "$1")" ]]; }

# Whether four phrases stand where the placeholders stood.
options_changed() {
  local main="$1" share changed
  share=$(dark_share "$(options_part "$main")")
  convert "$scratch/shot.png" -crop "$(options_part "$main")" +repage "$scratch/options.png"
  changed=$(compare -fuzz 10% -metric AE "$scratch/placeholders.png" "$scratch/options.png" \
    null: 2>&1 || true)
  [[ "$changed" =~ ^[0-9]+$ ]] || { echo "compare: $changed"; exit 1; }
  echo "options: dark share $share, $changed pixels unlike the placeholders"
  awk -v s="$share" -v c="$changed" 'BEGIN { exit !(s > 0.005 && c > 1000) }'
}

# A dealt problem replaces the placeholders with four phrases. No other window may be
# on show: the open dialog still open, or a message that the set cannot be used, would
# cover them with text of its own.
expect_problem() {
  wait_until 5 no_other_windows "$1" || { echo "other windows on show: $(other_windows "$1")"; exit 1; }
  wait_until 20 options_changed "$1" || { echo "no problem on show"; exit 1; }
}

# The help page fills its window with text; a help file that is not found leaves
# a single line saying so.
expect_help() {
  # shellcheck disable=SC2034  # all set by getwindowgeometry --shell
  local help WINDOW X Y WIDTH HEIGHT SCREEN share
  help=$(find_window "kvt23 help")
  eval "$(xdotool getwindowgeometry --shell "$help")"
  help_shown() {
    share=$(dark_share "${WIDTH}x${HEIGHT}+${X}+${Y}")
    echo "help window, dark share: $share"
    awk -v s="$share" 'BEGIN { exit !(s > 0.02) }'
  }
  wait_until 20 help_shown || { echo "the help file was not shown"; exit 1; }
}

echo "-- as the launcher starts it: $*"
"$@" &
pid=$!
box=$(find_window "Select a question set")
main=$(find_window "$KVT23_MAIN_WINDOW")
# The dialog is moved off the options, to see them before and after.
xdotool windowmove --sync "$box" 0 700
sleep 0.5
keep_placeholders "$main"
answer_box "Select a question set" Return
expect_problem "$main"
timeout 5 xdotool windowfocus --sync "$main" || true
xdotool key alt+h
expect_help
quit_program "$pid"
code=0
wait "$pid" || code=$?
[[ "$code" -eq 0 ]] || { echo "exit code $code"; exit 1; }

echo "-- with QFD: $* QFD"
# The placeholders kept in the first run stand for this one too: the window is the same.
"$@" QFD &
pid=$!
main=$(find_window "$KVT23_MAIN_WINDOW")
expect_problem "$main"
quit_program "$pid"
code=0
wait "$pid" || code=$?
[[ "$code" -eq 0 ]] || { echo "exit code $code"; exit 1; }
