#!/usr/bin/env bash
# Pictures of the widget gallery at scale 1.0 and 1.5: builds the gallery test and runs it with
# VXR_SHOT_DIR set. Uses Xvfb :99 when it is installed, the offscreen platform otherwise.
#   ./scripts/shot_widgets.sh [output folder, default /tmp/shots]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xshot.sh
OUT=${1:-/tmp/shots}

xshot_run_test "${BUILD_DIR:-build-widgets}" tests/widgets widgets_test_gallery
ls -1 "$OUT"/widgets_gallery_*.png
