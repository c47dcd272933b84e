#!/usr/bin/env bash
# Installs the build tree under /usr into a scratch DESTDIR and checks what
# lands there: exactly the expected files, a runnable program, and launcher
# entry, icon and AppStream metadata that name each other consistently.
# Usage: install_test.sh <build dir> <scratch dir> <app id> "<icon sizes>"
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/expected_files.sh"
build=$1 work=$2 id=$3 sizes=$4

rm -rf "$work"
mkdir -p "$work"
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"

tavlo_expected_files "$id" "$sizes" >"$work/expected.txt"
(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed.txt"
check "installed files are exactly the expected ones" diff -u "$work/expected.txt" "$work/installed.txt"

check "the program is executable" [ -x "$root/usr/bin/tavlo" ]

desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
entry() { sed -n "s/^$1=//p" "$desktop"; }
# Clean means no output at all: warnings and hints leave the status at 0.
validates_cleanly() {
  local out
  out=$(desktop-file-validate "$1" 2>&1) && [ -z "$out" ] || { echo "$out"; return 1; }
}
check "the launcher entry validates without a remark" validates_cleanly "$desktop"
exec_program=$(entry Exec | cut -d' ' -f1)
check "the launcher runs an installed program ($exec_program)" [ -x "$root/usr/bin/$exec_program" ]
check "the launcher's icon is the application id" [ "$(entry Icon)" = "$id" ]
check "the launcher's icon is installed as scalable SVG" \
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$(entry Icon).svg" ]

xml_text() { sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$metainfo"; }
check "the metadata's id is the application id" [ "$(xml_text id)" = "$id" ]
check "the metadata launches the installed launcher entry" \
  [ "$(xml_text launchable)" = "$(basename "$desktop")" ]
check "the metadata's binary is installed" [ -x "$root/usr/bin/$(xml_text binary)" ]
check "the metadata validates with its launcher entry in the tree" \
  tavlo_appstream_validate validate-tree --no-net "$root/usr"

finish
