# Sourced by the desktop test scripts: the list of files an installation of
# Tavlo under /usr holds, and the check and summary helpers they share.

# The installed files, one path a line relative to /, sorted.
# Usage: tavlo_expected_files <app id> "<icon sizes>"
tavlo_expected_files() {
  local id=$1 sizes=$2 size
  {
    echo "usr/bin/tavlo"
    echo "usr/share/applications/$id.desktop"
    echo "usr/share/doc/tavlo/changelog.gz"
    echo "usr/share/doc/tavlo/copyright"
    echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
    for size in $sizes; do
      echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "usr/share/man/man1/tavlo.1.gz"
    echo "usr/share/metainfo/$id.metainfo.xml"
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
