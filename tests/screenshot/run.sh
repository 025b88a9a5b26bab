#!/usr/bin/env bash
# Screenshots of the window at scale factors 1 and 2 under a virtual X server
# large enough for both. At scale 2 the window must be twice as large and,
# halved again, look like the window at scale 1: fonts, controls and their
# places scale together and nothing is cut off.
# Usage: run.sh KVT23_EXECUTABLE SOURCE_DIR [SCREENSHOT_OUT]
source "$(dirname "$0")/../../scripts/strict-mode.sh"
source "$(dirname "$0")/../support/x11-windows.sh"
program="$1"
source="$2"
out="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
source "$KVT23_STRICT_MODE"
source "$KVT23_X11_WINDOWS"
program="$1"; source="$2"; work="$3"; scale="$4"
cd "$source"
QT_SCALE_FACTOR="$scale" "$program" QFD &
pid=$!
main=$(find_window "$KVT23_MAIN_WINDOW")
sleep 1.5
import -window "$main" "$work/scale$scale.png"
kill "$pid"
wait "$pid" || true
INSIDE

for scale in 1 2; do
  timeout 120 bash "$(dirname "$0")/../support/in-xvfb.sh" 2560x1600x24 bash "$work/inside.sh" "$program" "$source" "$work" "$scale"
done
size1=$(identify -format "%w %h" "$work/scale1.png")
size2=$(identify -format "%w %h" "$work/scale2.png")
echo "scale 1: $size1, scale 2: $size2"
read -r w1 h1 <<<"$size1"
read -r w2 h2 <<<"$size2"
if ((w2 < 2 * w1 - 2 || w2 > 2 * w1 + 2 || h2 < 2 * h1 - 2 || h2 > 2 * h1 + 2)); then
  echo "the window does not scale with the factor"
  exit 1
fi
# The same random seed is not guaranteed between the runs, so compare the parts
# that do not change with the problem: the top strip (menu, version, verdict,
# score panel) and the bottom strip (instruction).
compare_strip() {
  local geometry1="$1" geometry2="$2"
  convert "$work/scale2.png" -crop "$geometry2" +repage -resize "${geometry1%%+*}!" "$work/half.png"
  convert "$work/scale1.png" -crop "$geometry1" +repage "$work/one.png"
  { compare -metric RMSE "$work/one.png" "$work/half.png" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'
}
top=$(compare_strip "${w1}x95+0+0" "$((2 * w1))x190+0+0")
bottom=$(compare_strip "${w1}x60+0+$((h1 - 120))" "$((2 * w1))x120+0+$((2 * h1 - 240))")
echo "difference after halving: top $top, bottom $bottom (0 = same, 1 = opposite)"
awk -v a="$top" -v b="$bottom" 'BEGIN { exit !(a < 0.12 && b < 0.12) }' || {
  echo "the scaled window does not look like the window at scale 1"
  exit 1
}
if [[ -n "$out" ]]; then cp "$work/scale1.png" "$out"; fi
