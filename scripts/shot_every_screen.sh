#!/usr/bin/env bash
# Pictures of every page (linked to the simulated processor) and every dialog, in Chinese and
# English at scale 1.0 and 1.5: builds the screens test and runs it with VXR_SHOT_DIR set. Two
# builds shot into two folders compare picture by picture (compare -metric AE).
#   ./scripts/shot_every_screen.sh [output folder, default /tmp/shots]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xshot.sh
OUT=${1:-/tmp/shots}

for scale in 1.0 1.5; do
  dpi=96
  [ "$scale" = 1.5 ] && dpi=192
  VXR_SHOT_SCALE=$scale QT_FONT_DPI=$dpi xshot_run_test "${BUILD_DIR:-build}" tests/app app_test_screens
done
ls -1 "$OUT"/screen_*.png
