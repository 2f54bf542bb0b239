#!/usr/bin/env bash
# Fresh machine to the viewer: installs the packages, builds Vistrel and everything else that
# cmake --install installs (the control's modules, the host library, vistrel-register; not the
# tests), and opens the viewer on a model.
# Usage: tools/run.sh [model.glm [picture.png]]   (default: models/Cube.glm)
# Without a display it runs the viewer on a virtual one (Xvfb), saves a picture of its window on
# the model (default: build/<model>.png) and closes it. The build's output goes to build/run.log.
set -euo pipefail
# Paths given are the caller's, so they are made absolute before the script moves to the
# repository; the defaults are the repository's.
from_caller() { case "$1" in /*) printf '%s\n' "$1" ;; *) printf '%s\n' "$PWD/$1" ;; esac; }
model="" picture=""
[ $# -ge 1 ] && model="$(from_caller "$1")"
[ $# -ge 2 ] && picture="$(from_caller "$2")"
cd "$(dirname "$0")/.."
model="${model:-models/Cube.glm}"
picture="${picture:-build/$(basename "${model%.*}").png}"
log=build/run.log
mkdir -p build
echo "Installing the packages and building Vistrel (output in $log)..."
if ! { tools/install-deps.sh && cmake --preset default && cmake --build --preset default -j "$(nproc)" --target installable; } >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "The build failed; the whole output is in $log." >&2
  exit 1
fi
viewer=build/default/viewer/Vistrel
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$viewer" "$model"
fi
echo "There is no display: running Vistrel on a virtual one to take a picture of its window."
mkdir -p "$(dirname "$picture")"
# The viewer refuses a picture it cannot take or should not write (one that would replace the
# model, under any of its names) and says why; the script then ends with the viewer's status.
status=0
xvfb-run -a -s '-screen 0 1280x1024x24' "$viewer" --screenshot "$picture" "$model" || status=$?
if [ "$status" -ne 0 ]; then
  echo "tools/run.sh: Vistrel ended with status $status and left no picture of $model in $picture (the reason is above)." >&2
  exit "$status"
fi
echo "Vistrel showed $model; the picture of its window is $picture."
