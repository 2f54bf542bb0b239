#!/usr/bin/env bash
# Fresh machine to passing tests: installs the packages, configures, builds and runs every test.
# Usage: tools/test.sh [preset]   (default: "default"; "asan" runs under the sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
