#!/usr/bin/env bash
# Configures and builds the release tree the Debian package is made from, as
# the README's Install section does (the release preset, without the
# benchmarks), into <build dir>. A tree left by an earlier run is reused, so
# only what changed is built again.
# Usage: release_build.sh <source dir> <build dir>
set -euo pipefail
source=$1 build=$2

cd "$source"
cmake --preset release -B "$build" -DTAVLO_BUILD_BENCH=OFF >"$build.configure.log" 2>&1 || {
  cat "$build.configure.log"
  exit 1
}
cmake --build "$build" -j2
