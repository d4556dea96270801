#!/usr/bin/env bash
# Pictures of the EQ response graph at scale 1.0 and 1.5: builds the graph test and runs its
# scene with VXR_SHOT_DIR set. Uses Xvfb :99 when it is installed, the offscreen platform otherwise.
#   ./scripts/shot_eq.sh [output folder, default /tmp/shots]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xshot.sh
OUT=${1:-/tmp/shots}

xshot_run_test "${BUILD_DIR:-build-eq}" tests/widgets widgets_test_eq_graph sceneWithSeveralChannels
ls -1 "$OUT"/eq_graph_*.png
