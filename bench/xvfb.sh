# Shared by the bench scripts: starts a private Xvfb and exports DISPLAY and
# fresh XDG folders under $tmp; everything goes when the script exits.
#
#   source bench/xvfb.sh     (sets tmp, xvfb, DISPLAY, XDG_DATA_HOME, XDG_RUNTIME_DIR)
tmp=$(mktemp -d)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
export XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
