#!/usr/bin/env bash
# Checks the Debian package that package_build.sh made with dpkg-buildpackage
# (as the README's Install section says) and its source package: the control
# fields and dependencies, exactly the expected files under /usr, Debian's
# package checker lintian on both without an error or a warning, the
# hardening of the installed program, the changelog's version, and the
# manual page as man shows it once the package's files are in place.
# Usage: package_test.sh <work dir of package_build.sh> <scratch dir> <version> <app id> "<icon sizes>"
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/expected_files.sh"
built=$1 work=$2 version=$3 id=$4 sizes=$5

rm -rf "$work"
mkdir -p "$work"
arch=$(dpkg --print-architecture)
deb=$built/tavlo_${version}_$arch.deb
changes=$built/tavlo_${version}_$arch.changes
dsc=$built/source/tavlo_$version.dsc
for made in "$deb" "$changes" "$dsc"; do
  [ -f "$made" ] || { echo "FAIL - dpkg-buildpackage made no $(basename "$made")"; exit 1; }
done
build=$(find "$built/tavlo" -maxdepth 1 -name 'obj-*' -type d)

field() { dpkg-deb -f "$deb" "$1"; }
check "Package is tavlo" [ "$(field Package)" = tavlo ]
check "Version is $version" [ "$(field Version)" = "$version" ]
check "Architecture is $arch" [ "$(field Architecture)" = "$arch" ]
check "Section is math" [ "$(field Section)" = math ]
check "Maintainer is set" [ -n "$(field Maintainer)" ]
check "Description has a summary and a long description" [ "$(field Description | wc -l)" -ge 2 ]
check "Description lines fit in 80 columns" [ -z "$(field Description | awk 'length > 79')" ]

# Dependencies by package name, without versions or alternatives' order.
field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep . | LC_ALL=C sort -u \
  >"$work/depends.txt"
# The shared libraries' packages are whatever this release calls them (Debian 13's 64-bit time
# transition renamed libqt6core6 to libqt6core6t64): the packaged program's dependencies as
# dpkg-shlibdeps gives them on this machine, and among them one package per Qt library it links.
dpkg-deb -x "$deb" "$work/shlibs"
mkdir -p "$work/shlibs/debian"
printf 'Source: tavlo\n\nPackage: tavlo\nArchitecture: any\n' >"$work/shlibs/debian/control"
(cd "$work/shlibs" && dpkg-shlibdeps -O usr/bin/tavlo 2>/dev/null) | sed -n 's/^shlibs:Depends=//p' |
  tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep . | LC_ALL=C sort -u >"$work/shlibdeps.txt"
check "dpkg-shlibdeps names the program's libraries" [ -s "$work/shlibdeps.txt" ]
while read -r pkg; do
  check "Depends names $pkg (dpkg-shlibdeps)" grep -qx -- "$pkg" "$work/depends.txt"
done <"$work/shlibdeps.txt"
for lib in core gui qml quick dbus; do
  check "Depends names libqt6${lib}6 (Debian 13: libqt6${lib}6t64)" grep -Eqx -- "libqt6${lib}6(t64)?" "$work/depends.txt"
done
# The QML modules and the fonts are loaded at run time, which no library lookup sees.
for pkg in qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates \
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript \
  fonts-dejavu-core; do
  check "Depends names $pkg" grep -qx -- "$pkg" "$work/depends.txt"
done

# Recommends: exactly Qt's Wayland plug-in, which a Wayland session uses natively.
check "Recommends is qt6-wayland" [ "$(field Recommends)" = qt6-wayland ]

{ tavlo_expected_files "$id" "$sizes"; tavlo_package_files; } | LC_ALL=C sort >"$work/expected.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort >"$work/contents.txt"
check "package holds exactly the expected files" diff -u "$work/expected.txt" "$work/contents.txt"

