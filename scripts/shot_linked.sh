#!/usr/bin/env bash
# Screenshots of the program linked to the simulated processor, under Xvfb.
#   ./scripts/shot_linked.sh <what> <lang> <scale> [out.png]
#     what:  linked    the window after the silent start link (link button on, preset name,
#                      temperature)
#            unlinked  the link button pressed while linked: "USB连接已断开", temperature 0
#            filemenu  the file button's menu while linked
#     lang:  zh | en
#     scale: 1.0 | 1.5
# Uses its own settings folder. Needs a built program (build folder in BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-linked}
lang=${2:-zh}
scale=${3:-1.0}
out=${4:-/tmp/sonavelle_${what}_${lang}_${scale}.png}
build=${BUILD_DIR:-build}
prog="$build/app/sonavelle"
[ -x "$prog" ] || { echo "no program at $prog; build it first" >&2; exit 1; }
command -v xdotool >/dev/null || apt-get install -y -qq xdotool >/dev/null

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
printf '[General]\nLang=%s\nCloseGuideFlg=true\n' "$langId" > "$conf/KQ VXR-M70/Setting.conf"

export DISPLAY=$display XDG_CONFIG_HOME=$conf QT_FONT_DPI=$dpi QT_QPA_PLATFORM=xcb
export VXR_SIMULATED_DEVICE=1
"$prog" >/dev/null 2>&1 &
app=$!
cleanup() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$conf"
}
trap cleanup EXIT

# Splash 3 s, the silent link 1 s later, then the complete read and the first meter reply.
sleep 8
win=$(xdotool search --onlyvisible --name '^VXR-M70$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
s=$( [ "$scale" = 1.5 ] && echo 1.5 || echo 1.0 )
px() { awk -v v="$1" -v s="$s" 'BEGIN { printf "%d", v * s }'; }

case "$what" in
  linked) ;;
  unlinked)
    xdotool mousemove $((X + $(px 27))) $((Y + $(px 52))) click 1
    sleep 0.8
    ;;
  filemenu)
    xdotool mousemove $((X + $(px 105))) $((Y + $(px 12))) click 1
    sleep 1
    ;;
  *) echo "what must be linked, unlinked or filemenu" >&2; exit 1 ;;
esac
import -window root "$out"
echo "$out"
