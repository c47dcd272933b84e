#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack into a scratch
# folder and checks its control fields and contents: the expected files under
# /usr, dependencies on the Qt runtime, the QML modules and the font, and the
# recommended Wayland platform plug-in.
# Usage: package_test.sh <build dir> <scratch dir> <version> <app id> "<icon sizes>"
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/expected_files.sh"
build=$1 work=$2 version=$3 id=$4 sizes=$5

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
shopt -s nullglob
debs=("$work"/tavlo_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL - expected one tavlo_*.deb, found ${#debs[@]}"; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)

check "file name is tavlo_${version}_$arch.deb" [ "$(basename "$deb")" = "tavlo_${version}_$arch.deb" ]
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is tavlo" [ "$(field Package)" = tavlo ]
check "Version is $version" [ "$(field Version)" = "$version" ]
check "Architecture is $arch" [ "$(field Architecture)" = "$arch" ]
check "Section is utils" [ "$(field Section)" = utils ]
check "Maintainer is set" [ -n "$(field Maintainer)" ]
check "Description has a summary and a long description" [ "$(field Description | wc -l)" -ge 2 ]
check "Description lines fit in 80 columns" [ -z "$(field Description | awk 'length > 79')" ]

# Dependencies by package name, without versions or alternatives' order.
field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep . | LC_ALL=C sort -u \
  >"$work/depends.txt"
for pkg in libqt6core6 libqt6gui6 libqt6qml6 libqt6quick6 libqt6dbus6 libdouble-conversion3 \
  libstdc++6 qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates \
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript \
  fonts-dejavu-core; do
  check "Depends names $pkg" grep -qx -- "$pkg" "$work/depends.txt"
done

# Recommends: exactly Qt's Wayland plug-in, which a Wayland session uses natively.
check "Recommends is qt6-wayland" [ "$(field Recommends)" = qt6-wayland ]

tavlo_expected_files "$id" "$sizes" >"$work/expected.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort >"$work/contents.txt"
check "package holds exactly the expected files" diff -u "$work/expected.txt" "$work/contents.txt"

finish
