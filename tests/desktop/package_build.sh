#!/usr/bin/env bash
# Builds the Debian package as the README's Install section does
# (dpkg-buildpackage -us -uc -b), from a copy of the source tree in
# <work>/tavlo, and the source package from a clean copy in <work>/source.
# The copy's build folder (obj-*) is kept from an earlier run and the build
# runs without its clean step (-nc), so that a later run builds only what
# changed; everything else of the copy is laid anew, with the sources' times.
# It builds with the nocheck profile: ./test runs the tests of the package's
# build itself (in the debug build), and scripts/debian-package builds the
# package with them.
# Usage: package_build.sh <source dir> <work dir>
set -euo pipefail
source=$1 work=$2

# The source tree without the build folders of the checkout and its history.
copy_sources() {
  mkdir -p "$1"
  tar -C "$source" --exclude=./build --exclude=./.git --exclude=./.cache --exclude=./Testing \
    --exclude=./compile_commands.json -cf - . | tar -C "$1" -xf -
}

mkdir -p "$work/tavlo"
find "$work" -mindepth 1 -maxdepth 1 ! -name tavlo -exec rm -rf {} +
find "$work/tavlo" -mindepth 1 -maxdepth 1 ! -name 'obj-*' -exec rm -rf {} +
copy_sources "$work/tavlo"
(cd "$work/tavlo" && DEB_BUILD_PROFILES=nocheck DEB_BUILD_OPTIONS=nocheck \
  dpkg-buildpackage -us -uc -b -nc -j2) >"$work/build.log" 2>&1 || {
  tail -n 60 "$work/build.log"
  exit 1
}
copy_sources "$work/source/tavlo"
(cd "$work/source" && dpkg-source -b tavlo) >"$work/source.log" 2>&1 || {
  cat "$work/source.log"
  exit 1
}
