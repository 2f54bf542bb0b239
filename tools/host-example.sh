#!/usr/bin/env bash
# The README's host of the control, from an installed build: installs the default build into
# build/install, registers the two control modules in a registry of its own, builds the example
# host against the installed package and runs it with each module, on the sample cube and on the
# control's default model (the cube the install puts beside the modules).
# Usage: tools/host-example.sh   (after the default build, e.g. tools/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$PWD/build/install"
# cmake --install writes the list of what it installed to build/default/install_manifest.txt,
# which is how an install of the user's own is removed again: that list is put back afterwards,
# and this install's kept beside it.
manifest=build/default/install_manifest.txt
kept="$(mktemp)"
had_manifest=false
if [ -f "$manifest" ]; then cp "$manifest" "$kept"; had_manifest=true; fi
restore_manifest() {
  if [ -f "$manifest" ]; then cp "$manifest" build/install_manifest.host-example.txt; fi
  if $had_manifest; then cp "$kept" "$manifest"; else rm -f "$manifest"; fi
  rm -f "$kept"
}
trap restore_manifest EXIT
cmake --install build/default --prefix "$prefix" >/dev/null
# The modules lie where the build installs libraries (lib, or lib64 and the like elsewhere).
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' build/default/CMakeCache.txt)"
export VISTREL_REGISTRY_ROOT="$PWD/build/host-registry"
rm -rf "$VISTREL_REGISTRY_ROOT"
"$prefix/bin/vistrel-register" "$prefix/$libdir"/vistrel/libBrenvixNet.so "$prefix/$libdir"/vistrel/libBrenvix.so
# Configured afresh, as the README does it: a build/host configured earlier keeps the package it
# found then in its cache (and the example its RUNPATH), whatever prefix is given now.
package="$prefix/$libdir/cmake/Vistrel"
cmake --fresh -S examples/host -B build/host -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build build/host >/dev/null
found="$(sed -n 's/^Vistrel_DIR:[A-Z]*=//p' build/host/CMakeCache.txt)"
if [ "$found" != "$package" ]; then
  echo "host-example: the example was built against $found, not the install in $package" >&2
  exit 1
fi
# A control given no ModelPath reads the cube beside its own module.
if [ ! -f "$prefix/$libdir/vistrel/Models/Cube.glm" ]; then
  echo "host-example: the install lacks $libdir/vistrel/Models/Cube.glm, the control's default model" >&2
  exit 1
fi
# Under a file size limit the GL driver's first draw writes a shader cache larger than the limit:
# the host ignores the signal that write raises, and shows the model all the same. The cache is
# made afresh each time, in a folder of its own.
shader_cache="$PWD/build/host-shader-cache"
for progid in BRENVIXNET.BrenvixNetCtrl.1 BRENVIX.BrenvixCtrl.1; do
  build/host/ShowModel models/Cube.glm "$progid"
  build/host/ShowModel --default "$progid"
  rm -rf "$shader_cache"
  status=0
  (ulimit -f 1; env -u MESA_SHADER_CACHE_DISABLE MESA_SHADER_CACHE_DIR="$shader_cache" build/host/ShowModel models/Cube.glm "$progid") || status=$?
  rm -rf "$shader_cache"
  if [ "$status" -ne 0 ]; then
    echo "host-example: ShowModel under a file size limit of one block ended with status $status" >&2
    exit 1
  fi
done