# lintian on the binary and the source package, with its informational and pedantic tags: no
# error and no warning (the tags the package keeps on purpose are overridden in debian/, each
# with its reason).
lintian_clean() {
  lintian --display-info --pedantic --fail-on error,warning "$changes" "$dsc" >"$work/lintian.txt" 2>&1
  local status=$?
  cat "$work/lintian.txt"
  return $status
}
check "lintian finds no error and no warning" lintian_clean
for tag in hardening-no-bindnow hardening-no-fortify-functions hardening-no-relro \
  hardening-no-pie binary-has-unneeded-section no-manual-page no-changelog; do
  check "lintian does not report $tag" eval "! grep -q ': $tag' '$work/lintian.txt'"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/tavlo
check "the package's AppStream metadata validates with its launcher entry" \
  tavlo_appstream_validate validate-tree --no-net "$root/usr"

# The installed program: BIND_NOW, RELRO, PIE, stack protector and fortified
# calls, and nothing a package does not ship. Its control-flow protection
# cannot show: Debian 12's C start-up files (Scrt1.o, crti.o) carry no CET
# marking, so the linker drops it from every program; Tavlo's own objects
# must carry it.
# Branch protection (BTI and PAC) is AArch64's alone; Debian 13's hardening-check asks for it on
# every architecture, Debian 12's does not know it.
hardening_skips=(--nocfprotection)
hardening_help=$(hardening-check --help 2>&1 || true)  # its status after --help is not 0
if [ "$arch" != arm64 ] && grep -q -- --nobranchprotection <<<"$hardening_help"; then
  hardening_skips+=(--nobranchprotection)
fi
hardened() {
  hardening-check "${hardening_skips[@]}" "$program" | tee "$work/hardening.txt"
  return "${PIPESTATUS[0]}"
}
check "hardening-check passes on usr/bin/tavlo" hardened
objects_marked() {
  local object count=0 unmarked=0
  while IFS= read -r -d '' object; do
    count=$((count + 1))
    readelf --notes "$object" | grep -q 'x86 feature: IBT, SHSTK' || {
      echo "not marked: $object"
      unmarked=$((unmarked + 1))
    }
  done < <(find "$build" -name '*.o' -print0)
  [ "$count" -gt 0 ] && [ "$unmarked" -eq 0 ]
}
check "the program's objects are built with control-flow protection" objects_marked
dynamic=$(readelf --dynamic --wide "$program")
check "the program binds now (BIND_NOW)" grep -Eq 'FLAGS.*BIND_NOW' <<<"$dynamic"
check "the program is position-independent (PIE)" grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic"
check "the program has full RELRO" eval "readelf --program-headers --wide '$program' | grep -q GNU_RELRO"
dynsyms=$(readelf --dyn-syms --wide "$program")
check "the program calls the stack protector" grep -q '__stack_chk_fail' <<<"$dynsyms"
check "the program calls fortified functions" grep -Eq '__[a-z_]+_chk@' <<<"$dynsyms"
sections=$(readelf --section-headers --wide "$program")
check "the program is stripped of its symbol table" eval "! grep -q ' .symtab ' <<<\"\$sections\""
check "the program is stripped of .comment" eval "! grep -q ' .comment ' <<<\"\$sections\""

# The changelog is Debian's format and its newest entry is this version.
zcat "$root/usr/share/doc/tavlo/changelog.gz" >"$work/changelog" || true
check "the changelog's newest entry is $version" \
  [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ]

# man finds the page where the package puts it and shows it without a warning.
LC_ALL=C.UTF-8 MANPATH=$root/usr/share/man MANWIDTH=80 man --warnings tavlo \
  >"$work/man.txt" 2>"$work/man-warnings.txt" || true
check "man tavlo shows the page" grep -q '^ *tavlo - desktop calculator in reverse Polish notation$' \
  "$work/man.txt"
check "man tavlo shows the version $version" grep -q "Tavlo $version" "$work/man.txt"
no_output() { [ ! -s "$1" ] || { cat "$1"; return 1; }; }
check "man tavlo gives no warning" no_output "$work/man-warnings.txt"

finish
