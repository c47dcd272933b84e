#!/usr/bin/python3
"""Runs the Orca screen reader for one end-to-end test: what /usr/bin/orca
does, under a process name of its own and with its debug log written a
line at a time.

/usr/bin/orca names its process "orca" and refuses to start while another
process of the same user has that name (`pgrep -u <uid> -x orca`); its
--replace kills them. Under the name "tavlo-orca" a test neither refuses
to run beside a user's screen reader or another test, nor is it killed by
one. Every spoken line is in the debug log as "SPEECH OUTPUT: '<text>'";
Orca buffers that file, so it is opened line-buffered here and can be read
while Orca runs.

Usage: orca_run.py <debug log>
Orca's settings go to $XDG_DATA_HOME/orca; it speaks through
speech-dispatcher on the session bus's accessibility bus given by the
environment.
"""

import ctypes
import sys

PROCESS_NAME = b"tavlo-orca"
PR_SET_NAME = 15


def main():
    if len(sys.argv) != 2:
        print("usage: orca_run.py <debug log>", file=sys.stderr)
        return 2
    ctypes.CDLL("libc.so.6").prctl(PR_SET_NAME, ctypes.c_char_p(PROCESS_NAME), 0, 0, 0)

    from orca import debug
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

    from orca import orca
    from orca import settings_manager
    if hasattr(settings_manager, "get_manager"):  # Orca 48 (Debian 13)
        manager = settings_manager.get_manager()
        prefs_dir = manager.get_prefs_dir
    else:  # Orca 43 (Debian 12)
        manager = orca.getSettingsManager()
        prefs_dir = manager.getPrefsDir
    manager.activate(None, {})
    sys.path.insert(0, prefs_dir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
