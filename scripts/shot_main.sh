#!/usr/bin/env bash
# Screenshots of the program under Xvfb, for looking at what it shows.
#   ./scripts/shot_main.sh <what> <lang> <scale> [out.png]
#     what:  splash | main | options | about
#     lang:  zh | en
#     scale: 1.0 | 1.5   (1.5 runs a larger virtual screen at 192 dpi: the window is 1920 x 1095)
# Uses its own settings folder, so the user's settings are left alone. Needs a built program
# (build-dir in BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-main}
lang=${2:-zh}
scale=${3:-1.0}
out=${4:-/tmp/sonavelle_${what}_${lang}_${scale}.png}
build=${BUILD_DIR:-build}
prog="$build/app/sonavelle"
[ -x "$prog" ] || { echo "no program at $prog; build it first" >&2; exit 1; }

case "$scale" in
  1.0) display=:99; screen=1920x1080x24; dpi=96 ;;
  1.5) display=:98; screen=2560x1440x24; dpi=192 ;;
  *) echo "scale must be 1.0 or 1.5" >&2; exit 1 ;;
esac
case "$lang" in
  zh) langId=2 ;;
  en) langId=1 ;;
  *) echo "lang must be zh or en" >&2; exit 1 ;;
esac

xvfb_pid=
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
fi

conf=$(mktemp -d)
mkdir -p "$conf/KQ VXR-M70"
printf '[General]\nLang=%s\n' "$langId" > "$conf/KQ VXR-M70/Setting.conf"

export DISPLAY=$display XDG_CONFIG_HOME=$conf QT_FONT_DPI=$dpi QT_QPA_PLATFORM=xcb
"$prog" >/dev/null 2>&1 &
app=$!
cleanup() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$conf"
}
trap cleanup EXIT

if [ "$what" = splash ]; then
  sleep 1.5
else
  sleep 5
  win=$(xdotool search --onlyvisible --name '^VXR-M70$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  s=$( [ "$scale" = 1.5 ] && echo 1.5 || echo 1.0 )
  px() { awk -v v="$1" -v s="$s" 'BEGIN { printf "%d", v * s }'; }
  if [ "$what" = options ] || [ "$what" = about ]; then
    # The options button sits in the title row after the model name and the file button.

    bx=$(px 165)
    by=$(px 12)
    xdotool mousemove $((X + bx)) $((Y + by)) click 1
    sleep 1
    if [ "$what" = about ]; then
      # "关于" is the last entry of the menu.
      xdotool key Up
      sleep 0.3
      xdotool key Return
      sleep 1.5
    fi
  fi
fi
import -window root "$out"
echo "$out"
