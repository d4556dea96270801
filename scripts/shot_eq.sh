#!/usr/bin/env bash
# Pictures of the EQ response graph at scale 1.0 and 1.5: builds the graph test and runs its
# scene with VXR_SHOT_DIR set. Uses Xvfb :99 when it is installed, the offscreen platform otherwise.
#   ./scripts/shot_eq.sh [output folder, default /tmp/shots]
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-/tmp/shots}
BUILD=${BUILD_DIR:-build-eq}
mkdir -p "$OUT"
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target widgets_test_eq_graph >/dev/null

TEST="$BUILD/tests/widgets/widgets_test_eq_graph"
if command -v Xvfb >/dev/null 2>&1; then
  Xvfb :99 -screen 0 1920x1080x24 >/dev/null 2>&1 &
  XVFB=$!
  trap 'kill "$XVFB" 2>/dev/null || true' EXIT
  sleep 1
  DISPLAY=:99 QT_QPA_PLATFORM=xcb VXR_SHOT_DIR="$OUT" "$TEST" sceneWithSeveralChannels
else
  QT_QPA_PLATFORM=offscreen VXR_SHOT_DIR="$OUT" "$TEST" sceneWithSeveralChannels
fi
ls -1 "$OUT"/eq_graph_*.png
