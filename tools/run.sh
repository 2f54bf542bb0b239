#!/usr/bin/env bash
# Fresh machine to the viewer: installs the packages, builds Vistrel and opens it on a model.
# Usage: tools/run.sh [model.glm]   (default: models/Cube.glm)
# Without a display it says so and shows how to run the viewer under a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
model="${1:-models/Cube.glm}"
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target Vistrel
viewer=build/default/viewer/Vistrel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display (neither DISPLAY nor WAYLAND_DISPLAY is set): Vistrel needs one." >&2
  echo "Run it under a virtual display:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' $viewer $model" >&2
  exit 1
fi
exec "$viewer" "$model"
