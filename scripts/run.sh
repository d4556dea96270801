#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#   ./scripts/run.sh              the program as a user gets it
#   ./scripts/run.sh --simulated  with the simulated processor attached to the HID layer
# Other arguments go to the program. BUILD_DIR chooses the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

args=()
for a in "$@"; do
  case "$a" in
    --simulated) export VXR_SIMULATED_DEVICE=1 ;;
    *) args+=("$a") ;;
  esac
done

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target sonavelle
exec "./$build/app/sonavelle" "${args[@]}"
