#!/usr/bin/env bash
# Pictures of single screens, built inside the test program tests/app/test_screen_shots.cpp
# (the real main window linked to the simulated processor, or the dialog alone), under Xvfb at
# the DPI of the scale, so that the program picks the same sizes and fonts as on such a screen.
#   ./scripts/shot_screens.sh <screen|all> <zh|en|ja|all> <1.0|1.5> [folder, default /tmp/shots]
#     screen: savename  the preset name dialog
#             lock      the lock dialog, data open;  unlock  the same, data locked
#             signalgen the signal generator
#             mixer     the mixer page;  outeq  the output EQ page
#             outlayout the output layout panel over the output EQ page
#             outeqwide, outeqwide2, ineqwide, ineqwide2, delaywide, mixerwide
#                       the output EQ, input EQ, delay and mixer pages holding the widest value
#                       of every kind; the EQ pages twice, with the crossover types Linkwitz-Riley
#                       and Butterworth, then Bessel and none
# Writes screen_<screen>_<lang>_<scale>.png. Builds the test in BUILD_DIR (default build); runs
# on XSHOT_DISPLAY (default :99 at 1.0, :98 at 1.5), started here unless a server answers there.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xshot.sh

screens="savename lock unlock signalgen mixer outlayout outeq outeqwide outeqwide2 ineqwide ineqwide2 delaywide mixerwide"
screen=${1:-all}
lang=${2:-all}
scale=${3:-1.0}
OUT=${4:-/tmp/shots}
build=${BUILD_DIR:-build}

case "$scale" in
  1.0) display=${XSHOT_DISPLAY:-:99}; size=1920x1080x24; dpi=96 ;;
  1.5) display=${XSHOT_DISPLAY:-:98}; size=2560x1440x24; dpi=192 ;;
  *) echo "scale must be 1.0 or 1.5" >&2; exit 1 ;;
esac
[ "$screen" = all ] && screen=$screens
[ "$lang" = all ] && lang="zh en ja"
rows=()
for s in $screen; do
  case " $screens " in *" $s "*) ;; *) echo "unknown screen $s; one of: $screens" >&2; exit 1 ;; esac
  for l in $lang; do
    case "$l" in zh|en|ja) ;; *) echo "lang must be zh, en, ja or all" >&2; exit 1 ;; esac
    rows+=("screens:${s}_${l}")
  done
done

cmake --build "$build" -j4 --target app_test_screen_shots >/dev/null
mkdir -p "$OUT"
xshot_start_xvfb "$display" "$size"
DISPLAY=$display QT_QPA_PLATFORM=xcb QT_FONT_DPI=$dpi VXR_SHOT_SCALE=$scale VXR_SHOT_DIR="$OUT" \
  "$build/tests/app/app_test_screen_shots" "${rows[@]}"
