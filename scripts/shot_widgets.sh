#!/usr/bin/env bash
# Pictures of the widget gallery at scale 1.0 and 1.5: builds the gallery test and runs it with
# VXR_SHOT_DIR set. Uses Xvfb :99 when it is installed, the offscreen platform otherwise.
#   ./scripts/shot_widgets.sh [output folder, default /tmp/shots]
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-/tmp/shots}
BUILD=${BUILD_DIR:-build-widgets}
mkdir -p "$OUT"
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target widgets_test_gallery >/dev/null

if command -v Xvfb >/dev/null 2>&1; then
  Xvfb :99 -screen 0 1920x1080x24 >/dev/null 2>&1 &
  XVFB=$!
  trap 'kill "$XVFB" 2>/dev/null || true' EXIT
  sleep 1
  DISPLAY=:99 QT_QPA_PLATFORM=xcb VXR_SHOT_DIR="$OUT" "$BUILD/tests/widgets/widgets_test_gallery"
else
  QT_QPA_PLATFORM=offscreen VXR_SHOT_DIR="$OUT" "$BUILD/tests/widgets/widgets_test_gallery"
fi
ls -1 "$OUT"/widgets_gallery_*.png
