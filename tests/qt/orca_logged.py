"""Runs Orca as /usr/bin/orca does, its log (--debug-file FILE) written line by line, so that a
test reads what Orca says as it says it. Arguments: Orca's own."""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"
LOG = sys.argv[sys.argv.index("--debug-file") + 1]
_open = builtins.open


def _line_by_line(file, mode="r", *args, **kwargs):
    if file == LOG and "w" in mode:
        return _open(file, mode, buffering=1)
    return _open(file, mode, *args, **kwargs)


builtins.open = _line_by_line
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name="__main__")
