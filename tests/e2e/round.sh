#!/usr/bin/env bash
# End to end under a virtual X server, with the real program.
# Usage: round.sh KVT23_EXECUTABLE MODE
#   dialog   the open dialog, pre-set to data/Kvt23Q1d.TXT, is confirmed with Return
#   direct   "QP:my sets" "QF:unit one.txt" QFD open a set in a path with blanks directly
#   missing  QFD names no file: one message, then the program ends by itself
# A problem must appear (dialog, direct) and be answered from the keyboard, and
# the program must end with code 0.
source "$(dirname "$0")/../../scripts/strict-mode.sh"
source "$(dirname "$0")/../support/x11-windows.sh"
program="$1"
mode="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Solid blocks, so that a dealt problem darkens the first option's place.
block="████████████████████"
set_text=$(printf 'r%s\nw%s|x\nw%s\nw%s\nr%s\n' "$block" "$block" "$block" "$block" "$block")
mkdir "$work/data" "$work/my sets"
printf '%s\n' "$set_text" >"$work/data/Kvt23Q1d.TXT"
printf '%s\n' "$set_text" >"$work/my sets/unit one.txt"

cat >"$work/inside.sh" <<'INSIDE'
source "$KVT23_STRICT_MODE"
source "$KVT23_X11_WINDOWS"
program="$1"; work="$2"; mode="$3"
cd "$work"
case "$mode" in
  dialog) "$program" & ;;
  direct) "$program" "QP:my sets" "QF:unit one.txt" QFD & ;;
  missing) "$program" QP:nowhere QFD & ;;
esac
pid=$!
case "$mode" in
  dialog) answer_box "Select a question set" Return ;;
  missing) answer_box "KVT23 phrase drill" Return ;;
esac
if [[ "$mode" != missing ]]; then
  main=$(find_window "$KVT23_MAIN_WINDOW")
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # The first option's phrase label: client (57, 100), below the menu bar.
  first_option_dark() {
    import -window root "$work/shot.png"
    mean=$(convert "$work/shot.png" -crop "280x24+$((X + 57))+$((Y + HEIGHT - 549 + 100))" \
      -colorspace gray -format "%[fx:mean]" info:)
    echo "first option brightness: $mean"
    awk -v m="$mean" 'BEGIN { exit !(m < 0.6) }'
  }
  wait_until 20 first_option_dark || { echo "no problem on show"; exit 1; }
  # Play with the keyboard alone: one of the keys A to D is the right answer, and
  # the verdict strip (client 192, 16) turns green for it.
  verdict_green() {
    colour=$(import -window root -crop "1x1+$((X + 240))+$((Y + HEIGHT - 549 + 24))" \
      -format "%[pixel:p{0,0}]" info:)
    [[ "$colour" == "srgb(0,255,0)" || "$colour" == "lime" ]]
  }
  timeout 5 xdotool windowfocus --sync "$main" || true
  green=no
  for key in a b c d; do
    xdotool key "$key"
    if wait_until 2 verdict_green; then green=yes; break; fi
    echo "after key $key the verdict strip is $colour"
  done
  [[ "$green" == yes ]] || { echo "no key was judged right"; exit 1; }
  echo "after key $key the verdict strip is green"
  quit_program "$pid"
fi
wait "$pid"
INSIDE

timeout 120 bash "$(dirname "$0")/../support/in-xvfb.sh" 1280x1024x24 bash "$work/inside.sh" "$program" "$work" "$mode"
