# Sourced by the desktop test scripts: the list of files an installation of
# Tavlo under /usr holds, and the check and summary helpers they share.

# The files the build tree installs, one path a line relative to /, sorted.
# Usage: tavlo_expected_files <app id> "<icon sizes>"
#   tavlo_expected_files org.tavlo.Tavlo "16 32" -> usr/bin/tavlo ... usr/share/metainfo/org.tavlo.Tavlo.metainfo.xml
tavlo_expected_files() {
  local id=$1 sizes=$2 size
  {
    echo "usr/bin/tavlo"
    echo "usr/share/applications/$id.desktop"
    echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
    for size in $sizes; do
      echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "usr/share/man/man1/tavlo.1.gz"
    echo "usr/share/metainfo/$id.metainfo.xml"
  } | LC_ALL=C sort
}

# The files the Debian package adds, one path a line relative to /, sorted: dh
# installs debian/changelog and debian/copyright, and on Debian 13 (dpkg 1.22)
# and later debian/rules adds an override of lintian's AppStream check.
tavlo_package_files() {
  {
    printf '%s\n' usr/share/doc/tavlo/changelog.gz usr/share/doc/tavlo/copyright
    if dpkg --compare-versions "$(dpkg-query -W -f '${Version}' dpkg)" ge 1.22; then
      echo usr/share/lintian/overrides/tavlo
    fi
  } | LC_ALL=C sort
}

# Runs one check: prints "ok - <what>" or "FAIL - <what>" and counts both.
passes=0
failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok - $what"
    passes=$((passes + 1))
  else
    echo "FAIL - $what"
    failures=$((failures + 1))
  fi
}

# Ends a test script: the totals, and the exit status.
finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}

# Runs appstreamcli <command> <args...> and passes when every remark it makes is one that this
# project keeps on purpose:
# - cid-contains-uppercase-letter (pedantic): the id has capitals, which the launcher entry, the
#   icons and the Wayland app id share;
# - url-homepage-missing (a warning of Debian 13's appstreamcli): Tavlo has no home page, and the
#   metadata names none rather than an address that does not exist;
# - unknown-tag developer (an info of Debian 12's appstreamcli, AppStream 0.16): the metadata names
#   its developer with the <developer> element of AppStream 1.0, which Debian 13's asks for in place
#   of the deprecated <developer_name>.
# Any other remark fails, and so does a failure without remarks (a file it could not read).
tavlo_appstream_validate() {
  local out status=0 remarks others
  out=$(appstreamcli "$@" 2>&1) || status=$?
  echo "$out"
  remarks=$(grep -E '^[[:space:]]*[EWIP]: ' <<<"$out" || true)
  others=$(grep -vE ': (cid-contains-uppercase-letter|url-homepage-missing|unknown-tag developer)( |$)' \
    <<<"$remarks" || true)
  [ -z "$others" ] && { [ "$status" -eq 0 ] || [ -n "$remarks" ]; }
}
